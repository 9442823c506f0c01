// The document stores, on a small store of this suite's own (compiled in as
// documents/stores/frmTestStore): created by the first read, all documents at once, and
// kept. The program's stores are tested through the pages that read them.
#include "description/topic_document_store.h"
#include "support/scripted_seams.h"
#include "support/suite.h"

#include <QTest>

using velmora::description::TopicDocumentStore;

namespace {}  // namespace

class TestTopicDocumentStore : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing has read from the store yet.
    void aStoreIsCreatedByItsFirstReadWithAllItsDocuments() {
        QVERIFY(!TopicDocumentStore::find("frmTestStore"));
        const QByteArray first = TopicDocumentStore::read("frmTestStore", "rtfFirst");
        QCOMPARE(first, velmora::test::readFile(VELMORA_TEST_DATA "/stores/frmTestStore/rtfFirst.rtf"));
        const TopicDocumentStore* store = TopicDocumentStore::find("frmTestStore");
        QVERIFY(store);
        QCOMPARE(store->name(), QString("frmTestStore"));
        // Only the RTF files are items, each read already.
        QCOMPARE(store->items(), (QStringList{"rtfFirst", "rtfSecond"}));
        QCOMPARE(store->document("rtfSecond"),
                 velmora::test::readFile(VELMORA_TEST_DATA "/stores/frmTestStore/rtfSecond.rtf"));
    }

    // Later reads take the same instance and the same bytes; the store is never read again.
    void laterReadsUseTheSameStore() {
        const TopicDocumentStore* store = TopicDocumentStore::find("frmTestStore");
        QVERIFY(store);
        const QByteArray second = TopicDocumentStore::read("frmTestStore", "rtfSecond");
        QCOMPARE(TopicDocumentStore::find("frmTestStore"), store);
        QCOMPARE(second.constData(), store->document("rtfSecond").constData());
        QCOMPARE(TopicDocumentStore::read("frmTestStore", "rtfFirst"), store->document("rtfFirst"));
    }

    void aMissingItemReadsEmpty() {
        QVERIFY(TopicDocumentStore::read("frmTestStore", "rtfNone").isEmpty());
        QVERIFY(TopicDocumentStore::read("frmTestStore", "readme").isEmpty());
        QVERIFY(TopicDocumentStore::read("frmNoSuchStore", "rtfFirst").isEmpty());
    }

    void itemsAreFilesOfTheStoreFolder() {
        QCOMPARE(TopicDocumentStore::itemFile(":", "frmAminoStore", "rtfCysteine"),
                 QString(":/documents/stores/frmAminoStore/rtfCysteine.rtf"));
        QCOMPARE(TopicDocumentStore::itemFile("/src/content", "frmS", "rtfX"),
                 QString("/src/content/documents/stores/frmS/rtfX.rtf"));
    }
};

VELMORA_TEST_MAIN(tst_topic_document_store, TestTopicDocumentStore)
#include "tst_topic_document_store.moc"
