# One precompiled header of the Qt Core, Gui and Widgets headers, compiled once and used by
# every library, program and test of the build: most of their compile time goes to reading
# these headers. The headers read no macro of ours and none of the module macros
# (QT_WIDGETS_LIB, QT_TESTCASE_SOURCEDIR, ...) in which the targets differ, so one
# precompiled header serves them all; the compiler refuses it, and -Werror fails the build,
# should that ever change. QtTest stays out: its headers read the test's own folders.
# A target that links no Qt at all gets no precompiled header.
#
# Every source pays for loading the precompiled header, in proportion to its size, whether
# it needs any of it or not: with all of QtCore in it, that was nearly two seconds a source
# under the sanitizers, an empty one included. So it holds what at least a third or so of
# the sources read (counted over the headers each one includes, directly or not), and a
# header only a few sources read is left to those sources.
function(velmora_precompile_qt_headers)
  # The headers of Gui and Widgets without their module macros: a macro defined when the
  # header is precompiled must be defined wherever it is used, and Core is what all share.
  add_library(velmora_qt_headers STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled_qt.cpp)
  target_link_libraries(velmora_qt_headers PRIVATE Qt6::Core)
  target_include_directories(velmora_qt_headers SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(velmora_qt_headers PRIVATE
    <QtCore/QAbstractItemModel> <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime>
    <QtCore/QDebug> <QtCore/QDir> <QtCore/QElapsedTimer> <QtCore/QFile> <QtCore/QFileInfo>
    <QtCore/QHash> <QtCore/QJsonObject> <QtCore/QList> <QtCore/QLocale> <QtCore/QMap>
    <QtCore/QMetaObject> <QtCore/QObject> <QtCore/QPointer> <QtCore/QRegularExpression>
    <QtCore/QSet> <QtCore/QSharedPointer> <QtCore/QString> <QtCore/QStringList>
    <QtCore/QTemporaryDir> <QtCore/QTextStream> <QtCore/QUrl> <QtCore/QVariant>
    <QtGui/QAction> <QtGui/QColor> <QtGui/QFont> <QtGui/QFontMetrics> <QtGui/QGuiApplication>
    <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QPalette> <QtGui/QPixmap> <QtGui/QScreen>
    <QtGui/QTextDocument> <QtGui/QWindow>
    <QtWidgets/QAbstractButton> <QtWidgets/QApplication> <QtWidgets/QFrame> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QWidget>)

  # Every target that compiles C++ sources, found through the folders of the build.
  velmora_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target STREQUAL "velmora_qt_headers" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM velmora_qt_headers)
    velmora_skip_precompiled_for_empty_mocs(${target})
  endforeach()
endfunction()

# Automoc compiles the moc output of a target's headers in one generated file,
# mocs_compilation.cpp, which holds nothing when no header of the target declares a
# Q_OBJECT (the sources include their own .moc). Loading the precompiled header takes
# longer than compiling that empty file, so it goes without. The headers automoc reads are
# those listed with the target and those beside a source of the same name; one that is
# missed here only costs a slower compile of its moc output.
function(velmora_skip_precompiled_for_empty_mocs target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
    foreach(header IN ITEMS ${stem}.h ${stem}_p.h ${stem}.hpp)
      if(EXISTS ${header})
        file(STRINGS ${header} declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(declarations)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  get_target_property(autogen ${target} AUTOGEN_BUILD_DIR)
  if(NOT autogen)
    get_target_property(autogen ${target} BINARY_DIR)
    set(autogen ${autogen}/${target}_autogen)
  endif()
  set_source_files_properties(${autogen}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
