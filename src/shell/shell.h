#pragma once

namespace velmora::shell {

// Registers the windows of the application shell and every page described in content/.
void registerShellWindows();

}  // namespace velmora::shell
