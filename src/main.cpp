#include "app.h"
#include "platform/forms.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmora");
    QApplication::setOrganizationName("Velmora");
    // One look everywhere: the coloured button faces of the windows need a style that
    // draws the palette's button colour.
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    velmora::registerAllWindows();
    if (!velmora::platform::Forms::instance().open("frmMenu"))
        return 1;
    return app.exec();
}
