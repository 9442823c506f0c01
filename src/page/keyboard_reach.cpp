#include "page/keyboard_reach.h"

#include "page/cell_table.h"
#include "page/form_builder.h"
#include "page/scrolled_frame.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace velmora::page {

using description::ResolvedControl;

namespace {

// How far two neighbours may reach into each other and still stand in separate rows or
// columns: designs let edges touch and overlap by a few twips.
constexpr int kOverlapTwips = 90;

// The part of `r` that decides its row and column.
QRect core(const QRect& r) {
    const int dx = std::min(r.width() / 4, kOverlapTwips);
    const int dy = std::min(r.height() / 4, kOverlapTwips);
    return r.adjusted(dx, dy, -dx, -dy);
}

// A control that takes the focus (with its parts, where it has some), or a frame with such
// controls; `rect` in design twips of the window.
struct Block {
    QRect rect;
    QList<QWidget*> controls;
    QList<Block> inside;
};

// Splits `blocks` into runs along one axis where nothing crosses from one run to the next:
// into every row, or into two columns at the widest gap, so that each side is read by its
// rows again (a list beside boxes that stand in rows and columns: the list, then the rows).
QList<QList<Block>> split(QList<Block> blocks, bool rows) {
    const auto start = [rows](const Block& b) { return rows ? core(b.rect).top() : core(b.rect).left(); };
    const auto end = [rows](const Block& b) { return rows ? core(b.rect).bottom() : core(b.rect).right(); };
    std::stable_sort(blocks.begin(), blocks.end(), [&](const Block& a, const Block& b) { return start(a) < start(b); });
    QList<QList<Block>> runs;
    int reach = 0;
    int widest = -1;
    qsizetype cut = 0;  // the run after the widest gap
    for (const Block& b : std::as_const(blocks)) {
        if (runs.isEmpty() || start(b) > reach) {
            if (!runs.isEmpty() && start(b) - reach > widest) {
                widest = start(b) - reach;
                cut = runs.size();
            }
            runs.append(QList<Block>());
            reach = end(b);
        }
        runs.last().append(b);
        reach = std::max(reach, end(b));
    }
    if (rows || runs.size() <= 2)
        return runs;
    QList<QList<Block>> sides(2);
    for (qsizetype i = 0; i < runs.size(); ++i)
        sides[i < cut ? 0 : 1] += runs[i];
    return sides;
}

void read(const QList<Block>& blocks, QList<QWidget*>& out) {
    if (blocks.size() == 1) {
        out += blocks.first().controls;
        read(blocks.first().inside, out);
        return;
    }
    if (blocks.isEmpty())
        return;
    for (const bool rows : {true, false}) {
        const QList<QList<Block>> runs = split(blocks, rows);
        if (runs.size() > 1) {
            for (const QList<Block>& run : runs)
                read(run, out);
            return;
        }
    }
    // Nothing parts them: a control lies over a frame, or frames over each other. Their
    // controls are read together with the others, wherever they stand.
    QList<Block> opened;
    bool frames = false;
    for (const Block& b : blocks) {
        if (b.inside.isEmpty()) {
            opened.append(b);
        } else {
            opened += b.inside;
            frames = true;
        }
    }
    if (frames) {
        read(opened, out);
        return;
    }
    // Controls laid over each other: top to bottom, then left to right.
    QList<Block> rest = blocks;
    std::stable_sort(rest.begin(), rest.end(), [](const Block& a, const Block& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    for (const Block& b : std::as_const(rest))
        out += b.controls;
}

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// The blocks of `controls`, whose container's top-left corner is `origin` in the window.
QList<Block> blocksOf(const QList<ResolvedControl>& controls, QPoint origin, const QHash<QString, QWidget*>& byName) {
    QList<Block> blocks;
    for (const ResolvedControl& c : controls) {
        QWidget* w = byName.value(c.name);
        if (!w)
            continue;
        Block block{c.rect.translated(origin), {}, {}};
        if (takesTab(w)) {
            block.controls.append(w);
        } else if (!c.controls.isEmpty()) {
            block.inside = blocksOf(c.controls, block.rect.topLeft(), byName);
        } else {
            // A control made of parts (the data control's arrows): its parts as it made them.
            for (QWidget* part : w->findChildren<QWidget*>()) {
                if (takesTab(part))
                    block.controls.append(part);
            }
        }
        if (!block.controls.isEmpty() || !block.inside.isEmpty())
            blocks.append(block);
    }
    return blocks;
}

// Whether `w` paints over all that lies below it within its rectangle.
bool hidesWhatLiesBelow(const QWidget* w) {
    if (w->autoFillBackground())
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const PictureWidget*>(w);
}

// Where the widgets of one window lie in it, each found once however many controls are
// looked over: a look over every control of a table of hundreds would otherwise walk up from
// each of them to the window again for each control it might cover.
class Places {
public:
    explicit Places(const QWidget* window) : window_(window) {}
    const QWidget* window() const { return window_; }
    // Whether `w` is a scrolled frame, whose controls out of view count as shown.
    bool scrolls(const QWidget* w) {
        if (const auto found = scrolls_.constFind(w); found != scrolls_.cend())
            return *found;
        return *scrolls_.insert(w, w->property(kScrolledFrameProperty).toBool());
    }
    QRect of(const QWidget* w) {
        if (w == window_ || !w->parentWidget())
            return w->rect();
        if (const auto found = rects_.constFind(w); found != rects_.cend())
            return *found;
        const QRect place = within(of(w->parentWidget()), w);
        rects_.insert(w, place);
        return place;
    }
    // Where `w` lies in the window, its parent lying at `parentPlace`.
    static QRect within(const QRect& parentPlace, const QWidget* w) {
        return {parentPlace.topLeft() + w->pos(), w->size()};
    }

private:
    const QWidget* window_;
    QHash<const QWidget*, QRect> rects_;
    QHash<const QWidget*, bool> scrolls_;
};

// Whether `w`, a child of a widget at `parentPlace` in the window, reaches into `target` at
// all: most controls lie clear of each other, and one that does not reach the target hides
// none of it.
bool reaches(const QWidget* w, const QRect& parentPlace, const QRect& target) {
    return Places::within(parentPlace, w).intersects(target);
}

bool isCovered(const QWidget* control, Places& places);

// Whether `w` (shown within `clip`, window coordinates) or something it holds hides all of
// `target`.
bool hides(const QWidget* w, const QRect& target, const QRect& clip, Places& places) {
    if (w->isHidden() || w->isWindow())
        return false;
    const QRect area = places.of(w) & clip;
    if (!area.intersects(target))
        return false;
    if (hidesWhatLiesBelow(w))
        return area.contains(target);
    // A table hides what lies below a cell of its own colour; its gaps and its other cells
    // let it show.
    if (const auto* table = qobject_cast<const CellTable*>(w)) {
        const QPoint origin = places.of(w).topLeft();
        return std::any_of(table->cells().cbegin(), table->cells().cend(), [&](const TableCell* cell) {
            return cell->background().isValid() && (cell->geometry().translated(origin) & clip).contains(target);
        });
    }
    // Shapes and lines are decoration that clicks and the eye pass through.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    const QRect place = places.of(w);
    for (const QObject* child : w->children()) {
        if (!child->isWidgetType())
            continue;
        const auto* c = static_cast<const QWidget*>(child);
        if (reaches(c, place, target) && hides(c, target, area, places))
            return true;
    }
    return false;
}

class KeyKeeper : public QObject {
public:
    explicit KeyKeeper(QWidget* window) : QObject(window), window_(window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // The parts of a scrolled box (its viewport and scroll bars) come and go inside
            // the box as its text grows and shrinks, and hide nothing outside it.
            if (!isPartOfScrolledBox(w))
                w->installEventFilter(this);
            if (takesTab(w)) {
                policies_.insert(w, w->focusPolicy());
                connect(w, &QObject::destroyed, this, [this, w] { policies_.remove(w); });
            }
        }
        review();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange: review(); break;
        case QEvent::Move:
        case QEvent::Resize:
            // A window's resize moves every control at once: one look afterwards.
            if (!pending_) {
                pending_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        pending_ = false;
                        review();
                    },
                    Qt::QueuedConnection);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    bool isPartOfScrolledBox(const QWidget* w) const {
        for (const QWidget* p = w->parentWidget(); p && p != window_; p = p->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(p))
                return true;
        }
        return false;
    }

    void review() {
        if (busy_)
            return;
        busy_ = true;
        QWidget* focus = window_->focusWidget();
        bool focusCovered = false;
        Places places(window_);
        for (auto it = policies_.cbegin(); it != policies_.cend(); ++it) {
            QWidget* w = it.key();
            const bool covered = isCovered(w, places);
            w->setFocusPolicy(covered ? Qt::NoFocus : it.value());
            // A hidden control's focus moves on as the toolkit moves it; only one that still
            // shows, under another, hands it on here.
            if (covered && w == focus && w->isVisibleTo(window_))
                focusCovered = true;
        }
        if (focusCovered)
            handOnFocus(focus);
        busy_ = false;
    }

    // The focus leaves a control that went out of sight for the next one that shows.
    void handOnFocus(QWidget* from) {
        for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
            if (next->window() == window_ && next != window_ && takesTab(next) && next->isVisibleTo(window_) &&
                next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        from->clearFocus();
    }

    QWidget* window_;
    QHash<QWidget*, Qt::FocusPolicy> policies_;  // of each control that takes the focus, as built
    bool pending_ = false;
    bool busy_ = false;
};

// A link label as a screen reader meets it: a link named by its caption that a press
// action follows, as a click does.
class LinkLabelAccess : public QAccessibleWidget {
public:
    explicit LinkLabelAccess(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const auto* label = static_cast<const ClickLabel*>(widget());
            return label->accessibleName().isEmpty() ? label->text().simplified() : label->accessibleName();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<ClickLabel*>(widget())->activate();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface* linkLabelAccess(const QString& className, QObject* object) {
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new LinkLabelAccess(static_cast<ClickLabel*>(object));
    return nullptr;
}

}  // namespace

void announceLinkLabels() {
    static const bool installed = [] {
        QAccessible::installFactory(linkLabelAccess);
        return true;
    }();
    Q_UNUSED(installed);
}

void orderTabByReading(QWidget* window, const QList<ResolvedControl>& controls) {
    QHash<QString, QWidget*> byName;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && !byName.contains(w->objectName()))
            byName.insert(w->objectName(), w);
    }
    QList<QWidget*> ordered;
    read(blocksOf(controls, QPoint(), byName), ordered);
    if (ordered.isEmpty())
        return;
    // The first control follows the window itself in the chain, where Tab starts; the
    // toolkit orders only controls that take the focus, so the window takes it for a moment.
    const Qt::FocusPolicy own = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(window, ordered.first());
    window->setFocusPolicy(own);
    for (qsizetype i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

namespace {

bool isCovered(const QWidget* control, Places& places) {
    const QWidget* window = places.window();
    if (!control->isVisibleTo(window))
        return true;
    // What of it its frames and its window let show; what a scrolled frame holds out of
    // view counts as shown, as taking the focus scrolls it into view.
    QRect target = places.of(control);
    bool scrolled = false;
    for (const QWidget* p = control->parentWidget(); p && p != window && !scrolled; p = p->parentWidget()) {
        target &= places.of(p);
        scrolled = places.scrolls(p);
    }
    if (!scrolled)
        target &= window->rect();
    if (target.isEmpty())
        return true;
    // Whatever comes later among the children of a container is drawn over what comes before.
    for (const QWidget* w = control; w != window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QObjectList& siblings = parent->children();
        const QRect clip = places.of(parent);
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            if (!siblings[i]->isWidgetType())
                continue;
            const auto* sibling = static_cast<const QWidget*>(siblings[i]);
            if (reaches(sibling, clip, target) && hides(sibling, target, clip, places))
                return true;
        }
    }
    return false;
}

}  // namespace

bool isCovered(const QWidget* control) {
    Places places(control->window());
    return isCovered(control, places);
}

void keepKeysToWhatShows(QWidget* window) { new KeyKeeper(window); }

bool pressOnEnter(QAbstractButton* button, QKeyEvent* event) {
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || event->modifiers() != Qt::NoModifier)
        return false;
    event->accept();
    button->click();
    return true;
}

}  // namespace velmora::page
