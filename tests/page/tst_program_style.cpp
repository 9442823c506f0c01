#include "page/program_style.h"
#include "support/suite.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>

using velmora::page::ProgramStyle;

namespace {

// Stands for the style that really draws: notes the identity of each palette it is handed.
class RecordingStyle : public QProxyStyle {
public:
    mutable QList<qint64> keys;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        keys.append(option->palette.cacheKey());
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QPalette withButtonColour(const QColor& colour) {
    QPalette palette;
    palette.setColor(QPalette::Button, colour);
    return palette;
}

}  // namespace

class TestProgramStyle : public QObject {
    Q_OBJECT
private slots:
    // What the style caches is keyed by the palette's identity: equal colours must give one
    // identity, other colours another.
    void equalColoursShareOnePalette() {
        const QPalette a = withButtonColour(QColor(0xDF, 0xEF, 0x80));
        const QPalette b = withButtonColour(QColor(0xDF, 0xEF, 0x80));
        QVERIFY(a.cacheKey() != b.cacheKey());
        QCOMPARE(ProgramStyle::shared(a).cacheKey(), ProgramStyle::shared(b).cacheKey());
        const QPalette other = withButtonColour(QColor(0xC0, 0xFF, 0xFF));
        QVERIFY(ProgramStyle::shared(other).cacheKey() != ProgramStyle::shared(a).cacheKey());
    }

    // Two buttons of two windows with the same colours are drawn from one palette, and each
    // keeps its own palette afterwards.
    void buttonsOfEqualColoursDrawFromOnePalette() {
        auto* recorder = new RecordingStyle;
        ProgramStyle style(recorder);
        QPushButton first("Close");
        QPushButton second("Close");
        for (QPushButton* button : {&first, &second}) {
            button->setStyle(&style);
            button->setPalette(withButtonColour(QColor(0xDF, 0xEF, 0x80)));
            button->resize(60, 22);
        }
        const qint64 ownKey = first.palette().cacheKey();
        QVERIFY(ownKey != second.palette().cacheKey());
        QPixmap canvas(60, 22);
        first.render(&canvas);
        const qsizetype firstDraws = recorder->keys.size();
        second.render(&canvas);
        QVERIFY(firstDraws > 0);
        QCOMPARE(recorder->keys.mid(firstDraws), recorder->keys.first(firstDraws));
        QCOMPARE(first.palette().cacheKey(), ownKey);
    }
};

VELMORA_TEST_MAIN(tst_program_style, TestProgramStyle)
#include "tst_program_style.moc"
