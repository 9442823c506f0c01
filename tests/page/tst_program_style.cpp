#include "page/program_style.h"
#include "support/suite.h"

#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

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

// The program's style with Qt drawing the lines of lists itself, as the measure of how they
// must look.
class QtDrawnLines : public ProgramStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem)
            baseStyle()->drawControl(element, option, painter, widget);
        else
            ProgramStyle::drawControl(element, option, painter, widget);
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

    // A button shows its own colour on its face, with a raised edge (lighter above and to the
    // left, darker below and to the right) that turns sunken while it is pressed, and a dark
    // frame around it when it is the default button.
    void aButtonFaceShowsItsColourAndState_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("isDefault");
        for (const QColor& colour : {QColor(0xE0, 0xE0, 0xE0), QColor(0x00, 0x40, 0x00), QColor(0xDF, 0xEF, 0x80)}) {
            const QByteArray name = colour.name().toLatin1();
            QTest::newRow(QByteArray(name + " raised").constData()) << colour << false << false;
            QTest::newRow(QByteArray(name + " pressed").constData()) << colour << true << false;
            QTest::newRow(QByteArray(name + " default").constData()) << colour << false << true;
        }
    }
    void aButtonFaceShowsItsColourAndState() {
        QFETCH(QColor, colour);
        QFETCH(bool, pressed);
        QFETCH(bool, isDefault);
        ProgramStyle style;
        QPushButton button;
        button.setStyle(&style);
        button.setPalette(withButtonColour(colour));
        button.resize(80, 30);
        button.setDown(pressed);
        button.setDefault(isDefault);
        QImage face(button.size(), QImage::Format_RGB32);
        button.render(&face);
        const auto lightness = [&face](int x, int y) { return QColor(face.pixel(x, y)).lightness(); };
        QCOMPARE(QColor(face.pixel(40, 15)), colour);
        const int inset = isDefault ? 1 : 0;
        if (isDefault) {
            QVERIFY(lightness(0, 0) < colour.lightness());
            QVERIFY(lightness(79, 29) < colour.lightness());
        }
        const int topLeft = lightness(inset, 15);
        const int bottomRight = lightness(79 - inset, 15);
        if (pressed) {
            QVERIFY2(topLeft < bottomRight, "sunken: dark above and to the left");
        } else {
            QVERIFY2(topLeft > bottomRight, "raised: light above and to the left");
            QVERIFY(topLeft >= colour.lightness());
            QVERIFY(lightness(40, 29 - inset) < colour.lightness());
        }
    }

    // The mark of the button that has the keyboard focus is the dotted line a pen two pixels
    // wide draws inside its edge, dark on a light face and light on a dark one, pixel for
    // pixel: at any size, anywhere on the page, and on a painter that scales or smooths.
    void theFocusMarkIsAPensDottedLine_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("smooth");
        const QColor light(0xDF, 0xEF, 0x80), dark(0x00, 0x40, 0x00);
        QTest::newRow("light face") << light << QSize(80, 30) << QPoint(0, 0) << 1.0 << false;
        QTest::newRow("dark face") << dark << QSize(80, 30) << QPoint(0, 0) << 1.0 << false;
        QTest::newRow("odd size, placed on the page") << light << QSize(81, 31) << QPoint(7, 3) << 1.0 << false;
        QTest::newRow("on a maximized page") << dark << QSize(251, 47) << QPoint(40, 300) << 1.0 << false;
        QTest::newRow("too small for a mark") << light << QSize(6, 5) << QPoint(1, 1) << 1.0 << false;
        QTest::newRow("scaled") << light << QSize(80, 30) << QPoint(3, 3) << 1.5 << false;
        QTest::newRow("smoothed") << dark << QSize(80, 30) << QPoint(3, 3) << 1.0 << true;
    }
    void theFocusMarkIsAPensDottedLine() {
        QFETCH(QColor, face);
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        QFETCH(double, scale);
        QFETCH(bool, smooth);
        ProgramStyle style;
        QStyleOptionButton option;
        option.rect = QRect(at, size);
        option.palette = withButtonColour(face);
        const auto paint = [&](bool focused) {
            QImage image(420, 420, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, smooth);
            painter.scale(scale, scale);
            option.state = QStyle::State_Enabled | (focused ? QStyle::State_HasFocus : QStyle::State_None);
            style.drawControl(QStyle::CE_PushButton, &option, &painter);
            if (!focused) {
                painter.setPen(QPen(face.lightnessF() > 0.5 ? Qt::black : Qt::white, 2, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(QRectF(option.rect).adjusted(3.5, 3.5, -3.5, -3.5));
            }
            return image;
        };
        // Twice: the second mark of a size is drawn from what the first found.
        for (int time = 0; time < 2; ++time)
            QCOMPARE(paint(true), paint(false));
    }

    // A line of a list looks as Qt draws it, to the pixel, in every state a line can be in:
    // the style draws a line whose text fits from its text kept laid out, and leaves the rest
    // to Qt. The same text comes back in another font, width and alignment, each drawn twice.
    void aListLineIsDrawnAsQtDrawsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("withIcon");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const QString acne = QStringLiteral("Acne");
        const QString longer = QStringLiteral("Zinc deficiency (taste, smell)");
        QTest::newRow("a word") << acne << false << 240 << left << false << false;
        QTest::newRow("the word in bold") << acne << true << 240 << left << false << false;
        QTest::newRow("the word on a narrower line") << acne << false << 181 << left << false << false;
        QTest::newRow("the word centred") << acne << false << 181 << int(Qt::AlignCenter) << false << false;
        QTest::newRow("the word centred on a wider line")
            << acne << false << 240 << int(Qt::AlignCenter) << false << false;
        QTest::newRow("the word at the right, at the top")
            << acne << false << 181 << int(Qt::AlignRight | Qt::AlignTop) << false << false;
        QTest::newRow("right to left") << acne << false << 181 << left << true << false;
        QTest::newRow("a longer line") << longer << false << 400 << left << false << false;
        QTest::newRow("the longer line cut short") << longer << false << 90 << left << false << false;
        QTest::newRow("lines of their own")
            << QStringLiteral("Heart\nand vessels") << false << 240 << left << false << false;
        QTest::newRow("a tab and accents")
            << QStringLiteral("Caf\u00e9\tcr\u00e8me") << false << 240 << left << false << false;
        QTest::newRow("with an icon") << acne << false << 240 << left << false << true;
    }
    void aListLineIsDrawnAsQtDrawsIt() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, width);
        QFETCH(int, alignment);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, withIcon);
        const QList<QStyle::State> states = {
            QStyle::State_Enabled | QStyle::State_Active,
            QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected,
            QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus,
            QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected | QStyle::State_HasFocus,
            QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus,
            QStyle::State_Active | QStyle::State_Selected,
        };
        const auto drawn = [&](QStyle* style, QStyle::State state) {
            QListWidget list;
            list.setStyle(style);
            QFont font = list.font();
            font.setPointSize(13);
            font.setBold(bold);
            list.setFont(font);
            list.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            auto* item = new QListWidgetItem(text, &list);
            item->setTextAlignment(Qt::Alignment(alignment));
            if (withIcon) {
                QPixmap icon(16, 16);
                icon.fill(Qt::darkGreen);
                item->setIcon(QIcon(icon));
            }
            QStyleOptionViewItem option;
            option.initFrom(&list);
            option.widget = &list;
            option.font = list.font();
            option.fontMetrics = QFontMetrics(option.font);
            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.decorationSize = list.iconSize();
            option.showDecorationSelected = style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr,
                                                             &list);
            option.state = state;
            option.rect = QRect(3, 2, width, QFontMetrics(font).height() + 2);
            QImage image(width + 6, option.rect.height() + 4, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            list.itemDelegate()->paint(&painter, option, list.model()->index(0, 0));
            return image;
        };
        ProgramStyle kept;
        QtDrawnLines qt;
        for (const QStyle::State state : states) {
            const QImage measure = drawn(&qt, state);
            for (int pass = 0; pass < 2; ++pass)
                QCOMPARE(drawn(&kept, state), measure);
        }
    }

    // A box's plain frame is Fusion's, pixel for pixel, at any size.
    void aPlainFrameIsFusions_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(20, 12);
        QTest::newRow("large, odd") << QSize(571, 243);
    }
    void aPlainFrameIsFusions() {
        QFETCH(QSize, size);
        const auto drawn = [size](QStyle* style) {
            QPlainTextEdit box;
            box.setStyle(style);
            box.setPalette(withButtonColour(QColor(0xC0, 0xFF, 0xFF)));
            box.resize(size);
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::magenta);
            box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ProgramStyle style;
        QCOMPARE(drawn(&style), drawn(fusion.get()));
    }

    // A text field shows its base colour up to its one-pixel frame, drawn in the outline's
    // colour (the highlight's while it has the focus), or to its edge when it has none.
    void aTextFieldFillsToItsFrame_data() {
        QTest::addColumn<bool>("framed");
        QTest::addColumn<bool>("focused");
        QTest::newRow("framed") << true << false;
        QTest::newRow("framed, with the focus") << true << true;
        QTest::newRow("without a frame") << false << false;
    }
    void aTextFieldFillsToItsFrame() {
        QFETCH(bool, framed);
        QFETCH(bool, focused);
        ProgramStyle style;
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE0));
        palette.setColor(QPalette::Window, QColor(0x00, 0x40, 0x00));
        QStyleOptionFrame field;
        field.rect = QRect(0, 0, 120, 30);
        field.palette = palette;
        field.lineWidth = framed ? 2 : 0;
        field.state = QStyle::State_Enabled | (focused ? QStyle::State_HasFocus : QStyle::State_None);
        QImage image(field.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &field, &painter);
        painter.end();
        const QColor base = palette.color(QPalette::Base);
        const QColor edge = !framed   ? base
                            : focused ? palette.color(QPalette::Highlight).darker(125)
                                      : palette.color(QPalette::Window).darker(140);
        for (const QPoint& at : {QPoint(0, 0), QPoint(60, 0), QPoint(0, 15), QPoint(119, 29), QPoint(119, 15)})
            QCOMPARE(image.pixel(at), edge.rgb());
        for (const QPoint& at : {QPoint(1, 1), QPoint(60, 15), QPoint(118, 28)})
            QCOMPARE(image.pixel(at), base.rgb());
    }

    // A scroll bar is drawn in solid fills: a flat track lighter than the button colour, a
    // raised thumb of the button colour while there is anything to scroll, and raised arrow
    // buttons that sink while pressed, their arrows greyed on a bar with nothing to scroll.
    void aScrollBarIsDrawnInSolidFills_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("vertical") << Qt::Vertical << true << false;
        QTest::newRow("vertical, arrow pressed") << Qt::Vertical << true << true;
        QTest::newRow("vertical, nothing to scroll") << Qt::Vertical << false << false;
        QTest::newRow("horizontal") << Qt::Horizontal << true << false;
        QTest::newRow("horizontal, arrow pressed") << Qt::Horizontal << true << true;
    }
    void aScrollBarIsDrawnInSolidFills() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(bool, scrolls);
        QFETCH(bool, pressed);
        ProgramStyle style;
        const QColor face(0xC0, 0xC0, 0xC0);
        QStyleOptionSlider bar;
        bar.palette.setColor(QPalette::Button, face);
        bar.palette.setColor(QPalette::ButtonText, Qt::black);
        bar.orientation = orientation;
        // Tall enough that Qt would fill a shaded track on its threads.
        bar.rect = orientation == Qt::Vertical ? QRect(0, 0, 16, 400) : QRect(0, 0, 400, 16);
        bar.state = QStyle::State_Enabled |
                    (orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
        bar.minimum = 0;
        bar.maximum = scrolls ? 100 : 0;
        bar.pageStep = 20;
        bar.sliderPosition = bar.sliderValue = 0;
        bar.subControls = QStyle::SC_All;
        if (pressed) {
            bar.activeSubControls = QStyle::SC_ScrollBarAddLine;
            bar.state |= QStyle::State_Sunken;
        }
        QImage image(bar.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter);
        painter.end();
        const auto rectOf = [&](QStyle::SubControl part) {
            return style.subControlRect(QStyle::CC_ScrollBar, &bar, part, nullptr);
        };
        const auto lightness = [&image](QPoint at) { return QColor(image.pixel(at)).lightness(); };

        // The track, where the thumb is not (the whole groove when there is no thumb), in
        // one colour along its whole length.
        const QRect thumb = rectOf(QStyle::SC_ScrollBarSlider);
        const QRect page = rectOf(scrolls ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarGroove);
        QVERIFY(!page.isEmpty());
        const QRgb track = image.pixel(page.center());
        QVERIFY(QColor(track).lightness() > face.lightness());
        for (int step = 1; step < 8; ++step) {
            const QPoint at = orientation == Qt::Vertical
                                  ? QPoint(page.center().x(), page.top() + page.height() * step / 8)
                                  : QPoint(page.left() + page.width() * step / 8, page.center().y());
            QCOMPARE(image.pixel(at), track);
        }
        if (scrolls) {
            QCOMPARE(QColor(image.pixel(thumb.center())), face);
            QVERIFY2(lightness(thumb.topLeft()) > lightness(thumb.bottomRight()), "raised thumb");
        } else {
            QCOMPARE(image.pixel(thumb.center()), track);
        }

        // The arrow buttons: the arrow at the centre, the edge raised or sunk.
        const QRect button = rectOf(QStyle::SC_ScrollBarAddLine);
        const QRect other = rectOf(QStyle::SC_ScrollBarSubLine);
        QVERIFY(!button.isEmpty() && !other.isEmpty());
        const QPoint tip = pressed ? button.center() + QPoint(1, 1) : button.center();
        if (scrolls)
            QCOMPARE(QColor(image.pixel(tip)), QColor(Qt::black));
        else
            QVERIFY(image.pixel(tip) != QColor(Qt::black).rgb() && image.pixel(tip) != face.rgb());
        if (pressed)
            QVERIFY2(lightness(button.topLeft()) < lightness(button.bottomRight()), "sunken arrow button");
        else
            QVERIFY2(lightness(button.topLeft()) > lightness(button.bottomRight()), "raised arrow button");
        QVERIFY2(lightness(other.topLeft()) > lightness(other.bottomRight()), "the other arrow button stays raised");
        QCOMPARE(QColor(image.pixel(other.left() + 3, other.top() + 3)), face);
    }
};

VELMORA_TEST_MAIN(tst_program_style, TestProgramStyle)
#include "tst_program_style.moc"
