/*
 * Starts the program: the event loop is chosen before QApplication exists, windows are registered
 * before the main menu opens, and a failed menu ends with 1.
 */
#include "app.h"
#include "page/program_style.h"
#include "platform/event_loop.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    velmora::platform::useQtEventLoop();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmora");
    QApplication::setOrganizationName("Velmora");
    velmora::page::useProgramStyle();
    velmora::beginRun();
    velmora::registerAllWindows();
    if (!velmora::openMainMenu())
        return 1;
    return app.exec();
}
