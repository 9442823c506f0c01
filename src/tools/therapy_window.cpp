#include "tools/therapy_window.h"

#include "description/supplement_cautions.h"
#include "page/design_scaler.h"
#include "page/print_handoff.h"
#include "page/text_fit.h"
#include "platform/data/record_source.h"
#include "shell/databank.h"
#include "tools/therapy_code.h"
#include "tools/therapy_table.h"

#include <QCache>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace velmora::tools {

using platform::RecordSource;

QString therapyReport(const QString& affliction, const QString& vitMinEnz, const QString& aminoFatty,
                      const QString& food, const QStringList& cautions) {
    const QString lineEnd = QStringLiteral("\n");
    const QString cautionPart = cautions.isEmpty() ? QString()
                                                   : QStringLiteral("Cautions: ") + lineEnd + cautions.join(lineEnd) +
                                                         lineEnd + lineEnd;
    return lineEnd + QStringLiteral("Affliction: ") + affliction + lineEnd + lineEnd +
           QStringLiteral("Vitamins/Minerals/Enzymes: ") + lineEnd + vitMinEnz + lineEnd + lineEnd +
           QStringLiteral("Amino acids/Fatty acids: ") + lineEnd + aminoFatty + lineEnd + lineEnd +
           QStringLiteral("Food/Herbs/Recommendations: ") + lineEnd + food + lineEnd + lineEnd + cautionPart;
}

TherapyWindow::TherapyWindow()
    : LookupWindow(kName, QStringLiteral("lstAfflictions"), afflictionNames(), QStringLiteral("datNutritionTherapy"),
                   QStringLiteral("Affliction")),
      title_(control<QLineEdit>("txtAffliction")),
      cautions_(control<QLabel>("lblCautions")),
      boxes_({{control<QPlainTextEdit>("txtVitMinEnz"), control<QPlainTextEdit>("txtVitDec")},
              {control<QPlainTextEdit>("txtAminoFatty"), control<QPlainTextEdit>("txtAminoDec")},
              {control<QPlainTextEdit>("txtFood"), control<QPlainTextEdit>("txtFoodDec")}}) {
    list()->setSelectionMode(QAbstractItemView::SingleSelection);
    cautions_->setTextFormat(Qt::PlainText);
    // Each supplement on a line of its own, its name in bold before what is said of it.
    page::text_fit::setBoldLeads(cautions_, true);
    // The band is read with the records: set at their size where its cautions fit it, else at
    // the largest size that fits.
    if (const auto records = scaler()->designOf(boxes_.first().second))
        scaler()->growFontToFit(cautions_, records->fontPoints);

    // A display box shows its bound box decoded, whatever changed the bound box.
    for (const auto& [bound, display] : std::as_const(boxes_)) {
        // The bound box lies wholly under its display box, so the stored text is only ever
        // seen decoded: hidden, the bound box is neither laid out nor drawn for nothing.
        bound->hide();
        connect(bound, &QPlainTextEdit::textChanged, this,
                [bound = bound, display = display] { display->setPlainText(decodeTherapyText(bound->toPlainText())); });
        // The cautions follow what the boxes show, the design-time texts and typed ones too.
        connect(display, &QPlainTextEdit::textChanged, this, &TherapyWindow::showCautions);
    }
    // The boxes follow the record here rather than through the data control's binding: the
    // control would keep what was typed, and nothing typed here is ever stored.
    connect(source(), &RecordSource::currentChanged, this, &TherapyWindow::showRecord);

    on("cmdPrint", [this] { print(); });
    on("cmdQRL", [this] { shell::launchQuorrel(this); });
}

void TherapyWindow::formLoad() {
    LookupWindow::formLoad();
    // Read-only and without a file of changes: the table is never written.
    openTable(QString::fromLatin1(kTherapyDatabase), therapyShape(), QStringLiteral("The nutritional therapy table"));
    // A table that could not be read shows no record: the display boxes show the design-time
    // texts as they stand, and the cautions follow them.
    if (source()->position() < 0) {
        for (const auto& [bound, display] : std::as_const(boxes_)) {
            const QSignalBlocker quiet(bound);
            const QSignalBlocker once(display);
            display->setPlainText(bound->toPlainText());
        }
        showCautions();
    }
    // The window opens with the focus on the list of afflictions, not in a box: the
    // user's first keys pick an affliction rather than type into the text read.
    list()->setFocus(Qt::OtherFocusReason);
}

void TherapyWindow::showRecord(qsizetype row) {
    if (row < 0)
        return;
    title_->setText(source()->value(QStringLiteral("Affliction")));
    title_->setCursorPosition(0);
    for (qsizetype f = 0; f < boxes_.size(); ++f) {
        QPlainTextEdit* bound = boxes_.at(f).first;
        QPlainTextEdit* display = boxes_.at(f).second;
        // The display box is set once, here, and the cautions once, from all three boxes,
        // below.
        const QSignalBlocker quiet(bound);
        const QSignalBlocker once(display);
        // Into the hidden box's document alone: the box itself would lay out the text at its
        // design width to show where its cursor is, on a box nobody sees.
        bound->document()->setPlainText(source()->value(therapyFields().at(f)));
        // The same stored text as the record before raises no change, yet the display box
        // may hold typed text by now.
        display->setPlainText(decodeTherapyText(bound->toPlainText()));
    }
    showCautions();
}

QStringList TherapyWindow::cautionLines() const {
    QStringList lines;
    for (const auto& box : boxes_)
        lines += box.second->toPlainText().split(QLatin1Char('\n'));
    // The cautions of a text are found once and kept for the texts lately shown: matching
    // every name of the table against a record is a twentieth of the lookup's opening, and
    // the user goes back to records, and opens the lookup again on its first one.
    static QCache<QStringList, QStringList> kept(64);
    if (const QStringList* found = kept.object(lines))
        return *found;
    auto* found = new QStringList(description::SupplementCautions::shipped().cautionLines(lines));
    const QStringList result = *found;
    kept.insert(std::move(lines), found);
    return result;
}

void TherapyWindow::showCautions() {
    // A line to each set of supplements, as "Print" hands them over.
    cautions_->setText(cautionLines().join(QLatin1Char('\n')));
    scaler()->refit(cautions_);
}

void TherapyWindow::print() {
    page::handToPrintPreview(therapyReport(title_->text(), boxes_.at(0).second->toPlainText(),
                                           boxes_.at(1).second->toPlainText(), boxes_.at(2).second->toPlainText(),
                                           cautionLines()));
}

}  // namespace velmora::tools
