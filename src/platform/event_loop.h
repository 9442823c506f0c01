#pragma once

namespace velmora::platform {

// Call before the application object is made: its event loop is then Qt's own rather than
// GLib's. GLib's wakes itself with a system call for every event posted, and Qt posts one
// for each control it makes, so a page of two hundred labels made 480 of them as it opened,
// and on a busy machine they took as long as all the rest. Qt's own wakes once until it
// runs again. The processes the program starts inherit its environment as it was given: the
// choice is taken back once the application object has made its loop.
void useQtEventLoop();

}  // namespace velmora::platform
