// velmora_look: one window of the program alone, for a look while its description is being
// written, without clicking through the menu to it.
//
//   velmora_look NAME [--mode 0|2] [--click BUTTON] [--pick LIST LINE] [--grab FILE.png]
//
// Opens the window NAME as the program does (its load step, placement and resize guard
// included) with the placement mode given (default "0": a normal window at its design
// size). With --grab it draws the window into FILE.png once its content shows and ends,
// which works without a screen (QT_QPA_PLATFORM=offscreen); without it the window stays
// open until it is closed. With --click it first clicks its button BUTTON. With --pick it picks the line LINE of its
// list LIST as a user's click does, once the window shows, so that what a pick shows can be looked at. Nothing is read
// from or written to the user's folder: the user folder is a temporary one.
#include "app.h"
#include "page/placement.h"
#include "page/program_style.h"
#include "platform/app_paths.h"
#include "platform/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: velmora_look NAME [--mode 0|2] [--click BUTTON] [--pick LIST LINE] [--grab FILE.png]\n");
    return 2;
}

// A window is on the screen, at the size the screen gives it, a moment after it opens, and
// the content of a window with a resize guard shows a moment after that.
void whenShown(QWidget* window, const std::function<void()>& then) {
    QWidget* content = window->findChild<QWidget*>(QStringLiteral("fraResize"));
    const bool exposed = window->windowHandle() && window->windowHandle()->isExposed();
    if (exposed && (!content || content->isVisible())) {
        QTimer::singleShot(0, then);
        return;
    }
    QTimer::singleShot(20, [window, then] { whenShown(window, then); });
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmora");
    QApplication::setOrganizationName("Velmora");
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-')))
        return usage();
    const QString name = args.takeFirst();
    QString mode = QString::fromLatin1(velmora::page::placement::kNormal);
    QString grab;
    QString clickButton;
    QString pickList;
    QString pickLine;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return usage();
        if (option == QLatin1String("--mode"))
            mode = args.takeFirst();
        else if (option == QLatin1String("--grab"))
            grab = args.takeFirst();
        else if (option == QLatin1String("--click"))
            clickButton = args.takeFirst();
        else if (option == QLatin1String("--pick") && args.size() >= 2) {
            pickList = args.takeFirst();
            pickLine = args.takeFirst();
        } else
            return usage();
    }

    QTemporaryDir userFolder;
    velmora::platform::AppPaths::setUserDir(userFolder.path());
    velmora::platform::AppPaths::setProgramDir(QStringLiteral(VELMORA_PROGRAM_DIR));
    velmora::page::useProgramStyle();
    velmora::registerAllWindows();
    velmora::page::placement::setModeText(mode);

    QWidget* window = velmora::platform::Forms::instance().open(name);
    if (!window) {
        std::fprintf(stderr, "velmora_look: no window %s\n", qPrintable(name));
        return 1;
    }
    int status = 0;
    const auto pick = [&] {
        if (!clickButton.isEmpty()) {
            auto* button = window->findChild<QAbstractButton*>(clickButton);
            if (!button) {
                std::fprintf(stderr, "velmora_look: no button %s\n", qPrintable(clickButton));
                return false;
            }
            button->click();
        }
        if (pickList.isEmpty())
            return true;
        auto* list = window->findChild<QListWidget*>(pickList);
        const QList<QListWidgetItem*> lines = list ? list->findItems(pickLine, Qt::MatchExactly)
                                                   : QList<QListWidgetItem*>();
        if (lines.isEmpty()) {
            std::fprintf(stderr, "velmora_look: no line %s in a list %s\n", qPrintable(pickLine), qPrintable(pickList));
            return false;
        }
        // As a click does: the line becomes the current one and the list's action runs.
        list->setCurrentItem(lines.first());
        list->scrollToItem(lines.first());
        emit list->itemClicked(lines.first());
        return true;
    };
    if (grab.isEmpty()) {
        whenShown(window, [&] {
            if (!pick())
                app.exit(1);
        });
        return app.exec();
    }
    whenShown(window, [&] {
        if (!pick()) {
            status = 1;
            app.quit();
            return;
        }
        // What the pick changed is laid out and painted first.
        QTimer::singleShot(pickList.isEmpty() ? 0 : 100, [&] {
            if (!window->grab().save(grab)) {
                std::fprintf(stderr, "velmora_look: %s cannot be written\n", qPrintable(grab));
                status = 1;
            }
            app.quit();
        });
    });
    app.exec();
    return status;
}
