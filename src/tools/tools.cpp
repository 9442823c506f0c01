#include "tools/tools.h"

#include "tools/bmi_window.h"

namespace velmora::tools {

using platform::Forms;

void registerToolsWindows() { Forms::instance().registerWindow<BmiWindow>(); }

}  // namespace velmora::tools
