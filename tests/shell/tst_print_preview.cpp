/*
 * Drives the print preview window from the hand-off of a text to its printing, styling, saving and
 * export. Each test hands content over through the page functions, clicks a command by its control
 * name, and then reads the text box, the files on disk and what the driver's seams recorded. The
 * seams answer the dialogs, so an answer has to be set before the click that needs it. Printing
 * goes to a PDF file, which pdftotext turns back into text for the checks.
 */
#include "page/placement.h"
#include "page/print_handoff.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "platform/rtf/rtf.h"
#include "shell/print_preview.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;
using namespace velmora::shell;

namespace {

// Two paragraphs that differ in font, weight, slant and colour, so a lost property shows up. The
// colour table opens with an empty entry, which makes \cf1 the red one, and \fs20 counts half
// points, so the size is 10 pt.
const QByteArray kRichText =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Courier New;}}"
    "{\\colortbl;\\red192\\green0\\blue0;}"
    "\\f0\\fs20 Plain words \\b bold words\\b0 \\par\\f1\\cf1\\i Red italic\\par}";

// Enough lines for more than one printed page.
QString longText() {
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines.append(QStringLiteral("Line %1 of the print text").arg(i));
    return lines.join('\n');
}

using Runs = QList<QPair<QString, QTextCharFormat>>;

// Every run of text with its own formatting, in order.
Runs runsOf(const QTextDocument& document) {
    Runs runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a stretch of text with one format, so neighbouring runs differ in format
        // within a block. Breaks between blocks are not recorded, which is why handOff() compares
        // the plain text as well.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().text(), it.fragment().charFormat()});
    }
    return runs;
}

// The text of a PDF file, one form feed after each page.
QString pdfText(const QString& path) {
    QProcess process;
    // The "-" sends the text to standard output instead of a file beside the PDF.
    process.start("pdftotext", {path, "-"});
    // A tool that does not start or finish in time gives an empty text, which fails the callers'
    // checks for pages and words.
    if (!process.waitForFinished(velmora::test::kEventsComeWithin))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; when it fails, Qt Test skips the others, so a missing tool is
    // reported once and not as many failed prints.
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext (Debian package poppler-utils) reads the printed PDF files");
    }
    void init() {
        driver.start(placement::kMaximized);
        // Set anew for each test, because some tests clear it or point it elsewhere. It lies in
        // the user folder, so a test that lists that folder's files must not print first.
        driver.seams().printerFile = driver.folders().user() + "/default-printer.pdf";
    }
    void cleanup() { driver.stop(); }

    void showsItsCommands() {
        handToPrintPreview("text");
        Form* window = preview();
        QCOMPARE(window->windowTitle(), QString("Print Preview"));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        const QList<QPair<const char*, const char*>> buttons = {{"cmdFont", "Font"},
                                                                {"cmdPrint", "Send to Printer"},
                                                                {"cmdWordpad", "Send to Wordpad"},
                                                                {"cmdCancel", "Cancel"},
                                                                {"cmdSave", "Save"},
                                                                {"cmdClose", "Close"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(driver.text(PrintPreview::kName, name), QString(caption));
    }

    // Content first or the window first, to a fresh or to an open preview: the same result.
    void handOff_data() {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<bool>("showFirst");
        QTest::addColumn<bool>("alreadyOpen");
        // Two choices in each of three loops give eight rows, every combination of content, order
        // and window state.
        for (const bool rich : {false, true}) {
            for (const bool showFirst : {false, true}) {
                for (const bool open : {false, true}) {
                    QTest::addRow("%s, %s, %s preview", rich ? "rich" : "plain",
                                  showFirst ? "shown first" : "content first", open ? "open" : "fresh")
                        << rich << showFirst << open;
                }
            }
        }
    }
    void handOff() {
        QFETCH(bool, rich);
        QFETCH(bool, showFirst);
        QFETCH(bool, alreadyOpen);
        test::registerJournalForms({"frmSender"}, &journal);
        Forms::instance().open("frmSender");
        Form* before = nullptr;
        if (alreadyOpen) {
            handToPrintPreview("Earlier text that must go");
            before = preview();
            // An arbitrary place, so that the later check notices a window that was built anew or
            // moved by the second hand-off.
            before->move(37, 41);
        }
        if (showFirst)
            showPrintPreview();
        if (rich)
            putRichTextInPrintPreview(kRichText);
        else
            putInPrintPreview("Garlic\r\nAllium sativum\nA bulb.");
        if (!showFirst)
            showPrintPreview();

        QVERIFY(preview() && preview()->isVisible());
        QVERIFY(Forms::instance().find("frmSender"));  // the sender stays open
        if (alreadyOpen) {
            // The same pointer means that the open window was reused and not replaced by another
            // of its name.
            QCOMPARE(preview(), before);
            QCOMPARE(preview()->pos(), QPoint(37, 41));
        }
        const QTextDocument* shown = box()->document();
        QVERIFY(!shown->toPlainText().contains("Earlier"));
        if (rich) {
            // Exactly what our reader makes of the document: no font is forced on it.
            QTextDocument expected;
            // The expected document comes from the same reader, so this comparison shows that the
            // preview adds nothing; the model checks below it then pin down the actual values.
            QVERIFY(rtf::read(kRichText, expected));
            QCOMPARE(shown->toPlainText(), expected.toPlainText());
            QCOMPARE(runsOf(*shown), runsOf(expected));
            const rtf::Document model = rtf::toModel(*shown);
            // The \par that closes the text does not add a third, empty paragraph.
            QCOMPARE(model.paragraphs.size(), 2);
            const QList<rtf::Run>& first = model.paragraphs[0].runs;
            QCOMPARE(first.size(), 2);
            QCOMPARE(first[0].text, QString("Plain words "));
            QCOMPARE(first[0].format.font, QString("Arial"));
            QCOMPARE(first[0].format.halfPoints, 20);
            QVERIFY(!first[0].format.bold);
            QVERIFY(first[1].format.bold);
            // value(0) gives a default run when the paragraph has none, so the comparisons fail
            // instead of reading past the end.
            const rtf::Run red = model.paragraphs[1].runs.value(0);
            QCOMPARE(red.text, QString("Red italic"));
            QCOMPARE(red.format.font, QString("Courier New"));
            QVERIFY(red.format.italic && !red.format.bold);
            // The colour is packed as red, green, blue: 192 is 0xC0, so red 192 with no green or
            // blue is 0xC00000.
            QCOMPARE(red.format.color, std::optional<std::uint32_t>(0xC00000));
        } else {
            QCOMPARE(shown->toPlainText(), QString("Garlic\nAllium sativum\nA bulb."));
            // Both kinds of line end, \r\n after Garlic and \n after sativum, count as one break
            // each, which gives three blocks.
            QCOMPARE(shown->blockCount(), 3);
            for (const auto& [text, format] : runsOf(*shown)) {
                // A character format may leave font properties unset; resolving against the
                // document's default font gives the font the reader of the preview sees.
                const QFont font = format.font().resolve(shown->defaultFont());
                QCOMPARE(font.family(), QString("Times New Roman"));
                QCOMPARE(font.pointSizeF(), 12.0);
                QVERIFY2(font.bold(), qPrintable(text));
            }
        }
    }

    void bytesWithoutMarkupShowAsPlainText() {
        handRichTextToPrintPreview("Not a rich-text document");
        QCOMPARE(box()->toPlainText(), QString("Not a rich-text document"));
        // Bold is the mark of the plain text format, so it shows that these bytes took the plain
        // path although they came in as rich text.
        QVERIFY(runsOf(*box()->document()).first().second.font().bold());
    }

    // What was printed, whole or selected, and where it went.
    // clang-format off
    void sendToPrinter_data() {
        QTest::addColumn<bool>("select");       // "Line 2 ... Line 3" selected
        QTest::addColumn<bool>("accept");       // in the print dialog
        QTest::addColumn<bool>("selectionOnly");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("otherPrinter");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("pages");  // 0: nothing printed
        QTest::addColumn<bool>("whole");

        // The accept and selectionOnly values have no effect in this row, as no dialog asks for
        // them.
        QTest::newRow("nothing selected: all, default printer, no dialog")
            << false << true << true << 1 << false << 0 << 3 << true;
        QTest::newRow("selection: the dialog, then the selection") << true << true << true << 1 << false << 1 << 1
                                                                   << false;
        QTest::newRow("selection, the user chooses all") << true << true << false << 1 << false << 1 << 3 << true;
        QTest::newRow("selection, dialog cancelled") << true << false << true << 1 << false << 1 << 0 << false;
        // Pages are counted within the one PDF file, so three copies still give 1 page; the number
        // of copies is checked on the recorded job.
        QTest::newRow("copies and printer chosen in the dialog")
            << true << true << true << 3 << true << 1 << 1 << false;
    }
    // clang-format on
    void sendToPrinter() {
        QFETCH(bool, select);
        QFETCH(bool, accept);
        QFETCH(bool, selectionOnly);
        QFETCH(int, copies);
        QFETCH(bool, otherPrinter);
        QFETCH(int, dialogs);
        QFETCH(int, pages);
        QFETCH(bool, whole);
        const QString other = driver.folders().user() + "/chosen-printer.pdf";
        // The answer is in place before the click, also in the row where no dialog opens. An empty
        // file name stands for keeping the default printer.
        driver.seams().printAnswer = {accept, selectionOnly, copies, otherPrinter ? other : QString()};
        handToPrintPreview(longText());
        if (select)
            selectText("Line 2 of", "Line 3 of the print text");

        driver.click(PrintPreview::kName, "cmdPrint");
        QCOMPARE(driver.seams().printDialogs, dialogs);
        QVERIFY(driver.seams().messages.isEmpty());
        const QString target = otherPrinter ? other : driver.seams().printerFile;
        // The default printer's file may exist only if something was printed there. With another
        // printer chosen, pages is 1 but this file must still be missing.
        QCOMPARE(QFileInfo::exists(driver.seams().printerFile), pages > 0 && !otherPrinter);
        // After a cancelled dialog there is no job and no PDF to read, so the checks below do not
        // apply.
        if (pages == 0) {
            QVERIFY(driver.seams().printed.isEmpty());
            return;
        }
        QCOMPARE(driver.seams().printed.size(), 1);
        QCOMPARE(driver.seams().printed[0].file, target);
        QCOMPARE(driver.seams().printed[0].copies, copies);
        const QString printed = pdfText(target);
        QCOMPARE(printed.count('\f'), pages);
        QVERIFY(printed.contains("Line 2 of the print text"));
        QVERIFY(printed.contains("Line 3 of the print text"));
        QCOMPARE(printed.contains("Line 1 of the print text"), whole);
        QCOMPARE(printed.contains("Line 120 of the print text"), whole);
    }

    void noPrinterIsSaidAndNothingIsAsked() {
        driver.seams().printerFile.clear();
        handToPrintPreview(longText());
        // With a printer, a selection would bring up the dialog. The count of 0 below therefore
        // shows that the printer is looked for first.
        selectText("Line 2 of", "Line 2 of");
        driver.click(PrintPreview::kName, "cmdPrint");
        QCOMPARE(driver.seams().printDialogs, 0);
        driver.expectMessage("no printer");
    }

    void aPrinterThatFailsIsNotReportedAsPrinted() {
        // The folder does not exist, so the PDF cannot be created and the print job fails after it
        // was asked for.
        driver.seams().printerFile = driver.folders().user() + "/no such folder/printer.pdf";
        handToPrintPreview("text");
        driver.click(PrintPreview::kName, "cmdPrint");
        driver.expectMessage("could not be printed");
    }

    void cancelWithoutAPrintJobIsHarmless() {
        handToPrintPreview("Kept as it is");
        driver.click(PrintPreview::kName, "cmdCancel");
        QVERIFY(driver.seams().messages.isEmpty());
        QCOMPARE(box()->toPlainText(), QString("Kept as it is"));
        // Printing afterwards shows that the cancel leaves no state behind that would stop a later
        // job.
        driver.click(PrintPreview::kName, "cmdPrint");
        QVERIFY(pdfText(driver.seams().printerFile).contains("Kept as it is"));
    }

    // The dialog starts from what the selection has in common; the choice applies to
    // the selection alone.
    void fontOfTheSelection_data() {
        QTest::addColumn<QString>("styled");  // given Arial 16 pt italic before the dialog
        QTest::addColumn<bool>("uniform");
        // In the first row the whole selection is Arial 16 pt italic; in the second only its last
        // word is, so family, size and slant differ within it.
        QTest::newRow("uniform selection") << "Chosen words" << true;
        QTest::newRow("mixed selection") << "words" << false;
    }
    void fontOfTheSelection() {
        QFETCH(QString, styled);
        QFETCH(bool, uniform);
        handToPrintPreview("Before. Chosen words. After.");
        QTextCharFormat arial;
        arial.setFontItalic(true);
        arial.setFontFamilies({"Arial"});
        arial.setFontPointSize(16);
        // Merging sets only family, size and slant. The bold of the plain text stays, and so the
        // dialog must start bold in both rows.
        formatText(styled, arial);
        selectText("Chosen", "words");
        // Each property differs from the plain text format, so one that is not applied is noticed
        // below, including bold, which has to be switched off.
        QFont chosenFont("DejaVu Sans");
        chosenFont.setPointSize(20);
        chosenFont.setBold(false);
        chosenFont.setItalic(true);
        chosenFont.setStrikeOut(true);
        chosenFont.setUnderline(true);
        driver.seams().fontAnswer = FontChoice{chosenFont, QColor(0, 128, 0)};

        driver.click(PrintPreview::kName, "cmdFont");
        QCOMPARE(driver.seams().fontDialogs.size(), 1);
        const FontChoice start = driver.seams().fontDialogs[0];
        // What differs within the selection comes from the dialog's last values, which
        // a fresh preview takes from the box's own font.
        const QFont fresh = box()->document()->defaultFont();
        QCOMPARE(start.font.family(), uniform ? QString("Arial") : fresh.family());
        QCOMPARE(start.font.pointSizeF(), uniform ? 16.0 : fresh.pointSizeF());
        // The mixed selection is partly italic, and the dialog then starts without italic.
        QCOMPARE(start.font.italic(), uniform);
        QVERIFY(start.font.bold());
        QVERIFY(!start.font.underline());
        QCOMPARE(start.colour, QColor(Qt::black));

        for (const char* word : {"Chosen", "words"}) {
            const QTextCharFormat f = formatOf(word);
            QCOMPARE(f.font().family(), QString("DejaVu Sans"));
            QCOMPARE(f.fontPointSize(), 20.0);
            QVERIFY(!f.font().bold());
            QVERIFY(f.fontItalic());
            QVERIFY(f.fontStrikeOut());
            QVERIFY(f.fontUnderline());
            QCOMPARE(f.foreground().color(), QColor(0, 128, 0));
        }
        for (const char* word : {"Before", "After"}) {
            const QTextCharFormat f = formatOf(word);
            // The whole format is compared, so any property that spills over the edge of the
            // selection fails here.
            QCOMPARE(f, PrintPreview::plainTextFormat());
        }
    }

    void fontWithNothingSelectedKeepsTheTextAndAppliesToTyping() {
        handToPrintPreview("Existing text");
        // A copy of texts and formats, not a view of the document, so it still holds the earlier
        // state after the command.
        const Runs before = runsOf(*box()->document());
        QFont font("DejaVu Sans");
        font.setPointSize(9);
        driver.seams().fontAnswer = FontChoice{font, QColor(Qt::blue)};
        QTextCursor end = box()->textCursor();
        end.movePosition(QTextCursor::End);
        // Typing must follow the existing text, and the cursor is placed before the command
        // because the chosen font belongs to the place where typing goes on.
        box()->setTextCursor(end);
        driver.click(PrintPreview::kName, "cmdFont");
        QCOMPARE(runsOf(*box()->document()), before);
        QTest::keyClicks(box(), "typed");
        QCOMPARE(formatOf("typed").font().family(), QString("DejaVu Sans"));
        QCOMPARE(formatOf("typed").foreground().color(), QColor(Qt::blue));
    }

    void fontCancelledChangesNothing() {
        handToPrintPreview("Existing text");
        selectText("Existing", "text");
        const Runs before = runsOf(*box()->document());
        // No answer stands for a dialog the user cancelled; the count below confirms that it did
        // open.
        driver.seams().fontAnswer.reset();
        driver.click(PrintPreview::kName, "cmdFont");
        QCOMPARE(driver.seams().fontDialogs.size(), 1);
        QCOMPARE(runsOf(*box()->document()), before);
    }

    void save_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << "food.rtf" << false;
        QTest::newRow("no extension: the name as chosen") << "food" << false;
        QTest::newRow("existing file is replaced whole") << "food.rtf" << true;
    }
    void save() {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        const QString path = driver.folders().user() + "/" + name;
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Any of these 10000 bytes left behind by a shorter new text would fail the byte
            // comparison below. The file is closed at the end of this block, before the save.
            old.write(QByteArray(10000, 'x'));
        }
        handRichTextToPrintPreview(kRichText);
        driver.seams().saveAnswer = path;
        driver.click(PrintPreview::kName, "cmdSave");

        // Each entry records where a save dialog started; with nothing saved yet that is the
        // documents folder.
        QCOMPARE(driver.seams().saveDialogs,
                 QStringList{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)});
        QCOMPARE(driver.seams().saveFilters.size(), 2);
        QCOMPARE(driver.seams().saveFilters[0].description, QString("Rich Text File (*.Rtf)"));
        QCOMPARE(driver.seams().saveFilters[0].patterns, QString("*.rtf"));
        QCOMPARE(driver.seams().saveFilters[1].description, QString("All Files (*.*)"));
        QVERIFY(driver.seams().messages.isEmpty());
        // Exactly one file by the chosen name: "food" gets no extension despite the *.rtf filter,
        // and no temporary file stays beside it.
        QCOMPARE(QDir(driver.folders().user()).entryList(QDir::Files), QStringList{name});
        const QByteArray saved = test::readFile(path);
        QCOMPARE(saved, rtf::write(*box()->document()));
        QTextDocument back;
        QVERIFY(rtf::read(saved, back));
        QCOMPARE(back.toPlainText(), box()->toPlainText());
        // Comparing the models covers the formatting too, which equal plain text would not show.
        QVERIFY(rtf::toModel(back) == rtf::toModel(*box()->document()));

        // The next save starts from the file just saved.
        driver.click(PrintPreview::kName, "cmdSave");
        // If no second dialog opened, value(1) gives an empty string and the comparison fails
        // cleanly.
        QCOMPARE(driver.seams().saveDialogs.value(1), path);
    }

    void saveCancelledWritesNothing() {
        handToPrintPreview("text");
        driver.seams().saveAnswer.clear();
        driver.click(PrintPreview::kName, "cmdSave");
        QCOMPARE(driver.seams().saveDialogs.size(), 1);
        QVERIFY(driver.seams().messages.isEmpty());
        QVERIFY(QDir(driver.folders().user()).entryList(QDir::Files).isEmpty());
    }

    void aFailedSaveIsSaidAndLeavesNoFile_data() {
        QTest::addColumn<QString>("target");  // below the user folder
        // The test makes "blocker" a plain file, so nothing can be created below it.
        QTest::newRow("folder that is a file") << "blocker/food.rtf";
        // The target is an existing folder, which a file cannot replace.
        QTest::newRow("name of a folder") << "folder";
    }
    void aFailedSaveIsSaidAndLeavesNoFile() {
        QFETCH(QString, target);
        QFile blocker(driver.folders().user() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(QDir(driver.folders().user()).mkdir("folder"));
        handToPrintPreview("text");
        driver.seams().saveAnswer = driver.folders().user() + "/" + target;
        driver.click(PrintPreview::kName, "cmdSave");
        driver.expectMessage("not saved");
        // Only what the test made itself may be there, listed by name; a partly written or
        // temporary file would be an extra entry.
        QCOMPARE(QDir(driver.folders().user()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"blocker", "folder"}));
        QVERIFY(QDir(driver.folders().user() + "/folder").isEmpty());
    }

    void sendToWordProcessor_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");   // part of it; empty: none
        QTest::addColumn<bool>("openerFails");  // the opener starts, then finds no program
        QTest::newRow("written, then opened") << true << true << "" << false;
        QTest::newRow("no program opens it") << true << false << "no program for rich-text files opened it" << false;
        QTest::newRow("the opener finds no program")
            << true << true << "no program for rich-text files opened it" << true;
        QTest::newRow("user folder cannot be written") << false << true << "could not be written" << false;
    }
    void sendToWordProcessor() {
        QFETCH(bool, writable);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        QFETCH(bool, openerFails);
        driver.seams().openerFails = openerFails;
        const QString exported = driver.folders().user() + "/Print.rtf";
        // The writable case starts from an existing export with wide permissions, to show that
        // both its content and its permissions are replaced.
        if (writable) {
            // An earlier export that others could read.
            QFile old(exported);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.setPermissions(old.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup);
        } else {
            QFile blocker(driver.folders().user() + "/blocker");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // The new user folder would have to be created below a plain file, which fails
            // whatever rights the test runs with.
            AppPaths::setUserDir(driver.folders().user() + "/blocker/velmora");
        }
        driver.seams().openUrlResult = opens;
        handRichTextToPrintPreview(kRichText);
        selectText("bold", "words");  // the whole content goes all the same

        driver.click(PrintPreview::kName, "cmdWordpad");
        QCOMPARE(driver.text(PrintPreview::kName, "cmdWordpad"), QString("Send to Wordpad"));
        if (openerFails) {
            QCOMPARE(driver.seams().messages.size(), 0);  // not before the opener ends
            // The failure is known only when the opener process ends, so the event loop has to run
            // until the message comes.
            QTRY_COMPARE_WITH_TIMEOUT(driver.seams().messages.size(), 1, velmora::test::kEventsComeWithin);
        }
        QCOMPARE(driver.seams().messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(driver.seams().messages[0].contains(message), qPrintable(driver.seams().messages[0]));
        if (!message.isEmpty() && writable)  // names the file, and what the user can do
            QVERIFY2(driver.seams().messages[0].contains(exported + ", but") &&
                         driver.seams().messages[0].contains("Open that file with your word processor"),
                     qPrintable(driver.seams().messages[0]));
        if (!writable) {
            // Without a written file nothing may be passed on to be opened.
            QVERIFY(driver.seams().openedUrls.isEmpty());
            return;
        }
        QCOMPARE(driver.seams().openedUrls, QList<QUrl>{QUrl::fromLocalFile(exported)});
        // The export is the saved form plus one line end, and the whole text although only "bold
        // words" was selected.
        QCOMPARE(test::readFile(exported), rtf::write(*box()->document()) + "\r\n");
        // Qt may also report the rights of the current user, which are masked out here. What
        // remains must be read and write for the owner alone, so the group and other rights of the
        // earlier export are gone.
        QCOMPARE(QFileInfo(exported).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void closeGivesAFreshPreviewThatHasForgottenFileAndFont() {
        handToPrintPreview("Some text for the dialogs");
        driver.seams().saveAnswer = driver.folders().user() + "/kept.rtf";
        driver.click(PrintPreview::kName, "cmdSave");
        selectAll();
        driver.seams().fontAnswer = FontChoice{QFont("DejaVu Sans", 14), QColor(Qt::black)};
        driver.click(PrintPreview::kName, "cmdFont");
        // The first dialog gave the whole text DejaVu Sans. Turning "Some" into Arial makes the
        // family differ within the selection, so the next dialog has to fall back on its last
        // value.
        mixFamilies();
        driver.click(PrintPreview::kName, "cmdFont");
        QCOMPARE(driver.seams().fontDialogs.last().font.family(), QString("DejaVu Sans"));  // remembered
        QPointer<Form> old = preview();
        driver.click(PrintPreview::kName, "cmdClose");
        // Deferred deletions wait for an event loop, which does not run here, so they are carried
        // out by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QVERIFY(!Forms::instance().find("frmPrint"));

        handToPrintPreview("Some text for the dialogs");
        QCOMPARE(box()->toPlainText(), QString("Some text for the dialogs"));
        driver.click(PrintPreview::kName, "cmdSave");
        // The documents folder and not kept.rtf: the path belonged to the closed window.
        QCOMPARE(driver.seams().saveDialogs.last(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        mixFamilies();
        driver.click(PrintPreview::kName, "cmdFont");
        // The same mixed selection as before the close now starts from the box's own font, so the
        // DejaVu Sans chosen earlier was forgotten with the window.
        QCOMPARE(driver.seams().fontDialogs.last().font.family(), QString("Times New Roman"));
    }

private:
    // Looked up at each call and not kept, since closing destroys the window and a later hand-off
    // makes another; null while none is open.
    static Form* preview() { return Forms::instance().find("frmPrint"); }
    QTextEdit* box() const { return driver.control<QTextEdit>(PrintPreview::kName, "rtfPrint"); }
    // Selects from the start of `from` to the end of `to`.
    void selectText(const QString& from, const QString& to) {
        const QString text = box()->toPlainText();
        const int start = text.indexOf(from);
        const int end = text.indexOf(to, start) + to.size();
        // A missing `to` gives index -1 and an end that is too small, which the second condition
        // catches.
        QVERIFY(start >= 0 && end >= start + to.size());
        QTextCursor cursor(box()->document());
        cursor.setPosition(start);
        // Keeping the anchor turns the move into a selection from start to end; without it the
        // cursor would only jump.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    void selectAll() { box()->selectAll(); }
    void formatText(const QString& word, const QTextCharFormat& format) {
        QTextCursor cursor = box()->document()->find(word);
        QVERIFY(!cursor.isNull());
        // Only the properties set in `format` change; the word keeps the others. Just the first
        // occurrence is touched.
        cursor.mergeCharFormat(format);
    }
    // The whole text selected, its first word in another family.
    void mixFamilies() {
        QTextCharFormat arial;
        arial.setFontFamilies({"Arial"});
        formatText("Some", arial);
        selectAll();
    }
    // The format of the last character of `word`.
    QTextCharFormat formatOf(const QString& word) {
        QTextCursor cursor = box()->document()->find(word);
        // find() leaves the cursor behind the word, and charFormat() describes the character
        // before the cursor.
        return cursor.charFormat();
    }

    test::WindowDriver driver;
    QStringList journal;
};

VELMORA_TEST_MAIN(tst_print_preview, TestPrintPreview)
#include "tst_print_preview.moc"
