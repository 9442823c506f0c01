#include "app.h"
#include "page/program_style.h"
#include "platform/app_paths.h"
#include "platform/forms.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmora");
    QApplication::setOrganizationName("Velmora");
    velmora::page::useProgramStyle();
    // What a crash left in the private runtime folder (a copy of a text with a card
    // number) goes before anything else; what this run puts there goes when it ends.
    velmora::platform::AppPaths::clearRuntimeDir();
    struct ClearAtEnd {
        ~ClearAtEnd() { velmora::platform::AppPaths::clearRuntimeDir(); }
    } clearAtEnd;

    velmora::registerAllWindows();
    if (!velmora::platform::Forms::instance().open("frmMenu"))
        return 1;
    return app.exec();
}
