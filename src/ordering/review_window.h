#pragma once

#include "page/page.h"

namespace velmora::ordering {

// The e-mail order's review page: it shows the order the order form built, takes a free
// message, and hands both to the user's mail program as the unsent message Order.eml.
// "Back" returns to the order form.
class ReviewWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReviewInfo";
    static constexpr const char* kMessageFile = "Order.eml";
    ReviewWindow();

    // Shows `order` in place of the order shown before; the user's message stays.
    void showOrder(const QString& order);

private:
    void submit();
};

}  // namespace velmora::ordering
