#include "platform/forms.h"
#include "platform/rtf/rtf.h"
#include "shell/shell.h"
#include "support/journal_form.h"
#include "support/scripted_seams.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::shell;

namespace {

QByteArray document(const char* text) { return QByteArray("{\\rtf1\\ansi\\pard ") + text + "\\par }"; }

}  // namespace

class TestStaticPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellWindows(); }
    void init() {
        sandbox = std::make_unique<test::Sandbox>();
        journal.clear();
        test::registerJournalForms({"frmInfo1", "frmUpgradeInfo"}, &journal);
        for (const auto& [file, text] : {std::pair{"Disclaim.rtf", "Disclaimer text"},
                                         {"CopyLiab.rtf", "Licence text"},
                                         {"MedAdvice.rtf", "Advice text"}}) {
            QFile f(sandbox->folders.program() + "/" + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(document(text));
        }
        menu = Forms::instance().open("frmMenu");
    }
    void cleanup() { sandbox.reset(); }

    void theViewerShowsOneDocumentAtATime() {
        Form* viewer = press(menu, "cmdReadFirst", "frmDisclaimer");
        QCOMPARE(viewer->windowTitle(), QString("Disclaimer /  Licence Agreement"));
        auto* box = viewer->findChild<QTextEdit*>("rtfDisclaimer");
        QCOMPARE(box->geometry(), QRect(0, viewer->findChild<QWidget*>("menuBar")->height(), 634, 376));
        QCOMPARE(box->toPlainText().trimmed(), QString("Disclaimer text"));
        trigger(viewer, "mnuNextPage");
        QCOMPARE(box->toPlainText().trimmed(), QString("Licence text"));
        trigger(viewer, "mnuAdvice");
        QCOMPARE(box->toPlainText().trimmed(), QString("Advice text"));
        trigger(viewer, "cmdPrivacy");  // no Privacy.rtf here: the box empties
        QCOMPARE(box->toPlainText(), QString());
        trigger(viewer, "mnuBack");
        QCOMPARE(box->toPlainText().trimmed(), QString("Disclaimer text"));
        trigger(viewer, "mnuInfo");
        QCOMPARE(journal, QStringList{"load frmInfo1"});
        QVERIFY(Forms::instance().find("frmDisclaimer"));
        trigger(viewer, "mnuClose");
        QVERIFY(!Forms::instance().find("frmDisclaimer"));
    }

    void escapeOnTheViewerEndsTheProgramInOrder() {
        Form* viewer = press(menu, "cmdReadFirst", "frmDisclaimer");
        QTest::keyClick(viewer->findChild<QTextEdit*>("rtfDisclaimer"), Qt::Key_Escape);
        QVERIFY(Forms::instance().loaded().isEmpty());
        QCOMPARE(sandbox->seams.endProgramCalls, 1);
    }

    // The documents the program ships read as documents with their headings.
    // clang-format off
    void shippedDocumentsRead_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("heading");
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
        QVERIFY(text.size() > 300);
    }

    void theAboutBoxOpensHistoryAndUpgradeOnce() {
        Form* about = press(menu, "cmdAbout", "frmAboutVelmora");
        QCOMPARE(about->windowTitle(), QString("AboutBox"));
        QCOMPARE(about->findChild<QLabel*>("lblAppName")->text(), QString("Velmora 4.9"));
        Form* history = press(about, "cmdHistory", "frmHistory");
        QCOMPARE(press(about, "cmdHistory", "frmHistory"), history);
        QVERIFY(history->findChild<QTextEdit*>("rtfHistory")->toPlainText().startsWith("History of Changes:"));
        press(about, "cmdUpgrade", "frmUpgradeInfo");
        press(about, "cmdUpgrade", "frmUpgradeInfo");
        QCOMPARE(journal, QStringList{"load frmUpgradeInfo"});
        about->close();
        QVERIFY(Forms::instance().find("frmHistory"));  // stays open without the about box
    }

    void theSourcesPageOpensInTheCorner() {
        Form* sources = press(menu, "cmdSources", "frmSources");
        QCOMPARE(sources->windowTitle(), QString("Sources/Research"));
        QVERIFY(!(sources->windowState() & Qt::WindowMaximized));
        QCOMPARE(sources->pos(), QPoint(0, 0));
        auto* document = sources->findChild<QTextEdit*>("RichTextBox1");
        QVERIFY(document->toPlainText().contains("Sources / Recommended Reading"));
        // Wherever it was moved, a change of its document brings it back to the corner.
        sources->move(120, 80);
        document->insertPlainText("x");
        QCOMPARE(sources->pos(), QPoint(0, 0));
    }

    void theRefinedFoodsPageHasOnlyItsFrameTitle() {
        press(menu, "cmdTextFiles", nullptr);
        Form* page = press(menu, "cmdRefinedFoods", "frmRefinedFoods");
        // No title text: an empty title would make the desktop show the program's name.
        QVERIFY(page->windowTitle().remove(QChar(0x200B)).isEmpty());
        QVERIFY(!page->windowTitle().isEmpty());
        auto* frame = page->findChild<QGroupBox*>("fraRefinedFoods");
        QCOMPARE(frame->title(), QString("Refined Foods"));
        // Only the frame's caption is dark red; its texts keep the window's colour.
        QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(page->findChild<QLabel*>("Label4")->palette().color(QPalette::WindowText),
                 page->palette().color(QPalette::WindowText));
        QCOMPARE(page->findChild<QLabel*>("Label4")->text(),
                 QString("Refinement destroys about 90% of Antioxidants*."));
        press(page, "cmdCloseRefinedFoods", nullptr);
        QVERIFY(!Forms::instance().find("frmRefinedFoods"));
    }

    void theComparisonPageClosesAndOpensFresh() {
        QPointer<Form> page = Forms::instance().open("frmProgramComparison");
        QCOMPARE(page->windowTitle(), QString("Program Comparison: Sorvani Collection / Tallowin"));
        press(page, "cmdClose", nullptr);
        QVERIFY(!Forms::instance().find("frmProgramComparison"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        QVERIFY(Forms::instance().open("frmProgramComparison"));
    }

private:
    // Clicks a visible button of `window`; returns the window `opens` when given.
    static Form* press(QWidget* window, const char* button, const char* opens) {
        auto* b = window->findChild<QPushButton*>(button);
        if (!b || !b->isVisible()) {
            QTest::qFail(button, __FILE__, __LINE__);
            return nullptr;
        }
        QTest::mouseClick(b, Qt::LeftButton);
        return opens ? Forms::instance().find(opens) : nullptr;
    }
    static void trigger(QWidget* window, const char* entry) { window->findChild<QAction*>(entry)->trigger(); }

    std::unique_ptr<test::Sandbox> sandbox;
    QStringList journal;
    Form* menu = nullptr;
};

QTEST_MAIN(TestStaticPages)
#include "tst_static_pages.moc"
