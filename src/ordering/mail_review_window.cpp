#include "ordering/mail_review_window.h"

#include "common/maker.h"
#include "ordering/order_text.h"
#include "page/print_handoff.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace velmora::ordering {

MailReviewWindow::MailReviewWindow() : page::Page(kName) {
    control<QLabel>("Label7")->setText(QString::fromLatin1(maker::kSupportMailbox));
    on("cmdPrintFax", [this] { print(); });
}

void MailReviewWindow::showOrder(const QString& order) { control<QPlainTextEdit>("txtFax")->setPlainText(order); }

void MailReviewWindow::print() {
    // The order as the user left it, corrections included; the page stays open. It
    // carries the card number as typed.
    page::handToPrintPreview(mailOrderPrintText(control<QPlainTextEdit>("txtFax")->toPlainText(),
                                                control<QPlainTextEdit>("txtMessage")->toPlainText()),
                             page::Privacy::CardNumber);
}

}  // namespace velmora::ordering
