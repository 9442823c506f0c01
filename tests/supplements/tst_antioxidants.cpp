// The antioxidants page and the table of antioxidant foods, driven through their real
// windows by object name, with the real food-sources pages of vitamins A, C, E, selenium
// and zinc.
#include "page/placement.h"
#include "platform/forms.h"
#include "platform/rtf/rtf.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

// The object names of the two windows under test. The same strings open a window through the
// driver, look it up in Forms and appear as test data, so a renamed window is followed here in one
// place.
const QString kPage = QStringLiteral("frmAntioxidants1");
const QString kTable = QStringLiteral("frmAntioxidants2");

// One position in the list of antioxidants. The heading is set only in the row that starts a
// group, and is nullptr in the rows that follow it. The entry is nullptr where the heading itself
// stands as the item, as with "Special Herbs", and the button is nullptr where no apple stands
// beside the text. The rows of a column have to stay in top-to-bottom order, because
// theListStandsInThreeColumns compares positions in table order.
struct ListRow {
    const char* column;
    const char* heading;
    const char* entry;
    const char* button;
};

// One label of an information frame. With besidePrevious true the label must have the same y as
// the one before it and start to the right of it; with false it must start below it. The flag has
// no effect on the first line of a frame, which has no predecessor.
struct Line {
    const char* text;  // nullptr: a paragraph of our own
    bool besidePrevious;
};

// What one information frame must contain. The heading is the title of the group box inside the
// frame, and close is the object name of the button that hides it. The lines are matched by index
// with the labels sorted by y and then x, so a text placed beside another has to follow it
// directly here.
struct FrameRow {
    const char* name;
    const char* heading;
    const char* close;
    std::vector<Line> lines;
};

// The full effect of clicking one apple. The order within hides and closes is part of the
// expectation, since the recorded events are compared as a sequence: hides, then shows, then
// closes, then opens. In this table an apple either shows a frame or opens a page; the other field
// is nullptr and turns into an empty QString in the tests.
struct AppleRow {
    const char* name;
    const char* beside;
    std::vector<const char*> hides;
    const char* shows;
    std::vector<const char*> closes;
    const char* opens;
};

// One row of the ORAC table, with the column counted from 1 to 3. The value is text because it is
// compared as displayed, including the blanks that group its digits, as in "10 786 875". The food
// is compared exactly as well, down to the trailing blank of "Clove ".
struct OracRow {
    int column;
    const char* food;
    const char* value;
};

// --- tables (generated) ---
// clang-format off
// The list of antioxidants: column, group heading, entry, the apple beside it.
const ListRow kList[] = {
    {"left", "Vitamins", "Vitamin A / Carotene", "cmdFoodA"},
    {"left", nullptr, "Vitamin C", "cmdFoodC"},
    {"left", nullptr, "B-group Vitamins", nullptr},
    {"left", nullptr, "Vitamin E", "cmdFoodE"},
    {"left", "Minerals", "Germanium", "cmdFoodGermanium"},
    {"left", nullptr, "Selenium", "cmdFoodSelenium"},
    {"left", nullptr, "Zinc", "cmdFoodZinc"},
    {"left", "Enzymes", "Coenzyme 1 (NADH)", nullptr},
    {"left", nullptr, "Coenzyme Q10", "cmdQ10"},
    {"left", nullptr, "Superoxide Dismutase (SOD)", "cmdFoodSOD"},
    {"middle", "Amino Acids", "Acetyl-L-Carnitine", nullptr},
    {"middle", nullptr, "Alpha-Lipoic Acid (ALA)", "cmdFoodALA"},
    {"middle", nullptr, "Cysteine (L-cysteine)", "cmdFoodCysteine"},
    {"middle", nullptr, "Gamma-Linoleic Acid", "cmdFoodFlax"},
    {"middle", nullptr, "Glycine", nullptr},
    {"middle", nullptr, "Methionine", "cmdFoodSulfur"},
    {"middle", nullptr, "Taurine", "cmdFoodSulfur2"},
    {"middle", "Proteins", "Glutathione (L-Glutathione)", "cmdFoodGlutathione"},
    {"middle", nullptr, "Ceruloplasmin", nullptr},
    {"middle", nullptr, "Ferritin", nullptr},
    {"middle", nullptr, "Transferrin", nullptr},
    {"middle", nullptr, "Metallothionein", nullptr},
    {"right", "Hormone", "Melatonin", nullptr},
    {"right", "Phytochemicals", "Flavonoids", "cmdFoodFlavonoids"},
    {"right", nullptr, "Cartenoids: lutein, alpha-carotene, beta-carotene, lycopene, zeaxanthin, etc.", "cmdFoodCartenoids"},
    {"right", nullptr, "Oligomeric proanthocyanidines (OPCs)", "cmdFoodOPC"},
    {"right", "Special Herbs", nullptr, "cmdHerbs"},
    {"right", "Herbal Extracts", "Aged Garlic Extract (AGE)", nullptr},
    {"right", nullptr, "Curcumin", "cmdFoodCurcumin"},
    {"right", nullptr, "Silymarin", "cmdFoodSilymarin"},
};

// The information frames: heading, close button, texts top to bottom (nullptr: a
// paragraph of our own), each beside the one before it or below it.
const FrameRow kFrames[] = {
    {"fraALA", "Alpha-Lipoic Acid", "cmdCloseALA", {{"Food sources: ", false}, {"Broccoli, Spinach, Organ meats.", true}, {"Benefits:", false}, {"* Fat and water soluable (works inside and outside of cells.)", false}, {"* Stimulates production of Gluthathione. ", false}, {"* Stimulates absorption of Q10.", false}, {"* Protects nerves, liver, heart, blood-vessels, eyes (cataracts).", false}, {"* Protects against degenerative diseases.", false}, {"Caution: those who take alpha-lipoic acid need the physician's advice with diabetes medicines; with a lack of thiamine, do not take it unless a physician advises it.", false}}},
    {"fraCartenoids", "Cartenoids", "cmdCloseCartenoids", {{nullptr, false}, {"Benefits:", false}, {"* Cartenoids act against singlet oxygen and protect against DNA damage.", false}, {"* Many cartenoids are converted into Vit A.", false}}},
    {"fraCurcumin", "Curcumin", "cmdCloseCurcumin", {{"Curcumin is an extract of Turmeric, which is a commonly used Indian spice.", false}, {"Curcumin acts as a blood-thinner and should NOT be taken by anyone on blood-thinning medications such as Coumadin, etc.", false}}},
    {"fraCysteine", "Cysteine", "cmdCloseCysteine", {{"Cysteine is needed to produce Glutathione. Besides L-Cysteine, another Cysteine supplement is N-acetylcysteine (NAC).", false}, {"Caution: people with cystinuria should not take cysteine supplements, and with cystinuria ask a physician before taking N-acetylcysteine; with diabetes ask a physician before taking them, and in pregnancy or breast-feeding, do not take them unless a physician advises it.", false}}},
    {"fraFlavonoids", "Flavonoids", "cmdCloseFlavonoids", {{"Food Sources:", false}, {"Fruits, Vegetables, Nuts, Seeds, Spices.", true}}},
    {"fraFlax", "Gamma-Linoleic Acid", "cmdCloseFlax", {{"Food Source:", false}, {"Flax.", true}, {"Flaxseed: people with a narrowed or blocked bowel should not take it; take it apart from medicines, as it can slow their absorption; in pregnancy, in breast-feeding or with a hormone-sensitive condition take more than food amounts only on a physician's advice.", false}}},
    {"fraGermanium", "Germanium", "cmdCloseGermanium", {{"Food Sources: ", false}, {"Ginger, garlic, reishi, shiitake, ginseng, comfrey, angelica, aloe vera, chlorella, waternut, pearl barley, watercress, onions, broccoli, rhubarb, sauerkraut, celery, tomato juice, suma.", false}, {"Caution: comfrey harms the liver. Ginseng is not for use in pregnancy; with warfarin or diabetes medicines ask a physician before taking it. Rhubarb leaves are poisonous. Aloe vera latex is a strong laxative, not for use in pregnancy. Sauerkraut holds tyramine, which with MAO inhibitors can raise blood pressure dangerously.", false}}},
    {"fraGlutathione", "Glutathione", "cmdCloseGlutathione", {{nullptr, false}, {"The combination of supplements DHEA, L-cysteine and L-methionine may help increase Glutathione production.", false}, {"Caution: DHEA is not for use with a hormone-sensitive cancer, in pregnancy or breast-feeding, or with bipolar disorder, and it is banned in competitive sport; with hormone medicines ask a physician before taking it. People with cystinuria should not take L-cysteine; with diabetes ask a physician before taking it, and in pregnancy or breast-feeding, do not take it unless a physician advises it.", false}}},
    {"fraHerbs", "Antioxidant Herbs", "cmdCloseHerbs", {{"Bilberry, Burdock, Garlic, Ginko Biloba and Green Tea are all well known for their anti-oxidant properties.", false}, {"The antioxidant properties of Burdock are heightened when combined with Vitamin E.", false}, {"Caution: with anticoagulant medicines ask a physician before taking ginkgo; it is not for use with a seizure disorder. Green tea: with warfarin and other vitamin K antagonists keep vitamin K intake steady; its caffeine may raise blood pressure dangerously with MAO inhibitors, and its concentrated extracts have rarely caused liver injury.", false}}},
    {"fraOPC", "Oligomeric Proanthocyanidins (OPCs)", "cmdCloseOPC", {{"Main Sources:", false}, {"Grape Seed Extract and Pine Bark Extract (Pycnogenol).", false}, {"The OPCs flavonoids are very powerful antioxidants found in a great variety of plants.", false}, {"Caution: Pycnogenol is not for use in pregnancy or breast-feeding; with anticoagulant medicines ask a physician before taking it, and with an autoimmune disease or immunosuppressant medicines ask a physician before taking it; those who take it need the physician's advice with diabetes medicines.", false}}},
    {"fraQ10", "Coenzyme Q10", "cmdCloseQ10", {{"Food Source:", false}, {"Sardines, Mackerel, Salmon, Spinach, Hawthorn berries and Peanuts.", true}}},
    {"fraSilymarin", "Silymarin", "cmdCloseSilymarin", {{"Silymarin is an extract of Milk Thistle seeds. It is especially known for its beneficial effect on the liver.", false}}},
    {"fraSOD", "Superoxide Dismutase (SOD)", "cmdCloseSOD", {{"SOD is found in Broccoli, Barley Grass, Cabbage, Wheatgrass and Hawthorn berries.", false}, {"SOD is found to some extent in most green plants and vegetables.", false}}},
    {"fraSulfur", "Taurine, Methionine, Cysteine", "cmdCloseSulfur", {{"Food Sources for these Amino Acids:", false}, {"Cabbage, Sunflower seeds, Soybeans, Indian Figs, Eggs, Onions, Garlic, American Ginseng, Wheat.", false}, {"Caution: American ginseng is not for use in pregnancy; with warfarin or diabetes medicines ask a physician before taking it. In pregnancy or breast-feeding, or with kidney disease, do not take taurine supplements unless a physician advises it.", false}}},
};

// Each apple: the entry it stands beside, the frames it hides, the frame it shows, the
// food-sources pages it closes and the page it opens, in the order they happen.
const AppleRow kApples[] = {
    {"cmdFoodA", "Vitamin A / Carotene", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, nullptr, {"frmVitaminCContent", "frmVitEContent", "frmMinSeleniumCont", "frmMinZincCont"}, "frmVitaminAContent"},
    {"cmdFoodC", "Vitamin C", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, nullptr, {"frmVitaminAContent", "frmVitEContent", "frmMinSeleniumCont", "frmMinZincCont"}, "frmVitaminCContent"},
    {"cmdFoodE", "Vitamin E", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, nullptr, {"frmVitaminAContent", "frmVitaminCContent", "frmMinSeleniumCont", "frmMinZincCont"}, "frmVitEContent"},
    {"cmdFoodSelenium", "Selenium", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, nullptr, {"frmVitaminAContent", "frmVitaminCContent", "frmVitEContent", "frmMinZincCont"}, "frmMinSeleniumCont"},
    {"cmdFoodZinc", "Zinc", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, nullptr, {"frmVitaminAContent", "frmVitaminCContent", "frmVitEContent", "frmMinSeleniumCont"}, "frmMinZincCont"},
    {"cmdFoodALA", "Alpha-Lipoic Acid (ALA)", {"fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, "fraALA", {}, nullptr},
    {"cmdFoodCurcumin", "Curcumin", {"fraALA", "fraCartenoids", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, "fraCurcumin", {}, nullptr},
    {"cmdFoodCysteine", "Cysteine (L-cysteine)", {"fraALA", "fraCartenoids", "fraCurcumin", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, "fraCysteine", {}, nullptr},
    {"cmdFoodGlutathione", "Glutathione (L-Glutathione)", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, "fraGlutathione", {}, nullptr},
    {"cmdFoodSilymarin", "Silymarin", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSOD", "fraSulfur"}, "fraSilymarin", {}, nullptr},
    {"cmdHerbs", "Special Herbs", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, "fraHerbs", {}, nullptr},
    {"cmdFoodGermanium", "Germanium", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSOD", "fraSulfur"}, "fraGermanium", {"frmVitaminAContent", "frmVitaminCContent", "frmVitEContent", "frmMinSeleniumCont", "frmMinZincCont"}, nullptr},
    {"cmdFoodSOD", "Superoxide Dismutase (SOD)", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraQ10", "fraSilymarin", "fraSulfur"}, "fraSOD", {"frmVitaminAContent", "frmVitaminCContent", "frmVitEContent", "frmMinSeleniumCont", "frmMinZincCont"}, nullptr},
    {"cmdQ10", "Coenzyme Q10", {"fraALA", "fraCartenoids", "fraCurcumin", "fraCysteine", "fraFlavonoids", "fraFlax", "fraGermanium", "fraGlutathione", "fraHerbs", "fraOPC", "fraSilymarin", "fraSOD", "fraSulfur"}, "fraQ10", {"frmVitaminAContent", "frmVitaminCContent", "frmVitEContent", "frmMinSeleniumCont", "frmMinZincCont"}, nullptr},
    {"cmdFoodCartenoids", "Cartenoids: lutein, alpha-carotene, beta-carotene, lycopene, zeaxanthin, etc.", {}, "fraCartenoids", {}, nullptr},
    {"cmdFoodFlavonoids", "Flavonoids", {}, "fraFlavonoids", {}, nullptr},
    {"cmdFoodFlax", "Gamma-Linoleic Acid", {}, "fraFlax", {}, nullptr},
    {"cmdFoodOPC", "Oligomeric proanthocyanidines (OPCs)", {}, "fraOPC", {}, nullptr},
    {"cmdFoodSulfur", "Methionine", {}, "fraSulfur", {}, nullptr},
    {"cmdFoodSulfur2", "Taurine", {}, "fraSulfur", {}, nullptr},
};

// The table of antioxidant foods: column, food item, ORAC value, top to bottom.
const OracRow kOrac[] = {
    {1, "Clove ", "10 786 875"},
    {1, "Thyme", "159 590"},
    {1, "Oregano", "153 007"},
    {1, "Mountain Savory", "113 071"},
    {1, "Cinnamon", "103 448"},
    {1, "Orange", "18 898"},
    {1, "Lemon", "6 125"},
    {1, "Prunes", "5 770"},
    {1, "Spearmint", "5 398"},
    {1, "Lavender", "3 669"},
    {2, "Rosemary", "3 309"},
    {2, "Raisins", "2 830"},
    {2, "Blueberries", "2 400"},
    {2, "Kale", "1 770"},
    {2, "Strawberries", "1 540"},
    {2, "Spinach", "1 260"},
    {2, "Raspberries", "1 220"},
    {2, "Brussels Sprouts", "980"},
    {2, "Plums", "949"},
    {2, "Beets", "840"},
    {3, "Broccoli Florets", "890"},
    {3, "Oranges", "750"},
    {3, "Red Grapes", "739"},
    {3, "Red Bell Peppers", "710"},
    {3, "Cherries", "670"},
    {3, "Onions", "450"},
    {3, "Corn", "400"},
    {3, "Eggplant", "390"},
    {3, "Carrots", "210"},
};

// The food-sources pages the page opens and closes, in the order it closes them.
const QStringList kFoodPages = {"frmVitaminAContent", "frmVitaminCContent", "frmVitEContent", "frmMinSeleniumCont", "frmMinZincCont"};
// clang-format on
// --- end of tables ---

QStringList frameNames() {
    // The list is built anew on each call and keeps the order of kFrames. That order is the common
    // one for comparisons: visibleFrames reports in it, and sortedIn brings expected names into
    // it.
    QStringList names;
    for (const FrameRow& frame : kFrames)
        names.append(QString::fromUtf8(frame.name));
    return names;
}

// Finds the table row for a frame name that came in as test data. The reference points into the
// static table and stays valid for the whole run. An unknown name is an error in the test itself,
// so qFatal ends the program, and no return is needed after the loop.
const FrameRow& frameRow(const QString& name) {
    for (const FrameRow& frame : kFrames) {
        if (name == QLatin1String(frame.name))
            return frame;
    }
    qFatal("no frame %s", qPrintable(name));
}

// The same lookup for apples. Test data carries just the object name, and the test function
// fetches the full row again through here.
const AppleRow& appleRow(const QString& name) {
    for (const AppleRow& apple : kApples) {
        if (name == QLatin1String(apple.name))
            return apple;
    }
    qFatal("no apple %s", qPrintable(name));
}

// The information frames a user sees on the page, in the frame table's order.
QStringList visibleFrames(const QWidget* page) {
    QStringList visible;
    for (const QString& name : frameNames()) {
        const auto* frame = page->findChild<QWidget*>(name);
        // isVisibleTo asks whether the frame would be seen if the page were shown, so the answer
        // does not depend on the page itself being on screen. A frame that the page does not have
        // is left out in the same way as a hidden one.
        if (frame && frame->isVisibleTo(page))
            visible.append(name);
    }
    return visible;
}

// The food-sources pages that are open, in the order A, C, E, selenium, zinc.
QStringList openFoodPages() {
    QStringList open;
    for (const QString& name : kFoodPages) {
        // A page counts as open only if Forms knows it and it is visible; a page that is loaded
        // but hidden is left out.
        const Form* form = Forms::instance().find(name);
        if (form && form->isVisible())
            open.append(name);
    }
    return open;
}

// Brings a set of names into the order of a reference list, so that lists collected in different
// orders can be compared. With the order fraALA, fraFlax, fraSOD, the names fraSOD, fraALA come
// back as fraALA, fraSOD. A name given twice comes back once, and a name that the order lacks is
// dropped, so expected names must be spelt as in the tables.
QStringList sortedIn(const QStringList& order, const QStringList& names) {
    QStringList result;
    for (const QString& name : order) {
        if (names.contains(name))
            result.append(name);
    }
    return result;
}

// What a click does, as it happens: "hide fraX" and "show fraX" for the information
// frames, "close frmX" and "open frmX" for the food-sources pages.
class StepRecorder : public QObject {
public:
    // The filter sits on the application, so it sees the events of all widgets from this moment
    // on. A recorder therefore has to be created after the starting state is set up and just
    // before the click, or the preparation would be recorded as well.
    StepRecorder() { qApp->installEventFilter(this); }
    ~StepRecorder() override { qApp->removeEventFilter(this); }
    // The steps in the order the events are delivered. The test reads the list directly after the
    // click.
    QStringList steps;

protected:
    // Turns events into readable steps. As an application-wide filter it is called before the
    // watched object gets its event, and it also sees objects that are not widgets, which the cast
    // sorts out. The name decides whether a widget matters: food-sources pages have to be windows,
    // information frames have to be children.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        const QString name = widget->objectName();
        if (widget->isWindow() && kFoodPages.contains(name)) {
            if (event->type() == QEvent::Close)
                steps.append("close " + name);
            else if (event->type() == QEvent::Show)
                steps.append("open " + name);
        } else if (!widget->isWindow() && frameNames().contains(name)) {
            // HideToParent and ShowToParent are sent when a child widget itself is hidden or
            // shown, not when its window appears or disappears. Hiding a frame that is already
            // hidden sends nothing, which is why the expected steps leave out frames that were not
            // shown before the click.
            if (event->type() == QEvent::HideToParent)
                steps.append("hide " + name);
            else if (event->type() == QEvent::ShowToParent)
                steps.append("show " + name);
        }
        // Returning false lets the event go on to its receiver. Returning true would swallow it,
        // and the click would no longer have its effect.
        return false;
    }
};

// The labels of `parent` (its own, not those of frames within it) that a user can read,
// top to bottom and left to right.
QList<QLabel*> labelsOf(QWidget* parent) {
    // The search is limited to direct children, so labels inside nested frames do not mix with
    // those of the parent. The order in which findChildren returns them is that of creation, hence
    // the sort by position below.
    QList<QLabel*> labels = parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The pairs compare y first and x only when y is equal. Labels at x 120, y 20 and at x 10, y
    // 20 come out with x 10 first, while a label at x 10, y 21 comes after both.
    std::sort(labels.begin(), labels.end(),
              [](const QLabel* a, const QLabel* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    return labels;
}

// Looks for a label by its exact text among all descendants of the parent. nullptr means that no
// label has the text or that more than one has it, so a caller that gets a label also knows that
// the text appears once. Hidden labels count too.
QLabel* labelReading(QWidget* parent, const QString& text) {
    QLabel* found = nullptr;
    for (QLabel* label : parent->findChildren<QLabel*>()) {
        if (label->text() == text) {
            if (found)
                return nullptr;  // two: the text names no one place
            found = label;
        }
    }
    return found;
}

// The button standing at the left of `label`, on its first line.
QPushButton* buttonBeside(QWidget* frame, const QLabel* label) {
    // geometry() is relative to the parent of each widget, so the comparison holds for a button
    // and a label that share a parent. The first button that fits is returned, and nullptr means
    // that none does.
    for (QPushButton* button : frame->findChildren<QPushButton*>()) {
        const QRect b = button->geometry();
        // The middle of the first text line. With a label at y 100 and a font height of 16 this is
        // 108, however many lines the label wraps to. Using the centre of the whole label would
        // miss the button beside a long wrapped entry.
        const int firstLine = label->y() + label->fontMetrics().height() / 2;
        // The button must end to the left of the label, at most 30 pixels away, and span the
        // middle of the first line. QRect::right() is the last pixel inside: a button at x 10 with
        // width 20 has right 29, so a label at x 35 is 6 away and fits, while one at x 60 is 31
        // away and does not.
        if (b.right() < label->x() && label->x() - b.right() <= 30 && b.top() <= firstLine && firstLine <= b.bottom())
            return button;
    }
    return nullptr;
}

}  // namespace

// Checks the antioxidants page and its companion table against the tables above. Functions ending
// in _data supply rows that the function of the same name reads with QFETCH; mostly they pass
// object names, and the test looks up the full row again. The typical path is to open a window
// through the shared driver, stop if it does not settle, click by object name, and then compare
// visible frames and open food-sources pages with what the tables say.
class TestAntioxidants : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after every test function and again for every data row,
    // so the clicks of one row are not meant to carry over to the next. The normal placement is
    // the starting mode for all tests here.
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void theMenuOpensThePageWithEveryFrameHidden() {
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdNutrientInfo");
        driver.click(menu, "cmdAntioxidants");
        Form* page = driver.window(kPage);
        // A page that does not settle ends the test function here, so the checks below do not run
        // on it. The other tests follow the same pattern after opening a window.
        if (!driver.settled(page))
            return;
        QVERIFY(page->isVisible());
        QCOMPARE(page->windowTitle(), QString("Antioxidants"));
        QCOMPARE(visibleFrames(page), QStringList());
        QCOMPARE(openFoodPages(), QStringList());
    }

    // Each apple from two starting points: every other frame shown and every other
    // food-sources page open, where each of its steps shows, in order; and nothing shown or
    // open, where it shows its frame or opens its page and nothing else.
    void eachAppleActsAsItsRowOfTheActionTable_data() {
        // Only the name and the starting point are passed as data. The 20 apples give 40 rows, two
        // for each, and the row tag states which starting point failed.
        QTest::addColumn<QString>("apple");
        QTest::addColumn<bool>("fromEverything");
        for (const AppleRow& apple : kApples) {
            QTest::addRow("%s, everything else open", apple.name) << QString::fromUtf8(apple.name) << true;
            QTest::addRow("%s, nothing open", apple.name) << QString::fromUtf8(apple.name) << false;
        }
    }
    void eachAppleActsAsItsRowOfTheActionTable() {
        QFETCH(QString, apple);
        QFETCH(bool, fromEverything);
        const AppleRow& row = appleRow(apple);
        // A nullptr from the table becomes an empty string here. For an apple that opens a page,
        // shows is empty, so no frame name equals it and all fourteen frames are shown in the
        // preparation below.
        const QString shows = QString::fromUtf8(row.shows);
        const QString opens = QString::fromUtf8(row.opens);
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        QStringList framesBefore;
        QStringList pagesBefore;
        // Everything but the apple's own target is put on screen, so that the target's appearance
        // is a real change and sends an event. For cmdFoodSOD this means thirteen frames and,
        // since it opens no page, all five food-sources pages.
        if (fromEverything) {
            for (const QString& frame : frameNames()) {
                if (frame != shows) {
                    // The frames are shown directly rather than through their apples, because many
                    // apples hide the other frames and the full set could not be built up with
                    // them.
                    driver.control(page, frame)->show();
                    framesBefore.append(frame);
                }
            }
            for (const QString& food : kFoodPages) {
                if (food != opens) {
                    driver.open(food);
                    pagesBefore.append(food);
                }
            }
            // Opening the food-sources pages may have moved the activation to them. The page is
            // made active again before the click, so that the check at the end of the test
            // concerns the effect of the click.
            page->activateWindow();
        }

        StepRecorder recorder;
        driver.click(page, apple);
        // Builds the exact event sequence from the table row. A hide or close is expected only if
        // its target was showing; otherwise an empty string holds the place and is removed
        // afterwards. From everything open, cmdFoodGermanium gives 13 hides, one show and 5
        // closes, 19 steps in all; from nothing open, the single step "show fraGermanium" is left.
        QStringList expected;
        for (const QString& frame : test::strings(row.hides))
            expected.append(framesBefore.contains(frame) ? "hide " + frame : QString());
        if (!shows.isEmpty())
            expected.append("show " + shows);
        for (const QString& food : test::strings(row.closes))
            expected.append(pagesBefore.contains(food) ? "close " + food : QString());
        if (!opens.isEmpty())
            expected.append("open " + opens);
        expected.removeAll(QString());
        // Comparing the complete lists covers the order as well as any extra step, such as a frame
        // that is hidden and shown again, which the end state alone would not reveal.
        QCOMPARE(recorder.steps, expected);

        // Works out the end state separately: what was shown before, minus what the row hides,
        // plus what it shows. For cmdFoodOPC, which hides nothing, thirteen frames were shown
        // before and all fourteen are expected afterwards. The new frame is appended at the end,
        // so the list has to be sorted before it is compared.
        QStringList frames = framesBefore;
        for (const QString& frame : test::strings(row.hides))
            frames.removeAll(frame);
        if (!shows.isEmpty())
            frames.append(shows);
        QCOMPARE(visibleFrames(page), sortedIn(frameNames(), frames));
        // The same calculation for the food-sources pages. For an apple with an empty closes list,
        // the pages that were open before must all still be open.
        QStringList pages = pagesBefore;
        for (const QString& food : test::strings(row.closes))
            pages.removeAll(food);
        if (!opens.isEmpty())
            pages.append(opens);
        QCOMPARE(openFoodPages(), sortedIn(kFoodPages, pages));
        // The click must leave the page itself in place, and as the same instance, not a reloaded
        // one.
        QCOMPARE(Forms::instance().find(kPage), page);
        // Window activation arrives through the event loop and may come after the click has
        // returned, so the comparison is repeated until it holds or the time limit is reached.
        if (!opens.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), Forms::instance().find(opens),
                                      velmora::test::kEventsComeWithin);
    }

    // After each click of a sequence, the frames a user sees and the food-sources pages
    // that are open. A step "click: frames / pages" clicks a control of the page; "+name"
    // opens a food-sources page from elsewhere.
    void clickSequences_data() {
        // Each row is a list of steps that build on one another, because the state of the page
        // carries over from step to step. The frames before the slash may be written in any order,
        // as they are sorted before the comparison. The pages after the slash are compared as
        // written and have to follow the order of kFoodPages.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("Methionine and Taurine show one frame")
            << QStringList{"cmdFoodSulfur: fraSulfur /", "cmdCloseSulfur: /", "cmdFoodSulfur2: fraSulfur /",
                           "cmdFoodSulfur: fraSulfur /"};
        // The Flavonoids apple has an empty hides list, so the SOD frame stays shown beneath it.
        // This row and the next close the two frames in opposite orders to show that neither Close
        // button touches the other frame.
        QTest::newRow("SOD, then Flavonoids; closing SOD leaves Flavonoids") << QStringList{
            "cmdFoodSOD: fraSOD /", "cmdFoodFlavonoids: fraFlavonoids fraSOD /", "cmdCloseSOD: fraFlavonoids /"};
        QTest::newRow("SOD, then Flavonoids; closing Flavonoids leaves SOD") << QStringList{
            "cmdFoodSOD: fraSOD /", "cmdFoodFlavonoids: fraFlavonoids fraSOD /", "cmdCloseFlavonoids: fraSOD /"};
        // The counterpart to the rows above: Curcumin lists fraSOD among the frames it hides, so
        // one frame is left instead of two.
        QTest::newRow("SOD, then Curcumin") << QStringList{"cmdFoodSOD: fraSOD /", "cmdFoodCurcumin: fraCurcumin /"};
        // Four pages are opened without the apples, since a food-sources apple would close the
        // others. The ALA apple has an empty closes list and leaves all four open; the Vitamin C
        // apple then hides the frame, closes the four and opens its own page.
        QTest::newRow("a frame open, then Vitamin C")
            << QStringList{"+frmVitaminAContent: / frmVitaminAContent",
                           "+frmVitEContent: / frmVitaminAContent frmVitEContent",
                           "+frmMinSeleniumCont: / frmVitaminAContent frmVitEContent frmMinSeleniumCont",
                           "+frmMinZincCont: / frmVitaminAContent frmVitEContent frmMinSeleniumCont frmMinZincCont",
                           "cmdFoodALA: fraALA / frmVitaminAContent frmVitEContent frmMinSeleniumCont frmMinZincCont",
                           "cmdFoodC: / frmVitaminCContent"};
        QTest::newRow("Coenzyme Q10 closes the selenium page")
            << QStringList{"cmdFoodSelenium: / frmMinSeleniumCont", "cmdQ10: fraQ10 /"};
        QTest::newRow("Coenzyme Q10 closes a selenium page opened elsewhere")
            << QStringList{"+frmMinSeleniumCont: / frmMinSeleniumCont", "cmdQ10: fraQ10 /"};
        QTest::newRow("the five food-sources apples in turn")
            << QStringList{"cmdFoodA: / frmVitaminAContent", "cmdFoodC: / frmVitaminCContent",
                           "cmdFoodE: / frmVitEContent",     "cmdFoodSelenium: / frmMinSeleniumCont",
                           "cmdFoodZinc: / frmMinZincCont",  "cmdFoodA: / frmVitaminAContent"};
        // OPC neither hides frames nor closes pages, so the vitamin E page stays open. Germanium
        // does both: it hides fraOPC and closes that page.
        QTest::newRow("a frame that hides nothing stays over a food-sources page") << QStringList{
            "cmdFoodE: / frmVitEContent", "cmdFoodOPC: fraOPC / frmVitEContent", "cmdFoodGermanium: fraGermanium /"};
        // Glutathione comes first because its apple hides the other thirteen frames. Cartenoids
        // and Gamma-Linoleic Acid hide nothing, so the frames add up to three and can then be
        // closed one at a time.
        QTest::newRow("Close hides only its own frame")
            << QStringList{"cmdFoodGlutathione: fraGlutathione /",
                           "cmdFoodCartenoids: fraCartenoids fraGlutathione /",
                           "cmdFoodFlax: fraCartenoids fraFlax fraGlutathione /",
                           "cmdCloseCartenoids: fraFlax fraGlutathione /",
                           "cmdCloseGlutathione: fraFlax /",
                           "cmdCloseFlax: /"};
    }
    void clickSequences() {
        QFETCH(QStringList, steps);
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        for (const QString& step : std::as_const(steps)) {
            // Splits the step at its first colon. "cmdFoodALA: fraALA / frmVitEContent" gives the
            // action "cmdFoodALA" and the expectation " fraALA / frmVitEContent".
            const QString action = step.section(':', 0, 0);
            const QString expected = step.section(':', 1);
            if (action.startsWith('+'))
                driver.open(action.mid(1));
            else
                driver.click(page, action);
            // SkipEmptyParts absorbs the blanks around the slash. An expectation of " /" therefore
            // yields two empty lists, meaning no frame shown and no page open.
            const QStringList frames = expected.section('/', 0, 0).split(' ', Qt::SkipEmptyParts);
            const QStringList pages = expected.section('/', 1).split(' ', Qt::SkipEmptyParts);
            QVERIFY2(visibleFrames(page) == sortedIn(frameNames(), frames),
                     qPrintable(step + ": frames shown " + visibleFrames(page).join(' ')));
            // Here the expected list is not sorted: openFoodPages already reports in the order of
            // kFoodPages, and the steps are written in that order.
            QVERIFY2(openFoodPages() == pages, qPrintable(step + ": pages open " + openFoodPages().join(' ')));
        }
    }

    // A second click on a food-sources apple brings its page forward as it is: the same
    // instance, loaded once.
    void theSameAppleTwiceKeepsOnePage_data() {
        QTest::addColumn<QString>("apple");
        for (const AppleRow& apple : kApples) {
            // Limits the rows to the apples that open a page, which are the five for vitamins A, C
            // and E, selenium and zinc.
            if (apple.opens)
                QTest::newRow(apple.name) << QString::fromUtf8(apple.name);
        }
    }
    void theSameAppleTwiceKeepsOnePage() {
        QFETCH(QString, apple);
        const QString opens = QString::fromUtf8(appleRow(apple).opens);
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        driver.click(page, apple);
        // The QPointer becomes null if the form is destroyed. If the second click replaced the
        // page by a new one, the comparison below would then fail instead of working with a
        // dangling pointer.
        QPointer<Form> opened = Forms::instance().find(opens);
        QVERIFY(opened);
        // A mark on this one instance. A freshly created form would not have the property, and
        // toInt() would return 0 instead of 7, even if the new form happened to lie at the same
        // address.
        opened->setProperty("marker", 7);
        // The first click may have left the opened page active. The page gets the activation back,
        // and the test waits for it, because otherwise the last check could pass without the
        // second click having brought anything forward.
        page->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), page, velmora::test::kEventsComeWithin);
        driver.click(page, apple);
        QCOMPARE(Forms::instance().find(opens), opened.data());
        QCOMPARE(opened->property("marker").toInt(), 7);
        QCOMPARE(openFoodPages(), QStringList{opens});
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), opened.data(), velmora::test::kEventsComeWithin);
    }

    // Of two frames shown over one place, the one shown last is the one a user reads.
    void theFrameShownLastLiesOnTop_data() {
        // The rows cover both orders of one pair and, with OPC clicked twice, a frame that is
        // already shown when its apple is clicked again. In that case showing alone changes
        // nothing, so the frame also has to be raised above Flax.
        QTest::addColumn<QStringList>("clicks");
        QTest::newRow("Methionine, then Cartenoids") << QStringList{"cmdFoodSulfur", "cmdFoodCartenoids"};
        QTest::newRow("Cartenoids, then Methionine") << QStringList{"cmdFoodCartenoids", "cmdFoodSulfur"};
        QTest::newRow("SOD, then Flavonoids") << QStringList{"cmdFoodSOD", "cmdFoodFlavonoids"};
        QTest::newRow("OPC, Flax, then OPC again") << QStringList{"cmdFoodOPC", "cmdFoodFlax", "cmdFoodOPC"};
        QTest::newRow("Glutathione, Gamma-Linoleic Acid, Taurine")
            << QStringList{"cmdFoodGlutathione", "cmdFoodFlax", "cmdFoodSulfur2"};
    }
    void theFrameShownLastLiesOnTop() {
        QFETCH(QStringList, clicks);
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        for (const QString& click : std::as_const(clicks))
            driver.click(page, click);
        // The content area that holds the frames. The rectangles computed from the frames'
        // geometry are used as points in its coordinates, which childAt expects.
        auto* content = driver.control(page, "fraResize");
        // The frame that belongs to the last click has to be on top, so the last name in each row
        // must be an apple that shows a frame.
        auto* top = driver.control(page, QString::fromUtf8(appleRow(clicks.last()).shows));
        for (const QString& name : visibleFrames(page)) {
            if (name == top->objectName())
                continue;
            const QRect overlap = top->geometry() & driver.control(page, name)->geometry();
            // Without a common area the points below would say nothing about which frame lies
            // above the other, so an empty overlap counts as a failure.
            QVERIFY2(!overlap.isEmpty(), qPrintable(name + " does not overlap " + top->objectName()));
            // Three points are probed: the centre, a point two pixels in from the top left corner,
            // and the bottom right corner. QRect::bottomRight() is the last pixel inside the
            // rectangle, so it needs no inset to lie within both frames.
            for (const QPoint& at : {overlap.center(), overlap.topLeft() + QPoint(2, 2), overlap.bottomRight()}) {
                QWidget* seen = content->childAt(at);
                // childAt returns the innermost widget at the point, which may be a label or a
                // group box within the frame. The check therefore accepts the frame itself or
                // anything inside it.
                QVERIFY2(seen && (seen == top || top->isAncestorOf(seen)),
                         qPrintable(QString("at (%1, %2) a user sees %3, not %4")
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(seen ? seen->objectName() : QString("nothing"), top->objectName())));
            }
        }
    }

    // The fourteen frames lie over the middle of the list at one left edge and width, each
    // at a top of its own, so any two overlap and none hides another exactly.
    void theFramesShareTheirLeftEdgeAndWidthAtTopsOfTheirOwn() {
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        // Maps each top seen so far to the name of its frame, so that a failure can name both
        // frames that share it.
        QHash<int, QString> tops;
        // The first frame in the table sets the left edge and width that the others are measured
        // against.
        const QRect first = driver.control(page, QString::fromUtf8(kFrames[0].name))->geometry();
        for (const FrameRow& frame : kFrames) {
            const QString name = QString::fromUtf8(frame.name);
            const QRect rect = driver.control(page, name)->geometry();
            QCOMPARE(rect.left(), first.left());
            QCOMPARE(rect.width(), first.width());
            QVERIFY2(!tops.contains(rect.top()), qPrintable(name + " has the top of " + tops.value(rect.top())));
            tops.insert(rect.top(), name);
            // Since left edge and width are equal, two frames overlap exactly when their vertical
            // ranges meet. The loop runs over the full table and also compares a frame with
            // itself, which holds for any rectangle that is not empty.
            for (const FrameRow& other : kFrames) {
                const QRect otherRect = driver.control(page, QString::fromUtf8(other.name))->geometry();
                QVERIFY2(rect.intersects(otherRect), qPrintable(name + " does not overlap " + other.name));
            }
        }
    }

    // Each frame: its heading, its texts top to bottom (a label and its text side by
    // side), and a "Close" at its bottom right that hides it and nothing else.
    void everyFrameShowsItsHeadingAndTexts_data() {
        QTest::addColumn<QString>("frame");
        for (const FrameRow& frame : kFrames)
            QTest::newRow(frame.name) << QString::fromUtf8(frame.name);
    }
    void everyFrameShowsItsHeadingAndTexts() {
        QFETCH(QString, frame);
        const FrameRow& row = frameRow(frame);
        // Finds the first apple in table order that shows this frame. For fraSulfur, which two
        // apples show, that is cmdFoodSulfur. The frame is opened through this apple, so the test
        // also needs every frame to be reachable by a click.
        QString apple;
        for (const AppleRow& a : kApples) {
            // Apples that open a page have no frame, and their nullptr is replaced by an empty
            // string. A frame name is never empty here, so such an apple cannot match.
            if (frame == QLatin1String(a.shows ? a.shows : "")) {
                apple = QString::fromUtf8(a.name);
                break;
            }
        }
        QVERIFY(!apple.isEmpty());
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        driver.click(page, apple);
        QWidget* outer = driver.control(page, frame);
        QVERIFY(outer->isVisible());
        // The outer widget must hold exactly one group box as a direct child. The heading, the
        // texts and the Close button belong to that inner box, and the positions below are
        // relative to it.
        const auto inner = outer->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(inner.size(), 1);
        QCOMPARE(inner.first()->title(), QString::fromUtf8(row.heading));

        const QList<QLabel*> labels = labelsOf(inner.first());
        // The count is compared first, so that the index used for both lists in the loop stays in
        // range, and so that an additional label in the frame is noticed.
        QCOMPARE(labels.size(), qsizetype(row.lines.size()));
        const QLabel* previous = nullptr;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const Line& line = row.lines[size_t(i)];
            const QLabel* label = labels[i];
            QVERIFY(label->isVisible());
            // A line with text must match exactly. For a nullptr line the wording is left open,
            // and the label only has to hold more than 80 characters.
            if (line.text)
                QCOMPARE(label->text(), QString::fromUtf8(line.text));
            else
                QVERIFY2(label->text().size() > 80, qPrintable(label->objectName() + " holds no paragraph"));
            // In fraALA, "Broccoli, Spinach, Organ meats." must have the same y as "Food sources:
            // " and start beyond its right edge, while "Benefits:" must start below the label
            // before it. A label may neither overlap the one before it nor sit at a slightly
            // different height beside it.
            if (previous && line.besidePrevious) {
                QCOMPARE(label->y(), previous->y());
                QVERIFY(label->x() > previous->geometry().right());
            } else if (previous) {
                QVERIFY2(label->y() > previous->geometry().bottom(), qPrintable(label->objectName()));
            }
            previous = label;
        }

        auto* close = driver.control<QPushButton>(page, QString::fromUtf8(row.close));
        QCOMPARE(close->parentWidget(), inner.first());
        QCOMPARE(close->text(), QString("Close"));
        // The labels are sorted from top to bottom, so lying below the last of them places the
        // button under all the texts. The next check allows fewer than 30 pixels to the right
        // edge: in a box 400 wide, a button whose right is 380 leaves 20 and passes.
        QVERIFY(close->y() > labels.last()->geometry().bottom());
        QVERIFY(inner.first()->width() - close->geometry().right() < 30);

        // Close hides this frame and leaves every other as it was.
        for (const QString& name : frameNames())
            driver.control(page, name)->show();
        driver.click(page, close->objectName());
        QStringList others = frameNames();
        others.removeAll(frame);
        QCOMPARE(visibleFrames(page), others);
        QCOMPARE(openFoodPages(), QStringList());
    }

    // Every entry of the list, in its column under its heading, with its apple beside it
    // or none; the apples all look alike and say "FoodSources".
    void everyListEntryHasItsButtonOrNone_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        // The entry names the data row, and the heading takes its place for "Special Herbs", which
        // has no entry. Missing texts and buttons arrive in the test as empty strings.
        for (const ListRow& row : kList)
            QTest::newRow(row.entry ? row.entry : row.heading)
                << QString::fromUtf8(row.column) << QString::fromUtf8(row.heading) << QString::fromUtf8(row.entry)
                << QString::fromUtf8(row.button);
    }
    void everyListEntryHasItsButtonOrNone() {
        QFETCH(QString, column);
        QFETCH(QString, heading);
        QFETCH(QString, entry);
        QFETCH(QString, button);
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        auto* list = driver.control<QGroupBox>(page, "Frame2");
        // A label is searched for only if the row names one. A null pointer after this line means
        // either that the row has no such text or that the text was not found exactly once; the
        // checks below tell the two apart by the string.
        QLabel* headingLabel = heading.isEmpty() ? nullptr : labelReading(list, heading);
        QLabel* entryLabel = entry.isEmpty() ? nullptr : labelReading(list, entry);
        if (!heading.isEmpty()) {
            QVERIFY2(headingLabel, "the heading is not shown once");
            QVERIFY(headingLabel->isVisible());
            QVERIFY(headingLabel->font().bold());
        }
        if (!entry.isEmpty()) {
            QVERIFY2(entryLabel, "the entry is not shown once");
            QVERIFY(entryLabel->isVisible());
            QVERIFY(!entryLabel->font().bold());
            // The position under the heading is checked in the row that starts a group, the only
            // one that carries the heading. The entry must lie lower and may be indented, but must
            // not start further left.
            if (headingLabel) {
                QVERIFY(headingLabel->y() < entryLabel->y());
                QVERIFY(headingLabel->x() <= entryLabel->x());
            }
        }
        // Where a row has both texts, the apple belongs to the entry, so the heading must have
        // none beside it.
        if (headingLabel && entryLabel)
            QVERIFY2(!buttonBeside(list, headingLabel), "a button stands beside the heading");
        // "Special Herbs" has no entry, so its apple cmdHerbs is looked for beside the heading
        // itself.
        QLabel* beside = entryLabel ? entryLabel : headingLabel;
        QPushButton* apple = buttonBeside(list, beside);
        if (button.isEmpty()) {
            // On the passing path the pointer is null, so the message reads the button's name only
            // when there is a button.
            QVERIFY2(!apple, qPrintable(apple ? apple->objectName() + " stands beside it" : QString()));
            return;
        }
        QVERIFY2(apple, "no button beside it");
        QCOMPARE(apple->objectName(), button);
        QVERIFY(apple->isVisible());
        QCOMPARE(apple->toolTip(), QString("FoodSources"));
        QCOMPARE(apple->text(), QString());
        QVERIFY(!apple->icon().isNull());
        const auto reference = driver.control<QPushButton>(page, "cmdFoodA");
        // Each button has its own QIcon object, and icons offer no comparison by content. Both are
        // therefore drawn at 20 by 20 and compared as images, with the vitamin A apple as the
        // reference for the others.
        QCOMPARE(apple->icon().pixmap(20, 20).toImage(), reference->icon().pixmap(20, 20).toImage());
        Q_UNUSED(column);
    }

    // The three columns stand side by side, each read top to bottom in the list's order;
    // the list holds the 20 apples and no other button.
    void theListStandsInThreeColumns() {
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        auto* list = driver.control<QGroupBox>(page, "Frame2");
        QCOMPARE(list->title(), QString("List of Antioxidants"));
        // Collects the columns in the order in which they first appear in kList. The comparison
        // below with left, middle, right therefore also fixes the order of the table's blocks.
        QStringList columns;
        QHash<QString, QList<QLabel*>> labels;
        QStringList apples;
        for (const ListRow& row : kList) {
            const QString column = QString::fromUtf8(row.column);
            if (!columns.contains(column))
                columns.append(column);
            // The heading goes in before the entry, so the collected labels follow the reading
            // order that the positions are checked against. Empty places in the row are skipped.
            for (const char* text : {row.heading, row.entry}) {
                if (text) {
                    QLabel* label = labelReading(list, QString::fromUtf8(text));
                    QVERIFY2(label, text);
                    labels[column].append(label);
                }
            }
            if (row.button)
                apples.append(QString::fromUtf8(row.button));
        }
        QCOMPARE(columns, QStringList({"left", "middle", "right"}));
        // Starting at -1 lets the first column begin at x 0. After that the leftmost label of a
        // column must start beyond the rightmost edge of the column before it.
        int previousRight = -1;
        for (const QString& column : std::as_const(columns)) {
            // Starting values for the search for the smallest x and the largest right edge, chosen
            // so that the first label replaces them.
            int left = INT_MAX;
            int right = 0;
            const QList<QLabel*>& inColumn = labels[column];
            for (qsizetype i = 0; i < inColumn.size(); ++i) {
                left = std::min(left, inColumn[i]->x());
                right = std::max(right, inColumn[i]->geometry().right());
                if (i > 0)
                    QVERIFY2(inColumn[i]->y() > inColumn[i - 1]->geometry().bottom(), qPrintable(inColumn[i]->text()));
            }
            QVERIFY2(left > previousRight, qPrintable(column));
            previousRight = right;
        }
        // Compares three sources as sorted lists: the buttons really in the list box, the buttons
        // named in kList and the apples in kApples. A new apple therefore needs a row in both
        // tables, and a name listed twice is noticed as well.
        QStringList buttons;
        for (const QPushButton* button : list->findChildren<QPushButton*>())
            buttons.append(button->objectName());
        buttons.sort();
        apples.sort();
        QCOMPARE(buttons, apples);
        QStringList acting;
        for (const AppleRow& apple : kApples)
            acting.append(QString::fromUtf8(apple.name));
        acting.sort();
        QCOMPARE(acting, apples);
    }

    void thePageShowsItsTexts() {
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        QCOMPARE(page->windowTitle(), QString("Antioxidants"));
        QCOMPARE(driver.shownText(page, "lblTitle"), QString("Antioxidants"));
        // labelReading returns a label only if its text appears once on the page, so this also
        // rules out a second copy.
        QVERIFY(labelReading(page, "(Click on the Apple Icons to view Antioxidant Food Sources.)"));
        QLabel* note = labelReading(page,
                                    "Interesting Note: Uric Acid has even been found to have antioxidant properties!");
        QVERIFY(note);
        QVERIFY(note->alignment() & Qt::AlignHCenter);
        QCOMPARE(driver.shownText(page, "cmdAntioxidants2"),
                 QString("View Highest Antioxidant Foods, Spices and Herbs"));
        QCOMPARE(driver.shownText(page, "cmdClose"), QString("Close"));
        // The introduction: three sentences above the list.
        const QString intro = driver.shownText(page, "lblIntro");
        // Splits after a full stop and a blank when a capital letter follows. The lookahead leaves
        // the capital in the next part, and a full stop before a small letter does not split.
        // Three parts stand for three sentences.
        QCOMPARE(intro.split(QRegularExpression("\\. (?=[A-Z])")).size(), 3);
        QVERIFY(intro.endsWith('.'));
        QVERIFY(driver.control(page, "lblIntro")->geometry().bottom() < driver.control(page, "Frame2")->y());
    }

    void theTableShowsItsTexts() {
        Form* table = driver.open(kTable);
        if (!driver.settled(table))
            return;
        QCOMPARE(table->windowTitle(), QString("Antioxidants"));
        QCOMPARE(driver.shownText(table, "lblTitle"), QString("Highest Antioxidant Foods, Spices and Herbs"));
        const QString studies = driver.shownText(table, "lblStudies");
        QVERIFY(studies.contains("13 to 25 %"));
        // The full stop at the very end has no blank after it and is not counted, so a count of 0
        // means that no further sentence follows.
        QCOMPARE(studies.count(". "), 0);  // one sentence
        const QString orac = driver.shownText(table, "lblORAC");
        QVERIFY(orac.startsWith("ORAC refers to Oxygen Radical Absorbance Capacity. "));
        QVERIFY(orac.contains("National Institute on Aging"));
        QVERIFY(orac.contains("Tufts University"));
        QVERIFY(labelReading(table,
                             "Also high on the antioxidant scale are: Avocados, Cabbage, Citrus fruit, Green "
                             "Tea, Legumes, Garlic, Seaweed, Tomatoes, Ginkgo Biloba, Burdock, Silymarin "
                             "(Milk thistle)."));
        QCOMPARE(driver.shownText(table, "cmdBack"), QString("<"));
        QCOMPARE(driver.shownText(table, "cmdClose"), QString("Close"));

        // Three books beside "Antioxidant References:", each a title and a year that the
        // sources document lists, as the note under them says.
        QLabel* heading = labelReading(table, "Antioxidant References:");
        QVERIFY(heading);
        QLabel* note = labelReading(table,
                                    "Complete book/publishing information can be found in 'Sources' (main menu).");
        QVERIFY(note);
        QVERIFY(note->y() > heading->geometry().bottom());
        QFile sources(":/documents/Sources.rtf");
        QVERIFY(sources.open(QIODevice::ReadOnly));
        // The sources document is turned into plain text and split into lines. Each line is then
        // treated as one work, so title, year and the other details must be found in the same
        // line.
        const QStringList works = rtf::plainText(sources.readAll()).split('\n');
        QStringList beside;
        for (QLabel* label : table->findChildren<QLabel*>()) {
            // A reference is recognised by its place: it starts to the right of the heading and
            // lies from the height of the heading down to just above the note. Its object name
            // does not matter.
            if (label->x() > heading->geometry().right() && label->y() >= heading->y() && label->y() < note->y())
                beside.append(label->text());
        }
        QCOMPARE(beside.size(), 3);
        for (const QString& reference : std::as_const(beside)) {
            // The first part is the title and the last the year; whatever stands between them
            // stays in parts. "Title, Name, 1999" leaves "Name". If there is no comma at all, the
            // year stays empty and the pattern below rejects the reference.
            QStringList parts = reference.split(", ");
            const QString title = parts.takeFirst();
            const QString year = parts.isEmpty() ? QString() : parts.takeLast();
            QVERIFY2(QRegularExpression("^(19|20)\\d\\d$").match(year).hasMatch(), qPrintable(reference));
            // A line matches if it contains the title and the year, each followed by a full stop,
            // and all the remaining parts regardless of case. When no parts remain, std::all_of is
            // true and title and year decide alone.
            const bool listed = std::any_of(works.begin(), works.end(), [&](const QString& work) {
                return work.contains(title + ".") && work.contains(year + ".") &&
                       std::all_of(parts.begin(), parts.end(),
                                   [&](const QString& part) { return work.contains(part, Qt::CaseInsensitive); });
            });
            QVERIFY2(listed, qPrintable(reference + " is not in the sources document"));
        }
    }

    // The table's three column pairs, each headed "Food Item" and "ORAC", read top to
    // bottom, against the rows written down above; the values centred beside their foods.
    void theTableHoldsItsRowsColumnByColumn() {
        Form* table = driver.open(kTable);
        if (!driver.settled(table))
            return;
        auto* frame = driver.control<QGroupBox>(table, "Frame4");
        QCOMPARE(frame->title(), QString());
        // The heads are cells of a table, the foods and values labels: read as a reader sees them.
        const QList<test::TextBox> texts = test::WindowDriver::textBoxes(frame);
        QList<test::TextBox> foodHeads;
        QList<test::TextBox> valueHeads;
        for (const test::TextBox& t : texts) {
            if (t.text == "Food Item")
                foodHeads.append(t);
            else if (t.text == "ORAC")
                valueHeads.append(t);
        }
        // Sorting both groups of heads from left to right makes index 0 belong to column 1 of
        // kOrac, and so on. The size checks below come before any indexing.
        const auto byX = [](const test::TextBox& a, const test::TextBox& b) { return a.box.x() < b.box.x(); };
        std::sort(foodHeads.begin(), foodHeads.end(), byX);
        std::sort(valueHeads.begin(), valueHeads.end(), byX);
        QCOMPARE(foodHeads.size(), 3);
        QCOMPARE(valueHeads.size(), 3);
        // Collects the texts of one column: those whose box starts at exactly the same x as the
        // head and lies below it, sorted from top to bottom. A cell shifted by a single pixel
        // would be missing from the result and fail the comparison of the texts.
        const auto cellsUnder = [&](const test::TextBox& head) {
            QList<test::TextBox> cells;
            for (const test::TextBox& t : texts) {
                if (t.box.x() == head.box.x() && t.box.y() > head.box.y())
                    cells.append(t);
            }
            std::sort(cells.begin(), cells.end(),
                      [](const test::TextBox& a, const test::TextBox& b) { return a.box.y() < b.box.y(); });
            return cells;
        };
        int shown = 0;
        for (int column = 1; column <= 3; ++column) {
            QStringList foods;
            QStringList values;
            for (const OracRow& row : kOrac) {
                if (row.column == column) {
                    foods.append(QString::fromUtf8(row.food));
                    values.append(QString::fromUtf8(row.value));
                }
            }
            const QList<test::TextBox> foodCells = cellsUnder(foodHeads[column - 1]);
            const QList<test::TextBox> valueCells = cellsUnder(valueHeads[column - 1]);
            QVERIFY(valueHeads[column - 1].box.x() > foodHeads[column - 1].box.x());
            QStringList foodTexts;
            QStringList valueTexts;
            for (const test::TextBox& cell : foodCells)
                foodTexts.append(cell.text);
            for (const test::TextBox& cell : valueCells)
                valueTexts.append(cell.text);
            // These two comparisons also fix the lengths. Both expected lists come from the same
            // rows, so food and value cells are equally many afterwards, and the loop may index
            // both with i.
            QCOMPARE(foodTexts, foods);
            QCOMPARE(valueTexts, values);
            for (qsizetype i = 0; i < foodCells.size(); ++i) {
                QVERIFY(foodCells[i].visible);
                // A value must stand at the height of its food, so that a reader pairs them
                // correctly. Two lists with the right texts but shifted against each other would
                // pass the comparison above.
                QCOMPARE(valueCells[i].box.y(), foodCells[i].box.y());
                QVERIFY(valueCells[i].alignment & Qt::AlignHCenter);
                ++shown;
            }
        }
        // The columns hold 10, 10 and 9 rows, 29 in all. A row with a column number outside 1 to 3
        // would be skipped by the loop and show up here as a difference.
        QCOMPARE(shown, int(std::size(kOrac)));
    }

    // The page leads to the table and closes; "<" opens a fresh page, all frames hidden,
    // and closes the table; "Close" on the table leaves no antioxidant page open.
    void theTableAndThePageLeadToEachOther() {
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdNutrientInfo");
        driver.click(menu, "cmdAntioxidants");
        // The page is destroyed later in this test, and the QPointer turns null when that happens,
        // which is what the wait below looks for.
        QPointer<Form> page = driver.window(kPage);
        if (!driver.settled(page))
            return;
        // Two frames are left showing before the page is given up: ALA first, then OPC, which
        // hides nothing. The later check that no frame is visible can then tell a fresh page from
        // the old one.
        driver.click(page, "cmdFoodALA");
        driver.click(page, "cmdFoodOPC");
        driver.click(page, "cmdAntioxidants2");
        // The object may be deleted only after the click has returned, so the test waits for it
        // while events are processed.
        QTRY_VERIFY_WITH_TIMEOUT(!page, velmora::test::kEventsComeWithin);
        QVERIFY(!Forms::instance().find(kPage));
        Form* table = driver.window(kTable);
        if (!driver.settled(table))
            return;

        QPointer<Form> tableBefore = table;
        driver.click(table, "cmdBack");
        // Forms must have dropped the table as soon as the click returns; only the destruction of
        // the object, checked next, is given time.
        QVERIFY(!Forms::instance().find(kTable));
        QTRY_VERIFY_WITH_TIMEOUT(!tableBefore, velmora::test::kEventsComeWithin);
        Form* fresh = driver.window(kPage);
        if (!driver.settled(fresh))
            return;
        QCOMPARE(visibleFrames(fresh), QStringList());

        driver.click(fresh, "cmdAntioxidants2");
        if (!driver.settled(driver.window(kTable)))
            return;
        // The table is addressed by name here instead of through a pointer, since this second
        // table is a new window and the earlier variable refers to the first one.
        driver.click(kTable, "cmdClose");
        QVERIFY(!Forms::instance().find(kTable));
        QVERIFY(!Forms::instance().find(kPage));
        // The menu was opened at the start and must outlast the changes between page and table.
        QVERIFY(Forms::instance().find("frmMenu"));
    }

    // "Close" closes the page alone: the food-sources pages opened from it stay.
    void closingThePageLeavesItsFoodSourcesPagesOpen() {
        Form* page = driver.open(kPage);
        if (!driver.settled(page))
            return;
        driver.click(page, "cmdFoodZinc");
        driver.click(page, "cmdClose");
        QVERIFY(!Forms::instance().find(kPage));
        QCOMPARE(openFoodPages(), QStringList{"frmMinZincCont"});
    }

    void thePlacementModeDecidesTheWindowState_data() { test::WindowDriver::addPlacementRows({kPage, kTable}); }
    // 11880 x 8010 twips; the table page is higher by the caution under its list of foods, a
    // paragraph's gap under the text above it.
    void thePlacementModeDecidesTheWindowState() {
        QFETCH(QString, page);
        // At 15 twips to the pixel, 11880 / 15 is 792 and 8010 / 15 is 534. The table is 42 pixels
        // higher at the same width.
        driver.checkPlacement(page == kTable ? QSize(792, 576) : QSize(792, 534));
    }

    // Resize steps 50 ms apart keep the content hidden; it shows 80 ms after the last.
    void theResizeGuardWaitsEightyMillisecondsAfterTheLastResize_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("antioxidants") << kPage;
        QTest::newRow("table") << kTable;
    }
    void theResizeGuardWaitsEightyMillisecondsAfterTheLastResize() {
        QFETCH(QString, page);
        // The window is loaded without being shown, so that the timer can be checked before any
        // resize. Showing it first could already start the wait.
        Form* window = Forms::instance().load(page);
        QVERIFY(window);
        QVERIFY(!driver.control<platform::Delay>(window, "Timer1")->isActive());  // nothing to wait for before a resize
        window->show();
        driver.checkResizeGuard(window, 80);
    }

    // Escape on the page or on one of its controls ends the program through the orderly
    // exit: every window closes and the program ends.
    void escapeEndsTheProgram_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focus");  // the control that has the key, or the window
        QTest::newRow("antioxidants page") << kPage << "";
        QTest::newRow("antioxidants page, on an apple") << kPage << "cmdFoodA";
        QTest::newRow("table") << kTable << "";
        QTest::newRow("table, on Close") << kTable << "cmdClose";
    }
    void escapeEndsTheProgram() {
        QFETCH(QString, page);
        QFETCH(QString, focus);
        // The menu and a food-sources page are opened in addition, so that the check for an empty
        // list of loaded forms covers more than the window that receives the key.
        driver.open("frmMenu");
        Form* foodPage = driver.open("frmVitaminAContent");
        Form* window = driver.open(page);
        if (!driver.settled(window))
            return;
        QWidget* target = focus.isEmpty() ? window : driver.control(window, focus);
        // An ordinary key comes first and must leave the program and the window alone. This shows
        // that the effect below belongs to Escape and not to any key press.
        QTest::keyClick(target, Qt::Key_A);
        QCOMPARE(driver.seams().endProgramCalls, 0);
        QVERIFY(Forms::instance().find(page));
        QTest::keyClick(target, Qt::Key_Escape);
        // The end of the program is counted by the driver's seam and does not stop the test
        // process. A count of exactly 1 also rules out that one key press triggers the exit twice.
        // The forms are gone by now, so window and target must not be used from here on.
        QCOMPARE(driver.seams().endProgramCalls, 1);
        QVERIFY(Forms::instance().loaded().isEmpty());
        Q_UNUSED(foodPage);
    }

private:
    // Shared by all tests of the class and started afresh by init, so a test must not rely on
    // windows opened in another.
    test::WindowDriver driver;
};

// The class is declared with Q_OBJECT in a source file instead of a header, so its generated moc
// code has to be included here, after the class definition.
VELMORA_TEST_MAIN(tst_antioxidants, TestAntioxidants)
#include "platform/clock.h"
#include "tst_antioxidants.moc"
