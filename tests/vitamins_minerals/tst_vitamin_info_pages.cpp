// The vitamin information pages and "Vitaminlike substances", driven through their real
// windows; the food-sources pages they lead to are journal stand-ins.
#include "platform/design_scaler.h"
#include "platform/forms.h"
#include "shell/page.h"
#include "shell/placement.h"
#include "support/journal_form.h"
#include "support/window_driver.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;

namespace {

// A page: its window caption, its title (empty: none), its headings from top to bottom
// (frame captions on "Vitaminlike substances") and the texts it quotes exactly.
struct PageRow {
    // The form name is used to open the page and also labels its data row, so it must be unique in
    // the table.
    const char* name;
    const char* caption;
    // An empty title also means that the page has no border: eachPageShowsItsTexts then requires
    // both "Label1" and "Shape1" to be missing.
    const char* title;
    // An initializer_list does not own its strings. It stays valid here because the braced rows
    // are part of a constant with static lifetime; a PageRow filled from a list passed into a
    // function would be left pointing at a dead array.
    std::initializer_list<const char*> headings;
    // Each text must equal a label's whole text, blanks at the end and unusual spellings included.
    // The first one for vitamin A ends in a blank, and trimming it here would leave no matching
    // label.
    std::initializer_list<const char*> quoted;
};

// A page with "Food Sources" and the food-sources page it opens.
struct FoodSourcesRow {
    const char* page;
    const char* target;
};

// clang-format off
const PageRow kPages[] = {
    {"frmVitaminA", "Vitamin A", "A",
     {"Main functions:", "Deficiency:", "Toxicity:"},
     {"Vitamin A is fat-soluble and can be supplied by Retinoids or Carotinoids. ",
      "Xerophthalmia: (Blindness)",
      "Keratinization:",
      "Infectious diseases:",
      "Excessive vitamin A supplementation (more than 10,000 IU) daily may lead to birth defects."}},
    {"frmVitaminB1", "Vitamin B1", "B1",
     {"Names:", "Main functions:", "Deficiency:", "Toxicity:", "Notes:"},
     {"Thiamin and Thiamine (older form). Thiamin(e) was the first vitamin isolated in pure form; the word vitamin was first used for Thiamine.",
      "B1 is safe up to 50 mg. Benfortiamin is an even safer form from Japan.",
      "Vitamin B1 is water-soluble."}},
    {"frmVitaminB2", "Vitamin B2", "B2",
     {"Names:", "Main functions:", "Deficiency:", "Toxicity:", "Notes:"},
     {"Riboflavin.",
      "No toxic levels are known or have been established for this vitamin.",
      "Vitamin B2 is water-soluble."}},
    {"frmVitaminB3", "Vitamin B3", "B3",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Vitamin B3 is water-soluble; The body can produce B3 from tryptophan.",
      "Niacin; Niacinamide; Nicotinic acid; Nicotinamide."}},
    {"frmVitaminB5", "Vitamin B5", "B5",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Pantothenic Acid",
      "Long stored and cooked food may lose its B5 content.",
      "B5 may help reduce the toxic effects of antibiotics and radiation.",
      "No toxic levels are known or have been established for this vitamin.",
      "Vitamin B5 is water-soluble."}},
    {"frmVitaminB6", "Vitamin B6", "B6",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Toxicity: A second Opinion"},
     {"Vitamin B6 is water-soluble.",
      "Pyridoxine, Pyridoxal, Pyridoxamine.",
      "B6 may be destroyed by \"yellow dye\" added to many food and drug products. "}},
    {"frmVitaminB7", "Vitamin B7", "B7",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Biotin, Vitamin H.",
      "Type II Diabetics have lower concentrations of biotin.",
      "No toxic levels are known or have been established for this vitamin.",
      "Vitamin B7 is water-soluble."}},
    {"frmVitaminB9", "Vitamin B9", "B9",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Folate, Folacin, Folic acid, Pteroylglutamic acid (chemical).",
      "Heat, oxidation, storage and cooking may reduce a food's folate content by half.",
      "No toxic levels are known or have been established for this vitamin.",
      "Vitamin B9 is water-soluble; Vitamins B9 and B12 activate each other."}},
    {"frmVitaminB12", "Vitamin B12", "B12",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Cobalamin, Cyanocobalamin",
      "Deficiency may occur in older people, vegetarians and alcoholics.",
      "No toxic levels are known or have been established for this vitamin.",
      "Vitamin B12 is water-soluble; Vitamins B12 and B9 (Folate) activate each other."}},
    {"frmVitaminB15", "Vitamin B15", "B15",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Food Sources:"},
     {"No toxic levels are known or have been established for this vitamin.",
      "Vitamin B15 is water-soluble.",
      "Whey (the liquid portion of soured and curdled milk), Mushrooms, Sunflower seeds, Wheat germ, Oats, Eggs, Cabbage, Spinach, Peanut butter, Liver."}},
    {"frmVitaminB17", "Vitamin B17", "B17",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Laetrile; Amygdalin.",
      "No entry.",
      "No specific disease is associated with a B17 deficiency.",
      "Vitamin B17 is water-soluble."}},
    {"frmVitaminC", "Vitamin C", "C",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Ascorbic acid or Cevitamic acid (carbohydrate-like substance).",
      "High intake of vitamin C may cause nausea, abdominal cramps and diarrhea.",
      "Vitamin C is water-soluble."}},
    {"frmVitD", "Vitamin D", "D",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Food Sources:"},
     {"Vitamin D is necessary to build bone structure.",
      "Cod liver oil, fish (sardines, salmon, herring, halibut, mackerel, tuna, shrimp), eggs, mushrooms, nettle, horsetail, alfalfa, parsley, sunflower seeds, butter, liver.",
      "Vitamin D is fat-soluble."}},
    {"frmVitE", "Vitamin E", "E",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Tocopherol; Alpha-tocopherol (D and DL form).",
      "Prevention of: Cataracts, Cancer, Infections, Inflammations, Blood clotting, PMS, Aging.",
      "No toxic levels are known or have been established for this vitamin.",
      "Vitamin E is fat-soluble."}},
    {"frmVitK", "Vitamin K", "K",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Food Sources:"},
     {"Menaquinone, menadione, naphthoquinone, phylloquinone.",
      "Vitamin K displays these activities: Hemostatic, antiosteoporotic, anticarcinogenic, antioxidant. ",
      "No toxic levels are known or have been established for this vitamin.",
      "K1 (Phylloquinone) is the main dietary source (sythesized by intestinal bacteria and found in green leafy vegetables).",
      "K2 (Menaquinone) is found in egg yolk, cow liver, butter, and fermented soybean.",
      "K3 (Menadione) is synthetic.",
      "Vitamin K is fat-soluble."}},
    {"frmVitP", "Vitamin P", "P",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Flavonoids, Bioflavonoids.",
      "The main Bioflavoids are: Citrin, Eriodictyol, Flavones, Hesperetin, Hesperidin, Quercetin, Quercetrin, Rutin, Pygnogenol (OPC).",
      "No toxic levels are known or have been established for this vitamin.",
      "Vitamin P is water-soluble."}},
    {"frmVitPABA", "Vitamin PABA", "PABA",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Food Sources:"},
     {"Vitamin PABA is water-soluble.",
      "Para-Aminobenzoic acid.",
      "Yeast, liver, wheat germ, molasses, mushrooms, spinach, whole grains, kidney, cabbage, sunflower seeds, eggs."}},
    {"frmVitCholine", "Choline", "Choline",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Choline is water-soluble.",
      "Choline can be manufactured in the body from Methionine."}},
    {"frmVitInositol", "Vitamin Inositol: IP6", "Inositol",
     {"Names:", "Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Notes:"},
     {"Inositol, Inositol hexaphosphate, InsP6, IP6, Phytate, Myo-inositol, Meso-inositol (older name Britannica).",
      "Caffeine may increase the need for IP6.",
      "No toxic levels are known; IP6 may interact in the intestines with: Calcium, Magnesium, Zinc, Iron, Copper, Mn.",
      "Vitamin Inositol is water-soluble."}},
    {"frmVitaminlike", "Vitaminlike substances", "",
     {"Vitamin BT (Carnitine)", "Vitamin F (Unsaturated Fatty Acids)", "Vitamin H:", "Vitamin T (Sesame seed factor)", "Vitaminlike factor U"},
     {"Heart, meat; Can also be made in the body from Lysine and food with a high content of Lysine.",
      "Wheat germ, Soya, Corn, Lecithin, Flax, Sunflower seeds.",
      "Anemia and poor blood coagulation.",
      "Sesame seeds, egg yolk",
      "Consider for peptic and duodenal ulcers.",
      "Raw potato juice, cabbage and cabbage juice, sauerkraut.",
      "See Vitamin B7 (Biotin)"}},
};

// Being listed here is what makes a page expect a button. Sixteen of the twenty pages are; B15, D,
// PABA and "Vitaminlike substances" are not, and eachPageShowsItsTexts requires them to have no
// push button. Vitamin K has both a "Food Sources:" heading and a button, so the heading alone
// does not tell the two groups apart.
const FoodSourcesRow kFoodSources[] = {
    {"frmVitaminA", "frmVitaminAContent"},
    {"frmVitaminB1", "frmVitaminB1Content"},
    {"frmVitaminB2", "frmVitaminB2Content"},
    {"frmVitaminB3", "frmVitaminB3Content"},
    {"frmVitaminB5", "frmVitaminB5Content"},
    {"frmVitaminB6", "frmVitaminB6Content"},
    {"frmVitaminB7", "frmVitaminB7Content"},
    {"frmVitaminB9", "frmVitaminB9Content"},
    {"frmVitaminB12", "frmVitaminB12Content"},
    {"frmVitaminB17", "frmVitaminB17Content"},
    {"frmVitaminC", "frmVitaminCContent"},
    {"frmVitE", "frmVitEContent"},
    {"frmVitK", "frmVitKContent"},
    {"frmVitP", "frmVitPContent"},
    {"frmVitCholine", "frmVitCholineContent"},
    {"frmVitInositol", "frmVitInositolContent"},
};
// clang-format on

const QString kSharedToxicity = QStringLiteral("No toxic levels are known or have been established for this vitamin.");
// The B17 row in kPages does not quote this text. It is checked only by
// onlyTheB17PageWarnsOfCyanide, which looks for it on every page.
const QString kAmygdalinToxicity = QStringLiteral(
    "Amygdalin can release cyanide in the body; cases of cyanide poisoning have been reported, and no safe intake has "
    "been established.");

// Test data columns hold QStringList, a type that owns its strings, so the lists of the table are
// converted before they go into a row.
QStringList strings(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* s : list)
        result.append(QString::fromUtf8(s));
    return result;
}

QStringList foodSourcesTargets() {
    QStringList targets;
    for (const FoodSourcesRow& row : kFoodSources)
        targets.append(QString::fromUtf8(row.target));
    return targets;
}

// An empty result means that the page has no "Food Sources" button; eachPageShowsItsTexts turns it
// into an expected count of 0 instead of 1.
QString targetOf(const QString& page) {
    for (const FoodSourcesRow& row : kFoodSources) {
        if (page == QString::fromUtf8(row.page))
            return QString::fromUtf8(row.target);
    }
    return {};
}

// The labels of `window` whose text is `text`.
QList<QLabel*> labelsReading(const QWidget* window, const QString& text) {
    // The search goes through all levels, so labels inside the frames of "Vitaminlike substances"
    // are found too. Hidden labels also count, which is why a caller that needs a visible text
    // checks that separately.
    QList<QLabel*> found;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == text)
            found.append(label);
    }
    return found;
}

// A food-sources stand-in that also notes, when it loads, whether the page that opened
// it was still loaded then.
class TargetStandIn : public test::JournalForm {
public:
    TargetStandIn(QStringList* journal, QString opener) : JournalForm(journal), journal_(journal), opener_(opener) {}
    void formLoad() override {
        // With no opener named there is nothing to look up, and the entry reads "opener loaded".
        // Tests that open a target directly, or do not ask about the order, rely on this and leave
        // the name empty.
        const bool open = opener_.isEmpty() || Forms::instance().find(opener_);
        // The note is written before the base class records its own "load ..." entry, so one
        // loading gives two lines in a fixed order, such as "opener loaded" and then "load
        // frmVitaminB1Content".
        journal_->append(open ? QStringLiteral("opener loaded") : QStringLiteral("opener unloaded"));
        JournalForm::formLoad();
    }

private:
    QStringList* journal_;
    QString opener_;
};

}  // namespace

// The information pages are the real ones. Just the food-sources targets are replaced, so a click
// on "Food Sources" can be followed through the journal without depending on what the real targets
// contain.
class TestVitaminInfoPages : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(shell::placement::kNormal);
        journal.clear();
        // The factory runs when a target is opened, not here. It reads the opener member at that
        // moment, so a test can name the opener after init, as long as it does so before the
        // click.
        for (const QString& target : foodSourcesTargets())
            Forms::instance().registerForm(target, [this] { return new TargetStandIn(&journal, opener); });
    }
    void cleanup() {
        opener.clear();
        driver.stop();
    }

    // Several tests use these rows and fetch just the columns they need;
    // theLayoutHoldsAtTheDesignSize, for one, takes the name alone.
    void pages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("quoted");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.caption)
                                    << QString::fromUtf8(row.title) << strings(row.headings) << strings(row.quoted);
    }

    // Caption, title, the headings in their order and every quoted text, each in exactly
    // one label that shows. A heading is bold but for B6's second opinion.
    void eachPageShowsItsTexts_data() { pages_data(); }
    void eachPageShowsItsTexts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, quoted);
        Form* page = driver.open(name);
        QCOMPARE(page->windowTitle(), caption);
        // The page without a title is checked for having neither the title label nor the border,
        // so a blank "Label1" would fail as well.
        if (title.isEmpty()) {
            QVERIFY(!page->findChild<QWidget*>("Label1"));
            QVERIFY(!page->findChild<QWidget*>("Shape1"));
        } else {
            QCOMPARE(driver.shownText(page, "Label1"), title);
        }

        // Every text that heads a section anywhere, and where it stands on this page.
        static const QStringList kHeadingTexts = {
            "Names:",    "Main functions:", "Deficiency:",   "Benefits:",
            "Toxicity:", "Notes:",          "Food Sources:", "Toxicity: A second Opinion",
            "Vitamin H:"};
        // Each heading is stored with its height first, so that sorting the pairs puts them in the
        // order a reader meets them.
        QList<QPair<int, QString>> found;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Only labels placed directly on the page count as headings. Their heights share one
            // origin, while a label inside a frame counts from the top of that frame and would
            // land in the wrong place in the order.
            if (kHeadingTexts.contains(label->text()) && label->parentWidget() == page) {
                found.append({label->y(), label->text()});
                QCOMPARE(label->font().bold(), label->text() != "Toxicity: A second Opinion");
            }
        }
        // On "Vitaminlike substances" the frame captions act as headings and mix with "Vitamin
        // H:", which is a plain label. Both kinds go into the same list so that their common order
        // can be checked.
        for (QGroupBox* frame : page->findChildren<QGroupBox*>())
            found.append({frame->y(), frame->title()});
        // Pairs compare by height and, where two are equal, by text, so the result does not depend
        // on the order in which the children were found.
        std::sort(found.begin(), found.end());
        QStringList order;
        for (const auto& [y, text] : found)
            order.append(text);
        // Comparing whole lists catches a missing heading, an extra one and a wrong order alike.
        QCOMPARE(order, headings);

        for (const QString& text : quoted) {
            const QList<QLabel*> labels = labelsReading(page, text);
            // Finding exactly one label also rules out a text that was copied into a second
            // section. The message gives the count, which tells a changed wording (0) from a
            // duplicate (2 or more).
            QVERIFY2(labels.size() == 1, qPrintable(QString("%1 labels read \"%2\"").arg(labels.size()).arg(text)));
            QVERIFY(labels.first()->isVisible());
        }
        // All push buttons are counted, whatever their names, so a page may have no second button
        // beside "Food Sources".
        QCOMPARE(page->findChildren<QPushButton*>().size(), targetOf(name).isEmpty() ? 0 : 1);
    }

    // B17 alone names the poisoning risk in place of the shared sentence.
    void onlyTheB17PageWarnsOfCyanide_data() { pages_data(); }
    void onlyTheB17PageWarnsOfCyanide() {
        QFETCH(QString, name);
        QFETCH(QStringList, quoted);
        Form* page = driver.open(name);
        const bool b17 = name == "frmVitaminB17";
        QCOMPARE(labelsReading(page, kAmygdalinToxicity).size(), b17 ? 1 : 0);
        // The expected count follows the page's own row. B2 quotes the shared sentence and must
        // show it once; B1 quotes a limit of its own instead and must not show it at all.
        QCOMPARE(labelsReading(page, kSharedToxicity).size(), quoted.contains(kSharedToxicity) ? 1 : 0);
        // The line above takes its expectation from the table, so if the shared sentence were
        // added to the B17 row and page together, it would still pass. This check fixes the table
        // itself.
        if (b17)
            QVERIFY(!quoted.contains(kSharedToxicity));
    }

    void foodSources_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");
        for (const FoodSourcesRow& row : kFoodSources)
            QTest::newRow(row.page) << QString::fromUtf8(row.page) << QString::fromUtf8(row.target);
    }

    // "Food Sources" shows the food-sources page and closes its own. B5 closes itself
    // before the target loads, every other page after; either way the closed page is
    // deleted only once the event loop runs, not inside its own click.
    void foodSourcesOpensTheTargetAndClosesThePage_data() { foodSources_data(); }
    void foodSourcesOpensTheTargetAndClosesThePage() {
        QFETCH(QString, page);
        QFETCH(QString, target);
        // The browser is opened first so that another form stays loaded throughout. The last check
        // can then tell closing the one page from closing everything.
        Form* browser = driver.open("frmVitamins");
        // A QPointer turns null when its object is deleted, which lets the test tell a closed page
        // that still exists from one that is gone.
        QPointer<Form> form = driver.open(page);
        auto* button = driver.control<QPushButton>(form, "cmdFS");
        QCOMPARE(button->text(), QString("Food Sources"));
        QCOMPARE(button->toolTip(), QString("Food Sources"));
        // The rectangle is in design units, the same one theLayoutHoldsAtTheDesignSize keeps free.
        // At 15 units to the pixel it is a button of 101 x 24 pixels at (682, 500).
        QCOMPARE(form->findChild<DesignScaler*>()->designOf(button)->rect, QRect(10230, 7500, 1515, 360));
        opener = page;
        driver.click(form, "cmdFS");
        // B5 unloads itself first, so its target finds no opener; for the other pages the opener
        // is still there. The journal is compared whole, so a second loading of the target would
        // also fail.
        const QString order = page == "frmVitaminB5" ? "opener unloaded" : "opener loaded";
        QCOMPARE(journal, (QStringList{order, "load " + target}));
        QVERIFY(Forms::instance().find(target) && Forms::instance().find(target)->isVisible());
        QVERIFY(!Forms::instance().find(page));
        QVERIFY(form);  // deleted later, by the event loop
        // Handling just the deferred deletions runs what deleteLater queued, without letting other
        // events change the state under test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        // The list is compared in order: the browser, opened first, and then the target. The
        // closed page must have left no entry.
        QCOMPARE(Forms::instance().loaded(), (QList<Form*>{browser, Forms::instance().find(target)}));
    }

    // A food-sources page already open comes to the front unchanged; the page still closes.
    void anOpenTargetIsRaisedAndThePageStillCloses_data() { foodSources_data(); }
    void anOpenTargetIsRaisedAndThePageStillCloses() {
        QFETCH(QString, page);
        QFETCH(QString, target);
        Form* open = driver.open(target);
        // The marker lives on this one object. A newly created target would not have it and would
        // read as 0, so it shows that the open form was kept.
        open->setProperty("marker", 7);
        Form* form = driver.open(page);
        // Window activation arrives with events, so it is polled for. The page must be in front
        // before the click, or finding the target active at the end would not show that it was
        // raised.
        QTRY_COMPARE(QApplication::activeWindow(), form);
        // Opening the target at the start has already written its two lines. They are removed so
        // that an empty journal after the click proves that nothing was loaded again.
        journal.clear();
        driver.click(form, "cmdFS");
        QVERIFY(journal.isEmpty());
        QCOMPARE(Forms::instance().find(target), open);
        QCOMPARE(open->property("marker").toInt(), 7);
        QVERIFY(!Forms::instance().find(page));
        QTRY_COMPARE(QApplication::activeWindow(), open);
    }

    // "Food Sources" is the one control that takes the focus and has it when the page
    // opens: Enter, Return and Space run it at once.
    void theKeysRunFoodSourcesRightAfterOpening_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        // Each page is combined with each key, which makes 16 x 3 = 48 rows with names such as
        // "frmVitaminA Enter". The key is stored as an int and turned back into Qt::Key by the
        // test.
        for (const FoodSourcesRow& row : kFoodSources) {
            for (const auto& [keyName, key] : {std::pair{"Enter", Qt::Key_Enter}, std::pair{"Return", Qt::Key_Return},
                                               std::pair{"Space", Qt::Key_Space}})
                QTest::addRow("%s %s", row.page, keyName)
                    << QString::fromUtf8(row.page) << QString::fromUtf8(row.target) << int(key);
        }
    }
    void theKeysRunFoodSourcesRightAfterOpening() {
        QFETCH(QString, page);
        QFETCH(QString, target);
        QFETCH(int, key);
        Form* form = driver.open(page);
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // test waits for that before it asks.
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* button = driver.control<QPushButton>(form, "cmdFS");
        QCOMPARE(QApplication::focusWidget(), button);
        // The two sides are compared as booleans: the button must accept the focus and each other
        // child must refuse it. A label that could take the focus would fail here.
        for (QWidget* w : form->findChildren<QWidget*>())
            QCOMPARE(w->focusPolicy() != Qt::NoFocus, w == button);
        QTest::keyClick(button, Qt::Key(key));
        // The filter keeps the lines containing "load " with its blank. "opener loaded" has no
        // blank after "load", so the opener's note drops out and exactly one loading remains.
        QCOMPARE(journal.filter("load "), QStringList{"load " + target});
        QVERIFY(!Forms::instance().find(page));
    }

    // At the design size no two labels overlap, each stays inside the green border (or
    // its frame), and the column ends above the button row; the few lines the page sets
    // level with the button keep clear of it.
    void theLayoutHoldsAtTheDesignSize_data() { pages_data(); }
    void theLayoutHoldsAtTheDesignSize() {
        QFETCH(QString, name);
        Form* page = driver.open(name);
        auto* scaler = page->findChild<DesignScaler*>();
        // The rectangles come from the scaler in design units, relative to the widget's parent.
        // Each widget asked about must be known to the scaler, since the result is used unchecked.
        const auto rectOf = [&](const QWidget* w) { return scaler->designOf(w)->rect; };
        const QRect buttonRow(10230, 7500, 1515, 360);
        QWidget* border = page->findChild<QWidget*>("Shape1");
        // A page without a border is held to its whole design surface instead. That is the 11880 x
        // 8010 which thePlacementModeDecidesTheWindowState expects as 792 x 534 pixels.
        const QRect inside = border ? rectOf(border) : QRect(QPoint(0, 0), QSize(11880, 8010));
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        // A page that came up with hardly any labels would otherwise pass, as the loop would have
        // nothing to compare.
        QVERIFY(labels.size() > 5);
        for (QLabel* label : labels) {
            const QRect r = rectOf(label);
            const QString what = label->objectName();
            // Labels on the page and labels in a frame count from different origins, so each group
            // is measured against its own container.
            if (label->parentWidget() == page) {
                QVERIFY2(inside.contains(r), qPrintable(what + " leaves the border"));
                // A label that starts above 7500 must also end above it, even if it lies far to
                // the left of the button. One with top 7200 and height 300 ends at 7499 and just
                // passes. A label that starts at 7500 or lower need only keep off the button. The
                // rule applies to pages without a button too.
                if (r.top() < buttonRow.top())
                    QVERIFY2(r.bottom() < buttonRow.top(), qPrintable(what + " reaches the button row"));
                else
                    QVERIFY2(!r.intersects(buttonRow), qPrintable(what + " lies on the button"));
            } else {
                // The frame's size is set at the origin because its labels count from the frame's
                // corner, not from the page's.
                const QRect frame = rectOf(label->parentWidget());
                QVERIFY2(QRect(QPoint(0, 0), frame.size()).contains(r), qPrintable(what + " leaves its frame"));
            }
            for (QLabel* other : labels) {
                // Rectangles can be compared only between labels with the same parent; two labels
                // in different frames may have equal coordinates and still lie far apart.
                if (other != label && other->parentWidget() == label->parentWidget())
                    QVERIFY2(!r.intersects(rectOf(other)), qPrintable(what + " overlaps " + other->objectName()));
            }
        }
        // Pages without frames give an empty list and pass this part at once.
        const QList<QGroupBox*> frames = page->findChildren<QGroupBox*>();
        for (QGroupBox* frame : frames) {
            for (QGroupBox* other : frames)
                QVERIFY(frame == other || !rectOf(frame).intersects(rectOf(other)));
        }
    }

    // "0" gives a normal window of the design size at the corner; "2", "1" and a text that
    // is no number a maximized one. The page leaves the current folder as it was.
    void thePlacementModeDecidesTheWindowState_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("maximized");
        for (const char* name : {"frmVitaminA", "frmVitD", "frmVitaminlike"}) {
            // The row name carries page and mode together, so a failure shows which of the twelve
            // combinations it was.
            QTest::addRow("%s 0", name) << name << "0" << false;
            QTest::addRow("%s 2", name) << name << "2" << true;
            QTest::addRow("%s 1", name) << name << "1" << true;
            QTest::addRow("%s no number", name) << name << "two" << true;
        }
    }
    void thePlacementModeDecidesTheWindowState() {
        QFETCH(QString, name);
        QFETCH(QString, mode);
        QFETCH(bool, maximized);
        const QString folder = QDir::currentPath();
        // The text has to be set before the page opens, as it replaces the normal placement that
        // init started with. The next row gets the normal mode back from init.
        shell::placement::setModeText(mode);
        Form* page = driver.open(name);
        QCOMPARE(bool(page->windowState() & Qt::WindowMaximized), maximized);
        // A window of fixed size has equal minimum and maximum sizes, so any difference shows that
        // the user can resize it. This must hold for maximized pages too.
        QVERIFY(page->minimumSize() != page->maximumSize());  // sizable
        if (!maximized) {
            // Position and size are checked for the normal window alone; a maximized one takes its
            // size from the screen.
            QCOMPARE(page->pos(), QPoint(0, 0));
            QCOMPARE(page->size(), QSize(792, 534));  // 11880 x 8010 twips
        }
        QCOMPARE(QDir::currentPath(), folder);
    }

    // Opening an open page brings it to the front as the user left it, without loading
    // it again.
    void openingAnOpenPageRaisesItUnchanged() {
        QPointer<Form> page = driver.open("frmVitaminB12");
        page->setProperty("marker", 7);
        // The size differs from the design size of 792 x 534, so placing the page afresh on the
        // second opening would show up.
        page->resize(700, 500);
        Form* other = driver.open("frmVitaminC");
        // The other page has to be in front first; otherwise the first one might still be active
        // and the final check would prove nothing.
        QTRY_COMPARE(QApplication::activeWindow(), other);
        QCOMPARE(driver.open("frmVitaminB12"), page.data());
        QCOMPARE(page->property("marker").toInt(), 7);
        QCOMPARE(page->size(), QSize(700, 500));
        // The same object must also be listed just once, so opening it again may not add a second
        // entry for it.
        QCOMPARE(Forms::instance().loaded().count(page), 1);
        QTRY_COMPARE(QApplication::activeWindow(), page.data());
    }

    // "See Vitamin B7 (Biotin)" is a blue, underlined link that opens the B7 page and
    // closes "Vitaminlike substances".
    void theLinkOpensVitaminB7AndClosesThePage() {
        Form* page = driver.open("frmVitaminlike");
        auto* link = driver.control<QLabel>(page, "lblVitB7");
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // The click closes "Vitaminlike substances", so neither the page nor its link is used
        // after this line; the test goes on with the form that was opened.
        Form* b7 = driver.clickToOpen(page, "lblVitB7", "frmVitaminB7");
        QVERIFY(qobject_cast<shell::Page*>(b7));
        QVERIFY(b7->isVisible());
        QVERIFY(!Forms::instance().find("frmVitaminlike"));
    }

    // The browser's "Vit. C" opens the real page beside it.
    void theBrowserOpensTheRealPage() {
        Form* browser = driver.open("frmVitamins");
        // The browser shows its buttons once its resize guard lets them show.
        auto* content = driver.control(browser, "fraResize");
        QTRY_VERIFY(content->isVisible());
        Form* page = driver.clickToOpen(browser, "cmdVitaminC", "frmVitaminC");
        QVERIFY(qobject_cast<shell::Page*>(page));
        QCOMPARE(driver.shownText(page, "Label1"), QString("C"));
        QVERIFY(page->isVisible());
        QVERIFY(browser->isVisible());
        // Unlike "Food Sources" on a page, the browser's button leaves its own window loaded, so
        // both forms remain, in the order they were opened.
        QCOMPARE(Forms::instance().loaded(), (QList<Form*>{browser, page}));
    }

private:
    test::WindowDriver driver;
    QStringList journal;
    QString opener;
};

// QTEST_MAIN creates the application object these widgets need and then runs the slots of the
// class.
QTEST_MAIN(TestVitaminInfoPages)
#include "tst_vitamin_info_pages.moc"
