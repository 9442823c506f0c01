// The web hand-off without a window: how an address is made ready for the desktop's opener,
// what reaches the desktop, what the user is told when nothing opens it, and the addresses
// that the web actions build from the maker's sites and mailboxes.
#include "page/web_address.h"
#include "support/scripted_seams.h"
#include "support/suite.h"

#include <QTest>
#include <QWidget>

using namespace velmora;
using description::Action;

// Drives three functions of the page code from tables: desktopAddress, openWebAddress and
// webActionAddress. Each slot ending in _data fills the rows, and Qt Test runs the slot of the
// same name once for each row. ScriptedSeams stands in for the desktop and the message box,
// recording the addresses handed over and the texts shown. The action rows only build an address
// and open nothing; their "www" and "mailto: " results have the same forms that the first table
// feeds to the opener.
class TestWebAddress : public QObject {
    Q_OBJECT
private slots:
    void theDesktopGetsAnAddressItCanOpen_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("handedOver");
        QTest::newRow("without scheme") << "www.example.net/files/QRL.exe"
                                        << "https://www.example.net/files/QRL.exe";
        QTest::newRow("bare host") << "www.korvath.example.org"
                                   << "https://www.korvath.example.org";
        QTest::newRow("full") << "https://www.velmora.example.com/upgrades.htm"
                              << "https://www.velmora.example.com/upgrades.htm";
        QTest::newRow("plain http stays as written") << "http://www.example.org/"
                                                     << "http://www.example.org/";
        // The blank after the colon is how webActionAddress writes a mail link, so it has to go
        // before the desktop gets the address.
        QTest::newRow("mail link") << "mailto: orders@example.com"
                                   << "mailto:orders@example.com";
        QTest::newRow("mail link without its blank") << "mailto:orders@example.com"
                                                     << "mailto:orders@example.com";
        QTest::newRow("blanks around") << "  www.example.com/  "
                                       << "https://www.example.com/";
        QTest::newRow("blanks around a mail link") << " mailto: support@example.com "
                                                   << "mailto:support@example.com";
        QTest::newRow("another kind of address") << "ftp://example.org/file"
                                                 << "ftp://example.org/file";
    }
    void theDesktopGetsAnAddressItCanOpen() {
        QFETCH(QString, written);
        QFETCH(QString, handedOver);
        // Checked before the hand-off, so that a wrong conversion fails here and is not mistaken
        // for a fault in the opening.
        QCOMPARE(page::desktopAddress(written), handedOver);

        // Made anew for each row and before the call, so the single opened address counted below
        // belongs to this row.
        test::ScriptedSeams seams;
        QWidget owner;
        QVERIFY(page::openWebAddress(&owner, written));
        QCOMPARE(seams.openedUrls.size(), 1);
        QCOMPARE(seams.openedUrls.first().toString(), handedOver);
        QCOMPARE(seams.messages, QStringList());
    }

    // When the desktop opens nothing, the user reads which address failed, as the window
    // wrote it, and what to do instead.
    void anAddressNothingOpensIsNamed_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("message");
        QTest::newRow("web page")
            << "www.example.net/files/QRL.exe"
            << "No web browser on this computer opened the address www.example.net/files/QRL.exe. "
               "Type that address into your web browser to visit it.";
        // The message names the bare mailbox, without "mailto:" and its blank, and speaks of a
        // mail program instead of a browser.
        QTest::newRow("mail link") << "mailto: orders@example.com"
                                   << "No mail program on this computer opened a message to orders@example.com. "
                                      "Write to that address from your own mail program.";
    }
    void anAddressNothingOpensIsNamed() {
        QFETCH(QString, written);
        QFETCH(QString, message);
        test::ScriptedSeams seams;
        // Has to be set before the call: it makes the scripted desktop report that nothing opened
        // the address.
        seams.openUrlResult = false;
        QWidget owner;
        QVERIFY(!page::openWebAddress(&owner, written));
        // A failed opening is still one attempt, with no second try in another form.
        QCOMPARE(seams.openedUrls.size(), 1);
        // Comparing the whole list also fails on a second message.
        QCOMPARE(seams.messages, QStringList{message});
    }

    // Every site of the maker in each form, and the mailboxes; the hosts as the maker's
    // configuration gives them.
    void webActionsBuildTheMakersAddresses_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("address");
        QTest::newRow("site 1 without scheme") << "web www 1 /files/QRL.exe"
                                               << "www.example.com/files/QRL.exe";
        QTest::newRow("site 2 root") << "web full 2 /"
                                     << "https://www.example.org/";
        QTest::newRow("site 3 full") << "web full 3 /secure/velmora_order.html"
                                     << "https://www.example.net/secure/velmora_order.html";
        QTest::newRow("site 4 full") << "web full 4 /upgrades.htm"
                                     << "https://www.velmora.example.com/upgrades.htm";
        QTest::newRow("site 5 full") << "web full 5 /info/pricing.htm"
                                     << "https://www.korvath.example.org/info/pricing.htm";
        // With no path in the action the result ends at the host, without a slash.
        QTest::newRow("site 6 bare host") << "web www 6"
                                          << "www.sorvani.example.net";
        QTest::newRow("order mailbox") << "web mail orders"
                                       << "mailto: orders@example.com";
        QTest::newRow("support mailbox") << "web mail support"
                                         << "mailto: support@example.com";
        // One past the highest site number used above: the result is empty, not a neighbouring
        // site's address.
        QTest::newRow("site beyond the last") << "web full 7 /"
                                              << "";
        QTest::newRow("unknown mailbox") << "web mail sales"
                                         << "";
        QTest::newRow("another verb") << "open frmOrder"
                                      << "";
    }
    void webActionsBuildTheMakersAddresses() {
        QFETCH(QString, action);
        QFETCH(QString, address);
        // QString compares null and empty as equal, so either satisfies the rows that expect no
        // address.
        QCOMPARE(page::webActionAddress(Action::parse(action)), address);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it or its
// meta-object would be undefined at link time.
VELMORA_TEST_MAIN(tst_web_address, TestWebAddress)
#include "tst_web_address.moc"
