#include "page/page.h"

#include "description/reader.h"
#include "description/topic_document_store.h"
#include "page/design_scaler.h"
#include "page/exit.h"
#include "page/form_builder.h"
#include "page/placement.h"
#include "page/print_handoff.h"
#include "page/text_fit.h"
#include "platform/app_paths.h"
#include "platform/rtf/rtf.h"
#include "platform/seams.h"

#include <QAbstractButton>
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QSet>
#include <QTextEdit>
#include <QTimer>

namespace velmora::page {

using description::Action;
using description::Descriptions;
using description::requireResolvedForm;
using description::ResolvedForm;
using page::buildForm;
using page::ClickLabel;
using page::DesignScaler;
using platform::AppPaths;
using platform::Form;
using platform::Forms;
using platform::seams;

Page::Page(const QString& name) {
    setObjectName(name);
    const ResolvedForm& spec = requireResolvedForm(name);
    scaler_ = buildForm(this, spec);
    load_ = spec.load;
    onLoad_ = spec.onLoad;
    connectClicks();
    if (spec.guardMs > 0)
        setUpResizeGuard(spec.guardMs);
    escape_ = spec.escape;
}

QStringList Page::handlerProblems() const {
    QStringList problems;
    QSet<QString> codeControls;
    const auto collect = [&](const QObject* o) {
        if (Action::parse(o->property("action").toString()).verb == QLatin1String("code"))
            codeControls.insert(o->objectName());
    };
    for (const QWidget* w : findChildren<QWidget*>())
        collect(w);
    for (const QAction* a : findChildren<QAction*>())
        collect(a);
    for (const QString& name : std::as_const(codeControls)) {
        if (!handlers_.contains(name))
            problems.append(
                QStringLiteral("%1: control %2 says \"code\" but no handler is bound").arg(objectName(), name));
    }
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (!findChild<QObject*>(it.key()))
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
    // Handlers and descriptions are written apart; a mismatch is a programming error that
    // would leave a button dead or a handler unused.
    const QStringList problems = handlerProblems();
    if (!problems.isEmpty())
        qFatal("%s", qPrintable(problems.join(QLatin1Char('\n'))));
}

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
    qFatal("window %s has no control %s of type %s", qPrintable(objectName()), qPrintable(name), type);
}

void Page::connectClicks() {
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { clicked(button->objectName(), button->property("action").toString()); });
    }
    const auto labels = findChildren<ClickLabel*>();
    for (ClickLabel* label : labels) {
        connect(label, &ClickLabel::clicked, this,
                [this, label] { clicked(label->objectName(), label->property("action").toString()); });
    }
    // A list answers a click on a line and every change of its selection, so that picking a
    // line with the arrow keys, Home/End or a typed letter does what a click does.
    const auto lists = findChildren<QListWidget*>();
    for (QListWidget* list : lists) {
        const auto run = [this, list] { clicked(list->objectName(), list->property("action").toString()); };
        connect(list, &QListWidget::itemSelectionChanged, this, run);
        connect(list, &QListWidget::itemClicked, this, run);
    }
    const auto texts = findChildren<QTextEdit*>();
    for (QTextEdit* text : texts) {
        const QString action = text->property("onChange").toString();
        if (!action.isEmpty())
            connect(text, &QTextEdit::textChanged, this, [this, action] { runAction(action); });
    }
    const auto actions = findChildren<QAction*>();
    for (QAction* action : actions) {
        if (!action->objectName().isEmpty())
            connect(action, &QAction::triggered, this,
                    [this, action] { clicked(action->objectName(), action->property("action").toString()); });
    }
}

void Page::on(const QString& name, std::function<void()> handler) { handlers_.insert(name, std::move(handler)); }

void Page::clicked(const QString& name, const QString& action) {
    const auto handler = handlers_.constFind(name);
    if (handler != handlers_.constEnd())
        (*handler)();
    else
        runAction(action);
}

void Page::runAction(const QString& action) { runAction(Action::parse(action)); }

void Page::runAction(const Action& action) {
    const QString& verb = action.verb;
    const QString& target = action.target;
    if (verb == QLatin1String("open")) {
        Forms::instance().open(target);
    } else if (verb == QLatin1String("next")) {
        // The target opens before this page closes, and a target that cannot open (not
        // there, or failing to load) leaves this page where it is rather than strand the user.
        if (Forms::instance().open(target))
            close();
    } else if (verb == QLatin1String("closeThenOpen")) {
        // The order stays (this page goes first), but a target that is not built yet
        // keeps this page, so the user is not left with neither. close() only schedules
        // the deletion: this object lives until the event loop runs again, and nothing
        // below touches it.
        if (!Forms::instance().isRegistered(target))
            return;
        close();
        Forms::instance().open(target);
    } else if (verb == QLatin1String("close")) {
        close();
    } else if (verb == QLatin1String("moveToCorner")) {
        if (!(windowState() & Qt::WindowMaximized))
            move(0, 0);
    } else if (verb == QLatin1String("printForm")) {
        if (!seams().printImage(this))
            seams().message(this,
                            "The page could not be printed: no printer is available, or the printer "
                            "did not accept the page.");
    } else if (verb == QLatin1String("document")) {
        showDocument(target, action.args.value(0));
    } else if (verb == QLatin1String("show") || verb == QLatin1String("hide") || verb == QLatin1String("closeWindow")) {
        runSteps(action);
    } else if (verb == QLatin1String("showDocument")) {
        showStoredDocument(target, action.args.value(0), action.args.value(1), action.args.value(2));
    } else if (verb == QLatin1String("printDocument")) {
        printDocument(target, action.args.value(0), action.args.value(1));
    }
}

void Page::runSteps(const Action& action) {
    // Steps run in the order written: a frame that replaces another in the same place
    // shows before the other hides, so the place is never empty. A control shown comes in
    // front of those beside it, so of two frames over one place the one shown last reads.
    QString step;
    for (const QString& word : QStringList{action.verb, action.target} + action.args) {
        if (word == QLatin1String("show") || word == QLatin1String("hide") || word == QLatin1String("closeWindow") ||
            word == QLatin1String("open")) {
            step = word;
        } else if (step == QLatin1String("closeWindow")) {
            Forms::instance().close(word);  // nothing when it is not open
        } else if (step == QLatin1String("open")) {
            Forms::instance().open(word);
        } else if (auto* w = findChild<QWidget*>(word)) {
            w->setVisible(step == QLatin1String("show"));
            if (step == QLatin1String("show"))
                w->raise();
        }
    }
}

void Page::showStoredDocument(const QString& store, const QString& item, const QString& viewer, const QString& cover) {
    auto* box = findChild<QTextEdit*>(viewer);
    if (!box)
        return;
    // The new document replaces the whole content and shows from its first line.
    const QByteArray document = description::TopicDocumentStore::read(store, item);
    page::text_fit::putDocument(box, document);
    storedDocuments_.insert(viewer, document);
    if (auto* picture = findChild<QWidget*>(cover))
        picture->hide();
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
    auto* timer = new QTimer(this);
    timer->setObjectName("Timer1");
    timer->setSingleShot(true);
    // A coarse timer may fire up to a twentieth early; the content must not show before
    // the whole delay has passed.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(delayMs);
    // While resize steps follow each other faster than the delay, the content stays
    // hidden; it shows once, the delay after the last step.
    connect(scaler_, &DesignScaler::resized, this, [content, timer] {
        content->hide();
        timer->start();
    });
    connect(timer, &QTimer::timeout, this, [content] { content->show(); });
}

void Page::showDocument(const QString& controlName, const QString& file) {
    auto* box = findChild<QTextEdit*>(controlName);
    if (!box)
        return;
    QFile document(AppPaths::programFile(file));
    page::text_fit::putDocument(box, document.open(QIODevice::ReadOnly) ? document.readAll() : QByteArray());
    storedDocuments_.remove(controlName);  // no stored document is in view any more
}

void registerDescribedPages() {
    for (const QString& name : Descriptions::builtIn().names()) {
        if (!Forms::instance().isRegistered(name))
            Forms::instance().registerForm(name, [name] { return new Page(name); });
    }
}

}  // namespace velmora::page
