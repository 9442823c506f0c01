// The salt series, driven through its real windows from the main menu: nine reading pages
// "Salt 1/9" to "Salt 9/9" joined by ">" and "<", the last one closing with "Close", and
// the links between the series and the minerals reference (the sodium and potassium food
// sources, and the sodium page's way back to "Salt 5/9").
#include "health_topics/topic_pages.h"
#include "page/design_scaler.h"
#include "page/form_builder.h"
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"
#include "support/window_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;
using velmora::test::loadedNames;

namespace {

// A page of the series: its window caption, its button in the menu's frame of text files
// with that button's caption, and the pages its "<" and ">" open (empty: it has none).
struct SaltPage {
    const char* page;
    const char* caption;
    const char* menuButton;
    const char* menuCaption;
    const char* back;
    const char* next;
};

// clang-format off
const SaltPage kPages[] = {
    {"frmSalt", "Salt 1/9", "cmdSalt", "The Salt we Eat", "", "frmSalt2"},
    {"frmSalt2", "Salt 2/9", "cmdSalt2", "All Salts are Not Equal", "frmSalt", "frmSalt3"},
    {"frmSalt3", "Salt 3/9", "cmdSalt3", "How Salt is used in the body", "frmSalt2", "frmSalt4"},
    {"frmSalt4", "Salt 4/9", "cmdSalt4", "Overdose / Deficiency Info", "frmSalt3", "frmSalt5"},
    {"frmSalt5", "Salt 5/9", "cmdSalt5", "Sodium-Potassium Balance", "frmSalt4", "frmSalt6"},
    {"frmSalt6", "Salt 6/9", "cmdSalt6", "Table Salt and Disease", "frmSalt5", "frmSalt7"},
    {"frmSalt7", "Salt 7/9", "cmdSalt7", "Recom. / Salt and Cancer", "frmSalt6", "frmSalt8"},
    {"frmSalt8", "Salt 8/9", "cmdSalt8", "Indicators-Clinic.Implication", "frmSalt7", "frmSalt9"},
    {"frmSalt9", "Salt 9/9", "cmdSalt9", "Interesting Salt Trivia", "frmSalt8", ""},
};
// clang-format on

const SaltPage& saltPage(const QString& page) {
    for (const SaltPage& entry : kPages) {
        if (page == QLatin1String(entry.page))
            return entry;
    }
    qFatal("no salt page %s", qPrintable(page));
}

const QColor kDarkRed(0x80, 0, 0);   // &H80&
const QColor kNavy(0, 0, 0x80);      // &H800000&
const QColor kLinkBlue(0, 0, 0xC0);  // &HC00000&
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLightYellow(0xFF, 0xFF, 0xC0);  // &HC0FFFF&

DesignScaler::Design designOf(const QWidget* control) {
    const auto design = control->window()->findChild<DesignScaler*>()->designOf(control);
    return design ? *design : DesignScaler::Design{};
}

// How many lines the text of `label` takes in its box.
int linesOf(const QLabel* label) {
    const int height = text_fit::wrappedHeight(label->text(), label->font(), label, label->contentsRect().width());
    return height < 0 ? -1 : height / text_fit::lineHeight(label->font(), label);
}

// The controls a user reads or presses on a page, with the area each takes on the
// window: labels, frames, pictures and buttons (not the shapes drawn behind them).
QList<QWidget*> contentsOf(QWidget* container) {
    QList<QWidget*> found;
    for (QWidget* child : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<ShapeWidget*>(child) || !designOf(child).rect.isValid())
            continue;
        found.append(child);
    }
    return found;
}

}  // namespace

class TestSaltPages : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kNormal);
        menu = driver.open("frmMenu");
    }
    void cleanup() { driver.stop(); }

    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const SaltPage& entry : kPages)
            QTest::newRow(entry.caption) << QString(entry.page);
    }

    // Each page opens from its own button in the menu's frame of text files, beside the
    // menu, with its caption and the buttons of its place in the series: ">" on pages 1 to
    // 8, "<" on pages 2 to 9, "Close" on page 9 alone. The menu button pressed again brings
    // the same window forward.
    void eachPageOpensFromTheMenu_data() { pages_data(); }
    void eachPageOpensFromTheMenu() {
        QFETCH(QString, page);
        const SaltPage& entry = saltPage(page);
        driver.click(menu, "cmdTextFiles");
        QCOMPARE(driver.shownText(menu, entry.menuButton), QString(entry.menuCaption));
        Form* form = driver.clickToOpen(menu, entry.menuButton, page);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QString(entry.caption));
        QVERIFY(menu->isVisible());

        QStringList buttons;
        if (*entry.back)
            buttons << "<";
        buttons << (*entry.next ? ">" : "Close");
        QCOMPARE(test::shownButtonsLeftToRight(form), buttons);

        form->setProperty("marker", 1);
        driver.click(menu, entry.menuButton);
        QCOMPARE(Forms::instance().find(page), form);
        QVERIFY(form->property("marker").isValid());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page}));
    }

    void buttons_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");  // empty: the button closes its page
        QTest::addColumn<QRect>("rect");      // design twips
        QTest::addColumn<bool>("bold");
        for (const SaltPage& entry : kPages) {
            const QString page = entry.page;
            const QByteArray caption = entry.caption;
            const bool closes = !*entry.next;
            if (*entry.back) {
                const QRect back(closes ? 10560 : 10800, 7560, 495, 330);
                QTest::addRow("%s: <", caption.constData()) << page << "cmdBack"
                                                            << "<" << entry.back << back << true;
            }
            if (*entry.next) {
                QTest::addRow("%s: >", caption.constData())
                    << page << "cmdNext"
                    << ">" << entry.next << QRect(11280, 7560, 495, 330) << true;
            } else {
                QTest::addRow("%s: Close", caption.constData()) << page << "cmdClose"
                                                                << "Close"
                                                                << "" << QRect(11040, 7560, 730, 330) << false;
            }
        }
    }
    // Every button of the series, on its page opened from the menu: white, on the bottom
    // row where the page's design puts it, "<" and ">" bold. ">" and "<" open their
    // neighbour and only then close their page; "Close" closes its page alone.
    void everyButtonLeadsWhereItSays_data() { buttons_data(); }
    void everyButtonLeadsWhereItSays() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QFETCH(QRect, rect);
        QFETCH(bool, bold);
        QPointer<Form> form = openFromMenu(page);
        auto* button = driver.control<QAbstractButton>(form, control);
        QCOMPARE(button->text(), caption);
        QCOMPARE(designOf(button).rect, rect);
        QCOMPARE(button->font().bold(), bold);
        QCOMPARE(button->palette().color(QPalette::Button), kWhite);

        if (target.isEmpty()) {
            test::checkItClosesThePage(driver, form, page, control);
        } else {
            test::checkItTurnsThePage(driver, form, page, control, target);
            QCOMPARE(driver.window(target)->windowTitle(), QString(saltPage(target).caption));
        }
    }

    void walks_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("pages");  // the page after each press; empty: none left
        QStringList forth;
        QStringList forthPages;
        for (int n = 2; n <= 9; ++n) {
            forth << "cmdNext";
            forthPages << QString("frmSalt%1").arg(n);
        }
        QTest::newRow("forth from Salt 1/9, then Close")
            << "frmSalt" << forth + QStringList{"cmdClose"} << forthPages + QStringList{""};
        QStringList back;
        QStringList backPages;
        for (int n = 8; n >= 1; --n) {
            back << "cmdBack";
            backPages << (n == 1 ? QString("frmSalt") : QString("frmSalt%1").arg(n));
        }
        QTest::newRow("back from Salt 9/9") << "frmSalt9" << back << backPages;
        QTest::newRow("in at Salt 7/9, back") << "frmSalt7" << QStringList{"cmdBack"} << QStringList{"frmSalt6"};
        QTest::newRow("in at Salt 8/9, forth and Close")
            << "frmSalt8" << QStringList{"cmdNext", "cmdClose"} << QStringList{"frmSalt9", ""};
        QTest::newRow("to and fro") << "frmSalt4" << QStringList{"cmdNext", "cmdBack", "cmdBack", "cmdNext"}
                                    << QStringList{"frmSalt5", "frmSalt4", "frmSalt3", "frmSalt4"};
    }
    // Walking the series from whichever page the menu opened: after each press exactly one
    // page of the series is open beside the menu, and every page left is gone; a page
    // reached again is a fresh one. "Close" on the last page ends the walk with the menu
    // alone.
    void walkingTheSeries_data() { walks_data(); }
    void walkingTheSeries() {
        QFETCH(QString, start);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, pages);
        test::walkTheSeries(driver, openFromMenu(start), presses, pages);
    }

    void links_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("targetCaption");
        QTest::newRow("Salt 3/9 to the sodium sources") << "frmSalt3"
                                                        << "lblOpenSodium"
                                                        << "Open Minerals: Sodium Food Sources"
                                                        << "frmMinSodiumCont"
                                                        << "Sodium Sources";
        QTest::newRow("Salt 5/9 to the potassium sources") << "frmSalt5"
                                                           << "lblOpenPotassium"
                                                           << "Open Minerals: Potassium Food Sources"
                                                           << "frmMinPotassiumCont"
                                                           << "Potassium Sources";
        QTest::newRow("the sodium page to Salt 5/9") << "frmMinSodium"
                                                     << "lblNaP"
                                                     << "Salt Text Files (Page 5)"
                                                     << "frmSalt5"
                                                     << "Salt 5/9";
    }
    // A link opens the real page it names and keeps its own page open and as it was;
    // pressed again, it brings the same window forward without opening it anew.
    void aLinkOpensItsPageAndKeepsThisOne_data() { links_data(); }
    void aLinkOpensItsPageAndKeepsThisOne() {
        QFETCH(QString, page);
        QFETCH(QString, link);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QFETCH(QString, targetCaption);
        QPointer<Form> form = page.startsWith("frmSalt") ? openFromMenu(page) : driver.open(page);
        QCOMPARE(driver.shownText(form, link), caption);

        test::WindowSteps steps;
        Form* opened = driver.clickToOpen(form, link, target);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(steps.steps, QStringList{"open " + target});
        QCOMPARE(opened->windowTitle(), targetCaption);
        QVERIFY(opened->isVisible());
        QVERIFY(form && form->isVisible());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page, target}));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), opened, velmora::test::kEventsComeWithin);

        opened->setProperty("marker", 1);
        QApplication::setActiveWindow(form);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form.data(), velmora::test::kEventsComeWithin);
        driver.click(form, link);
        QCOMPARE(Forms::instance().find(target), opened);
        QVERIFY(opened->property("marker").isValid());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), opened, velmora::test::kEventsComeWithin);
        QCOMPARE(loadedNames(), QStringList({"frmMenu", page, target}));
        QVERIFY(driver.takeMessages().isEmpty());
    }

    // The two links of the series look as links of the page: underlined, blue
    // (&HC00000&), regular weight, with the program's link pointer; the sodium link stands
    // in its frame under the two paragraphs, the potassium link centred across the text
    // width.
    void theLinksLookAsLinks_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("topLeft");  // design twips, in its parent
        QTest::addColumn<int>("width");       // 0: as wide as it needs
        QTest::addColumn<bool>("centred");
        QTest::newRow("sodium") << "frmSalt3"
                                << "lblOpenSodium"
                                << "fraSodiumFoods" << QPoint(150, 1620) << 0 << false;
        QTest::newRow("potassium") << "frmSalt5"
                                   << "lblOpenPotassium"
                                   << "frmSalt5" << QPoint(300, 4110) << 11265 << true;
    }
    void theLinksLookAsLinks() {
        QFETCH(QString, page);
        QFETCH(QString, link);
        QFETCH(QString, parent);
        QFETCH(QPoint, topLeft);
        QFETCH(int, width);
        QFETCH(bool, centred);
        Form* form = openFromMenu(page);
        auto* label = driver.control<QLabel>(form, link);
        QCOMPARE(label->parentWidget()->objectName(), parent);
        const QRect rect = designOf(label).rect;
        QCOMPARE(rect.topLeft(), topLeft);
        if (width)
            QCOMPARE(rect.width(), width);
        QVERIFY(label->font().underline());
        QVERIFY(!label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), kLinkBlue);
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred);
        QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(label->cursor().pixmap().toImage(), linkCursor().pixmap().toImage());
        QCOMPARE(linesOf(label), 1);
    }

    // From "Salt 3/9", the sodium sources' "<" leads to the sodium information page, not
    // back to the salt page, which stays open throughout.
    void theSodiumSourcesLeadOnToTheSodiumPage() {
        QPointer<Form> salt = openFromMenu("frmSalt3");
        QPointer<Form> sources = driver.clickToOpen(salt, "lblOpenSodium", "frmMinSodiumCont");
        Form* sodium = driver.clickToOpen(sources, "cmdB3", "frmMinSodium");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sources.isNull());
        QVERIFY(sodium->isVisible());
        QVERIFY(salt && salt->isVisible());
        QCOMPARE(loadedNames(), QStringList({"frmMenu", "frmSalt3", "frmMinSodium"}));
    }

    // "Salt Text Files (Page 5)" on the sodium page, while "Salt 5/9" is open already,
    // brings that window forward as it is: no second window, no fresh page.
    void theSodiumPageBringsAnOpenSalt5Forward() {
        QPointer<Form> salt5 = openFromMenu("frmSalt5");
        salt5->setProperty("marker", 1);
        Form* sodium = driver.open("frmMinSodium");
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), sodium, velmora::test::kEventsComeWithin);
        test::WindowSteps steps;
        driver.click(sodium, "lblNaP");
        QCOMPARE(Forms::instance().find("frmSalt5"), salt5.data());
        QVERIFY(salt5->property("marker").isValid());
        QVERIFY(steps.steps.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), salt5.data(), velmora::test::kEventsComeWithin);
        QVERIFY(sodium->isVisible());
    }

    void quoted_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");  // title, heading, frame, link or text
        // clang-format off
        QTest::newRow("frmSalt lblTitle") << "frmSalt" << "lblTitle" << "The Salt We Eat" << "title";
        QTest::newRow("frmSalt fraSaltFoods") << "frmSalt" << "fraSaltFoods" << "Additional Foods with a High Salt Content include:" << "frame";
        QTest::newRow("frmSalt2 lblTitle") << "frmSalt2" << "lblTitle" << "All Salts are Not Equal" << "title";
        QTest::newRow("frmSalt3 lblTitle") << "frmSalt3" << "lblTitle" << "How Salt is Used in the Body" << "title";
        QTest::newRow("frmSalt3 fraSodiumFoods") << "frmSalt3" << "fraSodiumFoods" << "Organic Sodium Sources:" << "frame";
        QTest::newRow("frmSalt3 lblOpenSodium") << "frmSalt3" << "lblOpenSodium" << "Open Minerals: Sodium Food Sources" << "link";
        QTest::newRow("frmSalt3 lblMajorSources") << "frmSalt3" << "lblMajorSources" << "Major sources for information on Salt Functions in the Body:" << "text";
        QTest::newRow("frmSalt4 lblTitle") << "frmSalt4" << "lblTitle" << "Deficiency / Overdose Information" << "title";
        QTest::newRow("frmSalt4 lblExcessHeading") << "frmSalt4" << "lblExcessHeading" << "Salt in Excess:" << "heading";
        QTest::newRow("frmSalt4 lblRequirementsHeading") << "frmSalt4" << "lblRequirementsHeading" << "Sodium Requirements:" << "heading";
        QTest::newRow("frmSalt4 lblDeficiencyHeading") << "frmSalt4" << "lblDeficiencyHeading" << "Sodium Deficiency Symptoms:" << "heading";
        QTest::newRow("frmSalt4 lblRisksHeading") << "frmSalt4" << "lblRisksHeading" << "Sodium Overdose Risks:" << "heading";
        QTest::newRow("frmSalt4 lblSymptomsHeading") << "frmSalt4" << "lblSymptomsHeading" << "Sodium Overdose Symptoms:" << "heading";
        QTest::newRow("frmSalt4 lblChlorideHeading") << "frmSalt4" << "lblChlorideHeading" << "Chloride Deficiency and Overdose Symptoms:" << "heading";
        QTest::newRow("frmSalt5 lblTitle") << "frmSalt5" << "lblTitle" << "The Sodium-Potassium Balance" << "title";
        QTest::newRow("frmSalt5 lblOpenPotassium") << "frmSalt5" << "lblOpenPotassium" << "Open Minerals: Potassium Food Sources" << "link";
        QTest::newRow("frmSalt5 lblMajorSource") << "frmSalt5" << "lblMajorSource" << "Major source for information on the Sodium/Potassium relationship:" << "text";
        QTest::newRow("frmSalt6 lblTitle") << "frmSalt6" << "lblTitle" << "Table Salt and Disease" << "title";
        QTest::newRow("frmSalt7 lblCancerHeading") << "frmSalt7" << "lblCancerHeading" << "Elimination of Table Salt and Elimination of Cancer" << "heading";
        QTest::newRow("frmSalt7 lblNumber1") << "frmSalt7" << "lblNumber1" << "1." << "text";
        QTest::newRow("frmSalt7 lblNumber8") << "frmSalt7" << "lblNumber8" << "8." << "text";
        QTest::newRow("frmSalt8 lblTitle") << "frmSalt8" << "lblTitle" << "Salt-related Indicators and Clinical Implications" << "title";
        QTest::newRow("frmSalt8 lblCravingsHeading") << "frmSalt8" << "lblCravingsHeading" << "Salt Cravings" << "heading";
        QTest::newRow("frmSalt8 lblSerumSodiumHeading") << "frmSalt8" << "lblSerumSodiumHeading" << "High Serum Sodium levels" << "heading";
        QTest::newRow("frmSalt8 lblBothHeading") << "frmSalt8" << "lblBothHeading" << "High Sodium and Potassium levels" << "heading";
        QTest::newRow("frmSalt8 lblPotassiumHeading") << "frmSalt8" << "lblPotassiumHeading" << "High High Potassium levels" << "heading";
        QTest::newRow("frmSalt8 lblRoadTitle") << "frmSalt8" << "lblRoadTitle" << "Road Salt and Cancer" << "title";
        QTest::newRow("frmSalt9 lblTitle") << "frmSalt9" << "lblTitle" << "Interesting Salt Trivia" << "title";
        // clang-format on
    }
    // The titles, headings, frame captions, links and lead-ins the pages quote read exactly
    // so where a user sees them, each in its look: titles dark red and bold, headings navy
    // and bold, frame captions navy and bold on a white frame, links blue and underlined,
    // other texts navy; all at 11.25 pt. Titles stand at the top left of their page.
    void theQuotedTextsReadExactly_data() { quoted_data(); }
    void theQuotedTextsReadExactly() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        Form* form = openFromMenu(page);
        QCOMPARE(driver.shownText(form, control), text);
        QWidget* widget = driver.control(form, control);
        const QColor colour = kind == "title" ? kDarkRed : kind == "link" ? kLinkBlue : kNavy;
        QCOMPARE(widget->palette().color(QPalette::WindowText), colour);
        QCOMPARE(widget->font().bold(), kind == "title" || kind == "heading" || kind == "frame");
        QCOMPARE(designOf(widget).fontPoints, 11.25);
        if (kind == "frame") {
            QVERIFY(qobject_cast<QGroupBox*>(widget));
            QCOMPARE(widget->palette().color(widget->backgroundRole()), kWhite);
        } else {
            QCOMPARE(linesOf(driver.control<QLabel>(form, control)), 1);
        }
        if (control == "lblTitle") {
            const int top = page == "frmSalt6" ? 840 : 300;
            QCOMPARE(designOf(widget).rect.topLeft(), QPoint(300, top));
        }
    }

    // Every page: a white page framed by a dark red line inset 90 twips; its reading texts
    // navy at 11.25 pt, none reaching past the text width of 11265 twips from left 300; no
    // text, frame, picture or button covering another, all of them inside the frame line
    // and the texts above the row of buttons.
    void everyPageHasTheSeriesLook_data() { pages_data(); }
    void everyPageHasTheSeriesLook() {
        QFETCH(QString, page);
        Form* form = openFromMenu(page);
        QVERIFY(QTest::qWaitForWindowExposed(form, velmora::test::kEventsComeWithin));
        QCOMPARE(form->size(), QSize(792, 534));  // 11880 x 8010 twips
        QCOMPARE(form->palette().color(QPalette::Window), kWhite);
        QWidget* border = driver.control(form, "Shape1");
        QCOMPARE(designOf(border).rect, QRect(90, 90, 11715, 7830));
        const QImage image = form->grab().toImage();
        QCOMPARE(QColor(image.pixel(7, 267)), kDarkRed);  // the left line, halfway down
        QCOMPARE(QColor(image.pixel(396, 6)), kDarkRed);  // the top line
        QCOMPARE(QColor(image.pixel(12, 267)), kWhite);   // the margin inside the line
        QCOMPARE(QColor(image.pixel(3, 267)), kWhite);    // outside the line

        const QRect inside = border->geometry().adjusted(2, 2, -2, -2);
        const int buttonRow = 7560 / 15;
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            const QString name = label->objectName();
            QCOMPARE(designOf(label).fontPoints, label->parentWidget()->objectName() == "Frame1" ? 9.75 : 11.25);
            const QRect onWindow(label->mapTo(form, QPoint(0, 0)), label->size());
            QVERIFY2(inside.contains(onWindow), qPrintable(name + " reaches past the frame line"));
            QVERIFY2(onWindow.bottom() < buttonRow, qPrintable(name + " reaches into the row of buttons"));
            QVERIFY2(onWindow.left() >= 300 / 15 && onWindow.right() < (300 + 11265) / 15,
                     qPrintable(name + " leaves the text width"));
            if (label->palette().color(QPalette::WindowText) != kDarkRed &&
                label->palette().color(QPalette::WindowText) != kLinkBlue)
                QCOMPARE(label->palette().color(QPalette::WindowText), kNavy);
        }
        QList<QWidget*> containers{form};
        for (QWidget* frame : form->findChildren<QWidget*>()) {
            if (qobject_cast<QGroupBox*>(frame) || frame->objectName() == "Frame1")
                containers.append(frame);
        }
        for (QWidget* container : containers) {
            const QList<QWidget*> contents = contentsOf(container);
            for (qsizetype i = 0; i < contents.size(); ++i) {
                QWidget* a = contents[i];
                if (container != form)
                    QVERIFY2(container->rect().contains(a->geometry()),
                             qPrintable(a->objectName() + " reaches out of " + container->objectName()));
                for (qsizetype j = i + 1; j < contents.size(); ++j) {
                    QWidget* b = contents[j];
                    if (qobject_cast<QAbstractButton*>(a) && qobject_cast<QAbstractButton*>(b))
                        continue;  // "<" and "Close" touch as designed
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + " and " + b->objectName() + " cover each other"));
                }
            }
        }
    }

    void frames_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QRect>("rect");  // design twips
        QTest::newRow("salty foods") << "frmSalt"
                                     << "fraSaltFoods" << QRect(300, 4920, 11265, 1905);
        QTest::newRow("organic sodium") << "frmSalt3"
                                        << "fraSodiumFoods" << QRect(300, 4110, 11265, 2055);
        QTest::newRow("book") << "frmSalt7"
                              << "Frame1" << QRect(8370, 2700, 3195, 4545);
    }
    // The frames stand where the pages' design puts them, white; the two captioned ones
    // hold texts, the book's frame has no caption and no border line.
    void theFramesStandAsDesigned_data() { frames_data(); }
    void theFramesStandAsDesigned() {
        QFETCH(QString, page);
        QFETCH(QString, frame);
        QFETCH(QRect, rect);
        Form* form = openFromMenu(page);
        QWidget* widget = driver.control(form, frame);
        QCOMPARE(designOf(widget).rect, rect);
        QCOMPARE(widget->palette().color(QPalette::Window), kWhite);
        const bool captioned = frame != "Frame1";
        QCOMPARE(qobject_cast<QGroupBox*>(widget) != nullptr, captioned);
        if (captioned)
            QVERIFY(!widget->findChildren<QLabel*>().isEmpty());
    }

    // "Salt 7/9": the book's frame is a light yellow card with the picture of a closed book
    // (2010 x 3060 twips) and four centred caption lines at 9.75 pt under it; beside it
    // the eight steps, numbered "1." to "8.", each step one line but the seventh, which
    // takes two.
    void salt7ShowsTheBookAndTheEightSteps() {
        Form* form = openFromMenu("frmSalt7");
        QVERIFY(QTest::qWaitForWindowExposed(form, velmora::test::kEventsComeWithin));
        QWidget* frame = driver.control(form, "Frame1");
        const QImage card = frame->grab().toImage();
        QCOMPARE(QColor(card.pixel(5, 5)), kLightYellow);
        QCOMPARE(QColor(card.pixel(frame->width() - 5, frame->height() - 5)), kLightYellow);
        QWidget* book = driver.control(frame, "imgBook");
        QCOMPARE(designOf(book).rect.size(), QSize(2010, 3060));
        QVERIFY(book->inherits("velmora::page::PictureWidget"));
        int captionTop = book->geometry().bottom();
        for (int n = 1; n <= 4; ++n) {
            auto* line = driver.control<QLabel>(frame, QString("lblBook%1").arg(n));
            QVERIFY(!line->text().isEmpty());
            QCOMPARE(designOf(line).fontPoints, 9.75);
            QVERIFY(line->alignment() & Qt::AlignHCenter);
            QCOMPARE(linesOf(line), 1);
            QVERIFY(line->y() > captionTop);
            captionTop = line->y();
        }
        for (int n = 1; n <= 8; ++n) {
            auto* number = driver.control<QLabel>(form, QString("lblNumber%1").arg(n));
            auto* step = driver.control<QLabel>(form, QString("lblStep%1").arg(n));
            QCOMPARE(number->text(), QString("%1.").arg(n));
            QCOMPARE(number->y(), step->y());
            QVERIFY(number->geometry().right() < step->x());
            QCOMPARE(linesOf(step), n == 7 ? 2 : 1);
            QVERIFY(step->geometry().right() < frame->x());
        }
        QVERIFY(driver.control<QLabel>(form, "lblSyndrome")->text().contains("\"Tissue Damage Syndrome\""));
    }

    void footnotes_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("marked");    // the paragraph that carries the mark
        QTest::addColumn<QString>("footnote");  // the footnote that answers it
        QTest::addColumn<QString>("mark");
        QTest::newRow("Salt 1/9, survey") << "frmSalt"
                                          << "lblSurvey"
                                          << "lblFootnote"
                                          << "*";
        QTest::newRow("Salt 6/9, chloride") << "frmSalt6"
                                            << "lblChloride"
                                            << "lblFootnote1"
                                            << "*";
        QTest::newRow("Salt 6/9, salted fish") << "frmSalt6"
                                               << "lblSaltedFish"
                                               << "lblFootnote2"
                                               << "**";
    }
    // A marked paragraph carries its mark ("*" not taken for "**"), and its footnote, lower
    // on the page, begins with that mark.
    void eachMarkHasItsFootnote_data() { footnotes_data(); }
    void eachMarkHasItsFootnote() {
        QFETCH(QString, page);
        QFETCH(QString, marked);
        QFETCH(QString, footnote);
        QFETCH(QString, mark);
        Form* form = openFromMenu(page);
        auto* paragraph = driver.control<QLabel>(form, marked);
        auto* note = driver.control<QLabel>(form, footnote);
        static const QRegularExpression marks("\\*+");
        QStringList found;
        for (const QRegularExpressionMatch& m : marks.globalMatch(paragraph->text()))
            found.append(m.captured());
        QCOMPARE(found, QStringList{mark});
        QVERIFY(note->text().startsWith(mark + " "));
        QVERIFY(note->y() > paragraph->y());
    }

    void figures_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("figure");
        QTest::newRow("potassium a day") << "frmSalt7"
                                         << "lblRecommendation"
                                         << "at least 4.7 grams of potassium a day";
        QTest::newRow("salt a day") << "frmSalt7"
                                    << "lblRecommendation"
                                    << "no more than 5.8 grams of salt a day";
        QTest::newRow("serum sodium") << "frmSalt8"
                                      << "lblSerumSodium"
                                      << "serum sodium above 144";
        QTest::newRow("potassium level") << "frmSalt8"
                                         << "lblPotassium"
                                         << "potassium level above 5.0";
    }
    // The figures the pages quote stand in their paragraphs as given: the recommendation
    // under its heading on "Salt 7/9", and the two limits under theirs on "Salt 8/9".
    void theQuotedFiguresStandInTheirParagraphs_data() { figures_data(); }
    void theQuotedFiguresStandInTheirParagraphs() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, figure);
        Form* form = openFromMenu(page);
        QVERIFY2(driver.shownText(form, label).contains(figure), qPrintable(label + " lacks " + figure));
    }

    void citations_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("labels");  // read together
        QTest::addColumn<QStringList>("work");    // the title (empty: not named there), then other parts
        // clang-format off
        QTest::newRow("Salt 1/9, survey") << "frmSalt" << QStringList{"lblFootnote"} << QStringList{"Dietary Guidelines for Americans, 2020\u20132025"};
        QTest::newRow("Salt 1/9, foods") << "frmSalt" << QStringList{"lblFoodsSource"} << QStringList{"USDA FoodData Central", "U.S. Department of Agriculture"};
        QTest::newRow("Salt 2/9, seawater") << "frmSalt2" << QStringList{"lblSeaSalt"} << QStringList{"The Oceans: Their Physics, Chemistry, and General Biology", "Sverdrup", "Martin W. Johnson", "Richard H. Fleming", "1942"};
        QTest::newRow("Salt 3/9, sodium contents") << "frmSalt3" << QStringList{"lblPlants"} << QStringList{"USDA FoodData Central"};
        QTest::newRow("Salt 3/9, functions") << "frmSalt3" << QStringList{"lblSource"} << QStringList{"Guyton and Hall Textbook of Medical Physiology", "Thirteenth edition", "John E. Hall", "2016"};
        QTest::newRow("Salt 4/9") << "frmSalt4" << QStringList{"lblSource"} << QStringList{"Dietary Reference Intakes for Sodium and Potassium", "National Academies of Sciences, Engineering, and Medicine", "2019"};
        QTest::newRow("Salt 5/9") << "frmSalt5" << QStringList{"lblSource"} << QStringList{"Clinical Physiology of Acid-Base and Electrolyte Disorders", "Fifth edition", "Burton David Rose", "Theodore W. Post", "2001"};
        QTest::newRow("Salt 6/9, **") << "frmSalt6" << QStringList{"lblFootnote2"} << QStringList{"Diet, Nutrition and the Prevention of Chronic Diseases", "WHO Technical Report Series 916", "2003"};
        QTest::newRow("Salt 7/9, the cell") << "frmSalt7" << QStringList{"lblSources"} << QStringList{"Guyton and Hall Textbook of Medical Physiology", "2016"};
        QTest::newRow("Salt 7/9, fermentation") << "frmSalt7" << QStringList{"lblSources"} << QStringList{"On the Origin of Cancer Cells", "Otto Warburg", "1956"};
        QTest::newRow("Salt 7/9, the book") << "frmSalt7" << QStringList{"lblBook1", "lblBook2", "lblBook3", "lblBook4"} << QStringList{"", "Institute of Medicine", "Washington, DC", "The National Academies Press", "2005"};
        QTest::newRow("Salt 8/9") << "frmSalt8" << QStringList{"lblSource"} << QStringList{"The Merck Manual of Diagnosis and Therapy", "Eighteenth edition", "2006"};
        // clang-format on
    }
    // Every work a page cites is named as the sources document lists it, title, authors
    // and year alike.
    void everyCitedWorkIsInTheSources_data() { citations_data(); }
    void everyCitedWorkIsInTheSources() {
        QFETCH(QString, page);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, work);
        Form* form = openFromMenu(page);
        QStringList texts;
        for (const QString& label : labels)
            texts.append(driver.shownText(form, label));
        const QString shown = texts.join(' ');
        const QString title = work.first();
        const QStringList parts = title.isEmpty() ? work.mid(1) : work;
        for (const QString& part : parts)
            QVERIFY2(shown.contains(part), qPrintable(labels.join('+') + " does not name " + part));
        const QStringList sources = test::sourcesDocumentLines();
        QVERIFY(!sources.isEmpty());
        QVERIFY2(test::listsWork(sources, work), qPrintable(work.join(", ") + " is not in the sources document"));
    }

    // Every page takes the user's placement: "0" a normal window in the top-left corner at
    // the design size, anything else maximized.
    void placement_data() {
        QStringList pages;
        for (const SaltPage& entry : kPages)
            pages.append(entry.page);
        test::WindowDriver::addPlacementRows(pages);
    }
    void placement() { driver.checkPlacement(QSize(792, 534)); }  // 11880 x 8010 twips

private:
    // The page opened by its button in the menu's frame of text files.
    Form* openFromMenu(const QString& page) {
        driver.click(menu, "cmdTextFiles");
        return driver.clickToOpen(menu, saltPage(page).menuButton, page);
    }

    test::WindowDriver driver;
    Form* menu = nullptr;
};

VELMORA_TEST_MAIN(tst_salt_pages, TestSaltPages)
#include "tst_salt_pages.moc"
