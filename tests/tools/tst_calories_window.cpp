#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "support/window_driver.h"
#include "tools/calorie_table.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QtTest>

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

    // A change that cannot be written is reported, naming the file, and the record then
    // shows as stored rather than as if it had been saved.
    void writeFailureIsReported() {
        const QString blocker = driver.folders().user() + "/blocker";
        test::writeFile(blocker, "a file where a folder should be");
        AppPaths::setUserDir(blocker + "/Velmora");
        driver.open(kWindow);
        driver.pick(kWindow, "lstCalories", "Apples");
        const QString stored = driver.text(kWindow, "txtCalories");
        driver.control<QLineEdit>(kWindow, "txtCalories")->setText("999");
        driver.click(kWindow, "datNext");
        driver.expectMessage(QStringLiteral("CaloriesEdits.db"));
        driver.click(kWindow, "datPrevious");
        QCOMPARE(driver.text(kWindow, "txtCalories"), stored);
        QVERIFY(!QFileInfo::exists(blocker + "/Velmora"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // Without a usable table the window says which file and what is wrong, stays open
    // with empty boxes, and the arrows and the list do nothing.
    void unusableDatabase_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << QByteArray() << "missing";
        QTest::newRow("not a database") << QByteArray(4096, 'x') << "cannot be read";
    }
    void unusableDatabase() {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QVERIFY(QFile::remove(shipped));
        if (!content.isEmpty())
            test::writeFile(shipped, content);
        driver.open(kWindow);
        const QString message = driver.expectMessage(says);
        QVERIFY2(message.contains(QDir::toNativeSeparators(shipped)), qPrintable(message));
        QVERIFY(driver.window(kWindow)->isVisible());
        driver.click(kWindow, "datNext");
        driver.click(kWindow, "datLast");
        driver.pick(kWindow, "lstCalories", "Apples");
        for (const QString& box : kBoxes)
            QCOMPARE(driver.text(kWindow, box), QString());
        QCOMPARE(QFileInfo::exists(shipped), !content.isEmpty());
        QVERIFY(driver.takeMessages().isEmpty());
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

QTEST_MAIN(TestCaloriesWindow)
#include "tst_calories_window.moc"
