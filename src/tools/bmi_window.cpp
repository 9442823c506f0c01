#include "tools/bmi_window.h"

#include "platform/seams.h"
#include "tools/bmi_texts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace velmora::tools {

using platform::seams;

BmiWindow::BmiWindow()
    : page::Page(kName),
      metric_{control<QLineEdit>("txtKilos"), control<QLineEdit>("txtMeters"), control<QLineEdit>("txtBMImeters")},
      imperial_{control<QLineEdit>("txtPounds"), control<QLineEdit>("txtInches"), control<QLineEdit>("txtBMIpounds")},
      text_(control<QTextEdit>("rtfBMI")) {
    on("cmdKilos", [this] { calculate(Units::Metric, metric_); });
    on("cmdPounds", [this] { calculate(Units::Imperial, imperial_); });
    on("cmdFemaleKilos", [this] { interpret(Sex::Women, metric_); });
    on("cmdMaleKilos", [this] { interpret(Sex::Men, metric_); });
    on("cmdFemalePounds", [this] { interpret(Sex::Women, imperial_); });
    on("cmdMalePounds", [this] { interpret(Sex::Men, imperial_); });
    // "Clear" empties its own column only; the text area keeps what it shows.
    for (const auto& [button, column] : {std::pair{"cmdClearMeters", &metric_}, {"cmdClearPounds", &imperial_}}) {
        on(button, [boxes = column] {
            boxes->weight->clear();
            boxes->height->clear();
            boxes->result->clear();
        });
    }
    for (int i = 1; i <= 9; ++i) {
        const QString button = QStringLiteral("Command%1").arg(i);
        on(button, [this, button] { text_->setPlainText(BmiTexts::builtIn().information(button)); });
    }
    // Without its texts the calculator would answer with empty messages: it does not open.
    if (const QString problem = BmiTexts::builtInProblem(); !problem.isEmpty())
        cannotOpen(problem);

    // Typing a height says which column the user works in: Return then calculates it.
    // Only the height boxes do this, as they always have.
    auto* kilos = control<QPushButton>("cmdKilos");
    auto* pounds = control<QPushButton>("cmdPounds");
    connect(metric_.height, &QLineEdit::textChanged, this, [this, kilos] { makeDefault(kilos); });
    connect(imperial_.height, &QLineEdit::textChanged, this, [this, pounds] { makeDefault(pounds); });
}

void BmiWindow::keyPressEvent(QKeyEvent* event) {
    // Widgets have default buttons only in dialogs; the text boxes pass Return on to the
    // window, which presses the button that has the role.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && default_) {
        default_->click();
        return;
    }
    page::Page::keyPressEvent(event);
}

void BmiWindow::calculate(Units units, const Column& column) {
    const Calculation done = tools::calculate(units, column.weight->text(), column.height->text());
    switch (done.outcome) {
    case Calculation::Outcome::NoWeight: seams().message(this, BmiTexts::builtIn().noWeight()); return;
    case Calculation::Outcome::NoHeight: seams().message(this, BmiTexts::builtIn().noHeight()); return;
    case Calculation::Outcome::Result: column.result->setText(done.result); return;
    }
}

void BmiWindow::interpret(Sex sex, const Column& column) {
    const std::optional<Band> band = tools::interpret(sex, column.result->text());
    if (!band) {
        // Blanks of a failed calculation, or whatever was typed there, are no result either.
        seams().message(this, BmiTexts::builtIn().noResult());
        return;
    }
    const BmiTexts& texts = BmiTexts::builtIn();
    // A figure the band knows is one today's classes know too.
    const WeightClass today = *classify(column.result->text());
    text_->setPlainText(texts.band(sex, *band) + QStringLiteral("\n\n") + texts.today() + QLatin1Char(' ') +
                        texts.classOf(today, column.result->text().trimmed()));
}

void BmiWindow::makeDefault(QPushButton* button) {
    if (default_ == button)
        return;
    if (default_)
        default_->setDefault(false);
    default_ = button;
    default_->setDefault(true);
}

}  // namespace velmora::tools
