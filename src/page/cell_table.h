#pragma once

#include "page/design_scaler.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class QTextLayout;

namespace velmora::page {

class CellTable;

// One cell of a table: a text in a box of its own colours, outlined or not. It is no widget
// (a table of two hundred widgets takes longer to make and paint than the user should wait
// for); its table draws it. It keeps the name the window's description gives it, so that the
// window's code, the tests and screen readers find it by that name as they find a label.
class TableCell : public QObject {
    Q_OBJECT
public:
    CellTable* table() const;
    const QString& text() const { return text_; }
    // The font it is shown in now, at the size the window gives it.
    const QFont& font() const { return font_; }
    QColor background() const { return background_; }  // invalid: none, what lies beneath shows
    QColor foreground() const { return foreground_; }
    Qt::Alignment alignment() const { return alignment_; }
    bool outlined() const { return outlined_; }
    // Its box, in pixels of its table.
    QRect geometry() const { return geometry_; }
    // Where its text stands: its box, inside the outline where it has one.
    QRect contentsRect() const { return geometry_.marginsRemoved(margins()); }
    QMargins margins() const { return outlined_ ? QMargins(1, 1, 1, 1) : QMargins(); }
    // Its box in the design, twips of the table's parent, and its font's design size.
    QRect designRect() const { return design_; }
    double designPoints() const { return points_; }
    // Whether it shows its whole text in its box as it is now.
    bool showsWholeText() const;

private:
    friend class CellTable;
    TableCell(CellTable* table, const QString& name);

    QString text_;
    QFont designFont_;  // the font of the description, its size set as the window is placed
    QFont font_;
    double points_ = 0;
    QColor background_;
    QColor foreground_;
    Qt::Alignment alignment_;
    bool outlined_ = false;
    QRect design_;
    QRect geometry_;
    std::shared_ptr<const QTextLayout> layout_;  // its text set for font_ and its box; null until painted
};

// The cells of one table, drawn by one widget that covers them all. Where the table has no
// cell (a gap of its rows), what lies beneath shows.
class CellTable : public QWidget, public PlacesItsParts {
    Q_OBJECT
public:
    explicit CellTable(QWidget* parent);

    // A cell of the box `design` (twips, in the table's parent) holding `text` in `font`,
    // which is set at `points` times the window's scale.
    TableCell* addCell(const QString& name, const QRect& design, const QString& text, const QFont& font, double points,
                       const QColor& background, const QColor& foreground, Qt::Alignment alignment, bool outlined);
    const QList<TableCell*>& cells() const { return cells_; }
    // The box that holds every cell, twips in the table's parent: the table's own.
    QRect designRect() const;

    // The cells are placed for the scales of their window (the table itself at designRect(),
    // like any control), and measured within their outlines, as they are drawn.
    void placeParts(double sx, double sy, double pointScale) override;
    bool partsFit(double sx, double sy, double pointScale) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TableCell*> cells_;
};

}  // namespace velmora::page
