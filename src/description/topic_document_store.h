#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace velmora::description {

// A read-only set of named rich-text documents: the documents the topic pages show. A
// store is a folder of the compiled-in content, documents/stores/STORE/, and each of its
// items a file ITEM.rtf in it, so a store is declared by adding its folder. The first
// read of any item creates the store, which then reads all of its documents at once; it
// lives until the program ends, shared by every page that reads it. Nothing writes to a
// store, so a document never changes while the program runs.
class TopicDocumentStore {
public:
    // The file of `item` in `store` below the content folder `contentRoot` (":" for the
    // compiled-in content). Descriptions are checked against it when they are read.
    static QString itemFile(const QString& contentRoot, const QString& store, const QString& item);

    // The document `item` of `store` as stored (its RTF text, byte for byte); the store is
    // created by the first read. Empty when the store has no such item, which a checked
    // description never asks for.
    static QByteArray read(const QString& store, const QString& item);

    // The store `name` once a read has created it, else nullptr: stores are not created
    // by looking.
    static const TopicDocumentStore* find(const QString& name);

    const QString& name() const { return name_; }
    // The names of its items, sorted.
    QStringList items() const;
    // The document `item` as stored, or empty.
    QByteArray document(const QString& item) const { return documents_.value(item); }

    TopicDocumentStore(const TopicDocumentStore&) = delete;
    TopicDocumentStore& operator=(const TopicDocumentStore&) = delete;

private:
    explicit TopicDocumentStore(const QString& name);

    QString name_;
    QHash<QString, QByteArray> documents_;
};

}  // namespace velmora::description
