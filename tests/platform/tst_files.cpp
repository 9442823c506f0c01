#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/seams.h"
#include "support/as_ordinary_user.h"
#include "support/scripted_seams.h"
#include "support/suite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <tuple>

using namespace velmora;
using namespace velmora::platform;

namespace {

const QByteArray kOld = "the old content\r\n";

// Sets the file-creation mask for one test.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

// A process limit on file size: the kernel stops a write part way, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

enum class Fault {
    DiskFullPartWay,    // the disk fills up after some bytes
    DiskFullAtFlush,    // the content reaches the disk only to fail there
    FileSizeLimit,      // the kernel itself cuts the write short
    FolderNotWritable,  // a folder of mode 0555
    UserFolderNotMade,  // the user folder is missing and its parent is read-only
    FileWhereFolderIs,  // the folder's name is taken by a file
    FolderWhereFileIs,  // the file's name is taken by a folder
    FolderMissing,      // a chosen folder that does not exist
};

}  // namespace

Q_DECLARE_METATYPE(Fault)

namespace {

// Set in the environment of a child run that is another copy of the program.
const char* const kCrashingCopy = "VELMORA_CRASHING_COPY";

// Another copy: it starts as the program does, hands a card to the word processor, says
// where, and crashes.
[[noreturn]] void beACrashingCopy() {
    AppPaths::clearAbandonedRuntimeDirs();
    const Result<QString> file = AppPaths::runtimeFile("Print.rtf");
    if (!file || !writeFileWhole(*file, "a crashed copy's card", FileAccess::Private))
        ::_exit(3);
    std::printf("%s\n", qPrintable(*file));
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
}

// The user's folders as the environment names them: HOME and one XDG variable set, the
// program named "Org/App" and started from a folder of its own. All is put back after.
class XdgScene {
public:
    XdgScene(const char* variable, const QString& value, const QString& home, const QString& started)
        : variable_(variable),
          oldValue_(qgetenv(variable)),
          oldHome_(qgetenv("HOME")),
          oldCurrent_(QDir::currentPath()),
          oldOrganisation_(QCoreApplication::organizationName()),
          oldApplication_(QCoreApplication::applicationName()) {
        QCoreApplication::setOrganizationName("Org");
        QCoreApplication::setApplicationName("App");
        started_ = QDir().mkpath(started) && QDir::setCurrent(started);
        qputenv(variable, value.toUtf8());
        qputenv("HOME", home.toUtf8());
    }
    ~XdgScene() {
        QDir::setCurrent(oldCurrent_);
        qputenv(variable_, oldValue_);
        qputenv("HOME", oldHome_);
        QCoreApplication::setOrganizationName(oldOrganisation_);
        QCoreApplication::setApplicationName(oldApplication_);
    }
    XdgScene(const XdgScene&) = delete;
    XdgScene& operator=(const XdgScene&) = delete;
    bool started() const { return started_; }

private:
    const char* variable_;
    QByteArray oldValue_;
    QByteArray oldHome_;
    QString oldCurrent_;
    QString oldOrganisation_;
    QString oldApplication_;
    bool started_ = false;
};

}  // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void init() {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
    }
    void cleanup() {
        injectWriteFault(std::nullopt);
        AppPaths::setUserDir({});
        // A folder a row made read-only must go with the rest.
        for (const QString& name : test::folderEntries(scratch->path()))
            QFile::setPermissions(scratch->filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        scratch.reset();
    }

    // A write that cannot complete leaves the old file byte for byte, no temporary file,
    // and names the system's cause.
    void aFailedWriteKeepsTheOldFile_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("disk full part way") << Fault::DiskFullPartWay << "No space left on device";
        QTest::newRow("disk full when flushed") << Fault::DiskFullAtFlush << "No space left on device";
        QTest::newRow("file size limit of the process") << Fault::FileSizeLimit << "File too large";
        QTest::newRow("folder not writable") << Fault::FolderNotWritable << "Permission denied";
        QTest::newRow("user folder cannot be made") << Fault::UserFolderNotMade << "Permission denied";
        QTest::newRow("a file where the folder should be") << Fault::FileWhereFolderIs << "Not a directory";
        QTest::newRow("a folder in the file's place") << Fault::FolderWhereFileIs << "Is a directory";
        QTest::newRow("folder missing") << Fault::FolderMissing << "No such file or directory";
    }
    void aFailedWriteKeepsTheOldFile() {
        QFETCH(Fault, fault);
        QFETCH(QString, cause);
        const QString folder = path("folder");
        QString file = folder + "/Screen.txt";
        QVERIFY(QDir().mkpath(folder));
        writeOld(file);
        std::unique_ptr<test::AsOrdinaryUser> ordinary;
        std::unique_ptr<FileSizeLimit> limit;
        switch (fault) {
        case Fault::DiskFullPartWay: injectWriteFault(WriteFault{WriteFault::Stage::Write, 10, ENOSPC}); break;
        case Fault::DiskFullAtFlush: injectWriteFault(WriteFault{WriteFault::Stage::Flush, 0, ENOSPC}); break;
        case Fault::FileSizeLimit: limit = std::make_unique<FileSizeLimit>(1000); break;
        case Fault::FolderNotWritable:
        case Fault::UserFolderNotMade:
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
            ordinary = std::make_unique<test::AsOrdinaryUser>();
            if (!ordinary->holds())
                QSKIP("root's permission override cannot be given up here");
            if (fault == Fault::UserFolderNotMade) {
                AppPaths::setUserDir(folder + "/velmora");
                file = *AppPaths::userFile("Screen.txt");
            }
            break;
        case Fault::FileWhereFolderIs: file = folder + "/Screen.txt/Screen.txt"; break;
        case Fault::FolderWhereFileIs:
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir(folder).mkdir("Screen.txt"));
            break;
        case Fault::FolderMissing: file = folder + "/gone/Screen.txt"; break;
        }
        const QStringList before = test::folderEntries(folder);

        const Outcome written = writeFileWhole(file, QByteArray(64 * 1024, 'n'));
        QVERIFY(!written);
        limit.reset();
        ordinary.reset();
        QCOMPARE(written.error(), cause);
        QCOMPARE(test::folderEntries(folder), before);
        if (fault == Fault::FolderWhereFileIs)
            QVERIFY(QDir(folder + "/Screen.txt").isEmpty());
        else
            QCOMPARE(test::readFile(folder + "/Screen.txt"), kOld);
    }

    // Who may read and write what was written. A file of the program's own is the user's
    // to read and write, and no one else's to write, whatever the mask and whatever the
    // mode of the file it replaces.
    void whoMayReadTheFile_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("oldMode");  // -1: no old file
        QTest::addColumn<FileAccess>("access");
        QTest::addColumn<int>("mode");
        QTest::newRow("shared, new: as the mask allows") << 022 << -1 << FileAccess::Shared << 0644;
        QTest::newRow("shared, replaced: keeps its mode") << 022 << 0640 << FileAccess::Shared << 0640;
        QTest::newRow("own, new") << 022 << -1 << FileAccess::Own << 0644;
        QTest::newRow("own, new, umask 000: others write nothing") << 0 << -1 << FileAccess::Own << 0644;
        QTest::newRow("own, umask 077") << 077 << -1 << FileAccess::Own << 0600;
        QTest::newRow("own, umask 277: the user writes it all the same") << 0277 << -1 << FileAccess::Own << 0600;
        QTest::newRow("own, replacing one of mode 000") << 022 << 0 << FileAccess::Own << 0644;
        QTest::newRow("own, replacing one everyone could write") << 0 << 0666 << FileAccess::Own << 0644;
        QTest::newRow("private, new") << 022 << -1 << FileAccess::Private << 0600;
        QTest::newRow("private, replacing one others could read") << 022 << 0644 << FileAccess::Private << 0600;
    }
    void whoMayReadTheFile() {
        QFETCH(int, mask);
        QFETCH(int, oldMode);
        QFETCH(FileAccess, access);
        QFETCH(int, mode);
        Umask applied{mode_t(mask)};
        const QString file = path("Support.eml");
        if (oldMode >= 0) {
            writeOld(file);
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(oldMode)), 0);
        }
        const Outcome written = writeFileWhole(file, "new", access);
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(test::readFile(file), QByteArray("new"));
        QCOMPARE(test::modeOf(file), mode);
        QCOMPARE(test::folderEntries(scratch->path()), QStringList{"Support.eml"});
    }

    void aLinkToAFileReplacesTheFileAndStaysALink() {
        writeOld(path("kept/Screen.txt"));
        QVERIFY(QFile::link(path("kept/Screen.txt"), path("Screen.txt")));
        QVERIFY(writeFileWhole(path("Screen.txt"), "new"));
        QVERIFY(QFileInfo(path("Screen.txt")).isSymLink());
        QCOMPARE(test::readFile(path("kept/Screen.txt")), QByteArray("new"));
        QCOMPARE(test::folderEntries(path("kept")), QStringList{"Screen.txt"});
    }

    // A write of the program's own file (Own, Private) never follows a link in its place:
    // what the link leads to stays as it was, and the link itself becomes the file, whole
    // and with the mode it should have. No temporary file is left beside it.
    void aLinkInAPrivateFilesPlaceIsReplaced_data() {
        QTest::addColumn<FileAccess>("access");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        for (const auto& [access, name, mode] :
             {std::tuple{FileAccess::Own, "own", 0644}, std::tuple{FileAccess::Private, "private", 0600}})
            for (const char* kind : {"to a file elsewhere", "to a file one may not write", "dangling", "to a folder"})
                QTest::addRow("%s, link %s", name, kind) << access << QString(kind) << mode;
    }
    void aLinkInAPrivateFilesPlaceIsReplaced() {
        QFETCH(FileAccess, access);
        QFETCH(QString, kind);
        QFETCH(int, mode);
        Umask mask(022);
        const QString outside = path("elsewhere/target");
        QVERIFY(QDir().mkpath(path("elsewhere")));
        QVERIFY(QDir().mkpath(path("user")));
        if (kind == "to a folder") {
            QVERIFY(QDir().mkpath(outside));
        } else if (kind != "dangling") {
            writeOld(outside);
            QCOMPARE(::chmod(QFile::encodeName(outside).constData(), 0644), 0);
        }
        if (kind == "to a file one may not write") {
            QCOMPARE(::chmod(QFile::encodeName(outside).constData(), 0444), 0);
            QCOMPARE(::chmod(QFile::encodeName(path("elsewhere")).constData(), 0555), 0);
        }
        const QString file = path("user/Order.eml");
        QVERIFY(QFile::link(outside, file));
        const QStringList outsideBefore = test::folderEntries(path("elsewhere"));
        const int outsideMode = test::modeOf(outside);

        const Outcome written = writeFileWhole(file, "the order, whole\r\n", access);
        QVERIFY2(written, qPrintable(written.error()));
        QVERIFY(!QFileInfo(file).isSymLink());
        QVERIFY(QFileInfo(file).isFile());
        QCOMPARE(test::readFile(file), QByteArray("the order, whole\r\n"));
        QCOMPARE(test::modeOf(file), mode);
        QCOMPARE(test::folderEntries(path("user")), QStringList{"Order.eml"});
        QCOMPARE(test::folderEntries(path("elsewhere")), outsideBefore);
        QCOMPARE(test::modeOf(outside), outsideMode);
        if (kind == "to a folder")
            QVERIFY(QDir(outside).isEmpty());
        else if (kind != "dangling")
            QCOMPARE(test::readFile(outside), kOld);
        QCOMPARE(::chmod(QFile::encodeName(path("elsewhere")).constData(), 0755), 0);
    }

    // Every folder the program makes on the way to the user folder is the user's only,
    // whatever the file-creation mask; a folder that was there keeps its mode.
    void aUserFolderTheProgramMakesIsTheUsersOnly_data() {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 000") << 0000;
        QTest::newRow("umask 022") << 0022;
        QTest::newRow("umask 077") << 0077;
        QTest::newRow("umask 277: the owner could not write") << 0277;
    }
    void aUserFolderTheProgramMakesIsTheUsersOnly() {
        QFETCH(int, mask);
        QVERIFY(QDir().mkpath(path("home")));
        QCOMPARE(::chmod(QFile::encodeName(path("home")).constData(), 0755), 0);
        const Umask applied{mode_t(mask)};
        const QString folder = path("home/.local/share/Org/velmora");
        AppPaths::setUserDir(folder);
        QCOMPARE(*AppPaths::userDir(), folder);
        for (const char* made :
             {"home/.local", "home/.local/share", "home/.local/share/Org", "home/.local/share/Org/velmora"})
            QCOMPARE(test::modeOf(path(made)), 0700);
        QCOMPARE(test::modeOf(path("home")), 0755);
        QVERIFY(writeFileWhole(*AppPaths::userFile("Screen.txt"), "0"));
    }

    // The runtime folder for hand-off files: below XDG_RUNTIME_DIR when that is a folder of
    // the user's own, else in the temporary folder under a name with the user's number;
    // made 0700; one that is a link is refused, never used; cleared whole.
    void theRuntimeFolderIsPrivate_data() {
        QTest::addColumn<QString>("runtime");  // XDG_RUNTIME_DIR; "~" the scratch folder
        QTest::addColumn<QString>("folder");   // the runtime folder; empty: refused
        QTest::addColumn<bool>("planted");     // a link to a folder elsewhere stands in its place
        const QString temporary = "~/tmp/App-" + QString::number(::geteuid());
        QTest::newRow("XDG_RUNTIME_DIR") << "~/run"
                                         << "~/run/App" << false;
        QTest::newRow("no XDG_RUNTIME_DIR") << "" << temporary << false;
        QTest::newRow("relative XDG_RUNTIME_DIR") << "run" << temporary << false;
        QTest::newRow("XDG_RUNTIME_DIR missing") << "~/gone" << temporary << false;
        QTest::newRow("a link planted in the temporary folder") << ""
                                                                << "" << true;
    }
    void theRuntimeFolderIsPrivate() {
        QFETCH(QString, runtime);
        QFETCH(QString, folder);
        QFETCH(bool, planted);
        const auto place = [this](QString value) { return value.replace('~', scratch->path()); };
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        const QString oldApplication = QCoreApplication::applicationName();
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
            qputenv("TMPDIR", oldTemporary);
            QCoreApplication::setApplicationName(oldApplication);
        });
        QCoreApplication::setApplicationName("App");
        QVERIFY(QDir().mkpath(path("run")));
        QVERIFY(QDir().mkpath(path("tmp")));
        qputenv("XDG_RUNTIME_DIR", place(runtime).toUtf8());
        qputenv("TMPDIR", path("tmp").toUtf8());
        Umask mask(0);
        if (planted) {
            QVERIFY(QDir().mkpath(path("elsewhere")));
            QVERIFY(QFile::link(path("elsewhere"), path("tmp/App-" + QString::number(::geteuid()))));
        }

        const Result<QString> file = AppPaths::runtimeFile("Print.rtf");
        if (folder.isEmpty()) {
            QVERIFY(!file);
            QVERIFY2(file.error().endsWith("is not a folder of your own"), qPrintable(file.error()));
            AppPaths::clearRuntimeDir();
            QVERIFY(QFileInfo(path("tmp/App-" + QString::number(::geteuid()))).isSymLink());
            QCOMPARE(test::folderEntries(path("elsewhere")), QStringList());
            return;
        }
        QVERIFY2(file, qPrintable(file.error()));
        // A folder of this copy's own, named by its process number.
        const QString copy = place(folder) + "/" + QString::number(::getpid());
        QCOMPARE(*file, copy + "/Print.rtf");
        QCOMPARE(test::modeOf(place(folder)), 0700);
        QCOMPARE(test::modeOf(copy), 0700);
        QVERIFY(writeFileWhole(*file, "card", FileAccess::Private));
        test::writeFile(copy + "/.left by a crash", "card");
        AppPaths::clearRuntimeDir();
        QVERIFY(!QFileInfo::exists(place(folder)));
    }

    // A copy that starts clears what copies that no longer run left in the runtime folder
    // (a crash, a kill), and leaves alone what a copy that runs keeps there: its word
    // processor may be reading it. Each copy here is a process of its own, killed once
    // it has written its copy of a card, as a crash leaves it.
    void anotherCopyLeavesARunningCopysFilesAlone() {
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] {
            AppPaths::clearRuntimeDir();
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
        });
        QVERIFY(QDir().mkpath(path("run")));
        QVERIFY(QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", path("run").toUtf8());
        const Result<QString> mine = AppPaths::runtimeFile("Print.rtf");
        QVERIFY2(mine, qPrintable(mine.error()));
        QVERIFY(writeFileWhole(*mine, "this copy's card", FileAccess::Private));
        // What a version that kept no folder per copy left.
        const QString base = QFileInfo(QFileInfo(*mine).absolutePath()).absolutePath();
        test::writeFile(base + "/Print.rtf", "an old crash's card");

        const QString first = startCrashingCopy();
        QVERIFY(!first.isEmpty());
        QCOMPARE(test::readFile(*mine), QByteArray("this copy's card"));
        QVERIFY(!QFileInfo::exists(base + "/Print.rtf"));
        QCOMPARE(test::readFile(first), QByteArray("a crashed copy's card"));

        const QString second = startCrashingCopy();
        QVERIFY(!second.isEmpty());
        QCOMPARE(test::readFile(*mine), QByteArray("this copy's card"));
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(!QFileInfo::exists(QFileInfo(first).absolutePath()));
        QVERIFY(QFileInfo::exists(second));

        // This copy ends: its folder goes, the crashed one's waits for the next start.
        AppPaths::clearRuntimeDir();
        QVERIFY(!QFileInfo::exists(*mine));
        QVERIFY(!QFileInfo::exists(QFileInfo(*mine).absolutePath()));
        QVERIFY(QFileInfo::exists(second));
    }

    // What cut-off writes of the program's own files left goes once it is a minute old;
    // a younger one may be another copy's write in progress, and nothing that is not the
    // program's own temporary file of one of its own files is touched.
    void strayTemporariesGo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");  // "file", "folder" or "link"
        QTest::addColumn<int>("age");       // seconds since it was last written
        QTest::addColumn<bool>("removed");
        QTest::newRow("a setting's, two minutes old") << ".Screen.txt.1x2k9.tmp"
                                                      << "file" << 120 << true;
        QTest::newRow("an order's, a day old") << ".Order.eml.zz.tmp"
                                               << "file" << 86400 << true;
        QTest::newRow("a file of changes' journal") << ".CaloriesEdits.db.q1.tmp-journal"
                                                    << "file" << 120 << true;
        QTest::newRow("a setting's, being written now") << ".Screen.txt.1x2k9.tmp"
                                                        << "file" << 0 << false;
        QTest::newRow("half a minute old") << ".Order.eml.zz.tmp"
                                           << "file" << 30 << false;
        QTest::newRow("of a file not the program's") << ".Notes.txt.1x2k9.tmp"
                                                     << "file" << 120 << false;
        QTest::newRow("no random part of ours") << ".Screen.txt.ABC.tmp"
                                                << "file" << 120 << false;
        QTest::newRow("more after the name") << ".Screen.txt.1x2k9.tmp.bak"
                                             << "file" << 120 << false;
        QTest::newRow("the setting itself") << "Screen.txt"
                                            << "file" << 120 << false;
        QTest::newRow("a folder of that name") << ".Screen.txt.1x2k9.tmp"
                                               << "folder" << 120 << false;
        QTest::newRow("a link of that name") << ".Screen.txt.1x2k9.tmp"
                                             << "link" << 120 << false;
    }
    void strayTemporariesGo() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, age);
        QFETCH(bool, removed);
        const QString file = path("user/" + name);
        QVERIFY(QDir().mkpath(path("user")));
        writeOld(path("elsewhere"));
        if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
        else if (kind == "link")
            QVERIFY(QFile::link(path("elsewhere"), file));
        else
            writeOld(file);
        const struct timespec times[2] = {{::time(nullptr) - age, 0}, {::time(nullptr) - age, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        removeStrayTemporaries(path("user"), {"Screen.txt", "PathQRL.txt", "Order.eml", "CaloriesEdits.db"});
        QCOMPARE(test::folderEntries(path("user")), removed ? QStringList() : QStringList{name});
        QCOMPARE(test::readFile(path("elsewhere")), kOld);
    }

    // The user folder follows the XDG rules: a relative path in XDG_DATA_HOME is ignored
    // for the default under HOME, and without an absolute HOME there is none, said so, and
    // nothing is made in the folder the program was started from.
    void theUserFolderIsNeverRelative_data() {
        QTest::addColumn<QString>("dataHome");  // XDG_DATA_HOME; "~" stands for the scratch folder
        QTest::addColumn<QString>("home");      // HOME
        QTest::addColumn<QString>("folder");    // the user folder; empty: none can be used
        const QString app = "/Org/App";
        QTest::newRow("absolute XDG_DATA_HOME") << "~/data"
                                                << "~/home"
                                                << "~/data" + app;
        QTest::newRow("unset XDG_DATA_HOME") << ""
                                             << "~/home"
                                             << "~/home/.local/share" + app;
        QTest::newRow("relative XDG_DATA_HOME") << "reldata"
                                                << "~/home"
                                                << "~/home/.local/share" + app;
        QTest::newRow("dotted XDG_DATA_HOME") << "./data"
                                              << "~/home"
                                              << "~/home/.local/share" + app;
        QTest::newRow("XDG_DATA_HOME like a resource") << ":/data"
                                                       << "~/home"
                                                       << "~/home/.local/share" + app;
        QTest::newRow("absolute XDG_DATA_HOME, no HOME") << "~/data"
                                                         << ""
                                                         << "~/data" + app;
        QTest::newRow("relative XDG_DATA_HOME, empty HOME") << "reldata"
                                                            << ""
                                                            << "";
        QTest::newRow("relative XDG_DATA_HOME, relative HOME") << "reldata"
                                                               << "home"
                                                               << "";
        QTest::newRow("unset XDG_DATA_HOME, HOME of a dot") << ""
                                                            << "."
                                                            << "";
    }
    void theUserFolderIsNeverRelative() {
        QFETCH(QString, dataHome);
        QFETCH(QString, home);
        QFETCH(QString, folder);
        const auto place = [this](QString value) { return value.replace('~', scratch->path()); };
        const QString started = path("started");
        const XdgScene scene("XDG_DATA_HOME", place(dataHome), place(home), started);
        QVERIFY(scene.started());

        const Result<QString> file = AppPaths::userFile("Screen.txt");
        if (folder.isEmpty()) {
            QVERIFY(!file);
            QCOMPARE(file.error(), QString("no user folder can be used: HOME is not set to an absolute path"));
            QCOMPARE(AppPaths::findReadable("Screen.txt"), QString());
        } else {
            QVERIFY2(file, qPrintable(file.error()));
            QCOMPARE(*file, place(folder) + "/Screen.txt");
            QCOMPARE(test::modeOf(place(folder)), 0700);
            QVERIFY(writeFileWhole(*file, "0"));
            QCOMPARE(AppPaths::findReadable("Screen.txt"), *file);
        }
        QCOMPARE(test::folderEntries(started), QStringList());
    }

    // The cache folder follows the same rules under XDG_CACHE_HOME and HOME/.cache, and is
    // the user's only; without an absolute path there is none, and nothing is made in the
    // folder the program was started from.
    void theCacheFolderIsNeverRelative_data() {
        QTest::addColumn<QString>("cacheHome");  // XDG_CACHE_HOME; "~" stands for the scratch folder
        QTest::addColumn<QString>("home");       // HOME
        QTest::addColumn<QString>("folder");     // the cache folder; empty: none can be used
        const QString app = "/Org/App";
        QTest::newRow("absolute XDG_CACHE_HOME") << "~/cache"
                                                 << "~/home"
                                                 << "~/cache" + app;
        QTest::newRow("unset XDG_CACHE_HOME") << ""
                                              << "~/home"
                                              << "~/home/.cache" + app;
        QTest::newRow("relative XDG_CACHE_HOME") << "relcache"
                                                 << "~/home"
                                                 << "~/home/.cache" + app;
        QTest::newRow("XDG_CACHE_HOME like a resource") << ":/cache"
                                                        << "~/home"
                                                        << "~/home/.cache" + app;
        QTest::newRow("absolute XDG_CACHE_HOME, no HOME") << "~/cache"
                                                          << ""
                                                          << "~/cache" + app;
        QTest::newRow("relative XDG_CACHE_HOME, relative HOME") << "relcache"
                                                                << "home"
                                                                << "";
    }
    void theCacheFolderIsNeverRelative() {
        QFETCH(QString, cacheHome);
        QFETCH(QString, home);
        QFETCH(QString, folder);
        const auto place = [this](QString value) { return value.replace('~', scratch->path()); };
        const QString started = path("started");
        const XdgScene scene("XDG_CACHE_HOME", place(cacheHome), place(home), started);
        QVERIFY(scene.started());

        QCOMPARE(AppPaths::cacheDir(), place(folder));
        if (!folder.isEmpty())
            QCOMPARE(test::modeOf(place(folder)), 0700);
        QCOMPARE(test::folderEntries(started), QStringList());
    }

    // The desktop's opener that starts but ends with a failure is told, once, from the
    // event loop; one that succeeds is not; without an opener nothing starts. The address
    // reaches the opener as one argument, blanks and quotes included. The opener here is
    // a script of the test's own, found on the search path as xdg-open is.
    void aFailingOpenerIsTold_data() {
        QTest::addColumn<int>("status");  // of the opener; -1: there is none
        QTest::newRow("opener fails") << 4;
        QTest::newRow("opener succeeds") << 0;
        QTest::newRow("no opener") << -1;
    }
    void aFailingOpenerIsTold() {
        QFETCH(int, status);
        const QByteArray oldPath = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", oldPath); });
        const QString bin = path("bin");
        QVERIFY(QDir().mkpath(bin));
        const QString heard = path("heard");
        if (status >= 0) {
            test::writeFile(bin + "/xdg-open", QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.new'\n"
                                                              "/bin/mv '%1.new' '%1'\nexit %2\n")
                                                   .arg(heard)
                                                   .arg(status)
                                                   .toUtf8());
            QVERIFY(QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner));
        }
        qputenv("PATH", bin.toUtf8());
        const QString file = path("my \"order\" it's.eml");
        int failures = 0;
        const bool started = startDesktopOpener(QUrl::fromLocalFile(file), [&failures] { ++failures; });
        if (status < 0) {
            QVERIFY(!started);
            QCOMPARE(failures, 0);
            return;
        }
        QVERIFY(started);
        QCOMPARE(failures, 0);  // not within the call
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(heard), velmora::test::kEventsComeWithin);
        QCOMPARE(QString::fromUtf8(test::readFile(heard)), "1|" + file);
        if (status != 0) {
            QTRY_COMPARE_WITH_TIMEOUT(failures, 1, velmora::test::kEventsComeWithin);
        } else {
            // A failing opener started after it reports; the first has ended by then.
            QVERIFY(QFile::remove(heard));
            int later = 0;
            test::writeFile(bin + "/xdg-open", "#!/bin/sh\nexit 3\n");
            QVERIFY(startDesktopOpener(QUrl("https://www.example.com/"), [&later] { ++later; }));
            QTRY_COMPARE_WITH_TIMEOUT(later, 1, velmora::test::kEventsComeWithin);
            QCOMPARE(failures, 0);
        }
    }

    // A settings file is read only when it is a regular file within the bound; anything
    // else is damaged and answered at once with nothing.
    void readsOnlySmallRegularFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");  // null: nothing is read
        QTest::newRow("regular file") << "file" << QByteArray("0\r\n");
        QTest::newRow("empty file") << "empty" << QByteArray("");
        QTest::newRow("link to a regular file") << "link to file" << QByteArray("0\r\n");
        QTest::newRow("exactly at the bound") << "at bound" << QByteArray(kSettingsFileLimit, ' ');
        QTest::newRow("one byte above the bound") << "above bound" << QByteArray();
        QTest::newRow("FIFO") << "fifo" << QByteArray();
        QTest::newRow("link to a FIFO") << "link to fifo" << QByteArray();
        QTest::newRow("link to /dev/zero") << "link to zero" << QByteArray();
        QTest::newRow("link to a folder") << "link to folder" << QByteArray();
        QTest::newRow("dangling link") << "dangling" << QByteArray();
        QTest::newRow("missing") << "missing" << QByteArray();
    }
    void readsOnlySmallRegularFiles() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        const QString file = path("Screen.txt");
        const QByteArray elsewhere = QFile::encodeName(path("elsewhere"));
        if (kind == "file" || kind == "empty" || kind == "at bound")
            writeOld(file, content);
        else if (kind == "above bound")
            writeOld(file, QByteArray(kSettingsFileLimit + 1, ' '));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == "link to file")
            writeOld(elsewhere, content);
        else if (kind == "link to fifo")
            QCOMPARE(::mkfifo(elsewhere.constData(), 0600), 0);
        else if (kind == "link to folder")
            QVERIFY(QDir().mkdir(elsewhere));
        if (kind.startsWith("link") || kind == "dangling")
            QVERIFY(QFile::link(kind == "link to zero" ? "/dev/zero" : elsewhere, file));

        const std::optional<QByteArray> read = readSettingsFile(file);
        QCOMPARE(read.has_value(), !content.isNull());
        if (read)
            QCOMPARE(*read, content);
    }

private:
    // Starts a copy that starts as the program does, writes its copy of a card and is
    // killed: the path of that copy, or empty with the test failed.
    static QString startCrashingCopy() {
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kCrashingCopy, "1");
        copy.setProcessEnvironment(environment);
        copy.start(QCoreApplication::applicationFilePath(), test::suiteArguments());
        if (!copy.waitForFinished(60000) || copy.exitStatus() != QProcess::CrashExit) {
            QTest::qFail("the crashing copy did not crash", __FILE__, __LINE__);
            return {};
        }
        return QString::fromLocal8Bit(copy.readAllStandardOutput().trimmed());
    }

    static void writeOld(const QString& path, const QByteArray& bytes = kOld) { test::writeFile(path, bytes); }

    QString path(const QString& name) const { return scratch->filePath(name); }

    std::unique_ptr<QTemporaryDir> scratch;  // fresh for every test
};

int runFiles(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kCrashingCopy))
        beACrashingCopy();
    TestFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
VELMORA_SUITE_MAIN(tst_files, Core, runFiles)
#include "tst_files.moc"
