/*
 * Loads folders of RTF documents into memory and keeps them in one map shared by the whole
 * program. read() creates a store when its name is first asked for, and the constructor reads the
 * folder, so later reads touch no files; find() only looks in the map.
 */
#include "description/topic_document_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

namespace velmora::description {

namespace {

// Every store created so far, by name. They stay until the program ends.
std::map<QString, std::unique_ptr<TopicDocumentStore>>& stores() {
    static std::map<QString, std::unique_ptr<TopicDocumentStore>> created;
    return created;
}

QString storeFolder(const QString& contentRoot, const QString& store) {
    return contentRoot + QStringLiteral("/documents/stores/") + store;
}

}  // namespace

QString TopicDocumentStore::itemFile(const QString& contentRoot, const QString& store, const QString& item) {
    return storeFolder(contentRoot, store) + QLatin1Char('/') + item + QStringLiteral(".rtf");
}

TopicDocumentStore::TopicDocumentStore(const QString& name) : name_(name) {
    const QDir folder(storeFolder(QStringLiteral(":"), name));
    // An item's name drops only the last suffix, matching itemFile(). A file that cannot be opened
    // is left out and reads as empty; a missing folder gives a store without items.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.rtf")}, QDir::Files)) {
        QFile document(file.filePath());
        if (document.open(QIODevice::ReadOnly))
            documents_.insert(file.completeBaseName(), document.readAll());
    }
}

QByteArray TopicDocumentStore::read(const QString& store, const QString& item) {
    auto& created = stores();
    auto found = created.find(store);
    if (found == created.end())
        found = created.emplace(store, std::unique_ptr<TopicDocumentStore>(new TopicDocumentStore(store))).first;
    return found->second->document(item);
}

const TopicDocumentStore* TopicDocumentStore::find(const QString& name) {
    const auto found = stores().find(name);
    return found == stores().end() ? nullptr : found->second.get();
}

QStringList TopicDocumentStore::items() const {
    QStringList names = documents_.keys();
    // QHash returns its keys in no fixed order.
    names.sort();
    return names;
}

}  // namespace velmora::description
