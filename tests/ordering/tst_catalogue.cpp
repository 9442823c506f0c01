// The catalogue of the maker's programs and books, the price list with its discount panel,
// the bonus page and the databank program's download page, driven through their windows:
// where they open, how far the catalogue scrolls, what every link hands to the desktop, what
// the panel covers, and how the download page meets the path window.
#include "common/maker.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "shell/databank.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace velmora;
using namespace velmora::platform;
using maker::AddressForm;

namespace {

QString site(int n, AddressForm form, const QString& path = {}) { return maker::siteAddress(n, form, path); }

// The products of the catalogue that offer a download, a mirror download and a product page,
// by the name their labels carry and the product's name.
struct Product {
    const char* label;
    const char* name;
};
const Product kDownloads[] = {
    {"Collection", "Sorvani Collection"},
    {"Homeopathy", "Sorvani Homeopathy"},
    {"Herbs", "Sorvani Herbs"},
    {"Remedies", "Sorvani Remedies"},
    {"Velmora", "Velmora"},
    {"Aromatherapy", "Sorvani Aromatherapy"},
    {"FirstAid", "Sorvani First Aid"},
    {"Journal", "Sorvani Journal"},
    {"Tallowin", "Tallowin"},
    {"Kitchen", "Sorvani Kitchen"},
    {"Vitamins", "Sorvani Vitamins"},
    {"Minerals", "Sorvani Minerals"},
    {"Ebook", "Natural Health at Home e-Book"},
};

// Where a product's installer lies: its name without blanks, then "Setup.exe".
QString installerPath(const QString& name) { return "/files/" + QString(name).remove(' ') + "Setup.exe"; }

// The rectangle of `control` in the client area of its window.
QRect inWindow(const QWidget* control) { return QRect(control->mapTo(control->window(), QPoint()), control->size()); }

// The label or table cell `name` of `window` as a reader finds it, its box in the window.
test::TextBox textBox(const QWidget* window, const QString& name) {
    for (const test::TextBox& t : test::WindowDriver::textBoxes(window)) {
        if (t.control->objectName() == name)
            return t;
    }
    return {};
}

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void init() {
        driver.start(page::placement::kMaximized);
        menu = driver.open("frmMenu");
    }
    void cleanup() { driver.stop(); }

    // clang-format off
    void theWindowsOpenWhereAndAsTheyShould_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");  // pixels: the design client area in twips / 15
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("centred");  // else in the top-left corner
        QTest::addColumn<bool>("sizable");
        QTest::addColumn<bool>("minimize");  // a minimize button; none has a maximize button
        QTest::newRow("catalogue") << "frmProgramsBooks" << "Software and Books by Korvath Publishing"
                                   << QSize(632, 393) << QColor(0xC0, 0xC0, 0xC0) << true << true << false;
        QTest::newRow("bonus") << "frmBonus" << "Bonus Software" << QSize(456, 264) << QColor(Qt::white) << true
                               << false << false;
        QTest::newRow("price list") << "frmPriceList" << "Alternative Medicine Software Price List by Korvath Publishing"
                                    << QSize(456, 393) << QColor(Qt::white) << false << false << false;
        QTest::newRow("download page") << "frmDownloadQRL" << "Download Quorrel" << QSize(632, 393)
                                       << QColor(0xE0, 0xE0, 0xE0) << true << false << true;
    }
    // clang-format on
    void theWindowsOpenWhereAndAsTheyShould() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QColor, background);
        QFETCH(bool, centred);
        QFETCH(bool, sizable);
        QFETCH(bool, minimize);
        Form* window = driver.open(name);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->size(), size);
        QCOMPARE(window->palette().color(QPalette::Window), background);
        QCOMPARE(window->minimumSize() != window->maximumSize(), sizable);
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(bool(window->windowFlags() & Qt::WindowMinimizeButtonHint), minimize);
        QVERIFY(!(window->windowState() & Qt::WindowMaximized));
        if (centred) {
            const QPoint off = window->frameGeometry().center() -
                               QGuiApplication::primaryScreen()->availableGeometry().center();
            QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2, qPrintable(name));
        } else {
            QCOMPARE(window->frameGeometry().topLeft(), QPoint(0, 0));
        }
    }

    // "KP Products" opens the catalogue as one of the menu's side windows: the side window
    // open before closes, and another side button closes the catalogue but leaves the pages
    // it opened.
    void theMenuOpensTheCatalogueAmongItsSideWindows() {
        driver.clickToOpen(menu, "cmdOrderRegInfo", "frmOrderRegInfo");
        Form* catalogue = driver.clickToOpen(menu, "cmdPrograms", "frmProgramsBooks");
        QVERIFY(!Forms::instance().find("frmOrderRegInfo"));
        driver.clickToOpen(catalogue, "cmdPriceList", "frmPriceList");
        driver.clickToOpen(catalogue, "lblBonus", "frmBonus");
        driver.click(menu, "cmdAbout");
        QVERIFY(!Forms::instance().find("frmProgramsBooks"));
        QVERIFY(Forms::instance().find("frmPriceList"));
        QVERIFY(Forms::instance().find("frmBonus"));
    }

    // The list starts at its top. Scrolled to the end with the keyboard, the contact box's
    // site labels and mail link are in view, clear of the scroll bar; one arrow step moves
    // the list by 100 twips.
    void theScrollBarReachesEveryBox() {
        Form* catalogue = driver.clickToOpen(menu, "cmdPrograms", "frmProgramsBooks");
        auto* bar = driver.control<QScrollBar>(catalogue, "VScroll1");
        QWidget* list = driver.control(catalogue, "Frame1");
        QCOMPARE(list->y(), 0);
        QTest::keyClick(bar, Qt::Key_Down);
        QCOMPARE(list->y(), -qRound(100 / 15.0));
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        const QRect view(0, 0, bar->x(), catalogue->height());
        for (const char* label : {"lblSite1", "lblSite2", "lblSite3", "lblSite4", "lblSite5", "lblSite6", "lblMail"})
            QVERIFY2(view.contains(inWindow(driver.control(catalogue, label))), qPrintable(label));
        // The end of the list meets the window's bottom: nothing beyond it stays hidden.
        QVERIFY(qAbs(list->y() + list->height() - catalogue->height()) <= 1);
        QTest::keyClick(bar, Qt::Key_Home);
        QCOMPARE(list->y(), 0);
        QVERIFY(view.contains(inWindow(driver.control(catalogue, "cmdPriceList"))));
    }

    // The 48 links of the catalogue, by kind: each hands its address to the desktop once per
    // click, and the catalogue stays as it was. Download and mirror download fetch the same
    // installer from sites 3 and 1; product pages lie on site 2, but for the herbs program
    // (the root of site 6) and the remedies program (the bare host of site 5).
    void everyLinkOpensItsAddress_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        using AF = AddressForm;
        for (const Product& p : kDownloads) {
            const QString name = p.name;
            const QString k = p.label;
            QTest::addRow("download %s", p.label)
                << "lblDownload" + k << "Download " + name << site(3, AF::Full, installerPath(name));
            QTest::addRow("mirror %s", p.label)
                << "lblMirror" + k << "Alternative Download" << site(1, AF::Full, installerPath(name));
            QString page = site(2, AF::Full, "/" + name.toLower().replace(' ', '_') + ".htm");
            if (k == "Herbs")
                page = site(6, AF::Full, "/");
            else if (k == "Remedies")
                page = site(5, AF::Full);
            QTest::addRow("page %s", p.label) << "lblHomepage" + k << name + " Homepage" << page;
        }
        QTest::newRow("page Paperback") << "lblHomepagePaperback"
                                        << "Natural Health at Home Paperback Homepage"
                                        << site(2, AF::Full, "/natural_health_at_home_paperback.htm");
        QTest::newRow("download QRL") << "lblDownloadQRL"
                                      << "Download QRL" << site(3, AF::Full, "/files/QRL.exe");
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("site %d", n) << QString("lblSite%1").arg(n) << site(n, AF::Full) << site(n, AF::Full, "/");
        QTest::newRow("mail") << "lblMail" << QString(maker::kSupportMailbox)
                              << "mailto:" + QString(maker::kSupportMailbox);
    }
    void everyLinkOpensItsAddress() {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, address);
        Form* catalogue = driver.clickToOpen(menu, "cmdPrograms", "frmProgramsBooks");
        auto* link = driver.control<QLabel>(catalogue, label);
        QCOMPARE(link->text(), caption);
        QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);  // the link pointer
        scrollIntoView(catalogue, link);
        const QList<Form*> loaded = Forms::instance().loaded();
        driver.click(catalogue, label);
        driver.click(catalogue, label);
        QCOMPARE(driver.seams().openedUrls, (QList<QUrl>{QUrl(address), QUrl(address)}));
        QCOMPARE(driver.takeMessages(), QStringList());
        QCOMPARE(Forms::instance().loaded(), loaded);
        QVERIFY(catalogue->isVisible());
    }

    // No link of the catalogue is left out of the table above: the window has exactly its
    // 48 web links (13 downloads, 14 mirror downloads, 14 product pages, 6 sites, 1 mail).
    void theCatalogueHasNoOtherWebLinks() {
        QSet<QString> expected;
        for (const Product& p : kDownloads) {
            for (const char* kind : {"lblDownload", "lblMirror", "lblHomepage"})
                expected.insert(kind + QString(p.label));
        }
        expected += {"lblHomepagePaperback", "lblDownloadQRL", "lblMail"};
        for (int n = 1; n <= 6; ++n)
            expected.insert(QString("lblSite%1").arg(n));
        QCOMPARE(expected.size(), 48);
        Form* catalogue = driver.clickToOpen(menu, "cmdPrograms", "frmProgramsBooks");
        QSet<QString> found;
        for (const QLabel* label : catalogue->findChildren<QLabel*>()) {
            if (driver.actionOf(catalogue, label->objectName()).startsWith("web "))
                found.insert(label->objectName());
        }
        QCOMPARE(found, expected);
    }

    // The comparison links, the bonus link and the price list button open their windows and
    // leave the catalogue open; pressed again, they bring the one window forward.
    void theCatalogueOpensItsPages_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("linkPointer");
        QTest::newRow("comparison") << "lblCompare"
                                    << "Program Comparison: Sorvani Collection and Tallowin"
                                    << "frmProgramComparison" << true;
        QTest::newRow("comparison from Tallowin") << "lblCompare2"
                                                  << "Comparison: Tallowin and Sorvani Collection"
                                                  << "frmProgramComparison" << true;
        QTest::newRow("bonus") << "lblBonus"
                               << "Bonus Offer"
                               << "frmBonus" << false;
        QTest::newRow("price list") << "cmdPriceList"
                                    << " Price List and Discount Offers"
                                    << "frmPriceList" << false;
    }
    void theCatalogueOpensItsPages() {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, opens);
        QFETCH(bool, linkPointer);
        Form* catalogue = driver.clickToOpen(menu, "cmdPrograms", "frmProgramsBooks");
        QCOMPARE(driver.text(catalogue, control), caption);
        QWidget* widget = driver.control(catalogue, control);
        if (qobject_cast<QLabel*>(widget))
            QCOMPARE(widget->cursor().shape(), linkPointer ? Qt::BitmapCursor : Qt::ArrowCursor);
        scrollIntoView(catalogue, widget);
        Form* page = driver.clickToOpen(catalogue, control, opens);
        QCOMPARE(driver.clickToOpen(catalogue, control, opens), page);
        QCOMPARE(Forms::instance().loaded().count(page), 1);
        QVERIFY(catalogue->isVisible());
        QVERIFY(driver.seams().openedUrls.isEmpty());
    }

    // Resized, the scroll bar stays at the right edge at the window's full height and the
    // list fills the rest of the width; a window narrower than the bar leaves the list no
    // width but never less, and the end of the list can still be reached.
    void resizingKeepsTheBarAtTheRightEdge_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider") << QSize(900, 393);
        QTest::newRow("narrower") << QSize(400, 393);
        QTest::newRow("taller") << QSize(632, 700);
        QTest::newRow("lower") << QSize(632, 120);
        QTest::newRow("very narrow") << QSize(40, 300);
    }
    void resizingKeepsTheBarAtTheRightEdge() {
        QFETCH(QSize, size);
        Form* catalogue = driver.clickToOpen(menu, "cmdPrograms", "frmProgramsBooks");
        auto* bar = driver.control<QScrollBar>(catalogue, "VScroll1");
        QWidget* list = driver.control(catalogue, "Frame1");
        catalogue->resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(catalogue->size(), size, velmora::test::kEventsComeWithin);
        QTRY_COMPARE_WITH_TIMEOUT(bar->x() + bar->width(), size.width(), velmora::test::kEventsComeWithin);
        QCOMPARE(bar->y(), 0);
        QCOMPARE(bar->height(), size.height());
        QCOMPARE(list->x(), 0);
        QVERIFY(list->width() >= 0);
        QVERIFY(qAbs(list->width() - bar->x()) <= 1);
        QTest::keyClick(bar, Qt::Key_End);
        QVERIFY(qAbs(list->y() + list->height() - size.height()) <= 1);
        QVERIFY(catalogue->isVisible());
    }

    // "Discount Offer" lays the panel over the whole list, its texts and buttons: a real click
    // where "Bonus Offer", "Discount Offer" or "Go Now" stand reaches none of them. "Back"
    // uncovers them again.
    void thePanelCoversTheListsButtons() {
        Form* prices = driver.open("frmPriceList");
        QVERIFY(!driver.isShown(prices, "fraPriceCollection"));
        driver.click(prices, "cmdPriceCollection");
        QVERIFY(driver.isShown(prices, "fraPriceCollection"));
        QWidget* panel = driver.control(prices, "fraPriceCollection");
        for (const char* button : {"cmdBonus", "cmdPriceCollection", "cmdPricing", "txtPricing"}) {
            QWidget* covered = driver.control(prices, button);
            const QPoint place = covered->mapTo(prices, covered->rect().center());
            QWidget* top = prices->childAt(place);
            QVERIFY2(top && (top == panel || panel->isAncestorOf(top)), button);
            // "Back" may stand where "Go Now" is; a click there goes back, as it should.
            if (top != driver.control(prices, "cmdClosePriceCollection"))
                QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(prices, place));
        }
        // The list's texts lie under the panel too.
        for (const char* text : {"lblProgram1_1", "lblProgram11_3"}) {
            QWidget* top = prices->childAt(textBox(prices, text).box.center());
            QVERIFY2(top && (top == panel || panel->isAncestorOf(top)), text);
        }
        QVERIFY(!Forms::instance().find("frmBonus"));
        QVERIFY(driver.seams().openedUrls.isEmpty());
        QVERIFY(driver.isShown(prices, "fraPriceCollection"));

        driver.click(prices, "cmdClosePriceCollection");
        QVERIFY(!driver.isShown(prices, "fraPriceCollection"));
        QWidget* bonus = driver.control(prices, "cmdBonus");
        const QPoint place = bonus->mapTo(prices, bonus->rect().center());
        QCOMPARE(prices->childAt(place), bonus);
        QTest::mouseClick(bonus, Qt::LeftButton);
        QVERIFY(Forms::instance().find("frmBonus"));
    }

    // The prices of the eleven programs stand in one column whose left edge lies between
    // 3555 and 3630 twips, each whole in its cell; "Bonus Offer" stands in the bonus
    // program's row between its name and its price, touching neither, and "Discount Offer"
    // in the price column of the collection's row.
    void thePricesStandInOneColumn() {
        Form* prices = driver.open("frmPriceList");
        constexpr int kTwips = 15;  // per pixel at the design size the price list keeps
        const QRect column = textBox(prices, "lblProgram1_3").box;
        for (int row = 1; row <= 11; ++row) {
            const test::TextBox price = textBox(prices, QString("lblProgram%1_3").arg(row));
            const QRect cell = price.box;
            QVERIFY2(cell.left() * kTwips >= 3555 && cell.left() * kTwips <= 3630,
                     qPrintable(QString("row %1 stands at %2 twips").arg(row).arg(cell.left() * kTwips)));
            QCOMPARE(cell.left(), column.left());
            QCOMPARE(cell.right(), column.right());
            QVERIFY(price.alignment & Qt::AlignHCenter);
            const int text = int(std::ceil(QFontMetricsF(price.font, prices).horizontalAdvance(price.text)));
            QVERIFY2(text <= cell.width(), qPrintable(price.text));
        }
        QVERIFY(inWindow(driver.control(prices, "Shape1")).contains(column));

        const test::TextBox name = textBox(prices, "lblProgram3_1");
        const int nameEnd = name.box.left() +
                            int(std::ceil(QFontMetricsF(name.font, prices).horizontalAdvance(name.text)));
        const QRect bonus = inWindow(driver.control(prices, "cmdBonus"));
        const QRect bonusPrice = textBox(prices, "lblProgram3_3").box;
        QVERIFY(bonus.top() >= bonusPrice.top() - 2 && bonus.bottom() <= bonusPrice.bottom() + 2);
        QVERIFY2(nameEnd < bonus.left() && !bonus.intersects(name.box),
                 qPrintable(QString("the name ends at %1 px, the button begins at %2").arg(nameEnd).arg(bonus.left())));
        QVERIFY2(
            bonus.right() < bonusPrice.left(),
            qPrintable(
                QString("the button ends at %1 px, the price begins at %2").arg(bonus.right()).arg(bonusPrice.left())));
        const QRect discount = inWindow(driver.control(prices, "cmdPriceCollection"));
        QVERIFY(discount.left() >= column.left() && discount.right() <= column.right());
        QVERIFY(discount.top() >= textBox(prices, "lblProgram12_1").box.top() - 2);
    }

    // Closed while the panel shows, the price list opens again with its list.
    void closingThePriceListForgetsThePanel() {
        QPointer<Form> prices = driver.open("frmPriceList");
        driver.click(prices, "cmdPriceCollection");
        prices->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(prices.isNull());
        prices = driver.open("frmPriceList");
        QVERIFY(!driver.isShown(prices, "fraPriceCollection"));
        QVERIFY(driver.isShown(prices, "cmdBonus"));
    }

    // The panel's figures add up: the sum is five times the single price, the discount 20 %
    // of the sum, the total the sum less the discount; the saving its tooltip names is what
    // the five programs and the bonus program cost alone, less the total; the collection with
    // the optional program costs the total and the option's single price.
    void thePanelsFiguresAddUp() {
        Form* prices = driver.open("frmPriceList");
        driver.click(prices, "cmdPriceCollection");
        QList<int> single;  // cents
        for (int row = 1; row <= 5; ++row)
            single.append(cents(driver.shownText(prices, QString("lblOffer%1_2").arg(row))));
        QCOMPARE(single, QList<int>(5, single.first()));
        const int sum = cents(driver.shownText(prices, "lblSumAmount"));
        QCOMPARE(sum, 5 * single.first());
        QCOMPARE(driver.shownText(prices, "lblDiscount"), QString("20% OFF:"));
        const QString discountText = driver.shownText(prices, "lblDiscountAmount");
        QVERIFY(discountText.startsWith("- $"));
        const int discount = cents(discountText);
        QCOMPARE(discount * 100, sum * 20);
        const int total = cents(driver.shownText(prices, "lblTotalAmount"));
        QCOMPARE(total, sum - discount);
        QCOMPARE(driver.shownText(prices, "lblBonusPrice"), QString("FREE with Collection Purchase"));
        const int bonusAlone = cents(driver.shownText(prices, "lblProgram3_3"));
        const int saving = cents(driver.control(prices, "lblTotalAmount")->toolTip());
        QCOMPARE(saving, sum + bonusAlone - total);
        QCOMPARE(cents(driver.shownText(prices, "lblOptionAmount")), total + single.first());
        QCOMPARE(cents(driver.control(prices, "lblOptionAmount")->toolTip()), saving);
        // The total is the collection's price in the catalogue.
        QCOMPARE(cents(driver.shownText(driver.open("frmProgramsBooks"), "lblPrice1")), total);
    }

    // "Go Now" opens the pricing page in full; its tooltip and the box beside it name it.
    void goNowOpensThePricingPage() {
        Form* prices = driver.open("frmPriceList");
        const QString address = site(5, AddressForm::Full, "/info/pricing.htm");
        QCOMPARE(driver.control(prices, "cmdPricing")->toolTip(), "Opens Website: " + address);
        QCOMPARE(driver.shownText(prices, "txtPricing"), address);
        QVERIFY(driver.control<QLineEdit>(prices, "txtPricing")->isReadOnly());
        driver.click(prices, "cmdPricing");
        QCOMPARE(driver.seams().openedUrls, QList<QUrl>{QUrl(address)});
        QVERIFY(prices->isVisible());
    }

    // The catalogue's bonus link and the price list's bonus button open one bonus page.
    void bothBonusOffersOpenOnePage() {
        Form* catalogue = driver.clickToOpen(menu, "cmdPrograms", "frmProgramsBooks");
        Form* bonus = driver.clickToOpen(catalogue, "lblBonus", "frmBonus");
        Form* prices = driver.clickToOpen(catalogue, "cmdPriceList", "frmPriceList");
        QCOMPARE(driver.clickToOpen(prices, "cmdBonus", "frmBonus"), bonus);
        QCOMPARE(Forms::instance().loaded().count(bonus), 1);
    }

    // When the databank program is found nowhere, the menu's databank button opens the
    // download page, whose two links fetch the same "QRL.exe" from sites 3 and 1; their
    // tooltips name what they fetch, and the page stays as it was.
    void theDownloadPageOffersTheDatabankProgram_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        QTest::newRow("direct") << "lblDownloadQLR"
                                << "Download QRL" << site(3, AddressForm::Full, "/files/QRL.exe");
        QTest::newRow("alternative") << "lblDownloadQRLUpgrade"
                                     << "Alternative Download" << site(1, AddressForm::Full, "/files/QRL.exe");
    }
    void theDownloadPageOffersTheDatabankProgram() {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, address);
        shell::launchQuorrel(menu, {});
        Form* page = Forms::instance().find("frmDownloadQRL");
        QVERIFY(page && page->isVisible());
        QVERIFY(driver.seams().started.isEmpty());
        QCOMPARE(driver.shownText(page, label), caption);
        QCOMPARE(driver.control(page, label)->toolTip(), "Downloads File: " + address);
        QCOMPARE(driver.control(page, label)->cursor().shape(), Qt::BitmapCursor);
        driver.click(page, label);
        QCOMPARE(driver.seams().openedUrls, QList<QUrl>{QUrl(address)});
        QCOMPARE(driver.takeMessages(), QStringList());
        QVERIFY(page->isVisible());
    }

    // The page names the program's page without scheme and the first folder in which the
    // launcher looks for the program.
    void theDownloadPageNamesWhereToLook() {
        Form* page = driver.open("frmDownloadQRL");
        QCOMPARE(driver.shownText(page, "txtVisit"), site(1, AddressForm::WithoutScheme, "/personal_databank_QRL.htm"));
        QCOMPARE(driver.shownText(page, "lblDefaultFolder"),
                 "Default folder is: " + shell::databank::installFolders().first());
        QCOMPARE(driver.shownText(page, "lblDefaultFolder"),
                 "Default folder is: " + QString(maker::kDatabankFolders.front()));
    }

    // "Locate Installation Folder" opens the path window; storing a folder that holds the
    // program closes both windows, and the launcher then starts the program from there.
    void aStoredFolderClosesThePathWindowAndThePage() {
        QTemporaryDir places;
        const QString program = places.path() + "/qrl/QRL";
        QVERIFY(QDir().mkpath(places.path() + "/qrl"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        Form* page = driver.open("frmDownloadQRL");
        Form* path = driver.clickToOpen(page, "cmdPath", "frmPath");
        QVERIFY(page->isVisible());
        auto* box = driver.control<QLineEdit>(path, "txtPath");
        box->clear();
        QTest::keyClicks(box, places.path() + "/qrl/");
        driver.click(path, "cmdStore");
        driver.expectMessage("Installation path has been stored.");
        QVERIFY(!Forms::instance().find("frmPath"));
        QVERIFY(!Forms::instance().find("frmDownloadQRL"));
        shell::launchQuorrel(menu, {});
        QCOMPARE(driver.seams().started.size(), 1);
        QCOMPARE(driver.seams().started.first().first, program);
    }

    // "Close" closes the page alone: the price list and the path window it opened stay.
    // Opened again from the page, the price list comes forward as it was, panel and all.
    void closingTheDownloadPageLeavesWhatItOpened() {
        Form* page = driver.open("frmDownloadQRL");
        Form* prices = driver.clickToOpen(page, "cmdPriceList", "frmPriceList");
        driver.click(prices, "cmdPriceCollection");
        QCOMPARE(driver.clickToOpen(page, "cmdPriceList", "frmPriceList"), prices);
        QVERIFY(driver.isShown(prices, "fraPriceCollection"));
        driver.clickToOpen(page, "cmdPath", "frmPath");
        driver.click(page, "cmdClose");
        QVERIFY(!Forms::instance().find("frmDownloadQRL"));
        QVERIFY(Forms::instance().find("frmPriceList"));
        QVERIFY(Forms::instance().find("frmPath"));
    }

private:
    // Pages down the catalogue, as a user does, until `control` is in view beside the bar.
    void scrollIntoView(Form* catalogue, QWidget* control) {
        auto* bar = driver.control<QScrollBar>(catalogue, "VScroll1");
        QTest::keyClick(bar, Qt::Key_Home);
        const auto inView = [&] { return QRect(0, 0, bar->x(), catalogue->height()).contains(inWindow(control)); };
        while (!inView() && bar->value() < bar->maximum())
            QTest::keyClick(bar, Qt::Key_PageDown);
        QVERIFY2(inView(), qPrintable(control->objectName() + " cannot be scrolled into view"));
    }

    // The amount of a text such as "$18.95 Canadian" or "- $18.95", in cents.
    static int cents(const QString& text) {
        static const QRegularExpression amount(QStringLiteral("\\$(\\d+)\\.(\\d\\d)"));
        const QRegularExpressionMatch m = amount.match(text);
        if (!m.hasMatch()) {
            QTest::qFail(qPrintable("no amount in \"" + text + "\""), __FILE__, __LINE__);
            return -1;
        }
        return m.captured(1).toInt() * 100 + m.captured(2).toInt();
    }

    test::WindowDriver driver;
    Form* menu = nullptr;
};

VELMORA_TEST_MAIN(tst_catalogue, TestCatalogue)
#include "tst_catalogue.moc"
