#pragma once

#include "page/page.h"

namespace velmora::ordering {

// The mail order's review page: it shows the order the mail-order form built, lets the
// user correct it and add a message, and hands the printed form (a heading with the
// maker's address, the order as it stands, the message) to the print preview. "Back"
// returns to the mail-order form.
class MailReviewWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReviewFax";
    MailReviewWindow();

    // Shows `order` in place of the order shown before, corrections included; the
    // user's message stays.
    void showOrder(const QString& order);

private:
    void print();
};

}  // namespace velmora::ordering
