/*
 * Drives the program's real windows for the tests as a user would: it opens them, clicks and
 * scrolls their controls, reads their texts and checks their placement and resizing. A step first
 * turns a window, given by name or pointer, into a widget and then finds the control inside it by
 * object name. Steps work between start() and stop(), which make and drop the sandbox holding the
 * clock, the scripted desktop and the folders. A problem is either recorded at the caller's line,
 * after which the test function goes on, or ends the whole run where there would be nothing valid
 * to return. Time-dependent behaviour is checked by advancing the sandbox's clock, while real
 * waits are kept for what the platform sends.
 */
#include "support/window_driver.h"

#include "app.h"
#include "description/reader.h"
#include "page/cell_table.h"
#include "page/page.h"
#include "page/placement.h"
#include "page/program_style.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "support/journal_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <utility>

namespace velmora::test {

using platform::Form;
using platform::Forms;

// Writes `error` only when it returns null, so a caller may pass the same string to several
// lookups and test it afterwards. A window given by name is looked up anew on each call, so the
// name follows a window that was closed and opened again; a pointer does not.
QWidget* WindowRef::resolve(QString* error) const {
    if (byPointer_) {
        if (!window_)
            *error = "the window is gone";
        return window_;
    }
    Form* form = Forms::instance().find(name_);
    if (!form)
        *error = name_ + (Forms::instance().isRegistered(name_) ? " is not open" : " is no window of the program");
    return form;
}

// Used in failure texts, so it gives a readable phrase even after a window held by pointer is
// gone.
QString WindowRef::name() const {
    if (!byPointer_)
        return name_;
    return window_ ? window_->objectName() : QString("a closed window");
}

WindowDriver::~WindowDriver() { stop(); }

// May be called again without stop(): the old windows and sandbox go first, so each start begins
// with a new clock, empty records and new folders. The window registration and the style are set
// up once per process, through the static's initializer, as they are not part of the sandbox.
void WindowDriver::start(const QString& placementMode) {
    stop();
    static const bool registered = [] {
        registerAllWindows();
        page::useProgramStyle();  // the windows look as the program shows them
        return true;
    }();
    Q_UNUSED(registered);
    sandbox_ = std::make_unique<Sandbox>();
    page::placement::setModeText(placementMode);
}

// The windows must close while the sandbox still exists, since they may use its clock, desktop and
// folders until they are gone. Does nothing when not started, so the destructor can call it after
// a test's own cleanup has.
void WindowDriver::stop() {
    if (!sandbox_)
        return;
    closeAllWindows();
    sandbox_.reset();
}

// Ends the run when start() has not been called, so seams(), clock() and folders() can return
// references without a check of their own.
Sandbox& WindowDriver::sandbox() const {
    if (!sandbox_)
        qFatal("the window driver is not started");
    return *sandbox_;
}
ScriptedSeams& WindowDriver::seams() const { return sandbox().seams; }
ManualClock& WindowDriver::clock() const { return sandbox().clock; }
TempFolders& WindowDriver::folders() const { return sandbox().folders; }

// require() has already stopped the run if the window or the control is missing, so the error of
// the second resolve() needs no look; what is left to check is that the window is a page::Page.
QString WindowDriver::actionOf(WindowRef window, const QString& name, Where where) const {
    require(window, name, where);
    QString error;
    auto* page = qobject_cast<page::Page*>(window.resolve(&error));
    if (!page)
        stopTest(window.name() + " is no page built from a description", where);
    return page->actionOf(name).text();
}

description::ResolvedForm WindowDriver::described(const QString& name, Where where) {
    const description::BuiltInForm form = description::builtInForm(name);
    if (!form)
        stopTest(form.error(), where);
    return *form;
}

// The shipped file keeps the bare file name of `built`. QFile::copy() does not overwrite, so
// shipping a second file of the same name in one sandbox is a failure. On failure the result is an
// empty path, and the test function goes on.
QString WindowDriver::ship(const QString& built, Where where) {
    const QString shipped = platform::AppPaths::programFile(QFileInfo(built).fileName());
    if (!QFile::copy(built, shipped))
        return failed(built + " could not be put into the program folder", where), QString();
    return shipped;
}

// Never returns null: an unknown name or a window that does not open ends the run. The last
// message on the scripted desktop is added to the failure as the likely reason; messages that were
// not taken earlier are still in that list.
Form* WindowDriver::open(const QString& name, Where where) {
    if (!Forms::instance().isRegistered(name))
        stopTest(name + " is no window of the program", where);
    Form* form = Forms::instance().open(name);
    if (!form) {
        // A window that cannot be used says why in a message.
        const QStringList said = seams().messages;
        stopTest(name + " does not open" + (said.isEmpty() ? QString() : ": " + said.last()), where);
    }
    return form;
}

// The cast holds because a reference made from a name resolves through Forms, which hands out Form
// pointers.
Form* WindowDriver::window(const QString& name, Where where) const {
    QString error;
    auto* form = static_cast<Form*>(WindowRef(name).resolve(&error));
    if (!form)
        stopTest(error, where);
    return form;
}

QString WindowDriver::describe(const WindowRef& window, const QString& name) { return name + " of " + window.name(); }

// Records the failure at the test's own line but does not leave the function, so the caller must
// return by itself once it cannot go on.
void WindowDriver::fail(const QString& what, Where where) {
    QTest::qFail(qPrintable(what), where.file_name(), int(where.line()));
}

// The false result lets a check record its failure and return in one statement; functions with
// another result type put theirs after a comma.
bool WindowDriver::failed(const QString& what, Where where) {
    fail(what, where);
    return false;
}

// The failure is recorded before qFatal() ends the process, so the log still names the test's
// line. No later test function of this process runs.
void WindowDriver::stopTest(const QString& what, Where where) {
    fail(what, where);
    qFatal("%s", qPrintable(what));
}

// Searches all descendants, and for any QObject rather than only widgets, so actions, timers and
// table cells are found as well. Returns null with `error` set when the window or the control is
// missing.
QObject* WindowDriver::lookup(const WindowRef& window, const QString& name, QString* error) {
    QWidget* w = window.resolve(error);
    if (!w)
        return nullptr;
    // A window is its own control: a test may click or read it by its name.
    QObject* found = w->objectName() == name ? w : w->findChild<QObject*>(name);
    if (!found)
        *error = window.name() + " has no control " + name;
    return found;
}

// The form of lookup() for steps that cannot go on without the control: its result is never null.
QObject* WindowDriver::require(const WindowRef& window, const QString& name, Where where) const {
    QString error;
    QObject* found = lookup(window, name, &error);
    if (!found)
        stopTest(error, where);
    return found;
}

// A table cell is no widget with a visibility of its own, so its table is asked instead. Anything
// else has to be a widget.
bool WindowDriver::isShown(WindowRef window, const QString& name, Where where) const {
    if (auto* cell = qobject_cast<page::TableCell*>(require(window, name, where)))
        return cell->table()->isVisible();
    return control(window, name, where)->isVisible();
}

// A page with a fraResize hides its content for a while after a resize, so it is settled before
// the window is made active. If it does not settle, the failure is recorded and the window is
// returned all the same.
platform::Form* WindowDriver::openActive(const QString& name, Where where) {
    platform::Form* window = open(name, where);
    if (window->findChild<QWidget*>(QStringLiteral("fraResize")))
        settled(window, where);
    QApplication::setActiveWindow(window);
    return window;
}

// Makes sure the content of a window with a resize guard shows, running out the guard's delay on
// the manual clock if need be. Returns false with the failure recorded when the content is
// missing, gone or still hidden.
bool WindowDriver::settled(WindowRef window, Where where) const {
    QString error;
    // Guarded, because the events and timeouts handled below may delete the content.
    QPointer<QWidget> content = qobject_cast<QWidget*>(lookup(window, "fraResize", &error));
    if (!content) {
        fail(error.isEmpty() ? describe(window, "fraResize") + " is no widget" : error, where);
        return false;
    }
    if (content->isVisible())
        return true;
    // What the platform still has to say about the window's geometry arrives first; then the
    // time moves on past the guard's delay, as it would for a user who waits.
    QCoreApplication::processEvents();
    // A window without a Timer1 is no failure here: its content just has to show without time
    // moving on.
    QString ignored;
    if (auto* guard = qobject_cast<platform::Delay*>(lookup(window, "Timer1", &ignored)); guard && guard->isActive())
        clock().advance(guard->remainingTime());
    // The delay has run out by now, so hidden content will not come back by itself.
    if (!content || !content->isVisible()) {
        fail(describe(window, "fraResize") + (content ? " stays hidden" : " is gone"), where);
        return false;
    }
    return true;
}

namespace {

// The visible menu bar that shows `action`, if any.
QMenuBar* menuBarOf(const QAction* action) {
    // An action can belong to several menus and bars, so the first bar that is visible is taken,
    // being the one a user could click.
    const auto objects = action->associatedObjects();
    for (QObject* object : objects) {
        auto* bar = qobject_cast<QMenuBar*>(object);
        if (bar && bar->isVisible())
            return bar;
    }
    return nullptr;
}

}  // namespace

// Accepts menu bar actions, buttons and labels. It looks for an action first, as an action is no
// widget and has to be clicked through the bar that shows it. Hidden, disabled and unsuitable
// targets are recorded as failures, and then no click is sent.
void WindowDriver::click(WindowRef window, const QString& name, Where where) {
    QString error;
    QObject* found = lookup(window, name, &error);
    if (!found)
        return fail(error, where);
    const QString what = describe(window, name);
    if (auto* action = qobject_cast<QAction*>(found)) {
        QMenuBar* bar = menuBarOf(action);
        if (!bar || !action->isVisible())
            return fail(what + " is hidden", where);
        if (!action->isEnabled())
            return fail(what + " is disabled", where);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        return;
    }
    auto* widget = qobject_cast<QWidget*>(found);
    if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLabel*>(widget))
        return fail(
            what + " is a " + QString::fromUtf8(found->metaObject()->className()) + ", which does nothing when clicked",
            where);
    if (!widget->isVisible())
        return fail(what + " is hidden", where);
    if (!widget->isEnabled())
        return fail(what + " is disabled", where);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowDriver::turnWheel(WindowRef window, const QString& name, double notches, Where where) {
    auto* target = control(window, name, where);
    if (!target->isVisible())
        return fail(describe(window, name) + " is hidden", where);
    // The middle of the part of it in view.
    QWidget* top = target->window();
    // Clipped to the window, so the pointer stays inside it: a control from x 100 that is 1000
    // pixels wide, in a window 640 wide, is in view from 100 to 639, and the wheel turns at x 369.
    const QRect shown = QRect(target->mapTo(top, QPoint()), target->size()) & top->rect();
    if (shown.isEmpty())
        return fail(describe(window, name) + " is out of view", where);
    const QPoint at = shown.center();
    // Null where the point lies on the bare window, which then gets the event itself.
    QWidget* under = top->childAt(at);
    for (QWidget* w = under ? under : top; w; w = w->parentWidget()) {
        // Made anew for each widget, as the position has to be in that widget's own coordinates.
        QWheelEvent turn(w->mapFrom(top, QPointF(at)), top->mapToGlobal(QPointF(at)), QPoint(),
                         QPoint(0, qRound(notches * int(QWheelEvent::DefaultDeltasPerStep))), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &turn);
        if (turn.isAccepted() || w->isWindow())
            break;
    }
}

// For tests that go on inside the opened window, so a failed click ends the run.
// currentTestFailed() speaks of the whole test function, so a failure recorded before this click
// stops here too.
Form* WindowDriver::clickToOpen(WindowRef window, const QString& name, const QString& opens, Where where) {
    click(window, name, where);
    if (QTest::currentTestFailed())
        stopTest("no " + opens + " to go on with", where);
    Form* form = Forms::instance().find(opens);
    if (!form || !form->isVisible())
        stopTest("a click on " + describe(window, name) + " did not open " + opens, where);
    return form;
}

// Checks that a link opens its target beside the page, and that a second click brings the same
// window forward rather than loading it again. `journal` is the live list the forms write to: it
// must be empty at the call, and it is read again after each click.
bool WindowDriver::checkOpensBeside(QPointer<Form> page, const QString& name, const QString& target,
                                    const QStringList& journal, Where where) {
    // Put together before the click, while the page is sure to exist, for the failure texts below.
    const QString link = describe(page, name);
    Form* opened = clickToOpen(page, name, target, where);
    if (journal != QStringList{"load " + target})
        return failed(link + " loaded: " + journal.join(", ") + "; expected load " + target + " once", where);
    // A page closed by the click may only be marked for deletion; this carries the deletion out,
    // so the guarded pointer becomes null and the next check sees it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!page || !page->isVisible() || Forms::instance().find(page->objectName()) != page)
        return failed(link + " did not keep its page open", where);

    // The page must be in front before the second click, or the target coming forward would prove
    // nothing.
    page->activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == page; }, kEventsComeWithin))
        return failed(page->objectName() + " did not come to the front again", where);
    // The journal must still hold the single load from the first click, and Forms must still give
    // the same window.
    click(page, name, where);
    if (journal != QStringList{"load " + target})
        return failed("a second click on " + link + " loaded: " + journal.join(", "), where);
    if (Forms::instance().find(target) != opened)
        return failed("a second click on " + link + " replaced " + target, where);
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == opened; }, kEventsComeWithin))
        return failed("a second click on " + link + " did not bring " + target + " forward", where);
    return true;
}

// Labels and table cells in one form, with rectangles in the container's coordinates. Visibility
// is taken relative to the window, so a text counts as visible even while the window itself is not
// on the screen. The pointers in the result last only as long as the controls.
QList<TextBox> WindowDriver::textBoxes(const QWidget* container) {
    QList<TextBox> boxes;
    for (const QObject* o : container->findChildren<QObject*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(o)) {
            boxes.append({label, label->text(), QRect(label->mapTo(container, QPoint()), label->size()), label->font(),
                          label->alignment(), label->isVisibleTo(container->window())});
        } else if (const auto* cell = qobject_cast<const page::TableCell*>(o)) {
            const page::CellTable* table = cell->table();
            boxes.append({cell, cell->text(),
                          QRect(table->mapTo(container, cell->geometry().topLeft()), cell->geometry().size()),
                          cell->font(), cell->alignment(), table->isVisibleTo(container->window())});
        }
    }
    return boxes;
}

// Hidden controls are read too; shownText() is the one that refuses them. A missing control ends
// the run, whereas a kind without text records a failure and gives an empty string, which by
// itself looks like an empty control.
QString WindowDriver::text(WindowRef window, const QString& name, Where where) const {
    QObject* found = require(window, name, where);
    if (auto* label = qobject_cast<QLabel*>(found))
        return label->text();
    if (auto* cell = qobject_cast<page::TableCell*>(found))
        return cell->text();
    if (auto* button = qobject_cast<QAbstractButton*>(found))
        return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(found))
        return frame->title();
    if (auto* line = qobject_cast<QLineEdit*>(found))
        return line->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(found))
        return box->toPlainText();
    if (auto* box = qobject_cast<QTextEdit*>(found))
        return box->toPlainText();
    if (auto* choice = qobject_cast<QComboBox*>(found))
        return choice->currentText();
    fail(describe(window, name) + " is a " + QString::fromUtf8(found->metaObject()->className()) +
             ", which shows no text",
         where);
    return {};
}

QString WindowDriver::shownText(WindowRef window, const QString& name, Where where) const {
    if (!isShown(window, name, where)) {
        fail(describe(window, name) + " is hidden", where);
        return {};
    }
    return text(window, name, where);
}

// The texts in row order, just as stored, so leading and trailing spaces are kept.
QStringList WindowDriver::lines(WindowRef window, const QString& list, Where where) const {
    auto* widget = control<QListWidget>(window, list, where);
    QStringList result;
    for (int i = 0; i < widget->count(); ++i)
        result.append(widget->item(i)->text());
    return result;
}

namespace {

// Whether `pixel` is a pixel of text in `ink` on `paper`: a blend of the two, at least half
// ink (an edge of a glyph smoothed into the paper counts; a focus frame in another colour
// does not).
bool isInk(QColor pixel, QColor ink, QColor paper) {
    // The pixel is projected on the line from paper to ink. With black ink on white paper, a grey
    // of 100 lies 155 of 255 along it, a share of 0.61, and counts; a grey of 150 has 0.41 and
    // does not. Pure blue has a share of 0.67 but lies 85 off the line in red, more than the 40
    // allowed, so it is refused.
    const double span[3] = {double(ink.red() - paper.red()), double(ink.green() - paper.green()),
                            double(ink.blue() - paper.blue())};
    const double off[3] = {double(pixel.red() - paper.red()), double(pixel.green() - paper.green()),
                           double(pixel.blue() - paper.blue())};
    const double length = span[0] * span[0] + span[1] * span[1] + span[2] * span[2];
    // Ink and paper of the same colour cannot be told apart, and the division below would be by
    // zero.
    if (length == 0)
        return false;
    const double share = (off[0] * span[0] + off[1] * span[1] + off[2] * span[2]) / length;
    for (int c = 0; c < 3; ++c) {
        if (std::abs(off[c] - share * span[c]) > 40)
            return false;
    }
    return share >= 0.5;
}

}  // namespace

// Finds where the drawn text of a row ends by grabbing the row as a picture and looking for ink.
// The result is the x of the rightmost ink pixel in the list widget's coordinates, or -1 when the
// list cannot be used, the row does not exist or no ink is found.
int WindowDriver::lineEnd(WindowRef window, const QString& list, int row, Where where) const {
    QListWidget* widget = usableList(window, list, where);
    if (!widget)
        return -1;
    if (row < 0 || row >= widget->count())
        return failed(describe(window, list) + QString(" has no line %1").arg(row), where), -1;
    QListWidgetItem* item = widget->item(row);
    // The row's rectangle depends on the scroll position, so the list is scrolled before it is
    // taken.
    widget->scrollToItem(item);
    const QRect area = widget->visualItemRect(item);
    const QImage image = widget->viewport()->grab(area).toImage();
    const QColor ink = widget->palette().color(QPalette::Text);
    const QColor paper = widget->palette().color(QPalette::Base);
    // Goes column by column from the right, so the first ink met is the end of the text. The
    // column counts from the row's left edge and is moved into the list's coordinates: column 37
    // of a row at viewport x 0, with the viewport 1 pixel inside the frame, gives 38.
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (isInk(image.pixelColor(x, y), ink, paper))
                return widget->viewport()->mapTo(widget, area.topLeft()).x() + x;
        }
    }
    return -1;
}

// Holds the list to what a user could work with. A list that is missing ends the run; one that is
// hidden or disabled records a failure and gives null, so callers must check.
QListWidget* WindowDriver::usableList(const WindowRef& window, const QString& list, Where where) const {
    auto* widget = control<QListWidget>(window, list, where);
    if (!widget->isVisible()) {
        fail(describe(window, list) + " is hidden", where);
        return nullptr;
    }
    if (!widget->isEnabled()) {
        fail(describe(window, list) + " is disabled", where);
        return nullptr;
    }
    return widget;
}

// Returns the row clicked, or -1 with the failure recorded. Of several equal lines the first is
// taken.
int WindowDriver::pickLine(const WindowRef& window, const QString& list, const QString& line, bool twice, Where where) {
    QListWidget* widget = usableList(window, list, where);
    if (!widget)
        return -1;
    int row = -1;
    for (int i = 0; i < widget->count() && row < 0; ++i) {
        if (widget->item(i)->text() == line)
            row = i;
    }
    // Only when no line matches exactly are outer spaces ignored. With the lines "Fig " and "Fig",
    // asking for "Fig" picks row 1; without the second line it picks row 0.
    for (int i = 0; i < widget->count() && row < 0; ++i) {
        if (widget->item(i)->text().trimmed() == line.trimmed())
            row = i;
    }
    if (row < 0) {
        fail(describe(window, list) + " has no line \"" + line + "\"", where);
        return -1;
    }
    return clickRow(window, list, row, twice, where) ? row : -1;
}

int WindowDriver::pick(WindowRef window, const QString& list, const QString& line, Where where) {
    return pickLine(window, list, line, false, where);
}

int WindowDriver::doubleClickLine(WindowRef window, const QString& list, const QString& line, Where where) {
    return pickLine(window, list, line, true, where);
}

// Reaches lines that pick() cannot, such as the second of two with the same text. Rows count from
// 0.
bool WindowDriver::pickRow(WindowRef window, const QString& list, int row, Where where) {
    return clickRow(window, list, row, false, where);
}

// All picking ends here. The click goes to the viewport, the child that receives a list's mouse
// events and in whose coordinates the row's rectangle is given.
bool WindowDriver::clickRow(const WindowRef& window, const QString& list, int row, bool twice, Where where) {
    QListWidget* widget = usableList(window, list, where);
    if (!widget)
        return false;
    if (row < 0 || row >= widget->count()) {
        fail(describe(window, list) + QString(" has %1 lines, no line %2").arg(widget->count()).arg(row), where);
        return false;
    }
    QListWidgetItem* item = widget->item(row);
    // A row out of view has no place to click, so it is brought into view before its rectangle is
    // asked for.
    widget->scrollToItem(item);
    const QPoint at = widget->visualItemRect(item).center();
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
    // A double click as the desktop delivers it: a click, then the double-click event.
    if (twice)
        QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// The same modes, in the same order, as the rows of addPlacementRows(); a mode added to one
// belongs in the other.
QStringList WindowDriver::placementModes() { return {"0", "2", "1", "x"}; }

// Gives four rows for each page, with the columns checkPlacement() fetches by name. The row names,
// such as "frmProbe, 2: maximized", are also used to pick single rows on a child's command line,
// so changing them breaks those runs.
void WindowDriver::addPlacementRows(const QStringList& pages) {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("maximized");
    for (const QString& page : pages) {
        const QByteArray name = page.toUtf8();
        QTest::addRow("%s, 0: normal", name.constData()) << page << "0" << false;
        QTest::addRow("%s, 2: maximized", name.constData()) << page << "2" << true;
        QTest::addRow("%s, 1: maximized", name.constData()) << page << "1" << true;
        QTest::addRow("%s, no number: maximized", name.constData()) << page << "x" << true;
    }
}

// Works only in a test function whose data comes from addPlacementRows(). The first mismatch is
// recorded and ends the check.
void WindowDriver::checkPlacement(QSize designSize, Where where) {
    QFETCH(QString, page);
    QFETCH(QString, mode);
    QFETCH(bool, maximized);
    // Set before the window is opened, so that the opening already finds the mode.
    page::placement::setModeText(mode);
    Form* form = open(page, where);
    if (form->findChild<QWidget*>("fraResize") && !settled(form, where))
        return;
    const QString what = page + " in placement mode \"" + mode + "\"";
    if (bool(form->windowState() & Qt::WindowMaximized) != maximized)
        return fail(what + (maximized ? " is not maximized" : " is maximized"), where);
    // Equal minimum and maximum sizes pin a window just as the fixed-size hint does, so either one
    // counts as not resizable.
    if (form->minimumSize() == form->maximumSize() || (form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint))
        return fail(what + " cannot be resized", where);
    // A maximized window takes its place and size from the screen, so only a normal one is held to
    // the corner and the design size.
    if (maximized)
        return;
    if (form->pos() != QPoint(0, 0))
        return fail(what + QString(" stands at %1, %2, not at the top-left corner").arg(form->x()).arg(form->y()),
                    where);
    if (form->size() != designSize)
        return fail(what + QString(" is %1 x %2 pixels, not its design size %3 x %4")
                               .arg(form->width())
                               .arg(form->height())
                               .arg(designSize.width())
                               .arg(designSize.height()),
                    where);
}

namespace {

// Notes each time a native window comes on the screen.
class ExposeWatch : public QObject {
public:
    explicit ExposeWatch(QWindow* window) : window_(window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // An expose event also comes when a window leaves the screen, so isExposed() has to
        // confirm it.
        if (event->type() == QEvent::Expose && window_->isExposed())
            ++exposures;
        return false;
    }
    int exposures = 0;

private:
    QWindow* window_;
};

}  // namespace

namespace {

// Gives the shown `form` the window state `state` and waits until the platform has put it on
// the screen so; false when it does not come.
bool changeState(QWidget* form, Qt::WindowState state) {
    // What the platform sends for the show comes first: a state changed before it arrives
    // would be undone by it.
    if (!form->windowHandle() || !QTest::qWaitForWindowExposed(form, kEventsComeWithin))
        return false;
    // Without a change no new expose event need come, and the wait below could run to its limit.
    if (form->windowState() == state)
        return true;
    // The platform answers the new state with its geometry and puts the window on the
    // screen again.
    ExposeWatch watch(form->windowHandle());
    // The watch is in place before the state changes, so an expose event sent during the call is
    // counted too.
    form->setWindowState(state);
    return QTest::qWaitFor([&watch] { return watch.exposures > 0; }, kEventsComeWithin);
}

}  // namespace

bool WindowDriver::makeNormal(QWidget* form, Where where) {
    return changeState(form, Qt::WindowNoState) ||
           failed(form->objectName() + " does not come on the screen as a normal window", where);
}

bool WindowDriver::makeMaximized(QWidget* form, Where where) {
    return changeState(form, Qt::WindowMaximized) ||
           failed(form->objectName() + " does not come on the screen maximized", where);
}

// Checks a page's resize guard: every resize must hide fraResize at once and start Timer1 over,
// and the content must come back exactly when the delay after the last resize runs out. It moves
// only the manual clock, so the result does not depend on the machine's speed.
bool WindowDriver::checkResizeGuard(WindowRef window, int delayMs, Where where) {
    QString error;
    QWidget* form = window.resolve(&error);
    auto* content = qobject_cast<QWidget*>(lookup(window, "fraResize", &error));
    auto* timer = qobject_cast<platform::Delay*>(lookup(window, "Timer1", &error));
    // The lookups share one error text. It stays empty when the objects exist but one is of the
    // wrong kind, hence the text of its own.
    if (!form || !content || !timer)
        return failed(error.isEmpty() ? window.name() + " has no resize guard" : error, where);
    const QString guard = describe(window, "Timer1");
    const QString shown = describe(window, "fraResize");
    // The steps below are timed by `delayMs`, so they mean something only if the guard really
    // waits that long.
    if (timer->interval() != delayMs)
        return failed(guard + QString(" waits %1 ms, not %2").arg(timer->interval()).arg(delayMs), where);
    // Only a normal window on the screen can be resized by dragging an edge.
    if (!makeNormal(form, where) || !settled(window, where))
        return false;
    if (timer->isActive())
        return failed(guard + " still runs once the content shows", where);

    // A drag whose steps come at the times below after the one before: each closer than the
    // delay, down to two in the same millisecond, so each must hide the content at once and
    // start the whole delay again.
    const QList<int> gaps = {0, delayMs - 1, 1, 0, delayMs / 2, delayMs - 1};
    // With a delay of 40 the gaps are 0, 39, 1, 0, 20 and 39, so the steps come at 0, 39, 40, 40,
    // 60 and 99 ms. The content must then stay hidden at 138 and show at 139.
    ManualClock& time = clock();
    for (int step = 0; step < gaps.size(); ++step) {
        time.advance(gaps[step]);
        QCoreApplication::processEvents();
        // Before the first step the content still shows, rightly, so this holds only from the
        // second step on.
        if (step > 0 && content->isVisible())
            return failed(
                shown +
                    QString(" shows %1 ms after a resize step, before the delay of %2 ms").arg(gaps[step]).arg(delayMs),
                where);
        // Each step has a size different from the one before, from 700 x 500 to 750 x 525, as
        // resizing to the same size sends no resize event.
        form->resize(700 + 10 * step, 500 + 5 * step);
        if (content->isVisible())
            return failed(shown + QString(" shows during resize step %1").arg(step), where);
        // An active timer is not enough: a guard that kept its first start would still be running
        // at step 1, but with 1 ms left of 40 instead of the full 40.
        if (!timer->isActive() || timer->remainingTime() != delayMs)
            return failed(guard + QString(" is not started again by resize step %1").arg(step), where);
    }
    // After the last step the content stays hidden for the whole delay, and shows then.
    time.advance(delayMs - 1);
    QCoreApplication::processEvents();
    if (content->isVisible())
        return failed(shown + QString(" shows %1 ms after the last resize step, before the delay of %2 ms")
                                  .arg(delayMs - 1)
                                  .arg(delayMs),
                      where);
    // The last millisecond of the delay. The content is expected as soon as the clock has moved,
    // with no events processed in between.
    time.advance(1);
    if (!content->isVisible())
        return failed(shown + QString(" stays hidden %1 ms after the last resize step").arg(delayMs), where);
    if (timer->isActive())
        return failed(guard + " still runs once the content shows", where);
    return true;
}

// Empties the record as it reads it, so the next call sees only messages shown since.
QStringList WindowDriver::takeMessages() { return std::exchange(seams().messages, {}); }

// Exactly one message must have come since the last take, and it must contain `part`. The record
// is emptied even when the check fails, so one failure does not carry over into the next
// expectation.
QString WindowDriver::expectMessage(const QString& part, Where where) {
    const QStringList said = takeMessages();
    if (said.size() != 1 || !said[0].contains(part)) {
        fail(QString("expected one message with \"%1\", but %2 were shown: %3")
                 .arg(part)
                 .arg(said.size())
                 .arg(said.isEmpty() ? QString("none") : QString("\"" + said.join("\", \"") + "\"")),
             where);
    }
    // The first message in full, for further checks, or an empty string when there was none.
    return said.value(0);
}

}  // namespace velmora::test
