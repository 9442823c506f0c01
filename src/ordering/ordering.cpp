#include "ordering/ordering.h"

#include "ordering/review_window.h"
#include "ordering/secure_order_window.h"

namespace velmora::ordering {

using platform::Forms;

void registerOrderingWindows() {
    Forms::instance().registerWindow<SecureOrderWindow>();
    Forms::instance().registerWindow<ReviewWindow>();
}

}  // namespace velmora::ordering
