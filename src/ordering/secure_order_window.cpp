#include "ordering/secure_order_window.h"

#include "ordering/digit_boxes.h"
#include "ordering/order_checks.h"
#include "ordering/order_text.h"
#include "ordering/review_window.h"
#include "platform/seams.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora::ordering {

using platform::Forms;
using platform::seams;

SecureOrderWindow::SecureOrderWindow() : page::Page(kName) {
    for (const auto& [button, type] :
         {std::pair{"cmdMasterCard", kCardTypes[0]}, {"cmdVisa", kCardTypes[1]}, {"cmdAmExpress", kCardTypes[2]}}) {
        on(QString::fromLatin1(button),
           [this, type] { control<QLineEdit>("txtMasterVisa")->setText(QString::fromLatin1(type)); });
    }
    guardDigitBoxes(this,
                    {control<QLineEdit>("txtCardNumber1"), control<QLineEdit>("txtCardNumber2"),
                     control<QLineEdit>("txtCardNumber3"), control<QLineEdit>("txtCardNumber4"),
                     control<QLineEdit>("txtExpiry1"), control<QLineEdit>("txtExpiry2")},
                    control<QLineEdit>("txtCreditName"));
    on("cmdCallEmail", [this] { order(); });
}

QString SecureOrderWindow::boxText(const char* name) const {
    return control<QLineEdit>(QString::fromLatin1(name))->text();
}

QString SecureOrderWindow::caption(const char* name) const {
    return control<QLabel>(QString::fromLatin1(name))->text();
}

OrderEntries SecureOrderWindow::entries() const {
    return {
        boxText("txtVelmoraPrice"),
        boxText("txtFirstName"),
        boxText("txtLastName"),
        boxText("txtPhone"),
        boxText("txtFax"),
        boxText("txtEmail"),
        boxText("txtAddress"),
        boxText("txtState"),
        boxText("txtCountry"),
        boxText("txtMasterVisa"),
        boxText("txtCreditName"),
        {boxText("txtCardNumber1"), boxText("txtCardNumber2"), boxText("txtCardNumber3"), boxText("txtCardNumber4")},
        boxText("txtExpiry1"),
        boxText("txtExpiry2")};
}

EntryCaptions SecureOrderWindow::captions() const {
    return {caption("lblEmail"),    caption("lblFirstName"), caption("lblLastName"), caption("lblAddress"),
            caption("lblState"),    caption("lblCountry"),   caption("lblPhone"),    caption("lblFax"),
            caption("lblCardName"), caption("lblExpiryDate")};
}

void SecureOrderWindow::order() {
    OrderEntries typed = entries();
    if (const QString problem = missingEntryProblem(typed); !problem.isEmpty()) {
        seams().message(this, problem);
        return;
    }
    // The user sees the names as the order will carry them, even when a later check
    // stops the order.
    typed = withProperNames(typed);
    control<QLineEdit>("txtCountry")->setText(typed.country);
    control<QLineEdit>("txtFirstName")->setText(typed.firstName);
    control<QLineEdit>("txtLastName")->setText(typed.lastName);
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
