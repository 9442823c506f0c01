#pragma once

namespace velmora::tools {

// Registers the windows of the calculators and lookups.
void registerToolsWindows();

}  // namespace velmora::tools
