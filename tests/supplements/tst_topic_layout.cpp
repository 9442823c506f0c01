// The six topic pages as the eye meets them, maximized and at their design size: the text
// of a document stands as far from the right edge of its frame as from the left, the scroll
// bar counted, and every frame lies whole inside the window, its lower border in view.
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using namespace velmora;

namespace {

struct TopicPage {
    const char* page;
    const char* viewer;
    const char* topic;  // a topic button that fills the viewer with a document longer than it
};

// clang-format off
const TopicPage kPages[] = {
    {"frmAminoAcids1", "rtfAmino", "cmdCysteine"},
    {"frmAminoAcids2", "rtfAmino", "cmdCarnitine"},
    {"frmAminoAcids3", "rtfAmino", "cmdDHEA"},
    {"frmSupplements", "rtfSupplements", "cmdAcetylLCarnitine"},
    {"frmSupplements2", "rtfSupplements", "cmdDHEA"},
    {"frmSupplements3", "rtfSupplements", "cmdProgesterone"},
};
// clang-format on

// Where the lines of `box` start and the edge they may run to, in the box's own pixels:
// the leftmost start of a line and the rightmost end of the room a line has.
std::pair<int, int> textEdges(QTextEdit* box) {
    qreal start = box->viewport()->width(), wrap = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            start = std::min(start, layout->position().x() + line.x());
            wrap = std::max(wrap, layout->position().x() + line.x() + line.width());
        }
    }
    const int origin = box->viewport()->x();
    return {origin + qRound(start), origin + qRound(wrap)};
}

}  // namespace

class TestTopicLayout : public QObject {
    Q_OBJECT

    test::WindowDriver driver;

private slots:
    void cleanup() { driver.stop(); }

    void pages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("mode");
        for (const TopicPage& p : kPages) {
            for (const char* mode : {page::placement::kMaximized, page::placement::kNormal}) {
                QTest::addRow("%s %s", p.page, mode == page::placement::kMaximized ? "maximized" : "design size")
                    << p.page << p.viewer << p.topic << QString::fromLatin1(mode);
            }
        }
    }

    // The text stands as far from the right edge of the frame around the viewer as from
    // its left edge, the scroll bar standing in the right margin; within 2 px.
    void documentMarginsAreEqual_data() { pages_data(); }
    void documentMarginsAreEqual() {
        QFETCH(QString, page);
        QFETCH(QString, viewer);
        QFETCH(QString, topic);
        QFETCH(QString, mode);
        driver.start(mode);
        platform::Form* window = driver.open(page);
        driver.click(window, topic);
        auto* box = driver.control<QTextEdit>(window, viewer);
        QApplication::processEvents();
        QVERIFY2(box->verticalScrollBar()->isVisible(), "the document is longer than the viewer");
        auto* frame = qobject_cast<QWidget*>(box->parent());
        const auto [start, wrap] = textEdges(box);
        const int left = box->mapTo(frame, QPoint(start, 0)).x();
        const int right = frame->width() - box->mapTo(frame, QPoint(wrap, 0)).x();
        QVERIFY2(std::abs(left - right) <= 2,
                 qPrintable(QStringLiteral("left %1 px, right %2 px").arg(left).arg(right)));
    }

    // Every frame of the page lies inside the window, its borders all in view.
    void framesLieInsideTheWindow_data() { pages_data(); }
    void framesLieInsideTheWindow() {
        QFETCH(QString, page);
        QFETCH(QString, mode);
        driver.start(mode);
        platform::Form* window = driver.open(page);
        QApplication::processEvents();
        QCOMPARE(bool(window->windowState() & Qt::WindowMaximized), mode == page::placement::kMaximized);
        for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
            const QRect at(frame->mapTo(window, QPoint()), frame->size());
            QVERIFY2(window->rect().contains(at), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                                 .arg(frame->objectName())
                                                                 .arg(at.x())
                                                                 .arg(at.y())
                                                                 .arg(at.width())
                                                                 .arg(at.height())
                                                                 .arg(window->width())
                                                                 .arg(window->height())));
        }
    }
};

VELMORA_TEST_MAIN(tst_topic_layout, TestTopicLayout)
#include "tst_topic_layout.moc"
