#pragma once

#include "ordering/order_form.h"

namespace velmora::ordering {

// The mail-order form: the e-mail order form's boxes for an order the user prints and
// posts, with the maker's postal address beside them. Its order button asks only for the
// names and the e-mail address (and sixteen digits when a card number is given), writes
// the names and the country in proper case, and shows the order, with the card number as
// typed, on its review page.
class MailOrderWindow : public OrderForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmFax";
    MailOrderWindow();

private:
    void order();
};

}  // namespace velmora::ordering
