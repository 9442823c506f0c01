// The food pages of six topics, Apples to Wheatgrass, driven through their real windows:
// what each page shows (caption, quoted titles and headings, the labels the topic's print
// reads), the buttons of its kind, paging through each series one page at a time, the link
// from Wheatgrass 3/3 to Barleygrass, the bee pollen picture, and the alphabetical lists.
#include "page/form_builder.h"
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

#include <initializer_list>
#include <utility>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

enum class Kind { Single, First, Middle, Last };

using Quote = std::pair<const char*, const char*>;

// A page of the six topics: its window caption, its kind, the pages "<" and ">" open, the
// labels whose texts are quoted (titles, headings, link and picture captions) and the
// labels of its body texts, which the topic's print reads by name.
struct PageRow {
    const char* name;
    const char* caption;
    Kind kind;
    const char* back;
    const char* next;
    std::initializer_list<Quote> quoted;
    const char* body;
};

const char* const kUses = "Uses: (clinical data may not be available for any of the health claims)";

// Transcribed from the page blocks of the six topics.
// clang-format off
const PageRow kPages[] = {
    {"frmApples", "Apples", Kind::First, "", "frmApples2",
     {{"Label1", "Apples"}, {"lbl7", kUses}, {"lbl14", "The Alkaline-Acid Balance and Apples:"}},
     "lbl3 lbl4 lbl5 lbl8 lbl9 lbl10 lbl11 lbl12 lbl15"},
    {"frmApples2", "Apples 2/2", Kind::Last, "frmApples", "",
     {{"Label6", "Some of the Phyto-chemicals contained in Apples: "}},
     "Label9 Label5 Label4"},
    {"frmBanana", "Bananas", Kind::Single, "", "",
     {{"lbl1", "Bananas"}, {"lbl3", "Special ingredients in Banana include:"}, {"lbl6", kUses}, {"lbl9", "Banana includes:"}},
     "lbl4 lbl7 lbl10"},
    {"frmBarley", "Barleygrass, Barley grass, Barley Green 1/2", Kind::First, "", "frmBarley2",
     {{"lbl1", "Barleygrass"}, {"lbl7", "How does the Grain compare with the Juice from Barleygrass?"}},
     "lbl3 lbl4 lbl5 lbl8 lbl9 lbl10 lbl11 lbl12"},
    {"frmBarley2", "Barleygrass, Barley grass, Barley Green 2/2", Kind::Last, "frmBarley", "",
     {{"lbl14", "Barley - the grain - contains great amounts of:"}, {"lbl17", "Barley Green an alternative to Juicing:"},
      {"lbl20", "What are the differences of Barleygrass and Wheatgrass?"}, {"lbl27", "Note:"}, {"lbl31", "References:"}},
     "lbl15 lbl18 lbl21 lbl22 lbl23 lbl24 lbl25 lbl28 lbl29 lbl32 lbl33 lbl34"},
    {"frmBeePollen", "Bee Pollen and Bee Propolis 1/2", Kind::First, "", "frmBeePollen2",
     {{"lbl1", "Bee Pollen / Bee Propolis"}, {"lbl7", "Bee Pollen is composed of:"}, {"lbl10", "Bee Pollen contains..."},
      {"lbl12", "Amino-acids:"}, {"lbl15", "Vitamins:"}, {"lbl18", "Minerals:"}, {"lbl21", "Enzymes"},
      {"Label1", "Bee Pollen Granules"}},
     "lbl3 lbl4 lbl5 lbl5b lbl6 lbl8 lbl13 lbl16 lbl19"},
    {"frmBeePollen2", "Bee Pollen and Bee Propolis 2/2", Kind::Last, "frmBeePollen", "",
     {{"lbl26", "Clinical studies:"}, {"lbl29", "In vitro studies:"}, {"lbl33", "Note:"}, {"lbl36", "Allergy Allert: "}},
     "lbl27 lbl30 lbl31 lbl34 lbl37 lbl38"},
    {"frmSpirulina", "Spirulina 1/2", Kind::First, "", "frmSpirulina2",
     {{"lbl1", "Spirulina"}, {"lbl7", "Actions:"}, {"lbl10", "Uses:"}, {"lbl16", "Side-Effects:"}, {"lbl19", "Amino acids:"},
      {"lbl23", "Flavonoids:"}, {"lbl26", "Nucleic acids:"}, {"lbl29", "Essential fatty acids:"}},
     "lbl3 lbl4 lbl5 lbl8 lbl11 lbl17 lbl20 lbl21 lbl24 lbl27 lbl30"},
    {"frmSpirulina2", "Spirulina 2/2", Kind::Last, "frmSpirulina", "",
     {{"lbl32", "Spirulina contains:"}},
     "lbl33 lbl34 lbl35 lbl36 lbl37 lbl38 lbl39 lbl40 lbl41 lbl42 lbl43 lbl44 lbl45 lbl46 lbl47 lbl48 lbl49 lbl50 "
     "lbl51 lbl52 lbl53 lbl54 lbl55 lbl56 lbl57"},
    {"frmWheatgrass", "Wheatgrass 1/3", Kind::First, "", "frmWheatgrass2",
     {{"lbl1", "Wheatgrass"}, {"lbl3", "Wheatgrass Juice or Powder"}, {"lbl7", "Actions:"}, {"lbl15", kUses},
      {"lbl17", "Detoxify the liver, blood and body:"}},
     "lbl4 lbl5 lbl6 lbl8 lbl16 lbl18"},
    {"frmWheatgrass2", "Wheatgrass 2/3", Kind::Middle, "frmWheatgrass", "frmWheatgrass3",
     {{"lbl20", "Wheatgrass as Cancer therapy:"}, {"lbl27", "Oxygen supply:"}, {"lbl31", "Heavy Metal Poisoning:"},
      {"lbl34", "List of Nutrients in Wheatgrass:"}, {"lbl37", "Antioxidants:"}},
     "lbl21 lbl23 lbl25 lbl28 lbl32 lbl35 lbl38"},
    {"frmWheatgrass3", "Wheatgrass 3/3", Kind::Last, "frmWheatgrass2", "",
     {{"lbl40", "Tips:"}, {"lbl44", "Side-Effects of Wheatgrass: "}, {"lbl47", "Side-Effects of Wheat kernels (grain and flour): "},
      {"lbl50", "Differences between Barleygrass and Wheatgrass:"}, {"lbl57", "References:"}, {"lblBarley", "See Barleygrass"}},
     "lbl41 lbl42 lbl45 lbl48 lbl51 lbl58"},
};
// clang-format on

// The series in page order.
const std::initializer_list<const char*> kSeries[] = {
    {"frmApples", "frmApples2"},
    {"frmBarley", "frmBarley2"},
    {"frmBeePollen", "frmBeePollen2"},
    {"frmSpirulina", "frmSpirulina2"},
    {"frmWheatgrass", "frmWheatgrass2", "frmWheatgrass3"},
};

QStringList pageNames() {
    QStringList names;
    for (const PageRow& row : kPages)
        names << QString::fromUtf8(row.name);
    return names;
}

const PageRow& rowOf(const QString& name) {
    for (const PageRow& row : kPages) {
        if (name == QString::fromUtf8(row.name))
            return row;
    }
    qFatal("no page %s", qPrintable(name));
}

// The buttons each kind of page has, and their captions.
QHash<QString, QString> buttonsOf(Kind kind) {
    switch (kind) {
    case Kind::Single: return {{"cmdPrint", "Print"}, {"cmdClose", "Close"}};
    case Kind::First: return {{"cmdNext", ">"}};
    case Kind::Middle: return {{"cmdBack", "<"}, {"cmdNext", ">"}};
    case Kind::Last: return {{"cmdBack", "<"}, {"cmdPrint", "Print"}, {"cmdClose", "Close"}};
    }
    return {};
}

void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Notes, at the moment a page closes, whether the page it hands over to is open and
// shown: the user must never be left without a page of the topic.
class CloseWitness : public QObject {
public:
    CloseWitness(QWidget* page, QString target) : target_(std::move(target)) { page->installEventFilter(this); }
    bool closed() const { return closed_; }
    bool targetWasShown() const { return targetShown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && !closed_) {
            closed_ = true;
            Form* target = Forms::instance().find(target_);
            targetShown_ = target && target->isVisible();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString target_;
    bool closed_ = false;
    bool targetShown_ = false;
};

// The loaded pages among `pages`.
QStringList loadedAmong(const QStringList& pages) {
    QStringList loaded;
    for (const QString& page : pages) {
        if (Forms::instance().find(page))
            loaded << page;
    }
    return loaded;
}

// The items of a list written "A, B (x, y), C." : split at the commas outside parentheses,
// the closing full stop dropped.
QStringList listItems(QString text) {
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    QStringList items;
    QString item;
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    items << item.trimmed();
    return items;
}

}  // namespace

class TestApplesToWheatgrass : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name);
    }

    // The window caption and every quoted title, heading and link caption, exactly (blanks
    // and spelling as quoted); the labels are exactly the quoted ones and the body texts,
    // by the names the topic's print reads, each showing a text that does not end in a
    // line break.
    void showsItsCaptionTitlesAndHeadings_data() { pages_data(); }
    void showsItsCaptionTitlesAndHeadings() {
        QFETCH(QString, page);
        const PageRow& row = rowOf(page);
        Form* form = driver.open(page);
        QCOMPARE(form->windowTitle(), QString::fromUtf8(row.caption));

        QSet<QString> expected;
        for (const auto& [label, text] : row.quoted) {
            QCOMPARE(driver.shownText(form, label), QString::fromUtf8(text));
            expected << QString::fromUtf8(label);
        }
        for (const QString& label : QString::fromUtf8(row.body).split(QLatin1Char(' '))) {
            const QString text = driver.shownText(form, label);
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(label + " shows no text"));
            QVERIFY2(!text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')),
                     qPrintable(label + " ends with a line break"));
            expected << label;
        }
        QSet<QString> shown;
        for (QLabel* label : form->findChildren<QLabel*>())
            shown << label->objectName();
        QCOMPARE(shown, expected);
    }

    // A page has the buttons of its kind and no other, each shown with its caption; Close
    // closes the page and leaves the other pages open; Escape does nothing on a food page.
    void hasTheButtonsOfItsKind_data() { pages_data(); }
    void hasTheButtonsOfItsKind() {
        QFETCH(QString, page);
        const PageRow& row = rowOf(page);
        const QHash<QString, QString> buttons = buttonsOf(row.kind);
        Form* other = driver.open(page == "frmBanana" ? "frmApples" : "frmBanana");
        QPointer<Form> form = driver.open(page);

        QSet<QString> names;
        for (QPushButton* button : form->findChildren<QPushButton*>())
            names << button->objectName();
        QCOMPARE(names, QSet<QString>(buttons.keyBegin(), buttons.keyEnd()));
        for (auto it = buttons.begin(); it != buttons.end(); ++it)
            QCOMPARE(driver.shownText(form, it.key()), it.value());

        QTest::keyClick(form, Qt::Key_Escape);
        deleteClosedWindows();
        QVERIFY(form && form->isVisible());

        if (buttons.contains("cmdClose")) {
            driver.click(form, "cmdClose");
            QVERIFY(!Forms::instance().find(page));
            deleteClosedWindows();
            QVERIFY(form.isNull());
            QVERIFY(other->isVisible());
        }
    }

    void series_data() {
        QTest::addColumn<QStringList>("pages");
        for (const auto& series : kSeries) {
            QStringList pages;
            for (const char* page : series)
                pages << QString::fromUtf8(page);
            QTest::newRow(*series.begin()) << pages;
        }
    }

    // ">" from the first page to the last, then "<" back to the first: each step opens the
    // neighbour before the page closes, one page of the topic is open at a time, and a page
    // paged back to is a fresh window.
    void pagingThroughEachSeries_data() { series_data(); }
    void pagingThroughEachSeries() {
        QFETCH(QStringList, pages);
        Form* current = driver.open(pages.first());
        current->setProperty("visited", true);
        auto step = [&](const QString& button, const QString& target) {
            const PageRow& row = rowOf(current->objectName());
            QCOMPARE(QString::fromUtf8(button == "cmdNext" ? row.next : row.back), target);
            const QString from = current->objectName();
            CloseWitness witness(current, target);
            Form* opened = driver.clickToOpen(current, button, target);
            QVERIFY2(witness.closed(), qPrintable(from + " stays open after " + button));
            QVERIFY2(witness.targetWasShown(), qPrintable(from + " closed before " + target + " was shown"));
            deleteClosedWindows();
            QCOMPARE(loadedAmong(pages), QStringList{target});
            QCOMPARE(opened->windowTitle(), QString::fromUtf8(rowOf(target).caption));
            current = opened;
        };
        for (int i = 1; i < pages.size(); ++i) {
            step("cmdNext", pages[i]);
            if (QTest::currentTestFailed())
                return;
        }
        for (int i = pages.size() - 2; i >= 0; --i) {
            step("cmdBack", pages[i]);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!current->property("visited").isValid());
    }

    void barleygrassBefore_data() {
        QTest::addColumn<QString>("before");  // the page of the barleygrass topic open before the click
        QTest::newRow("none") << QString();
        QTest::newRow("Barleygrass 1/2 open") << QString("frmBarley");
        QTest::newRow("Barleygrass 2/2 open") << QString("frmBarley2");
    }

    // "See Barleygrass" at the foot of the differences opens the first page of the
    // barleygrass topic beside Wheatgrass 3/3, which stays open as it was; a first page that
    // is open already only comes to the front, the same window.
    void seeBarleygrassOpensTheBarleygrassTopic_data() { barleygrassBefore_data(); }
    void seeBarleygrassOpensTheBarleygrassTopic() {
        QFETCH(QString, before);
        QPointer<Form> earlier = before.isEmpty() ? nullptr : driver.open(before);
        if (earlier)
            earlier->setProperty("marker", 7);
        QPointer<Form> wheatgrass = driver.open("frmWheatgrass3");
        wheatgrass->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), wheatgrass.data(), velmora::test::kEventsComeWithin);

        auto* link = driver.control<QLabel>(wheatgrass, "lblBarley");
        auto* differences = driver.control<QLabel>(wheatgrass, "lbl51");
        QVERIFY(link->geometry().top() >= differences->geometry().bottom());
        QVERIFY(link->geometry().right() >= differences->geometry().right() - 1);
        QVERIFY(link->geometry().left() > wheatgrass->width() / 2);

        Form* barley = driver.clickToOpen(wheatgrass, "lblBarley", "frmBarley");
        deleteClosedWindows();
        QCOMPARE(barley->windowTitle(), QString("Barleygrass, Barley grass, Barley Green 1/2"));
        QVERIFY2(wheatgrass && wheatgrass->isVisible(), "Wheatgrass 3/3 closed");
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), barley, velmora::test::kEventsComeWithin);
        if (before == "frmBarley") {
            QCOMPARE(barley, earlier.data());
            QCOMPARE(barley->property("marker").toInt(), 7);
        }
        if (before == "frmBarley2")
            QVERIFY(earlier && earlier->isVisible());

        // Clicked again while the barleygrass page is open: the same window to the front.
        wheatgrass->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), wheatgrass.data(), velmora::test::kEventsComeWithin);
        barley->setProperty("again", true);
        QCOMPARE(driver.clickToOpen(wheatgrass, "lblBarley", "frmBarley"), barley);
        QVERIFY(barley->property("again").toBool());
        QCOMPARE(Forms::instance().loaded().count(barley), 1);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), barley, velmora::test::kEventsComeWithin);
        QVERIFY(wheatgrass && wheatgrass->isVisible());
    }

    // The bee pollen picture in the upper right with its tooltip, the caption under it; the
    // propolis paragraph in two labels one under the other, the first ending in a blank.
    void beePollenShowsItsPictureAndPropolisParagraph() {
        Form* page = driver.open("frmBeePollen");
        auto* picture = driver.control<page::PictureWidget>(page, "Image1");
        QVERIFY(driver.isShown(page, "Image1"));
        QVERIFY(picture->isValid());
        QCOMPARE(picture->toolTip(), QString("Bee Pollen"));
        QVERIFY(picture->geometry().center().x() > page->width() / 2);
        QVERIFY(picture->geometry().center().y() < page->height() / 2);
        QCOMPARE(picture->width(), picture->height());

        const QRect caption = driver.control<QLabel>(page, "Label1")->geometry();
        QVERIFY(caption.top() > picture->geometry().bottom());
        QVERIFY(qAbs(caption.center().x() - picture->geometry().center().x()) <= 1);
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label != driver.control<QLabel>(page, "Label1"))
                QVERIFY2(!label->geometry().intersects(picture->geometry()), qPrintable(label->objectName()));
        }

        auto* first = driver.control<QLabel>(page, "lbl5");
        auto* second = driver.control<QLabel>(page, "lbl5b");
        QVERIFY(first->text().endsWith(QLatin1Char(' ')));
        QVERIFY(!first->text().endsWith(QLatin1String("  ")));
        QVERIFY(second->text().at(0).isLower());  // it goes on with the sentence
        QCOMPARE(second->geometry().left(), first->geometry().left());
        QVERIFY(second->geometry().top() > first->geometry().bottom());
        QVERIFY(second->geometry().top() - first->geometry().bottom() <= 8);
    }

    // Spirulina 1/2: the short texts stand beside their headings on the same line, and the
    // two amino-acid lines are indented under theirs. Spirulina 2/2: 25 texts of one line
    // each, indented under the heading, top to bottom in the order of their numbers.
    void spirulinaSetsItsTextsBesideAndUnderTheHeadings() {
        Form* first = driver.open("frmSpirulina");
        const std::pair<const char*, const char*> beside[] = {{"lbl7", "lbl8"},   {"lbl10", "lbl11"},
                                                              {"lbl16", "lbl17"}, {"lbl23", "lbl24"},
                                                              {"lbl26", "lbl27"}, {"lbl29", "lbl30"}};
        for (const auto& [heading, text] : beside) {
            const QRect h = driver.control<QLabel>(first, heading)->geometry();
            const QRect t = driver.control<QLabel>(first, text)->geometry();
            QVERIFY2(t.top() == h.top() && t.left() > h.right(),
                     qPrintable(QString(text) + " is not beside " + heading));
        }
        const QRect amino = driver.control<QLabel>(first, "lbl19")->geometry();
        const QRect essential = driver.control<QLabel>(first, "lbl20")->geometry();
        const QRect other = driver.control<QLabel>(first, "lbl21")->geometry();
        QVERIFY(essential.top() > amino.bottom() && other.top() > essential.bottom());
        QVERIFY(essential.left() > amino.left() && other.left() == essential.left());

        Form* second = driver.open("frmSpirulina2");
        auto* heading = driver.control<QLabel>(second, "lbl32");
        int lastTop = heading->geometry().top();
        for (int n = 33; n <= 57; ++n) {
            auto* line = driver.control<QLabel>(second, QString("lbl%1").arg(n));
            QVERIFY2(line->geometry().top() > lastTop, qPrintable(line->objectName()));
            QVERIFY(line->geometry().left() > heading->geometry().left());
            QCOMPARE(text_fit::wrappedHeight(line->text(), line->font(), line, line->contentsRect().width()),
                     text_fit::lineHeight(line->font(), line));
            lastTop = line->geometry().top();
        }
    }

    // The alphabetical lists run from the first constituent to the last the page names, in
    // alphabetical order.
    void alphabeticalListsRunInOrder_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("labels");  // one list, or one item per label
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("apples") << "frmApples2" << QStringList{"Label9"} << "abscisic acid"
                                << "zinc";
        QTest::newRow("bananas") << "frmBanana" << QStringList{"lbl10"} << "acetic acid"
                                 << "zinc";
        QStringList nutrients;
        for (int n = 34; n <= 57; ++n)
            nutrients << QString("lbl%1").arg(n);
        QTest::newRow("spirulina") << "frmSpirulina2" << nutrients << "ascorbic acid"
                                   << "zinc";
    }
    void alphabeticalListsRunInOrder() {
        QFETCH(QString, page);
        QFETCH(QStringList, labels);
        QFETCH(QString, first);
        QFETCH(QString, last);
        Form* form = driver.open(page);
        QStringList items;
        if (labels.size() == 1) {
            items = listItems(driver.shownText(form, labels.first()));
        } else {
            for (const QString& label : labels)
                items << driver.shownText(form, label).section(QLatin1String(" - "), 0, 0);
        }
        QStringList names;
        for (const QString& item : items)
            names << item.section(QLatin1String(" ("), 0, 0).toLower();
        QCOMPARE(names.first(), first);
        QCOMPARE(names.last(), last);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    void thePagesFollowThePlacementMode_data() { test::WindowDriver::addPlacementRows(pageNames()); }
    void thePagesFollowThePlacementMode() { driver.checkPlacement(QSize(792, 534)); }  // 11880 x 8010 twips

private:
    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_apples_to_wheatgrass, TestApplesToWheatgrass)
#include "tst_apples_to_wheatgrass.moc"
