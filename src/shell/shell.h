#pragma once

namespace velmora {

// Registers the windows of the application shell and every page described in content/.
void registerShellWindows();

}  // namespace velmora
