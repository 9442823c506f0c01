// The 33 food-sources pages, driven through their real windows: the ranked lists they
// show, where each food stands, the way back to the information pages, printing, and how
// the windows place themselves. The mineral information pages they lead back to are
// journal stand-ins, which note whether the food-sources page was still loaded when they
// loaded: the way back closes a page only once its target has opened.
#include "page/design_scaler.h"
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <array>
#include <initializer_list>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

// A frame of ranked foods: its control, the name its cells begin with, its caption, and
// the number of foods, in all and in each column from the left.
struct FrameRow {
    const char* frame;
    const char* cells;
    const char* caption;
    int foods;
    std::array<int, 4> columns;
};

// One food-sources page as this table expects it: its window caption, the information page "<" opens (empty:
// the page has no "<") and its frames from top to bottom.
struct PageRow {
    const char* name;
    const char* caption;
    const char* back;
    std::initializer_list<FrameRow> frames;
};

// The 33 food-sources pages, their captions, frames, labels and column lengths, written down
// independently of the descriptions and the data file they are checked against.
// clang-format off
const PageRow kPages[] = {
    {"frmVitaminAContent", "Main Sources of Vitamin A", "frmVitaminA", {{"fraSources", "lblFood", "Vitamin A as Retinol (animal sources) and Carotene (vegetable sources)", 55, {17, 17, 13, 8}}}},
    {"frmVitaminCContent", "Main Sources of Vitamin C", "frmVitaminC", {{"fraSources", "lblFood", "Vitamin C (Ascorbic acid) food sources, from excellent (Rumberry) to good (Potato)", 60, {17, 17, 13, 13}}}},
    {"frmVitaminB1Content", "Main Sources of Vitamin B1", "frmVitaminB1", {{"fraSources", "lblFood", "Vitamin B1 (Thiamin) food sources, from excellent (B. yeast) to good (Spinach, Cabbage)", 60, {17, 17, 13, 13}}}},
    {"frmVitaminB2Content", "Main Sources of Vitamin B2", "frmVitaminB2", {{"fraSources", "lblFood", "Vitamin B2 (Riboflavin) food sources, from excellent (Torula yeast) to good (Sesame seed)", 60, {17, 17, 13, 13}}}},
    {"frmVitaminB3Content", "Main Sources of Vitamin B3", "frmVitaminB3", {{"fraSources", "lblFood", "Vitamin B3 (Niacin) food sources, from excellent (Torula yeast) to good (Spirulina)", 53, {17, 17, 10, 9}}}},
    {"frmVitaminB5Content", "Main Sources of Vitamin B5", "frmVitaminB5", {{"fraSources", "lblFood", "Vitamin B5 (Pantothenic acid) food sources, from excellent (B. yeast) to good (Ginger root)", 60, {17, 17, 13, 13}}}},
    {"frmVitaminB6Content", "Main Sources of Vitamin B6", "frmVitaminB6", {{"fraSources", "lblFood", "Vitamin B6 (Pyridoxine) food sources, from excellent (Torula yeast) to good (Oats)", 53, {17, 17, 10, 9}}}},
    {"frmVitaminB7Content", "Main Sources of Vitamin B7", "frmVitaminB7", {{"fraSources", "lblFood", "Vitamin B7 (Biotin) food sources, from excellent (Brewer's yeast) to good (Corn cob)", 45, {17, 17, 11, 0}}}},
    {"frmVitaminB9Content", "Main Sources of Vitamin B9", "frmVitaminB9", {{"fraSources", "lblFood", "Vitamin B9 (Folate / Folic acid) food sources, from excellent (B. yeast) to good (Orange)", 47, {17, 17, 13, 0}}}},
    {"frmVitaminB12Content", "Main Sources of Vitamin B12", "frmVitaminB12", {{"fraSources", "lblFood", "Vitamin B12 (Cobalamin) food sources, from excellent (Lamb liver) to good (Grains)", 42, {17, 17, 8, 0}}}},
    {"frmVitaminB17Content", "VitaminB17Content", "frmVitaminB17", {{"fraSources", "lblFood", "Vitamin B17 (Amygdalin) food sources, from excellent (Blackberry) to good (Peas)", 48, {17, 17, 7, 7}}}},
    {"frmVitCholineContent", "Main Sources of Choline", "frmVitCholine", {{"fraSources", "lblFood", "Choline food sources, from excellent (Lecithin) to good (Hyssop)", 60, {17, 17, 13, 13}}}},
    {"frmVitInositolContent", "Main Sources of Inositol", "frmVitInositol", {{"fraSources", "lblFood", "Inositol food sources, from excellent (Quackgrass root) to good (Bilberry)", 54, {17, 17, 10, 10}}}},
    {"frmVitEContent", "Main Sources of Vitamin E", "frmVitE", {{"fraSources", "lblFood", "Vitamin E (Tocopherol) food sources, from excellent (Wheat Germ) to good (Whole grains)", 46, {17, 17, 12, 0}}}},
    {"frmVitKContent", "Main Sources of Vitamin K", "frmVitK", {{"fraSources", "lblFood", "Vitamin K (Phylloquinone) food sources, from excellent (Turnip greens) to good (Potato)", 27, {15, 12, 0, 0}}}},
    {"frmVitPContent", "Main Sources of Vitamin P", "", {{"fraBioflavonoids", "lblBioflavonoid", "Vitamin P (Bioflavonoids) food sources", 16, {4, 4, 4, 4}}, {"fraRutin", "lblRutin", "Rutin (a Bioflavonoid) food sources", 16, {4, 4, 4, 4}}, {"fraQuercetin", "lblQuercetin", "Quercetin (a Bioflavonoid) food sources", 16, {4, 4, 4, 4}}}},
    {"frmMinCalciumCont", "Calcium Sources", "frmMinCalcium", {{"fraSources", "lblFood", "Calcium food sources, from excellent (Kelp) to good (Brown Rice)", 60, {17, 17, 13, 13}}}},
    {"frmMinMagnesiumCont", "Magnesium Sources", "frmMinMagnesium", {{"fraSources", "lblFood", "Magnesium food sources, from excellent (Kelp) to good (Beet)", 60, {17, 17, 13, 13}}}},
    {"frmMinPhosphorusCont", "Phosphorus Sources", "frmMinPhosphorus", {{"fraSources", "lblFood", "Phosphorus food sources, from excellent (Brewer's yeast) to good (Olive)", 60, {17, 17, 13, 13}}}},
    {"frmMinSodiumCont", "Sodium Sources", "frmMinSodium", {{"fraSources", "lblFood", "Sodium food sources, from excellent (Kelp) to good (Parsnip)", 60, {17, 17, 13, 13}}}},
    {"frmMinPotassiumCont", "Potassium Sources", "frmMinPotassium", {{"fraSources", "lblFood", "Potassium food sources, from excellent (Dulse) to good (Apple)", 59, {17, 16, 13, 13}}}},
    {"frmMinIronCont", "Iron Sources", "frmMinIron", {{"fraSources", "lblFood", "Iron food sources, from excellent (Kelp) to good (Sweet Potato)", 60, {17, 17, 13, 13}}}},
    {"frmMinCopperCont", "Copper Sources", "frmMinCopper", {{"fraSources", "lblFood", "Copper food sources, from excellent (Oysters; Seafood) to good (Evening Primrose)", 60, {17, 17, 13, 13}}}},
    {"frmMinManganeseCont", "Manganese Sources", "frmMinManganese", {{"fraSources", "lblFood", "Manganese food sources, from excellent (Pecans) to good (Butterbur)", 60, {17, 17, 13, 13}}}},
    {"frmMinZincCont", "Zinc Sources", "frmMinZinc2", {{"fraSources", "lblFood", "Zinc food sources, from excellent (Oyster) to good (Cashew)", 60, {17, 17, 13, 13}}}},
    {"frmMinChromiumCont", "Chromium Sources", "frmMinChromium", {{"fraSources", "lblFood", "Chromium food sources, from excellent (Brewer's yeast) to good (Butter)", 60, {17, 17, 13, 13}}}},
    {"frmMinSeleniumCont", "Selenium Sources", "frmMinSelenium", {{"fraSources", "lblFood", "Selenium food sources, from excellent (Brazilnut) to good (Corn; Grain)", 60, {17, 17, 13, 13}}}},
    {"frmMinIodineCont", "Iodine Sources", "frmMinIodine", {{"fraSources", "lblFood", "Iodine food sources, from excellent (Kelp; Seaweed) to good (Fava Bean)", 60, {17, 17, 13, 13}}}},
    {"frmMinMolybdenumCont", "Molybdenum Sources", "frmMinMolybdenum", {{"fraSources", "lblFood", "Molybdenum food sources, from excellent (Black Beans) to good (Billberry)", 60, {17, 17, 13, 13}}}},
    {"frmMinVanadiumCont", "Vanadium Sources", "frmMinVanadium", {{"fraSources", "lblFood", "Vanadium food sources, from excellent (Green Bean) to good (Meat)", 47, {17, 17, 13, 0}}}},
    {"frmMinCobaltCont", "Cobalt Sources", "frmMinCobalt", {{"fraSources", "lblFood", "Cobalt food sources, from excellent (Golden Seal root) to good (Buckwheat)", 60, {17, 17, 13, 13}}}},
    {"frmMinLithiumCont", "Lithium Sources", "frmMinLithium", {{"fraSources", "lblFood", "Lithium food sources, from excellent (Thyme) to good (Endive)", 39, {17, 17, 5, 0}}}},
    {"frmMinSulfurCont", "Sulfur Sources", "frmMinSulfur", {{"fraSources", "lblFood", "Sulfur food sources, from excellent (Cauliflower) to good (Beans)", 60, {17, 17, 13, 13}}}},
};
// clang-format on

const int kLefts[] = {210, 2415, 4620, 6825};
const QColor kWhite(255, 255, 255);
const QColor kDarkGreen(0, 64, 0);
const QColor kYellow(255, 255, 0);

// Rows of every food: 17 in columns 1 and 2, 13 in columns 3 and 4 (7 on the B17 page).
int depthOf(const QString& page, int column) {
    if (page == "frmVitPContent")
        return 4;
    if (column <= 2)
        return 17;
    return page == "frmVitaminB17Content" ? 7 : 13;
}

const PageRow& pageRow(const QString& name) {
    for (const PageRow& row : kPages) {
        if (name == QLatin1String(row.name))
            return row;
    }
    qFatal("no page %s in the table of food-sources pages", qPrintable(name));
}

bool isMineralPage(const QString& page) { return page.startsWith("frmMin"); }

// The information pages of the minerals that "<" leads to.
QStringList mineralTargets() {
    QStringList targets;
    for (const PageRow& row : kPages) {
        if (isMineralPage(QString::fromUtf8(row.name)))
            targets.append(QString::fromUtf8(row.back));
    }
    return targets;
}

QRect designRect(QWidget* control) {
    const auto design = control->window()->findChild<DesignScaler*>()->designOf(control);
    return design ? design->rect : QRect();
}

QJsonObject foodSourcesData() {
    QFile file(":/vitamins_minerals/food_sources.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A stand-in for an information page that notes, when it loads, whether the food-sources
// page that opened it was still loaded then.
class TargetStandIn : public test::JournalForm {
public:
    TargetStandIn(QStringList* journal, const QString* opener)
        : JournalForm(journal), journal_(journal), opener_(opener) {}
    void formLoad() override {
        journal_->append(Forms::instance().find(*opener_) ? QStringLiteral("opener loaded")
                                                          : QStringLiteral("opener unloaded"));
        JournalForm::formLoad();
    }

private:
    QStringList* journal_;
    const QString* opener_;
};

void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class TestFoodSources : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        journal.clear();
        for (const QString& target : mineralTargets())
            Forms::instance().registerForm(target, [this] { return new TargetStandIn(&journal, &opener); });
    }
    void cleanup() {
        opener.clear();
        driver.stop();
    }

    // 36 lists (one per frame), 1,805 foods in all, every entry a text.
    void theDataFileHoldsEveryList() {
        const QJsonObject data = foodSourcesData();
        int lists = 0;
        int entries = 0;
        for (const PageRow& page : kPages) {
            for (const FrameRow& frame : page.frames) {
                const QString key = page.frames.size() == 1 ? QString::fromUtf8(page.name)
                                                            : QString::fromUtf8(page.name) + "." + frame.frame;
                QVERIFY2(data.value(key).isArray(), qPrintable(key));
                QCOMPARE(data.value(key).toArray().size(), frame.foods);
                ++lists;
                entries += frame.foods;
            }
        }
        const QJsonArray more = data.value("frmVitaminB17Content.fraMoreSources").toArray();
        QCOMPARE(more.size(), 2);
        lists += 1;
        entries += int(more.size());
        QCOMPARE(lists, 36);
        QCOMPARE(entries, 1805);
        QCOMPARE(data.size(), 36);
        for (const QJsonValue& list : data) {
            for (const QJsonValue& entry : list.toArray())
                QVERIFY(entry.isString() && !entry.toString().trimmed().isEmpty());
        }
    }

    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name);
    }

    // The window and frame captions of the table above, and every frame's foods in rank
    // order: ranks 1 to N, each in its frame, column by column with the table's column
    // lengths, each showing the entry of that rank in the data file.
    void framesHoldTheirRankedFoods_data() { pages_data(); }
    void framesHoldTheirRankedFoods() {
        QFETCH(QString, page);
        const PageRow& row = pageRow(page);
        const QJsonObject data = foodSourcesData();
        Form* form = driver.open(page);
        QCOMPARE(form->windowTitle(), QString::fromUtf8(row.caption));
        for (const FrameRow& frame : row.frames) {
            auto* box = driver.control<QGroupBox>(form, frame.frame);
            QCOMPARE(box->title(), QString::fromUtf8(frame.caption));
            const QString key = row.frames.size() == 1 ? page : page + "." + frame.frame;
            const QJsonArray list = data.value(key).toArray();
            std::array<int, 4> perColumn{};
            for (int n = 1; n <= frame.foods; ++n) {
                auto* cell = driver.control<QLabel>(form, frame.cells + QString::number(n));
                QCOMPARE(cell->parentWidget(), box);
                QCOMPARE(cell->text(), list.at(n - 1).toString());
                const int column = int(std::find(std::begin(kLefts), std::end(kLefts), designRect(cell).left()) -
                                       std::begin(kLefts));
                QVERIFY2(column < 4, qPrintable(cell->objectName()));
                // Column by column: no rank stands left of the rank before it.
                for (int later = column + 1; later < 4; ++later)
                    QCOMPARE(perColumn[later], 0);
                ++perColumn[column];
            }
            QCOMPARE(perColumn, frame.columns);
            QVERIFY(!form->findChild<QLabel*>(frame.cells + QString::number(frame.foods + 1)));
        }
    }

    // (page, cell) -> column, row and the cell's rectangle in its frame.
    // clang-format off
    void cellsStandInTheirRankedPlaces_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("firstTop");
        QTest::newRow("full page, rank 1") << "frmVitaminCContent" << "lblFood1" << 1 << 1 << 525;
        QTest::newRow("full page, rank 17") << "frmVitaminCContent" << "lblFood17" << 1 << 17 << 525;
        QTest::newRow("full page, rank 18") << "frmVitaminCContent" << "lblFood18" << 2 << 1 << 525;
        QTest::newRow("full page, rank 35") << "frmVitaminCContent" << "lblFood35" << 3 << 1 << 525;
        QTest::newRow("full page, rank 48") << "frmVitaminCContent" << "lblFood48" << 4 << 1 << 525;
        QTest::newRow("full page, rank 60") << "frmVitaminCContent" << "lblFood60" << 4 << 13 << 525;
        QTest::newRow("mineral full page, rank 60") << "frmMinSulfurCont" << "lblFood60" << 4 << 13 << 525;
        QTest::newRow("B3, rank 44") << "frmVitaminB3Content" << "lblFood44" << 3 << 10 << 525;
        QTest::newRow("B3, rank 45") << "frmVitaminB3Content" << "lblFood45" << 4 << 1 << 525;
        QTest::newRow("potassium, rank 33") << "frmMinPotassiumCont" << "lblFood33" << 2 << 16 << 525;
        QTest::newRow("potassium, rank 34") << "frmMinPotassiumCont" << "lblFood34" << 3 << 1 << 525;
        QTest::newRow("K, rank 15") << "frmVitKContent" << "lblFood15" << 1 << 15 << 525;
        QTest::newRow("K, rank 16") << "frmVitKContent" << "lblFood16" << 2 << 1 << 525;
        QTest::newRow("K, rank 27") << "frmVitKContent" << "lblFood27" << 2 << 12 << 525;
        QTest::newRow("P, bioflavonoids' rank 13") << "frmVitPContent" << "lblBioflavonoid13" << 4 << 1 << 420;
        QTest::newRow("P, rutin's rank 13") << "frmVitPContent" << "lblRutin13" << 4 << 1 << 420;
        QTest::newRow("P, quercetin's rank 13") << "frmVitPContent" << "lblQuercetin13" << 4 << 1 << 420;
        QTest::newRow("P, quercetin's rank 16") << "frmVitPContent" << "lblQuercetin16" << 4 << 4 << 420;
        QTest::newRow("B17, rank 41") << "frmVitaminB17Content" << "lblFood41" << 3 << 7 << 525;
        QTest::newRow("B17, rank 42") << "frmVitaminB17Content" << "lblFood42" << 4 << 1 << 525;
        QTest::newRow("B17, rank 48") << "frmVitaminB17Content" << "lblFood48" << 4 << 7 << 525;
    }
    // clang-format on
    void cellsStandInTheirRankedPlaces() {
        QFETCH(QString, page);
        QFETCH(QString, cell);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, firstTop);
        Form* form = driver.open(page);
        auto* label = driver.control<QLabel>(form, cell);
        QCOMPARE(designRect(label), QRect(kLefts[column - 1], firstTop + 315 * (row - 1), 2115, 330));
        QVERIFY(driver.isShown(form, cell));
        QCOMPARE(label->palette().color(label->backgroundRole()), kWhite);
        QVERIFY(label->autoFillBackground());
    }

    // The two foods of "More Sources:", unranked, in the inner frame of the B17 page.
    void theB17PageShowsMoreSources() {
        Form* form = driver.open("frmVitaminB17Content");
        auto* inner = driver.control<QGroupBox>(form, "fraMoreSources");
        QCOMPARE(inner->title(), QString("More Sources:"));
        QCOMPARE(inner->parentWidget(), driver.control(form, "fraSources"));
        QCOMPARE(designRect(inner), QRect(5490, 3570, 2655, 1215));
        QCOMPARE(inner->palette().color(QPalette::WindowText), kWhite);
        const QStringList foods = {"Hawthorn Leaf", "Rowan Berry Fruit"};
        for (int i = 0; i < foods.size(); ++i) {
            auto* cell = driver.control<QLabel>(form, "lblMoreSources" + QString::number(i + 1));
            QCOMPARE(cell->parentWidget(), inner);
            QCOMPARE(cell->text(), foods[i]);
            QCOMPARE(designRect(cell), QRect(180, 360 + 315 * i, 2235, 330));
        }
        QVERIFY(!form->findChild<QLabel*>("lblMoreSources3"));
        QVERIFY(!form->findChild<QLabel*>("lblMoreSourcesBlank1"));
    }

    // The blank cells that keep a column's white strip to its full depth.
    // clang-format off
    void blankCellsCompleteTheStrips_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("B7, column 4") << "frmVitaminB7Content" << "lblFoodBlank4" << QRect(6825, 525, 2115, 4110);
        QTest::newRow("B7, column 3 below rank 45") << "frmVitaminB7Content" << "lblFoodBlank3" << QRect(4620, 3990, 2115, 645);
        QTest::newRow("lithium, column 3") << "frmMinLithiumCont" << "lblFoodBlank3" << QRect(4620, 2100, 2115, 2535);
        QTest::newRow("lithium, column 4") << "frmMinLithiumCont" << "lblFoodBlank4" << QRect(6825, 525, 2115, 4110);
        QTest::newRow("K, column 1 to row 17") << "frmVitKContent" << "lblFoodBlank1" << QRect(210, 5250, 2115, 645);
        QTest::newRow("K, column 2 to row 17") << "frmVitKContent" << "lblFoodBlank2" << QRect(2415, 4305, 2115, 1590);
        QTest::newRow("K, column 3") << "frmVitKContent" << "lblFoodBlank3" << QRect(4620, 525, 2115, 4110);
        QTest::newRow("K, column 4") << "frmVitKContent" << "lblFoodBlank4" << QRect(6825, 525, 2115, 4110);
        QTest::newRow("potassium, column 2 row 17") << "frmMinPotassiumCont" << "lblFoodBlank2" << QRect(2415, 5565, 2115, 330);
        QTest::newRow("vitamin A, column 4") << "frmVitaminAContent" << "lblFoodBlank4" << QRect(6825, 3045, 2115, 1590);
    }
    // clang-format on
    void blankCellsCompleteTheStrips() {
        QFETCH(QString, page);
        QFETCH(QString, cell);
        QFETCH(QRect, rect);
        Form* form = driver.open(page);
        auto* label = driver.control<QLabel>(form, cell);
        QCOMPARE(designRect(label), rect);
        QCOMPARE(label->text(), QString());
        QVERIFY(driver.isShown(form, cell));
        QCOMPARE(label->palette().color(label->backgroundRole()), kWhite);
    }

    // On every page each column's white cells run without a gap from row 1 to the end of
    // its strip, whatever number of foods it holds; a full column has no blank cell.
    void everyColumnKeepsItsWholeStrip_data() { pages_data(); }
    void everyColumnKeepsItsWholeStrip() {
        QFETCH(QString, page);
        const PageRow& row = pageRow(page);
        Form* form = driver.open(page);
        for (const FrameRow& frame : row.frames) {
            auto* box = driver.control<QGroupBox>(form, frame.frame);
            const int top = page == "frmVitPContent" ? 420 : 525;
            for (int column = 1; column <= 4; ++column) {
                QList<QRect> cells;
                for (QLabel* label : box->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                    const QRect r = designRect(label);
                    if (r.left() == kLefts[column - 1] && label->objectName().startsWith(frame.cells)) {
                        QCOMPARE(label->palette().color(label->backgroundRole()), kWhite);
                        cells.append(r);
                    }
                }
                std::sort(cells.begin(), cells.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
                QVERIFY(!cells.isEmpty());
                QCOMPARE(cells.first().top(), top);
                for (qsizetype i = 1; i < cells.size(); ++i)
                    QVERIFY2(cells[i].top() <= cells[i - 1].top() + cells[i - 1].height(),
                             qPrintable(QString("gap in column %1").arg(column)));
                const int depth = depthOf(page, column);
                QCOMPARE(cells.last().top() + cells.last().height(), top + 315 * (depth - 1) + 330);
                const bool full = frame.columns[column - 1] == depth;
                QCOMPARE(!form->findChild<QLabel*>(frame.cells + QString("Blank") + QString::number(column)), full);
            }
        }
    }

    // Entries are shown exactly: one cell for a name with a comma, both cells of a name
    // that stands twice, blanks at either end and the spellings of the list.
    // clang-format off
    void entriesAreShownExactly_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma in one cell") << "frmVitaminAContent" << "lblFood4" << "Peppers, red chili";
        QTest::newRow("after the comma") << "frmVitaminAContent" << "lblFood5" << "Dandelion greens";
        QTest::newRow("Papaya, rank 28") << "frmVitaminCContent" << "lblFood28" << "Papaya";
        QTest::newRow("Papaya, rank 59") << "frmVitaminCContent" << "lblFood59" << "Papaya";
        QTest::newRow("Parsley, rank 9") << "frmVitaminCContent" << "lblFood9" << "Parsley";
        QTest::newRow("Parsley, rank 39") << "frmVitaminCContent" << "lblFood39" << "Parsley";
        QTest::newRow("leading blank") << "frmVitaminB5Content" << "lblFood50" << " Meat";
        QTest::newRow("trailing blank") << "frmVitaminB7Content" << "lblFood5" << "Rice ";
        QTest::newRow("Grean Bean") << "frmVitaminAContent" << "lblFood50" << "Grean Bean";
        QTest::newRow("Cerial Grains") << "frmVitaminB1Content" << "lblFood19" << "Cerial Grains";
        QTest::newRow("Makerel") << "frmVitaminB6Content" << "lblFood14" << "Makerel";
        QTest::newRow("Snakegourt") << "frmMinSodiumCont" << "lblFood17" << "Snakegourt";
        QTest::newRow("Oppium Poppy seed") << "frmMinZincCont" << "lblFood32" << "Oppium Poppy seed";
        QTest::newRow("Coridander") << "frmMinMagnesiumCont" << "lblFood17" << "Coridander";
        QTest::newRow("Cabbage; Brocolli") << "frmMinChromiumCont" << "lblFood43" << "Cabbage; Brocolli";
        QTest::newRow("Peacan") << "frmVitaminB9Content" << "lblFood39" << "Peacan";
        QTest::newRow("potassium's rank 34") << "frmMinPotassiumCont" << "lblFood34" << "Turnip";
        QTest::newRow("rutin's semicolon") << "frmVitPContent" << "lblRutin1" << "Parsley; Rue";
    }
    // clang-format on
    void entriesAreShownExactly() {
        QFETCH(QString, page);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        Form* form = driver.open(page);
        QCOMPARE(driver.shownText(form, cell), text);
    }

    // Every food, the heading and the references show whole in their boxes, at the size
    // they were designed for.
    void everyTextFitsItsCell_data() { pages_data(); }
    void everyTextFitsItsCell() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        auto* scaler = form->findChild<DesignScaler*>();
        QCOMPARE(scaler->textFactor(), 1.0);
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            QVERIFY2(text_fit::fits(label), qPrintable(label->objectName() + " \"" + label->text() + "\""));
            QCOMPARE(label->font().pointSizeF(),
                     scaler->designOf(label)->fontPoints * 96.0 / form->screen()->logicalDotsPerInchY());
        }
    }

    // The reference block of the 32 pages that carry it, below columns 3 and 4.
    void theReferenceBlockNamesItsSources_data() { pages_data(); }
    void theReferenceBlockNamesItsSources() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        if (page == "frmVitPContent") {
            for (const char* name : {"lblReferences", "lblBookReference", "lblDatabaseReference"})
                QVERIFY(!form->findChild<QWidget*>(name));
            return;
        }
        auto* heading = driver.control<QLabel>(form, "lblReferences");
        QCOMPARE(heading->text(), QString("References (see Sources): "));
        QCOMPARE(heading->palette().color(QPalette::WindowText), kYellow);
        QCOMPARE(designRect(heading), QRect(4725, 4950, 2955, 330));
        auto* book = driver.control<QLabel>(form, "lblBookReference");
        QCOMPARE(book->text(), QString("Elson M. Haas: Staying Healthy with Nutrition"));
        QCOMPARE(designRect(book), QRect(4725, 5250, 4215, 330));
        auto* database = driver.control<QLabel>(form, "lblDatabaseReference");
        QCOMPARE(database->text(), QString("FoodData Central, U.S. Department of Agriculture: fdc.nal.usda.gov"));
        QCOMPARE(designRect(database), QRect(4725, 5550, 3195, 585));
        for (QLabel* reference : {book, database}) {
            QCOMPARE(reference->palette().color(QPalette::WindowText), kWhite);
            QCOMPARE(reference->parentWidget(), driver.control(form, "fraSources"));
        }
    }

    // The program's sources document lists both works the reference block names.
    void theSourcesDocumentListsTheReferences() {
        QFile file(":/documents/Sources.rtf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        QVERIFY(rtf.contains("Staying Healthy with Nutrition"));
        QVERIFY(rtf.contains("Elson M. Haas"));
        QVERIFY(rtf.contains("USDA FoodData Central"));
        QVERIFY(rtf.contains("fdc.nal.usda.gov"));
    }

    // The buttons: where they stand and what they say.
    // clang-format off
    void buttonsStandInTheirPlaces_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        QTest::newRow("C, Print Form") << "frmVitaminCContent" << "cmdPrintForm" << "fraSources" << QRect(7950, 5490, 1215, 360) << "Print Form";
        QTest::newRow("C, <") << "frmVitaminCContent" << "cmdB3" << "fraSources" << QRect(7950, 5840, 495, 330) << "<";
        QTest::newRow("C, Close") << "frmVitaminCContent" << "cmdClose" << "fraSources" << QRect(8430, 5840, 730, 330) << "Close";
        QTest::newRow("zinc, <") << "frmMinZincCont" << "cmdB3" << "fraSources" << QRect(7950, 5840, 495, 330) << "<";
        QTest::newRow("A, Print Form on the window") << "frmVitaminAContent" << "cmdPrintForm" << "frmVitaminAContent" << QRect(8100, 5580, 1215, 360) << "Print Form";
        QTest::newRow("P, Print Form on the window") << "frmVitPContent" << "cmdPrintForm" << "frmVitPContent" << QRect(8065, 6285, 1215, 360) << "Print Form";
        QTest::newRow("B17, <") << "frmVitaminB17Content" << "cmdB17" << "fraSources" << QRect(7950, 5840, 495, 330) << "<";
    }
    // clang-format on
    void buttonsStandInTheirPlaces() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        Form* form = driver.open(page);
        auto* b = driver.control<QPushButton>(form, button);
        QCOMPARE(b->parentWidget()->objectName(), parent);
        QCOMPARE(designRect(b), rect);
        QCOMPARE(b->text(), caption);
        QVERIFY(driver.isShown(form, button));
        QCOMPARE(b->palette().color(QPalette::Button), kWhite);
        if (button == "cmdPrintForm")
            QCOMPARE(b->toolTip(), QString("Food Sources"));
    }

    // "<" is cmdB17 on the B17 page; the vitamin P page has neither "<" nor "Close".
    void pagesWithoutTheUsualButtons() {
        Form* b17 = driver.open("frmVitaminB17Content");
        QVERIFY(!b17->findChild<QWidget*>("cmdB3"));
        Form* p = driver.open("frmVitPContent");
        QVERIFY(!p->findChild<QWidget*>("cmdB3"));
        QVERIFY(!p->findChild<QWidget*>("cmdB17"));
        QVERIFY(!p->findChild<QWidget*>("cmdClose"));
        QVERIFY(!p->findChild<QWidget*>("fraSources"));
        QCOMPARE(p->findChildren<QPushButton*>().size(), 1);
    }

    // Each "<" and the information page it opens: the page opens (and shows) before the
    // food-sources page goes, which is then unloaded.
    void backOpensTheInformationPage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        for (const PageRow& row : kPages) {
            if (*row.back)
                QTest::newRow(row.name) << QString::fromUtf8(row.name)
                                        << (QString::fromUtf8(row.name) == "frmVitaminB17Content" ? "cmdB17" : "cmdB3")
                                        << QString::fromUtf8(row.back);
        }
    }
    void backOpensTheInformationPage() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, target);
        opener = page;
        QPointer<Form> form = driver.open(page);
        Form* info = driver.clickToOpen(form, button, target);
        QVERIFY(info->isVisible());
        deleteClosedWindows();
        QVERIFY(form.isNull());
        QVERIFY(!Forms::instance().find(page));
        if (isMineralPage(page))
            QCOMPARE(journal, (QStringList{"opener loaded", "load " + target}));
        else
            QCOMPARE(info->metaObject()->className(), "velmora::page::Page");
    }

    // The road of the overview: "Food Sources" on vitamin C shows its food-sources page and
    // closes the vitamin page; "<" there opens a fresh vitamin C page and closes itself.
    void theRoundTripThroughVitaminC() {
        QPointer<Form> vitamin = driver.open("frmVitaminC");
        QPointer<Form> sources = driver.clickToOpen(vitamin, "cmdFS", "frmVitaminCContent");
        QVERIFY(sources->isVisible());
        deleteClosedWindows();
        QVERIFY(vitamin.isNull());
        QPointer<Form> fresh = driver.clickToOpen(sources, "cmdB3", "frmVitaminC");
        deleteClosedWindows();
        QVERIFY(sources.isNull());
        QVERIFY(fresh->isVisible());
        QCOMPARE(driver.text(fresh, "Label1"), QString("C"));
    }

    // An information page that is open already is raised as it is, where the user left it.
    void backRaisesAnOpenInformationPageUnchanged() {
        QPointer<Form> vitamin = driver.open("frmVitaminB6");
        vitamin->move(120, 80);
        const QPoint where = vitamin->pos();
        const QSize size = vitamin->size();
        Form* sources = driver.open("frmVitaminB6Content");
        QCOMPARE(driver.clickToOpen(sources, "cmdB3", "frmVitaminB6"), vitamin.data());
        deleteClosedWindows();
        QVERIFY(!Forms::instance().find("frmVitaminB6Content"));
        QCOMPARE(vitamin->pos(), where);
        QCOMPARE(vitamin->size(), size);
        QCOMPARE(Forms::instance().loaded().count(vitamin.data()), 1);
    }

    void closeClosesThePage_data() { pages_data(); }
    void closeClosesThePage() {
        QFETCH(QString, page);
        if (page == "frmVitPContent")
            QSKIP("the vitamin P page closes only through its close box");
        QPointer<Form> form = driver.open(page);
        QCOMPARE(driver.text(form, "cmdClose"), QString("Close"));
        driver.click(form, "cmdClose");
        deleteClosedWindows();
        QVERIFY(form.isNull());
        QVERIFY(!Forms::instance().find(page));
        QVERIFY(journal.isEmpty());
    }

    // "Print Form" prints the window's image on one page and leaves the page as it is;
    // without a printer, or when the printer fails, the user is told.
    // clang-format off
    void printFormPrintsTheWindow_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("printerWorks");
        QTest::newRow("C, printed") << "frmVitaminCContent" << true;
        QTest::newRow("A, printed") << "frmVitaminAContent" << true;
        QTest::newRow("P, printed") << "frmVitPContent" << true;
        QTest::newRow("zinc, printed") << "frmMinZincCont" << true;
        QTest::newRow("C, no printer or a failing one") << "frmVitaminCContent" << false;
        QTest::newRow("P, no printer or a failing one") << "frmVitPContent" << false;
    }
    // clang-format on
    void printFormPrintsTheWindow() {
        QFETCH(QString, page);
        QFETCH(bool, printerWorks);
        driver.seams().printResult = printerWorks;
        QPointer<Form> form = driver.open(page);
        const QPoint where = form->pos();
        driver.click(form, "cmdPrintForm");
        QCOMPARE(driver.seams().printedWindows, QStringList{page});
        if (printerWorks)
            QCOMPARE(driver.takeMessages(), QStringList());
        else
            driver.expectMessage("could not be printed");
        deleteClosedWindows();
        QVERIFY(!form.isNull());
        QVERIFY(form->isVisible());
        QCOMPARE(form->pos(), where);
    }

    // What goes to the printer is the window's client area as drawn: the green page with
    // its white cells, at the window's own size.
    void thePrintedImageIsTheWindowAsDrawn() {
        Form* form = driver.open("frmVitaminCContent");
        const QImage image = form->grab().toImage();
        QCOMPARE(image.size(), QSize(632, 509));  // 9480 x 7640 twips, with its caution note
        QCOMPARE(image.pixelColor(2, 2), kDarkGreen);
        auto* first = driver.control(form, "lblFood1");
        QCOMPARE(image.pixelColor(first->mapTo(form, QPoint(first->width() - 3, first->height() / 2))), kWhite);
        driver.click(form, "cmdPrintForm");
        QCOMPARE(driver.seams().printedWindows, QStringList{"frmVitaminCContent"});
        QCOMPARE(form->grab().toImage(), image);
    }

    // Always a normal window of the design size at the top-left corner, whatever the
    // placement mode; dark green, no maximize button, no change of size.
    void pagesOpenNormalAtTheCorner_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QSize>("size");
        // 9480 x 6405 twips; a page with a caution note under its list is higher
        const QList<QPair<QString, QSize>> pages = {{"frmVitaminCContent", QSize(632, 509)},
                                                    {"frmVitPContent", QSize(632, 502)},
                                                    {"frmMinZincCont", QSize(632, 540)}};
        for (const auto& [page, size] : pages) {
            for (const QString& mode : test::WindowDriver::placementModes())
                QTest::newRow(qPrintable(QString("%1, mode %2").arg(page, mode))) << page << mode << size;
        }
    }
    void pagesOpenNormalAtTheCorner() {
        QFETCH(QString, page);
        QFETCH(QString, mode);
        page::placement::setModeText(mode);
        Form* form = driver.open(page);
        QVERIFY(!(form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
        QCOMPARE(form->pos(), QPoint(0, 0));
        QFETCH(QSize, size);
        QCOMPARE(form->size(), size);
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->palette().color(QPalette::Window), kDarkGreen);
    }

    // A page whose list names a poisonous seed or a herb that can do harm shows its caution
    // note in full, inside the page and clear of every cell and button.
    void theCautionNoteStandsClearOfTheList_data() { pages_data(); }
    void theCautionNoteStandsClearOfTheList() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        auto* note = form->findChild<QLabel*>("lblCaution");
        if (!note)
            return;
        QVERIFY(note->isVisible());
        QVERIFY(note->text().startsWith("Caution: "));
        const QRect shown(note->mapTo(form, QPoint(0, 0)), note->size());
        QVERIFY(form->rect().contains(shown));
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        for (QWidget* other : form->findChildren<QWidget*>()) {
            if ((qobject_cast<QLabel*>(other) || qobject_cast<QPushButton*>(other)) && other != note &&
                other->isVisible()) {
                const QRect rect(other->mapTo(form, QPoint(0, 0)), other->size());
                QVERIFY2(!rect.intersects(shown), qPrintable(other->objectName()));
            }
        }
    }

    // The title bar offers what the design names: a minimize button and a close box, no
    // maximize button; the size stays fixed, and a page minimized comes back as it was.
    void everyPageOffersMinimizeAndCloseOnly_data() { pages_data(); }
    void everyPageOffersMinimizeAndCloseOnly() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        const Qt::WindowFlags buttons = form->windowFlags() &
                                        (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                         Qt::WindowCloseButtonHint);
        QCOMPARE(buttons, Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // 9480 x 6405 twips; a page with a caution note under its list is higher by the note
        const QSize size = form->findChild<DesignScaler*>()->designClientPixels();
        QCOMPARE(size.width(), 632);
        QVERIFY(form->findChild<QLabel*>("lblCaution") ? size.height() > 427 : size.height() == 427);
        QCOMPARE(form->minimumSize(), size);
        QCOMPARE(form->maximumSize(), size);
        form->showMinimized();
        QVERIFY(form->windowState() & Qt::WindowMinimized);
        form->showNormal();
        QCOMPARE(form->windowState(), Qt::WindowNoState);
        QCOMPARE(form->size(), size);
        QCOMPARE(form->pos(), QPoint(0, 0));
    }

    // A request to change the size changes nothing on the page: no control moves or
    // grows, no text changes its size.
    void aResizeMovesNothing() {
        Form* form = driver.open("frmVitaminCContent");
        const QSize size = form->size();
        QHash<QWidget*, QRect> before;
        QHash<QWidget*, qreal> fonts;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            before.insert(w, w->geometry());
            fonts.insert(w, w->font().pointSizeF());
        }
        form->resize(size * 2);
        QCoreApplication::processEvents();
        QCOMPARE(form->size(), size);
        for (QWidget* w : form->findChildren<QWidget*>()) {
            QCOMPARE(w->geometry(), before.value(w));
            QCOMPARE(w->font().pointSizeF(), fonts.value(w));
        }
    }

    void escapeDoesNothing() {
        QPointer<Form> form = driver.open("frmMinSodiumCont");
        QTest::keyClick(form, Qt::Key_Escape);
        QTest::keyClick(driver.control(form, "cmdClose"), Qt::Key_Escape);
        deleteClosedWindows();
        QVERIFY(!form.isNull());
        QVERIFY(form->isVisible());
        QCOMPARE(driver.seams().endProgramCalls, 0);
    }

    // Opened again, an open page comes to the front where the user left it; once closed,
    // the next opening places a fresh page at the corner.
    void anOpenPageOpenedAgainStaysWhereItIs() {
        QPointer<Form> form = driver.open("frmMinPotassiumCont");
        form->move(200, 150);
        QCOMPARE(driver.open("frmMinPotassiumCont"), form.data());
        QCOMPARE(form->pos(), QPoint(200, 150));
        driver.click(form, "cmdClose");
        deleteClosedWindows();
        QVERIFY(form.isNull());
        QCOMPARE(driver.open("frmMinPotassiumCont")->pos(), QPoint(0, 0));
    }

    // A food-sources button of the browser opens the real page beside the browser.
    void theBrowserOpensARealPage() {
        Form* browser = driver.open("frmVitamins");
        if (!driver.settled(browser))  // its content shows once its resize guard lets it
            return;
        Form* page = driver.clickToOpen(browser, "cmdFSC", "frmVitaminCContent");
        QVERIFY(page->isVisible());
        QVERIFY(browser->isVisible());
        QCOMPARE(driver.shownText(page, "lblFood1"), QString("Rumberry"));
        QCOMPARE(Forms::instance().find("frmVitamins"), browser);
    }

private:
    test::WindowDriver driver;
    QStringList journal;
    QString opener;
};

VELMORA_TEST_MAIN(tst_food_sources, TestFoodSources)
#include "tst_food_sources.moc"
