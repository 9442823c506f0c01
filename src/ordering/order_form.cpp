/*
 * Wires the boxes and buttons that the order forms share and carries their contents to and from
 * OrderEntries. The constructor looks its controls up by name, so the base Page must have them in
 * place by then. Later a derived form such as SecureOrderWindow reads entries() and captions(),
 * and calls writeProperNames before it builds the order's text.
 */
#include "ordering/order_form.h"

#include "ordering/digit_boxes.h"
#include "ordering/order_text.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora::ordering {

OrderForm::OrderForm(const QString& name) : page::Page(name) {
    for (const auto& [button, type] :
         {std::pair{"cmdMasterCard", kCardTypes[0]}, {"cmdVisa", kCardTypes[1]}, {"cmdAmExpress", kCardTypes[2]}}) {
        // The type is copied into the handler, which runs after the loop's own variables are gone;
        // the pointer stays good because kCardTypes points to string literals.
        on(QString::fromLatin1(button),
           [this, card = type] { control<QLineEdit>("txtMasterVisa")->setText(QString::fromLatin1(card)); });
    }
    guardDigitBoxes(this,
                    {control<QLineEdit>("txtCardNumber1"), control<QLineEdit>("txtCardNumber2"),
                     control<QLineEdit>("txtCardNumber3"), control<QLineEdit>("txtCardNumber4"),
                     control<QLineEdit>("txtExpiry1"), control<QLineEdit>("txtExpiry2")},
                    control<QLineEdit>("txtCreditName"));
}

QString OrderForm::boxText(const char* name) const { return control<QLineEdit>(QString::fromLatin1(name))->text(); }

QString OrderForm::caption(const char* name) const { return control<QLabel>(QString::fromLatin1(name))->text(); }

OrderEntries OrderForm::entries() const {
    // Filled by position, in the order OrderEntries declares its members: nearly all are plain
    // strings, so two swapped lines would still compile.
    return {
        QString(),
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

EntryCaptions OrderForm::captions() const {
    // Also by position, in the order of EntryCaptions, which starts with the e-mail address and so
    // differs from entries().
    return {caption("lblEmail"),    caption("lblFirstName"), caption("lblLastName"), caption("lblAddress"),
            caption("lblState"),    caption("lblCountry"),   caption("lblPhone"),    caption("lblFax"),
            caption("lblCardName"), caption("lblExpiryDate")};
}

// The other entries, a price set by the caller among them, come back unchanged.
OrderEntries OrderForm::writeProperNames(const OrderEntries& typed) {
    const OrderEntries proper = withProperNames(typed);
    control<QLineEdit>("txtCountry")->setText(proper.country);
    control<QLineEdit>("txtFirstName")->setText(proper.firstName);
    control<QLineEdit>("txtLastName")->setText(proper.lastName);
    return proper;
}

}  // namespace velmora::ordering
