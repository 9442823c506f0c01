#pragma once

#include "ordering/order_entries.h"
#include "page/page.h"

namespace velmora::ordering {

// What the two order forms share: the boxes of the customer's name, addresses and card,
// the captions beside them, the three card buttons that write their card type, and the
// card-number and expiry boxes that take digits only and hand the focus on when full.
// Each form adds its own order button.
class OrderForm : public page::Page {
    Q_OBJECT
public:
    // What the boxes hold now. The price is left empty: only the e-mail order has a box
    // for it.
    OrderEntries entries() const;
    // The captions beside the boxes, as the form shows them.
    EntryCaptions captions() const;

protected:
    explicit OrderForm(const QString& name);

    // Writes the country, the first and the last name back into their boxes in proper
    // case, so the user sees them as the order will carry them; `typed` with them so.
    OrderEntries writeProperNames(const OrderEntries& typed);
    // What the box `name` holds.
    QString boxText(const char* name) const;

private:
    QString caption(const char* name) const;
};

}  // namespace velmora::ordering
