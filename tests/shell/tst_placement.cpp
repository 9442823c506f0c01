/*
 * Checks how a mode number, kept as a small RTF document in Screen.txt, decides whether a window
 * comes up maximized or normal. The tests go from the inside out: first the bytes of the document,
 * then the rule applied to a bare widget, then the real menu opened over a file on disk, and last
 * the choice between two files. Each test and each data row runs between a fresh start and stop of
 * the shared window driver, so files must be written after init() and before the menu opens.
 */
#include "page/placement.h"
#include "platform/app_paths.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QFile>
#include <QTest>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::page;

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(placement::kMaximized); }
    void cleanup() { driver.stop(); }

    void theModeDocumentHasItsFixedForm() {
        const QByteArray doc = placement::modeDocument("2");
        QCOMPARE(doc.size(), 107);
        // The byte count depends on the mode text: 107 holds for a single character such as 2, and
        // a longer text adds to it.
        QCOMPARE(doc, QByteArray("{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\r\n"
                                 "\\viewkind4\\uc1\\pard\\f0\\fs17 2\r\n\\par }\r\n"));
    }

    // The rule on a window designed normal and on one designed maximized: the two tests
    // are separate, so a text without a number ends maximized and another number keeps
    // the design.
    void ruleFromModeText_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("designedMaximized");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("0, designed maximized") << "0" << true << false;
        QTest::newRow("2, designed normal") << "2" << false << true;
        QTest::newRow("1 keeps normal") << "1" << false << false;
        QTest::newRow("3 keeps maximized") << "3" << true << true;
        // The text is compared as a number, not as a string, so 0.0 has the same effect as 0.
        QTest::newRow("0.0 is 0") << "0.0" << true << false;
        QTest::newRow("blanks around 0") << " 0\n" << true << false;
        QTest::newRow("empty text: normal, then maximized") << "" << false << true;
        QTest::newRow("letters: normal, then maximized") << "abc" << false << true;
    }
    void ruleFromModeText() {
        QFETCH(QString, mode);
        QFETCH(bool, designedMaximized);
        QFETCH(bool, maximized);
        placement::setModeText(mode);
        QWidget window;
        // The design state must be set before the rule runs, since modes such as 1 and 3 leave it
        // as it is.
        if (designedMaximized)
            window.setWindowState(Qt::WindowMaximized);
        placement::applyRule(&window);
        QCOMPARE(bool(window.windowState() & Qt::WindowMaximized), maximized);
    }

    // What the menu does at start with the file it finds.
    // clang-format off
    void menuAtStartFromScreenFile_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("maximized");
        const QByteArray doc2 = placement::modeDocument("2");
        QTest::newRow("missing file") << QString() << QByteArray() << true;
        QTest::newRow("the 107-character 2 document") << "Screen.txt" << doc2 << true;
        QTest::newRow("0") << "Screen.txt" << placement::modeDocument("0") << false;
        // Here 1 ends maximized although it changes nothing in the rule, because the menu comes to
        // the rule maximized.
        QTest::newRow("1") << "Screen.txt" << placement::modeDocument("1") << true;
        QTest::newRow("3") << "Screen.txt" << placement::modeDocument("3") << true;
        QTest::newRow("empty document") << "Screen.txt" << QByteArray("{\\rtf1\\ansi\\pard\\par }") << true;
        QTest::newRow("letters") << "Screen.txt" << placement::modeDocument("abc") << true;
        QTest::newRow("another writer's header")
            << "Screen.txt" << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 0\\par}") << false;
        // The braces never close and the 0 stands inside the font table, so it does not count as a
        // mode.
        QTest::newRow("damaged RTF") << "Screen.txt" << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 0") << true;
        QTest::newRow("plain text, not RTF") << "Screen.txt" << QByteArray("0\r\n") << true;
        // The name is matched by exact case, so this 0 is not found; the row needs a file system
        // that tells the cases apart.
        QTest::newRow("other letter case") << "SCREEN.TXT" << placement::modeDocument("0") << true;
    }
    // clang-format on
    void menuAtStartFromScreenFile() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(bool, maximized);
        if (!fileName.isEmpty())
            test::writeFile(driver.folders().program() + "/" + fileName, content);
        Form* menu = driver.open("frmMenu");
        QVERIFY(menu);
        QCOMPARE(bool(menu->windowState() & Qt::WindowMaximized), maximized);
        if (!maximized) {
            // At 96 dpi a pixel is 15 twips: 11880 / 15 = 792 and 8010 / 15 = 534.
            QCOMPARE(menu->size(), QSize(792, 534));  // 11880 by 8010 twips
            QCOMPARE(menu->pos(), QPoint(0, 0));
        }
        menu->close();
    }

    void theUsersCopyComesFirst() {
        test::writeFile(driver.folders().program() + "/Screen.txt", placement::modeDocument("2"));
        test::writeFile(driver.folders().user() + "/Screen.txt", placement::modeDocument("0"));
        placement::loadFromFile();
        // The program folder says 2 and the user folder 0, so 0 proves which was read; a text
        // without a number would give an empty optional and fail too.
        QCOMPARE(placement::modeNumber(placement::modeText()), std::optional<double>(0));
    }

private:
    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_placement, TestPlacement)
#include "tst_placement.moc"
