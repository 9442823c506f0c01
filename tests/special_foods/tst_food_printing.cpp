// Printing the special food pages through their real "Print" buttons: the print preview
// shows the captions of the whole topic, read from the pages' real labels, joined as each
// page's print list says, with as many captions as the page prints; printing opens no other
// window, leaves the page open and replaces what the preview held.
#include "description/reader.h"
#include "page/page.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

using namespace velmora;
using namespace velmora::platform;

namespace {

const QString kPreview = QStringLiteral("frmPrint");

// Every page with a "Print" button and how many captions its text holds (a last page
// prints its whole topic).
struct Printable {
    const char* page;
    int captions;
};

// clang-format off
const Printable kPrintable[] = {
    {"frmChlorella", 14}, {"frmApples2", 16}, {"frmBanana", 7}, {"frmBarley2", 27}, {"frmBeePollen2", 26},
    {"frmSpirulina2", 45}, {"frmWheatgrass3", 33}, {"frmFlax", 6}, {"frmOats", 6}, {"frmOlive", 15},
    {"frmBerries", 18}, {"frmFruits4", 48}, {"frmBroccoli", 8}, {"frmGreenTea", 15}, {"frmKelp", 6},
    {"frmLegumes", 17}, {"frmNuts", 14}, {"frmPineapple", 8}, {"frmSardines", 13}, {"frmSoyBeans", 4},
    {"frmSprouts", 12}, {"frmSunflower", 10}, {"frmTomato", 9}, {"frmVegetables", 9}, {"frmYams", 11},
    {"frmYogurt", 8}, {"frmGrains3", 33}, {"frmGarlic", 13},
};
// clang-format on

}  // namespace

class TestFoodPrinting : public QObject {
    Q_OBJECT

    test::WindowDriver driver;

    // What the preview shows, one entry per line.
    QStringList previewLines() {
        return driver.control<QTextEdit>(kPreview, "rtfPrint")->toPlainText().split(QLatin1Char('\n'));
    }

    // Prints `page` with its real button, from a program where only that page is open; the
    // preview's lines. Fails the test when the print opened any window but the preview or
    // closed the page.
    QStringList print(const QString& page) {
        Form* form = driver.open(page);
        if (form->findChild<QWidget*>("fraResize"))
            driver.settled(form);  // a guarded page shows its content a moment after it opens
        const auto others = [] {
            QList<Form*> loaded = Forms::instance().loaded();
            loaded.removeAll(Forms::instance().find(kPreview));
            return loaded;
        };
        const QList<Form*> before = others();
        driver.click(form, "cmdPrint");
        const QList<Form*> after = others();
        if (after != before)
            test::WindowDriver::fail(page + ": printing opened or closed another window", test::Where::current());
        if (!form->isVisible())
            test::WindowDriver::fail(page + " closed when it printed", test::Where::current());
        return previewLines();
    }

    // The text the page's print list gives, written out here from the captions its pages
    // show: each entry's prefix and caption, then its line breaks.
    QString expectedText(const QString& page) {
        const QList<description::PrintItem> items = test::WindowDriver::described(page).printList;
        QString text;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const description::PrintItem& item = items.at(i);
            const QString window = item.window.isEmpty() ? page : item.window;
            driver.open(window);
            text += item.prefix + driver.text(window, item.label);
            if (i + 1 < items.size())
                text += QString(item.breaks, QLatin1Char('\n'));
        }
        return text;
    }

    // The captions of the topic's link labels, which are never printed.
    QStringList linkCaptions(const QString& page) {
        QStringList pages{page};
        for (const description::PrintItem& item : test::WindowDriver::described(page).printList) {
            if (!item.window.isEmpty() && !pages.contains(item.window))
                pages.append(item.window);
        }
        QStringList captions;
        for (const QString& name : pages) {
            Form* form = driver.open(name);
            for (QLabel* label : form->findChildren<QLabel*>()) {
                if (!driver.actionOf(form, label->objectName()).isEmpty())
                    captions.append(label->text());
            }
        }
        return captions;
    }

private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void printsItsWholeTopic_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("captions");
        for (const Printable& p : kPrintable)
            QTest::newRow(p.page) << QString::fromLatin1(p.page) << p.captions;
    }
    void printsItsWholeTopic() {
        QFETCH(QString, page);
        QFETCH(int, captions);
        const QString printed = print(page).join(QLatin1Char('\n'));
        QCOMPARE(test::WindowDriver::described(page).printList.size(), captions);
        QCOMPARE(printed, expectedText(page));
        QVERIFY2(!printed.endsWith(QLatin1Char('\n')), qPrintable(page + ": the text ends with a line break"));
        for (const QString& link : linkCaptions(page))
            QVERIFY2(!printed.contains(link), qPrintable(page + " prints the link \"" + link + "\""));
    }

    // The shapes the pages' texts take where they depart from title, empty line, sections.
    void printedTextsTakeTheirShapes() {
        const QStringList chlorella = print("frmChlorella");
        QCOMPARE(chlorella.size(), 19);
        QCOMPARE(chlorella.first(), QString("Chlorella"));
        QCOMPARE(chlorella.last(), driver.text("frmChlorella", "lbl18"));
        QVERIFY(chlorella.last().endsWith(QLatin1Char(' ')));

        const QStringList apples = print("frmApples2");
        QCOMPARE(apples.mid(0, 1), QStringList{"Apples"});
        QVERIFY2(!apples.at(1).isEmpty(), "an empty line after \"Apples\"");

        const QStringList wheatgrass = print("frmWheatgrass3");
        QCOMPARE(wheatgrass.mid(0, 2), (QStringList{"Wheatgrass Juice or Powder", ""}));

        const QStringList beePollen = print("frmBeePollen2");
        driver.open("frmBeePollen");
        QVERIFY(beePollen.contains(driver.text("frmBeePollen", "lbl5") + driver.text("frmBeePollen", "lbl5b")));
        QVERIFY(!beePollen.join('\n').contains("Bee Pollen Granules"));

        const QStringList olive = print("frmOlive");
        QCOMPARE(olive.first(), QString("Olive Oil:"));
        QCOMPARE(std::count_if(olive.begin(), olive.end(), [](const QString& l) { return l.startsWith("- "); }), 5);
        const qsizetype leaf = olive.indexOf("Olive Leaf:");
        QVERIFY(leaf > 2);
        QCOMPARE(olive.mid(leaf - 2, 2), (QStringList{"", ""}));
        QVERIFY(!olive.at(leaf - 3).isEmpty());

        const QStringList greenTea = print("frmGreenTea");
        QCOMPARE(std::count_if(greenTea.begin(), greenTea.end(), [](const QString& l) { return l.startsWith("- "); }),
                 7);

        const QStringList berries = print("frmBerries");
        QCOMPARE(berries.last(), driver.text("frmBerries", "lbl23") + driver.text("frmBerries", "lbl24"));

        const QStringList kelp = print("frmKelp");
        QVERIFY(!kelp.contains(driver.text("frmKelp", "lbl6")));

        const QStringList flax = print("frmFlax");
        QVERIFY(!flax.join('\n').contains("Flaxseed / Linseed"));

        QCOMPARE(print("frmYogurt").mid(0, 2), (QStringList{"Yogurt ", ""}));
        QCOMPARE(print("frmGrains3").mid(0, 2), (QStringList{"Grains ", ""}));
    }

    // Printing twice leaves one preview with the text once; another page's print replaces it.
    void aPrintReplacesWhatThePreviewHeld() {
        const QStringList once = print("frmChlorella");
        const QStringList twice = print("frmChlorella");
        QCOMPARE(twice, once);
        const QList<Form*> loaded = Forms::instance().loaded();
        const auto previews = std::count_if(loaded.begin(), loaded.end(),
                                            [](Form* f) { return f->objectName() == kPreview; });
        QCOMPARE(previews, 1);
        const QStringList banana = print("frmBanana");
        QCOMPARE(banana.first(), QString("Bananas"));
        QVERIFY(!banana.contains(once.last()));
    }
};

VELMORA_TEST_MAIN(tst_food_printing, TestFoodPrinting)
#include "tst_food_printing.moc"
