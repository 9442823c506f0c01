#pragma once

namespace velmora::tools {

// Registers the calculator windows; the therapy help pages are plain described pages.
void registerToolsWindows();

}  // namespace velmora::tools
