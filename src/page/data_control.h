#pragma once

#include "platform/data/record_source.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <utility>

class QLineEdit;
class QToolButton;

namespace velmora::page {

// The strip under a lookup's boxes: arrows to the first, previous, next and last record
// around a caption. Bound to a record source, it shows the current record in its boxes
// and keeps what the user typed in them when the record is left (by an arrow or a find
// that moves) and when the window closes. What was typed is never dropped unseen: a change
// that cannot be kept holds the user on the record, with the text in the boxes, unless
// they choose to drop it.
class DataControl : public QWidget {
    Q_OBJECT
public:
    explicit DataControl(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_->text(); }
    QLabel* captionLabel() const { return caption_; }

    void setSource(platform::RecordSource* source);
    platform::RecordSource* source() const { return source_; }
    // The box shows `field` of the current record.
    void bind(QLineEdit* box, const QString& field);

    // Keeps what was typed in the boxes as the current record's values, as the window
    // closes. A change that cannot be kept (a value not in its field's form, or a file
    // that cannot be written) is named in a message with the cause and what was typed, so
    // that the user can type it again. False then. When the program ends with nobody to
    // answer (endingUnattended()), what is in its field's form is kept and each value that
    // cannot be kept is named on standard error with the cause; so too when the end comes
    // while the message stands open.
    bool save();
    // Finds the first record whose `field` equals `value` (letter case aside) and shows
    // it, keeping the edits of the record it leaves. False when none matches or the user
    // stays on the record (mayLeave()); nothing changes then.
    bool find(const QString& field, const QString& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Whether the current record may be left: what was typed is kept, or, when it cannot
    // be, the user is asked, with the cause, whether to drop it. No keeps the user on the
    // record with the typed text in the boxes, to correct or copy it.
    bool mayLeave();
    // The typed values that differ from the record as it shows, field and text, in the
    // order of the fields.
    QList<std::pair<QString, QString>> typedChanges() const;
    // save() with nobody to answer.
    bool keepWhatFits();
    void step(void (platform::RecordSource::*move)());
    void showRecord();

    QLabel* caption_;
    QPointer<platform::RecordSource> source_;
    QHash<QLineEdit*, QString> boxes_;
};

}  // namespace velmora::page
