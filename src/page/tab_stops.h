#pragma once

#include <QStyledItemDelegate>

class QFont;
class QListWidget;

namespace velmora::page {

// Draws the lines of a list with tab stops at a fixed distance, so that lines whose
// columns a tab separates line up. The distance is given in twips of the design for the
// list's design font size, and grows and shrinks with the list's text when the window
// scales it; the lines themselves stay as they are (a line read back keeps its tabs).
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(int stopTwips, double designPoints, QObject* parent);

    // The distance between two tab stops, in pixels, for text in `font` on a screen of
    // `dpi` dots per inch.
    double stopDistance(const QFont& font, double dpi) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int stopTwips_;
    double designPoints_;
};

// Has `list` draw its lines with tab stops every `stopTwips` twips of the design, for text
// designed at `designPoints`.
void setTabStops(QListWidget* list, int stopTwips, double designPoints);

}  // namespace velmora::page
