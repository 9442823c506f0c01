#include "ordering/secure_order_window.h"

#include "ordering/order_checks.h"
#include "ordering/order_text.h"
#include "ordering/review_window.h"
#include "platform/seams.h"

namespace velmora::ordering {

using platform::Forms;
using platform::seams;

SecureOrderWindow::SecureOrderWindow() : OrderForm(kName) {
    on("cmdCallEmail", [this] { order(); });
}

void SecureOrderWindow::order() {
    OrderEntries typed = entries();
    typed.price = boxText("txtVelmoraPrice");
    if (const QString problem = missingEntryProblem(typed); !problem.isEmpty()) {
        seams().message(this, problem);
        return;
    }
    // The user sees the names as the order will carry them, even when a later check
    // stops the order.
    typed = writeProperNames(typed);
    if (const QString problem = cardDigitsProblem(typed); !problem.isEmpty()) {
        seams().message(this, problem);
        return;
    }
    const std::optional<QString> text = emailOrderText(typed, captions());
    if (!text)
        return;
    // The review page opens (or comes to the front) before it is given the order.
    if (auto* review = qobject_cast<ReviewWindow*>(Forms::instance().open(QString::fromLatin1(ReviewWindow::kName))))
        review->showOrder(*text);
}

}  // namespace velmora::ordering
