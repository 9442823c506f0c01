// The food pages from Pineapple to Garlic (ten single pages and the three Grains pages),
// driven through their real windows: what each shows, its buttons and where they lead,
// the link labels, the resize guards of Sprouts and Sweet Potato, and the fit of every
// text at the design size. Pages that link labels lead to but that are not built yet are
// journal stand-ins here.
#include "page/design_scaler.h"
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

namespace {

enum class Kind { Single, First, Middle, Last };

struct Quoted {
    const char* name;
    const char* text;
};

struct Link {
    const char* label;
    const char* caption;
    const char* target;
};

// A page: window caption, kind, the captions its block quotes (title, headings, picture
// captions) and its link labels.
struct PageRow {
    const char* name;
    const char* caption;
    Kind kind;
    std::initializer_list<Quoted> quoted;
    std::initializer_list<Link> links;
};

// clang-format off
const PageRow kPages[] = {
    {"frmPineapple", "Pineapple / Bromelain", Kind::Single, {{"lbl1", "Pineapple"}, {"lbl5", "Pineapple contains:"}, {"lbl7", "Bromelain:"}, {"Label1", "Pineapple"}}, {}},
    {"frmSardines", "Sardines", Kind::Single, {{"lbl1", "Sardines"}, {"lbl3", "The special ingredients in Sardines include:"}}, {}},
    {"frmSoyBeans", "Soy Beans", Kind::Single, {{"lbl1", "Soybeans"}, {"lbl5", "Soybeans include:"}}, {}},
    {"frmSprouts", "Sprouts", Kind::Single, {{"lbl1", "Sprouts"}, {"lbl8", "Alkaline-Acid Balance:"}, {"lbl11", "Antioxidants:"}, {"lbl14", "Uses: "}, {"lbl17", "Note: "}}, {{"lblAcidAlkaline", "More about pH-Balance", "frmAcidBase"}}},
    {"frmSunflower", "Sunflower", Kind::Single, {{"lbl1", "Sunflower seeds"}, {"lbl7", "Sunflower seeds contain:"}, {"lbl9", "References:"}}, {}},
    {"frmTomato", "Tomato", Kind::Single, {{"lbl1", "Tomato"}, {"lbl3", "Special ingredients in Tomato..."}, {"lbl5", "Quercetin: "}, {"lbl8", "Lycopene:"}, {"lbl12", "Tomato contains:"}}, {}},
    {"frmVegetables", "Vegetables", Kind::Single, {{"lbl1", "Vegetables"}, {"lbl10", "Among the cruciferous vegetables think of:"}, {"lbl13", "Other beneficial vegetables include:"}}, {{"lblAcidBase", "See Acid-Alkaline Balance", "frmAcidBase"}}},
    {"frmYams", "Sweet Potato", Kind::Single, {{"lbl1", "Sweet Potato"}, {"lbl6", "Sweet Potatoes contain:"}, {"lbl9", "Vitamins and Minerals: "}, {"lbl12", "Amino-acids:"}, {"Label1", "Sweet Potatoes"}, {"Label3", "Common yellow Sweet Potato"}}, {}},
    {"frmYogurt", "Yogurt", Kind::Single, {{"lbl1", "Yogurt "}, {"lbl6", "Side-effects:"}}, {}},
    {"frmGrains", "Grains 1/3", Kind::First, {{"lbl1", "Grains "}, {"lbl3", "Amaranth:"}, {"lbl10", "Barley:"}, {"lbl12", "Buckwheat:"}}, {{"lblBarley", "See Barleygrass", "frmBarley"}}},
    {"frmGrains2", "Grains 2/3", Kind::Middle, {{"lbl17", "Corn:"}, {"lbl19a", "Flax / Linseed:"}, {"lbl20", "Kamut:"}, {"lbl23", "Millet: "}, {"lbl26", "Oats: "}}, {{"lblFlax", "See Flax", "frmFlax"}, {"lblOats", "See Oats", "frmOats"}}},
    {"frmGrains3", "Grains 3/3", Kind::Last, {{"lbl29", "Quinoa: "}, {"lbl34", "Rice: "}, {"lbl37", "Rye: "}, {"lbl40", "Spelt: "}, {"lbl43", "Wheat:"}}, {{"lblWheatgrass", "See Wheatgrass", "frmWheatgrass"}}},
    {"frmGarlic", "Garlic / Onions", Kind::Single, {{"lbl1", "Garlic and Onions"}, {"lbl3", "Garlic: "}, {"lbl7", "Side-effects: "}, {"lbl12", "Onions: "}, {"lbl16", "Onions contain:"}}, {}},
};
// clang-format on

// The one series among these pages, in page order.
const QStringList kGrains = {"frmGrains", "frmGrains2", "frmGrains3"};

// The pages with a resize guard and its delay.
const QList<QPair<QString, int>> kGuarded = {{"frmSprouts", 100}, {"frmYams", 40}};

const PageRow& rowOf(const QString& name) {
    for (const PageRow& row : kPages) {
        if (name == QLatin1String(row.name))
            return row;
    }
    qFatal("no page %s", qPrintable(name));
}

// A button of a page: its caption and what a click does: "close", "next frmX" (opens X,
// then closes the page) or "print" (not followed here).
struct Button {
    QString name;
    QString caption;
    QString leads;
};

// The buttons of `page` by its kind, from left to right. The series' neighbours follow
// page order.
QList<Button> buttonsOf(const QString& page) {
    const int at = kGrains.indexOf(page);
    const QString back = at > 0 ? "next " + kGrains.at(at - 1) : QString();
    const QString next = at >= 0 && at + 1 < kGrains.size() ? "next " + kGrains.at(at + 1) : QString();
    switch (rowOf(page).kind) {
    case Kind::Single: return {{"cmdPrint", "Print", "print"}, {"cmdClose", "Close", "close"}};
    case Kind::First: return {{"cmdNext", ">", next}};
    case Kind::Middle: return {{"cmdBack", "<", back}, {"cmdNext", ">", next}};
    case Kind::Last: return {{"cmdBack", "<", back}, {"cmdPrint", "Print", "print"}, {"cmdClose", "Close", "close"}};
    }
    return {};
}

QStringList linkTargets() {
    QStringList targets;
    for (const PageRow& row : kPages) {
        for (const Link& link : row.links) {
            if (!targets.contains(QLatin1String(link.target)))
                targets.append(QString::fromUtf8(link.target));
        }
    }
    return targets;
}

// The design rectangle of `w` in the page's client area (twips).
QRect designRectInPage(const QWidget* w, const Form* page) {
    const auto* scaler = page->findChild<DesignScaler*>();
    QRect rect = scaler->designOf(w)->rect;
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        rect.translate(scaler->designOf(p)->rect.topLeft());
    return rect;
}

// Notes, in order, when a top-level window shows or hides: "show frmX", "hide frmY".
class WindowJournal : public QObject {
public:
    WindowJournal() { qApp->installEventFilter(this); }
    ~WindowJournal() override { qApp->removeEventFilter(this); }
    QStringList entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* form = qobject_cast<Form*>(watched);
        if (form && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            entries.append((event->type() == QEvent::Show ? "show " : "hide ") + form->objectName());
        return false;
    }
};

bool isLink(const PageRow& row, const QString& name) {
    return std::any_of(row.links.begin(), row.links.end(),
                       [&](const Link& link) { return name == QLatin1String(link.label); });
}

}  // namespace

class TestPineappleToGarlic : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        journal.clear();
    }
    void cleanup() { driver.stop(); }

    void pages_data() {
        QTest::addColumn<QString>("name");
        for (const PageRow& row : kPages)
            QTest::newRow(row.name) << QString::fromUtf8(row.name);
    }

    // The window caption and every caption the page quotes, exactly, trailing blanks
    // included. The title is bold italic 20.25 pt in its colour inside its box (none on
    // Grains 2/3 and 3/3); headings are bold 11.25 pt dark red, body texts the same in
    // regular weight.
    void eachPageShowsItsQuotedTexts_data() { pages_data(); }
    void eachPageShowsItsQuotedTexts() {
        QFETCH(QString, name);
        const PageRow& row = rowOf(name);
        Form* page = driver.open(name);
        if (!contentShows(page))
            return;
        QCOMPARE(page->windowTitle(), QString::fromUtf8(row.caption));
        auto* scaler = page->findChild<DesignScaler*>();
        const QColor darkRed(64, 0, 0);
        QStringList quotedNames;
        for (const Quoted& quoted : row.quoted) {
            const QString label = QString::fromUtf8(quoted.name);
            quotedNames.append(label);
            QCOMPARE(driver.shownText(page, label), QString::fromUtf8(quoted.text));
        }
        const bool titled = quotedNames.contains("lbl1");
        QCOMPARE(page->findChild<QWidget*>("Shape2") != nullptr, titled);
        if (titled) {
            auto* title = driver.control<QLabel>(page, "lbl1");
            QVERIFY(title->font().bold() && title->font().italic());
            QCOMPARE(scaler->designOf(title)->fontPoints, 20.25);
            QCOMPARE(title->palette().color(QPalette::WindowText), QColor(192, 64, 0));
            QVERIFY(title->alignment() & Qt::AlignHCenter);
            QVERIFY(designRectInPage(driver.control(page, "Shape2"), page).contains(designRectInPage(title, page)));
        }
        for (QLabel* label : page->findChildren<QLabel*>()) {
            const QString labelName = label->objectName();
            if (!labelName.startsWith("lbl") || labelName == "lbl1" || isLink(row, labelName))
                continue;
            QVERIFY2(label->isVisible() && !label->text().trimmed().isEmpty(), qPrintable(labelName));
            QCOMPARE(label->font().bold(), quotedNames.contains(labelName));
            QCOMPARE(scaler->designOf(label)->fontPoints, 11.25);
            QCOMPARE(label->palette().color(QPalette::WindowText), darkRed);
        }
    }

    // Each page has the buttons of its kind and no other, with their captions, in one row
    // at the bottom right, in the order given; "<" and ">" in 12 pt bold.
    void eachPageHasTheButtonsOfItsKind_data() { pages_data(); }
    void eachPageHasTheButtonsOfItsKind() {
        QFETCH(QString, name);
        Form* page = driver.open(name);
        if (!contentShows(page))
            return;
        const QList<Button> expected = buttonsOf(name);
        QStringList names;
        for (const Button& button : expected)
            names.append(button.name);
        QStringList found;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            found.append(button->objectName());
        found.sort();
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(found, sorted);

        auto* scaler = page->findChild<DesignScaler*>();
        int left = -1;
        int top = -1;
        for (const Button& button : expected) {
            auto* widget = driver.control<QPushButton>(page, button.name);
            QCOMPARE(widget->text(), button.caption);
            QVERIFY(widget->isVisible());
            const QRect rect = designRectInPage(widget, page);
            QVERIFY2(rect.left() > left, qPrintable(button.name + " is not right of the button before it"));
            left = rect.right();
            QVERIFY(top < 0 || rect.top() == top);
            top = rect.top();
            if (button.caption == "<" || button.caption == ">") {
                QCOMPARE(scaler->designOf(widget)->fontPoints, 12.0);
                QVERIFY(widget->font().bold());
            }
        }
        QVERIFY(top > 7000);
        QVERIFY(left > 11400 && left < 11805);  // the rightmost ends inside the green border
    }

    void buttons_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("leads");
        for (const PageRow& row : kPages) {
            for (const Button& button : buttonsOf(QString::fromUtf8(row.name))) {
                if (button.leads != "print")
                    QTest::addRow("%s %s", row.name, qPrintable(button.name))
                        << QString::fromUtf8(row.name) << button.name << button.leads;
            }
        }
    }

    // "Close" closes the page and opens nothing; ">" and "<" show their page, a fresh
    // window, before the page closes, so the topic is never without a window.
    void eachButtonLeadsWhereItSays_data() { buttons_data(); }
    void eachButtonLeadsWhereItSays() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, leads);
        QPointer<Form> form = driver.open(page);
        if (!contentShows(form))
            return;
        const QString target = leads.section(' ', 1);
        QVERIFY(target.isEmpty() || !Forms::instance().find(target));
        WindowJournal windows;
        driver.click(form, button);
        QVERIFY(!Forms::instance().find(page));
        if (target.isEmpty()) {
            QCOMPARE(windows.entries, QStringList{"hide " + page});
            QVERIFY(Forms::instance().loaded().isEmpty());
        } else {
            Form* opened = Forms::instance().find(target);
            QVERIFY(opened && opened->isVisible());
            QCOMPARE(opened->windowTitle(), QString::fromUtf8(rowOf(target).caption));
            QCOMPARE(windows.entries, (QStringList{"show " + target, "hide " + page}));
            QCOMPARE(Forms::instance().loaded(), QList<Form*>{opened});
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
    }

    // Walking the series forward and back keeps one Grains page open at a time; a page
    // met again is a fresh window. Neither 1/3 nor 2/3 can be closed or printed.
    void theGrainsPagesAreWalkedBothWays() {
        QPointer<Form> page = driver.open("frmGrains");
        page->setProperty("visited", true);
        const QList<QPair<QString, QString>> steps = {
            {"cmdNext", "frmGrains2"}, {"cmdNext", "frmGrains3"}, {"cmdBack", "frmGrains2"}, {"cmdBack", "frmGrains"}};
        for (const auto& [button, target] : steps) {
            for (const char* missing : {"cmdClose", "cmdPrint"})
                QCOMPARE(page->findChild<QWidget*>(missing) != nullptr, page->objectName() == "frmGrains3");
            QPointer<Form> next = driver.clickToOpen(page, button, target);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(page.isNull());
            QCOMPARE(Forms::instance().loaded(), QList<Form*>{next.data()});
            QVERIFY(!next->property("visited").isValid());
            next->setProperty("visited", true);
            page = next;
        }
        QCOMPARE(page->windowTitle(), QString("Grains 1/3"));
    }

    void links_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        for (const PageRow& row : kPages) {
            for (const Link& link : row.links)
                QTest::addRow("%s %s", row.name, link.label)
                    << QString::fromUtf8(row.name) << QString::fromUtf8(link.label) << QString::fromUtf8(link.caption)
                    << QString::fromUtf8(link.target);
        }
    }

    // Before their pages are built, the link labels do nothing: no window, no message,
    // the page as it was. (Runs before the tests that register stand-ins for them.)
    void linkLabelsDoNothingUntilTheirPageIsBuilt_data() { links_data(); }
    void linkLabelsDoNothingUntilTheirPageIsBuilt() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, target);
        if (Forms::instance().isRegistered(target))
            QSKIP("the page is built");
        Form* form = driver.open(page);
        if (!contentShows(form))
            return;
        const QList<Form*> before = Forms::instance().loaded();
        driver.click(form, label);
        QCOMPARE(Forms::instance().loaded(), before);
        QVERIFY(form->isVisible());
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // A link label reads as quoted, blue and underlined, bold but for "More about
    // pH-Balance". It opens its page and keeps its own open; a second click brings the
    // open page to the front without loading it again.
    void linkLabelsOpenTheirPageAndKeepThisOne_data() { links_data(); }
    void linkLabelsOpenTheirPageAndKeepThisOne() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        test::registerJournalForms(linkTargets(), &journal);
        QPointer<Form> form = driver.open(page);
        if (!contentShows(form))
            return;
        auto* link = driver.control<QLabel>(form, label);
        QCOMPARE(driver.shownText(form, label), caption);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().bold(), label != "lblAcidAlkaline");

        driver.checkOpensBeside(form, label, target, journal);
    }

    // "More about pH-Balance" on Sprouts, then "See Acid-Alkaline Balance" on Vegetables:
    // one pH page, both food pages still open.
    void bothPhLinksShareOnePhPage() {
        test::registerJournalForms(linkTargets(), &journal);
        Form* sprouts = driver.open("frmSprouts");
        if (!contentShows(sprouts))
            return;
        Form* acidBase = driver.clickToOpen(sprouts, "lblAcidAlkaline", "frmAcidBase");
        Form* vegetables = driver.open("frmVegetables");
        QCOMPARE(driver.clickToOpen(vegetables, "lblAcidBase", "frmAcidBase"), acidBase);
        QCOMPARE(journal, QStringList{"load frmAcidBase"});
        QCOMPARE(Forms::instance().loaded(), (QList<Form*>{sprouts, acidBase, vegetables}));
        for (Form* form : {sprouts, acidBase, vegetables})
            QVERIFY(form->isVisible());
    }

    void guarded_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("delay");
        for (const auto& [name, delay] : kGuarded)
            QTest::newRow(qPrintable(name)) << name << delay;
    }

    // Every control of Sprouts and Sweet Potato lies in the white, borderless full-window
    // frame fraResize, which a burst of resizes keeps hidden until the page's delay after
    // the last one.
    void theGuardedPagesHideTheirContentWhileResized_data() { guarded_data(); }
    void theGuardedPagesHideTheirContentWhileResized() {
        QFETCH(QString, name);
        QFETCH(int, delay);
        Form* page = driver.open(name);
        auto* content = driver.control(page, "fraResize");
        QCOMPARE(content->parentWidget(), page);
        QCOMPARE(qstrcmp(content->metaObject()->className(), "QWidget"), 0);  // a plain area, no frame
        QCOMPARE(designRectInPage(content, page), QRect(0, 0, 11835, 7965));
        QCOMPARE(content->palette().color(QPalette::Window), QColor(Qt::white));
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (control != content && page->findChild<DesignScaler*>()->designOf(control))
                QVERIFY2(content->isAncestorOf(control), qPrintable(control->objectName() + " lies outside fraResize"));
        }
        driver.checkResizeGuard(page, delay);
    }

    // The other pages have no guard: their texts stay in view through a burst of resizes
    // and after it.
    void pagesWithoutAGuardNeverHideTheirContent_data() {
        QTest::addColumn<QString>("name");
        for (const PageRow& row : kPages) {
            if (std::none_of(kGuarded.begin(), kGuarded.end(), [&](const auto& g) { return g.first == row.name; }))
                QTest::newRow(row.name) << QString::fromUtf8(row.name);
        }
    }
    void pagesWithoutAGuardNeverHideTheirContent() {
        QFETCH(QString, name);
        Form* page = driver.open(name);
        QVERIFY(QTest::qWaitForWindowExposed(page, velmora::test::kEventsComeWithin));
        QVERIFY(!page->findChild<QWidget*>("fraResize"));
        QVERIFY(!page->findChild<platform::Delay*>("Timer1"));
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        const auto allShown = [&] {
            return std::all_of(labels.begin(), labels.end(), [](const QLabel* l) { return l->isVisible(); });
        };
        for (int step = 0; step < 6; ++step) {
            page->resize(700 + 10 * step, 500 + 5 * step);
            QCoreApplication::processEvents();
            QVERIFY2(allShown(), qPrintable(QString("a text hides at resize step %1").arg(step)));
            driver.clock().advance(20);
            QVERIFY2(allShown(), qPrintable(QString("a text hides 20 ms after resize step %1").arg(step)));
        }
        QVERIFY(driver.clock().runAll());
        QVERIFY(allShown());
    }

    // At the design size every text shows whole at its designed font size; no two labels
    // overlap; texts, pictures and buttons stay inside the green border, and no text lies
    // on a button or a picture.
    void everyTextFitsAtTheDesignSize_data() { pages_data(); }
    void everyTextFitsAtTheDesignSize() {
        QFETCH(QString, name);
        Form* page = driver.open(name);
        if (!contentShows(page))
            return;
        auto* scaler = page->findChild<DesignScaler*>();
        QCOMPARE(page->size(), QSize(792, 534));
        const QRect border = designRectInPage(driver.control(page, "Shape1"), page);
        QCOMPARE(border, QRect(90, 90, 11715, 7830));
        const QRect inside = border.adjusted(30, 30, -30, -30);
        QList<QPair<QString, QRect>> obstacles;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            obstacles.append({button->objectName(), designRectInPage(button, page)});
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (w->objectName().startsWith("Image"))
                obstacles.append({w->objectName(), designRectInPage(w, page)});
        }
        for (const auto& [what, rect] : std::as_const(obstacles))
            QVERIFY2(inside.contains(rect), qPrintable(what + " leaves the border"));
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            const QString what = label->objectName() + " \"" + label->text() + "\"";
            QVERIFY2(text_fit::fits(label), qPrintable(what + " does not fit"));
            const QRect rect = designRectInPage(label, page);
            QVERIFY2(inside.contains(rect), qPrintable(what + " leaves the border"));
            for (const auto& [other, obstacle] : std::as_const(obstacles))
                QVERIFY2(!rect.intersects(obstacle), qPrintable(what + " lies on " + other));
            for (QLabel* other : labels) {
                if (other != label)
                    QVERIFY2(!rect.intersects(designRectInPage(other, page)),
                             qPrintable(what + " overlaps " + other->objectName()));
            }
        }
        QCOMPARE(scaler->textFactor(), 1.0);  // so no text is set smaller than designed
    }

    // The three pictures show at the size the pages give them, with their tooltips.
    void thePicturesShow_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("pineapple") << "frmPineapple"
                                   << "Image1" << QSize(89, 135) << "Pineapple";
        QTest::newRow("book on sprouting") << "frmSprouts"
                                           << "Image1" << QSize(100, 150) << "";
        QTest::newRow("sweet potatoes") << "frmYams"
                                        << "Image5" << QSize(300, 205) << "Sweet Potato";
    }
    void thePicturesShow() {
        QFETCH(QString, page);
        QFETCH(QString, picture);
        QFETCH(QSize, pixels);
        QFETCH(QString, toolTip);
        Form* form = driver.open(page);
        if (!contentShows(form))
            return;
        QWidget* image = driver.control(form, picture);
        QVERIFY(driver.isShown(form, picture));
        QCOMPARE(image->size(), pixels);
        QCOMPARE(image->toolTip(), toolTip);
        // A drawing that did not load leaves the box one plain colour.
        const QImage drawn = image->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); y += 3) {
            for (int x = 0; x < drawn.width(); x += 3)
                colours.insert(drawn.pixel(x, y));
        }
        QVERIFY(colours.size() > 3);
    }

    // "0" gives a normal window of the design size at the corner; "2", "1" and a text that
    // is no number a maximized one; the guarded pages included.
    void thePlacementModeDecidesTheWindowState_data() {
        test::WindowDriver::addPlacementRows({"frmPineapple", "frmSprouts", "frmYams", "frmGrains2", "frmGrains3"});
    }
    void thePlacementModeDecidesTheWindowState() { driver.checkPlacement(QSize(792, 534)); }

    // Escape does nothing on a food page: it stays open, and so does every other window.
    void escapeDoesNothing_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"frmTomato", "frmSprouts", "frmGrains"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void escapeDoesNothing() {
        QFETCH(QString, name);
        Form* other = driver.open("frmGarlic");
        Form* page = driver.open(name);
        QVERIFY(QTest::qWaitForWindowActive(page, velmora::test::kEventsComeWithin));
        QTest::keyClick(page, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Forms::instance().loaded(), (QList<Form*>{other, page}));
        QVERIFY(page->isVisible() && other->isVisible());
    }

private:
    // Whether the content of `page` shows: at once, or once its resize guard lets it.
    bool contentShows(Form* page) { return !page->findChild<QWidget*>("fraResize") || driver.settled(page); }

    test::WindowDriver driver;
    QStringList journal;
};

VELMORA_TEST_MAIN(tst_pineapple_to_garlic, TestPineappleToGarlic)
#include "platform/clock.h"
#include "tst_pineapple_to_garlic.moc"
