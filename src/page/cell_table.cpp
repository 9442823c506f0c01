/*
 * Draws a table of text cells as one widget and presents each cell to screen readers as an object
 * of its own. addCell records a cell's design; placeParts turns the designs into pixel boxes and
 * fonts for the window's scales, and paintEvent draws from those, so a cell not yet placed is not
 * painted. A cell keeps its text layout from one painting to the next until placeParts finds it
 * out of date. partsFit tries scales without changing the cells.
 */
#include "page/cell_table.h"

#include "page/text_fit.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace velmora::page {

namespace {

// A cell as a screen reader meets it: a cell of its table, named by its text.
class CellAccess : public QAccessibleObject {
public:
    explicit CellAccess(TableCell* cell) : QAccessibleObject(cell) {}

    TableCell* cell() const { return static_cast<TableCell*>(object()); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(cell()->table()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    // simplified() turns line breaks and runs of blanks into single blanks, so a text set on two
    // lines is read as one phrase.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? cell()->text().simplified() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        // A cell is no widget and has no visibility of its own, so it follows its table's.
        s.invisible = !cell()->table()->isVisible();
        return s;
    }
    QRect rect() const override {
        const CellTable* table = cell()->table();
        return QRect(table->mapToGlobal(cell()->geometry().topLeft()), cell()->geometry().size());
    }
};

// A table as a screen reader meets it: its cells, in the order of its rows.
class TableAccess : public QAccessibleWidget {
public:
    explicit TableAccess(CellTable* table) : QAccessibleWidget(table, QAccessible::Table) {}

    const CellTable* table() const { return static_cast<const CellTable*>(widget()); }
    int childCount() const override { return int(table()->cells().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<TableCell*>& cells = table()->cells();
        return index >= 0 && index < cells.size() ? QAccessible::queryAccessibleInterface(cells[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(table()->cells().indexOf(qobject_cast<TableCell*>(child->object()))) : -1;
    }
};

// Qt calls this with the name of an object's class; null for a name not known here lets it go on
// looking. The interface returned belongs to Qt, which deletes it.
QAccessibleInterface* tableAccess(const QString& className, QObject* object) {
    if (!object)
        return nullptr;
    if (className == QLatin1String(CellTable::staticMetaObject.className()))
        return new TableAccess(static_cast<CellTable*>(object));
    if (className == QLatin1String(TableCell::staticMetaObject.className()))
        return new CellAccess(static_cast<TableCell*>(object));
    return nullptr;
}

}  // namespace

// The table is the parent, so it deletes its cells, and table() can cast the parent back without a
// test.
TableCell::TableCell(CellTable* table, const QString& name) : QObject(table) { setObjectName(name); }

CellTable* TableCell::table() const { return static_cast<CellTable*>(parent()); }

bool TableCell::showsWholeText() const {
    return text_fit::fitsIn(text_, font_, table(), contentsRect().size(), false, alignment_);
}

CellTable::CellTable(QWidget* parent) : QWidget(parent) {
    // Clicks go through its gaps to what lies beneath (a button set in a gap of the table), and
    // its cells take none.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The initialiser of the static runs once, with the first table made, so later tables do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(tableAccess);
        return true;
    }();
    Q_UNUSED(installed);
}

TableCell* CellTable::addCell(const QString& name, const QRect& design, const QString& text, const QFont& font,
                              double points, const QColor& background, const QColor& foreground,
                              Qt::Alignment alignment, bool outlined) {
    auto* cell = new TableCell(this, name);
    cell->design_ = design;
    cell->text_ = text;
    cell->designFont_ = font;
    cell->font_ = font;
    cell->points_ = points;
    cell->background_ = background;
    cell->foreground_ = foreground;
    cell->alignment_ = alignment;
    cell->outlined_ = outlined;
    cells_.append(cell);
    return cell;
}

QRect CellTable::designRect() const {
    QRect box;
    for (const TableCell* cell : cells_)
        box = box.united(cell->design_);
    return box;
}

void CellTable::placeParts(double sx, double sy, double pointScale) {
    // The designs are measured in the table's parent, the pixel boxes in the table, so the table's
    // own corner is taken off: at a scale of 0.1 a cell at 1500 in a table at 1000 lands at 150 -
    // 100 = 50.
    const QPoint origin = scaledRect(designRect(), sx, sy).topLeft();
    // Cells of one kind share one font, made once for each placing.
    QList<QFont> made;
    for (TableCell* cell : std::as_const(cells_)) {
        const QRect box = scaledRect(cell->design_, sx, sy).translated(-origin);
        QFont font = cell->designFont_;
        // Qt does not accept a point size of zero or less, hence the floor: 8 points at a scale of
        // 0.1 become 1, not 0.8.
        font.setPointSizeF(std::max(1.0, cell->points_ * pointScale));
        if (const auto same = std::find(made.cbegin(), made.cend(), font); same != made.cend())
            font = *same;
        else
            made.append(font);
        // Compared before the new box and font are stored below. Lines are broken to the width, so
        // a change of height or place alone keeps the layout.
        if (box.width() != cell->geometry_.width() || font != cell->font_)
            cell->layout_.reset();
        cell->geometry_ = box;
        cell->font_ = font;
    }
    update();
}

bool CellTable::partsFit(double sx, double sy, double pointScale) const {
    for (const TableCell* cell : cells_) {
        if (cell->text_.isEmpty() || cell->points_ <= 0)
            continue;
        QFont font = cell->designFont_;
        font.setPointSizeF(std::max(1.0, cell->points_ * pointScale));
        // Measured within its outline, as it is set there: the layout that measures it draws it.
        const QSize box = scaledRect(cell->design_, sx, sy).size().shrunkBy(cell->margins());
        if (!text_fit::fitsIn(cell->text_, font, this, box, false, cell->alignment_))
            return false;
    }
    return true;
}

void CellTable::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    for (TableCell* cell : std::as_const(cells_)) {
        if (!cell->geometry_.intersects(exposed))
            continue;
        if (cell->background_.isValid())
            painter.fillRect(cell->geometry_, cell->background_);
        if (cell->outlined_)
            text_fit::drawOutline(painter, cell->geometry_.adjusted(0, 0, -1, -1), Qt::black);
        if (cell->text_.isEmpty())
            continue;
        const QRect box = cell->contentsRect();
        // Made at the first painting after a change, so a cell that is not exposed costs no
        // layout.
        if (!cell->layout_)
            cell->layout_ = text_fit::layoutOf(cell->text_, cell->font_, this, box.width(), cell->alignment_);
        // Text too large for its box is cut at the box's edge, sparing the outline and the cells
        // beside it. The clip is lifted afterwards, or the next cell's background would be cut to
        // this box.
        painter.setClipRect(box);
        painter.setPen(cell->foreground_);
        cell->layout_->draw(&painter, box.topLeft());
        painter.setClipping(false);
    }
}

}  // namespace velmora::page
