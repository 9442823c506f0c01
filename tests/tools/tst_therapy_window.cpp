#include "description/supplement_cautions.h"
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/app_paths.h"
#include "platform/data/table_file.h"
#include "platform/forms.h"
#include "support/fifo_in_place.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "therapy_records.h"
#include "tools/therapy_code.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <optional>

using namespace velmora;
using platform::AppPaths;
using platform::Forms;
using tools::TherapyRecord;

namespace {

const char* kWindow = "frmNutritionTherapy";
const QStringList kBound = {"txtVitMinEnz", "txtAminoFatty", "txtFood"};
const QStringList kDisplay = {"txtVitDec", "txtAminoDec", "txtFoodDec"};

QList<TherapyRecord> records() {
    QStringList problems;
    return test::shippedTherapyRecords(&problems);
}

TherapyRecord record(const QString& name) {
    for (const TherapyRecord& r : records()) {
        if (r.affliction == name)
            return r;
    }
    return {};
}

// The cautions of what the lines suggest, by the source tree's table.
QStringList cautionsOf(const QStringList& fields) {
    static const description::SupplementCautions table = description::SupplementCautions::readFile(
        VELMORA_SOURCE_DIR "/content/supplement_cautions.json");
    return table.cautionLines(fields.join('\n').split('\n'));
}

// What the caution label beneath the boxes shows: a line to each set of supplements.
QString shownCautions(const QStringList& fields) { return cautionsOf(fields).join('\n'); }

// The report as the print preview should get it: the title and the three lists under
// their headings, each followed by an empty line, then the cautions of what the lists
// suggest, if any.
QString report(const QString& title, const QString& vit, const QString& amino, const QString& food) {
    const QStringList cautions = cautionsOf({vit, amino, food});
    return QStringList({"\n", "Affliction: ", title, "\n\n", "Vitamins/Minerals/Enzymes: ", "\n", vit, "\n\n",
                        "Amino acids/Fatty acids: ", "\n", amino, "\n\n", "Food/Herbs/Recommendations: ", "\n", food,
                        "\n\n", cautions.isEmpty() ? QString() : "Cautions: \n" + cautions.join('\n') + "\n\n"})
        .join("");
}

// Writes the shipped records, less the one of `name`, as the table at `path`.
void writeTableWithout(const QString& path, const QString& name) {
    QList<QStringList> rows;
    for (const TherapyRecord& r : records()) {
        if (r.affliction == name)
            continue;
        QStringList row = {r.affliction};
        for (const QString& field : r.fields)
            row.append(tools::encodeTherapyText(field));
        rows.append(row);
    }
    QVERIFY(rows.size() == records().size() - 1);
    QVERIFY(!QFileInfo::exists(path) || QFile::remove(path));
    const Outcome written = platform::writeTableDatabase(path, tools::therapyTableForm(), rows);
    QVERIFY2(written, qPrintable(written.error()));
}

}  // namespace

class TestTherapyWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(records().size() >= 48); }
    void init() {
        driver.start(page::placement::kMaximized);
        shipped = driver.ship(VELMORA_THERAPY_DB);
    }
    void cleanup() { driver.stop(); }

    // The menu's button opens the window maximized on the first affliction of the table,
    // decoded, with no entry of the list chosen; the list is the program's, unsorted.
    void opensOnTheFirstRecord() {
        driver.open("frmMenu");
        platform::Form* window = driver.clickToOpen("frmMenu", "cmdNutritionTherapy", kWindow);
        if (!driver.settled(window))
            return;
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        QCOMPARE(window->windowTitle(), QString("Complementary Nutritional Therapy"));
        expectShown(record("Abscess"));
        QVERIFY(driver.control<QListWidget>(kWindow, "lstAfflictions")->selectedItems().isEmpty());
        QCOMPARE(driver.lines(kWindow, "lstAfflictions"), test::therapyListNames());
        QCOMPARE(driver.control<QWidget>(kWindow, "datNutritionTherapy")->findChild<QLabel*>()->text(),
                 QString("     Afflictions"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // Each of the 271 entries of the list, clicked in the real list, shows its record: the
    // title, the decoded display boxes, not all empty, and the coded text in the bound boxes
    // beneath them.
    void everyEntryShowsItsRecord_data() {
        QTest::addColumn<QString>("name");
        const QStringList entries = test::therapyListNames();
        QCOMPARE(entries.size(), 271);
        QCOMPARE(entries.last(), QString("Zellwegers syndrome"));
        for (const QString& entry : entries)
            QTest::newRow(qPrintable(entry)) << entry;
    }
    void everyEntryShowsItsRecord() {
        QFETCH(QString, name);
        open();
        driver.pick(kWindow, "lstAfflictions", name);
        QCOMPARE(driver.text(kWindow, "lblSelect"), name);
        QCOMPARE(driver.text(kWindow, "txtAffliction"), name);
        QStringList shown;
        for (const QString& box : kDisplay)
            shown.append(driver.text(kWindow, box));
        QVERIFY2(!shown.join("").isEmpty(), qPrintable(name + ": the three display boxes are empty"));
        expectShown(record(name));
    }

    // An entry without a record (in a table that lacks it) finds nothing and says nothing;
    // the record stays.
    void anEntryWithoutRecordKeepsTheRecord() {
        writeTableWithout(shipped, "Zellwegers syndrome");
        open();
        driver.pick(kWindow, "lstAfflictions", "Bursitis");
        driver.pick(kWindow, "lstAfflictions", "Zellwegers syndrome");
        QCOMPARE(driver.text(kWindow, "lblSelect"), QString("Zellwegers syndrome"));
        expectShown(record("Bursitis"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // The arrows walk the records in name order, letter case aside, and leave the list's
    // choice where it was.
    void arrowsWalkTheTableNotTheList() {
        open();
        driver.pick(kWindow, "lstAfflictions", "Acne");
        driver.click(kWindow, "datNext");
        expectShown(record("Addisons"));
        auto* list = driver.control<QListWidget>(kWindow, "lstAfflictions");
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(), QString("Acne"));

        driver.click(kWindow, "datFirst");
        QStringList seen = {driver.text(kWindow, "txtAffliction")};
        for (qsizetype i = 1; i < records().size(); ++i) {
            driver.click(kWindow, "datNext");
            seen.append(driver.text(kWindow, "txtAffliction"));
        }
        QStringList sorted;
        for (const TherapyRecord& r : records())
            sorted.append(r.affliction);
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(seen, sorted);
        QCOMPARE(list->selectedItems().first()->text(), QString("Acne"));
    }

    // The "next" arrow walks from the first record to the last, each of the 271 once, in name
    // order with letter case aside, and stays on the last one at the end.
    void theNextArrowWalksEveryRecordOnce() {
        open();
        driver.click(kWindow, "datFirst");
        QStringList seen = {driver.text(kWindow, "txtAffliction")};
        expectShown(record(seen.last()));
        for (int step = 0; step < 300 && seen.last() != "Zellwegers syndrome"; ++step) {
            driver.click(kWindow, "datNext");
            seen.append(driver.text(kWindow, "txtAffliction"));
        }
        expectShown(record("Zellwegers syndrome"));
        QStringList expected = test::therapyListNames();
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(seen, expected);
        QCOMPARE(seen.size(), 271);
        QCOMPARE(seen.first(), QString("Abscess"));
        QVERIFY(seen.indexOf("Cold sores") + 1 == seen.indexOf("Colds"));
        QVERIFY(seen.indexOf("High Cholesterol") < seen.indexOf("HIV infection"));
        QVERIFY(seen.indexOf("SAD") + 1 == seen.indexOf("Scabies"));
        driver.click(kWindow, "datNext");
        QCOMPARE(driver.text(kWindow, "txtAffliction"), QString("Zellwegers syndrome"));
        expectShown(record("Zellwegers syndrome"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // What the user types into the title or a display box shows until the next record
    // replaces it; nothing is stored anywhere.
    void typedTextIsNeverStored() {
        const QByteArray before = test::readFile(shipped);
        open();
        driver.control<QLineEdit>(kWindow, "txtAffliction")->setText("My own title");
        for (const QString& box : kDisplay)
            driver.control<QPlainTextEdit>(kWindow, box)->setPlainText("typed");
        driver.click(kWindow, "datNext");
        driver.click(kWindow, "datPrevious");
        expectShown(record("Abscess"));
        Forms::instance().close(kWindow);
        QCOMPARE(test::readFile(shipped), before);
        QCOMPARE(QDir(driver.folders().user()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // "Print" hands the preview the report of what the four boxes show at that moment.
    void printHandsOverTheReport_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("typed");  // title and display boxes; empty: as shown
        QTest::newRow("a record with an empty field") << "Acidosis" << QStringList();
        QTest::newRow("a record of many lines") << "Bronchitis" << QStringList();
        QTest::newRow("empty boxes") << "Acne" << QStringList({"Acne", "", "", ""});
        QTest::newRow("typed text") << "Acne" << QStringList({"Spots", "my list\n  indented", "one line", "a\n\nb\n"});
        QTest::newRow("typed suggestions")
            << "Cancer" << QStringList({"Cancer", "Zinc", "Garlic and Papain", "Caution: Vitamin C"});
    }
    void printHandsOverTheReport() {
        QFETCH(QString, name);
        QFETCH(QStringList, typed);
        open();
        driver.pick(kWindow, "lstAfflictions", name);
        QString expected;
        if (typed.isEmpty()) {
            const TherapyRecord r = record(name);
            expected = report(name, r.fields.at(0), r.fields.at(1), r.fields.at(2));
        } else {
            driver.control<QLineEdit>(kWindow, "txtAffliction")->setText(typed.at(0));
            for (int i = 0; i < 3; ++i)
                driver.control<QPlainTextEdit>(kWindow, kDisplay.at(i))->setPlainText(typed.at(i + 1));
            expected = report(typed.at(0), typed.at(1), typed.at(2), typed.at(3));
        }
        driver.click(kWindow, "cmdPrint");
        QCOMPARE(previewText(), expected);
        QVERIFY(!expected.contains('\r'));
    }

    // A second "Print" replaces what the open preview holds.
    void aSecondPrintReplacesTheFirst() {
        open();
        driver.click(kWindow, "cmdPrint");
        QVERIFY(previewText().contains("Affliction: Abscess\n"));
        driver.pick(kWindow, "lstAfflictions", "Acne");
        driver.click(kWindow, "cmdPrint");
        const TherapyRecord acne = record("Acne");
        QCOMPARE(previewText(), report("Acne", acne.fields.at(0), acne.fields.at(1), acne.fields.at(2)));
        QVERIFY(driver.window("frmPrint")->isVisible());
    }

    // Without a usable table the window says which file and what is wrong, stays open and
    // shows the design-time texts, which are the "Abscess" record; the arrows and the
    // list change nothing. A FIFO in the table's place is not opened: the opening would
    // wait for a writer for good.
    void unusableDatabase_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("fifo");  // a FIFO is there instead
        QTest::newRow("missing") << QByteArray() << "missing" << false;
        QTest::newRow("not a database") << QByteArray(4096, 'x') << "cannot be read" << false;
        QTest::newRow("another table") << test::readFile(VELMORA_CALORIES_DB) << "has no table NutritionTherapy"
                                       << false;
        QTest::newRow("a FIFO") << QByteArray() << ": it is not a file." << true;
    }
    void unusableDatabase() {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QFETCH(bool, fifo);
        QVERIFY(QFile::remove(shipped));
        std::optional<test::FifoInPlace> pipe;
        if (fifo) {
            pipe.emplace(shipped);
            QVERIFY(pipe->made());
        }
        if (!content.isEmpty())
            test::writeFile(shipped, content);
        open();
        const QString message = driver.expectMessage(says);
        QVERIFY2(message.contains(QDir::toNativeSeparators(shipped)), qPrintable(message));
        QVERIFY(driver.window(kWindow)->isVisible());
        const TherapyRecord abscess = record("Abscess");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(driver.text(kWindow, kDisplay.at(i)), abscess.fields.at(i));
        QCOMPARE(driver.text(kWindow, "txtAffliction"), QString("Abscess"));
        driver.click(kWindow, "datNext");
        driver.pick(kWindow, "lstAfflictions", "Acne");
        QCOMPARE(driver.text(kWindow, "txtAffliction"), QString("Abscess"));
        QCOMPARE(driver.text(kWindow, "txtFoodDec"), abscess.fields.at(2));
        QCOMPARE(QFileInfo::exists(shipped), !content.isEmpty() || fifo);
        QVERIFY(driver.takeMessages().isEmpty());
        QVERIFY(!pipe || !pipe->opened());
    }

    // "QRL" starts the databank program where the launcher finds it, else opens its
    // download page; "Information" opens the first help page beside the window.
    void otherButtons() {
        test::registerJournalForms({"frmDownloadQRL"}, &journal);
        open();
        driver.click(kWindow, "cmdQRL");
        QVERIFY(driver.seams().started.isEmpty());
        QCOMPARE(journal, QStringList({"load frmDownloadQRL"}));

        const QString program = AppPaths::programFile("QRL");
        test::writeFile(program, "#!/bin/sh\n");
        QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        driver.click(kWindow, "cmdQRL");
        QCOMPARE(driver.seams().started.size(), 1);
        QCOMPARE(driver.seams().started[0].first, program);

        driver.clickToOpen(kWindow, "cmdInfo", "frmInfo1");
        QVERIFY(driver.window(kWindow)->isVisible());
    }

    // Beneath the boxes the window shows the cautions of every supplement the record
    // suggests, as the table gives them: an infection treated with antibiotics that zinc binds
    // shows how long apart to take them, a spacing two minerals share stands once naming
    // both, and "Print" hands it over with the record, a line to each set of names.
    void theCautionsOfWhatTheRecordSuggestsShowWithIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cautions");
        const QString antibiotics =
            "Take tetracycline and quinolone antibiotics at least 2 hours before or 4 to 6 hours after ";
        const QString quinolones = " Some quinolones need longer; follow the medicine's leaflet.";
        const QString bisphosphonates =
            " A bisphosphonate is taken fasting, with plain water, at least 30 minutes "
            "(ibandronate 60 minutes) before any food, drink or other medicine.";
        QTest::newRow("an infection treated with antibiotics")
            << "Urinary tract infection"
            << QStringList{
                   "Beta-carotene: Smokers should not take beta-carotene supplements.",
                   "Zinc: " + antibiotics + "it." + quinolones + " Take penicillamine 2 hours apart from it.",
                   "Vitamin C: With kidney stones or iron overload ask a physician before taking it.",
                   "Probiotics: Anyone with a weakened immune system should take probiotics only under a physician's "
                   "care. With immunosuppressant medicines ask a physician before taking them.",
                   "Cranberry: With warfarin ask a physician before taking much cranberry juice or extract."};
        QTest::newRow("a spacing two minerals share")
            << "Body odor"
            << QStringList{
                   "Magnesium: With kidney disease, do not take magnesium supplements unless a physician advises "
                   "it. Take bisphosphonates at least 2 hours before it." +
                       bisphosphonates,
                   "Magnesium and Zinc: " + antibiotics + "them." + quinolones,
                   "Zinc: Take penicillamine 2 hours apart from it."};
        QTest::newRow("no supplement suggested") << "Cancer" << QStringList();
    }
    void theCautionsOfWhatTheRecordSuggestsShowWithIt() {
        QFETCH(QString, name);
        QFETCH(QStringList, cautions);
        open();
        driver.pick(kWindow, "lstAfflictions", name);
        QCOMPARE(driver.text(kWindow, "txtAffliction"), name);
        auto* label = driver.control<QLabel>(kWindow, "lblCautions");
        QCOMPARE(label->text(), cautions.join('\n'));
        QVERIFY(label->isVisible());
        QVERIFY(page::text_fit::fits(label));
        driver.click(kWindow, "cmdPrint");
        const QString printed = previewText();
        QVERIFY2(printed.startsWith("\nAffliction: " + name + "\n"), qPrintable(printed));
        const QString end = cautions.isEmpty()
                                ? QString("Food/Herbs/Recommendations: \n" + record(name).fields.at(2) + "\n\n")
                                : QString("\n\nCautions: \n" + cautions.join('\n') + "\n\n");
        QVERIFY2(printed.endsWith(end), qPrintable(printed));
    }

    // The cautions follow what the display boxes show: what the user types there too.
    void typedSuggestionsBringTheirCautions() {
        open();
        driver.pick(kWindow, "lstAfflictions", "Cancer");
        QCOMPARE(driver.text(kWindow, "lblCautions"), QString());
        auto* food = driver.control<QPlainTextEdit>(kWindow, "txtFoodDec");
        food->setPlainText("Zinc");
        QCOMPARE(
            driver.text(kWindow, "lblCautions"),
            QString(
                "Zinc: Take tetracycline and quinolone antibiotics at least 2 hours before or 4 to 6 hours after it. "
                "Some quinolones need longer; follow the medicine's leaflet. Take penicillamine 2 hours apart from "
                "it."));
        food->setPlainText("Caution: zinc binds some antibiotics");
        QCOMPARE(driver.text(kWindow, "lblCautions"), QString());
        driver.pick(kWindow, "lstAfflictions", "Urinary tract infection");
        expectShown(record("Urinary tract infection"));
    }

    // The cautions of every record show whole at the designed size and maximized, one size for
    // the whole band: the records' size where the band holds them at it, else the largest size
    // that fits, and each supplement's name in bold before what is said of it. On a large
    // screen the longest band, maximized, takes the records' size.
    void theCautionsOfEveryRecordFit_data() {
        QTest::addColumn<QString>("placement");
        QTest::addColumn<QSize>("client");      // empty: as placed
        QTest::addColumn<bool>("recordsSize");  // every record's band at the records' size
        QTest::newRow("designed size") << QString(page::placement::kNormal) << QSize() << false;
        QTest::newRow("maximized") << QString(page::placement::kMaximized) << QSize() << false;
        QTest::newRow("maximized on 1920 x 1080 under a title bar")
            << QString(page::placement::kNormal) << QSize(1920, 1061) << true;
    }
    void theCautionsOfEveryRecordFit() {
        QFETCH(QString, placement);
        QFETCH(QSize, client);
        QFETCH(bool, recordsSize);
        driver.stop();
        driver.start(placement);
        shipped = driver.ship(VELMORA_THERAPY_DB);
        platform::Form* window = open();
        QCOMPARE(bool(window->windowState() & Qt::WindowMaximized), placement == page::placement::kMaximized);
        if (!client.isEmpty()) {
            window->resize(client);
            QTRY_COMPARE_WITH_TIMEOUT(window->size(), client, test::kEventsComeWithin);
            QVERIFY(driver.settled(window));
        }
        auto* label = driver.control<QLabel>(kWindow, "lblCautions");
        const auto* recordBox = driver.control<QPlainTextEdit>(kWindow, "txtVitDec");
        QVERIFY(page::text_fit::hasBoldLeads(label));
        const auto fitsAt = [label](double points) {
            QFont font = label->font();
            font.setPointSizeF(points);
            return page::text_fit::fitsIn(label->text(), font, label, label->contentsRect().size(), true);
        };
        qsizetype longest = 0;
        QStringList faults;
        for (const TherapyRecord& r : records()) {
            driver.pick(kWindow, "lstAfflictions", r.affliction);
            QCOMPARE(label->text(), shownCautions(r.fields));
            QVERIFY2(page::text_fit::fits(label), qPrintable(r.affliction + ": " + label->text()));
            longest = std::max(longest, label->text().size());
            const double points = label->font().pointSizeF();
            const double wanted = recordBox->font().pointSizeF();
            if (points > wanted + 0.01 ||
                (points < wanted - 0.01 && (recordsSize || fitsAt(wanted) || fitsAt(points + 0.25))))
                faults.append(QStringLiteral("%1: the band is set at %2 pt, the records at %3 pt")
                                  .arg(r.affliction)
                                  .arg(points)
                                  .arg(wanted));
        }
        QVERIFY(longest > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Resizing hides the content until 80 ms after the last step.
    void theResizeGuardWaitsEightyMilliseconds() { driver.checkResizeGuard(open(), 80); }

private:
    // The window, once it is on the screen and its content shows after the resize of its
    // first placement: placed for the size it shows at, as a user meets it.
    platform::Form* open(test::Where where = test::Where::current()) {
        platform::Form* window = driver.open(kWindow, where);
        if (!QTest::qWaitForWindowExposed(window, test::kEventsComeWithin))
            QTest::qFail("frmNutritionTherapy never comes on the screen", where.file_name(), int(where.line()));
        driver.settled(window, where);
        return window;
    }
    void expectShown(const TherapyRecord& r) {
        QVERIFY2(!r.affliction.isEmpty(), "no such record");
        QCOMPARE(driver.text(kWindow, "txtAffliction"), r.affliction);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(driver.text(kWindow, kDisplay.at(i)), r.fields.at(i));
            QCOMPARE(driver.text(kWindow, kBound.at(i)), tools::encodeTherapyText(r.fields.at(i)));
        }
        QCOMPARE(driver.text(kWindow, "lblCautions"), shownCautions(r.fields));
    }
    QString previewText() const { return driver.control<QTextEdit>("frmPrint", "rtfPrint")->toPlainText(); }

    test::WindowDriver driver;
    QString shipped;
    QStringList journal;
};

VELMORA_TEST_MAIN(tst_therapy_window, TestTherapyWindow)
#include "tst_therapy_window.moc"
