#pragma once

#include "description/resolved_form.h"
#include "platform/forms.h"

#include <QHash>

#include <functional>

class QTimer;

namespace velmora::page {
class DesignScaler;
}  // namespace velmora::page

namespace velmora::page {

// A window built from its description in content/. The description says how the page
// places itself while loading, whether it guards its content while being resized,
// whether Escape ends the program, and what its buttons, link labels and menu entries do.
// A window class with logic of its own binds its handlers by control name with on().
//
// Actions a description can name:
//   open X            open window X; this page stays
//   next X            open window X, then close this page
//   closeThenOpen X   close this page, then open window X
//   close             close this page
//   moveToCorner      move this page to the top-left corner of the screen
//   printForm         print the image of this page
//   document C F      show the rich-text file F of the program folder in the box C
//   show A.. hide B.. shows the controls after "show" and hides those after "hide", in
//                     the order written (either word may lead, and each may come again);
//                     a control shown comes in front of those beside it
//   closeWindow W..   close each other window W that is open; one not open is left alone
//   showDocument S I V C
//                     shows item I of the document store S in the rich-text box V, then
//                     hides C (the picture that covers V until a document is chosen)
//   printDocument V [hideBefore C | hideAfter C]
//                     hands the document in V to the print preview: the stored document
//                     last shown there, else V's own (empty) one; hides C before or after
//   code [X]          the window's class handles the click (bound with on()); X is a
//                     window it opens, if any
// show, hide and closeWindow are steps that mix: "hide A show B closeWindow W open X"
// runs them in the order written, its "open X" opening one window.
class Page : public platform::Form {
    Q_OBJECT
public:
    explicit Page(const QString& name);

    void formBuilt() override;
    void formLoad() override;

    // What is wrong between the description's "code" actions and the handlers bound with
    // on(): a "code" control without a handler, a handler for a control that does not exist
    // or does not say "code". Each names the window and the control.
    QStringList handlerProblems() const;

    page::DesignScaler* scaler() const { return scaler_; }

    // The control called `name`, of type T. A window class relies on its description's
    // controls, so a renamed or retyped control stops at load, naming window and control,
    // rather than crashing later at the first click.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        T* found = findChild<T*>(name);
        if (!found)
            missingControl(name, T::staticMetaObject.className());
        return found;
    }

    // Runs a description action as if a control that names it had been clicked.
    void runAction(const QString& action);
    void runAction(const description::Action& action);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Runs `handler` when the control `name` is clicked (in place of its described action).
    void on(const QString& name, std::function<void()> handler);

private:
    [[noreturn]] void missingControl(const QString& name, const char* type) const;
    void connectClicks();
    void clicked(const QString& name, const QString& action);
    void setUpResizeGuard(int delayMs);
    void showDocument(const QString& control, const QString& file);
    void runSteps(const description::Action& action);
    void showStoredDocument(const QString& store, const QString& item, const QString& viewer, const QString& cover);
    void printDocument(const QString& viewer, const QString& step, const QString& cover);

    page::DesignScaler* scaler_;
    QStringList load_;
    description::Action onLoad_;
    bool escape_ = false;
    QHash<QString, std::function<void()>> handlers_;
    // The stored document each rich-text box shows, by the box's name, as it was stored.
    QHash<QString, QByteArray> storedDocuments_;
};

// Registers a generic page for every window description that no class has claimed.
void registerDescribedPages();

}  // namespace velmora::page
