#pragma once

#include "common/result.h"
#include "platform/data/table_file.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::platform {

// What a reader needs of a table: its name and the fields it shows; the first field is
// the key, by which records are ordered, found and their edits kept. `forms` holds the
// form of each field a user's edit is checked against (FieldForm::fromTyped).
struct TableShape {
    QString table;
    QStringList fields;
    QList<FieldForm> forms = {};
};

// The records of one table of a lookup database, held in memory, with a cursor.
//
// The database ships with the program and is only read. What the user changes goes to a
// small overlay file of their own holding only the changed fields, keyed by the record's
// shipped key; each record shows its shipped values with the user's edits laid over them.
class RecordSource : public QObject {
    Q_OBJECT
public:
    explicit RecordSource(QObject* parent = nullptr);

    // Reads the table `shape` of the database at `path` (nothing is created or changed
    // there) in the order of its key, letter case aside, and lays over it the edits kept
    // in `overlayPath` (none when empty). The first record is current.
    //
    // A database that is missing, unreadable or lacks the table or a field leaves the
    // source empty; an overlay that cannot be read leaves the shipped records without
    // edits and the source read-only. Either way problem() says what went wrong.
    void open(const QString& path, const TableShape& shape, const QString& overlayPath = {});

    // "FILE: what is wrong", or empty.
    QString problem() const { return problem_; }
    bool writable() const { return writable_; }

    // The fields it shows, as its shape names them.
    const QStringList& fields() const { return shape_.fields; }
    qsizetype count() const { return rows_.size(); }
    // The current record, from 0; -1 when there is none.
    qsizetype position() const { return position_; }
    // A field of the current record as shown (edits laid over); empty without a record.
    QString value(const QString& field) const;
    QString value(qsizetype row, const QString& field) const;

    // The cursor stops at the ends.
    void first();
    void previous();
    void next();
    void last();
    void moveTo(qsizetype row);

    // The first record, counting from the first, whose `field` equals `value` letter case
    // aside; -1 when none does.
    qsizetype find(const QString& field, const QString& value) const;
    // find(), then makes that record current; the current record stays when none matches.
    bool findFirst(const QString& field, const QString& value);

    // Keeps `values` (field -> what the user typed) as the user's version of the current
    // record, in one transaction, each changed value in its field's stored form. A field
    // set back to its shipped value drops its edit. Nothing changes on failure, which
    // says why: one line "FIELD: the form it takes" for each value not in its field's
    // form, or "FILE: your change could not be saved (CAUSE)." with the cause in the
    // system's words ("Permission denied", "No space left on device").
    Outcome edit(const QHash<QString, QString>& values);
    // The form that `typed` is not in, when edit() would refuse it for `field`: "a whole
    // number up to 9999, such as 120". Empty when it is in its field's form.
    QString formMissed(const QString& field, const QString& typed) const;

signals:
    void currentChanged(qsizetype row);

private:
    struct Row {
        QStringList shipped;
        QStringList shown;
    };
    bool readShipped(const QString& path);
    // Takes `rows`, read from the shipped table before, as the rows with nothing changed.
    void takeShipped(const QList<QStringList>& rows);
    bool readOverlay();
    Outcome writeOverlay(const QString& key, const QHash<QString, QString>& changes);
    Outcome writeOverlayOnce(const QString& key, const QHash<QString, QString>& changes, bool* madeMeanwhile);
    void setPosition(qsizetype row);
    // The form of `field`, when the shape gives one to check typing against.
    const FieldForm* formOf(const QString& field) const;
    // `typed` as `field` stores it; nothing when it is not in the field's form.
    std::optional<QString> storedForm(const QString& field, const QString& typed) const;

    TableShape shape_;
    QString overlayPath_;
    QList<Row> rows_;
    qsizetype position_ = -1;
    bool writable_ = false;
    QString problem_;
};

}  // namespace velmora::platform
