/*
 * Registers the four order windows with the shared Forms instance, through which
 * SecureOrderWindow::order opens its review page by its kName.
 */
#include "ordering/ordering.h"

#include "ordering/mail_order_window.h"
#include "ordering/mail_review_window.h"
#include "ordering/review_window.h"
#include "ordering/secure_order_window.h"

namespace velmora::ordering {

using platform::Forms;

void registerOrderingWindows() {
    Forms::instance().registerWindow<SecureOrderWindow>();
    Forms::instance().registerWindow<ReviewWindow>();
    Forms::instance().registerWindow<MailOrderWindow>();
    Forms::instance().registerWindow<MailReviewWindow>();
}

}  // namespace velmora::ordering
