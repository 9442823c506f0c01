#include "platform/forms.h"

#include "platform/clock.h"
#include "platform/seams.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velmora::platform {

namespace {

// A window of the program is announced as a window, with its caption as its name; Qt
// would take a plain widget for a part of one.
QAccessibleInterface* accessibleForm(const QString& className, QObject* object) {
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Form*>(object), QAccessible::Window);
    return nullptr;
}

// While a user goes from page to page, the heap a closed window freed stays with the program
// for the next: a maximized window's image alone is 8 MB at 1920 x 1080, and memory given
// back and taken again is handed out by the system page by page, cleared, at every opening.
// Left to itself the allocator decides from what the process happened to free first whether
// such blocks come from the heap and whether the heap's free top is given back at once, so
// that one run of the program paid two thousand page faults an opening and the next none.
// The heap is given back after a rest instead (giveBackFreedMemory()).
void keepFreedMemoryWhileBrowsing() {
#ifdef __GLIBC__
    constexpr int kHeapBlocksUpTo = 32 * 1024 * 1024;  // the most the allocator takes from its heap
    mallopt(M_MMAP_THRESHOLD, kHeapBlocksUpTo);
    mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlocksUpTo);
#endif
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Once, at the program's first window.
    [[maybe_unused]] static const bool setUp = [] {
        QAccessible::installFactory(accessibleForm);
        keepFreedMemoryWhileBrowsing();
        return true;
    }();
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace {

// Gives the heap closed windows freed back to the system once the user has let the program
// rest a moment after the last close: without it the process keeps the largest it ever grew
// to, and giving back takes some milliseconds that a user going from page to page should not
// wait for.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    static QPointer<Delay> rest;
    if (!rest) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        rest = new Delay(kRestBeforeGivingBackMs, app);
        QObject::connect(rest, &Delay::timeout, [] { malloc_trim(0); });
    }
    rest->start();  // again from the start when another window closes meanwhile
#endif
}

}  // namespace

Form::~Form() {
    Forms::instance().forget(this);
    giveBackFreedMemory();
}

void Form::closeEvent(QCloseEvent* event) {
    // No window of the program refuses to close.
    event->accept();
    if (!unloaded_) {
        unloaded_ = true;
        formUnload();
    }
    Forms::instance().forget(this);
}

Forms& Forms::instance() {
    static Forms forms;
    return forms;
}

void Forms::registerForm(const QString& name, Factory factory) { factories_.insert(name, std::move(factory)); }

bool Forms::isRegistered(const QString& name) const { return factories_.contains(name); }

QStringList Forms::registeredNames() const {
    QStringList names = factories_.keys();
    names.sort();
    return names;
}

Form* Forms::find(const QString& name) const {
    for (const auto& form : loaded_) {
        if (form && form->objectName() == name)
            return form;
    }
    return nullptr;
}

Form* Forms::load(const QString& name) {
    if (Form* form = find(name))
        return form;
    const auto factory = factories_.constFind(name);
    if (factory == factories_.constEnd())
        return nullptr;
    Form* form = (*factory)();
    if (!form)
        return nullptr;
    form->setObjectName(name);
    if (refused(form))
        return nullptr;
    form->formBuilt();
    if (refused(form))
        return nullptr;
    loaded_.append(form);
    form->formLoad();
    return form;
}

namespace {

void sayCannotOpen(const QString& name, const QString& reason) {
    seams().message(nullptr, QStringLiteral("The window %1 cannot be opened:\n%2").arg(name, reason));
}

}  // namespace

bool Forms::refused(Form* form) {
    const QString reason = form->brokenReason();
    if (reason.isEmpty())
        return false;
    const QString name = form->objectName();
    delete form;
    sayCannotOpen(name, reason);
    return true;
}

bool Forms::closeIfBroken(Form* form) {
    const QString reason = form->brokenReason();
    if (reason.isEmpty())
        return false;
    sayCannotOpen(form->objectName(), reason);
    form->close();
    return true;
}

Form* Forms::open(const QString& name) {
    Form* form = load(name);
    if (!form)
        return nullptr;
    if (!form->isVisible()) {
        form->show();  // honours the window state set while loading; a new window comes on top
        return form;
    }
    form->raise();
    form->activateWindow();
    return form;
}

void Forms::close(const QString& name) {
    if (Form* form = find(name))
        form->close();
}

QList<Form*> Forms::loaded() const {
    QList<Form*> result;
    for (const auto& form : loaded_) {
        if (form)
            result.append(form);
    }
    return result;
}

void Forms::closeAllExcept(const Form* keep) {
    // Each pass closes the earliest-loaded window other than `keep`; a window that
    // would not leave the list is passed over so that the exit always ends.
    QList<const Form*> tried;
    for (;;) {
        Form* next = nullptr;
        for (Form* form : loaded()) {
            if (form != keep && !tried.contains(form)) {
                next = form;
                break;
            }
        }
        if (!next)
            return;
        tried.append(next);
        next->close();
    }
}

void Forms::forget(const Form* form) {
    loaded_.removeIf([form](const QPointer<Form>& p) { return p.isNull() || p.data() == form; });
}

}  // namespace velmora::platform
