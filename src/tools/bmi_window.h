#pragma once

#include "page/page.h"
#include "tools/bmi.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmora::tools {

// The body-mass index calculator: a metric and an imperial column, each with its result
// box and interpretation for women and men, and the information buttons, all writing into
// one text area.
class BmiWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBMI";
    BmiWindow();

    // The button Return and Enter press; none until a height is typed.
    QPushButton* defaultButton() const { return default_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Column {
        QLineEdit* weight;
        QLineEdit* height;
        QLineEdit* result;
    };
    void calculate(Units units, const Column& column);
    void interpret(Sex sex, const Column& column);
    void makeDefault(QPushButton* button);

    Column metric_;
    Column imperial_;
    QTextEdit* text_;
    QPushButton* default_ = nullptr;
};

}  // namespace velmora::tools
