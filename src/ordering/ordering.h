#pragma once

namespace velmora::ordering {

// Registers the order windows: the e-mail order form and the mail-order form, each with
// its review page.
void registerOrderingWindows();

}  // namespace velmora::ordering
