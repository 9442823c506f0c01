// The nutrition series ("Nutrition 1/4" to "4/4") and the introduction chain
// ("Introduction" to "Chronic Diseases"), driven through their real windows from the main
// menu: captions and buttons, where each button leads, the two chains there and back, the
// link to the pH section, the resize guards, the quoted texts and the grid of conditions,
// and the chronic diseases document that the introduction's ">" copies from the store.
#include "description/reader.h"
#include "description/topic_document_store.h"
#include "page/design_scaler.h"
#include "page/form_builder.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "platform/rtf/rtf.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdint>
#include <optional>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

const QString kStoreFolder = QStringLiteral(VELMORA_SOURCE_DIR "/content/documents/stores/frmStore");

struct PageRow {
    const char* name;
    const char* caption;
    // How a user reaches it: the menu button, then the buttons clicked page by page.
    const char* menuButton;
    int depth;  // how many ">" from the first page of its chain
    bool border;
};

// A button of a page: caption, design rectangle, bold 12 pt (or regular 11.25 pt), and the
// window it leads to (nullptr: it only closes its page).
struct ButtonRow {
    const char* page;
    const char* button;
    const char* caption;
    int left;
    int top;
    int width;
    bool bold;
    const char* opens;
};

// clang-format off
const PageRow kPages[] = {
    {"frmNutrition1", "Nutrition 1/4", "cmdNutrMed", 0, true},
    {"frmNutrition2", "Nutrition 2/4", "cmdNutrMed", 1, true},
    {"frmNutrition3", "Nutrition 3/4", "cmdNutrMed", 2, true},
    {"frmNutrition4", "Nutrition 4/4", "cmdNutrMed", 3, true},
    {"frmIntroduction0", "Introduction - Regaining and Maintaining Health", "cmdIntroduction0", 0, true},
    {"frmIntroduction1", "Introduction - Acute vs. Chronic", "cmdIntroduction0", 1, true},
    {"frmChronic", "Chronic Diseases", "cmdIntroduction0", 2, false},
};
const char* const kNutritionChain[] = {"frmNutrition1", "frmNutrition2", "frmNutrition3", "frmNutrition4"};
const char* const kIntroductionChain[] = {"frmIntroduction0", "frmIntroduction1", "frmChronic"};

const ButtonRow kButtons[] = {
    {"frmNutrition1", "cmdNext", ">", 11280, 7590, 495, true, "frmNutrition2"},
    {"frmNutrition2", "cmdBack", "<", 10800, 7590, 495, true, "frmNutrition1"},
    {"frmNutrition2", "cmdNext", ">", 11280, 7590, 495, true, "frmNutrition3"},
    {"frmNutrition3", "cmdBack", "<", 10800, 7590, 495, true, "frmNutrition2"},
    {"frmNutrition3", "cmdNext", ">", 11280, 7590, 495, true, "frmNutrition4"},
    {"frmNutrition4", "cmdBack", "<", 10575, 7590, 495, true, "frmNutrition3"},
    {"frmNutrition4", "cmdClose", "Close", 11055, 7590, 735, false, nullptr},
    {"frmIntroduction0", "cmdNext", ">", 11295, 7590, 495, true, "frmIntroduction1"},
    {"frmIntroduction1", "cmdBack", "<", 10800, 7590, 495, true, "frmIntroduction0"},
    {"frmIntroduction1", "cmdNext", ">", 11280, 7590, 495, true, "frmChronic"},
    {"frmChronic", "cmdBack", "<", 10320, 7605, 495, true, "frmIntroduction1"},
    {"frmChronic", "cmdNext", "Close", 10815, 7605, 675, false, nullptr},
};

// The grid of Nutrition 4/4, column by column, each caption with its leading blank.
const char* const kConditions[] = {
    " Allergies", " Anemia", " Anxiety", " Asthma", " Arthritis", " Age-related problems",
    " Childhood problems", " Chronic diseases", " Circulation problems", " Digestive problems", " Endocrine system", " High Cholesterol",
    " High Blood Pressure", " Immune system", " Intestinal problems", " Lung problems", " Nervous system", " Nausea",
    " Pregnancy problems", " Premature Aging", " Respiratory problems", " Strength for Stress", " Stomach problems", " Varicose Veins",
};
const int kGridColumns[] = {1125, 3525, 5925, 8325};

const char kLeadLine[] = "The Following is an incomplete list of mostly chronic diseases which may not have a pharmaceutical cure:";
// clang-format on

const QColor kDarkGreen(0, 64, 0);
const QColor kGreen(0, 128, 0);
const QColor kLightGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

constexpr std::uint32_t kRtfNavy = 0x000080;
constexpr std::uint32_t kRtfGreen = 0x008000;
constexpr std::uint32_t kRtfDarkRed = 0x800000;

const PageRow& pageRow(const QString& name) {
    for (const PageRow& row : kPages) {
        if (name == QLatin1String(row.name))
            return row;
    }
    qFatal("%s is no page of the two chains", qPrintable(name));
}

QStringList chainPages() {
    QStringList pages;
    for (const PageRow& row : kPages)
        pages.append(QString::fromUtf8(row.name));
    return pages;
}

// The pages of the two chains that are loaded, in load order.
QStringList loadedChainPages() { return test::loadedNamesAmong(chainPages()); }

QColor backgroundOf(const QWidget* w) { return w->palette().color(w->backgroundRole()); }
QColor textColourOf(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

// The one label of `window` that reads `text`, or nullptr.
QLabel* labelReading(const QWidget* window, const QString& text) {
    QLabel* found = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == text) {
            if (found)
                return nullptr;
            found = label;
        }
    }
    return found;
}

// The store's chronic diseases document as stored, and as the program's RTF reader reads it.
QByteArray storedChronic() { return test::readFile(kStoreFolder + "/rtfChronic.rtf"); }

rtf::Document readAsShown(const QByteArray& bytes) {
    QTextDocument document;
    rtf::read(bytes, document);
    return rtf::toModel(document);
}

// Records, when the window it watches closes, whether `target` was open and shown then.
class CloseWatch : public QObject {
public:
    explicit CloseWatch(QString target) : target_(std::move(target)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && !closed) {
            const Form* open = Forms::instance().find(target_);
            targetShownAtClose = open && open->isVisible();
            closed = true;
        }
        return false;
    }
    bool closed = false;
    bool targetShownAtClose = false;

private:
    QString target_;
};

// ---- The chronic diseases document, checked on its parsed paragraphs ----

QString textOf(const rtf::Paragraph& p) {
    QString text;
    for (const rtf::Run& run : p.runs)
        text += run.text;
    return text;
}

int halfPointsOf(const rtf::Paragraph& p) {
    if (p.runs.isEmpty())
        return p.emptyFormat ? p.emptyFormat->halfPoints : 0;
    return p.runs.first().format.halfPoints;
}

// A name as the alphabet orders it: accents and case left aside.
QString sortKey(const QString& name) {
    QString key;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c.toCaseFolded();
    }
    return key;
}

struct DiseaseList {
    QStringList initials;  // of the letter paragraphs, in order
    QList<QStringList> names;
    QStringList problems;
};

// Reads the document's structure: an empty bold paragraph, the bold green lead line, an
// empty paragraph, then one 11-pt paragraph per initial, each beginning with its letter in
// bold dark red and going on in plain text of the automatic colour, its names alphabetical,
// separated by ", " and ended by a full stop; an empty 8-pt paragraph between two of them
// (9 pt after T). Every paragraph is indented 142 twips and set in Times New Roman.
DiseaseList readDiseaseList(const QByteArray& bytes) {
    DiseaseList list;
    const auto problem = [&](const QString& what) { list.problems.append(what); };
    const std::optional<rtf::Document> document = rtf::parse(bytes);
    if (!document || document->paragraphs.size() < 5) {
        problem("no document");
        return list;
    }
    const QList<rtf::Paragraph>& ps = document->paragraphs;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        if (ps[i].leftIndent != 142 || ps[i].firstLineIndent != 0)
            problem(QString("paragraph %1 is not indented 142 twips").arg(i + 1));
        for (const rtf::Run& run : ps[i].runs) {
            if (run.format.font != QLatin1String("Times New Roman"))
                problem(QString("paragraph %1 is set in %2").arg(i + 1).arg(run.format.font));
        }
    }
    if (!textOf(ps[0]).isEmpty() || !ps[0].emptyFormat || !ps[0].emptyFormat->bold)
        problem("the first paragraph is not an empty bold one");
    const bool leadLook = std::all_of(ps[1].runs.begin(), ps[1].runs.end(),
                                      [](const rtf::Run& r) { return r.format.bold && r.format.color == kRtfGreen; });
    if (textOf(ps[1]) != QLatin1String(kLeadLine) || !leadLook)
        problem("no bold green lead line: " + textOf(ps[1]));
    // Under the lead line, the program's own note that these diseases are treated with medicines
    // a diet must not replace: plain, not bold, in a paragraph of its own, then the empty one.
    const bool notePlain = std::none_of(ps[2].runs.begin(), ps[2].runs.end(),
                                        [](const rtf::Run& r) { return r.format.bold; });
    if (!textOf(ps[2]).contains(QLatin1String("must not be stopped")) || !notePlain)
        problem("no note on medicines under the lead line: " + textOf(ps[2]));
    if (!textOf(ps[3]).isEmpty())
        problem("no empty paragraph under the note");

    QString previous;
    for (qsizetype i = 4; i < ps.size(); ++i) {
        const rtf::Paragraph& p = ps[i];
        const QString text = textOf(p);
        if (text.isEmpty()) {
            const int expected = previous == QLatin1String("T") ? 18 : 16;
            if (halfPointsOf(p) != expected)
                problem(QString("the empty paragraph after %1 is %2 half-points, not %3")
                            .arg(previous)
                            .arg(halfPointsOf(p))
                            .arg(expected));
            if (i + 1 == ps.size() || textOf(ps[i + 1]).isEmpty())
                problem(QString("an empty paragraph after %1 is followed by no letter paragraph").arg(previous));
            continue;
        }
        const bool afterEmpty = textOf(ps[i - 1]).isEmpty();
        const bool highlighted = p.runs.size() > 1 && p.runs.first().text.size() == 1 && p.runs.first().format.bold &&
                                 p.runs.first().format.color == kRtfDarkRed;
        const QString initial = text.left(1).toUpper();
        if (!highlighted || !afterEmpty) {
            problem(QString("the %1 paragraph does not begin with its letter in bold dark red after an empty "
                            "paragraph")
                        .arg(initial));
        }
        for (qsizetype r = highlighted ? 1 : 0; r < p.runs.size(); ++r) {
            const rtf::CharFormat& f = p.runs[r].format;
            if (f.bold || f.color)
                problem(QString("the %1 names are not plain text of the automatic colour").arg(initial));
        }
        for (const rtf::Run& run : p.runs) {
            if (run.format.halfPoints != 22)
                problem(QString("the %1 paragraph is not 11 pt").arg(initial));
        }
        if (!text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1String(".."))) {
            problem(QString("the %1 paragraph does not end with a full stop").arg(initial));
        }
        const QStringList names = text.chopped(text.endsWith(QLatin1Char('.')) ? 1 : 0).split(QStringLiteral(", "));
        for (qsizetype n = 0; n < names.size(); ++n) {
            if (names[n].trimmed() != names[n] || names[n].isEmpty() || names[n].contains(QLatin1Char(',')))
                problem(QString("a badly separated name in the %1 paragraph: \"%2\"").arg(initial, names[n]));
            if (!names[n].startsWith(initial, Qt::CaseInsensitive))
                problem(QString("\"%1\" stands in the %2 paragraph").arg(names[n], initial));
            if (n > 0 && sortKey(names[n - 1]) >= sortKey(names[n]))
                problem(QString("\"%1\" comes before \"%2\"").arg(names[n - 1], names[n]));
        }
        list.initials.append(initial);
        list.names.append(names);
        previous = initial;
    }
    return list;
}

}  // namespace

class TestNutritionIntroduction : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    // The store is created by the first copy, hidden and whole: both its documents, though
    // only the chronic diseases document is ever read. (This runs first, while no copy has
    // been made.)
    void theStoreIsCreatedWholeByTheFirstCopy() {
        QVERIFY(!description::TopicDocumentStore::find("frmStore"));
        Form* introduction = reach("frmIntroduction1");
        QVERIFY(!description::TopicDocumentStore::find("frmStore"));
        driver.click(introduction, "cmdNext");
        const description::TopicDocumentStore* store = description::TopicDocumentStore::find("frmStore");
        QVERIFY(store);
        QCOMPARE(store->items(), (QStringList{"rtfChronic", "rtfIntro"}));
        QCOMPARE(store->document("rtfChronic"), storedChronic());
        QVERIFY(!Forms::instance().find("frmStore"));  // no window: nothing shows a store
    }

    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name);
    }

    // Each page, reached from the menu, has its caption, every control inside the white
    // full-window frame fraResize with its 100 ms timer, the dark green border (not on
    // Chronic Diseases), and exactly its buttons: light grey with dark green captions at
    // their places, "<" and ">" bold 12 pt, "Close" regular 11.25 pt. So Nutrition 1/4 and
    // Introduction have no "<" and no "Close".
    void eachPageHasItsCaptionFrameAndButtons_data() { pages_data(); }
    void eachPageHasItsCaptionFrameAndButtons() {
        QFETCH(QString, page);
        const PageRow& row = pageRow(page);
        Form* form = reach(page);
        QCOMPARE(form->windowTitle(), QString::fromUtf8(row.caption));
        auto* scaler = form->findChild<DesignScaler*>();
        QWidget* content = driver.control(form, "fraResize");
        QCOMPARE(scaler->designOf(content)->rect, QRect(0, 0, 11835, 7965));
        QCOMPARE(backgroundOf(content), kWhite);
        QCOMPARE(driver.control<platform::Delay>(form, "Timer1")->interval(), 100);
        for (QWidget* w : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w != content)
                QFAIL(qPrintable(w->objectName() + " lies outside fraResize"));
        }
        QWidget* border = form->findChild<QWidget*>("Shape1");
        QCOMPARE(border != nullptr, row.border);
        if (border)
            QCOMPARE(scaler->designOf(border)->rect, QRect(90, 90, 11715, 7830));

        QStringList expected;
        for (const ButtonRow& b : kButtons) {
            if (page != QLatin1String(b.page))
                continue;
            expected.append(QString::fromUtf8(b.button));
            auto* button = driver.control<QPushButton>(form, b.button);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(scaler->designOf(button)->rect, QRect(b.left, b.top, b.width, 315));
            QCOMPARE(scaler->designOf(button)->fontPoints, b.bold ? 12.0 : 11.25);
            QCOMPARE(button->font().bold(), b.bold);
            QCOMPARE(button->palette().color(QPalette::Button), kLightGrey);
            QCOMPARE(button->palette().color(QPalette::ButtonText), kDarkGreen);
            QVERIFY2(button->isVisible(), qPrintable(QString(b.button) + " is hidden"));
        }
        QStringList buttons;
        for (const QPushButton* button : form->findChildren<QPushButton*>())
            buttons.append(button->objectName());
        buttons.sort();
        expected.sort();
        QCOMPARE(buttons, expected);
    }

    // Every button does what its caption says: it opens its target and only then closes its
    // own page ("<" and ">"), or closes its own page and nothing else ("Close"); the menu and
    // pages outside the chain stay open.
    void eachButtonLeadsWhereItShould_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opens");
        for (const ButtonRow& b : kButtons)
            QTest::addRow("%s %s", b.page, b.button)
                << QString::fromUtf8(b.page) << QString::fromUtf8(b.button) << QString::fromUtf8(b.opens);
    }
    void eachButtonLeadsWhereItShould() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, opens);
        Form* bystander = driver.open("frmAcidBase");
        QPointer<Form> form = reach(page);
        CloseWatch watch(opens);
        form->installEventFilter(&watch);
        driver.click(form, button);
        QVERIFY2(watch.closed, qPrintable(page + " did not close"));
        QVERIFY(!Forms::instance().find(page));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        if (!opens.isEmpty()) {
            QVERIFY2(watch.targetShownAtClose, qPrintable(opens + " was not open when " + page + " closed"));
            QCOMPARE(loadedChainPages(), QStringList{opens});
        } else {
            QCOMPARE(loadedChainPages(), QStringList{});
        }
        QVERIFY(Forms::instance().find("frmMenu") && Forms::instance().find("frmMenu")->isVisible());
        QCOMPARE(Forms::instance().find("frmAcidBase"), bystander);
    }

    // Nutrition 1/4 to 4/4 by ">" and back by "<", one page of the series open at each step;
    // the same for Introduction, Introduction 1 and Chronic Diseases.
    void theChainsGoThereAndBack_data() {
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("nutrition") << test::strings(kNutritionChain);
        QTest::newRow("introduction") << test::strings(kIntroductionChain);
    }
    void theChainsGoThereAndBack() {
        QFETCH(QStringList, chain);
        Form* form = reach(chain.first());
        for (qsizetype i = 1; i < chain.size(); ++i) {
            if (!driver.settled(form))
                return;
            form = driver.clickToOpen(form, "cmdNext", chain[i]);
            QCOMPARE(loadedChainPages(), QStringList{chain[i]});
        }
        for (qsizetype i = chain.size() - 2; i >= 0; --i) {
            if (!driver.settled(form))
                return;
            form = driver.clickToOpen(form, "cmdBack", chain[i]);
            QCOMPARE(loadedChainPages(), QStringList{chain[i]});
        }
    }

    // "<" on Chronic Diseases opens Introduction 1 afresh: a new window, its placement read
    // again (the mode changed meanwhile now makes it maximized).
    void backFromChronicDiseasesOpensIntroductionOneAfresh() {
        QPointer<Form> first = reach("frmIntroduction1");
        QVERIFY(!(first->windowState() & Qt::WindowMaximized));
        Form* chronic = driver.clickToOpen(first, "cmdNext", "frmChronic");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        page::placement::setModeText(page::placement::kMaximized);
        if (!driver.settled(chronic))
            return;
        Form* again = driver.clickToOpen(chronic, "cmdBack", "frmIntroduction1");
        QVERIFY(again->windowState() & Qt::WindowMaximized);
        QVERIFY(!Forms::instance().find("frmChronic"));
    }

    // After ">" on Introduction 1 the chronic diseases page shows the store's document as
    // the program's RTF reader reads it, from its first line; so does the page opened alone,
    // from its own copy, which is the same file.
    void chronicDiseasesShowsTheStoredDocumentFromItsStart() {
        const rtf::Document expected = readAsShown(storedChronic());
        QVERIFY(expected.paragraphs.size() > 40);
        Form* alone = driver.open("frmChronic");
        auto* box = driver.control<QTextEdit>(alone, "rtfChronic");
        QVERIFY(rtf::toModel(*box->document()) == expected);
        Forms::instance().close("frmChronic");

        Form* chronic = driver.clickToOpen(reach("frmIntroduction1"), "cmdNext", "frmChronic");
        box = driver.control<QTextEdit>(chronic, "rtfChronic");
        QVERIFY(rtf::toModel(*box->document()) == expected);
        QCOMPARE(box->textCursor().position(), 0);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(box->isReadOnly());
        auto* scaler = chronic->findChild<DesignScaler*>();
        QCOMPARE(scaler->designOf(box)->rect, QRect(75, 75, 11745, 7860));
        QVERIFY(QTest::qWaitForWindowExposed(chronic, velmora::test::kEventsComeWithin));
        QTRY_VERIFY2_WITH_TIMEOUT(box->verticalScrollBar()->isVisible(),
                                  "the document longer than the page shows no scroll bar",
                                  velmora::test::kEventsComeWithin);
    }

    // ">" on a fresh Introduction 1 while Chronic Diseases is open: the same window comes
    // forward, not loaded again (it keeps the state the user gave it), and its content,
    // changed and scrolled meanwhile, is replaced by the store's document from its start.
    void theCopyGoesToTheOpenPage() {
        Form* chronic = driver.clickToOpen(reach("frmIntroduction1"), "cmdNext", "frmChronic");
        chronic->setProperty("marker", 7);
        chronic->showMaximized();
        auto* box = driver.control<QTextEdit>(chronic, "rtfChronic");
        box->setPlainText(QString("something else\n").repeated(200));
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        QPointer<Form> introduction = reach("frmIntroduction1");
        QCOMPARE(Forms::instance().find("frmChronic"), chronic);
        introduction->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), introduction.data(), velmora::test::kEventsComeWithin);
        if (!driver.settled(introduction))
            return;
        driver.click(introduction, "cmdNext");
        QCOMPARE(Forms::instance().find("frmChronic"), chronic);
        QCOMPARE(chronic->property("marker").toInt(), 7);
        QVERIFY(chronic->windowState() & Qt::WindowMaximized);
        int windows = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            windows += w->objectName() == QLatin1String("frmChronic") ? 1 : 0;
        QCOMPARE(windows, 1);
        // The maximized page shows the document zoomed with it: the same text, larger.
        QTextDocument stored;
        rtf::read(storedChronic(), stored);
        QCOMPARE(box->toPlainText(), stored.toPlainText());
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(!Forms::instance().find("frmIntroduction1"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), chronic, velmora::test::kEventsComeWithin);
    }

    // The document itself: the lead line, then A to Y without Q and X (and Z), every letter
    // (H as well) a paragraph of its own, 171 names in all, none twice.
    void theChronicDiseasesDocumentHasItsStructure() {
        const QByteArray bytes = storedChronic();
        QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
        const QRegularExpression fonts(R"(\{\\fonttbl\{\\f0[^;]*Times New Roman;\}\})");
        QVERIFY(fonts.match(QString::fromLatin1(bytes)).hasMatch());
        QVERIFY(
            bytes.contains("{\\colortbl ;\\red0\\green0\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue0;}"));
        for (const char* word : {"\\pict", "\\trowd", "\\field", "\\object", "\\f1"})
            QVERIFY2(!bytes.contains(word), word);
        Q_UNUSED(kRtfNavy);
        const DiseaseList list = readDiseaseList(bytes);
        QVERIFY2(list.problems.isEmpty(), qPrintable(list.problems.join('\n')));
        QCOMPARE(list.initials.join(""), QString("ABCDEFGHIJKLMNOPRSTUVWY"));
        QStringList all;
        for (const QStringList& names : list.names)
            all += names;
        QCOMPARE(all.size(), 171);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    }

    // The check of the structure catches what an edit of the document could break.
    void aBrokenDiseaseListIsReported_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("problem");
        QTest::newRow("two names swapped") << QByteArray("Alopecia areata, Alpha-1")
                                           << QByteArray("Alpha-1 antitrypsin deficiency, Alopecia areata, Alpha-1")
                                           << "\"Alpha-1 antitrypsin deficiency\" comes before \"Alopecia areata\"";
        QTest::newRow("no full stop") << QByteArray("ellow nail syndrome.") << QByteArray("ellow nail syndrome")
                                      << "the Y paragraph does not end with a full stop";
        // How the H names once stood: straight after the G paragraph, with a plain initial.
        QTest::newRow("H run on after G")
            << QByteArray(
                   "polyangiitis.\\par\n\\pard\\li142\\plain\\f0\\fs16 \\par\n\\pard\\li142\\plain\\f0\\fs22\\cf3\\b "
                   "H\\plain\\f0\\fs22 ashimoto")
            << QByteArray("polyangiitis.\\par\n\\pard\\li142\\plain\\f0\\fs22 Hashimoto")
            << "the H paragraph does not begin with its letter in bold dark red after an empty paragraph";
        QTest::newRow("a name in the wrong paragraph")
            << QByteArray("Asthma, ") << QByteArray("Asthma, Gout, ") << "\"Gout\" stands in the A paragraph";
        QTest::newRow("a plain initial") << QByteArray("\\cf3\\b B\\plain\\f0\\fs22 ") << QByteArray("\\fs22 B")
                                         << "the B paragraph does not begin with its letter in bold dark red";
    }
    void aBrokenDiseaseListIsReported() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, problem);
        QByteArray bytes = storedChronic();
        QVERIFY2(bytes.count(from) == 1, from.constData());
        bytes.replace(from, to);
        const QStringList problems = readDiseaseList(bytes).problems;
        QVERIFY2(std::any_of(problems.begin(), problems.end(), [&](const QString& p) { return p.contains(problem); }),
                 qPrintable(problems.join('\n')));
    }

    // The introduction document of the store is there, under its title, and nothing shows it.
    void theStoredIntroductionIsNeverShown() {
        const std::optional<rtf::Document> intro = rtf::parse(test::readFile(kStoreFolder + "/rtfIntro.rtf"));
        QVERIFY(intro && !intro->paragraphs.isEmpty());
        QCOMPARE(textOf(intro->paragraphs.first()), QString("Introduction to Sorvani"));
        for (const QString& name : description::Descriptions::builtIn().names()) {
            const QByteArray json = test::readFile(description::Descriptions::builtIn().path(name));
            QVERIFY2(!json.contains("rtfIntro"), qPrintable(name + " names rtfIntro"));
        }
    }

    // "More about pH-Balance" is a link: blue, underlined, the link pointer, on white at its
    // place. It opens the acid-base page and keeps Nutrition 2/4 open behind it; pressed
    // again it brings the same acid-base page forward.
    void theLinkToThePhSectionKeepsThePage() {
        Form* form = reach("frmNutrition2");
        auto* link = driver.control<QLabel>(form, "lblAcidAlkaline");
        QCOMPARE(link->text(), QString("More about pH-Balance"));
        QVERIFY(link->font().underline());
        QCOMPARE(textColourOf(link), kBlue);
        QCOMPARE(backgroundOf(link), kWhite);
        QCOMPARE(form->findChild<DesignScaler*>()->designOf(link)->rect.topLeft(), QPoint(300, 6255));
        QVERIFY(link->cursor().pixmap().toImage() == linkCursor().pixmap().toImage());
        Form* acidBase = driver.clickToOpen(form, "lblAcidAlkaline", "frmAcidBase");
        QCOMPARE(Forms::instance().find("frmNutrition2"), form);
        QVERIFY(form->isVisible());
        acidBase->setProperty("marker", 7);
        form->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form, velmora::test::kEventsComeWithin);
        driver.click(form, "lblAcidAlkaline");
        QCOMPARE(Forms::instance().find("frmAcidBase"), acidBase);
        QCOMPARE(acidBase->property("marker").toInt(), 7);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), acidBase, velmora::test::kEventsComeWithin);
        QCOMPARE(Forms::instance().find("frmNutrition2"), form);
    }

    // A burst of resizes hides a page's content until 100 ms after the last step.
    void thePagesHideTheirContentWhileResized_data() { pages_data(); }
    void thePagesHideTheirContentWhileResized() {
        QFETCH(QString, page);
        Form* form = Forms::instance().load(page);
        QVERIFY(form);
        QVERIFY(!driver.control<platform::Delay>(form, "Timer1")->isActive());
        form->show();
        driver.checkResizeGuard(form, 100);
    }

    // "0" opens a normal window of the design size at the top-left corner; "2", "1" and a
    // text that is no number a maximized one.
    void thePlacementModeDecidesTheWindowState_data() { test::WindowDriver::addPlacementRows(chainPages()); }
    void thePlacementModeDecidesTheWindowState() { driver.checkPlacement(QSize(792, 534)); }

    // The quoted headings and captions, each in one visible label of its page; headings bold.
    void eachPageShowsItsQuotedTexts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        const auto row = [](const char* page, const char* text, bool bold) {
            QTest::addRow("%s: %s", page, text) << QString::fromUtf8(page) << QString::fromUtf8(text) << bold;
        };
        row("frmNutrition1", "Nutrition as Medicine", true);
        row("frmNutrition1", "The following are just a few examples of Diseases caused by Deficiencies:", true);
        row("frmNutrition1",
            "The following have responded well to large doses of specific nutrients, suggesting possible deficiences:",
            true);
        row("frmNutrition2", "Balance", true);
        row("frmNutrition2", "Foods and Beverages that make us Sick", true);
        row("frmNutrition2", "* Over-acidification:", true);
        row("frmNutrition2", "* Sugars:", true);
        row("frmNutrition3", "* Gluten:", true);
        row("frmNutrition3", "* Food Allergies:", true);
        row("frmNutrition3", "* Gout and Kidney Disease:", true);
        row("frmNutrition3", "Healing and Disease Prevention through Nutrition", true);
        row("frmNutrition4",
            "Conditions that have responded well to treatment with Nutritional Therapy include:", true);
        row("frmNutrition4", "Reasons to recognize Food as Medicine:", true);
        row("frmNutrition4", "References:", true);
        row("frmIntroduction0", "Introduction to Sorvani", true);
        row("frmIntroduction0", "The Road to Recovery:", true);
        row("frmIntroduction1",
            "When should we see a Medical Doctor and when a Naturopath (or a similar practitioner)?", true);
        row("frmIntroduction1", "Definition of Acute:", true);
        row("frmIntroduction1", "Definition of Chronic:", true);
    }
    void eachPageShowsItsQuotedTexts() {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        Form* form = reach(page);
        QLabel* label = labelReading(form, text);
        QVERIFY2(label, qPrintable("no one label reads \"" + text + "\""));
        QVERIFY(label->isVisible());
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(textColourOf(label), kDarkGreen);
    }

    // Nutrition 1/4: "Nutrition as Medicine" in 12 pt; the drawing of Saskatoon berries
    // with its centred italic caption under it; the two white frames captioned with their
    // terms, each holding its definition centred in bold italic green.
    void nutritionOneShowsItsPictureAndDefinitions() {
        Form* form = reach("frmNutrition1");
        auto* scaler = form->findChild<DesignScaler*>();
        QCOMPARE(scaler->designOf(labelReading(form, "Nutrition as Medicine"))->fontPoints, 12.0);
        auto* picture = driver.control<page::PictureWidget>(form, "Image1");
        QVERIFY(picture->isValid());
        QCOMPARE(scaler->designOf(picture)->rect, QRect(8790, 660, 2745, 2115));
        QLabel* caption = labelReading(form, "Saskatoon Berries");
        QVERIFY(caption && caption->font().italic() && (caption->alignment() & Qt::AlignHCenter));
        const QRect under = scaler->designOf(caption)->rect;
        QVERIFY(under.top() >= 660 + 2115 && under.left() == 8790 && under.width() == 2745);

        const QList<std::pair<QString, int>> frames = {{"Nutritional Deficiency", 270}, {"Malnutrition", 6030}};
        for (const auto& [term, left] : frames) {
            QGroupBox* frame = nullptr;
            for (QGroupBox* f : form->findChildren<QGroupBox*>())
                frame = f->title() == term ? f : frame;
            QVERIFY2(frame, qPrintable("no frame " + term));
            QCOMPARE(scaler->designOf(frame)->rect, QRect(left, 3330, 5545, 1290));
            QVERIFY(frame->font().bold());
            QCOMPARE(backgroundOf(frame), kWhite);
            const QList<QLabel*> inside = frame->findChildren<QLabel*>();
            QCOMPARE(inside.size(), 1);
            QLabel* definition = inside.first();
            QVERIFY(definition->isVisible() && !definition->text().isEmpty());
            QVERIFY(definition->font().bold() && definition->font().italic());
            QVERIFY(definition->alignment() & Qt::AlignHCenter);
            QCOMPARE(textColourOf(definition), kGreen);
            QVERIFY2(!definition->text().contains(QLatin1Char('"')), "a definition in our words is no quotation");
        }
    }

    // The grid of Nutrition 4/4: 24 boxed labels, column by column from the top, 2415 x 345
    // twips at their places, light grey with green text, each caption with its leading blank.
    void theConditionsStandInTheirGrid() {
        Form* form = reach("frmNutrition4");
        auto* scaler = form->findChild<DesignScaler*>();
        for (int i = 0; i < 24; ++i) {
            const QString caption = QString::fromUtf8(kConditions[i]);
            QLabel* cell = labelReading(form, caption);
            QVERIFY2(cell, qPrintable("no one label reads \"" + caption + "\""));
            QVERIFY(cell->isVisible());
            QCOMPARE(scaler->designOf(cell)->rect, QRect(kGridColumns[i / 6], 690 + 330 * (i % 6), 2415, 345));
            QCOMPARE(backgroundOf(cell), kLightGrey);
            QCOMPARE(textColourOf(cell), kGreen);
            // A thin dark line around the grey box, inside the cell's edge.
            const QImage drawn = cell->grab().toImage();
            const int middle = drawn.height() / 2;
            QVERIFY2(qGray(drawn.pixel(0, middle)) < 100, qPrintable(caption + " has no border"));
            QCOMPARE(QColor(drawn.pixel(drawn.width() - 4, middle)), kLightGrey);
        }
    }

private:
    // Opens `page` the way a user does: the menu's button, then ">" page by page, each page
    // waited for until its content shows.
    Form* reach(const QString& page) {
        const PageRow& row = pageRow(page);
        Form* menu = Forms::instance().find("frmMenu");
        if (!menu)
            menu = driver.open("frmMenu");
        const QStringList chain = row.menuButton == QLatin1String("cmdNutrMed") ? test::strings(kNutritionChain)
                                                                                : test::strings(kIntroductionChain);
        Form* form = driver.clickToOpen(menu, row.menuButton, chain.first());
        for (int i = 1; i <= row.depth; ++i) {
            if (!driver.settled(form))
                test::WindowDriver::stopTest("the way to " + page + " is blocked", test::Where::current());
            form = driver.clickToOpen(form, "cmdNext", chain[i]);
        }
        driver.settled(form);
        return form;
    }

    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_nutrition_introduction, TestNutritionIntroduction)
#include "platform/clock.h"
#include "tst_nutrition_introduction.moc"
