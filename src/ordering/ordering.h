#pragma once

namespace velmora::ordering {

// Registers the windows of the e-mail order: the order form and its review page.
void registerOrderingWindows();

}  // namespace velmora::ordering
