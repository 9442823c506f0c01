/*
 * Registers the tool windows by type with the one Forms instance; a further window needs its own
 * line here.
 */
#include "tools/tools.h"

#include "tools/bmi_window.h"
#include "tools/calories_window.h"
#include "tools/therapy_window.h"

namespace velmora::tools {

using platform::Forms;

void registerToolsWindows() {
    Forms::instance().registerWindow<BmiWindow>();
    Forms::instance().registerWindow<CaloriesWindow>();
    Forms::instance().registerWindow<TherapyWindow>();
}

}  // namespace velmora::tools
