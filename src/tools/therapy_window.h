#pragma once

#include "tools/lookup_window.h"

class QLineEdit;
class QPlainTextEdit;

namespace velmora::tools {

// The report of one affliction as the print preview gets it: the title and the three
// lists under their headings, lines parted by "\n".
QString therapyReport(const QString& affliction, const QString& vitMinEnz, const QString& aminoFatty,
                      const QString& food);

// The complementary nutritional therapy lookup: one affliction's suggestions at a time,
// found by an entry of the list or walked through with the arrows in name order. The
// table's fields are stored in the therapy code; each lies in a box of its own, under the
// box that shows it decoded. The table is only read: what the user types into the title
// or a display box stays until the next record replaces it, and goes into a report.
class TherapyWindow : public LookupWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmNutritionTherapy";
    TherapyWindow();

    void formLoad() override;

private:
    void showRecord(qsizetype row);
    void print();

    QLineEdit* title_;
    QList<QPair<QPlainTextEdit*, QPlainTextEdit*>> boxes_;  // bound box, display box
};

}  // namespace velmora::tools
