// The general information page and the bibliography of the vitamins and minerals.
#include "page/design_scaler.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

class TestVitaminPages : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kMaximized); }
    void cleanup() { driver.stop(); }

    // "General Information" is always a normal window of its design size at the corner,
    // with a close box but no maximize button, whatever the placement mode.
    void generalInformationOpensNormalAtTheCorner_data() {
        QTest::addColumn<QString>("mode");
        for (const QString& mode : test::WindowDriver::placementModes())
            QTest::addRow("mode %s", qPrintable(mode)) << mode;
    }
    void generalInformationOpensNormalAtTheCorner() {
        QFETCH(QString, mode);
        page::placement::setModeText(mode);
        Form* form = driver.open("frmVitaminsInfo");
        QCOMPARE(form->windowTitle(), QString("General Information"));
        QVERIFY(!(form->windowState() & Qt::WindowMaximized));
        QCOMPARE(form->pos(), QPoint(0, 0));
        QCOMPARE(form->size(), QSize(632, 480));  // 9480 x 7200 twips
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    // The quoted texts, blanks included, and the texts we wrote in their places.
    // clang-format off
    void generalInformationShowsItsSections_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("definition") << "Label1" << "Definition:";
        QTest::newRow("processing") << "Label5" << "Processing, cooking and storing: ";
        QTest::newRow("solubility") << "Label7" << "Solubility: ";
        QTest::newRow("water-soluble") << "Label8" << "Water-soluble vitamins are the B vitamins and C. ";
        QTest::newRow("international units") << "Label12" << "IU = International Units";
        QTest::newRow("micrograms") << "Label15" << "mcg , ug = micrograms";
    }
    // clang-format on
    void generalInformationShowsItsSections() {
        QFETCH(QString, label);
        QFETCH(QString, text);
        Form* form = driver.open("frmVitaminsInfo");
        QCOMPARE(driver.shownText(form, label), text);
        for (const char* written : {"Label2", "Label3", "Label4"})
            QVERIFY(!driver.shownText(form, written).isEmpty());
        QVERIFY(driver.shownText(form, "Label3").contains("\"vita\""));
        QVERIFY(driver.shownText(form, "Label4").contains("Provitamin A"));
    }

    // The bibliography follows the placement mode and stands at the corner when normal.
    void theBibliographyFollowsThePlacementMode_data() { test::WindowDriver::addPlacementRows({"frmVitaminsSources"}); }
    void theBibliographyFollowsThePlacementMode() { driver.checkPlacement(QSize(792, 566)); }  // 11880 x 8490 twips

    // The scroll bar has the focus when the page opens; each step moves the frame 100
    // design twips, and at the end the frame's bottom meets the window's bottom with the
    // button to the full list of sources wholly in view.
    void theScrollBarMovesTheBooks() {
        page::placement::setModeText(page::placement::kNormal);
        Form* form = driver.open("frmVitaminsSources");
        auto* bar = driver.control<QScrollBar>(form, "VScroll1");
        auto* frame = driver.control(form, "fraSources");
        const auto top = [&] { return form->findChild<DesignScaler*>()->designOf(frame)->rect.top(); };
        QCOMPARE(form->focusWidget(), bar);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 26);  // 11037 - 8490 = 2547 twips in steps of 100
        QTest::keyClick(bar, Qt::Key_Down);
        QCOMPARE(bar->value(), 10);
        QCOMPARE(top(), -1000);
        QTest::keyClick(bar, Qt::Key_PageDown);
        QCOMPARE(top(), -2000);
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(top(), -2547);
        QCOMPARE(frame->geometry().bottom(), form->rect().bottom());
        auto* button = driver.control(form, "cmdSources");
        QVERIFY(form->rect().contains(QRect(button->mapTo(form, QPoint()), button->size())));
        QTest::keyClick(bar, Qt::Key_Home);
        QCOMPARE(top(), 0);
        QCOMPARE(frame->pos(), QPoint(0, 0));
    }

    // The wheel over the books, wherever the pointer stands on them (a label in a book's
    // frame, a picture), moves the bar by its small change per notch, as the arrow keys do.
    void theWheelOverTheBooksScrolls() {
        page::placement::setModeText(page::placement::kNormal);
        Form* form = driver.open("frmVitaminsSources");
        auto* bar = driver.control<QScrollBar>(form, "VScroll1");
        auto* frame = driver.control(form, "fraSources");
        const auto top = [&] { return form->findChild<DesignScaler*>()->designOf(frame)->rect.top(); };
        driver.turnWheel(form, "Label4", -1);
        QCOMPARE(bar->value(), 10);
        QCOMPARE(top(), -1000);
        driver.turnWheel(form, "Image1", -2);
        QCOMPARE(bar->value(), 26);
        QCOMPARE(top(), -2547);
        driver.turnWheel(form, "cmdSources", 1);
        QCOMPARE(bar->value(), 16);
        QTest::keyClick(bar, Qt::Key_Down);
        QCOMPARE(bar->value(), 26);
    }

    // Scrolled, then resized: the same part of the books stays in view, at the new scale.
    void theScrollPositionHoldsThroughAResize() {
        page::placement::setModeText(page::placement::kNormal);
        Form* form = driver.open("frmVitaminsSources");
        auto* bar = driver.control<QScrollBar>(form, "VScroll1");
        auto* frame = driver.control(form, "fraSources");
        bar->setValue(10);
        form->resize(1584, 1132);  // twice the design size
        QCOMPARE(bar->maximum(), 26);
        QCOMPARE(bar->value(), 10);
        QCOMPARE(form->findChild<DesignScaler*>()->designOf(frame)->rect.top(), -1000);
        QCOMPARE(frame->y(), qRound(-1000 / 15.0 * 1132 / 566));
        bar->setValue(bar->maximum());
        QCOMPARE(frame->geometry().bottom(), form->rect().bottom());
    }

    void aReopenedBibliographyStartsAtTheTop() {
        Form* form = driver.open("frmVitaminsSources");
        driver.control<QScrollBar>(form, "VScroll1")->setValue(20);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form = driver.open("frmVitaminsSources");
        QCOMPARE(driver.control<QScrollBar>(form, "VScroll1")->value(), 0);
        QCOMPARE(driver.control(form, "fraSources")->y(), 0);
    }

    // "View all Sources / Recommended Readings" opens the full list and leaves the
    // bibliography open; a second press raises the same list.
    void theButtonOpensTheFullListOfSources() {
        Form* form = driver.open("frmVitaminsSources");
        QCOMPARE(driver.text(form, "cmdSources"), QString("View all Sources / Recommended Readings"));
        Form* sources = driver.clickToOpen(form, "cmdSources", "frmSources");
        QVERIFY(sources->isVisible());
        QCOMPARE(Forms::instance().find("frmVitaminsSources"), form);
        QVERIFY(form->isVisible());
        driver.click(form, "cmdSources");
        QCOMPARE(Forms::instance().find("frmSources"), sources);
        QVERIFY(sources->isVisible());
        QCOMPARE(Forms::instance().loaded().count(sources), 1);
    }

private:
    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_vitamin_pages, TestVitaminPages)
#include "tst_vitamin_pages.moc"
