#include "shell/support_window.h"

#include "common/maker.h"
#include "shell/mail.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velmora::shell {

SupportWindow::SupportWindow() : page::Page(kName) {
    const QString support = QString::fromLatin1(maker::kSupportMailbox);
    const QString alternative = QString::fromLatin1(maker::kAlternativeSupportMailbox);
    // The address is shown on two lines, broken after the at sign.
    const qsizetype at = support.indexOf(QLatin1Char('@')) + 1;
    control<QLabel>("Label1")->setText(support.left(at));
    control<QLabel>("Label4")->setText(support.mid(at));
    control<QLabel>("Label6")->setText(alternative);
    control<QLineEdit>("Text2")->setText(support);
    control<QLineEdit>("Text3")->setText(alternative);
    on("cmdCallEmail", [this] { sendSupport(); });
}

void SupportWindow::formLoad() {
    page::Page::formLoad();
    // The description holds the letter up to its last line, the program's path.
    auto* letter = control<QPlainTextEdit>("txtSupport");
    letter->setPlainText(letter->toPlainText() + QCoreApplication::applicationFilePath() + QLatin1Char('\n'));
}

void SupportWindow::sendSupport() {
    handOffMail(this, QString::fromLatin1(kMessageFile),
                {QString::fromLatin1(maker::kSupportMailbox), QStringLiteral("Support Velmora"),
                 control<QPlainTextEdit>("txtSupport")->toPlainText()});
}

}  // namespace velmora::shell
