// The general information page and the bibliography of the vitamins and minerals.
#include "platform/design_scaler.h"
#include "platform/forms.h"
#include "shell/placement.h"
#include "support/window_driver.h"

#include <QLabel>
#include <QtTest>

using namespace velmora;
using namespace velmora::platform;

class TestVitaminPages : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(shell::placement::kMaximized); }
    void cleanup() { driver.stop(); }

    void modes_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("0") << "0";
        QTest::newRow("2") << "2";
        QTest::newRow("1") << "1";
        QTest::newRow("no number") << "x";
    }

    // "General Information" is always a normal window of its design size at the corner,
    // with a close box but no maximize button, whatever the placement mode.
    void generalInformationOpensNormalAtTheCorner_data() { modes_data(); }
    void generalInformationOpensNormalAtTheCorner() {
        QFETCH(QString, mode);
        shell::placement::setModeText(mode);
        Form* form = driver.open("frmVitaminsInfo");
        QCOMPARE(form->windowTitle(), QString("General Information"));
        QVERIFY(!(form->windowState() & Qt::WindowMaximized));
        QCOMPARE(form->pos(), QPoint(0, 0));
        QCOMPARE(form->size(), QSize(632, 427));  // 9480 x 6405 twips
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

private:
    test::WindowDriver driver;
};

QTEST_MAIN(TestVitaminPages)
#include "tst_vitamin_pages.moc"
