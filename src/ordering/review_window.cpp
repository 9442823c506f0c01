#include "ordering/review_window.h"

#include "common/maker.h"
#include "ordering/order_text.h"
#include "shell/mail.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace velmora::ordering {

ReviewWindow::ReviewWindow() : page::Page(kName) {
    control<QLabel>("Label7")->setText(QString::fromLatin1(maker::kOrderMailbox));
    on("cmdSecureEmail", [this] { submit(); });
}

void ReviewWindow::showOrder(const QString& order) { control<QPlainTextEdit>("txtReview")->setPlainText(order); }

void ReviewWindow::submit() {
    // Written to the user's own folder as a private file; whatever fails is told by the
    // hand-off, and both windows keep their entries.
    const QString body = orderMessageBody(control<QPlainTextEdit>("txtReview")->toPlainText(),
                                          control<QPlainTextEdit>("txtMessage")->toPlainText());
    shell::handOffMail(this, QString::fromLatin1(kMessageFile),
                       {QString::fromLatin1(maker::kOrderMailbox), QString::fromLatin1(kOrderSubject), body});
}

}  // namespace velmora::ordering
