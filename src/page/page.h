#pragma once

#include "description/reader.h"
#include "description/resolved_form.h"
#include "platform/forms.h"

#include <QHash>

#include <functional>
#include <type_traits>

namespace velmora::platform {
class Delay;
}

namespace velmora::page {

class DesignScaler;

// A window built from its description in content/. The description says how the page
// places itself while loading, whether it guards its content while being resized,
// whether Escape ends the program, and what its buttons, link labels, lists and menu
// entries do (the action language of content/forms/README.md). The actions arrive parsed
// with the description and are kept here by control name; a click only looks its action
// up. A window class with logic of its own binds its handlers by control name with on().
class Page : public platform::Form {
    Q_OBJECT
public:
    explicit Page(const QString& name);

    // The window `name`, when next made, paints at its first paint the look it had when it
    // last showed at its size, where one is kept, and makes its controls right after that
    // paint, or at once should the user click, type or close it before. Once its controls
    // have painted, the look is kept anew when it changed. What a start shows first: the
    // window is there before its fonts are read.
    static void showLastLookFirst(const QString& name);
    // Whether the window has still to make its controls, or to compare its look with the
    // one it showed.
    bool lookPending() const { return look_ != Look::None; }
    // How long after its controls have painted the window compares its look: a moment when
    // the user is not yet at work in it, so that the comparison does not hold up a click.
    // The user's click or key before then leaves the kept look as it is.
    static constexpr int kCompareLookAfterMs = 250;

    void formBuilt() override;
    void formLoad() override;
    // Every reason the page cannot be used, one per line: its description does not read,
    // a control its class relies on is missing, or a handler does not match.
    QString brokenReason() const override;

    // What is wrong between the description's "code" actions and the handlers bound with
    // on(): a "code" control without a handler, a handler for a control that does not exist
    // or does not say "code". Each names the window and the control.
    QStringList handlerProblems() const;

    DesignScaler* scaler() const { return scaler_; }

    // What a click on the control (or menu entry) `name` does, as its description says;
    // empty for a control without an action.
    const description::Action& actionOf(const QString& name) const;

    // The control called `name`, of type T. A window class relies on its description's
    // controls, so with a renamed or retyped control the window does not open, naming
    // window and control, rather than fail later at the first click; a hidden stand-in
    // takes the control's place so that the class can finish building.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        T* found = findChild<T*>(name);
        if (!found && look_ == Look::ShowingLast) {
            const_cast<Page*>(this)->makeContent();
            found = findChild<T*>(name);
        }
        if (found)
            return found;
        missingControl(name, T::staticMetaObject.className());
        auto* parent = const_cast<Page*>(this);
        if constexpr (std::is_constructible_v<T, QWidget*>)
            found = new T(parent);
        else
            found = new T(QString(), parent);
        found->hide();
        return found;
    }

    // Runs a description action as if a control that names it had been clicked.
    void runAction(const description::Action& action);

    // Puts the document `item` of the document store `store` into the rich-text box `box`
    // of this window, or of another ("frmOther.rtfBox", loaded hidden when it is not loaded),
    // replacing its whole content and showing it from its first line. False when there is
    // no such box.
    bool putStoredDocument(const QString& store, const QString& item, const QString& box);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Marks the page as one that cannot be used, saying why: Forms then names it to the
    // user and drops it instead of opening it.
    void cannotOpen(const QString& why) const;

    // Runs `handler` when the control `name` is clicked (in place of its described action).
    void on(const QString& name, std::function<void()> handler);

private:
    enum class Look {
        None,
        ShowingLast,  // painting the last look, the controls not made yet
        Comparing,    // the controls made, to be compared with the last look once painted
    };

    Page(const QString& name, Look first);
    static Look firstLook(const QString& name);
    const description::ResolvedForm& form() const;
    void makeContent();
    void paintLastLook();
    void compareLook();
    void stopComparingLook();
    void missingControl(const QString& name, const char* type) const;
    void keepActions(const QList<description::ResolvedControl>& controls);
    void connectClicks();
    void clicked(const QString& name);
    void setUpResizeGuard(int delayMs);
    void showDocument(const QString& control, const QString& file);
    void runSteps(const description::Action& action);
    void printList();
    void showStoredDocument(const QString& store, const QString& item, const QString& viewer, const QString& cover);
    void printDocument(const QString& viewer, const QString& step, const QString& cover);

    // The page's own description, held while the page lives: what it was built from, and
    // what its print list reads.
    description::BuiltInForm description_;
    DesignScaler* scaler_;
    QStringList load_;
    description::Action onLoad_;
    bool escape_ = false;
    QHash<QString, description::Action> actions_;   // what a click does, by control name
    QHash<QString, description::Action> onChange_;  // what a change of a rich-text box does
    QHash<QString, std::function<void()>> handlers_;
    // The stored document each rich-text box shows, by the box's name, as it was stored.
    QHash<QString, QByteArray> storedDocuments_;
    bool described_ = true;  // its description read
    bool contentMade_ = false;
    Look look_ = Look::None;
    platform::Delay* lookComparison_ = nullptr;
    mutable QStringList problems_;  // why the page cannot be used; empty when it can
};

// Registers a generic page for every window description that no class has claimed.
void registerDescribedPages();

}  // namespace velmora::page
