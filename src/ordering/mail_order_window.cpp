#include "ordering/mail_order_window.h"

#include "common/maker.h"
#include "ordering/mail_review_window.h"
#include "ordering/order_checks.h"
#include "ordering/order_text.h"
#include "platform/seams.h"

#include <QLabel>

namespace velmora::ordering {

using platform::Forms;
using platform::seams;

MailOrderWindow::MailOrderWindow() : OrderForm(kName) {
    // Where the order goes, from the maker's configuration.
    const std::pair<const char*, const char*> maker[] = {
        {"lblMakerName", maker::kName},
        {"lblMakerAddress1", maker::kPostalAddress[0]},
        {"lblMakerAddress2", maker::kPostalAddress[1]},
        {"lblMakerAddress3", maker::kPostalAddress[2]},
        {"lblMakerPhone", maker::kTelephone},
        {"lblMakerMailbox", maker::kOrderMailbox},
    };
    for (const auto& [label, value] : maker)
        control<QLabel>(QString::fromLatin1(label))->setText(QString::fromLatin1(value));
    on("cmdCallFax", [this] { order(); });
}

void MailOrderWindow::order() {
    OrderEntries typed = entries();
    if (const QString problem = contactProblem(typed); !problem.isEmpty()) {
        seams().message(this, problem);
        return;
    }
    // As on the e-mail order form, the names show as the order will carry them even when
    // the card number stops it.
    typed = writeProperNames(typed);
    if (const QString problem = plainCardProblem(typed); !problem.isEmpty()) {
        seams().message(this, problem);
        return;
    }
    // The review page opens (or comes to the front) before it is given the order.
    if (auto* review = qobject_cast<MailReviewWindow*>(
            Forms::instance().open(QString::fromLatin1(MailReviewWindow::kName))))
        review->showOrder(mailOrderText(typed, captions()));
}

}  // namespace velmora::ordering
