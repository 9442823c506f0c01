#include "page/placement.h"
#include "page/print_handoff.h"
#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "shell/databank.h"
#include "shell/print_preview.h"
#include "support/as_ordinary_user.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;
using namespace velmora::shell;

namespace {

const QByteArray kOld = "the old content, kept byte for byte\r\n";
const char* const kStored = "Installation path has been stored.";

// The program's writes, each done as the user does it.
enum class Write { Screen, PathQrl, Support, Save, Export };
// What stands in the way of the write.
enum class Fault { None, DiskFull, FlushFails, FolderNotWritable, FileWhereFolderIs, FolderWhereFileIs, FolderMissing };

struct WriteCase {
    Write write;
    const char* name;
    const char* file;
    const char* failure;  // part of the message a failed write shows
    int mode;             // of the written file, with umask 022
};
// clang-format off
const WriteCase kWrites[] = {
    {Write::Screen, "Center Screen in Settings", "Screen.txt", "could not be saved", 0644},
    {Write::PathQrl, "Store of the path window", "PathQRL.txt", "could not be stored", 0644},
    {Write::Support, "Send Support", "Support.eml", "could not be written", 0600},
    {Write::Save, "Save of the print preview", "Saved.rtf", "was not saved", 0644},
    {Write::Export, "Send to Wordpad", "Print.rtf", "could not be written", 0600},
};
// clang-format on

}  // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Fault)

class TestFileWrites : public QObject {
    Q_OBJECT
private slots:
    void init() {
        oldMask = ::umask(022);
        driver.start(placement::kMaximized);
        places = std::make_unique<QTemporaryDir>();
        test::registerJournalForms({"frmDownloadQRL"}, &journal);
    }
    void cleanup() {
        injectWriteFault(std::nullopt);
        for (const QString& name : test::folderEntries(driver.folders().user()))
            QFile::setPermissions(driver.folders().user() + "/" + name,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        places.reset();
        driver.stop();
        ::umask(oldMask);
    }

    // Every write of the program, against every fault: a write that cannot complete
    // leaves the old file byte for byte and no temporary file, names the cause, and
    // shows nothing that says it worked.
    void everyWriteHoldsAgainstEveryFault_data() {
        QTest::addColumn<Write>("write");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("cause");  // empty: the write succeeds
        const struct {
            Fault fault;
            const char* name;
            const char* cause;
        } faults[] = {
            {Fault::None, "written", ""},
            {Fault::DiskFull, "disk full part way", "No space left on device"},
            {Fault::FlushFails, "the disk fails when flushed", "Input/output error"},
            {Fault::FolderNotWritable, "folder not writable", "Permission denied"},
            {Fault::FileWhereFolderIs, "a file where the folder should be", "Not a directory"},
            {Fault::FolderWhereFileIs, "a folder in the file's place", "Is a directory"},
            {Fault::FolderMissing, "folder missing", ""},
        };
        for (const WriteCase& w : kWrites) {
            for (const auto& f : faults) {
                // The program makes its own folder again; a folder the user chose it does not.
                const QString cause = f.fault == Fault::FolderMissing && w.write == Write::Save
                                          ? QString("No such file or directory")
                                          : QString(f.cause);
                QTest::addRow("%s, %s", w.name, f.name) << w.write << f.fault << cause;
            }
        }
    }
    void everyWriteHoldsAgainstEveryFault() {
        QFETCH(Write, write);
        QFETCH(Fault, fault);
        QFETCH(QString, cause);
        const WriteCase& w = kWrites[int(write)];
        // The Save goes where the user chose; every other write to the user folder.
        QString folder = write == Write::Save ? driver.folders().user() + "/Documents" : driver.folders().user();
        QVERIFY(QDir().mkpath(folder));
        if (fault == Fault::FileWhereFolderIs) {
            test::writeFile(folder + "/blocker", "x");
            folder += "/blocker/velmora";
        } else if (fault == Fault::FolderMissing) {
            folder += "/gone/velmora";
        } else if (fault == Fault::FolderWhereFileIs) {
            QVERIFY(QDir(folder).mkdir(w.file));
        } else if (fault != Fault::None) {
            test::writeFile(folder + "/" + w.file, kOld);
        }
        if (write != Write::Save)
            AppPaths::setUserDir(folder);
        const QString file = folder + "/" + w.file;
        prepare(write, file);

        std::unique_ptr<test::AsOrdinaryUser> ordinary;
        if (fault == Fault::DiskFull)
            injectWriteFault(WriteFault{WriteFault::Stage::Write, 7, ENOSPC});
        if (fault == Fault::FlushFails)
            injectWriteFault(WriteFault{WriteFault::Stage::Flush, 0, EIO});
        if (fault == Fault::FolderNotWritable) {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            ordinary = std::make_unique<test::AsOrdinaryUser>();
            if (!ordinary->holds())
                QSKIP("root's permission override cannot be given up here; tst_files covers the cause");
        }
        const QStringList before = test::folderEntries(QFileInfo(folder).exists() ? folder : driver.folders().user());

        act(write);
        ordinary.reset();
        const bool toldDone = succeeded(write);

        if (cause.isEmpty()) {
            QVERIFY2(toldDone, qPrintable(driver.takeMessages().join("\n")));
            QCOMPARE(test::modeOf(file), w.mode);
            if (fault == Fault::FolderMissing)
                QCOMPARE(test::modeOf(folder), 0700);
            return;
        }
        const QString said = driver.expectMessage(w.failure);
        QVERIFY2(said.contains("(" + cause + ")"), qPrintable(said));
        QVERIFY(!toldDone);
        if (QFileInfo(folder).isDir())
            QCOMPARE(test::folderEntries(folder), before);
        else
            QCOMPARE(test::folderEntries(driver.folders().user()), before);
        if (fault == Fault::FolderWhereFileIs)
            QVERIFY(QDir(file).isEmpty());
        else if (QFile::exists(file))
            QCOMPARE(test::readFile(file), kOld);
    }

    // A link in the place of a file the program writes to the user folder is never
    // followed, whatever it leads to: the file elsewhere stays as it was, and the link
    // becomes the user's own file, whole and with its mode. The user hears nothing, as the
    // write worked.
    void noWriteOfTheUserFolderFollowsALink_data() {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("kind");
        for (const WriteCase& w : kWrites) {
            if (w.write == Write::Save)  // the user chose the file: a link to one is the user's choice
                continue;
            for (const char* kind : {"to a file elsewhere", "to a file one may not write", "dangling", "to a folder"})
                QTest::addRow("%s, link %s", w.name, kind) << w.write << QString(kind);
        }
    }
    void noWriteOfTheUserFolderFollowsALink() {
        QFETCH(Write, write);
        QFETCH(QString, kind);
        const WriteCase& w = kWrites[int(write)];
        const QString elsewhere = places->filePath("elsewhere");
        const QString outside = elsewhere + "/target";
        QVERIFY(QDir().mkpath(elsewhere));
        if (kind == "to a folder")
            QVERIFY(QDir().mkpath(outside));
        else if (kind != "dangling")
            test::writeFile(outside, kOld);
        if (kind == "to a file one may not write") {
            QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner));
            QVERIFY(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString file = driver.folders().user() + "/" + w.file;
        QVERIFY(QFile::link(outside, file));
        const int outsideMode = test::modeOf(outside);
        prepare(write, file);

        act(write);
        QVERIFY2(succeeded(write), qPrintable(driver.takeMessages().join("\n")));
        QVERIFY(!QFileInfo(file).isSymLink());
        QVERIFY(QFileInfo(file).isFile());
        QCOMPARE(test::modeOf(file), w.mode);
        const QByteArray written = test::readFile(file);
        QVERIFY(!written.isEmpty());
        QVERIFY(written.endsWith('\n'));  // whole, to its last line
        QCOMPARE(test::modeOf(outside), outsideMode);
        if (kind == "to a folder")
            QVERIFY(QDir(outside).isEmpty());
        else if (kind != "dangling")
            QCOMPARE(test::readFile(outside), kOld);
        QCOMPARE(test::folderEntries(elsewhere), kind == "dangling" ? QStringList() : QStringList{"target"});
        QVERIFY(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // A settings file the user cannot read or write (mode 000, left by a copy or a tool
    // with another mask) is replaced by one the user can, and the setting reads back as
    // stored, by the user's rights alone.
    void aSettingLockedAwayIsStoredAfresh_data() {
        QTest::addColumn<Write>("write");
        QTest::newRow("Maximize Screen") << Write::Screen;
        QTest::newRow("Store of the path window") << Write::PathQrl;
    }
    void aSettingLockedAwayIsStoredAfresh() {
        QFETCH(Write, write);
        const WriteCase& w = kWrites[int(write)];
        const QString file = driver.folders().user() + "/" + w.file;
        test::writeFile(file, kOld);
        QVERIFY(QFile::setPermissions(file, {}));
        prepare(write, file);
        if (write == Write::Screen)
            driver.click("frmSettings", "cmdMaximize");
        else
            act(write);
        QVERIFY2(succeeded(write), qPrintable(driver.takeMessages().join("\n")));
        QCOMPARE(test::modeOf(file), 0644);

        test::AsOrdinaryUser ordinary;
        if (write == Write::Screen) {
            placement::setModeText("neither");
            placement::loadFromFile();
            QCOMPARE(placement::modeText(), QString(placement::kMaximized));
        } else {
            QCOMPARE(databank::storedFolder(), places->filePath("qrl/"));
        }
    }

    // Without an absolute HOME, and with a relative XDG_DATA_HOME, there is no user folder:
    // each write to it says so, writes nothing in the folder the program was started
    // from, and hands no file to another program.
    void withoutAUserFolderNothingIsWritten_data() {
        QTest::addColumn<Write>("write");
        for (const WriteCase& w : kWrites) {
            if (w.write != Write::Save)  // the Save goes where the user chooses
                QTest::addRow("%s", w.name) << w.write;
        }
    }
    void withoutAUserFolderNothingIsWritten() {
        QFETCH(Write, write);
        const WriteCase& w = kWrites[int(write)];
        const QString started = places->filePath("started");
        QVERIFY(QDir().mkpath(started));
        const QString oldCurrent = QDir::currentPath();
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        const QByteArray oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(oldCurrent);
            qputenv("XDG_DATA_HOME", oldData);
            qputenv("HOME", oldHome);
        });
        prepare(write, driver.folders().user() + "/" + w.file);
        AppPaths::setUserDir({});
        qputenv("XDG_DATA_HOME", "reldata");
        qputenv("HOME", "");
        QVERIFY(QDir::setCurrent(started));

        act(write);
        QVERIFY(!succeeded(write));
        const QString said = driver.expectMessage(w.failure);
        QVERIFY2(said.contains("(no user folder can be used: HOME is not set to an absolute path)"), qPrintable(said));
        QVERIFY(driver.seams().openedUrls.isEmpty());
        QCOMPARE(test::folderEntries(started), QStringList());
    }

    // A settings file that is not a small regular file counts as damaged: the program
    // starts with the default at once, and the DataBank button uses the usual folders.
    void oddSettingsFilesNeverBlock_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        for (const char* name : {"Screen.txt", "PathQRL.txt"})
            for (const char* kind : {"link to a FIFO", "link to /dev/zero", "link to a folder", "above the bound"})
                QTest::addRow("%s as %s", name, kind) << QString(name) << QString(kind);
    }
    void oddSettingsFilesNeverBlock() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const QString file = driver.folders().user() + "/" + name;
        const QByteArray elsewhere = QFile::encodeName(places->filePath("elsewhere"));
        if (kind == "link to a FIFO")
            QCOMPARE(::mkfifo(elsewhere.constData(), 0600), 0);
        else if (kind == "link to a folder")
            QVERIFY(QDir().mkdir(elsewhere));
        if (kind.startsWith("link"))
            QVERIFY(QFile::link(kind == "link to /dev/zero" ? "/dev/zero" : elsewhere, file));
        else  // a valid start, then far too much
            test::writeFile(file,
                            (name == "Screen.txt" ? placement::modeDocument("0") : places->path().toUtf8() + "/\n") +
                                QByteArray(kSettingsFileLimit, ' '));
        // A databank program in the program folder, one of the usual places.
        test::writeFile(driver.folders().program() + "/QRL", "#!/bin/sh\nexit 0\n");
        QVERIFY(QFile::setPermissions(driver.folders().program() + "/QRL",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        Form* menu = driver.open("frmMenu");
        QVERIFY(menu->windowState() & Qt::WindowMaximized);  // the default mode
        driver.click(menu, "cmdQRL");
        QCOMPARE(driver.seams().started.size(), 1);
        QCOMPARE(driver.seams().started[0].first, driver.folders().program() + "/QRL");
    }

private:
    // Opens what the write needs, short of the click that writes.
    void prepare(Write write, const QString& file) {
        switch (write) {
        case Write::Screen: {
            Form* menu = driver.open("frmMenu");
            driver.click(menu, "cmdSettings");
            break;
        }
        case Write::PathQrl: {
            test::writeFile(places->filePath("qrl/QRL"), "#!/bin/sh\nexit 0\n");
            QVERIFY(QFile::setPermissions(places->filePath("qrl/QRL"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            Form* window = driver.open("frmPath");
            QTest::keyClicks(driver.control<QLineEdit>(window, "txtPath"), places->filePath("qrl/"));
            break;
        }
        case Write::Support: {
            Form* menu = driver.open("frmMenu");
            driver.click(menu, "cmdSupport");
            break;
        }
        case Write::Save:
            driver.seams().saveAnswer = file;
            handToPrintPreview("Printed text");
            break;
        case Write::Export: handToPrintPreview("Printed text"); break;
        }
    }
    void act(Write write) {
        switch (write) {
        case Write::Screen: driver.click("frmSettings", "cmdMitte"); break;
        case Write::PathQrl: driver.click("frmPath", "cmdStore"); break;
        case Write::Support: driver.click("frmSupport", "cmdCallEmail"); break;
        case Write::Save: driver.click(PrintPreview::kName, "cmdSave"); break;
        case Write::Export: driver.click(PrintPreview::kName, "cmdWordpad"); break;
        }
    }
    // Whether the program showed that the write worked.
    bool succeeded(Write write) {
        switch (write) {
        case Write::Screen: {
            const Form* notice = Forms::instance().find("frmResize");
            return notice && notice->isVisible();
        }
        case Write::PathQrl:
            return driver.seams().messages.size() == 1 && driver.seams().messages[0].startsWith(kStored);
        case Write::Support:
        case Write::Export: return driver.seams().openedUrls.size() == 1 && driver.seams().messages.isEmpty();
        case Write::Save: return driver.seams().messages.isEmpty();
        }
        return false;
    }

    test::WindowDriver driver;
    std::unique_ptr<QTemporaryDir> places;
    QStringList journal;
    mode_t oldMask = 022;
};

VELMORA_TEST_MAIN(tst_file_writes, TestFileWrites)
#include "tst_file_writes.moc"
