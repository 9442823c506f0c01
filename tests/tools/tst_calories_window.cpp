#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "support/as_ordinary_user.h"
#include "support/fifo_in_place.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "tools/calorie_table.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>

#include <sys/stat.h>
#include <optional>

using namespace velmora;
using platform::AppPaths;
using platform::Forms;

namespace {

const char* kWindow = "frmCalories";
const QStringList kBoxes = {"txtName", "txtMeasure",     "txtCalories", "txtCarbohydrates",
                            "txtFat",  "txtCholesterol", "txtProtein",  "txtFiber"};

QStringList listNames() {
    QFile names(VELMORA_SOURCE_DIR "/content/tools/calorie_names.txt");
    return names.open(QIODevice::ReadOnly) ? tools::readNames(names.readAll()) : QStringList();
}

QByteArray checksum(const QString& path) {
    return QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256);
}

}  // namespace

class TestCaloriesWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(listNames().size() == 150); }
    void init() {
        driver.start(page::placement::kMaximized);
        shipped = driver.ship(VELMORA_CALORIES_DB);
    }
    void cleanup() { driver.stop(); }

    // The menu's "Food Counter" opens the table as a normal window in the middle of the
    // screen, whatever the placement setting, on the first record in name order.
    void opensFromMenuCentred() {
        driver.open("frmMenu");
        driver.click("frmMenu", "cmdTools");
        QCOMPARE(driver.shownText("frmMenu", "cmdCounter"), QString("    Food Counter"));
        platform::Form* window = driver.clickToOpen("frmMenu", "cmdCounter", kWindow);
        QVERIFY(!(window->windowState() & Qt::WindowMaximized));
        const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Within the width of the window's frame, which the desktop adds around it.
        QVERIFY((window->frameGeometry().center() - middle).manhattanLength() <= 8);
        QCOMPARE(driver.text(kWindow, "txtName"), QString("Alcohol 80 proof"));
        QCOMPARE(driver.text(kWindow, "txtMeasure"), QString("1.5 fl oz (44 ml)"));
        QCOMPARE(driver.control<QWidget>(kWindow, "datCalories")->findChild<QLabel*>()->text(),
                 QString("    Calories, Cholesterol...Databank"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // The list is the program's list of 150 foods in its own order, never sorted.
    void listShowsTheNamesInOrder() {
        driver.open(kWindow);
        const QStringList lines = driver.lines(kWindow, "lstCalories");
        QCOMPARE(lines, listNames());
        QVERIFY(lines.indexOf("Beans, black") < lines.indexOf("Beans, Lima boiled"));
        QVERIFY(lines.indexOf("Rice: brown") < lines.indexOf("Rice: White"));
    }

    // Tab goes from the list through the boxes row by row, as they are read.
    void tabOrderFollowsTheRows() {
        platform::Form* window = driver.open(kWindow);
        QStringList order;
        QWidget* w = driver.control<QListWidget>(kWindow, "lstCalories");
        for (int i = 0; i < 8; ++i) {
            w = w->nextInFocusChain();
            while (!qobject_cast<QLineEdit*>(w) && w != window)
                w = w->nextInFocusChain();
            order.append(w->objectName());
        }
        QCOMPARE(order, QStringList({"txtName", "txtMeasure", "txtCalories", "txtCarbohydrates", "txtCholesterol",
                                     "txtFat", "txtFiber", "txtProtein"}));
    }

    // Each name, clicked in the real list, shows its own record.
    void everyNameShowsItsRecord_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : listNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyNameShowsItsRecord() {
        QFETCH(QString, name);
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", name);
        QCOMPARE(driver.text(kWindow, "lblSelect"), name);
        QCOMPARE(driver.text(kWindow, "txtName"), name);
        for (const QString& box : kBoxes)
            QVERIFY2(!driver.text(kWindow, box).isEmpty(), qPrintable(box));
    }

    // The arrows walk every record once, in name order letter case aside, and stop at
    // both ends.
    void arrowsWalkEveryRecordOnce() {
        driver.open(kWindow);
        driver.click(kWindow, "datLast");
        driver.click(kWindow, "datFirst");
        QStringList seen = {driver.text(kWindow, "txtName")};
        for (int i = 1; i < 150; ++i) {
            driver.click(kWindow, "datNext");
            seen.append(driver.text(kWindow, "txtName"));
        }
        driver.click(kWindow, "datNext");
        QCOMPARE(driver.text(kWindow, "txtName"), seen.last());
        QStringList sorted = seen;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(seen, sorted);
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 150);
        driver.click(kWindow, "datPrevious");
        QCOMPARE(driver.text(kWindow, "txtName"), seen.at(148));
        driver.click(kWindow, "datFirst");
        driver.click(kWindow, "datPrevious");
        QCOMPARE(driver.text(kWindow, "txtName"), seen.first());
    }

    // A find always starts from the first record: the same name shows the same record
    // after the arrows moved away, also when picked with the keyboard.
    void findAgainAfterMovingAway() {
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        const QString measure = driver.text(kWindow, "txtMeasure");
        driver.click(kWindow, "datNext");
        driver.click(kWindow, "datNext");
        QCOMPARE_NE(driver.text(kWindow, "txtName"), QString("Apples"));
        driver.pick(kWindow, "lstCalories", "Apples");
        QCOMPARE(driver.text(kWindow, "txtName"), QString("Apples"));
        QCOMPARE(driver.text(kWindow, "txtMeasure"), measure);

        auto* list = driver.control<QListWidget>(kWindow, "lstCalories");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(driver.text(kWindow, "txtName"), QString("Apricot"));
    }

    // What the user types is kept when the record is left, the window closes or the
    // program ends, and the shipped file never changes.
    void editsSurvive() {
        const QByteArray before = checksum(shipped);
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        driver.control<QLineEdit>(kWindow, "txtCalories")->setText("999");
        driver.click(kWindow, "datNext");
        driver.click(kWindow, "datPrevious");
        QCOMPARE(driver.text(kWindow, "txtCalories"), QString("999"));

        driver.control<QLineEdit>(kWindow, "txtMeasure")->setText("a big one");
        Forms::instance().close(kWindow);
        driver.open(kWindow);
        QCOMPARE(driver.text(kWindow, "txtName"), QString("Alcohol 80 proof"));
        driver.pick(kWindow, "lstCalories", "Apples");
        QCOMPARE(driver.text(kWindow, "txtCalories"), QString("999"));
        QCOMPARE(driver.text(kWindow, "txtMeasure"), QString("a big one"));

        // Escape ends the program in order, which keeps the last edit too.
        driver.control<QLineEdit>(kWindow, "txtFat")->setText("7 g");
        QTest::keyClick(driver.control<QLineEdit>(kWindow, "txtFat"), Qt::Key_Escape);
        QCOMPARE(driver.seams().endProgramCalls, 1);
        QVERIFY(!Forms::instance().find(kWindow));
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        QCOMPARE(driver.text(kWindow, "txtFat"), QString("7 g"));
        QCOMPARE(checksum(shipped), before);
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // An edited name stays in its place for this opening and is found by its new name.
    void editedNameIsFoundByItsNewName() {
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        driver.control<QLineEdit>(kWindow, "txtName")->setText("Apples");  // unchanged: nothing to keep
        driver.control<QLineEdit>(kWindow, "txtName")->setText("apples");
        driver.click(kWindow, "datNext");
        driver.click(kWindow, "datPrevious");
        QCOMPARE(driver.text(kWindow, "txtName"), QString("apples"));
        driver.click(kWindow, "datFirst");
        driver.pick(kWindow, "lstCalories", "Apples");
        QCOMPARE(driver.text(kWindow, "txtName"), QString("apples"));
    }

    // A change that cannot be kept, in a wrong form or not written, is never dropped
    // unseen: leaving the record by an arrow or the list asks, with the cause, whether to
    // drop it. No keeps the user on the record with the typed text in its box; Yes goes on
    // and the record shows as stored. Nothing is kept either way.
    void aChangeThatCannotBeKeptHoldsTheUser_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("blocked");   // a file stands where the user folder should be
        QTest::addColumn<QString>("leave");  // the arrow or the line of the list that leaves
        QTest::addColumn<QString>("cause");
        const QString calories = "Calories: a whole number up to 9999, such as 120";
        const QString grams = "Fat: grams up to 999.9, with at most one decimal, such as 12 g or 0.5 g";
        QTest::newRow("letters for calories") << "txtCalories"
                                              << "abc" << false << "datNext" << calories;
        QTest::newRow("32 digits") << "txtCalories" << QString(32, '4') << false << "datLast" << calories;
        QTest::newRow("negative grams") << "txtFat"
                                        << "-5 g" << false << "datFirst" << grams;
        QTest::newRow("a comma in English") << "txtFat"
                                            << "1,5 g" << false << "datPrevious" << grams;
        QTest::newRow("3000 characters") << "txtMeasure" << QString(3000, 'c') << false << "Beans, black"
                                         << "Measure: a measure of at most 50 characters, such as 1 oz (28 g)";
        QTest::newRow("an empty name") << "txtName"
                                       << " " << false << "datNext"
                                       << "Name: a name of at most 50 characters";
        QTest::newRow("not written") << "txtCalories"
                                     << "999" << true << "datNext"
                                     << "";  // the file and its cause
    }
    void aChangeThatCannotBeKeptHoldsTheUser() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, blocked);
        QFETCH(QString, leave);
        QFETCH(QString, cause);
        const QString blocker = driver.folders().user() + "/blocker";
        if (blocked) {
            test::writeFile(blocker, "a file where a folder should be");
            AppPaths::setUserDir(blocker + "/Velmora");
        }
        const QString edits = driver.folders().user() + "/CaloriesEdits.db";
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        const QString stored = driver.text(kWindow, box);
        const auto leaveRecord = [&] {
            if (leave.startsWith("dat"))
                driver.click(kWindow, leave);
            else
                driver.pick(kWindow, "lstCalories", leave);
        };
        driver.control<QLineEdit>(kWindow, box)->setText(typed);

        leaveRecord();  // No: stay
        QCOMPARE(driver.seams().questions.size(), 1);
        const QString question = driver.seams().questions.takeFirst();
        if (cause.isEmpty())
            cause = blocker + "/Velmora/CaloriesEdits.db: your change could not be saved (Not a directory).";
        QCOMPARE(question, cause +
                               "\n\nYour change is not saved. Drop it and go on? No keeps it in the boxes, to "
                               "correct or copy.");
        QCOMPARE(driver.text(kWindow, "txtName"), box == "txtName" ? typed : QString("Apples"));
        QCOMPARE(driver.text(kWindow, "lblSelect"), QString("Apples"));
        const auto picked = driver.control<QListWidget>(kWindow, "lstCalories")->selectedItems();
        QVERIFY(picked.size() == 1 && picked.first()->text() == "Apples");
        QCOMPARE(driver.text(kWindow, box), typed);
        QVERIFY(!QFileInfo::exists(edits));

        driver.seams().askAnswer = true;  // Yes: drop it and go on
        leaveRecord();
        QCOMPARE(driver.seams().questions.size(), 1);
        QCOMPARE_NE(driver.text(kWindow, "txtName"), box == "txtName" ? typed : QString("Apples"));
        driver.pick(kWindow, "lstCalories", "Apples");
        QCOMPARE(driver.text(kWindow, box), stored);
        QVERIFY(!QFileInfo::exists(edits));
        QVERIFY(!QFileInfo::exists(blocker + "/Velmora"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // What is typed with the decimal separator of the user's language is kept with the
    // point the table writes; whole numbers and the units come in their stored form too.
    void typedValuesAreKeptInTheirStoredForm() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        driver.control<QLineEdit>(kWindow, "txtFat")->setText("1,5");
        driver.control<QLineEdit>(kWindow, "txtCholesterol")->setText(" 12mg ");
        driver.control<QLineEdit>(kWindow, "txtCalories")->setText("0096");
        driver.click(kWindow, "datNext");
        QVERIFY(driver.seams().questions.isEmpty());
        driver.click(kWindow, "datPrevious");
        QCOMPARE(driver.text(kWindow, "txtFat"), QString("1.5 g"));
        QCOMPARE(driver.text(kWindow, "txtCholesterol"), QString("12 mg"));
        QCOMPARE(driver.text(kWindow, "txtCalories"), QString("96"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // Closing the window cannot be refused: a change it cannot keep is named with its
    // cause and with what was typed, so that the user can type it again.
    void closingWithAChangeThatCannotBeKeptShowsWhatWasTyped() {
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        driver.control<QLineEdit>(kWindow, "txtCalories")->setText("lots");
        driver.control<QLineEdit>(kWindow, "txtMeasure")->setText("a big one");
        Forms::instance().close(kWindow);
        QCOMPARE(driver.takeMessages(), QStringList{"Calories: a whole number up to 9999, such as 120\n\n"
                                                    "The window closes without your change. What you typed:\n"
                                                    "Measure: a big one\nCalories: lots"});
        QVERIFY(!QFileInfo::exists(driver.folders().user() + "/CaloriesEdits.db"));
    }

    // The file of changes holds what the user typed: it is the user's alone.
    void theFileOfChangesIsTheUsersOnly() {
        const mode_t oldMask = ::umask(022);
        const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });
        driver.open(kWindow);
        driver.control<QLineEdit>(kWindow, "txtCalories")->setText("98");
        driver.click(kWindow, "datNext");
        QCOMPARE(test::modeOf(driver.folders().user() + "/CaloriesEdits.db"), 0600);
        QCOMPARE(test::folderEntries(driver.folders().user()), QStringList{"CaloriesEdits.db"});
    }

    // Without a user folder (no absolute HOME) the window says that changes cannot be
    // kept, and the boxes take no typing.
    void withoutAUserFolderNothingCanBeTyped() {
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_DATA_HOME", oldData);
        });
        AppPaths::setUserDir({});
        qputenv("HOME", "");
        qputenv("XDG_DATA_HOME", "reldata");
        driver.open(kWindow);
        driver.expectMessage(
            "The calorie table: no user folder can be used: HOME is not set to an absolute path. "
            "Your changes cannot be kept, so none can be made now.");
        QCOMPARE(driver.text(kWindow, "txtName"), QString("Alcohol 80 proof"));
        QVERIFY(driver.control<QLineEdit>(kWindow, "txtCalories")->isReadOnly());
    }

    // Without a usable table the window says which file and what is wrong, stays open
    // with empty boxes, and the arrows and the list do nothing. A FIFO in the table's place
    // (the program folder may be the user's) is not opened: the opening would wait for a
    // writer for good.
    void unusableDatabase_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("unreadable");  // the file is there, but the user may not read it
        QTest::addColumn<bool>("fifo");        // a FIFO is there instead
        QTest::newRow("missing") << QByteArray() << "missing" << false << false;
        QTest::newRow("not a database") << QByteArray(4096, 'x') << "cannot be read" << false << false;
        QTest::newRow("unreadable") << QByteArray() << ": Permission denied." << true << false;
        QTest::newRow("a FIFO") << QByteArray() << ": it is not a file." << false << true;
    }
    void unusableDatabase() {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QFETCH(bool, unreadable);
        QFETCH(bool, fifo);
        std::optional<test::FifoInPlace> pipe;
        if (fifo) {
            pipe.emplace(shipped);
            QVERIFY(pipe->made());
        }
        std::unique_ptr<test::AsOrdinaryUser> ordinary;
        if (unreadable) {
            QVERIFY(QFile::setPermissions(shipped, QFileDevice::WriteOwner));
            ordinary = std::make_unique<test::AsOrdinaryUser>();
            if (!ordinary->holds())
                QSKIP("root's permission override cannot be given up here");
        } else if (!fifo) {
            QVERIFY(QFile::remove(shipped));
        }
        if (!content.isEmpty())
            test::writeFile(shipped, content);
        driver.open(kWindow);
        ordinary.reset();
        QFile::setPermissions(shipped, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        content = QFile::exists(shipped) ? QByteArray("x") : QByteArray();
        const QString message = driver.expectMessage(says);
        QVERIFY2(message.contains(QDir::toNativeSeparators(shipped)), qPrintable(message));
        QVERIFY(driver.window(kWindow)->isVisible());
        driver.click(kWindow, "datNext");
        driver.click(kWindow, "datLast");
        driver.pick(kWindow, "lstCalories", "Apples");
        for (const QString& box : kBoxes)
            QCOMPARE(driver.text(kWindow, box), QString());
        QCOMPARE(QFileInfo::exists(shipped), !content.isEmpty() || fifo);
        QVERIFY(driver.takeMessages().isEmpty());
        QVERIFY(!pipe || !pipe->opened());
    }

    // A link in the place of the file of changes is never followed, whatever it leads to:
    // it is not read, the file it leads to stays as it was, and the first change replaces
    // the link by a file of the user's own, which keeps the change.
    void aLinkInTheEditsPlaceIsReplaced_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"to a file elsewhere", "to a file one may not write", "dangling", "to a folder"})
            QTest::newRow(kind) << QString(kind);
    }
    void aLinkInTheEditsPlaceIsReplaced() {
        QFETCH(QString, kind);
        const QString elsewhere = driver.folders().program() + "/elsewhere";
        const QString outside = elsewhere + "/target.db";
        QVERIFY(QDir().mkpath(elsewhere));
        if (kind == "to a folder")
            QVERIFY(QDir().mkpath(outside));
        else if (kind != "dangling")
            test::writeFile(outside, QByteArray());  // an empty file is an empty database
        if (kind == "to a file one may not write") {
            QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner));
            QVERIFY(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::ExeOwner));
        }
        const int outsideMode = test::modeOf(outside);
        const QString edits = *AppPaths::userFile("CaloriesEdits.db");
        QVERIFY(QFile::link(outside, edits));

        driver.open(kWindow);
        QVERIFY(!driver.control<QLineEdit>(kWindow, "txtCalories")->isReadOnly());
        driver.control<QLineEdit>(kWindow, "txtCalories")->setText("321");
        driver.click(kWindow, "datNext");
        QVERIFY(driver.takeMessages().isEmpty());
        QVERIFY(!QFileInfo(edits).isSymLink());
        QCOMPARE(test::modeOf(edits), 0600);
        QCOMPARE(test::modeOf(outside), outsideMode);
        if (kind == "to a folder")
            QVERIFY(QDir(outside).isEmpty());
        else if (kind != "dangling")
            QCOMPARE(test::readFile(outside), QByteArray());
        QCOMPARE(test::folderEntries(elsewhere), kind == "dangling" ? QStringList() : QStringList{"target.db"});
        Forms::instance().close(kWindow);
        driver.open(kWindow);
        QCOMPARE(driver.text(kWindow, "txtCalories"), QString("321"));
        QVERIFY(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // A damaged file of changes is reported and left as it is; the shipped records show,
    // and nothing can be typed into them for this opening.
    void damagedEditsFile() {
        const QString edits = *AppPaths::userFile("CaloriesEdits.db");
        test::writeFile(edits, QByteArray(2048, '\x7f'));
        driver.open(kWindow);
        driver.expectMessage(QDir::toNativeSeparators(edits));
        QCOMPARE(driver.text(kWindow, "txtName"), QString("Alcohol 80 proof"));
        QVERIFY(driver.control<QLineEdit>(kWindow, "txtCalories")->isReadOnly());
        driver.click(kWindow, "datNext");
        Forms::instance().close(kWindow);
        QCOMPARE(test::readFile(edits), QByteArray(2048, '\x7f'));
        QVERIFY(driver.takeMessages().isEmpty());
    }

private:
    test::WindowDriver driver;
    QString shipped;
};

VELMORA_TEST_MAIN(tst_calories_window, TestCaloriesWindow)
#include "tst_calories_window.moc"
