/*
 * Clicks through the shell's static text pages as a user would and compares what the windows show,
 * where they stand and which forms stay loaded. Before a test the driver is started, small RTF
 * documents go into the program folder and the menu is opened, so a test can still swap a document
 * before the click that shows it. Some forms that the pages lead to are replaced by journal forms,
 * which append to a list held by the test object. The viewer's bounds are tried from both sides
 * with generated documents.
 */
#include "page/placement.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/rtf/rtf.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

// The space after \pard only ends the control word and is not part of the text. The text goes in
// unescaped, so it must hold no backslash or brace meant as a character.
QByteArray document(const char* text) { return QByteArray("{\\rtf1\\ansi\\pard ") + text + "\\par }"; }

// A document of `paragraphs` paragraphs of `words` words, each word a run of its own
// format (and nothing between them) when `runs` is true; the first paragraph starts with
// "Start", one run more.
QByteArray longDocument(qsizetype paragraphs, qsizetype words, bool runs) {
    QByteArray rtf = "{\\rtf1\\ansi\\pard Start";
    for (qsizetype p = 0; p < paragraphs; ++p) {
        // Bold and italic alternate because neighbouring words of one format would merge into a
        // single run. The blank after \b0 or \i0 only ends the control word, so no unformatted
        // text falls between two words. In the plain form a word is a blank and a letter, two
        // characters: 3 words give "Start w w w", 11 characters.
        for (qsizetype w = 0; w < words; ++w)
            rtf += runs ? (w % 2 ? "\\b w\\b0 " : "\\i w\\i0 ") : " w";
        rtf += "\\par\n";
    }
    return rtf + "}";
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, and for a function with a _data
// partner around each of its rows, so a row starts with newly written documents and a newly opened
// menu.
class TestStaticPages : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(placement::kMaximized);
        journal.clear();
        // Registered before the menu opens, so that a click leading to one of these forms leaves a
        // "load" entry with its name in the journal.
        test::registerJournalForms({"frmInfo1", "frmUpgradeInfo"}, &journal);
        for (const auto& [file, text] : {std::pair{"Disclaim.rtf", "Disclaimer text"},
                                         {"CopyLiab.rtf", "Licence text"},
                                         {"MedAdvice.rtf", "Advice text"}}) {
            QFile f(driver.folders().program() + "/" + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(document(text));
        }
        menu = driver.open("frmMenu");
    }
    void cleanup() { driver.stop(); }

    void theViewerShowsOneDocumentAtATime() {
        Form* viewer = driver.clickToOpen(menu, "cmdReadFirst", "frmDisclaimer");
        QCOMPARE(viewer->windowTitle(), QString("Disclaimer /  Licence Agreement"));
        auto* box = driver.control<QTextEdit>(viewer, "rtfDisclaimer");
        QCOMPARE(box->geometry(), QRect(0, driver.control(viewer, "menuBar")->height(), 634, 376));
        QCOMPARE(box->toPlainText().trimmed(), QString("Disclaimer text"));
        driver.click(viewer, "mnuNextPage");
        QCOMPARE(box->toPlainText().trimmed(), QString("Licence text"));
        driver.click(viewer, "mnuAdvice");
        QCOMPARE(box->toPlainText().trimmed(), QString("Advice text"));
        driver.click(viewer, "cmdPrivacy");  // no Privacy.rtf here: the box says so
        QCOMPARE(box->toPlainText(), "The document " + driver.folders().program() +
                                         "/Privacy.rtf cannot be shown (No such file or directory).");
        // Back leads to the first document, not to the advice text that was shown before the
        // failed one.
        driver.click(viewer, "mnuBack");
        QCOMPARE(box->toPlainText().trimmed(), QString("Disclaimer text"));
        driver.click(viewer, "mnuInfo");
        QCOMPARE(journal, QStringList{"load frmInfo1"});
        QVERIFY(Forms::instance().find("frmDisclaimer"));
        driver.click(viewer, "mnuClose");
        QVERIFY(!Forms::instance().find("frmDisclaimer"));
    }

    // Whatever stands in a document's place, the viewer answers at once, says which file
    // cannot be shown and why, and goes on showing the other documents.
    void aDocumentThatCannotBeShownIsNamedWithItsCause_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << "missing"
                                 << "No such file or directory";
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
        QTest::newRow("link to a FIFO") << "link to fifo"
                                        << "it is not a regular file";
        QTest::newRow("link to /dev/urandom") << "/dev/urandom"
                                              << "it is not a regular file";
        QTest::newRow("link to /dev/zero") << "/dev/zero"
                                           << "it is not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is not a regular file";
        QTest::newRow("dangling link") << "dangling"
                                       << "No such file or directory";
        QTest::newRow("above the bound") << "large"
                                         << QString("it is larger than %1 bytes").arg(platform::kDocumentFileLimit);
        QTest::newRow("not RTF") << "text"
                                 << "it is no RTF document";
        // Within the bytes, but more than the viewer lays out in a moment: 350,000 short
        // paragraphs (3.5 MB) took the window many seconds, and minutes when shown again.
        const rtf::Bounds bounds = rtf::kViewBounds;
        QTest::newRow("350000 short paragraphs")
            << "paragraphs" << QString("it has more than %1 paragraphs").arg(bounds.paragraphs);
        QTest::newRow("runs above the bound") << "runs" << QString("it has more than %1 runs of text").arg(bounds.runs);
        QTest::newRow("one paragraph of 3 MB")
            << "characters" << QString("it has more than %1 characters").arg(bounds.characters);
    }
    // A blocking open of a FIFO waits for a writer, and reading /dev/zero or /dev/urandom meets no
    // end, so a viewer that opened and read without looking at the kind of file first would stall
    // here.
    void aDocumentThatCannotBeShownIsNamedWithItsCause() {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const QString file = driver.folders().program() + "/Disclaim.rtf";
        const QString elsewhere = driver.folders().user() + "/elsewhere";
        // The document from init has to go first, as mkfifo, mkdir and link refuse a name that
        // exists. For the missing row this removal is the whole setup.
        QVERIFY(QFile::remove(file));
        // The large file is a valid document padded with as many blanks as the limit has bytes, so
        // it passes the limit by the document's own length. The runs file has bound / 100 + 1
        // paragraphs: a bound of 1,000 would give 11 paragraphs and 1,100 word runs, above the
        // bound whatever the division drops.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == "link to fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(file));
        else if (kind == "large")
            test::writeFile(file, document("Disclaimer text") + QByteArray(platform::kDocumentFileLimit, ' '));
        else if (kind == "text")
            test::writeFile(file, "Disclaimer text, but no RTF");
        else if (kind == "paragraphs")
            test::writeFile(file, longDocument(350000, 1, false));
        else if (kind == "runs")
            test::writeFile(file, longDocument(rtf::kViewBounds.runs / 100 + 1, 100, true));
        else if (kind == "characters")
            test::writeFile(file, longDocument(1, 1500000, false));
        // For the link to a FIFO the target was created just above; for the dangling row nothing
        // was, so the link leads nowhere.
        if (kind.startsWith("/dev/"))
            QVERIFY(QFile::link(kind, file));
        else if (kind == "link to fifo" || kind == "dangling")
            QVERIFY(QFile::link(elsewhere, file));

        Form* viewer = driver.clickToOpen(menu, "cmdReadFirst", "frmDisclaimer");
        QCOMPARE(driver.text(viewer, "rtfDisclaimer"), "The document " + file + " cannot be shown (" + cause + ").");
        driver.click(viewer, "mnuNextPage");
        QCOMPARE(driver.text(viewer, "rtfDisclaimer").trimmed(), QString("Licence text"));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // A document at the bounds is shown whole, to its last paragraph; the menu answers
    // at once after it (the document is laid out within the click that shows it).
    void aDocumentAtTheBoundsIsShownWhole_data() {
        QTest::addColumn<qsizetype>("paragraphs");
        QTest::addColumn<qsizetype>("words");
        QTest::addColumn<bool>("runs");
        const rtf::Bounds bounds = rtf::kViewBounds;
        QTest::newRow("paragraphs") << bounds.paragraphs - 1 << qsizetype(1) << false;  // and "Start"'s
        // The integer division keeps the count within the bound: a bound of 1,000 would give 999 /
        // 100 = 9 paragraphs, so 900 word runs and the one of "Start", 901.
        QTest::newRow("runs") << (bounds.runs - 1) / 100 << qsizetype(100) << true;
        // With two characters a word and five for "Start", (bound - 10) / 2 words come to at most
        // bound - 5 characters.
        QTest::newRow("characters") << qsizetype(1) << (bounds.characters - 10) / 2 << false;
    }
    void aDocumentAtTheBoundsIsShownWhole() {
        QFETCH(qsizetype, paragraphs);
        QFETCH(qsizetype, words);
        QFETCH(bool, runs);
        test::writeFile(driver.folders().program() + "/Disclaim.rtf", longDocument(paragraphs, words, runs));
        Form* viewer = driver.clickToOpen(menu, "cmdReadFirst", "frmDisclaimer");
        const QTextDocument* shown = driver.control<QTextEdit>(viewer, "rtfDisclaimer")->document();
        QVERIFY(shown->toPlainText().startsWith("Start"));
        // There is one block for each \par; an empty block left behind by the last one would make
        // the count one too high.
        QCOMPARE(shown->blockCount(), paragraphs);
        QVERIFY(!shown->toPlainText().contains("cannot be shown"));
        driver.clickToOpen(menu, "cmdReadFirst", "frmDisclaimer");
        QVERIFY(driver.takeMessages().isEmpty());
    }

    void escapeOnTheViewerEndsTheProgramInOrder() {
        Form* viewer = driver.clickToOpen(menu, "cmdReadFirst", "frmDisclaimer");
        // The key goes to the text box and not to the form, so Escape has to work while the
        // document has the focus. The menu must be unloaded along with the viewer.
        QTest::keyClick(driver.control<QTextEdit>(viewer, "rtfDisclaimer"), Qt::Key_Escape);
        QVERIFY(Forms::instance().loaded().isEmpty());
        QCOMPARE(driver.seams().endProgramCalls, 1);
    }

    // The documents the program ships read as documents with their headings.
    // clang-format off
    void shippedDocumentsRead_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("heading");
        // The macro has to be a string literal to be joined with the path at compile time, and the
        // source tree has to be present when the test runs. The rows that start with a colon read
        // Qt resources instead.
        const QString folder = QStringLiteral(VELMORA_SOURCE_DIR "/content/program_folder/");
        QTest::newRow("disclaimer") << folder + "Disclaim.rtf" << "Disclaimer";
        QTest::newRow("licence") << folder + "CopyLiab.rtf" << "Licence Agreement";
        QTest::newRow("privacy") << folder + "Privacy.rtf" << "Privacy Policy";
        QTest::newRow("medical advice") << folder + "MedAdvice.rtf" << "Medical Advice";
        QTest::newRow("history") << ":/documents/History.rtf" << "History of Changes:";
        QTest::newRow("sources") << ":/documents/Sources.rtf" << "Sources / Recommended Reading";
    }
    // clang-format on
    void shippedDocumentsRead() {
        QFETCH(QString, path);
        QFETCH(QString, heading);
        const QString text = rtf::plainText(test::readFile(path));
        QVERIFY2(text.trimmed().startsWith(heading), qPrintable(text.left(80)));
        // The heading alone would pass the check above; the length shows that a body was read as
        // well.
        QVERIFY(text.size() > 300);
    }

    void theAboutBoxOpensHistoryAndUpgradeOnce() {
        Form* about = driver.clickToOpen(menu, "cmdAbout", "frmAboutVelmora");
        QCOMPARE(about->windowTitle(), QString("AboutBox"));
        QCOMPARE(driver.text(about, "lblAppName"), QString("Velmora 4.9"));
        Form* history = driver.clickToOpen(about, "cmdHistory", "frmHistory");
        // Comparing the pointers shows that a second click hands back the loaded form and builds
        // no other.
        QCOMPARE(driver.clickToOpen(about, "cmdHistory", "frmHistory"), history);
        QVERIFY(driver.text(history, "rtfHistory").startsWith("History of Changes:"));
        driver.click(about, "cmdUpgrade");
        driver.click(about, "cmdUpgrade");
        QCOMPARE(journal, QStringList{"load frmUpgradeInfo"});
        about->close();
        QVERIFY(Forms::instance().find("frmHistory"));  // stays open without the about box
    }

    void theSourcesPageOpensInTheCorner() {
        Form* sources = driver.clickToOpen(menu, "cmdSources", "frmSources");
        QCOMPARE(sources->windowTitle(), QString("Sources/Research"));
        QVERIFY(!(sources->windowState() & Qt::WindowMaximized));
        QCOMPARE(sources->pos(), QPoint(0, 0));
        auto* document = driver.control<QTextEdit>(sources, "RichTextBox1");
        QVERIFY(document->toPlainText().contains("Sources / Recommended Reading"));
        // Wherever it was moved, a change of its document brings it back to the corner.
        sources->move(120, 80);
        // The position is compared without a return to the event loop, so the move back has to be
        // done by the time insertPlainText returns.
        document->insertPlainText("x");
        QCOMPARE(sources->pos(), QPoint(0, 0));
    }

    void theRefinedFoodsPageHasOnlyItsFrameTitle() {
        driver.click(menu, "cmdTextFiles");
        Form* page = driver.clickToOpen(menu, "cmdRefinedFoods", "frmRefinedFoods");
        // No title text: an empty title would make the desktop show the program's name.
        QVERIFY(page->windowTitle().remove(QChar(0x200B)).isEmpty());
        // Together with the check above this means that the title consists of zero-width spaces
        // and has at least one. The removal there works on a returned copy and leaves the window's
        // title alone.
        QVERIFY(!page->windowTitle().isEmpty());
        auto* frame = driver.control<QGroupBox>(page, "fraRefinedFoods");
        QCOMPARE(frame->title(), QString("Refined Foods"));
        // Only the frame's caption is dark red; its texts keep the window's colour.
        QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        // Qt hands a palette down from parent to child, so a colour set on the group box would
        // reach its labels too unless they are given their own.
        QCOMPARE(driver.control<QLabel>(page, "Label4")->palette().color(QPalette::WindowText),
                 page->palette().color(QPalette::WindowText));
        QCOMPARE(driver.text(page, "Label4"), QString("Refinement destroys about 90% of Antioxidants*."));
        driver.click(page, "cmdCloseRefinedFoods");
        QVERIFY(!Forms::instance().find("frmRefinedFoods"));
    }

    void theComparisonPageClosesAndOpensFresh() {
        QPointer<Form> page = driver.open("frmProgramComparison");
        QCOMPARE(page->windowTitle(), QString("Program Comparison: Sorvani Collection / Tallowin"));
        driver.click(page, "cmdClose");
        QVERIFY(!Forms::instance().find("frmProgramComparison"));
        // An object given to deleteLater lives until its DeferredDelete event is delivered. The
        // test does not return to the event loop here, so the event is sent by hand before the
        // pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        QVERIFY(Forms::instance().open("frmProgramComparison"));
    }

private:
    test::WindowDriver driver;
    QStringList journal;
    // Set by each init to the menu it opened; the tests neither own nor delete it.
    Form* menu = nullptr;
};

VELMORA_TEST_MAIN(tst_static_pages, TestStaticPages)
#include "tst_static_pages.moc"
