#pragma once

#include "description/resolved_form.h"
#include "platform/forms.h"
#include "support/manual_clock.h"
#include "support/scripted_seams.h"
#include "support/where.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QListWidget;

namespace velmora::test {

// A window as a test names it: by its name (it must be loaded), or the window itself.
class WindowRef {
public:
    WindowRef(const char* name) : name_(QString::fromUtf8(name)) {}
    WindowRef(const QString& name) : name_(name) {}
    WindowRef(QWidget* window) : window_(window), byPointer_(true) {}
    template <typename T>
    WindowRef(const QPointer<T>& window) : WindowRef(static_cast<QWidget*>(window.data())) {}

    // The window, or nullptr with `error` saying why.
    QWidget* resolve(QString* error) const;
    // How failures name it.
    QString name() const;

private:
    QString name_;
    QWidget* window_ = nullptr;
    bool byPointer_ = false;
};

// A text shown in a box of its own, a label's or a table cell's, as a reader finds it.
struct TextBox {
    const QObject* control;  // the QLabel or page::TableCell
    QString text;
    QRect box;  // in the widget it was looked for in
    QFont font;
    Qt::Alignment alignment;
    bool visible;  // shows where its window shows
};

// Drives the program's windows the way a user does, for the UI suites: opens them,
// clicks their controls, picks list lines and reads what they show. Every failure says
// what a user would have missed ("frmSupport has no control cmdSend", "cmdAdd of
// frmFoodBasket is hidden") at the line of the test that asked.
//
// start() in init() (or initTestCase()), stop() in the matching cleanup.
class WindowDriver {
public:
    using Where = test::Where;

    WindowDriver() = default;
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Every window of the program registered (once per run: a stand-in that a test
    // registers replaces the real window from then on), a scripted desktop, fresh
    // program and user folders, and the placement mode `placementMode`
    // (page::placement::kMaximized or kNormal).
    void start(const QString& placementMode);
    // Closes every window, then gives up the desktop and the folders.
    void stop();

    ScriptedSeams& seams() const;
    // The clock the program's delays run on while the driver is started: it moves only
    // when the test moves it.
    ManualClock& clock() const;
    TempFolders& folders() const;
    Sandbox& sandbox() const;

    // Puts a copy of `built` (a database the build made) into the program folder as the
    // program ships it; its path there, or empty with the test failed.
    QString ship(const QString& built, Where where = Where::current());

    // Opens the window `name` as the program does; the test stops when it cannot open.
    platform::Form* open(const QString& name, Where where = Where::current());
    // Opens `name` as open() does, waits until its content shows (where it has a resize
    // guard) and makes it the active window, as a user finds it before pressing a key.
    platform::Form* openActive(const QString& name, Where where = Where::current());
    // The loaded window `name`; the test stops when it is not loaded.
    platform::Form* window(const QString& name, Where where = Where::current()) const;

    // The control `name` of `window` as a T; the test stops when it is missing or of
    // another kind.
    template <typename T = QWidget>
    T* control(WindowRef window, const QString& name, Where where = Where::current()) const {
        QObject* found = require(window, name, where);
        T* typed = qobject_cast<T*>(found);
        if (!typed)
            stopTest(describe(window, name) + " is a " + QString::fromUtf8(found->metaObject()->className()) +
                         ", not a " + QString::fromUtf8(T::staticMetaObject.className()),
                     where);
        return typed;
    }
    // Whether the control `name` of `window` (or the table that draws the cell `name`) shows on
    // the screen (its window included).
    bool isShown(WindowRef window, const QString& name, Where where = Where::current()) const;
    // Lets the content of `window` (its frame fraResize) show, as the resize guard lets it
    // after each resize: content that is hidden gets the pending events handled and the
    // clock moved on past the guard's delay; shown content is left as it is. False, with the
    // test failed, when the window has no fraResize or it stays hidden even so.
    bool settled(WindowRef window, Where where = Where::current()) const;

    // Clicks the control `name` of `window` with the left button: a button, check box
    // or option, a label, or an entry of the menu bar. Fails the test when the control is
    // missing, hidden or disabled, as a user could not click it then.
    void click(WindowRef window, const QString& name, Where where = Where::current());
    // Turns the mouse wheel by `notches` (positive: away from the user; a touchpad turns by
    // parts of one) with the pointer over the middle of the part in view of the control
    // `name` of `window`, delivered as the desktop delivers it: to the widget under the
    // pointer, then to each one it lies in until one takes it. Fails the test when the
    // control is missing, hidden or out of view.
    void turnWheel(WindowRef window, const QString& name, double notches, Where where = Where::current());
    // click(), then the window `opens` that the click opened; the test stops when it is
    // not open.
    platform::Form* clickToOpen(WindowRef window, const QString& name, const QString& opens,
                                Where where = Where::current());

    // Checks a link that opens `target` beside the page `page`: a click on its control `name`
    // loads `target` once (the journal of its stand-in, registerJournalForms, reads
    // "load TARGET") and shows it, the page staying open and shown; with the page brought to
    // the front again, a second click brings the same window forward and loads nothing.
    // False when the test failed.
    bool checkOpensBeside(QPointer<platform::Form> page, const QString& name, const QString& target,
                          const QStringList& journal, Where where = Where::current());

    // What a click on the control `name` of the page `window` does, as its description
    // writes it ("open frmApples"); empty for a control without an action.
    QString actionOf(WindowRef window, const QString& name, Where where = Where::current()) const;

    // The description of the compiled-in window `name`; the test stops when it does not read.
    static description::ResolvedForm described(const QString& name, Where where = Where::current());

    // Every label and table cell within `container`, in the order they were made.
    static QList<TextBox> textBoxes(const QWidget* container);

    // What the control shows: a label's, table cell's or button's caption, a frame's title, the
    // text of a text box, the chosen entry of a drop-down list.
    QString text(WindowRef window, const QString& name, Where where = Where::current()) const;
    // text(), failing the test when the control is hidden, as a user could not read it.
    QString shownText(WindowRef window, const QString& name, Where where = Where::current()) const;

    // The lines of the list `list`, in order.
    QStringList lines(WindowRef window, const QString& list, Where where = Where::current()) const;
    // Where the text of the line `row` (from 0) of the list `list` ends as the list shows
    // it: the x, in the list's own pixels, of the rightmost pixel drawn in the list's text
    // colour. The list is scrolled to the line first. -1 when the test failed or the line
    // shows no text.
    int lineEnd(WindowRef window, const QString& list, int row, Where where = Where::current()) const;
    // Scrolls the list to its line that reads `line` and clicks it; a line with blanks
    // around that text counts when no line reads it exactly. The row picked, or -1 when
    // the test failed.
    int pick(WindowRef window, const QString& list, const QString& line, Where where = Where::current());
    // pick(), with a double click.
    int doubleClickLine(WindowRef window, const QString& list, const QString& line, Where where = Where::current());
    // Scrolls the list to the line `row` (from 0) and clicks it; false when the test failed.
    bool pickRow(WindowRef window, const QString& list, int row, Where where = Where::current());

    // The placement mode texts a page may find: "0", "2", "1" and a text that is no number.
    static QStringList placementModes();
    // The rows of a placement test for each of `pages`, windows designed maximized that
    // take the user's placement mode: "0" opens a normal window; "2", "1" and a text that
    // is no number a maximized one. Columns: page, mode, maximized.
    static void addPlacementRows(const QStringList& pages);
    // For the row of a placement test (the columns of addPlacementRows): sets the row's
    // mode, opens its page, waits for the content where a resize guard hides it, and
    // checks what a user finds: the window maximized or not as the row says, and
    // resizable; a normal one at the top-left corner at `designSize` (pixels).
    void checkPlacement(QSize designSize, Where where = Where::current());

    // Makes the shown `form` a normal window (not maximized) and waits until the platform
    // has put it on the screen so; what a user can resize by dragging an edge. False, with
    // the test failed, when it does not come on the screen.
    bool makeNormal(QWidget* form, Where where = Where::current());
    // Maximizes the shown `form` as its maximize button does and waits until the platform has
    // put it on the screen so. False, with the test failed, when it does not come on the screen.
    bool makeMaximized(QWidget* form, Where where = Where::current());

    // Checks the resize guard of `window`, made a normal window: its delay Timer1 waits
    // `delayMs`; once the content (fraResize) shows, each step of a burst of resizes, each
    // sooner than the delay after the one before on the driver's clock, hides the content
    // at once and starts the whole delay again; the content stays hidden until the delay
    // after the last step has passed to the millisecond, shows then, and the delay is idle.
    // False when the test failed.
    bool checkResizeGuard(WindowRef window, int delayMs, Where where = Where::current());

    // The message boxes shown since the last look, in order; they count as answered.
    QStringList takeMessages();
    // Exactly one message box was shown since the last look, and its text contains
    // `part`. Its whole text.
    QString expectMessage(const QString& part, Where where = Where::current());

    // "cmdAdd of frmFoodBasket".
    static QString describe(const WindowRef& window, const QString& name);
    // Fails the running test at `where` with `what`.
    static void fail(const QString& what, Where where);
    // fail(), then false.
    static bool failed(const QString& what, Where where);
    // Fails the running test at `where` and ends the run: nothing can follow a lookup
    // that found nothing.
    [[noreturn]] static void stopTest(const QString& what, Where where);

private:
    // The control, or nullptr with `error` naming what is missing.
    static QObject* lookup(const WindowRef& window, const QString& name, QString* error);
    QObject* require(const WindowRef& window, const QString& name, Where where) const;
    // The list, shown and enabled, or nullptr when the test failed.
    QListWidget* usableList(const WindowRef& window, const QString& list, Where where) const;
    int pickLine(const WindowRef& window, const QString& list, const QString& line, bool twice, Where where);
    bool clickRow(const WindowRef& window, const QString& list, int row, bool twice, Where where);

    std::unique_ptr<Sandbox> sandbox_;
};

}  // namespace velmora::test
