#include "platform/event_loop.h"

#include <QCoreApplication>

namespace velmora::platform {

namespace {

constexpr char kNoGlib[] = "QT_NO_GLIB";

// Runs at the end of the application object's construction, once its loop is made.
void takeTheChoiceBack() { qunsetenv(kNoGlib); }

}  // namespace

void useQtEventLoop() {
    // Whoever set the variable, to any value, has chosen for themselves.
    if (qEnvironmentVariableIsSet(kNoGlib) || QCoreApplication::instance())
        return;
    qputenv(kNoGlib, "1");
    qAddPreRoutine(takeTheChoiceBack);
}

}  // namespace velmora::platform
