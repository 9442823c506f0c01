// The ordering hub, the ordering information page and the upgrade page, driven through
// their windows: how they open and close among the main menu's side windows, what their
// web buttons hand to the desktop, and that what they show agrees with the maker.
#include "common/maker.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using maker::AddressForm;

namespace {

QString site(int n, AddressForm form, const char* path = "") { return maker::siteAddress(n, form, path); }

}  // namespace

class TestOrdering : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kMaximized);
        journal.clear();
        // The two order forms are windows of their own, stood in for here.
        test::registerJournalForms({"frmSecureOrder", "frmFax"}, &journal);
        menu = driver.open("frmMenu");
    }
    void cleanup() { driver.stop(); }

    // clang-format off
    void theWindowsOpenCentredAtTheirDesignSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");  // pixels: the design client area in twips / 15
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("minimize");  // a minimize button; none has a maximize button
        QTest::newRow("hub") << "frmOrderRegInfo" << "Order / Registration" << QSize(447, 300) << QColor(Qt::white)
                             << false;
        QTest::newRow("information") << "frmOrder" << "Ordering Information for Velmora Software Program"
                                     << QSize(632, 393) << QColor(Qt::white) << true;
        QTest::newRow("upgrade") << "frmUpgradeInfo" << "Software Upgrading Information" << QSize(447, 300)
                                 << QColor(0xE0, 0xE0, 0xE0) << false;
    }
    // clang-format on
    void theWindowsOpenCentredAtTheirDesignSize() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QColor, background);
        QFETCH(bool, minimize);
        Form* window = driver.open(name);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->size(), size);
        QVERIFY(!(window->windowState() & Qt::WindowMaximized));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(bool(window->windowFlags() & Qt::WindowMinimizeButtonHint), minimize);
        QCOMPARE(window->palette().color(QPalette::Window), background);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        const QPoint off = window->frameGeometry().center() - centre;
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QString("%1 is centred at %2,%3, the screen at %4,%5")
                                .arg(name)
                                .arg(window->frameGeometry().center().x())
                                .arg(window->frameGeometry().center().y())
                                .arg(centre.x())
                                .arg(centre.y())));
    }

    // The menu's side button opens the hub as one of its side windows: the side window
    // open before closes.
    void theMenuOpensTheHubInPlaceOfAnotherSideWindow() {
        driver.clickToOpen(menu, "cmdAbout", "frmAboutVelmora");
        Form* hub = driver.clickToOpen(menu, "cmdOrderRegInfo", "frmOrderRegInfo");
        QVERIFY(!Forms::instance().find("frmAboutVelmora"));
        QVERIFY(hub->isVisible());
        QCOMPARE(driver.text(menu, "cmdOrderRegInfo"), hub->windowTitle());
    }

    // The hub keeps itself open while it opens the two pages, and opening one again
    // brings the same window forward.
    void theHubOpensEachPageOnceAndStays() {
        Form* hub = driver.clickToOpen(menu, "cmdOrderRegInfo", "frmOrderRegInfo");
        Form* order = driver.clickToOpen(hub, "cmdOrder", "frmOrder");
        QCOMPARE(driver.clickToOpen(hub, "cmdOrder", "frmOrder"), order);
        Form* upgrade = driver.clickToOpen(hub, "cmdUpgrade", "frmUpgradeInfo");
        QCOMPARE(driver.clickToOpen(hub, "cmdUpgrade", "frmUpgradeInfo"), upgrade);
        QCOMPARE(Forms::instance().loaded().count(order), 1);
        QCOMPARE(Forms::instance().loaded().count(upgrade), 1);
        QVERIFY(hub->isVisible());
    }

    // Another side button closes the hub; the pages it opened are no side windows and
    // stay, with the order form opened from the information page.
    void anotherSideButtonClosesOnlyTheHub() {
        Form* hub = driver.clickToOpen(menu, "cmdOrderRegInfo", "frmOrderRegInfo");
        Form* order = driver.clickToOpen(hub, "cmdOrder", "frmOrder");
        driver.clickToOpen(hub, "cmdUpgrade", "frmUpgradeInfo");
        driver.clickToOpen(order, "cmdSecureOrder", "frmSecureOrder");
        driver.click(menu, "cmdPrograms");
        QVERIFY(!Forms::instance().find("frmOrderRegInfo"));
        for (const char* stays : {"frmOrder", "frmUpgradeInfo", "frmSecureOrder"})
            QVERIFY2(Forms::instance().find(stays), stays);
    }

    // The information page opens the two order forms and stays open.
    void theInformationPageOpensTheOrderForms() {
        Form* order = driver.open("frmOrder");
        driver.clickToOpen(order, "cmdSecureOrder", "frmSecureOrder");
        driver.clickToOpen(order, "cmdFax", "frmFax");
        QCOMPARE(journal, (QStringList{"load frmSecureOrder", "load frmFax"}));
        QVERIFY(order->isVisible());
    }

    void theAboutBoxOpensTheUpgradePage() {
        Form* about = driver.clickToOpen(menu, "cmdAbout", "frmAboutVelmora");
        Form* upgrade = driver.clickToOpen(about, "cmdUpgrade", "frmUpgradeInfo");
        QCOMPARE(upgrade->windowTitle(), QString("Software Upgrading Information"));
        QVERIFY(about->isVisible());
    }

    // "Close" releases the window: the next opening makes a fresh one.
    void closeReleasesTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("hub") << "frmOrderRegInfo";
        QTest::newRow("upgrade") << "frmUpgradeInfo";
    }
    void closeReleasesTheWindow() {
        QFETCH(QString, name);
        QPointer<Form> window = driver.open(name);
        driver.click(window, "cmdClose");
        QVERIFY(!Forms::instance().find(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(driver.open(name));
    }

    // Every web button hands the maker's address to the desktop, in full with https, and
    // again at every click; the window stays as it was. The tooltip names what it opens.
    void theWebButtonsOpenTheMakersPages_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("pricing") << "frmOrder"
                                 << "cmdPricing"
                                 << "https://www.korvath.example.org/info/pricing.htm"
                                 << "";
        QTest::newRow("secure web order") << "frmOrder"
                                          << "cmdWebSite"
                                          << "https://www.example.net/secure/velmora_order.html"
                                          << "Opens Website: https://www.example.net/secure/velmora_order.html";
        QTest::newRow("upgrade") << "frmUpgradeInfo"
                                 << "cmdWebSite"
                                 << "https://www.velmora.example.com/upgrades.htm"
                                 << "Opens Upgrade Page: https://www.velmora.example.com/upgrades.htm";
    }
    void theWebButtonsOpenTheMakersPages() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, address);
        QFETCH(QString, toolTip);
        Form* page = driver.open(window);
        const QList<Form*> loaded = Forms::instance().loaded();
        QCOMPARE(driver.control(page, button)->toolTip(), toolTip);
        driver.click(page, button);
        driver.click(page, button);
        QCOMPARE(driver.seams().openedUrls, (QList<QUrl>{QUrl(address), QUrl(address)}));
        QCOMPARE(driver.takeMessages(), QStringList());
        QCOMPARE(Forms::instance().loaded(), loaded);
        QVERIFY(page->isVisible());
    }

    // When nothing on the computer opens the address, the user is told which one; the
    // window stays open and shows what it showed.
    // That holds as well when the desktop's opener starts but fails (it finds no browser):
    // the user is told once it has ended.
    void anAddressNothingOpensIsNamedToTheUser_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("starts");  // the opener starts, then fails
        for (const bool starts : {false, true}) {
            const char* how = starts ? "opener fails" : "no opener";
            QTest::addRow("pricing, %s", how) << "frmOrder"
                                              << "cmdPricing"
                                              << "txtPricing"
                                              << "https://www.korvath.example.org/info/pricing.htm" << starts;
            QTest::addRow("upgrade, %s", how) << "frmUpgradeInfo"
                                              << "cmdWebSite"
                                              << "txtUpgradeAddress"
                                              << "https://www.velmora.example.com/upgrades.htm" << starts;
        }
    }
    void anAddressNothingOpensIsNamedToTheUser() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, address);
        QFETCH(bool, starts);
        Form* page = driver.open(window);
        const QString shown = driver.text(page, box);
        driver.seams().openUrlResult = starts;
        driver.seams().openerFails = starts;
        driver.click(page, button);
        if (starts) {
            QCOMPARE(driver.seams().messages, QStringList());  // not before the opener ends
            QTRY_COMPARE_WITH_TIMEOUT(driver.seams().messages.size(), 1, velmora::test::kEventsComeWithin);
        }
        driver.expectMessage("No web browser on this computer opened the address " + address + ".");
        QVERIFY(Forms::instance().find(window));
        QVERIFY(page->isVisible());
        QCOMPARE(driver.text(page, box), shown);
    }

    // The address boxes are for reading and copying: the user cannot type into them, and
    // whatever they hold, the button opens the maker's address.
    void theAddressBoxesChangeNothingTheButtonsOpen_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::newRow("pricing") << "frmOrder"
                                 << "txtPricing"
                                 << "cmdPricing"
                                 << "https://www.korvath.example.org/info/pricing.htm";
        QTest::newRow("upgrade, upper box") << "frmUpgradeInfo"
                                            << "txtUpgradeAddress"
                                            << "cmdWebSite"
                                            << "https://www.velmora.example.com/upgrades.htm";
        QTest::newRow("upgrade, lower box") << "frmUpgradeInfo"
                                            << "txtMirrorAddress"
                                            << "cmdWebSite"
                                            << "https://www.velmora.example.com/upgrades.htm";
    }
    void theAddressBoxesChangeNothingTheButtonsOpen() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, address);
        Form* page = driver.open(window);
        auto* edit = driver.control<QLineEdit>(page, box);
        const QString shown = edit->text();
        QTest::keyClicks(edit, "www.elsewhere.example/");
        QCOMPARE(edit->text(), shown);
        edit->setText("www.elsewhere.example/");
        driver.click(page, button);
        QCOMPARE(driver.seams().openedUrls, QList<QUrl>{QUrl(address)});
    }

    // What the windows show of the maker is the maker's configuration: its sites in the
    // form each place gives them, its name, address, telephone and mailboxes.
    void theMakerShownAgreesWithItsConfiguration_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        using AF = AddressForm;
        const QString name = maker::kName;
        const QString phone = QStringLiteral("Phone: ") + maker::kTelephone;
        QTest::newRow("pricing box") << "frmOrder"
                                     << "txtPricing" << site(5, AF::WithoutScheme, "/info/pricing.htm");
        QTest::newRow("upper upgrade box") << "frmUpgradeInfo"
                                           << "txtUpgradeAddress" << site(4, AF::Full, "/upgrades.htm");
        QTest::newRow("lower upgrade box") << "frmUpgradeInfo"
                                           << "txtMirrorAddress" << site(5, AF::Full, "/upgrades.htm");
        QTest::newRow("order: name") << "frmOrder"
                                     << "lblCompany" << name;
        QTest::newRow("order: address 1") << "frmOrder"
                                          << "lblAddress1" << QString(maker::kPostalAddress[0]);
        QTest::newRow("order: address 2") << "frmOrder"
                                          << "lblAddress2" << QString(maker::kPostalAddress[1]);
        QTest::newRow("order: country") << "frmOrder"
                                        << "lblCountry" << QString(maker::kPostalAddress[2]);
        QTest::newRow("order: phone") << "frmOrder"
                                      << "lblPhone" << phone;
        QTest::newRow("order: orders") << "frmOrder"
                                       << "lblOrderMail" << QStringLiteral("Orders: ") + maker::kOrderMailbox;
        QTest::newRow("order: support") << "frmOrder"
                                        << "lblSupportMail" << QStringLiteral("Support: ") + maker::kSupportMailbox;
        QTest::newRow("about: name") << "frmAboutVelmora"
                                     << "lblCompany" << name;
        QTest::newRow("about: mailbox") << "frmAboutVelmora"
                                        << "lblMail" << QString(maker::kSupportMailbox);
        QTest::newRow("about: address") << "frmAboutVelmora"
                                        << "lblAddress"
                                        << QString(maker::kPostalAddress[0]) + ", " + maker::kPostalAddress[1];
        QTest::newRow("about: phone") << "frmAboutVelmora"
                                      << "lblPhone" << phone;
        QTest::newRow("about: site 1") << "frmAboutVelmora"
                                       << "lblWeb1" << site(1, AF::WithoutScheme);
        QTest::newRow("about: site 2") << "frmAboutVelmora"
                                       << "lblWeb2" << site(2, AF::WithoutScheme);
        QTest::newRow("about: rights") << "frmAboutVelmora"
                                       << "lblRights"
                                       << "Copyright " + name + ". All rights reserved.";
    }
    void theMakerShownAgreesWithItsConfiguration() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QCOMPARE(driver.shownText(driver.open(window), control), shown);
    }

    // A tooltip names the very address its button opens.
    void theToolTipsNameWhatTheButtonsOpen_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("secure web order") << "frmOrder"
                                          << "Opens Website: ";
        QTest::newRow("upgrade") << "frmUpgradeInfo"
                                 << "Opens Upgrade Page: ";
    }
    void theToolTipsNameWhatTheButtonsOpen() {
        QFETCH(QString, window);
        QFETCH(QString, prefix);
        Form* page = driver.open(window);
        driver.click(page, "cmdWebSite");
        QCOMPARE(driver.seams().openedUrls.size(), 1);
        QCOMPARE(driver.control(page, "cmdWebSite")->toolTip(), prefix + driver.seams().openedUrls.first().toString());
    }

    // The padlock says which way of ordering it stands for.
    void thePadlockStandsForTheWebOrderOnly() {
        Form* order = driver.open("frmOrder");
        QCOMPARE(driver.control(order, "imgSecure")->toolTip(), QString("Secure Web Order only!"));
    }

private:
    test::WindowDriver driver;
    QStringList journal;
    Form* menu = nullptr;
};

VELMORA_TEST_MAIN(tst_ordering, TestOrdering)
#include "tst_ordering.moc"
