#include "platform/app_paths.h"
#include "platform/files.h"
#include "support/as_ordinary_user.h"
#include "support/scripted_seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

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

    // Who may read what was written; umask 022 as on most systems.
    void whoMayReadTheFile_data() {
        QTest::addColumn<int>("oldMode");  // 0: no old file
        QTest::addColumn<FileAccess>("access");
        QTest::addColumn<int>("mode");
        QTest::newRow("shared, new: as the mask allows") << 0 << FileAccess::Shared << 0644;
        QTest::newRow("shared, replaced: keeps its mode") << 0640 << FileAccess::Shared << 0640;
        QTest::newRow("private, new") << 0 << FileAccess::Private << 0600;
        QTest::newRow("private, replacing one others could read") << 0644 << FileAccess::Private << 0600;
    }
    void whoMayReadTheFile() {
        QFETCH(int, oldMode);
        QFETCH(FileAccess, access);
        QFETCH(int, mode);
        Umask mask(022);
        const QString file = path("Support.eml");
        if (oldMode) {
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

    void aUserFolderTheProgramMakesIsTheUsersOnly() {
        Umask mask(022);
        const QString folder = path("home/.local/share/velmora");
        AppPaths::setUserDir(folder);
        QCOMPARE(*AppPaths::userDir(), folder);
        QCOMPARE(test::modeOf(folder), 0700);
        QCOMPARE(test::modeOf(path("home/.local/share")), 0755);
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
        QVERIFY(QDir().mkpath(started));
        const QString oldCurrent = QDir::currentPath();
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        const QByteArray oldHome = qgetenv("HOME");
        const QString oldOrganisation = QCoreApplication::organizationName();
        const QString oldApplication = QCoreApplication::applicationName();
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(oldCurrent);
            qputenv("XDG_DATA_HOME", oldData);
            qputenv("HOME", oldHome);
            QCoreApplication::setOrganizationName(oldOrganisation);
            QCoreApplication::setApplicationName(oldApplication);
        });
        QCoreApplication::setOrganizationName("Org");
        QCoreApplication::setApplicationName("App");
        QVERIFY(QDir::setCurrent(started));
        qputenv("XDG_DATA_HOME", place(dataHome).toUtf8());
        qputenv("HOME", place(home).toUtf8());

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
    static void writeOld(const QString& path, const QByteArray& bytes = kOld) { test::writeFile(path, bytes); }

    QString path(const QString& name) const { return scratch->filePath(name); }

    std::unique_ptr<QTemporaryDir> scratch;  // fresh for every test
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
