#pragma once

namespace velmora {

// Registers every window of the program: the classes of each part first, then a generic
// page for every description that no class claims.
void registerAllWindows();

}  // namespace velmora
