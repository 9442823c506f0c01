#pragma once

namespace velmora::tools {

// Registers the windows of the calculators and lookups; the therapy help pages are plain
// described pages.
void registerToolsWindows();

}  // namespace velmora::tools
