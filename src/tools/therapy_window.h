#pragma once

#include "tools/lookup_window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::tools {

// The report of one affliction as the print preview gets it: the title and the three
// lists under their headings, then the cautions of what they suggest, if any, lines
// parted by "\n".
QString therapyReport(const QString& affliction, const QString& vitMinEnz, const QString& aminoFatty,
                      const QString& food, const QStringList& cautions = {});

// The complementary nutritional therapy lookup: one affliction's suggestions at a time,
// found by an entry of the list or walked through with the arrows in name order. The
// table's fields are stored in the therapy code; each lies in a box of its own, under the
// box that shows it decoded. The table is only read: what the user types into the title
// or a display box stays until the next record replaces it, and goes into a report.
// Beneath the boxes stand the cautions of every supplement the display boxes suggest, as
// the table of cautions gives them, so that no record shows a supplement without them.
class TherapyWindow : public LookupWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmNutritionTherapy";
    TherapyWindow();

    void formLoad() override;

private:
    void showRecord(qsizetype row);
    void print();
    QStringList cautionLines() const;
    void showCautions();

    QLineEdit* title_;
    QLabel* cautions_;
    QList<QPair<QPlainTextEdit*, QPlainTextEdit*>> boxes_;  // bound box, display box
};

}  // namespace velmora::tools
