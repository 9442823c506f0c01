// The vitamin and mineral information pages and "Vitaminlike substances", driven through
// their real windows; the food-sources, fluoridation and salt pages they lead to are
// journal stand-ins.
#include "page/design_scaler.h"
#include "page/page.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;

namespace {

// A page: its window caption, its title (empty: none), its headings from top to bottom
// (frame captions on "Vitaminlike substances") and the texts it quotes exactly.
struct PageRow {
    // Key of the page throughout: driver.open() takes it, it becomes the data row's tag, and
    // buttonsOf() looks it up in the two button tables. A new page therefore needs the same
    // spelling in kFoodSources and kOtherButtons if it has buttons.
    const char* name;
    const char* caption;
    // An empty title changes what three tests expect: eachPageShowsItsTexts wants neither Label1
    // nor Shape1, the layout test measures against the whole 11880 x 8010 page, and the border
    // test skips the row.
    const char* title;
    // Compared as a whole list with what stands on the page, so a missing, extra or swapped
    // heading fails. A heading that is a plain label must also be listed in kHeadingTexts, or the
    // test does not collect it and the lists differ. The braces' arrays live as long as the static
    // table; a row built as a temporary and kept by copy would point to dead arrays.
    std::initializer_list<const char*> headings;
    // Matched character for character, so a trailing space in a row belongs to the expected text.
    // Each entry must be the whole text of one label, not a part of it. An empty list, as for
    // Chromium, means that the row checks no body text.
    std::initializer_list<const char*> quoted;
};

// A page with "Food Sources", the food-sources page it opens and the button's left edge.
struct FoodSourcesRow {
    const char* page;
    const char* target;
    // Design units, not window pixels. Rows that leave it out get 10230, the usual place; of the
    // rows below, page 1/2 of zinc alone gives its own value.
    int left = 10230;
};

// The buttons a page has besides "Food Sources".
struct OtherButtonsRow {
    const char* page;
    // Object names, not button texts. They are added to "cmdFS" rather than replacing it, so a
    // page listed in both tables is expected to have both.
    std::initializer_list<const char*> buttons;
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
    {"frmMinAluminum", "Aluminum", "Aluminum",
     {"Main functions:", "Deficiency:", "Toxicity:", "Detoxification:"},
     {"Toxic; Not required; No deficiencies!"}},
    {"frmMinBeryllium", "Beryllium", "Beryllium",
     {"Main functions:", "Deficiency:", "Toxicity:", "Sources:"},
     {"Toxic; Not required; No deficiencies!",
      "Poisonous!"}},
    {"frmMinCadmium", "Cadmium", "Cadmium",
     {"Main functions:", "Deficiency:", "Toxicity:", "Sources:", "Detoxification:"},
     {"Toxic; Not required; No deficiencies!",
      "Cadmium replaces Zinc stored in the liver and kidneys.",
      "It is possible to accumulate Cadmium in the body through secondhand smoke."}},
    {"frmMinCalcium", "Calcium", "Calcium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Food Sources:"},
     {"Best sources are vegetables."}},
    {"frmMinChloride", "Chloride", "Chloride",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Food Sources:"},
     {"Chloride is the ionic form of Chlorine.",
      "Heavy loss of stomach acid through vomiting may disturb the base-acid balance."}},
    {"frmMinChromium", "Chromium", "Chromium",
     {"Main functions:", "Deficiency:", "Used up by:", "Benefits:", "Toxicity:"},
     {}},
    {"frmMinCobalt", "Cobalt", "Cobalt",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Symptoms are not established."}},
    {"frmMinCopper", "Copper", "Copper",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Sources:"},
     {}},
    {"frmMinFluoride", "Fluoride", "Fluoride",
     {"Main functions:", "Deficiency and Benefits:", "Toxicity:", "Adequate intake:", "Food Sources:"},
     {"Note: Fluoride supplements are not recommended for infants under 6 months.",
      "Fluoride may bind to receptors in the thyroid displacing iodine.",
      "Men 3.8 mg/day; Women 3.1 mg/day. Safe upper intake level for adults: 10mg/day"}},
    {"frmMinGermanium", "Germanium", "Germanium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Food Sources:"},
     {"No deficiencies are known or listed.",
      "Nutritional forms used: Germanium-132, Ge-132, Germanium sisquioxide.",
      "Germanium dioxide is nephrotoxic and may lead to death from renal failure."}},
    {"frmMinIodine", "Iodine", "Iodine",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {}},
    {"frmMinIron", "Iron", "Iron",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Caffeine inhibits iron absorption while vitamin C enhances iron absorption!",
      "In men Iron may accumulate and cause a variety of ailments!"}},
    {"frmMinLead", "Lead", "Lead",
     {"Main functions:", "Deficiency:", "Toxicity:", "Sources:", "Detoxification:"},
     {"Toxic; Not required; No deficiencies!"}},
    {"frmMinLithium", "Lithium", "Lithium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:", "Sources:"},
     {"No deficiencies are known or listed."}},
    {"frmMinMagnesium", "Magnesium", "Magnesium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Magnesium is essential for proper heart functions.",
      "Rare: Diarrhea, dehydration, alkalosis, death."}},
    {"frmMinManganese", "Manganese", "Manganese",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Manganese is essential for proper brain functions."}},
    {"frmMinMercury", "Mercury", "Mercury",
     {"Main functions:", "Deficiency:", "Toxicity:", "Sources:", "Detoxification:"},
     {"Toxic; Not required; No deficiencies!",
      "As little as 500 milligrams is already fatal!"}},
    {"frmMinMolybdenum", "Molybdenum", "Molybdenum",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"No toxicity symptoms have been observed or established.",
      "Safe up to 350 mcg. Large amounts may interfere with the metabolism of copper."}},
    {"frmMinNickel", "Nickel", "Nickel",
     {"Main functions:", "Deficiency:", "Toxicity:", "Sources:", "Food Sources:"},
     {"Nickel can be very toxic!"}},
    {"frmMinPhosphorus", "Phosphorus", "Phosphorus",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Phosphorus is essential for proper heart functions.",
      "No toxicity is known or listed."}},
    {"frmMinPotassium", "Potassium", "Potassium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Potassium is essential for proper heart functions.",
      "Potassium deficiency is the most common electrolyte imbalance.",
      "Oral doses in excess of 18 grams may cause hyperkalemia."}},
    {"frmMinSelenium", "Selenium", "Selenium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {}},
    {"frmMinSodium", "Sodium", "Sodium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Sodium only needs to be supplemented in case of a deficiency.",
      "For more information on the Sodium-Potassium Balance view:",
      "Salt Text Files (Page 5)"}},
    {"frmMinSulfur", "Sulfur", "Sulfur",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {"Moisture and heat may destroy or alter sulfur's action in the body.",
      "Symptoms of toxicity are not listed.",
      "Some people have severe allergic reactions from sulfur-containing products."}},
    {"frmMinVanadium", "Vanadium", "Vanadium",
     {"Main functions:", "Deficiency:", "Benefits:", "Toxicity:"},
     {}},
    {"frmMinZinc", "Zinc: Page 1/2", "Zinc",
     {"Main functions:", "Deficiency:"},
     {"Alcohol, diuretics and contraceptives may reduce absorption and metabolism of Zinc. Also, Cadmium (toxic) replaces Zinc stored in the liver and kidneys."}},
    {"frmMinZinc2", "Zinc: Page 2/2", "Zinc",
     {"Benefits:", "Toxicity:"},
     {"High dose Zinc supplementation may lead to a Copper deficiency."}},
};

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
    {"frmMinCalcium", "frmMinCalciumCont"},
    {"frmMinChromium", "frmMinChromiumCont"},
    {"frmMinCobalt", "frmMinCobaltCont"},
    {"frmMinCopper", "frmMinCopperCont"},
    {"frmMinIodine", "frmMinIodineCont"},
    {"frmMinIron", "frmMinIronCont"},
    {"frmMinLithium", "frmMinLithiumCont"},
    {"frmMinMagnesium", "frmMinMagnesiumCont"},
    {"frmMinManganese", "frmMinManganeseCont"},
    {"frmMinMolybdenum", "frmMinMolybdenumCont"},
    {"frmMinPhosphorus", "frmMinPhosphorusCont"},
    {"frmMinPotassium", "frmMinPotassiumCont"},
    {"frmMinSelenium", "frmMinSeleniumCont"},
    {"frmMinSodium", "frmMinSodiumCont"},
    {"frmMinSulfur", "frmMinSulfurCont"},
    {"frmMinVanadium", "frmMinVanadiumCont"},
    // Both zinc pages lead to the one zinc food-sources page; page 1/2 has it further left.
    {"frmMinZinc", "frmMinZincCont", 9720},
    {"frmMinZinc2", "frmMinZincCont"},
};
// The zinc pages are in kFoodSources too, so they end up with two expected buttons; fluoride and
// germanium are not, so theirs is the single one.
const OtherButtonsRow kOtherButtons[] = {
    {"frmMinZinc", {"cmdNext"}},
    {"frmMinZinc2", {"cmdBack"}},
    {"frmMinFluoride", {"cmdMore"}},
    {"frmMinGermanium", {"cmdPrintForm"}},
};
// clang-format on

const QString kSharedToxicity = QStringLiteral("No toxic levels are known or have been established for this vitamin.");

// Where a quoted text would mislead a reader, the page answers it: a sentence of ours in
// place of the shared toxicity sentence, which is false for these vitamins, or right after
// a quoted claim that large trials did not bear out.
struct AnswerRow {
    // A page may have several rows, as frmVitE does. The test's row tag adds the start of the
    // anchor text to tell them apart.
    const char* page;
    // Must be the complete text of exactly one label on the page, because the test finds the
    // anchor by its text and fails on none or on two.
    const char* after;  // the text the answer stands right under
    const char* answer;
};
// clang-format off
const AnswerRow kAnswers[] = {
    {"frmVitaminB17", "Toxicity:",
     "Amygdalin can release cyanide in the body and has caused cyanide poisoning; no safe intake has been established."},
    {"frmVitaminB9", "Toxicity:",
     "Folic acid from supplements above 1 mg a day can hide a lack of vitamin B12 while nerve damage goes on."},
    {"frmVitE", "Toxicity:",
     "An upper limit has been set: 1,000 mg a day from supplements for adults (Dietary Reference Intakes)."},
    {"frmVitE", "Prevention of: Cataracts, Cancer, Infections, Inflammations, Blood clotting, PMS, Aging.",
     "Large trials did not show vitamin E supplements to prevent cancer or heart disease; the U.S. Preventive "
     "Services Task Force (2022) recommends against taking them for that purpose."},
};
// clang-format on

QStringList foodSourcesTargets() {
    // Keeps the table's order and its duplicates; init() simply registers what it gets.
    QStringList targets;
    for (const FoodSourcesRow& row : kFoodSources)
        targets.append(QString::fromUtf8(row.target));
    return targets;
}

// Linear search that stops at the first row for the page, so a second row for the same page would
// go unseen by buttonsOf(). That is enough for a table this small.
QString targetOf(const QString& page) {
    for (const FoodSourcesRow& row : kFoodSources) {
        if (page == QString::fromUtf8(row.page))
            return QString::fromUtf8(row.target);
    }
    // The empty string means "no food-sources page" and is what buttonsOf() tests for before it
    // adds "cmdFS". A row with an empty target would read the same way.
    return {};
}

// The object names of the buttons `page` should have, sorted.
QStringList buttonsOf(const QString& page) {
    // Built from the two tables alone, without opening a window, so both a running test and a
    // _data function can call it. frmMinZinc gives {"cmdFS", "cmdNext"}, frmMinFluoride
    // {"cmdMore"}, and frmVitaminB15 an empty list.
    QStringList buttons;
    if (!targetOf(page).isEmpty())
        buttons.append(QStringLiteral("cmdFS"));
    // The loop runs on after a match, so several rows for one page would add up.
    for (const OtherButtonsRow& row : kOtherButtons) {
        if (page == QString::fromUtf8(row.page))
            buttons += test::strings(row.buttons);
    }
    // findChildren() returns buttons in the order of the object tree, which says nothing about
    // their names. Both sides of the comparison are sorted so that it tests which buttons there
    // are and not how they were created.
    buttons.sort();
    return buttons;
}

// Whether the page `page` has a label that acts on a click.
bool hasLinkLabel(const QString& page) {
    // A lambda cannot call itself by name, so it is held in a std::function that it captures by
    // reference. The reference stays good because the function object is used within this call
    // alone; returning or storing it would leave the reference dangling.
    const std::function<bool(const QList<description::ResolvedControl>&)> any =
        [&any](const QList<description::ResolvedControl>& controls) {
            return std::any_of(controls.begin(), controls.end(), [&any](const description::ResolvedControl& c) {
                // A control counts if it is a label with an action; otherwise the search goes down
                // into the controls it contains, so a link inside a frame is found as well. An
                // empty list ends the recursion with false.
                return (c.kind == QLatin1String("label") && !c.action.isEmpty()) || any(c.controls);
            });
        };
    // Reads the page's description instead of a window, which lets a _data function decide on its
    // rows before a page has been opened.
    return any(test::WindowDriver::described(page).controls);
}

// The labels of `window` whose text is `text`.
QList<QLabel*> labelsReading(const QWidget* window, const QString& text) {
    // findChildren() goes through the whole tree, so labels inside frames are found too. Hidden
    // labels are not filtered out: callers check the count first and then the visibility of the
    // one hit.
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
    // The opener's name is copied when the form is created, so a test has to set it before the
    // click that loads the target. The journal is kept by pointer and must outlive the form; the
    // base class gets the same one, so both write into one sequence.
    TargetStandIn(QStringList* journal, QString opener) : JournalForm(journal), journal_(journal), opener_(opener) {}
    void formLoad() override {
        // With no opener named, the note reads "opener loaded" without asking Forms, so tests that
        // do not care about the order still get a fixed entry. Otherwise the page counts as loaded
        // as long as Forms can find it by name, even if its object still waits to be deleted after
        // closing.
        const bool open = opener_.isEmpty() || Forms::instance().find(opener_);
        journal_->append(open ? QStringLiteral("opener loaded") : QStringLiteral("opener unloaded"));
        // Comes after the note because the tests expect the pair in this order: first the opener's
        // state, then "load " and the target's name.
        JournalForm::formLoad();
    }

private:
    QStringList* journal_;
    QString opener_;
};

}  // namespace

class TestInfoPages : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so no row sees forms or journal entries left by the one before.
    // The test functions rely on the driver having been started here.
    void init() {
        driver.start(page::placement::kNormal);
        journal.clear();
        // The factory captures `this` and reads `opener` when it runs, not when it is registered.
        // A test can therefore set the opener long after init(), as long as it does so before the
        // target is created.
        for (const QString& target : foodSourcesTargets())
            Forms::instance().registerForm(target, [this] { return new TargetStandIn(&journal, opener); });
    }
    // Qt Test calls this after a failed row too. A failing QCOMPARE leaves the test function
    // early, so clearing the opener at the end of a test body would be skipped and the next row
    // would start with a stale name.
    void cleanup() {
        opener.clear();
        driver.stop();
    }

    // Shared rows, one for each page, for the text, layout and border tests. Qt Test does not run
    // it as a test by itself because of the _data ending. Each QFETCH has to use a column name and
    // type from here; a test need not fetch them all.
    void pages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("quoted");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.caption)
                                    << QString::fromUtf8(row.title) << test::strings(row.headings)
                                    << test::strings(row.quoted);
    }

    // Caption, title, the headings in their order and every quoted text, each in exactly
    // one label that shows. A heading is bold but for B6's second opinion.
    void eachPageShowsItsTexts_data() { pages_data(); }
    // Works through the page in steps: caption and title, headings in order, quoted texts, then
    // the set of buttons. The first mismatch ends the row, since each check macro returns from the
    // function.
    void eachPageShowsItsTexts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, quoted);
        Form* page = driver.open(name);
        QCOMPARE(page->windowTitle(), caption);
        if (title.isEmpty()) {
            // "Vitaminlike substances" has frames instead of a title, so the title label and the
            // outer border must both be missing, not merely hidden.
            QVERIFY(!page->findChild<QWidget*>("Label1"));
            QVERIFY(!page->findChild<QWidget*>("Shape1"));
        } else {
            QCOMPARE(driver.shownText(page, "Label1"), title);
        }

        // Every text that heads a section anywhere, and where it stands on this page.
        static const QStringList kHeadingTexts = {"Names:",
                                                  "Main functions:",
                                                  "Deficiency:",
                                                  "Benefits:",
                                                  "Toxicity:",
                                                  "Notes:",
                                                  "Food Sources:",
                                                  "Toxicity: A second Opinion",
                                                  "Vitamin H:",
                                                  "Sources:",
                                                  "Used up by:",
                                                  "Detoxification:",
                                                  "Deficiency and Benefits:",
                                                  "Adequate intake:"};
        // Each heading goes in with its y so that the order on the screen can be rebuilt whatever
        // order the widgets were created in. Sorting pairs compares y first and the text only if
        // two stand at the same height.
        QList<QPair<int, QString>> found;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Only direct children of the page count. A label in a frame has its y relative to
            // that frame, so mixing it in would spoil the order by height.
            if (kHeadingTexts.contains(label->text()) && label->parentWidget() == page) {
                found.append({label->y(), label->text()});
                // Compares two booleans, so it checks both ways: the usual headings must be bold,
                // and the second opinion must not be.
                QCOMPARE(label->font().bold(), label->text() != "Toxicity: A second Opinion");
            }
        }
        // Frame captions stand in for headings on the untitled page. They go into the same list
        // because "Vitamin H:" on that page is a label between the frames, and only a common sort
        // by y puts it third.
        for (QGroupBox* frame : page->findChildren<QGroupBox*>())
            found.append({frame->y(), frame->title()});
        // For page 2/2 of zinc this leaves "Benefits:" before "Toxicity:", since the upper one has
        // the smaller y, and that must equal the row's list exactly.
        std::sort(found.begin(), found.end());
        QStringList order;
        for (const auto& [y, text] : found)
            order.append(text);
        QCOMPARE(order, headings);

        for (const QString& text : quoted) {
            const QList<QLabel*> labels = labelsReading(page, text);
            // Both none and two are failures: none means that the text was changed or dropped, two
            // that it was set twice. The count is printed because it tells these cases apart.
            QVERIFY2(labels.size() == 1, qPrintable(QString("%1 labels read \"%2\"").arg(labels.size()).arg(text)));
            QVERIFY(labels.first()->isVisible());
        }
        // Compared as a full set, so a button that no table names fails as surely as one that is
        // missing. For a page in neither table both lists are empty.
        QStringList buttons;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            buttons.append(button->objectName());
        buttons.sort();
        QCOMPARE(buttons, buttonsOf(name));
    }

    // The pages whose quoted text would mislead answer it right under it, and the shared
    // toxicity sentence, false for vitamins B9, B17 and E, is not on their pages.
    void misleadingTextsAreAnswered_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("answer");
        // "%.12s" cuts the anchor to twelve characters, which keeps the tags short yet distinct:
        // the two vitamin E rows end in "after Toxicity:" and "after Prevention o".
        for (const AnswerRow& row : kAnswers)
            QTest::addRow("%s, after %.12s", row.page, row.after)
                << QString::fromUtf8(row.page) << QString::fromUtf8(row.after) << QString::fromUtf8(row.answer);
    }
    // Finds both labels by their exact text and compares their places in design units, so the
    // result does not depend on the window's size or on rounding to pixels.
    void misleadingTextsAreAnswered() {
        QFETCH(QString, page);
        QFETCH(QString, after);
        QFETCH(QString, answer);
        Form* form = driver.open(page);
        auto* scaler = form->findChild<DesignScaler*>();
        const QList<QLabel*> anchors = labelsReading(form, after);
        const QList<QLabel*> answers = labelsReading(form, answer);
        // Has to come before first() is used below: on an empty list that call would be invalid,
        // and with two hits it would be unclear which label is the anchor.
        QCOMPARE(anchors.size(), 1);
        QCOMPARE(answers.size(), 1);
        QVERIFY(answers.first()->isVisible());
        const QRect anchor = scaler->designOf(anchors.first())->rect;
        const QRect shown = scaler->designOf(answers.first())->rect;
        // QRect::bottom() is top + height - 1, so "+ 1" asks for the answer to start exactly where
        // the anchor ends, with neither gap nor overlap. An anchor with top 3000 and height 345
        // has bottom 3344, and the answer must start at 3345.
        QCOMPARE(shown.top(), anchor.bottom() + 1);
        QCOMPARE(shown.left(), anchor.left());
        // Tested on the whole page and for each row, so an answer added beside the shared sentence
        // instead of in its place fails.
        QVERIFY(labelsReading(form, kSharedToxicity).isEmpty());
    }

    // Shared by the two tests that click the button. The column `left` is used by the first alone;
    // the second simply does not fetch it.
    void foodSources_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("left");
        for (const FoodSourcesRow& row : kFoodSources)
            QTest::newRow(row.page) << QString::fromUtf8(row.page) << QString::fromUtf8(row.target) << row.left;
    }

    // "Food Sources" shows the food-sources page and closes its own. B5 closes itself
    // before the target loads, every other page after; either way the closed page is
    // deleted only once the event loop runs, not inside its own click.
    void foodSourcesOpensTheTargetAndClosesThePage_data() { foodSources_data(); }
    // Follows one click from start to end: the button's look and place, the order of closing and
    // loading, the state right after the click, and the state once pending deletions have run.
    void foodSourcesOpensTheTargetAndClosesThePage() {
        QFETCH(QString, page);
        QFETCH(QString, target);
        // Opened first as a bystander. The last check then shows that the click closed the page
        // alone and left other forms loaded.
        Form* browser = driver.open("frmVitamins");
        // A QPointer turns null when its object is deleted. That lets the test tell "closed, no
        // longer found by Forms" from "deleted", which happen at different moments here.
        QPointer<Form> form = driver.open(page);
        auto* button = driver.control<QPushButton>(form, "cmdFS");
        QCOMPARE(button->text(), QString("Food Sources"));
        QCOMPARE(button->toolTip(), QString("Food Sources"));
        QFETCH(int, left);
        QCOMPARE(form->findChild<DesignScaler*>()->designOf(button)->rect, QRect(left, 7500, 1515, 360));
        opener = page;
        driver.click(form, "cmdFS");
        // The journal shows which came first. For frmVitaminA it must read "opener loaded", "load
        // frmVitaminAContent"; for frmVitaminB5 "opener unloaded", "load frmVitaminB5Content". The
        // exact comparison also rules out a second load.
        const QString order = page == "frmVitaminB5" ? "opener unloaded" : "opener loaded";
        QCOMPARE(journal, (QStringList{order, "load " + target}));
        QVERIFY(Forms::instance().find(target) && Forms::instance().find(target)->isVisible());
        QVERIFY(!Forms::instance().find(page));
        QVERIFY(form);  // deleted later, by the event loop
        // The test function does not return to the event loop here, so the pending deletion is
        // delivered by hand. Limiting the call to DeferredDelete keeps other posted events out of
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        // The order counts as well: the browser first, then the target, with the closed page gone
        // from between them.
        QCOMPARE(Forms::instance().loaded(), (QList<Form*>{browser, Forms::instance().find(target)}));
    }

    // A food-sources page already open comes to the front unchanged; the page still closes.
    void anOpenTargetIsRaisedAndThePageStillCloses_data() { foodSources_data(); }
    void anOpenTargetIsRaisedAndThePageStillCloses() {
        QFETCH(QString, page);
        QFETCH(QString, target);
        // Opening the target before the page is what sets this test apart: the click then has to
        // find the existing form instead of creating one.
        Form* open = driver.open(target);
        // A dynamic property that a newly created form would not have. Together with the pointer
        // comparison below it shows that the same object is still in use, even if a new one were
        // to get the old address.
        open->setProperty("marker", 7);
        Form* form = driver.open(page);
        // Activation comes from the window system with a delay. Waiting until the page is in front
        // makes the last check meaningful: the target can then be active only because the click
        // raised it.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form, velmora::test::kEventsComeWithin);
        // Opening the target has already written its load entries. They are dropped here so that
        // an empty journal after the click proves that nothing was loaded again.
        journal.clear();
        driver.click(form, "cmdFS");
        QVERIFY(journal.isEmpty());
        QCOMPARE(Forms::instance().find(target), open);
        QCOMPARE(open->property("marker").toInt(), 7);
        QVERIFY(!Forms::instance().find(page));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), open, velmora::test::kEventsComeWithin);
    }

    // "Food Sources" is the one control that takes the focus and has it when the page
    // opens: Enter, Return and Space run it at once. (The zinc pages, with a second
    // button, and the pages with a link label, which takes the focus too, are left out.)
    void theKeysRunFoodSourcesRightAfterOpening_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        for (const FoodSourcesRow& row : kFoodSources) {
            // Both tests work without a window. frmMinZinc, for example, has {"cmdFS", "cmdNext"},
            // a size of 2, and is skipped; a page with "cmdFS" alone and no link label stays in.
            if (buttonsOf(QString::fromUtf8(row.page)).size() > 1 || hasLinkLabel(QString::fromUtf8(row.page)))
                continue;
            // std::pair{...} turns each string literal into a const char*, so the three pairs
            // share one type although "Enter" and "Return" differ in length; the braced list needs
            // that. Each page gives three rows, such as "frmVitaminA Enter", and the key is passed
            // as an int to match its column.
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
        // QApplication::focusWidget() reports the focus of the active window, so it may still be
        // null before the page is active. The wait keeps the next check from failing on timing
        // alone.
        QVERIFY(QTest::qWaitForWindowActive(form, velmora::test::kEventsComeWithin));
        auto* button = driver.control<QPushButton>(form, "cmdFS");
        QCOMPARE(QApplication::focusWidget(), button);
        // Checks the rule in both directions for all child widgets: the button must accept the
        // focus and no other widget may. A control added later with a focus policy of its own
        // would fail here.
        for (QWidget* w : form->findChildren<QWidget*>())
            QCOMPARE(w->focusPolicy() != Qt::NoFocus, w == button);
        // Sent to the button directly, which matches a real key press because the button was just
        // shown to have the focus.
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(journal.filter("load "), QStringList{"load " + target});
        QVERIFY(!Forms::instance().find(page));
    }

    // At the design size no two labels overlap, each stays inside the green border (or
    // its frame, or where the border would be on the nickel page), and the column ends
    // above the button row: the highest of the page's buttons and link labels. What the
    // page sets in that row (the sodium line before its link) keeps clear of the buttons.
    void theLayoutHoldsAtTheDesignSize_data() { pages_data(); }
    // Compares design rectangles, not pixels. It first finds where the button row begins, then the
    // area labels may use, and finally checks each label against that area, the row, the buttons
    // and its neighbours.
    void theLayoutHoldsAtTheDesignSize() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        Form* page = driver.open(name);
        auto* scaler = page->findChild<DesignScaler*>();
        // The rectangles are relative to each widget's parent, so two of them can be compared only
        // if they share one. The checks below are split by parent for that reason.
        const auto rectOf = [&](const QWidget* w) { return scaler->designOf(w)->rect; };
        QList<QRect> buttons;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            buttons.append(rectOf(button));
        // The row the layout keeps for its buttons; a page that has none (its food sources
        // button removed) may use it.
        int rowTop = buttons.isEmpty() ? 7920 : 7500;
        // The row can start higher than 7500 but not lower: fluoride's "cmdMore" has its top at
        // 7440 and moves the limit up, while zinc's "cmdNext" at 7530 changes nothing. Without
        // buttons the start value 7920 equals the border's lower edge, 90 + 7830.
        for (const QRect& button : buttons)
            rowTop = std::min(rowTop, button.top());
        for (QLabel* label : page->findChildren<QLabel*>()) {
            // Link labels are recognised by the hand cursor, since they are QLabels like the text
            // around them. On the sodium page the link's top, 7260, becomes the start of the row.
            if (label->cursor().shape() == Qt::PointingHandCursor)
                rowTop = std::min(rowTop, rectOf(label).top());
        }
        QWidget* border = page->findChild<QWidget*>("Shape1");
        const QRect designedBorder(90, 90, 11715, 7830);
        // Three cases: the page's own border if it has one, the full page for the untitled one,
        // and the usual border's place for a titled page without a border.
        const QRect inside = border ? rectOf(border)
                                    : (title.isEmpty() ? QRect(QPoint(0, 0), QSize(11880, 8010)) : designedBorder);
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        // Guards the loops below, which would pass without checking anything if the page came up
        // empty.
        QVERIFY(labels.size() > 5);
        for (QLabel* label : labels) {
            const QRect r = rectOf(label);
            const QString what = label->objectName();
            if (label->parentWidget() == page) {
                QVERIFY2(inside.contains(r), qPrintable(what + " leaves the border"));
                // Only a label that starts above the row must also end above it. One that starts
                // in the row, like the sodium line at 7260, is exempt here but still has to keep
                // clear of the buttons, which the next loop checks.
                if (r.top() < rowTop)
                    QVERIFY2(r.bottom() < rowTop, qPrintable(what + " reaches the button row"));
                for (const QRect& button : buttons)
                    QVERIFY2(!r.intersects(button), qPrintable(what + " lies on a button"));
            } else {
                // The label's rectangle counts from the frame's corner, so the frame is moved to
                // (0, 0) and only its size matters.
                const QRect frame = rectOf(label->parentWidget());
                QVERIFY2(QRect(QPoint(0, 0), frame.size()).contains(r), qPrintable(what + " leaves its frame"));
            }
            for (QLabel* other : labels) {
                // Siblings alone are compared, as others have different origins.
                // QRect::intersects() needs a shared point, so labels that merely touch, such as
                // an answer right under its anchor, pass.
                if (other != label && other->parentWidget() == label->parentWidget())
                    QVERIFY2(!r.intersects(rectOf(other)), qPrintable(what + " overlaps " + other->objectName()));
            }
        }
        const QList<QGroupBox*> frames = page->findChildren<QGroupBox*>();
        // Frames are checked against one another separately, because the label loop does not look
        // at them. Each pair is tested twice, which does no harm.
        for (QGroupBox* frame : frames) {
            for (QGroupBox* other : frames)
                QVERIFY(frame == other || !rectOf(frame).intersects(rectOf(other)));
        }
    }

    // "0" gives a normal window of the design size at the corner; "2", "1" and a text that
    // is no number a maximized one. The page leaves the current folder as it was.
    void thePlacementModeDecidesTheWindowState_data() {
        test::WindowDriver::addPlacementRows(
            {"frmVitaminA", "frmVitD", "frmVitaminlike", "frmMinZinc", "frmMinNickel", "frmMinSodium"});
    }
    void thePlacementModeDecidesTheWindowState() {
        QFETCH(QString, page);
        // Taken before checkPlacement() so that the comparison after it covers opening the page.
        // The sizes follow from 15 twips to a pixel: 11880 / 15 = 792, 8010 / 15 = 534, and 9030 /
        // 15 = 602 for the higher page.
        const QString folder = QDir::currentPath();
        // 11880 x 8010 twips; the vitaminlike page is 9030 twips high, for the notes under its
        // fatty acids' sources and the room under its last frame
        driver.checkPlacement(page == "frmVitaminlike" ? QSize(792, 602) : QSize(792, 534));
        QCOMPARE(QDir::currentPath(), folder);
    }

    // Opening an open page brings it to the front as the user left it, without loading
    // it again.
    void openingAnOpenPageRaisesItUnchanged_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        QTest::newRow("vitamin") << "frmVitaminB12"
                                 << "frmVitaminC";
        QTest::newRow("mineral") << "frmMinIron"
                                 << "frmMinZinc2";
    }
    // Uses three independent signs that the form was kept: the same pointer, the marker property,
    // and a size that differs from the design size.
    void openingAnOpenPageRaisesItUnchanged() {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QPointer<Form> page = driver.open(name);
        page->setProperty("marker", 7);
        // Neither the design size of 792 x 534 nor a maximized one, so a second open that placed
        // the window anew would show.
        page->resize(700, 500);
        Form* front = driver.open(other);
        // The other page has to be in front first. Otherwise the first page might still be active
        // from its own opening, and the last check would pass without a raise.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), front, velmora::test::kEventsComeWithin);
        QCOMPARE(driver.open(name), page.data());
        QCOMPARE(page->property("marker").toInt(), 7);
        QCOMPARE(page->size(), QSize(700, 500));
        // Counts entries, not mere presence, so a form listed a second time by the repeated open
        // is caught.
        QCOMPARE(Forms::instance().loaded().count(page), 1);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), page.data(), velmora::test::kEventsComeWithin);
    }

    // Every page with a title has the box around it; the outer border is left out on the
    // nickel page alone.
    void theBorderIsOnEveryTitledPageButNickel_data() { pages_data(); }
    void theBorderIsOnEveryTitledPageButNickel() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        // Skips one row, "Vitaminlike substances"; that this page has no Shape1 is checked in
        // eachPageShowsItsTexts.
        if (title.isEmpty())
            QSKIP("no title, no border");
        Form* page = driver.open(name);
        QVERIFY(page->findChild<QWidget*>("Shape2"));
        // Compares two truth values, so it fails both for a titled page that lost its border and
        // for a nickel page that gained one.
        QCOMPARE(page->findChild<QWidget*>("Shape1") != nullptr, name != "frmMinNickel");
    }

    // The chloride subtitle stands beside the title in heading style; the aluminum
    // detoxification paragraph alone is set in 12 pt; the sodium line and its link share
    // one line.
    void theExceptionsToTheCommonLayoutHold() {
        // Three pages are checked in turn. `scaler` is fetched again for each of them, because a
        // page's DesignScaler is its own child and is asked about that page's controls.
        Form* chloride = driver.open("frmMinChloride");
        auto* scaler = chloride->findChild<DesignScaler*>();
        const QList<QLabel*> subtitles = labelsReading(chloride, "Chloride is the ionic form of Chlorine.");
        QCOMPARE(subtitles.size(), 1);
        const QRect subtitle = scaler->designOf(subtitles.first())->rect;
        const QRect titleBox = scaler->designOf(driver.control(chloride, "Shape2"))->rect;
        // Beside the title means wholly to the right of its box, while top and bottom stay within
        // the box's height.
        QVERIFY(subtitle.left() > titleBox.right());
        QVERIFY(subtitle.top() >= titleBox.top() && subtitle.bottom() <= titleBox.bottom());
        QVERIFY(subtitles.first()->font().bold());
        QCOMPARE(subtitles.first()->palette().color(QPalette::WindowText), QColor(0xC0, 0x40, 0x00));

        Form* aluminum = driver.open("frmMinAluminum");
        scaler = aluminum->findChild<DesignScaler*>();
        const QList<QLabel*> detoxification = labelsReading(aluminum, "Detoxification:");
        QCOMPARE(detoxification.size(), 1);
        QList<QLabel*> larger;
        // Collects the labels that are not in the common size of 11.25 points, leaving out the
        // title. Comparing doubles exactly works here because 11.25 and 12 have exact binary
        // forms.
        for (QLabel* label : aluminum->findChildren<QLabel*>()) {
            const double points = scaler->designOf(label)->fontPoints;
            if (label->objectName() != "Label1" && points != 11.25)
                larger.append(label);
        }
        // Exactly one label may stand out. The checks after it show that it is the paragraph
        // meant: 12 points, not bold, and starting directly below the "Detoxification:" heading.
        QCOMPARE(larger.size(), 1);
        QCOMPARE(scaler->designOf(larger.first())->fontPoints, 12.0);
        QVERIFY(!larger.first()->font().bold());
        QCOMPARE(scaler->designOf(larger.first())->rect.top(),
                 scaler->designOf(detoxification.first())->rect.bottom() + 1);

        Form* sodium = driver.open("frmMinSodium");
        scaler = sodium->findChild<DesignScaler*>();
        const QList<QLabel*> line = labelsReading(sodium, "For more information on the Sodium-Potassium Balance view:");
        QCOMPARE(line.size(), 1);
        const QRect lineRect = scaler->designOf(line.first())->rect;
        const QRect linkRect = scaler->designOf(driver.control(sodium, "lblNaP"))->rect;
        // The link's place is fixed by numbers and the line is then measured against it: equal
        // tops put them on one row, and the line must end left of 6240.
        QCOMPARE(linkRect, QRect(6240, 7260, 2745, 345));
        QCOMPARE(lineRect.top(), linkRect.top());
        QVERIFY(lineRect.right() < linkRect.left());
    }

    // ">" on page 1/2 opens page 2/2 and closes page 1/2; "<" on page 2/2 opens a freshly
    // loaded page 1/2 and closes page 2/2.
    void theZincPagesLeadToEachOther() {
        // Goes forward and back again. The first page gets a marker so that the page reached by
        // "<" can be told from it.
        QPointer<Form> first = driver.open("frmMinZinc");
        first->setProperty("marker", 7);
        auto* next = driver.control<QPushButton>(first, "cmdNext");
        QCOMPARE(next->text(), QString(">"));
        QCOMPARE(first->findChild<DesignScaler*>()->designOf(next)->rect, QRect(11220, 7530, 540, 330));
        QCOMPARE(first->findChild<DesignScaler*>()->designOf(next)->fontPoints, 12.0);
        QVERIFY(next->font().bold());
        QPointer<Form> second = driver.clickToOpen(first, "cmdNext", "frmMinZinc2");
        QCOMPARE(second->windowTitle(), QString("Zinc: Page 2/2"));
        QVERIFY(second->isVisible());
        QVERIFY(!Forms::instance().find("frmMinZinc"));
        // The click only schedules the deletion of the closed page, so it is carried out here
        // before the pointer is expected to be null. The same step follows the way back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());

        auto* back = driver.control<QPushButton>(second, "cmdBack");
        QCOMPARE(back->text(), QString("<"));
        QCOMPARE(second->findChild<DesignScaler*>()->designOf(back)->rect, QRect(9710, 7530, 540, 330));
        QCOMPARE(second->findChild<DesignScaler*>()->designOf(back)->fontPoints, 12.0);
        QVERIFY(back->font().bold());
        // Page 1/2 was closed and deleted above, so this click cannot raise an old form; it has to
        // create one.
        Form* again = driver.clickToOpen(second, "cmdBack", "frmMinZinc");
        QCOMPARE(again->windowTitle(), QString("Zinc: Page 1/2"));
        QVERIFY(!again->property("marker").isValid());  // a fresh page, loaded again
        QVERIFY(again->isVisible());
        QVERIFY(!Forms::instance().find("frmMinZinc2"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
    }

    // `control` names a push button in the first row and a label in the second. The test passes it
    // on by name and does not depend on the widget's type.
    void crossLinks_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("target");
        QTest::newRow("fluoridation") << "frmMinFluoride"
                                      << "cmdMore"
                                      << "frmFluoride";
        QTest::newRow("salt") << "frmMinSodium"
                              << "lblNaP"
                              << "frmSalt5";
    }

    // "More on Fluoridation" and "Salt Text Files (Page 5)" open their page and keep the
    // mineral page open; a second press brings the open page to the front without
    // loading it again.
    void crossLinksOpenTheirPageAndKeepThisOne_data() { crossLinks_data(); }
    void crossLinksOpenTheirPageAndKeepThisOne() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, target);
        test::registerJournalForms({target}, &journal);
        QPointer<Form> form = driver.open(page);
        // A check that fails inside the helper returns from the helper alone. Its result is
        // therefore asked for, and the messages are looked at only if it succeeded.
        if (driver.checkOpensBeside(form, control, target, journal))
            QVERIFY(driver.takeMessages().isEmpty());
    }

    // How the two links look: a light yellow button and a blue, underlined link label.
    void theCrossLinksLookAsDesigned() {
        Form* fluoride = driver.open("frmMinFluoride");
        auto* more = driver.control<QPushButton>(fluoride, "cmdMore");
        QCOMPARE(more->text(), QString("More on Fluoridation"));
        QCOMPARE(fluoride->findChild<DesignScaler*>()->designOf(more)->rect, QRect(4650, 7440, 2565, 415));
        QCOMPARE(more->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0xC0));

        Form* sodium = driver.open("frmMinSodium");
        auto* link = driver.control<QLabel>(sodium, "lblNaP");
        QCOMPARE(link->text(), QString("Salt Text Files (Page 5)"));
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }

    // "Print Form" on the germanium page hands the window to the printer and leaves the
    // page as it was; a printer that is missing or refuses the page gives the plain
    // message and nothing counts as printed.
    void printFormPrintsTheGermaniumPage_data() {
        // Both rows go through the same click; the flag decides what the print seam reports back.
        QTest::addColumn<bool>("printerWorks");
        QTest::newRow("scripted printer") << true;
        QTest::newRow("no printer or a failing one") << false;
    }
    void printFormPrintsTheGermaniumPage() {
        QFETCH(bool, printerWorks);
        Form* page = driver.open("frmMinGermanium");
        // The pictures taken before and after are compared, so the window must have been shown
        // once; otherwise a late first layout could make them differ.
        QVERIFY(QTest::qWaitForWindowExposed(page, velmora::test::kEventsComeWithin));
        auto* button = driver.control<QPushButton>(page, "cmdPrintForm");
        QCOMPARE(button->text(), QString("Print Form"));
        QCOMPARE(button->toolTip(), QString("Food Sources"));
        QCOMPARE(page->findChild<DesignScaler*>()->designOf(button)->rect, QRect(10500, 7530, 1275, 360));
        const QRect geometry = page->geometry();
        // Taken before the click as the reference for the last check. Together with the geometry
        // it shows that printing neither moved the window nor changed what it displays.
        const QImage before = page->grab().toImage();
        // Has to be set before the click, since the result is wanted while the button's action
        // runs.
        driver.seams().printResult = printerWorks;
        driver.click(page, "cmdPrintForm");
        // Stands before the branch because the window has to be handed over once in either row;
        // the two outcomes differ only in the message that follows.
        QCOMPARE(driver.seams().printedWindows, QStringList{"frmMinGermanium"});
        if (printerWorks)
            QVERIFY(driver.takeMessages().isEmpty());
        else
            driver.expectMessage("could not be printed");
        QCOMPARE(Forms::instance().find("frmMinGermanium"), page);
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), geometry);
        // Compares the whole picture pixel by pixel, which also covers changes that no single
        // property check names.
        QCOMPARE(page->grab().toImage(), before);
    }

    // "See Vitamin B7 (Biotin)" is a blue, underlined link that opens the B7 page and
    // closes "Vitaminlike substances".
    void theLinkOpensVitaminB7AndClosesThePage() {
        Form* page = driver.open("frmVitaminlike");
        auto* link = driver.control<QLabel>(page, "lblVitB7");
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        Form* b7 = driver.clickToOpen(page, "lblVitB7", "frmVitaminB7");
        QVERIFY(qobject_cast<page::Page*>(b7));
        QVERIFY(b7->isVisible());
        QVERIFY(!Forms::instance().find("frmVitaminlike"));
    }

    // The browser's "Vit. C" and its mineral buttons open the real page beside it.
    void theBrowserOpensTheRealPage_data() {
        // A list because the mineral buttons take two clicks: the last entry opens the page, and
        // those before it bring its button into reach.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("vitamin C") << QStringList{"cmdVitaminC"} << "frmVitaminC"
                                   << "C";
        QTest::newRow("iron") << QStringList{"cmdFraMinerals", "cmdIron"} << "frmMinIron"
                              << "Iron";
        QTest::newRow("zinc") << QStringList{"cmdFraMinerals", "cmdZinc"} << "frmMinZinc"
                              << "Zinc";
        QTest::newRow("germanium icon") << QStringList{"cmdFraMinerals", "cmdFSGermanium"} << "frmMinGermanium"
                                        << "Germanium";
    }
    void theBrowserOpensTheRealPage() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, name);
        QFETCH(QString, title);
        Form* browser = driver.open("frmVitamins");
        if (!driver.settled(browser))  // its buttons show once its resize guard lets them
            return;
        // takeLast() removes the entry as well, so the loop below runs over the rest.
        // {"cmdFraMinerals", "cmdIron"} leaves "cmdIron" to open the page and "cmdFraMinerals" to
        // be clicked first; for vitamin C nothing remains and the loop does not run.
        const QString last = clicks.takeLast();
        for (const QString& click : clicks)
            driver.click(browser, click);
        Form* page = driver.clickToOpen(browser, last, name);
        QVERIFY(qobject_cast<page::Page*>(page));
        QCOMPARE(driver.shownText(page, "Label1"), title);
        QVERIFY(page->isVisible());
        QVERIFY(browser->isVisible());
        // The exact list shows that the browser stayed loaded and that one page came after it,
        // with no other form opened on the way.
        QCOMPARE(Forms::instance().loaded(), (QList<Form*>{browser, page}));
    }

private:
    test::WindowDriver driver;
    QStringList journal;
    QString opener;
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp;
// without it the class's meta-object code would be missing at link time.
VELMORA_TEST_MAIN(tst_info_pages, TestInfoPages)
#include "tst_info_pages.moc"
