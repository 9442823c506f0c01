#include "page/page.h"

#include "description/reader.h"
#include "description/topic_document_store.h"
#include "page/design_scaler.h"
#include "page/exit.h"
#include "page/form_builder.h"
#include "page/kept_drawings.h"
#include "page/placement.h"
#include "page/print_handoff.h"
#include "page/text_fit.h"
#include "page/web_address.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/rtf/rtf.h"
#include "platform/seams.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QTextEdit>
#include <QWindow>

namespace velmora::page {

using description::Action;
using description::Descriptions;
using description::ResolvedForm;
using platform::AppPaths;
using platform::Form;
using platform::Forms;
using platform::seams;

namespace {

QString& lastLookFirst() {
    static QString name;
    return name;
}

// Input that should reach the window's controls, which must be there to receive it.
bool reachesControls(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::Close: return true;
    default: return false;
    }
}

// The first control that the Tab key reaches in `window`, or nullptr.
QWidget* firstTabStop(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window))
            return w;
    }
    return nullptr;
}

}  // namespace

void Page::showLastLookFirst(const QString& name) { lastLookFirst() = name; }

Page::Page(const QString& name) : Page(name, firstLook(name)) {}

Page::Page(const QString& name, Look first)
    : description_(first == Look::ShowingLast ? description::builtInWindow(name) : description::builtInForm(name)) {
    setObjectName(name);
    // A window part that does not read leaves it to the whole description to say what is
    // wrong; what a page runs as it loads may need its controls, so such a page makes them
    // at once.
    if (first == Look::ShowingLast && (!description_ || !description_->onLoad.isEmpty())) {
        first = Look::Comparing;
        description_ = description::builtInForm(name);
    }
    if (!description_) {
        described_ = false;
        cannotOpen(description_.error());
    }
    scaler_ = buildWindow(this, form());
    load_ = form().load;
    onLoad_ = form().onLoad;
    escape_ = form().escape;
    look_ = first;
    if (look_ == Look::ShowingLast) {
        // The look covers the whole window: no background beneath it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        return;
    }
    makeContent();
}

Page::Look Page::firstLook(const QString& name) {
    if (lastLookFirst() != name)
        return Look::None;
    lastLookFirst().clear();
    // Without a look kept yet, the first paint is kept as the next start's.
    return hasKeptLook(name) ? Look::ShowingLast : Look::Comparing;
}

const ResolvedForm& Page::form() const {
    // A page whose description does not read is still made, empty, so that its class can
    // finish building; Forms then drops it with the message.
    static const ResolvedForm nothing = [] {
        ResolvedForm empty;
        empty.client = QSize(1500, 1500);
        return empty;
    }();
    return description_ ? *description_ : nothing;
}

void Page::makeContent() {
    if (contentMade_)
        return;
    contentMade_ = true;
    const bool later = look_ == Look::ShowingLast;
    if (later) {
        releaseKeptLook();
        look_ = Look::Comparing;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (QWindow* window = windowHandle())
            window->removeEventFilter(this);
        description_ = description::builtInForm(objectName());
        if (!description_) {
            described_ = false;
            cannotOpen(description_.error());
        }
    }
    buildContent(this, form(), scaler_);
    keepActions(form().controls);
    for (const description::ResolvedMenuEntry& entry : form().menu) {
        if (!entry.action.isEmpty())
            actions_.insert(entry.name, entry.action);
    }
    connectClicks();
    if (form().guardMs > 0)
        setUpResizeGuard(form().guardMs);
    // Made before it shows (its class asked for a control), the page is checked by Forms as
    // any other; made as it shows, it is checked now.
    if (!later || !isVisible())
        return;
    formBuilt();
    if (Forms::instance().closeIfBroken(this))
        return;
    // The window took the focus before it had controls to give it to.
    if (isActiveWindow() && !focusWidget()) {
        if (QWidget* first = firstTabStop(this))
            first->setFocus(Qt::ActiveWindowFocusReason);
    }
    update();
}

void Page::paintEvent(QPaintEvent* event) {
    if (look_ == Look::ShowingLast) {
        paintLastLook();
        QMetaObject::invokeMethod(this, &Page::makeContent, Qt::QueuedConnection);
        return;
    }
    Form::paintEvent(event);
    if (look_ == Look::Comparing && !lookComparison_) {
        lookComparison_ = new platform::Delay(kCompareLookAfterMs, this);
        connect(lookComparison_, &platform::Delay::timeout, this, &Page::compareLook);
        lookComparison_->start();
        // The user's input anywhere in the window, meanwhile, is seen here.
        qApp->installEventFilter(this);
    }
}

void Page::paintLastLook() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    QPainter painter(this);
    // Painting on an image of the window's size, its own on the screen or one a grab paints
    // on, the look is laid straight into it: made as an image of its own first and then
    // copied, it touched twice the memory, which on some machines cost more than all the
    // rest of the first paint.
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const QTransform onDevice = painter.deviceTransform();
    if (device && device->devType() == QInternal::Image && onDevice.type() <= QTransform::TxScale &&
        onDevice.dx() == 0 && onDevice.dy() == 0 && static_cast<QImage*>(device)->size() == pixels) {
        painter.end();
        if (readKeptLook(objectName(), ratio, *static_cast<QImage*>(device)))
            return;
        painter.begin(this);
    }
    const QImage look = keptLook(objectName(), pixels, ratio);
    if (!look.isNull())
        painter.drawImage(rect(), look);  // opaque: copied, not blended
    else
        painter.fillRect(rect(), palette().window());
}

void Page::showEvent(QShowEvent* event) {
    if (look_ == Look::ShowingLast && windowHandle())
        windowHandle()->installEventFilter(this);
    Form::showEvent(event);
}

bool Page::eventFilter(QObject* watched, QEvent* event) {
    // Input that comes before the controls are made makes them first, so that it reaches
    // the control under the pointer or with the focus.
    if (look_ == Look::ShowingLast && watched == windowHandle() && reachesControls(event->type()))
        makeContent();
    // Once the user is at work in the window, what it shows is no longer the look it opens
    // with.
    if (look_ == Look::Comparing && reachesControls(event->type()) && event->type() != QEvent::Close) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            stopComparingLook();
    }
    return Form::eventFilter(watched, event);
}

void Page::stopComparingLook() {
    look_ = Look::None;
    qApp->removeEventFilter(this);
    if (lookComparison_)
        lookComparison_->stop();
}

void Page::compareLook() {
    if (look_ != Look::Comparing)
        return;
    stopComparingLook();
    // What the screen shows is in the window's own image, painted a moment ago: painting
    // the window anew into another image would cost as much again.
    const qreal ratio = devicePixelRatioF();
    QImage now;
    if (QBackingStore* store = backingStore()) {
        QPaintDevice* device = store->paintDevice();
        if (device && device->devType() == QInternal::Image &&
            static_cast<QImage*>(device)->size() == (QSizeF(size()) * ratio).toSize())
            now = *static_cast<QImage*>(device);
    }
    if (now.isNull())
        now = grab().toImage();
    // A look that changed (another screen size, other fonts, a newer program) is kept anew.
    keepLookIfChanged(objectName(), now, ratio);
}

void Page::keepActions(const QList<description::ResolvedControl>& controls) {
    for (const description::ResolvedControl& c : controls) {
        if (!c.action.isEmpty())
            actions_.insert(c.name, c.action);
        if (!c.onChange.isEmpty())
            onChange_.insert(c.name, c.onChange);
        keepActions(c.controls);
    }
}

const Action& Page::actionOf(const QString& name) const {
    static const Action none;
    const auto found = actions_.constFind(name);
    return found == actions_.constEnd() ? none : *found;
}

QStringList Page::handlerProblems() const {
    QStringList problems;
    QSet<QString> codeControls;
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        if (it->kind == Action::Kind::Code)
            codeControls.insert(it.key());
    }
    for (const QString& name : std::as_const(codeControls)) {
        if (!handlers_.contains(name))
            problems.append(
                QStringLiteral("%1: control %2 says \"code\" but no handler is bound").arg(objectName(), name));
    }
    // The names of all the window holds, gathered once: a page may bind hundreds of handlers.
    QSet<QString> names;
    for (const QObject* child : findChildren<QObject*>())
        names.insert(child->objectName());
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (!names.contains(it.key()))
            problems.append(QStringLiteral("%1: a handler is bound to control %2, which does not exist")
                                .arg(objectName(), it.key()));
        else if (!codeControls.contains(it.key()))
            problems.append(QStringLiteral("%1: a handler is bound to control %2, whose action does not say \"code\"")
                                .arg(objectName(), it.key()));
    }
    problems.sort();
    return problems;
}

void Page::formBuilt() {
    // Handlers and descriptions are written apart; a mismatch would leave a button dead or
    // a handler unused. A page without its description has nothing to match, and one that
    // makes its controls once shown is checked then.
    if (described_ && look_ != Look::ShowingLast) {
        for (const QString& problem : handlerProblems())
            cannotOpen(problem);
    }
}

QString Page::brokenReason() const { return problems_.join(QLatin1Char('\n')); }

void Page::cannotOpen(const QString& why) const { problems_.append(why); }

void Page::keyPressEvent(QKeyEvent* event) {
    // Controls pass Escape on to their window, so it counts wherever the focus is.
    if (escape_ && event->key() == Qt::Key_Escape) {
        close();
        endProgramInOrder();
        return;
    }
    Form::keyPressEvent(event);
}

void Page::formLoad() {
    // Moving a maximized window would drop its maximized state; its normal place is the
    // corner already.
    for (const QString& step : load_) {
        if (step == QLatin1String("corner") && !(windowState() & Qt::WindowMaximized))
            move(0, 0);
        else if (step == QLatin1String("placement"))
            placement::applyRule(this);
    }
    if (!onLoad_.isEmpty())
        runAction(onLoad_);
}

void Page::missingControl(const QString& name, const char* type) const {
    // Without its description the page has no controls at all: that says it already.
    if (described_)
        cannotOpen(QStringLiteral("window %1 has no control %2 of type %3")
                       .arg(objectName(), name, QString::fromLatin1(type)));
}

void Page::connectClicks() {
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        connect(button, &QAbstractButton::clicked, this, [this, button] { clicked(button->objectName()); });
    const auto labels = findChildren<ClickLabel*>();
    for (ClickLabel* label : labels)
        connect(label, &ClickLabel::clicked, this, [this, label] { clicked(label->objectName()); });
    // A list answers a click on a line and every change of its selection, so that picking a
    // line with the arrow keys, Home/End or a typed letter does what a click does.
    const auto lists = findChildren<QListWidget*>();
    for (QListWidget* list : lists) {
        const auto run = [this, list] { clicked(list->objectName()); };
        connect(list, &QListWidget::itemSelectionChanged, this, run);
        connect(list, &QListWidget::itemClicked, this, run);
    }
    const auto texts = findChildren<QTextEdit*>();
    for (QTextEdit* text : texts) {
        const auto change = onChange_.constFind(text->objectName());
        if (change != onChange_.constEnd())
            connect(text, &QTextEdit::textChanged, this, [this, action = *change] { runAction(action); });
    }
    const auto actions = findChildren<QAction*>();
    for (QAction* action : actions) {
        if (!action->objectName().isEmpty())
            connect(action, &QAction::triggered, this, [this, action] { clicked(action->objectName()); });
    }
}

void Page::on(const QString& name, std::function<void()> handler) { handlers_.insert(name, std::move(handler)); }

void Page::clicked(const QString& name) {
    const auto handler = handlers_.constFind(name);
    if (handler != handlers_.constEnd())
        (*handler)();
    else
        runAction(actionOf(name));
}

void Page::runAction(const Action& action) {
    const QString& target = action.target;
    switch (action.kind) {
    case Action::Kind::Open: Forms::instance().open(target); break;
    case Action::Kind::Next:
        // The target opens before this page closes, and a target that cannot open (not
        // there, or failing to load) leaves this page where it is rather than strand the user.
        if (Forms::instance().open(target))
            close();
        break;
    case Action::Kind::CloseThenOpen:
        // The order stays (this page goes first), but a target that is not built yet
        // keeps this page, so the user is not left with neither. close() only schedules
        // the deletion: this object lives until the event loop runs again, and nothing
        // below touches it.
        if (!Forms::instance().isRegistered(target))
            return;
        close();
        Forms::instance().open(target);
        break;
    case Action::Kind::Close: close(); break;
    case Action::Kind::MoveToCorner:
        if (!(windowState() & Qt::WindowMaximized))
            move(0, 0);
        break;
    case Action::Kind::PrintForm:
        if (!seams().printImage(this))
            seams().message(this,
                            "The page could not be printed: no printer is available, or the printer "
                            "did not accept the page.");
        break;
    case Action::Kind::Document: showDocument(target, action.args.value(0)); break;
    case Action::Kind::Steps: runSteps(action); break;
    case Action::Kind::ShowDocument:
        showStoredDocument(target, action.args.value(0), action.args.value(1), action.args.value(2));
        break;
    case Action::Kind::PrintDocument: printDocument(target, action.args.value(0), action.args.value(1)); break;
    case Action::Kind::Message:
        seams().message(this, (QStringList{target} + action.args).join(QLatin1Char(' ')));
        break;
    case Action::Kind::Print: printList(); break;
    case Action::Kind::Web:
        // The window stays as it was; openWebAddress tells the user when nothing opened it.
        if (const QString address = webActionAddress(action); !address.isEmpty())
            openWebAddress(this, address);
        break;
    case Action::Kind::Code:  // a handler of the window's class, bound with on()
    case Action::Kind::None:
    case Action::Kind::Unknown: break;
    }
}

void Page::printList() {
    // The captions as the descriptions hold them: a label of another page of the series is
    // read from that page's description, so printing opens no window.
    if (description_)
        handToPrintPreview(description::printTextOf(*description_));
}

void Page::runSteps(const Action& action) {
    // Steps run in the order written: a frame that replaces another in the same place
    // shows before the other hides, so the place is never empty. A control shown comes in
    // front of those beside it, so of two frames over one place the one shown last reads.
    bool allOpened = true;
    for (const Action::Step& step : action.steps) {
        switch (step.does) {
        case Action::Step::Does::CloseWindow: Forms::instance().close(step.name); break;  // nothing when not open
        case Action::Step::Does::Open:
            if (!Forms::instance().open(step.name))
                allOpened = false;
            break;
        case Action::Step::Does::ShowDocument:
            putStoredDocument(step.args.value(0), step.args.value(1), step.args.value(2));
            break;
        case Action::Step::Does::Close:
            // The last step; a window the steps could not open keeps this page, so that the
            // user is not left with neither. close() only schedules the deletion.
            if (allOpened)
                close();
            return;
        case Action::Step::Does::Show:
        case Action::Step::Does::Hide:
            if (auto* w = findChild<QWidget*>(step.name)) {
                const bool show = step.does == Action::Step::Does::Show;
                w->setVisible(show);
                if (show)
                    w->raise();
            }
            break;
        }
    }
}

void Page::showStoredDocument(const QString& store, const QString& item, const QString& viewer, const QString& cover) {
    if (!putStoredDocument(store, item, viewer))
        return;
    if (auto* picture = findChild<QWidget*>(cover))
        picture->hide();
}

bool Page::putStoredDocument(const QString& store, const QString& item, const QString& box) {
    const auto [window, name] = Action::splitBox(box);
    if (!window.isEmpty() && window != objectName()) {
        // A box of another window: a window that is not loaded is loaded for it, hidden, and
        // stays loaded until it is shown, closed or the program ends.
        auto* other = qobject_cast<Page*>(Forms::instance().load(window));
        return other && other->putStoredDocument(store, item, name);
    }
    auto* viewer = findChild<QTextEdit*>(name);
    if (!viewer)
        return false;
    // The new document replaces the whole content and shows from its first line.
    const QByteArray document = description::TopicDocumentStore::read(store, item);
    page::text_fit::putDocument(viewer, document);
    storedDocuments_.insert(name, document);
    return true;
}

void Page::printDocument(const QString& viewer, const QString& step, const QString& cover) {
    auto* box = findChild<QTextEdit*>(viewer);
    if (!box)
        return;
    const auto hideCover = [this, &cover] {
        if (auto* picture = findChild<QWidget*>(cover))
            picture->hide();
    };
    if (step == QLatin1String("hideBefore"))
        hideCover();
    // The viewer is read-only, so what it shows is the stored document, handed over as
    // stored; before any choice, the viewer's own empty document.
    const auto stored = storedDocuments_.constFind(viewer);
    putRichTextInPrintPreview(stored != storedDocuments_.constEnd() ? *stored : rtf::write(*box->document()));
    if (step == QLatin1String("hideAfter"))
        hideCover();
    showPrintPreview();
}

void Page::setUpResizeGuard(int delayMs) {
    auto* content = findChild<QWidget*>(QStringLiteral("fraResize"));
    if (!content)
        return;
    // On the program's clock, which never lets it run out early: the content must not show
    // before the whole delay has passed.
    auto* timer = new platform::Delay(delayMs, this);
    timer->setObjectName("Timer1");
    // While resize steps follow each other faster than the delay, the content stays
    // hidden and is not laid out; it is laid out and shows once, the delay after the last
    // step.
    const auto showContent = [scaler = scaler_, content] {
        scaler->hold(false);
        content->show();
    };
    connect(scaler_, &DesignScaler::resized, this, [scaler = scaler_, content, timer] {
        content->hide();
        scaler->hold(true);
        timer->start();
    });
    connect(timer, &platform::Delay::timeout, this, showContent);
    connect(scaler_, &DesignScaler::stateChanged, this, [timer, showContent] {
        if (timer->isActive()) {
            timer->stop();
            showContent();
        }
    });
}

void Page::showDocument(const QString& controlName, const QString& file) {
    auto* box = findChild<QTextEdit*>(controlName);
    if (!box)
        return;
    storedDocuments_.remove(controlName);  // no stored document is in view any more
    // Read as the settings files are: a FIFO, a device or a huge file in the document's
    // place must neither hang the program nor fill its memory.
    const QString path = AppPaths::programFile(file);
    const Result<QByteArray> document = platform::readRegularFile(path, platform::kDocumentFileLimit);
    QString problem = document ? QString() : document.error();
    if (document) {
        // Bound in its paragraphs, runs and characters as well as in its bytes: a few
        // megabytes of short paragraphs would take the viewer so long to lay out that every
        // window of the program stopped answering meanwhile. Reading stops at the bound.
        const std::optional<rtf::Document> model = rtf::parse(*document, rtf::kViewBounds);
        problem = !model ? QStringLiteral("it is no RTF document") : rtf::beyondViewBounds(*model);
        if (problem.isEmpty()) {
            page::text_fit::putDocument(box, *model);
            return;
        }
    }
    if (problem.isEmpty())
        return;
    // The box says what is missing, and the page stays usable for the other documents.
    box->setPlainText(
        QStringLiteral("The document %1 cannot be shown (%2).").arg(QDir::toNativeSeparators(path), problem));
    page::text_fit::showStart(box);
}

void registerDescribedPages() {
    for (const QString& name : Descriptions::builtIn().names()) {
        if (!Forms::instance().isRegistered(name))
            Forms::instance().registerForm(name, [name] { return new Page(name); });
    }
}

}  // namespace velmora::page
