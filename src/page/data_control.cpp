#include "page/data_control.h"

#include "page/exit.h"
#include "page/keyboard_reach.h"
#include "platform/data/record_source.h"
#include "platform/seams.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextStream>
#include <QToolButton>

#include <utility>

namespace velmora::page {

using platform::RecordSource;
using platform::seams;

namespace {

// An arrow of the strip: reached by Tab, pressed by Space or Enter as a push button is.
class ArrowButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!pressOnEnter(this, event))
            QToolButton::keyPressEvent(event);
    }

    // As narrow as its glyph allows, so that the strip's caption keeps its room.
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) + 10, QToolButton::sizeHint().height()};
    }

    // The focus shows as on the program's push buttons: a dotted frame inside the edge.
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
};

QToolButton* arrow(QWidget* parent, const char* name, bool back, const char* tip, bool toEnd) {
    auto* button = new ArrowButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(tip));
    button->setAccessibleName(QString::fromLatin1(tip));
    // The inner arrows are the same glyphs as the outer ones, which stand against a bar to
    // an end, as on a tape recorder: all four read alike and at the size of the text.
    const QString glyph = back ? QStringLiteral("<") : QStringLiteral(">");
    button->setText(toEnd ? (back ? QStringLiteral("|") + glyph : glyph + QStringLiteral("|")) : glyph);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFocusPolicy(Qt::StrongFocus);
    // Black on the light grey face, whatever colour the strip's caption has: the arrows must
    // stand out from their buttons.
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
    button->setPalette(colours);
    return button;
}

}  // namespace

DataControl::DataControl(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(caption, this)) {
    setAutoFillBackground(true);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* first = arrow(this, "datFirst", true, "First record", true);
    auto* previous = arrow(this, "datPrevious", true, "Previous record", false);
    auto* next = arrow(this, "datNext", false, "Next record", false);
    auto* last = arrow(this, "datLast", false, "Last record", true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(first);
    row->addWidget(previous);
    row->addWidget(caption_, 1);
    row->addWidget(next);
    row->addWidget(last);
    connect(first, &QToolButton::clicked, this, [this] { step(&RecordSource::first); });
    connect(previous, &QToolButton::clicked, this, [this] { step(&RecordSource::previous); });
    connect(next, &QToolButton::clicked, this, [this] { step(&RecordSource::next); });
    connect(last, &QToolButton::clicked, this, [this] { step(&RecordSource::last); });
}

void DataControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The arrows are as wide as their glyphs in the strip's font. A page placed anew (a window
    // restored) gives the strip its size before its font, and the arrows would keep the width
    // of the font before: the strip is laid out again for the font it has now.
    if (event->type() == QEvent::FontChange && layout()) {
        layout()->invalidate();
        layout()->activate();
    }
}

void DataControl::setSource(RecordSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &RecordSource::currentChanged, this, &DataControl::showRecord);
    showRecord();
}

void DataControl::bind(QLineEdit* box, const QString& field) {
    boxes_.insert(box, field);
    showRecord();
}

namespace {

Outcome keepTyped(RecordSource* source, const QHash<QLineEdit*, QString>& boxes) {
    if (!source || source->position() < 0)
        return {};
    QHash<QString, QString> typed;
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
        typed.insert(it.value(), it.key()->text());
    return source->edit(typed);
}

}  // namespace

QList<std::pair<QString, QString>> DataControl::typedChanges() const {
    QList<std::pair<QString, QString>> changes;
    if (!source_)
        return changes;
    for (const QString& field : source_->fields()) {
        for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
            if (it.value() == field && it.key()->text() != source_->value(field))
                changes.append({field, it.key()->text()});
        }
    }
    return changes;
}

bool DataControl::save() {
    if (endingUnattended())
        return keepWhatFits();
    QStringList typed;
    for (const auto& [field, text] : typedChanges())
        typed.append(QStringLiteral("%1: %2").arg(field, text));
    const Outcome kept = keepTyped(source_, boxes_);
    if (kept)
        return true;
    seams().message(window(), QStringLiteral("%1\n\nThe window closes without your change. What you typed:\n%2")
                                  .arg(kept.error(), typed.join(QLatin1Char('\n'))));
    // The program was asked to end while the box stood open, and the end closed it: what
    // was typed is named where it can still be read.
    if (endingUnattended())
        return keepWhatFits();
    return false;
}

bool DataControl::keepWhatFits() {
    if (!source_ || source_->position() < 0)
        return true;
    const QString record = source_->value(source_->fields().first());
    QStringList notKept;
    const auto tell = [&record, &notKept](const QString& field, const QString& text, const QString& why) {
        notKept.append(QStringLiteral("%1: %2 \"%3\" for %4 was not kept: %5")
                           .arg(QString::fromLatin1(platform::kMessageTitle), field, text, record, why));
    };
    QList<std::pair<QString, QString>> fitting;
    QHash<QString, QString> values;
    for (const auto& [field, text] : typedChanges()) {
        if (const QString form = source_->formMissed(field, text); !form.isEmpty()) {
            tell(field, text, QStringLiteral("it is not %1.").arg(form));
        } else {
            fitting.append({field, text});
            values.insert(field, text);
        }
    }
    if (const Outcome kept = source_->edit(values); !kept) {
        for (const auto& [field, text] : fitting)
            tell(field, text, kept.error());
    }
    if (notKept.isEmpty())
        return true;
    QTextStream(stderr) << notKept.join(QLatin1Char('\n')) << Qt::endl;
    return false;
}

bool DataControl::mayLeave() {
    const Outcome kept = keepTyped(source_, boxes_);
    if (kept)
        return true;
    if (!seams().ask(window(), QStringLiteral("%1\n\nYour change is not saved. Drop it and go on? No keeps it in "
                                              "the boxes, to correct or copy.")
                                   .arg(kept.error())))
        return false;
    showRecord();  // dropped: the boxes show the record as it is stored
    return true;
}

bool DataControl::find(const QString& field, const QString& value) {
    if (!source_)
        return false;
    const qsizetype row = source_->find(field, value);
    if (row < 0 || (row != source_->position() && !mayLeave()))
        return false;
    source_->moveTo(row);
    return true;
}

void DataControl::step(void (RecordSource::*move)()) {
    if (!source_ || source_->position() < 0 || !mayLeave())
        return;
    (source_->*move)();
}

void DataControl::showRecord() {
    const bool readOnly = !source_ || !source_->writable() || source_->position() < 0;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        QLineEdit* box = it.key();
        box->setText(source_ ? source_->value(it.value()) : QString());
        box->setCursorPosition(0);
        box->setReadOnly(readOnly);
    }
}

}  // namespace velmora::page
