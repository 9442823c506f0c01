// The maker's products are written once, in content/ordering/products.json. Every name and
// price that the catalogue, the price list with its panel, the bonus page, the download page
// and the comparison page show is the data file's, and none of them shows a price or a
// program that the file does not hold.
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;

namespace {

// Checks the texts of five windows against the JSON resource in two directions. products() loads
// the resource, data() picks one text out of it, and textsOf() gathers what a window holds. One
// test pins entries of the file to literal values, two compare named controls and tooltips with
// the file, and the last scans each window listed here for amounts and names the file lacks. Qt
// Test calls a _data slot once to build its rows, then runs init(), the test and cleanup() for
// each row, so the rows come from the resource alone and need no running driver.
const QStringList kWindows = {"frmProgramsBooks", "frmPriceList", "frmBonus", "frmDownloadQRL", "frmProgramComparison"};

// The resource is read and parsed anew on each call. A file that does not open, or that is not
// valid JSON, gives an empty object, so the failure shows up later as a missing entry.
QJsonObject products() {
    QFile file(QStringLiteral(":/ordering/products.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The text `field` of the entry `entry` of the data file; the test fails when it has none.
QString data(const char* entry, const char* field) {
    // A missing entry turns into an empty object and a missing field into an undefined value, so
    // one isString() check covers both. A price stored as a number is refused as well.
    const QJsonValue v = products().value(QLatin1String(entry)).toObject().value(QLatin1String(field));
    // qFail() records the failure but does not leave this function. The caller still gets an empty
    // string and goes on building its row or comparison.
    if (!v.isString())
        QTest::qFail(qPrintable(QString("the data file has no text %1.%2").arg(entry, field)), __FILE__, __LINE__);
    return v.toString();
}

// Every text a window shows a user: captions, box texts, tooltips and its title.
QStringList textsOf(const QWidget* window) {
    QStringList texts{window->windowTitle()};
    // findChildren() goes through the whole tree below the window, hidden widgets included, so a
    // text counts even while its panel is not on view.
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        else if (const auto* box = qobject_cast<const QLineEdit*>(w))
            texts << box->text();
        else if (const auto* frame = qobject_cast<const QGroupBox*>(w))
            texts << frame->title();
        texts << w->toolTip();
    }
    // QString() compares equal to both null and empty strings, so this one call drops all blank
    // captions and unset tooltips.
    texts.removeAll(QString());
    return texts;
}

}  // namespace

class TestProducts : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, not once per slot, so a window opened or clicked in one row is
    // not carried into the next.
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    // The data file holds the maker's products under these names and prices; each
    // installer is the name without blanks followed by "Setup.exe", each product page the
    // name in small letters with "_" for blanks followed by ".htm".
    void theDataFileHoldsTheMakersProducts_data() {
        // The values streamed into each row must follow these columns in order and type. A false
        // in "installer" or "page" only skips that check; it does not demand that the field be
        // absent.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("installer");
        QTest::addColumn<bool>("page");
        // From this name the test derives "SorvaniCollectionSetup.exe" and
        // "sorvani_collection.htm".
        QTest::newRow("collection") << "collection"
                                    << "Sorvani Collection"
                                    << "$75.80 Canadian" << true << true;
        QTest::newRow("herbs") << "herbs"
                               << "Sorvani Herbs"
                               << "$18.95 Canadian" << true << false;
        QTest::newRow("remedies") << "remedies"
                                  << "Sorvani Remedies"
                                  << "$18.95 Canadian" << true << false;
        QTest::newRow("vitamins") << "vitamins"
                                  << "Sorvani Vitamins"
                                  << "$18.95 Canadian" << true << true;
        QTest::newRow("minerals") << "minerals"
                                  << "Sorvani Minerals"
                                  << "$18.95 Canadian" << true << true;
        QTest::newRow("aromatherapy") << "aromatherapy"
                                      << "Sorvani Aromatherapy"
                                      << "$18.95 Canadian" << true << true;
        QTest::newRow("homeopathy") << "homeopathy"
                                    << "Sorvani Homeopathy"
                                    << "$18.95 Canadian" << true << true;
        // The row's label is free text, but "firstAid" is the key in the file and must match it
        // letter for letter.
        QTest::newRow("first aid") << "firstAid"
                                   << "Sorvani First Aid"
                                   << "Free!" << true << true;
        QTest::newRow("kitchen") << "kitchen"
                                 << "Sorvani Kitchen"
                                 << "Free!" << true << true;
        QTest::newRow("velmora") << "velmora"
                                 << "Velmora"
                                 << "$18.95 Canadian" << true << true;
        QTest::newRow("journal") << "journal"
                                 << "Sorvani Journal"
                                 << "$18.95 Canadian" << true << true;
        QTest::newRow("tallowin") << "tallowin"
                                  << "Tallowin"
                                  << "$39.95 Canadian" << true << true;
        QTest::newRow("quorrel") << "quorrel"
                                 << "Quorrel"
                                 << "FREE with any purchase" << false << false;
        // Only blanks are touched, so the hyphen and the inner capitals stay:
        // "NaturalHealthatHomee-BookSetup.exe" and "natural_health_at_home_e-book.htm".
        QTest::newRow("e-book") << "ebook"
                                << "Natural Health at Home e-Book"
                                << "$14.95 Canadian" << true << true;
        QTest::newRow("paperback") << "paperback"
                                   << "Natural Health at Home Paperback"
                                   << "$29.95 Canadian" << false << true;
    }
    void theDataFileHoldsTheMakersProducts() {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(bool, installer);
        QFETCH(bool, page);
        // An unknown key gives an empty object, which then fails the name comparison with an empty
        // text.
        const QJsonObject product = products().value(entry).toObject();
        QCOMPARE(product.value("name").toString(), name);
        QCOMPARE(product.value("price").toString(), price);
        // remove() changes the string it is called on, so it works on a copy. Without the copy the
        // page check below would find no blanks left and expect "sorvanicollection.htm".
        if (installer)
            QCOMPARE(product.value("installer").toString(), QString(name).remove(' ') + "Setup.exe");
        if (page)
            QCOMPARE(product.value("page").toString(), name.toLower().replace(' ', '_') + ".htm");
    }

    // What the windows show of the products, each text from the data file: the catalogue's
    // boxes in order, the price list's rows in order, the panel, the bonus page, the
    // download page and the comparison page.
    void theWindowsShowTheDataFilesNamesAndPrices_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        // The position in this array is the box number less one: "firstAid" stands seventh and is
        // expected in lblTitle7 and lblPrice7. Moving a box in the catalogue means moving its key
        // here.
        const char* const boxes[] = {"collection", "homeopathy", "herbs",    "remedies", "velmora", "aromatherapy",
                                     "firstAid",   "journal",    "tallowin", "quorrel",  "kitchen"};
        // The bound must match the array's length. Boxes 12 to 14 are written out below because
        // some of their texts join several fields.
        for (int n = 1; n <= 11; ++n) {
            QTest::addRow("catalogue title %d", n)
                << "frmProgramsBooks" << QString("lblTitle%1").arg(n) << data(boxes[n - 1], "name");
            QTest::addRow("catalogue price %d", n)
                << "frmProgramsBooks" << QString("lblPrice%1").arg(n) << data(boxes[n - 1], "price");
        }
        QTest::newRow("catalogue title 12")
            << "frmProgramsBooks"
            << "lblTitle12" << data("vitamins", "name") + " and " + data("minerals", "name");
        // "each" quotes the vitamins' price for both programs, which holds as long as the minerals
        // cost the same; the first test pins both at $18.95. The price for the pair has an entry
        // of its own.
        QTest::newRow("catalogue price 12")
            << "frmProgramsBooks"
            << "lblPrice12"
            << data("vitamins", "price") + " each, " + data("vitaminsAndMinerals", "price") + " for both";
        QTest::newRow("catalogue title 13") << "frmProgramsBooks"
                                            << "lblTitle13" << data("ebook", "name");
        QTest::newRow("catalogue price 13") << "frmProgramsBooks"
                                            << "lblPrice13" << data("ebook", "price");
        QTest::newRow("catalogue title 14") << "frmProgramsBooks"
                                            << "lblTitle14" << data("paperback", "name");
        QTest::newRow("catalogue edition 14") << "frmProgramsBooks"
                                              << "lblEdition14"
                                              << "Paperback edition, " + data("paperback", "pages");
        QTest::newRow("catalogue price 14") << "frmProgramsBooks"
                                            << "lblPrice14" << data("paperback", "price");
        // Each pair is a product and the field its price cell shows. The two free programs take
        // "priceList" here, while the catalogue shows their "price", so the two windows may word
        // it differently.
        const std::pair<const char*, const char*> rows[] = {
            {"velmora", "price"},      {"herbs", "price"},       {"homeopathy", "price"},   {"remedies", "price"},
            {"vitamins", "price"},     {"minerals", "price"},    {"aromatherapy", "price"}, {"tallowin", "price"},
            {"firstAid", "priceList"}, {"kitchen", "priceList"}, {"quorrel", "price"},
        };
        // In the control names the first number is the row and the second the column: r = 9 gives
        // lblProgram9_1 for the first-aid name and lblProgram9_3 for its "priceList" text.
        for (int r = 1; r <= 11; ++r) {
            const auto [entry, price] = rows[r - 1];
            QTest::addRow("price list name %d", r)
                << "frmPriceList" << QString("lblProgram%1_1").arg(r) << data(entry, "name");
            QTest::addRow("price list price %d", r)
                << "frmPriceList" << QString("lblProgram%1_3").arg(r) << data(entry, price);
        }
        QTest::newRow("price list collection") << "frmPriceList"
                                               << "lblProgram12_1" << data("collection", "name");
        const char* const paid[] = {"herbs", "remedies", "vitamins", "minerals", "aromatherapy"};
        for (int r = 1; r <= 5; ++r) {
            QTest::addRow("panel name %d", r)
                << "frmPriceList" << QString("lblOffer%1_1").arg(r) << data(paid[r - 1], "name");
            QTest::addRow("panel price %d", r)
                << "frmPriceList" << QString("lblOffer%1_2").arg(r) << data(paid[r - 1], "price");
        }
        // The panel's amounts are compared as texts from the file; nothing is added up or
        // subtracted here.
        QTest::newRow("panel sum") << "frmPriceList"
                                   << "lblSumAmount" << data("collectionOffer", "sum");
        QTest::newRow("panel discount") << "frmPriceList"
                                        << "lblDiscountAmount" << data("collectionOffer", "discount");
        QTest::newRow("panel bonus program") << "frmPriceList"
                                             << "lblBonusName" << data("homeopathy", "name");
        // The bonus price comes from the offer's entry and not from the homeopathy program's own
        // "price".
        QTest::newRow("panel bonus price") << "frmPriceList"
                                           << "lblBonusPrice" << data("collectionOffer", "bonus");
        // The total is the collection's own price, the same field that the first catalogue box
        // shows.
        QTest::newRow("panel total") << "frmPriceList"
                                     << "lblTotalAmount" << data("collection", "price");
        QTest::newRow("panel option") << "frmPriceList"
                                      << "lblOptionName"
                                      << data("collection", "name") + " with " + data("journal", "name");
        QTest::newRow("panel option price") << "frmPriceList"
                                            << "lblOptionAmount" << data("collectionOffer", "withJournal");
        QTest::newRow("bonus title") << "frmBonus"
                                     << "lblTitle"
                                     << "Bonus Program: " + data("homeopathy", "name");
        QTest::newRow("download heading") << "frmDownloadQRL"
                                          << "lblHeading" << data("quorrel", "name") + " Companion Program:";
        // "regularPrice" is used because this product's "price" is the phrase "FREE with any
        // purchase", which would not fit the sentence.
        QTest::newRow("download price") << "frmDownloadQRL"
                                        << "lblAbout3"
                                        << data("quorrel", "name") + " can also be bought on its own for " +
                                               data("quorrel", "regularPrice") + ".";
        // The word "eight" is fixed text in the expectation and agrees with the eight programs
        // listed below; a change in their number touches both.
        QTest::newRow("comparison heading")
            << "frmProgramComparison"
            << "lblHeading"
            << "The " + data("collection", "name") + ": eight natural-health programs, " + data("collection", "price");
        const char* const collection[] = {"herbs",        "remedies",   "vitamins", "minerals",
                                          "aromatherapy", "homeopathy", "firstAid", "kitchen"};
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("comparison program %d", n)
                << "frmProgramComparison" << QString("lblProgram%1").arg(n) << data(collection[n - 1], "name");
    }
    void theWindowsShowTheDataFilesNamesAndPrices() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        // The whole text must match, so an extra blank or a different full stop fails the row.
        QCOMPARE(driver.text(driver.open(window), control), shown);
    }

    // The tooltips of the price list name the condensed edition and the databank program's
    // regular price as the data file gives them.
    void thePriceListsToolTipsTakeTheDataFilesTexts() {
        Form* prices = driver.open("frmPriceList");
        // Row 8 is the eighth pair of the price list's rows above, and row 11 below is the last.
        // Reordering the list moves these tooltips to other control names.
        QCOMPARE(driver.control(prices, "lblProgram8_1")->toolTip(),
                 data("tallowin", "name") + ": the condensed edition of the " + data("collection", "name"));
        QCOMPARE(driver.control(prices, "lblProgram11_3")->toolTip(),
                 "Regular price: " + data("quorrel", "regularPrice"));
        QCOMPARE(driver.control(prices, "lblTotalAmount")->toolTip(),
                 "A total saving of " + data("collectionOffer", "saving"));
    }

    // No window shows an amount of money that the data file does not hold, nor a Sorvani
    // program by a name the file does not give it: a price or a name written into a window
    // would go stale the day the file changes.
    void noWindowShowsAPriceOrProgramTheDataFileLacks_data() {
        QTest::addColumn<QString>("window");
        // One row per window lets a failure name the window.
        for (const QString& window : kWindows)
            QTest::newRow(qPrintable(window)) << window;
    }
    void noWindowShowsAPriceOrProgramTheDataFileLacks() {
        QFETCH(QString, window);
        // Takes the dollar sign, digits and two decimals: "$75.80 Canadian" gives "$75.80". The
        // currency word is not compared, and an amount without cents is not matched.
        static const QRegularExpression amount(QStringLiteral("\\$\\d+\\.\\d\\d"));
        // Takes the word and as many capitalised words after it as follow: "Sorvani First Aid" is
        // matched whole, while "Sorvani Herbs and" stops before "and".
        static const QRegularExpression program(QStringLiteral("Sorvani(?: [A-Z][a-z]+)+"));
        QSet<QString> amounts;
        QStringList names;
        const QJsonObject file = products();
        for (const QJsonValue& entry : file) {
            const QJsonObject fields = entry.toObject();
            for (const QJsonValue& field : fields) {
                // Amounts are gathered from all text fields, sentences included, into one set. An
                // amount therefore passes in a window whichever product it belongs to; the tests
                // above tie prices to their controls.
                for (const QRegularExpressionMatch& m : amount.globalMatch(field.toString()))
                    amounts.insert(m.captured());
            }
            if (fields.contains("name"))
                names << fields.value("name").toString();
        }
        // Without these two checks, an unreadable file or a pattern that matches nothing could let
        // a window pass with nothing compared.
        QVERIFY(amounts.contains("$75.80"));
        QVERIFY(names.contains("Sorvani Collection"));

        Form* form = driver.open(window);
        // The click comes before the texts are gathered, so that whatever it changes in the price
        // list is scanned too.
        if (window == QLatin1String("frmPriceList"))
            driver.click(form, "cmdPriceCollection");
        for (const QString& text : textsOf(form)) {
            for (const QRegularExpressionMatch& m : amount.globalMatch(text))
                QVERIFY2(amounts.contains(m.captured()), qPrintable(m.captured() + " in \"" + text + "\""));
            for (const QRegularExpressionMatch& m : program.globalMatch(text)) {
                const QString found = m.captured();
                // The pattern may run on into a capitalised word after the name, so a known name
                // followed by a blank is accepted: "Sorvani Herbs Setup" passes for "Sorvani
                // Herbs". The blank keeps "Sorvani Herbsman" out, and the shortened "Sorvani
                // First" fails because it is neither equal to a name nor longer than one.
                const bool known = std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
                    return found == name || found.startsWith(name + " ");
                });
                QVERIFY2(known, qPrintable("\"" + found + "\" in \"" + text + "\""));
            }
        }
    }

private:
    test::WindowDriver driver;
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included here,
// after the class; without it the test's meta-object would be missing at link time.
VELMORA_TEST_MAIN(tst_products, TestProducts)
#include "tst_products.moc"
