// The six topic pages, "Supplements 1/3" to "3/3" and "Amino Acids 1/3" to "3/3", driven
// through their real windows: the picture that covers the viewer, the topic, fixed, page and
// print buttons, and the document stores behind them.
#include "description/reader.h"
#include "description/topic_document_store.h"
#include "page/placement.h"
#include "platform/forms.h"
#include "platform/rtf/rtf.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;

namespace {

// Every topic button: its page, name, caption as stored and the store item it shows,
// written down apart from the descriptions they are checked against.
struct TopicButton {
    // Form name, handed to driver.open and compared by firstTopicButton. The first row of a page
    // is the one that function picks, so moving rows within a page changes which document many
    // other tests show.
    const char* page;
    const char* button;
    // Compared exactly with the text of the button, so spaces count: the button for carnitine on
    // frmSupplements ends in a space, the one on frmAminoAcids2 does not.
    const char* caption;
    // The store need not belong to the page's own group: five supplement buttons take their
    // document from frmAminoStore or frmAminoStore2.
    const char* store;
    // Not derivable from the button's name: cmdFlaxseed shows rtfFlax and cmdAlphaLipoic shows
    // rtfAlphaLipoicAcid. With the store it forms the key "store/item" that titleOf looks up.
    const char* item;
};

// clang-format off
const TopicButton kTopicButtons[] = {
    {"frmSupplements", "cmdAcetylLCarnitine", "Acetyl-L-Carnitine", "frmSuppleStore", "rtfAcetylLCarnitine"},
    {"frmSupplements", "cmdCharcoal", "Activated Charcoal", "frmSuppleStore", "rtfCharcoal"},
    {"frmSupplements", "cmdAlphaLipoic", "Alpha-Lipoic Acid", "frmSuppleStore", "rtfAlphaLipoicAcid"},
    {"frmSupplements", "cmdBetaSitosterol", "Beta-Sitosterol", "frmSuppleStore", "rtfBetaSitosterol"},
    {"frmSupplements", "cmdBorageSeed", "Borage Seed Oil / GLA", "frmSuppleStore", "rtfBorage"},
    {"frmSupplements", "cmdBovineCartilage", "Bovine Cartilage", "frmSuppleStore", "rtfCartilage"},
    {"frmSupplements", "cmdBromelain", "Bromelain", "frmSuppleStore", "rtfBromelain"},
    {"frmSupplements", "cmdCarnitine", "Carnitine ", "frmAminoStore2", "rtfCarnitine"},
    {"frmSupplements", "cmdCarnosine", "Carnosine ", "frmSuppleStore", "rtfCarnosine"},
    {"frmSupplements", "cmdChondroitin", "Chondroitin", "frmSuppleStore", "rtfChondroitin"},
    {"frmSupplements", "cmdQ10", "Coenzyme Q10", "frmSuppleStore", "rtfQ10"},
    {"frmSupplements", "cmdColloidalSilver", "Colloidal Silver", "frmSuppleStore", "rtfColloidalSilver"},
    {"frmSupplements", "cmdCLA", "Conjugated Linoleic acid", "frmSuppleStore", "rtfCLA"},
    {"frmSupplements", "cmdCreatine", "Creatine", "frmSuppleStore", "rtfCreatine"},
    {"frmSupplements", "cmdCurcumin", "Curcumin", "frmSuppleStore", "rtfCurcumin"},
    {"frmSupplements2", "cmdDHEA", "DHEA", "frmAminoStore2", "rtfDHEA"},
    {"frmSupplements2", "cmdDLG", "DLG", "frmSuppleStore2", "rtfDLG"},
    {"frmSupplements2", "cmdFishOil", "Fish Oil", "frmSuppleStore2", "rtfFishOil"},
    {"frmSupplements2", "cmdFlaxseed", "Flaxseed", "frmSuppleStore2", "rtfFlax"},
    {"frmSupplements2", "cmdGLA", "GLA", "frmSuppleStore2", "rtfGLA"},
    {"frmSupplements2", "cmdGlucosamine", "Glucosamine", "frmSuppleStore2", "rtfGlucosamine"},
    {"frmSupplements2", "cmdGlutathione", "Glutathione", "frmAminoStore2", "rtfGlutathione"},
    {"frmSupplements2", "cmdInosine", "Inosine", "frmSuppleStore2", "rtfInosine"},
    {"frmSupplements2", "cmdInulins", "Inulins", "frmSuppleStore2", "rtfInulins"},
    {"frmSupplements2", "cmdIP6", "IP-6", "frmSuppleStore2", "rtfIP6"},
    {"frmSupplements2", "cmdMSM", "MSM", "frmSuppleStore2", "rtfMSM"},
    {"frmSupplements2", "cmdNADH", "NADH", "frmSuppleStore2", "rtfNADH"},
    {"frmSupplements2", "cmdPregnenolone", "Pregnenolone", "frmAminoStore2", "rtfPregnenolone"},
    {"frmSupplements2", "cmdProbiotics", "Probiotics", "frmSuppleStore2", "rtfProbiotics"},
    {"frmSupplements3", "cmdProgesterone", "Progesterone", "frmSuppleStore3", "rtfProgesterone"},
    {"frmSupplements3", "cmdPsyllium", "Psyllium Seed", "frmSuppleStore3", "rtfPsyllium"},
    {"frmSupplements3", "cmdPycnogenol", "Pycnogenol (OPC)", "frmSuppleStore3", "rtfPycnogenol"},
    {"frmSupplements3", "cmdQuercetin", "Quercetin", "frmSuppleStore3", "rtfQuercetin"},
    {"frmSupplements3", "cmdResveratrol", "Resveratrol", "frmSuppleStore3", "rtfResveratrol"},
    {"frmSupplements3", "cmdSAMe", "SAMe", "frmSuppleStore3", "rtfSAMe"},
    {"frmSupplements3", "cmdSharkCartilage", "Shark Cartilage", "frmSuppleStore3", "rtfShark"},
    {"frmSupplements3", "cmdSoyIsoflavones", "Soy Isoflavones", "frmSuppleStore3", "rtfSoyIsoflavones"},
    {"frmSupplements3", "cmdSpirulina", "Spirulina", "frmSuppleStore3", "rtfSpirulina"},
    {"frmSupplements3", "cmdTryptophan", "Tryptophan / 5-HTP", "frmAminoStore", "rtfTryptophan"},
    {"frmSupplements3", "cmdWheatGerm", "Wheat Germ", "frmSuppleStore3", "rtfWheatGerm"},
    {"frmSupplements3", "cmdWheatGrass", "Wheatgrass Juice", "frmSuppleStore3", "rtfWheatgrass"},
    {"frmSupplements3", "cmdWhey", "Whey Protein", "frmSuppleStore3", "rtfWhey"},
    {"frmSupplements3", "cmdYeast", "Yeast", "frmSuppleStore3", "rtfYeast"},
    {"frmAminoAcids1", "cmdCysteine", "Cysteine", "frmAminoStore", "rtfCysteine"},
    {"frmAminoAcids1", "cmdHistidine", "Histidine", "frmAminoStore", "rtfHistidine"},
    {"frmAminoAcids1", "cmdIsoleucine", "Isoleucine", "frmAminoStore", "rtfIsoleucine"},
    {"frmAminoAcids1", "cmdLeucine", "Leucine", "frmAminoStore", "rtfLeucine"},
    {"frmAminoAcids1", "cmdLysine", "Lysine", "frmAminoStore", "rtfLysine"},
    {"frmAminoAcids1", "cmdMethionine", "Methionine", "frmAminoStore", "rtfMethionine"},
    {"frmAminoAcids1", "cmdPhenylalanine", "Phenylalanine", "frmAminoStore", "rtfPhenylalanine"},
    {"frmAminoAcids1", "cmdTaurine", "Taurine", "frmAminoStore", "rtfTaurine"},
    {"frmAminoAcids1", "cmdThreonine", "Threonine", "frmAminoStore", "rtfThreonine"},
    {"frmAminoAcids1", "cmdTryptophan", "Tryptophan", "frmAminoStore", "rtfTryptophan"},
    {"frmAminoAcids1", "cmdValine", "Valine", "frmAminoStore", "rtfValine"},
    {"frmAminoAcids2", "cmdAlanine", "Alanine", "frmAminoStore2", "rtfAlanine"},
    {"frmAminoAcids2", "cmdArginine", "Arginine", "frmAminoStore2", "rtfArginine"},
    {"frmAminoAcids2", "cmdAsparagine", "Asparagine", "frmAminoStore2", "rtfAsparagine"},
    {"frmAminoAcids2", "cmdAsparticAcid", "Aspartic Acid", "frmAminoStore2", "rtfAsparticAcid"},
    {"frmAminoAcids2", "cmdCarnitine", "Carnitine", "frmAminoStore2", "rtfCarnitine"},
    {"frmAminoAcids2", "cmdCitrulline", "Citrulline", "frmAminoStore2", "rtfCitrulline"},
    {"frmAminoAcids2", "cmdCystine", "Cystine", "frmAminoStore2", "rtfCystine"},
    {"frmAminoAcids2", "cmdDopa", "Dopa", "frmAminoStore2", "rtfDopa"},
    {"frmAminoAcids2", "cmdGABA", "GABA", "frmAminoStore2", "rtfGABA"},
    {"frmAminoAcids2", "cmdGlutamicAcid", "Glutamic Acid", "frmAminoStore2", "rtfGlutamicAcid"},
    {"frmAminoAcids2", "cmdGlutamine", "Glutamine", "frmAminoStore2", "rtfGlutamine"},
    {"frmAminoAcids2", "cmdGlutathione", "Glutathione", "frmAminoStore2", "rtfGlutathione"},
    {"frmAminoAcids2", "cmdGlycine", "Glycine", "frmAminoStore2", "rtfGlycine"},
    {"frmAminoAcids2", "cmdOrnithine", "Ornithine", "frmAminoStore2", "rtfOrnithine"},
    {"frmAminoAcids3", "cmdProline", "Proline", "frmAminoStore2", "rtfProline"},
    {"frmAminoAcids3", "cmdSerine", "Serine", "frmAminoStore2", "rtfSerine"},
    {"frmAminoAcids3", "cmdTyrosine", "Tyrosine", "frmAminoStore2", "rtfTyrosine"},
    {"frmAminoAcids3", "cmdDHEA", "DHEA", "frmAminoStore2", "rtfDHEA"},
    {"frmAminoAcids3", "cmdDMAE", "DMAE", "frmAminoStore2", "rtfDMAE"},
    {"frmAminoAcids3", "cmdDopamine", "Dopamine", "frmAminoStore2", "rtfDopamine"},
    {"frmAminoAcids3", "cmdGHB", "GHB", "frmAminoStore2", "rtfGHB"},
    {"frmAminoAcids3", "cmdMAO", "MAO", "frmAminoStore2", "rtfMAO"},
    {"frmAminoAcids3", "cmdMelatonin", "Melatonin", "frmAminoStore2", "rtfMelatonin"},
    {"frmAminoAcids3", "cmdPregnenolone", "Pregnenolone", "frmAminoStore2", "rtfPregnenolone"},
    {"frmAminoAcids3", "cmdSerotonin", "Serotonin", "frmAminoStore2", "rtfSerotonin"},
    {"frmAminoAcids3", "cmdSOD", "SOD", "frmAminoStore2", "rtfSOD"},
    {"frmAminoAcids3", "cmdVasopressin", "Vasopressin", "frmAminoStore2", "rtfVasopressin"},
};
// clang-format on

// A fixed button of a group and the document it shows.
struct FixedButton {
    // The same name is used on each page of the group, so one row serves three pages.
    const char* button;
    // One store for the whole group, so a fixed button on page 2 or 3 reads the store of page 1.
    const char* store;
    const char* item;
};

// The first entry has a second role: the test of bringing pages forward clicks it to give page 1 a
// document other than that of its first topic button.
const FixedButton kAminoFixed[] = {{"cmdSafety", "frmAminoStore", "rtfAminoSafety"},
                                   {"cmdInformation", "frmAminoStore", "rtfAminoInfo"},
                                   {"cmdUses", "frmAminoStore", "rtfAminoUses"}};
// Two entries where the amino acids have three, so code that needs the fixed buttons should go
// through fixedButtonsOf and not assume a count.
const FixedButton kSupplementFixed[] = {{"cmdReadFirst", "frmSuppleStore", "rtfSupplements"},
                                        {"cmdReferences", "frmSuppleStore", "rtfReferences"}};

// When Print hides the picture: before the hand-over, after it, or never.
enum class PrintHides { Before, After, Never };

// What the tests expect of one page. The _data functions loop over these rows, so a page added
// here is picked up by them, but it also needs a row in kTopicButtons, since firstTopicButton
// aborts without one.
struct PageRow {
    const char* page;
    // The title of the window, which carries the page number; the heading inside the page, checked
    // through Label1, is the title field and has none.
    const char* caption;
    const char* title;
    // Name of the text box, which differs between the groups. The viewer helper looks it up here,
    // so the tests never name the box themselves.
    const char* viewer;
    const char* current;  // the current-page button
    // Decides two expectations in printBeforeAnyChoice: whether the picture is still there when
    // the text reaches the preview, and whether it is there afterwards.
    PrintHides print;
};

// The three amino-acid pages do not agree on Print: page 1 hides the picture before the hand-over,
// pages 2 and 3 after it. The rows keep this difference, so the print value cannot be worked out
// from the group.
const PageRow kPages[] = {
    {"frmAminoAcids1", "Amino Acids 1/3", "Amino Acids", "rtfAmino", "cmdAminoAcids1", PrintHides::Before},
    {"frmAminoAcids2", "Amino Acids 2/3", "Amino Acids", "rtfAmino", "cmdAminoAcids2", PrintHides::After},
    {"frmAminoAcids3", "Amino Acids 3/3", "Amino Acids", "rtfAmino", "cmdAminoAcids3", PrintHides::After},
    {"frmSupplements", "Supplements 1/3", "Supplements", "rtfSupplements", "cmdSupplements", PrintHides::Never},
    {"frmSupplements2", "Supplements 2/3", "Supplements", "rtfSupplements", "cmdSupplements2", PrintHides::Never},
    {"frmSupplements3", "Supplements 3/3", "Supplements", "rtfSupplements", "cmdSupplements3", PrintHides::Never},
};

// The page buttons of a group, each with the page it leads to.
const std::pair<const char*, const char*> kAminoPageButtons[] = {
    {"cmdAminoAcids1", "frmAminoAcids1"}, {"cmdAminoAcids2", "frmAminoAcids2"}, {"cmdAminoAcids3", "frmAminoAcids3"}};
// The name cmdSupplements is also that of a button on the main menu; the two are told apart by the
// form that is clicked.
const std::pair<const char*, const char*> kSupplementPageButtons[] = {{"cmdSupplements", "frmSupplements"},
                                                                      {"cmdSupplements2", "frmSupplements2"},
                                                                      {"cmdSupplements3", "frmSupplements3"}};

// Used in both directions: to check that no store exists at the start, and to walk the folders for
// items that no button shows. A store left out here would escape both checks.
const QStringList kStores = {"frmAminoStore", "frmAminoStore2", "frmSuppleStore", "frmSuppleStore2", "frmSuppleStore3"};

// Serves as the background of the current page's button and as the text colour of the labels in
// the topic frame.
const QColor kHighlight(255, 255, 192);
// Background expected of the other buttons in the top row and of a topic button.
const QColor kButtonFace(223, 239, 128);

// A name without this prefix counts as a supplement page, with no check that such a page exists;
// pageRow is the one that rejects an unknown name.
bool isAmino(const QString& page) { return page.startsWith("frmAminoAcids"); }

// Returns a reference into the static table, so it stays valid for the whole run.
const PageRow& pageRow(const QString& page) {
    for (const PageRow& row : kPages) {
        if (page == QLatin1String(row.page))
            return row;
    }
    // An unknown page is a mistake in the test tables, so the run is aborted instead of failing
    // one row. qFatal does not return, which is why no value follows.
    qFatal("no page %s", qPrintable(page));
}

// Copies the rows into a list, so that callers can loop over either array although the two differ
// in length. The strings themselves are literals and are not copied.
QList<FixedButton> fixedButtonsOf(const QString& page) {
    if (isAmino(page))
        return {std::begin(kAminoFixed), std::end(kAminoFixed)};
    return {std::begin(kSupplementFixed), std::end(kSupplementFixed)};
}

// Holds the page's own button too. Callers that want just the ways out of a page must leave out
// the current one, as pageButtons_data does.
QList<std::pair<const char*, const char*>> pageButtonsOf(const QString& page) {
    if (isAmino(page))
        return {std::begin(kAminoPageButtons), std::end(kAminoPageButtons)};
    return {std::begin(kSupplementPageButtons), std::end(kSupplementPageButtons)};
}

// Gives tests that need some document, no matter which, a fixed choice per page: cmdCysteine for
// frmAminoAcids1, cmdDHEA for frmSupplements2.
const TopicButton& firstTopicButton(const QString& page) {
    for (const TopicButton& b : kTopicButtons) {
        if (page == QLatin1String(b.page))
            return b;
    }
    qFatal("no topic button on %s", qPrintable(page));
}

// The title of each stored document, from the table the document test checks them by.
QString titleOf(const QString& store, const QString& item) {
    // Built by the first call and kept for the run, so the file is read once although titleOf is
    // called for each data row.
    static const QHash<QString, QString> titles = [] {
        QHash<QString, QString> t;
        // One document per line, with store, item and title as the first three columns, split by
        // tabs; further columns are ignored.
        for (const QByteArray& line : test::readFile(VELMORA_TEST_DATA "/topic_documents.tsv").split('\n')) {
            const QStringList fields = QString::fromUtf8(line).split(u'\t');
            // Guards fields[2]. A line with fewer than three columns is skipped, such as the empty
            // piece that split leaves after a final line break.
            if (fields.size() > 2)
                t.insert(fields[0] + "/" + fields[1], fields[2]);
        }
        return t;
    }();
    // A pair missing from the table gives an empty title, which shows up as a failed comparison
    // with the first line of the document and not as an error here.
    return titles.value(store + "/" + item);
}

// The stored document as the program carries it, read without going through a store.
QByteArray storedBytes(const QString& store, const QString& item) {
    // The ":" makes this a path in the Qt resources built into the program. Reading the file
    // directly gives the tests an expected value that does not depend on the store they are
    // checking.
    return test::readFile(TopicDocumentStore::itemFile(":", store, item));
}

// What a document shows as plain text.
QString shownText(const QByteArray& rtf) { return rtf::plainText(rtf).replace(QChar::Nbsp, u' '); }

// Goes through a temporary QTextDocument so that stored bytes end up in the same form as
// rtf::toModel gives for a live text box. Both sides of a comparison then pass through the same
// conversion.
rtf::Document modelOf(const QByteArray& rtf) {
    QTextDocument document;
    rtf::read(rtf, document);
    return rtf::toModel(document);
}

}  // namespace

// Drives the pages as a user would and compares them with the tables above. Qt Test runs the slots
// in the order they are declared, which the first test depends on. Slots ending in _data supply
// rows and are not tests themselves; those shared by several tests are called from the _data slot
// that carries the test's name.
class TestTopicPages : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, not just once per test, so each row starts with windows at their
    // design size and none left from the row before.
    void init() { driver.start(page::placement::kNormal); }
    // Qt Test calls this after a failed row as well, so windows left open by an early return from
    // QVERIFY or QCOMPARE do not reach the next row.
    void cleanup() { driver.stop(); }

    // Runs first, before anything has read a store: opening a page reads none, the first
    // choice creates its store with all its documents, and the store outlives the page; a
    // fresh page reads the same one.
    void aStoreIsCreatedByTheFirstChoiceAndOutlivesThePages() {
        // A store stays after its page is gone, so this can hold only while no earlier slot has
        // shown a document. A test that does so must be declared below this one.
        for (const QString& store : kStores)
            QVERIFY2(!TopicDocumentStore::find(store), qPrintable(store));
        // QPointer turns null when the form is deleted, which lets the test see below that the
        // page is really gone while its store is not.
        QPointer<Form> page = driver.open("frmAminoAcids1");
        // Opening the page alone must not have loaded anything; the store is expected only after
        // the click that follows.
        QVERIFY(!TopicDocumentStore::find("frmAminoStore"));
        driver.click(page, "cmdCysteine");
        const TopicDocumentStore* store = TopicDocumentStore::find("frmAminoStore");
        QVERIFY(store);
        // The 11 topics of frmAminoAcids1 and the three fixed documents, 11 + 3 = 14. One click
        // has loaded them all, not just the document asked for.
        QCOMPARE(store->items().size(), 14);
        // Stores load one by one: the second amino-acid store is still absent, since nothing on
        // this page shows an item of it.
        QVERIFY(!TopicDocumentStore::find("frmAminoStore2"));

        page->close();
        // The deletion of a closed form is put off until its deferred event is handled. Sending
        // those events here carries it out at once; without this line the null check below would
        // come too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        // Compares addresses, so a store that had been dropped and built again would normally not
        // pass.
        QCOMPARE(TopicDocumentStore::find("frmAminoStore"), store);
        Form* fresh = driver.open("frmAminoAcids1");
        driver.click(fresh, "cmdValine");
        QCOMPARE(TopicDocumentStore::find("frmAminoStore"), store);
        // Reads through the pointer obtained before the first page was closed, so it also shows
        // that the store still serves its documents after that page is gone.
        QCOMPARE(viewer(fresh)->toPlainText(), shownText(store->document("rtfValine")));
    }

    // Every button that shows a document names an item that is there, and every item of
    // the five stores is shown by some button.
    void everyButtonShowsAStoredItemAndEveryItemIsShown() {
        // Keys of the form "store/item". A document shown by several buttons counts once, as
        // rtfCarnitine does, which two pages show.
        QSet<QString> shown;
        for (const PageRow& row : kPages) {
            // Works on the descriptions of the pages and opens no window, so buttons are found
            // even if kTopicButtons has no row for them.
            const Result<ResolvedForm> read = readDescription(Descriptions::builtIn(), row.page);
            QVERIFY2(read.ok(), qPrintable(read.error()));
            // A work list in place of recursion: each control taken from the front adds its
            // children at the end, so buttons nested in frames at any depth are reached.
            QList<ResolvedControl> controls = read->controls;
            while (!controls.isEmpty()) {
                const ResolvedControl c = controls.takeFirst();
                controls += c.controls;
                // Buttons with another action, such as those that print or change the page, name
                // no document. Their children have already been queued above, so skipping them
                // loses nothing.
                if (c.action.verb != "showDocument")
                    continue;
                // The target of the action names the store and its first argument the item.
                const QString store = c.action.target;
                const QString item = c.action.args.value(0);
                QVERIFY2(
                    QFile::exists(TopicDocumentStore::itemFile(":", store, item)),
                    qPrintable(QString("%1.%2 shows %3.%4, which is not there").arg(row.page, c.name, store, item)));
                // Recorded only after the file was found, so the set holds existing documents and
                // can be compared with the folders below.
                shown.insert(store + "/" + item);
            }
        }
        // The opposite direction: from the files in each store's folder back to the buttons, to
        // catch a document that nobody can reach.
        for (const QString& store : kStores) {
            const QDir folder(":/documents/stores/" + store);
            const QStringList files = folder.entryList({"*.rtf"}, QDir::Files);
            // Without this check a misspelt or missing folder would give an empty list, and the
            // loop below would pass without having tested anything.
            QVERIFY2(!files.isEmpty(), qPrintable(store));
            for (const QString& file : files)
                QVERIFY2(shown.contains(store + "/" + QFileInfo(file).completeBaseName()),
                         qPrintable(store + "/" + file + " is shown by no button"));
        }
    }

    // One row per group. The caption is that of the menu's button; the caption and title of the
    // opened page come from pageRow.
    void theMenuOpensTheFirstPageCovered_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Amino Acids") << "cmdAminos"
                                     << "frmAminoAcids1"
                                     << "Amino Acids";
        QTest::newRow("Supplements") << "cmdSupplements"
                                     << "frmSupplements"
                                     << "Supplements";
    }
    // The menu's button opens the group's first page: its caption and title, the picture
    // over the viewer, the viewer empty.
    void theMenuOpensTheFirstPageCovered() {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, caption);
        // The buttons of both groups stand in a frame of the menu that must be shown first, which
        // the helper does.
        Form* menu = menuWithNutrients();
        QCOMPARE(driver.text(menu, button), caption);
        Form* form = driver.clickToOpen(menu, button, page);
        QCOMPARE(form->windowTitle(), QString(pageRow(page).caption));
        QCOMPARE(driver.shownText(form, "Label1"), QString(pageRow(page).title));
        // Together with the next line: the picture lies over the viewer and no document has been
        // loaded underneath it.
        QVERIFY(isCovered(form));
        QVERIFY(viewer(form)->document()->isEmpty());
    }

    // The row name joins page and button because button names repeat across pages: cmdDHEA, for
    // one, stands on frmAminoAcids3 and on frmSupplements2.
    void aTopicButtonShowsItsDocumentFromTheTop_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("item");
        for (const TopicButton& b : kTopicButtons)
            QTest::addRow("%s %s", b.page, b.button) << b.page << b.button << b.caption << b.store << b.item;
    }
    // Each topic button, with its caption as stored, shows its document whole, title
    // first, from the top, and uncovers the viewer.
    void aTopicButtonShowsItsDocumentFromTheTop() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, store);
        QFETCH(QString, item);
        Form* form = driver.open(page);
        QCOMPARE(driver.text(form, button), caption);
        // Checked before the click, so that the uncovered viewer at the end is the work of the
        // click and not the state the page opened in.
        QVERIFY(isCovered(form));
        driver.click(form, button);
        QTextEdit* box = viewer(form);
        // The first block of the document is its title, compared with the separate table of
        // titles, so a wrong file stored under the right name is noticed too.
        QCOMPARE(box->document()->begin().text(), titleOf(store, item));
        // toPlainText turns no-break spaces into plain ones, and shownText does the same for the
        // stored side; without that, equal documents would differ.
        QCOMPARE(box->toPlainText(), shownText(storedBytes(store, item)));
        // The picture frame must be hidden as a whole. The isCovered check below alone would
        // already be satisfied if one corner of the viewer were free.
        QVERIFY(!driver.isShown(form, "fraImage"));
        QVERIFY(driver.isShown(form, box->objectName()));
        QVERIFY(!isCovered(form));
        // Cursor and scroll bar are checked separately, since a text box can be scrolled away from
        // its cursor.
        QCOMPARE(box->textCursor().position(), 0);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
    }

    // A shared source of rows, one per page. Qt Test does not run it by itself, as there is no
    // test named pages; the _data slots of several tests call it.
    void pages_data() {
        QTest::addColumn<QString>("page");
        for (const PageRow& row : kPages)
            QTest::newRow(row.page) << row.page;
    }

    // The group's fixed buttons show the same general documents on every page, each
    // replacing what is in view; the same button again sets its document again, from the
    // top.
    void fixedButtonsReplaceTheDocumentInView_data() { pages_data(); }
    void fixedButtonsReplaceTheDocumentInView() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        QTextEdit* box = viewer(form);
        // Puts a topic document in view first, so that the first fixed button has something to
        // replace.
        driver.click(form, firstTopicButton(page).button);
        for (const FixedButton& fixed : fixedButtonsOf(page)) {
            // The first round replaces another document, the second sets the same one again, which
            // must not be skipped because it is already shown.
            for (int time = 0; time < 2; ++time) {
                // Scroll bar and cursor are moved to the end before each click. Otherwise they
                // could still be at 0 from the last document, and the two checks for 0 below would
                // prove nothing.
                box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
                box->moveCursor(QTextCursor::End);
                driver.click(form, fixed.button);
                QCOMPARE(box->document()->begin().text(), titleOf(fixed.store, fixed.item));
                QCOMPARE(box->toPlainText(), shownText(storedBytes(fixed.store, fixed.item)));
                QCOMPARE(box->textCursor().position(), 0);
                QCOMPARE(box->verticalScrollBar()->value(), 0);
            }
        }
        QVERIFY(!isCovered(form));
    }

    // Print before any choice hands the preview an empty document. The amino-acid pages
    // uncover their empty viewer, page 1 before the hand-over and pages 2 and 3 after it;
    // the supplement pages stay covered.
    void printBeforeAnyChoice_data() { pages_data(); }
    void printBeforeAnyChoice() {
        QFETCH(QString, page);
        const PrintHides hides = pageRow(page).print;
        // The preview is opened ahead of time so that its text box exists and can be watched while
        // the page hands its document over.
        Form* preview = driver.open("frmPrint");
        auto* box = driver.control<QTextEdit>(preview, "rtfPrint");
        // Leftover text makes the empty hand-over visible: it has to be cleared, which changes the
        // text and sends textChanged. It is set before the connection is made, so this change is
        // not recorded.
        box->setPlainText("what an earlier page handed over");
        Form* form = driver.open(page);
        QWidget* picture = driver.control(form, "fraImage");
        // Empty until the hand-over happens, which keeps "nothing was handed over" apart from
        // "handed over while uncovered".
        std::optional<bool> coveredAtHandOver;
        // Context of the connection. It is declared after the variables the lambda captures by
        // reference, so it is destroyed before them and cuts the connection while they still
        // exist.
        QObject watch;
        connect(box, &QTextEdit::textChanged, &watch, [&] {
            // Only the first change counts. The signal may come more than once during a hand-over,
            // and a later one could find the picture already hidden.
            if (!coveredAtHandOver)
                coveredAtHandOver = picture->isVisible();
        });
        driver.click(form, "cmdPrint");
        // Must come before the value is read, because an empty optional has none.
        QVERIFY(coveredAtHandOver);
        // With the next check this tells the three cases apart. Before: hidden at the hand-over
        // and after. After: visible at the hand-over, hidden after. Never: visible both times.
        QCOMPARE(*coveredAtHandOver, hides != PrintHides::Before);
        QCOMPARE(picture->isVisible(), hides == PrintHides::Never);
        QCOMPARE(isCovered(form), hides == PrintHides::Never);
        QVERIFY(box->toPlainText().isEmpty());
        QVERIFY(preview->isVisible());
        // The window system reports activation through events, so the check is repeated until it
        // holds or the time limit runs out.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), preview, velmora::test::kEventsComeWithin);
    }

    void printAfterAChoice_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("item");
        // One topic document for each page, followed by two fixed documents added by hand.
        for (const PageRow& row : kPages) {
            const TopicButton& b = firstTopicButton(row.page);
            QTest::addRow("%s %s", row.page, b.button) << row.page << b.button << b.store << b.item;
        }
        // Indents and the two columns on a tab stop reach the preview.
        QTest::newRow("frmAminoAcids2 cmdUses") << "frmAminoAcids2"
                                                << "cmdUses"
                                                << "frmAminoStore"
                                                << "rtfAminoUses";
        // Also a document of page 1's store reached from page 3, since the references belong to
        // the whole group.
        QTest::newRow("frmSupplements3 cmdReferences") << "frmSupplements3"
                                                       << "cmdReferences"
                                                       << "frmSuppleStore"
                                                       << "rtfReferences";
    }
    // Print hands over the stored document of the item in view, formats, indents and tab
    // stops included; what the preview saves keeps them.
    void printAfterAChoice() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, store);
        QFETCH(QString, item);
        Form* form = driver.open(page);
        driver.click(form, button);
        driver.click(form, "cmdPrint");
        // Fetched after the click, as here the preview is opened by Print itself and not
        // beforehand.
        Form* preview = driver.window("frmPrint");
        QVERIFY(preview->isVisible());
        auto* box = driver.control<QTextEdit>(preview, "rtfPrint");
        const rtf::Document stored = modelOf(storedBytes(store, item));
        // Compares the models and not just the text, so lost formatting fails as well.
        QVERIFY(rtf::toModel(*box->document()) == stored);
        // A round trip: the preview's document is written as RTF, read back and compared with the
        // stored one, so a loss in writing is caught even if the preview itself is right.
        QVERIFY(modelOf(rtf::write(*box->document())) == stored);
        // Guards the two comparisons above, which would also hold if the reader dropped indents on
        // both sides. It applies to each row, so a document added to the data must start with this
        // indent.
        QCOMPARE(stored.paragraphs.first().leftIndent, 142);
        // Printing leaves the page as it was: the viewer is still uncovered and shows the same
        // document.
        QVERIFY(!isCovered(form));
        QCOMPARE(viewer(form)->document()->begin().text(), titleOf(store, item));
    }

    // The page button of the page itself has the highlight colour and does nothing; the
    // other buttons of the top row have the button colour. Escape does nothing either.
    void theCurrentPageButtonDoesNothing_data() { pages_data(); }
    void theCurrentPageButtonDoesNothing() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        const QString current = pageRow(page).current;
        // Grows to seven buttons on an amino-acid page, 1 + 3 + 3, and to six on a supplement
        // page, 1 + 3 + 2.
        QStringList topRow = {"cmdPrint"};
        for (const auto& [button, target] : pageButtonsOf(page))
            topRow << button;
        for (const FixedButton& fixed : fixedButtonsOf(page))
            topRow << fixed.button;
        // Exactly one of these, the button of the page itself, may have the highlight colour.
        for (const QString& button : topRow)
            QCOMPARE(driver.control<QPushButton>(form, button)->palette().color(QPalette::Button),
                     button == current ? kHighlight : kButtonFace);
        QCOMPARE(driver.control<QPushButton>(form, firstTopicButton(page).button)->palette().color(QPalette::Button),
                 kButtonFace);
        // Taken before the click and compared afterwards, pointers included, so a page that was
        // closed and opened anew would be noticed as well as an additional one.
        const QList<Form*> loaded = Forms::instance().loaded();
        driver.click(form, current);
        QTest::keyClick(form, Qt::Key_Escape);
        // Carries out any deletion that the click or Escape might have asked for, so that the list
        // is compared in its final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Forms::instance().loaded(), loaded);
        QVERIFY(form->isVisible());
        // The page was opened without choosing a topic, so still being covered and empty shows
        // that it was not changed either.
        QVERIFY(isCovered(form));
        QVERIFY(viewer(form)->document()->isEmpty());
    }

    void pageButtons_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        // Three pages in each of two groups, each with two ways out, give 12 rows.
        for (const PageRow& row : kPages) {
            for (const auto& [button, target] : pageButtonsOf(row.page)) {
                // Leaves out the page's own button, which opens nothing. The names are wrapped
                // because comparing two char pointers would compare addresses, not text.
                if (QLatin1String(button) != QLatin1String(row.current))
                    QTest::addRow("%s %s", row.page, button) << row.page << button << target;
            }
        }
    }
    // A page button opens its page, fresh, and closes this one.
    void aPageButtonOpensItsPageAndClosesThisOne_data() { pageButtons_data(); }
    void aPageButtonOpensItsPageAndClosesThisOne() {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(QString, target);
        QPointer<Form> form = driver.open(page);
        // Leaves a document in the old page, so the empty viewer checked below shows that none is
        // carried over to the new one.
        driver.click(form, firstTopicButton(page).button);
        Form* opened = driver.clickToOpen(form, button, target);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->windowTitle(), QString(pageRow(target).caption));
        QVERIFY(isCovered(opened));
        QVERIFY(viewer(opened)->document()->isEmpty());
        // Checked before deferred deletions are carried out: the page must no longer be found as
        // soon as it is closed, even if its object still exists for a moment.
        QVERIFY(!Forms::instance().find(page));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        // Just one form remains. The menu does not appear in the list because this test opens the
        // page directly.
        QCOMPARE(Forms::instance().loaded(), QList<Form*>{opened});
    }

    // One round trip per group; the amino acids start at page 2, so the way back does not lead to
    // a first page.
    void aPageLeftAndReachedAgainIsFresh_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("forth");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("back");
        QTest::newRow("amino acids 2, 3, 2") << "frmAminoAcids2"
                                             << "cmdAminoAcids3"
                                             << "frmAminoAcids3"
                                             << "cmdAminoAcids2";
        QTest::newRow("supplements 1, 2, 1") << "frmSupplements"
                                             << "cmdSupplements2"
                                             << "frmSupplements2"
                                             << "cmdSupplements";
    }
    // A page left through a page button opens afresh when a page button leads back to it.
    void aPageLeftAndReachedAgainIsFresh() {
        QFETCH(QString, page);
        QFETCH(QString, forth);
        QFETCH(QString, other);
        QFETCH(QString, back);
        // Held by QPointer because this object must be gone by the end; the page reached again is
        // a different one with the same name.
        QPointer<Form> form = driver.open(page);
        driver.click(form, firstTopicButton(page).button);
        Form* second = driver.clickToOpen(form, forth, other);
        // Both pages get a document before they are left, so an empty viewer at the end cannot
        // come from a page that never had one.
        driver.click(second, firstTopicButton(other).button);
        Form* again = driver.clickToOpen(second, back, page);
        // Deletes the two pages left so far in one go; after that the old form is null and just
        // the new one bears its name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        QVERIFY(!Forms::instance().find(other));
        QVERIFY(isCovered(again));
        QVERIFY(viewer(again)->document()->isEmpty());
    }

    void firstPages_data() {
        QTest::addColumn<QString>("menuButton");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("toSecond");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("toFirst");
        QTest::newRow("amino acids") << "cmdAminos"
                                     << "frmAminoAcids1"
                                     << "cmdAminoAcids2"
                                     << "frmAminoAcids2"
                                     << "cmdAminoAcids1";
        QTest::newRow("supplements") << "cmdSupplements"
                                     << "frmSupplements"
                                     << "cmdSupplements2"
                                     << "frmSupplements2"
                                     << "cmdSupplements";
    }
    // The menu brings an open first page forward with its document. Opened from the menu
    // while page 2 is open, it stands beside page 2, whose button for page 1 then brings
    // that page forward, document and all, and closes page 2.
    void theMenuAndThePageButtonsBringAnOpenPageForward_data() { firstPages_data(); }
    void theMenuAndThePageButtonsBringAnOpenPageForward() {
        QFETCH(QString, menuButton);
        QFETCH(QString, first);
        QFETCH(QString, toSecond);
        QFETCH(QString, second);
        QFETCH(QString, toFirst);
        // The menu stays open through the whole test and is clicked three times to reach the first
        // page.
        Form* menu = menuWithNutrients();
        Form* page = driver.clickToOpen(menu, menuButton, first);
        const TopicButton& topic = firstTopicButton(first);
        driver.click(page, topic.button);
        // The same pointer comes back, so the menu has found the open page and not created a
        // second one.
        QCOMPARE(driver.clickToOpen(menu, menuButton, first), page);
        QCOMPARE(viewer(page)->document()->begin().text(), titleOf(topic.store, topic.item));
        QVERIFY(!isCovered(page));

        // Leaving through a page button closes page 1, in contrast to the menu, which closes
        // nothing. From here on the variable page must not be used.
        Form* secondPage = driver.clickToOpen(page, toSecond, second);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Form* firstAgain = driver.clickToOpen(menu, menuButton, first);
        // Covered again, so this is a new page 1 and not the one that held the topic document.
        QVERIFY(isCovered(firstAgain));
        QVERIFY(Forms::instance().find(second) == secondPage && secondPage->isVisible());
        // A fixed document instead of the earlier topic, so that the last check can tell this page
        // from the one closed before.
        driver.click(firstAgain, fixedButtonsOf(first).first().button);
        // Waits until page 1 is really active before page 2 is made active, so that a late
        // activation event does not upset the order.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), firstAgain, velmora::test::kEventsComeWithin);
        // Page 2 must be in front before its button is clicked; otherwise the final check would
        // find page 1 active without the button having done anything.
        QApplication::setActiveWindow(secondPage);
        // The page button opens a fresh page when there is none, but takes the open one when there
        // is.
        QCOMPARE(driver.clickToOpen(secondPage, toFirst, first), firstAgain);
        QVERIFY(!Forms::instance().find(second));
        const FixedButton fixed = fixedButtonsOf(first).first();
        QCOMPARE(viewer(firstAgain)->document()->begin().text(), titleOf(fixed.store, fixed.item));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), firstAgain, velmora::test::kEventsComeWithin);
    }

    // Each row names the same item twice, once by its amino-acid button and once by its supplement
    // button. The button names happen to agree, but the pages differ.
    void sharedDocuments_data() {
        QTest::addColumn<QString>("aminoPage");
        QTest::addColumn<QString>("aminoButton");
        QTest::addColumn<QString>("supplementPage");
        QTest::addColumn<QString>("supplementButton");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("item");
        QTest::newRow("carnitine") << "frmAminoAcids2"
                                   << "cmdCarnitine"
                                   << "frmSupplements"
                                   << "cmdCarnitine"
                                   << "frmAminoStore2"
                                   << "rtfCarnitine";
        QTest::newRow("DHEA") << "frmAminoAcids3"
                              << "cmdDHEA"
                              << "frmSupplements2"
                              << "cmdDHEA"
                              << "frmAminoStore2"
                              << "rtfDHEA";
        QTest::newRow("glutathione") << "frmAminoAcids2"
                                     << "cmdGlutathione"
                                     << "frmSupplements2"
                                     << "cmdGlutathione"
                                     << "frmAminoStore2"
                                     << "rtfGlutathione";
        QTest::newRow("pregnenolone") << "frmAminoAcids3"
                                      << "cmdPregnenolone"
                                      << "frmSupplements2"
                                      << "cmdPregnenolone"
                                      << "frmAminoStore2"
                                      << "rtfPregnenolone";
        QTest::newRow("tryptophan") << "frmAminoAcids1"
                                    << "cmdTryptophan"
                                    << "frmSupplements3"
                                    << "cmdTryptophan"
                                    << "frmAminoStore"
                                    << "rtfTryptophan";
    }
    // The five amino-acid documents the supplement pages show are the very same items:
    // one store, read once for both groups, and the same text on both pages.
    void bothGroupsShowTheSameStoredDocuments_data() { sharedDocuments_data(); }
    void bothGroupsShowTheSameStoredDocuments() {
        QFETCH(QString, aminoPage);
        QFETCH(QString, aminoButton);
        QFETCH(QString, supplementPage);
        QFETCH(QString, supplementButton);
        QFETCH(QString, store);
        QFETCH(QString, item);
        Form* supplements = driver.open(supplementPage);
        driver.click(supplements, supplementButton);
        // Taken after the supplement page has shown its document, so the store exists by now,
        // whichever group asked for it first.
        const TopicDocumentStore* shared = TopicDocumentStore::find(store);
        QVERIFY(shared);
        // The supplement page stays open, so both viewers can be compared directly below.
        Form* aminoAcids = driver.open(aminoPage);
        driver.click(aminoAcids, aminoButton);
        // The same address as before: the choice in the other group has used the existing store
        // and not loaded another.
        QCOMPARE(TopicDocumentStore::find(store), shared);
        QCOMPARE(viewer(aminoAcids)->toPlainText(), viewer(supplements)->toPlainText());
        QCOMPARE(viewer(aminoAcids)->document()->begin().text(), titleOf(store, item));
        // Goes beyond the text: paragraphs and formats must agree as well.
        QVERIFY(rtf::toModel(*viewer(aminoAcids)->document()) == rtf::toModel(*viewer(supplements)->document()));
    }

    void frameLabels_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("above");  // the control that begins above it, if any
        QTest::addColumn<QString>("below");  // the control that begins below it, if any
        QTest::addColumn<bool>("bold");
        QTest::newRow("amino acids 1 heading") << "frmAminoAcids1"
                                               << "Label2"
                                               << "The 11 Essential Amino Acids"
                                               << ""
                                               << "cmdCysteine" << true;
        // The one label in these rows that is not bold. It closes the list of buttons, while the
        // others head one.
        QTest::newRow("amino acids 1 note") << "frmAminoAcids1"
                                            << "Label3"
                                            << "Use the top menu to view additional Amino Acids."
                                            << "cmdValine"
                                            << "" << false;
        // On this page Label3 stands above Label2, against the order of their numbers. The two
        // rows together check the chain cmdTyrosine, Label3, Label2, cmdDHEA from top to bottom.
        QTest::newRow("amino acids 3 first line") << "frmAminoAcids3"
                                                  << "Label3"
                                                  << "Related Hormones and"
                                                  << "cmdTyrosine"
                                                  << "Label2" << true;
        QTest::newRow("amino acids 3 second line") << "frmAminoAcids3"
                                                   << "Label2"
                                                   << "Neurotransmitters:"
                                                   << "Label3"
                                                   << "cmdDHEA" << true;
    }
    // The labels in the topic frame: italic, in the highlight colour, between the buttons
    // they head or close.
    void theTopicFrameLabels_data() { frameLabels_data(); }
    void theTopicFrameLabels() {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, above);
        QFETCH(QString, below);
        QFETCH(bool, bold);
        Form* form = driver.open(page);
        QCOMPARE(driver.shownText(form, label), text);
        QWidget* w = driver.control(form, label);
        // Matters for the positions too: geometry() is relative to the parent, so the tops
        // compared below have meaning only between controls of the same frame.
        QCOMPARE(w->parentWidget()->objectName(), QString("Frame1"));
        QVERIFY(w->font().italic());
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(w->palette().color(QPalette::WindowText), kHighlight);
        // The boxes of page 3's two lines and its next button overlap by design.
        if (!above.isEmpty())
            QVERIFY(driver.control(form, above)->geometry().top() < w->geometry().top());
        // Compares top edges only, so a label may reach into the next control as long as it begins
        // higher up.
        if (!below.isEmpty())
            QVERIFY(w->geometry().top() < driver.control(form, below)->geometry().top());
    }

    // "0" opens a normal window of the design size; "2" and any other text maximized.
    void placement_data() { test::WindowDriver::addPlacementRows({"frmAminoAcids1", "frmSupplements"}); }
    // At 15 twips to the pixel, 11880 / 15 = 792 and 8010 / 15 = 534. One page of each group is
    // checked against this size.
    void placement() { driver.checkPlacement(QSize(792, 534)); }  // 11880 x 8010 twips

    // The viewer shows the document for reading: its text can be selected, not changed.
    void theViewerIsReadOnly_data() { pages_data(); }
    void theViewerIsReadOnly() {
        QFETCH(QString, page);
        Form* form = driver.open(page);
        // The viewer needs a text before typing can be tested. The cursor then stands at position
        // 0, where Delete would remove the first character of an editable box.
        driver.click(form, firstTopicButton(page).button);
        QTextEdit* box = viewer(form);
        QVERIFY(box->isReadOnly());
        // Selecting must be checked on its own, as a box can be read-only without letting the
        // mouse select its text.
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        const QString text = box->toPlainText();
        QTest::keyClicks(box, "typed");
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->toPlainText(), text);
    }

private:
    // The main menu showing its frame of nutrient topics, where both groups' buttons are.
    Form* menuWithNutrients() {
        // The menu is left open for the caller.
        Form* menu = driver.open("frmMenu");
        driver.click(menu, "cmdNutrientInfo");
        return menu;
    }

    // Finds the row by the form's object name, so it works for the six topic pages only; the menu
    // or the print preview would end in qFatal.
    QTextEdit* viewer(Form* page) const { return driver.control<QTextEdit>(page, pageRow(page->objectName()).viewer); }

    // The picture frame shows and lies over the whole viewer.
    bool isCovered(Form* page) const {
        QWidget* picture = driver.control(page, "fraImage");
        QTextEdit* box = viewer(page);
        // Asked first: a hidden picture covers nothing, and the geometry below need not be looked
        // at.
        if (!picture->isVisible())
            return false;
        // Brought into the page's coordinates, which childAt expects, since the viewer may sit
        // inside a frame.
        const QRect area(box->mapTo(page, QPoint(0, 0)), box->size());
        // Four corners and the centre stand for the whole area. The right and bottom corners of a
        // QRect are its last pixels, so each point lies inside the viewer.
        for (const QPoint& p :
             {area.topLeft(), area.topRight(), area.center(), area.bottomLeft(), area.bottomRight()}) {
            // The topmost visible widget at the point. It may be a child of the picture frame,
            // hence the test for an ancestor; if there is no widget at all, the viewer counts as
            // not covered.
            QWidget* top = page->childAt(p);
            if (top != picture && !picture->isAncestorOf(top))
                return false;
        }
        return true;
    }

    // Shared by the slots: init starts it, cleanup stops it, and the forms the tests work with are
    // opened or fetched through it.
    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_topic_pages, TestTopicPages)
#include "tst_topic_pages.moc"
