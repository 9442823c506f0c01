// The target that compiles the shared precompiled header (cmake/precompiled_qt.cmake).
