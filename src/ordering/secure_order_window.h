#pragma once

#include "ordering/order_form.h"

namespace velmora::ordering {

// The e-mail order form: the customer's name, addresses and card, and the price. Its order
// button checks the entries, writes the names and the country in proper case, and shows
// the order, with the card number scrambled, on the review page.
class SecureOrderWindow : public OrderForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSecureOrder";
    SecureOrderWindow();

private:
    void order();
};

}  // namespace velmora::ordering
