#pragma once

#include "platform/data/record_source.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace velmora::page {

// The strip under a lookup's boxes: arrows to the first, previous, next and last record
// around a caption. Bound to a record source, it shows the current record in its boxes
// and keeps what the user typed in them when the record is left (by an arrow or a find
// that moves) and when the window closes.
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

    // Keeps what was typed in the boxes as the current record's values. When it cannot be
    // written, a message names the file and the reason and the boxes show the record as
    // it is stored. False then.
    bool save();
    // Finds the first record whose `field` equals `value` (letter case aside) and shows
    // it, keeping the edits of the record it leaves; nothing changes when none matches.
    bool find(const QString& field, const QString& value);

private:
    void step(void (platform::RecordSource::*move)());
    void showRecord();

    QLabel* caption_;
    QPointer<platform::RecordSource> source_;
    QHash<QLineEdit*, QString> boxes_;
};

}  // namespace velmora::page
