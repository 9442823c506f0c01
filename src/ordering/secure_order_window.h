#pragma once

#include "ordering/order_entries.h"
#include "page/page.h"

namespace velmora::ordering {

// The e-mail order form: the customer's name, addresses and card. Its order button checks
// the entries, writes the names and the country in proper case, and shows the order, with
// the card number scrambled, on the review page.
class SecureOrderWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSecureOrder";
    SecureOrderWindow();

    // What the boxes hold now.
    OrderEntries entries() const;
    // The captions beside the boxes, as the form shows them.
    EntryCaptions captions() const;

private:
    void order();
    QString boxText(const char* name) const;
    QString caption(const char* name) const;
};

}  // namespace velmora::ordering
