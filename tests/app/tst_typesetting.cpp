// How the windows set their texts, checked on every window the program has.
#include "app.h"
#include "description/reader.h"
#include "description/supplement_cautions.h"
#include "food_selector/display_table.h"
#include "page/cell_table.h"
#include "page/design_scaler.h"
#include "page/placement.h"
#include "page/text_fit.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using namespace velmora;
using namespace velmora::platform;
using namespace velmora::description;
using namespace velmora::page;

namespace {

QStringList describedWindows() {
    QStringList names = Descriptions::builtIn().names();
    names.sort();
    return names;
}

// The windows that may take a smaller text size, with their factor.
QHash<QString, double> listedFallbacks() {
    QHash<QString, double> listed;
    const QString text = QString::fromUtf8(test::readFile(VELMORA_TEST_DATA "/text_fallbacks.txt"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() == 2 && !words[0].startsWith(QLatin1Char('#')))
            listed.insert(words[0], words[1].toDouble());
    }
    return listed;
}

}  // namespace

class TestTypesetting : public QObject {
    Q_OBJECT
private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    void everyLabelShowsItsWholeTextAtOneSize_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    // At the designed size every label shows its whole text at its designed font
    // size, lines at the designed line height; a window whose boxes cannot hold
    // their texts even so is listed with the one factor all its texts take.
    void everyLabelShowsItsWholeTextAtOneSize() {
        QFETCH(QString, name);
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        auto* scaler = window->findChild<DesignScaler*>();
        QVERIFY(scaler);
        QCOMPARE(window->size().width(), scaler->designClientPixels().width());

        const QHash<QString, double> listed = listedFallbacks();
        const double factor = scaler->textFactor();
        if (!listed.contains(name)) {
            QVERIFY2(factor == 1.0, qPrintable(QString("%1 cannot show its texts at the designed size and takes the "
                                                       "factor %2; it is not among the listed windows")
                                                   .arg(name)
                                                   .arg(factor)));
        } else {
            QVERIFY2(factor < 1.0, qPrintable(QString("%1 shows every text at the designed size now: remove it "
                                                      "from text_fallbacks.txt")
                                                  .arg(name)));
            QVERIFY2(
                qFuzzyCompare(factor, listed.value(name)),
                qPrintable(
                    QString("%1 takes the factor %2, listed is %3").arg(name).arg(factor).arg(listed.value(name))));
        }

        const double dpi = window->screen()->logicalDotsPerInchY();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const auto design = scaler->designOf(label);
            if (!design || design->fontPoints <= 0 || label->text().isEmpty())
                continue;
            // A label that sets itself to fit its box (a caution band) takes a size of its own.
            QVERIFY2(design->mostPoints > 0 ||
                         qAbs(label->font().pointSizeF() - design->fontPoints * 96.0 / dpi * factor) < 0.01,
                     qPrintable(QString("%1 is at %2 pt").arg(label->objectName()).arg(label->font().pointSizeF())));
            QVERIFY2(text_fit::fits(label),
                     qPrintable(QString("%1 needs %2 px for its text, its box is %3 px high")
                                    .arg(label->objectName())
                                    .arg(text_fit::wrappedHeight(label->text(), label->font(), label,
                                                                 label->contentsRect().width()))
                                    .arg(label->contentsRect().height())));
        }
        // The cells a table draws are set as labels are.
        for (const page::TableCell* cell : window->findChildren<page::TableCell*>()) {
            if (cell->text().isEmpty())
                continue;
            QVERIFY2(qAbs(cell->font().pointSizeF() - cell->designPoints() * 96.0 / dpi * factor) < 0.01,
                     qPrintable(QString("%1 is at %2 pt").arg(cell->objectName()).arg(cell->font().pointSizeF())));
            QVERIFY2(cell->showsWholeText(),
                     qPrintable(QString("%1 does not show its whole text").arg(cell->objectName())));
        }
    }

    void everyButtonCaptionKeepsItsMargins_data() { everyLabelShowsItsWholeTextAtOneSize_data(); }
    // At the designed size every caption of a button keeps 5 px free on either side for the
    // button's frame and focus mark: on one line, or wrapped where the button is tall enough
    // for the lines it takes. A caption is set smaller than its button's font only where
    // that font does not fit, and never below half of it.
    void everyButtonCaptionKeepsItsMargins() {
        QFETCH(QString, name);
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        constexpr int kMargin = 5;
        // Measured as a button draws its caption: the screen's metrics of the font.
        const auto fits = [](const QPushButton* button, const QFont& font) {
            const int room = button->width() - 2 * kMargin;
            if (QFontMetricsF(font, button).horizontalAdvance(button->text()) <= room)
                return true;
            const QRect lines = QFontMetrics(font, button)
                                    .boundingRect(QRect(0, 0, room, 10000), Qt::AlignHCenter | Qt::TextWordWrap,
                                                  button->text());
            return lines.width() <= room && lines.height() <= button->height();
        };
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text().isEmpty())
                continue;
            const QFont own = button->font();
            const QFont shown = text_fit::captionFont(button);
            QVERIFY2(fits(button, shown), qPrintable(QString("%1: \"%2\" at %3 pt does not fit %4 x %5 px")
                                                         .arg(button->objectName(), button->text())
                                                         .arg(shown.pointSizeF())
                                                         .arg(button->width())
                                                         .arg(button->height())));
            if (fits(button, own)) {
                QCOMPARE(shown, own);
            } else {
                QVERIFY2(shown.pointSizeF() < own.pointSizeF() && shown.pointSizeF() >= own.pointSizeF() / 2,
                         qPrintable(QString("%1 at %2 pt").arg(button->objectName()).arg(shown.pointSizeF())));
            }
        }
    }

    // What the eye sees: the letters of a caption too wide for its button at the design's
    // font stand clear of the margins on either side, 5 px at the designed size and in
    // proportion on a larger page, with the button focused (its mark inside the frame).
    void longCaptionsAreDrawnClearOfTheirMargins_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("scale");  // of the window's design size
        QTest::newRow("Bonus Offer") << "frmPriceList"
                                     << "cmdBonus" << 1.0;
        QTest::newRow("salt in the body") << "frmMenu"
                                          << "cmdSalt3" << 1.0;
        QTest::newRow("clinical implication") << "frmMenu"
                                              << "cmdSalt8" << 1.0;
        QTest::newRow("salt in the body, larger") << "frmMenu"
                                                  << "cmdSalt3" << 1.6;
        QTest::newRow("Close of the path window") << "frmPath"
                                                  << "cmdClose" << 1.0;
        QTest::newRow("Close of Refined Foods") << "frmRefinedFoods"
                                                << "cmdCloseRefinedFoods" << 1.0;
    }
    void longCaptionsAreDrawnClearOfTheirMargins() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(double, scale);
        Form* form = Forms::instance().load(window);
        QVERIFY(form);
        auto* scaler = form->findChild<DesignScaler*>();
        form->setWindowState(Qt::WindowNoState);
        form->resize(scaler->designClientPixels() * scale);
        QCOMPARE(form->size(), scaler->designClientPixels() * scale);
        auto* pushButton = form->findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form, velmora::test::kEventsComeWithin));
        pushButton->setFocus();
        QVERIFY(pushButton->hasFocus());

        // The caption's letters: what differs from the same button without its caption.
        const QImage drawn = pushButton->grab().toImage();
        const QString caption = pushButton->text();
        pushButton->setText(QString());
        const QImage bare = pushButton->grab().toImage();
        pushButton->setText(caption);
        QRect ink;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != bare.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!ink.isEmpty());
        const int margin = std::max(5, qRound(5 * scale));
        QVERIFY2(ink.left() >= margin && ink.right() < pushButton->width() - margin,
                 qPrintable(QString("\"%1\" is drawn from %2 to %3 px on a button %4 px wide")
                                .arg(caption)
                                .arg(ink.left())
                                .arg(ink.right())
                                .arg(pushButton->width())));
        // One whole line, not lines cut off by the button's edges.
        QVERIFY2(ink.top() > 2 && ink.bottom() < pushButton->height() - 3,
                 qPrintable(QString("\"%1\" is drawn from %2 to %3 px on a button %4 px high")
                                .arg(caption)
                                .arg(ink.top())
                                .arg(ink.bottom())
                                .arg(pushButton->height())));
    }

    // The one factor of a window's texts is the largest hundredth from 1 down to 0.51 at
    // which every text fits (0.5 when none does), whatever size the user gives the window:
    // the same factor as trying each hundredth in turn from the top.
    void theTextFactorIsTheLargestHundredthThatFits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("wide");  // the window's size against its design size
        QTest::addColumn<double>("high");
        const QStringList windows{"frmRDAFem", "frmAntioxidants1", "frmAntioxidants2", "frmSprouts", "frmMenu"};
        const QList<std::pair<double, double>> sizes{{1, 1},     {1.62, 1.4}, {1.3, 1.3},  {0.9, 0.9}, {0.8, 1},
                                                     {1, 0.8},   {0.75, 0.7}, {0.6, 0.6},  {0.5, 0.5}, {2, 0.7},
                                                     {0.7, 1.6}, {0.3, 0.3},  {0.97, 0.95}};
        for (const QString& name : windows) {
            for (const auto& [wide, high] : sizes)
                QTest::addRow("%s at %.2f x %.2f", qPrintable(name), wide, high) << name << wide << high;
        }
    }
    void theTextFactorIsTheLargestHundredthThatFits() {
        QFETCH(QString, name);
        QFETCH(double, wide);
        QFETCH(double, high);
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        auto* scaler = window->findChild<DesignScaler*>();
        QVERIFY(scaler);
        const QSize design = scaler->designClientPixels();
        window->resize(qRound(design.width() * wide),
                       window->height() - design.height() + qRound(design.height() * high));
        scaler->apply();
        double largest = 0.5;
        for (int percent = 100; percent > 50; --percent) {
            if (scaler->textsFit(percent / 100.0)) {
                largest = percent / 100.0;
                break;
            }
        }
        QCOMPARE(scaler->textFactor(), largest);
    }

    // A text set at the designed line height takes whole lines of ascent plus
    // descent, and a word too wide for its box does not count as fitting.
    void textsTakeWholeDesignedLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");  // -1: cannot show whole
        QTest::addColumn<bool>("boldLeads");
        QTest::newRow("one line") << "Refined Foods" << 300 << 1 << false;
        QTest::newRow("two lines") << "Refined Foods may create a Potassium deficiency" << 200 << 2 << false;
        QTest::newRow("word too wide") << "Phenylalanine" << 40 << -1 << false;
        QTest::newRow("a line break") << "Zinc: Take it apart.\nIron: Keep it away." << 300 << 2 << false;
        // Set in bold, a lead takes more room: the line that fits in regular type wraps.
        const QString lead = "Magnesium, Calcium and Zinc: Take them apart.";
        const int regular = int(std::ceil(QFontMetricsF(QFont("Times New Roman", 12)).horizontalAdvance(lead))) + 1;
        QTest::newRow("a regular lead") << lead << regular << 1 << false;
        QTest::newRow("a bold lead") << lead << regular << 2 << true;
    }
    void textsTakeWholeDesignedLines() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(bool, boldLeads);
        QLabel label;
        QFont font("Times New Roman");
        font.setPixelSize(16);
        // Liberation Serif (for Times New Roman): ascent 14.27 px, 14 on screen,
        // plus descent 3.47 px, 3 on screen.
        QCOMPARE(text_fit::lineHeight(font, &label), 17);
        const int height = text_fit::wrappedHeight(text, font, &label, width, boldLeads);
        QCOMPARE(height, lines < 0 ? -1 : lines * 17);
    }

    void captionsLeaveRoomForContents_data() { everyLabelShowsItsWholeTextAtOneSize_data(); }
    // A frame's caption sits on its top border; nothing in the frame lies under
    // it.
    void captionsLeaveRoomForContents() {
        QFETCH(QString, name);
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
            if (frame->title().isEmpty())
                continue;
            const QRect caption = text_fit::captionArea(frame);
            QVERIFY(!caption.isEmpty());
            QVERIFY(frame->rect().contains(caption));
            for (QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                QVERIFY2(!child->geometry().intersects(caption),
                         qPrintable(
                             QString("%1 lies under the caption of %2").arg(child->objectName(), frame->objectName())));
            }
            // The border line runs through the caption, not below it.
            const QImage image = frame->grab().toImage();
            const int line = caption.height() / 2;
            const QColor background = frame->palette().color(frame->backgroundRole());
            QVERIFY(QColor(image.pixel(caption.right() + 3, line)) != background);
            QCOMPARE(QColor(image.pixel(caption.right() + 3, caption.bottom() + 2)), background);
        }
    }

    void buttonsStandInsideTheirFrameOrClearOfIt_data() { everyLabelShowsItsWholeTextAtOneSize_data(); }
    // At the designed size a button over a bordered frame or box lies wholly within it or
    // wholly outside it: never across its edge, covering a corner or hanging past it. A button
    // of a frame the window shows later (a help frame) is checked in its frame.
    void buttonsStandInsideTheirFrameOrClearOfIt() {
        QFETCH(QString, name);
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        const QStringList faults = faultsOverBorders(
            window, window->findChildren<QAbstractButton*>(),
            [window](QAbstractButton* button, const Bordered& border) {
                const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
                if (!at.intersects(border.outer) || border.outer.contains(at))
                    return QString();
                return QStringLiteral("%1 (%2) lies across the edge of %3 (%4)")
                    .arg(button->objectName(), shown(at), border.widget->objectName(), shown(border.outer));
            });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void controlsKeepClearOfBorderLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("moved");  // a fixture: cmdNext put back where it stood before
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name << QRect();
        // The page grew for its cautions and took its buttons down onto the border line.
        QTest::newRow("fixture: the second diabetes page's \">\" on the border line")
            << "frmDiabetes2" << QRect(11280, 8295, 495, 330);
    }
    // At the designed size a button, box or list inside a bordered frame or box keeps at least
    // 3 px from its border line on every side, so that no line runs along its edge or under
    // it. A window whose design puts a control on a line is listed with it in
    // on_border_lines.txt.
    void controlsKeepClearOfBorderLines() {
        QFETCH(QString, name);
        QFETCH(QRect, moved);
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        if (!moved.isEmpty()) {
            auto* next = window->findChild<QWidget*>("cmdNext");
            window->findChild<DesignScaler*>()->setDesignRect(next, moved);
            const QStringList faults = borderLineFaults(window, {});
            QVERIFY2(faults.size() == 1 && faults.first().startsWith("cmdNext"), qPrintable(faults.join('\n')));
            return;
        }
        const QStringList faults = borderLineFaults(window, listedOnBorderLines().values(name));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void notesStandClearOfBorders_data() { everyLabelShowsItsWholeTextAtOneSize_data(); }
    // At the designed size the text of a label over a bordered frame or box stands inside its
    // border or wholly outside it: no note is written on a border line. What counts is the
    // text as set: across, its letters, which stay within the side lines; down, its lines, each
    // a line's height with its descent, which keep a pixel clear of the lines above and below.
    // A label's box may reach under a border its text stays clear of.
    void notesStandClearOfBorders() {
        QFETCH(QString, name);
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        QList<QLabel*> notes = window->findChildren<QLabel*>();
        notes.removeIf([](const QLabel* label) { return label->text().trimmed().isEmpty(); });
        QHash<QLabel*, QRect> set;  // where a label's text is set, found for a label whose box reaches a border line
        const QStringList faults = faultsOverBorders(window, notes, [&](QLabel* label, const Bordered& border) {
            const QRect box(label->mapTo(window, QPoint(0, 0)), label->size());
            const QRect clear = border.inner.adjusted(0, 1, 0, -1);
            if (!box.intersects(border.outer) || clear.contains(box))
                return QString();
            if (!set.contains(label)) {
                // Across, what it draws; down, its lines, each a line's height.
                const QRect drawn = inkOf(label);
                const int height = text_fit::wrappedHeight(label->text(), label->font(), label,
                                                           label->contentsRect().width());
                set.insert(label, QRect(box.left() + drawn.left(), box.top() + label->contentsRect().top(),
                                        drawn.width(), height));
            }
            const QRect text = set.value(label);
            if (!text.intersects(border.outer) || clear.contains(text))
                return QString();
            return QStringLiteral("the text of %1 (%2) lies on the border of %3 (inside it: %4)")
                .arg(label->objectName(), shown(text), border.widget->objectName(), shown(border.inner));
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void cautionNotesAreSetAsTheTextTheyQualify_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("notePoints");   // a fixture: the note's size, its paragraph at 12 pt
        QTest::addColumn<QRect>("noteBox");       // the fixture note's box, its paragraph's 10, 10, 200, 68
        QTest::addColumn<QStringList>("faults");  // what the rule finds in the fixture
        for (const QString& name : describedWindows())
            QTest::newRow(qPrintable(name)) << name << 0.0 << QRect() << QStringList();
        // Starting where the paragraph's box ends, and set smaller though its box has room.
        QTest::newRow("fixture: a small note flush under its paragraph")
            << QString() << 10.0 << QRect(10, 78, 200, 60)
            << QStringList{"is set at 10 pt under Paragraph at 12 pt; it fits at 12 pt", "px below"};
        // A box of two lines at 12 pt for three lines of the note: set smaller, yet not as
        // large as the box allows.
        QTest::newRow("fixture: a note set smaller than its box allows")
            << QString() << 8.0 << QRect(10, 95, 200, 2 * 17 + 10)
            << QStringList{"is set at 8 pt under Paragraph at 12 pt; it fits at 8.25 pt"};
        QTest::newRow("fixture: a note at the largest size its box holds")
            << QString() << 0.0 << QRect(10, 95, 200, 2 * 17 + 10) << QStringList();
    }
    // A caution note (isCautionNote: by its text and the caution table) is read as the text it
    // qualifies: at the designed size it is set no smaller than the text nearest above it
    // and than any text beside it on the same lines where its box holds it at that size, else
    // at the largest size its box holds, and stands apart from the text above by the gap that
    // marks a new paragraph, half a line of its own at least.
    void cautionNotesAreSetAsTheTextTheyQualify() {
        QFETCH(QString, name);
        QFETCH(double, notePoints);
        QFETCH(QRect, noteBox);
        QFETCH(QStringList, faults);
        if (name.isEmpty()) {
            // A paragraph that fills its box of four lines, and under it a caution note.
            QWidget window;
            window.resize(400, 200);
            auto* paragraph = new QLabel(&window);
            paragraph->setObjectName("Paragraph");
            paragraph->setWordWrap(true);
            paragraph->setFont(QFont("Times New Roman", 12));
            paragraph->setGeometry(10, 10, 200, 4 * 17);
            paragraph->setText(
                "Flax seed and its oil are sources of alpha-linolenic acid, an omega-3 fatty "
                "acid the body cannot make.");
            text_fit::typeset(paragraph);
            auto* note = new QLabel(&window);
            note->setWordWrap(true);
            note->setGeometry(noteBox);
            note->setText("Caution: take flaxseed apart from medicines, and drink enough water with it.");
            text_fit::typeset(note);
            // The largest size in quarter points at which the note fits its box.
            double largest = 12;
            for (QFont font("Times New Roman", 12);
                 !text_fit::fitsIn(note->text(), font, note, note->contentsRect().size()); font.setPointSizeF(largest))
                largest -= 0.25;
            QFont font("Times New Roman");
            font.setPointSizeF(notePoints > 0 ? notePoints : largest);
            note->setFont(font);
            const QStringList found = noteFaults(&window);
            QVERIFY2(found.size() == faults.size(), qPrintable(found.join('\n')));
            for (qsizetype i = 0; i < faults.size(); ++i)
                QVERIFY2(found.at(i).contains(faults.at(i)), qPrintable(found.at(i)));
            return;
        }
        Form* window = Forms::instance().load(name);
        QVERIFY(window);
        const QStringList found = noteFaults(window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void theCautionOfAPickedFoodShowsWhole_data() {
        QTest::addColumn<QSize>("client");  // empty: the design size
        QTest::newRow("design size") << QSize();
        QTest::newRow("maximized on 1366 x 768") << QSize(1362, 764);
        QTest::newRow("maximized on 1920 x 1080") << QSize(1916, 1076);
    }
    // A food of the Food Selector's list that carries a caution shows it whole beneath its
    // nutrients, at every size of the window, without the user scrolling: every line of it
    // lies within the pane.
    void theCautionOfAPickedFoodShowsWhole() {
        QFETCH(QSize, client);
        Form* window = driver.open("frmFoodBasket");
        window->setWindowState(Qt::WindowNoState);
        auto* scaler = window->findChild<DesignScaler*>();
        window->resize(client.isEmpty() ? scaler->designClientPixels() : client);
        QVERIFY(QTest::qWaitForWindowExposed(window, velmora::test::kEventsComeWithin));
        driver.click(window, "cmdListAll");
        auto* pane = driver.control<QPlainTextEdit>(window, "txtNutrients");
        const auto& cautions = food_selector::FoodCautions::builtIn();
        QStringList faults;
        int shown = 0;
        for (const QString& line : food_selector::allFoodsList()) {
            const QString caution = cautions.forLine(line);
            if (caution.isEmpty())
                continue;
            driver.pick(window, "List1", line);
            QCoreApplication::processEvents();
            const QString text = pane->toPlainText();
            QVERIFY2(text.endsWith(caution), qPrintable(line));
            ++shown;
            QTextCursor start(pane->document());
            start.setPosition(int(text.size() - caution.size()));
            QTextCursor end(pane->document());
            end.setPosition(int(text.size()));
            const QRect first = pane->cursorRect(start);
            const QRect last = pane->cursorRect(end);
            const QRect view = pane->viewport()->rect();
            if (first.top() < view.top() || last.bottom() > view.bottom())
                faults.append(QStringLiteral("%1: the caution runs from %2 to %3 px in a pane of %4 px")
                                  .arg(line)
                                  .arg(first.top())
                                  .arg(last.bottom())
                                  .arg(view.height()));
        }
        QVERIFY(shown > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Every rich-text box shows the start of a document put into it.
    void documentsOpenAtTheirStart_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("entry");  // a menu entry that shows another document
        QTest::newRow("disclaimer") << "frmDisclaimer"
                                    << "rtfDisclaimer"
                                    << "";
        QTest::newRow("licence") << "frmDisclaimer"
                                 << "rtfDisclaimer"
                                 << "mnuNextPage";
        QTest::newRow("privacy") << "frmDisclaimer"
                                 << "rtfDisclaimer"
                                 << "cmdPrivacy";
        QTest::newRow("medical advice") << "frmDisclaimer"
                                        << "rtfDisclaimer"
                                        << "mnuAdvice";
        QTest::newRow("disclaimer again") << "frmDisclaimer"
                                          << "rtfDisclaimer"
                                          << "mnuBack";
        QTest::newRow("sources") << "frmSources"
                                 << "RichTextBox1"
                                 << "";
        QTest::newRow("history") << "frmHistory"
                                 << "rtfHistory"
                                 << "";
    }
    void documentsOpenAtTheirStart() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, entry);
        const QDir shipped(VELMORA_SOURCE_DIR "/content/program_folder");
        for (const QString& file : shipped.entryList({"*.rtf"}))
            QVERIFY(QFile::copy(shipped.filePath(file), driver.folders().program() + "/" + file));
        Form* form = driver.open(window);
        auto* edit = driver.control<QTextEdit>(form, box);
        if (!entry.isEmpty()) {
            // Scrolled down first, as a reader would have.
            edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
            driver.click(form, entry);
        }
        QVERIFY(QTest::qWaitForWindowExposed(form, velmora::test::kEventsComeWithin));
        QCoreApplication::processEvents();
        QVERIFY(edit->document()->blockCount() > 1);
        QVERIFY2(edit->verticalScrollBar()->maximum() > 0, "the document is longer than its box");
        QCOMPARE(edit->textCursor().position(), 0);
        QCOMPARE(edit->verticalScrollBar()->value(), 0);
        // Probed inside the text: in the margin above it, blocks further down that Qt has not
        // laid out yet (they stand at 0, 0) would answer.
        const int inside = int(edit->document()->documentMargin()) + 1;
        QCOMPARE(edit->cursorForPosition(QPoint(inside, inside)).blockNumber(), 0);
    }

    void aPickedLineStaysWholeThroughARestore_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("last");  // the list's last line; else the line at its bottom as it opens
        for (const QString& name : describedWindows()) {
            const ResolvedForm form = test::WindowDriver::described(name);
            if (form.fixedSize || !form.minMaxButtons)
                continue;  // a window no user can maximize
            for (const QString& list : listsOf(form.controls)) {
                const QByteArray row = (name + " " + list).toUtf8();
                QTest::addRow("%s, the line at the bottom", row.constData()) << name << list << false;
                QTest::addRow("%s, the last line", row.constData()) << name << list << true;
            }
        }
    }
    // A list whose font or size changes keeps its current line in view, whole: a line picked
    // in a maximized window shows whole once the window is restored, again after a second
    // maximize and restore, and after a drag of an edge. Picked is the line at the list's
    // bottom edge as the list opens, and its last line; a list the window fills only later
    // gets lines of its own.
    void aPickedLineStaysWholeThroughARestore() {
        QFETCH(QString, name);
        QFETCH(QString, list);
        QFETCH(bool, last);
        driver.start(page::placement::kMaximized);
        Form* window = driver.open(name);
        QVERIFY(driver.makeMaximized(window));
        auto* view = driver.control<QListWidget>(window, list);
        QApplication::processEvents();
        if (!view->isVisibleTo(window))
            QSKIP("the list does not show as the window opens");
        if (view->count() == 0) {
            for (int line = 1; line <= 60; ++line)
                view->addItem(QStringLiteral("Line %1").arg(line));
        }
        int row = view->count() - 1;
        while (!last && row > 0 && !view->viewport()->rect().contains(view->visualItemRect(view->item(row))))
            --row;
        QVERIFY(driver.pickRow(window, list, row));
        QCOMPARE(view->currentRow(), row);
        const auto shownWhole = [&](const char* after) {
            const QRect line = view->visualItemRect(view->currentItem());
            const QRect room = view->viewport()->rect();
            return room.contains(line)
                       ? QString()
                       : QStringLiteral("%1: line %2 (\"%3\") lies at y %4 to %5 in a view %6 px high, %7")
                             .arg(list)
                             .arg(row)
                             .arg(view->currentItem()->text())
                             .arg(line.top())
                             .arg(line.bottom())
                             .arg(room.height())
                             .arg(QString::fromLatin1(after));
        };
        QVERIFY(driver.makeNormal(window));
        QString said = shownWhole("restored");
        QVERIFY2(said.isEmpty(), qPrintable(said));
        QVERIFY(driver.makeMaximized(window));
        said = shownWhole("maximized again");
        QVERIFY2(said.isEmpty(), qPrintable(said));
        QVERIFY(driver.makeNormal(window));
        said = shownWhole("restored again");
        QVERIFY2(said.isEmpty(), qPrintable(said));
        // An edge dragged: the list is placed while the resize guard hides the content, and
        // takes its new size only as that shows again.
        window->resize(window->size() * 0.8);
        if (window->findChild<QWidget*>(QStringLiteral("fraResize")))
            QVERIFY(driver.settled(window));
        QApplication::processEvents();
        said = shownWhole("after a drag of an edge");
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }

    void aLabelDrawsWhatItHoldsNow_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"text", "points", "weight", "family", "width", "alignment"})
            QTest::newRow(change) << change;
    }
    // Laid-out texts are kept for the next label that shows the same: a label changed after it
    // was painted, and measured again, shows and measures what it holds now, as a label set up
    // so from the start does.
    void aLabelDrawsWhatItHoldsNow() {
        QFETCH(QString, change);
        QWidget window;
        window.resize(400, 200);
        const auto typesetLabel = [&window] {
            auto* label = new QLabel(&window);
            label->setWordWrap(true);
            label->setGeometry(10, 10, 300, 150);
            label->setFont(QFont("Times New Roman", 12));
            label->setText("Vitamin C is found in citrus fruits, peppers and leafy greens.");
            text_fit::typeset(label);
            return label;
        };
        const auto applyChange = [&change](QLabel* label) {
            QFont font = label->font();
            if (change == "text")
                label->setText("Vitamin K is found in leafy greens.");
            else if (change == "points")
                font.setPointSize(15);
            else if (change == "weight")
                font.setBold(true);
            else if (change == "family")
                font.setFamily("DejaVu Sans Mono");
            else if (change == "width")
                label->resize(140, label->height());
            else if (change == "alignment")
                label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            label->setFont(font);
        };
        QLabel* changed = typesetLabel();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, velmora::test::kEventsComeWithin));
        const QImage before = changed->grab().toImage();
        const int heightBefore = text_fit::wrappedHeight(changed->text(), changed->font(), changed, changed->width());
        applyChange(changed);
        QLabel* fresh = typesetLabel();
        applyChange(fresh);
        fresh->setText(changed->text());
        QCOMPARE(text_fit::wrappedHeight(changed->text(), changed->font(), changed, changed->width()),
                 text_fit::wrappedHeight(fresh->text(), fresh->font(), fresh, fresh->width()));
        const QImage after = changed->grab().toImage();
        QVERIFY2(after != before, "the change shows");
        QCOMPARE(after, fresh->grab().toImage());
        if (change == "text" || change == "width" || change == "points")
            QVERIFY(text_fit::wrappedHeight(changed->text(), changed->font(), changed, changed->width()) !=
                    heightBefore);
    }

    void anOutlineIsTheRectangleAOnePixelPenDraws_data() {
        QTest::addColumn<QRect>("rect");
        QTest::newRow("a bordered label's") << QRect(0, 0, 39, 19);
        QTest::newRow("a frame's dark line") << QRect(0, 8, 37, 30);
        QTest::newRow("a frame's light line") << QRect(1, 9, 37, 30);
        QTest::newRow("one pixel wide") << QRect(5, 5, 0, 12);
        QTest::newRow("one pixel high") << QRect(5, 5, 12, 0);
        QTest::newRow("a single pixel") << QRect(3, 3, 0, 0);
        QTest::newRow("reaching past the image") << QRect(-2, -2, 60, 60);
        QTest::newRow("upside down") << QRect(20, 20, -5, -3);
    }
    // Drawn as filled strips for speed, an outline must cover the very pixels that a stroked
    // rectangle covers, or the bordered labels and frames of every page would move by one.
    void anOutlineIsTheRectangleAOnePixelPenDraws() {
        QFETCH(QRect, rect);
        QImage stroked(48, 48, QImage::Format_ARGB32_Premultiplied);
        stroked.fill(Qt::white);
        QImage filled = stroked;
        {
            QPainter painter(&stroked);
            painter.setPen(QPen(QColor(Qt::black), 1));
            painter.drawRect(rect);
        }
        {
            QPainter painter(&filled);
            text_fit::drawOutline(painter, rect, Qt::black);
        }
        QCOMPARE(filled, stroked);
    }

private:
    // A bordered frame or box of a window, in the window's pixels.
    struct Bordered {
        QWidget* widget;
        QRect outer;
        QRect inner;  // inside the border line
    };

    // The frames and boxes of `window` drawn with a border that `control` may lie over: a
    // frame that holds it, whether or not the frame shows now; a frame or box beside it,
    // where both show.
    static QList<Bordered> bordersOver(Form* window, QWidget* control) {
        const auto inWindow = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
        QList<Bordered> borders;
        const auto add = [&](QWidget* widget, const QRect& inner) {
            if (widget == control || control->isAncestorOf(widget))
                return;
            const bool holds = widget->isAncestorOf(control);
            if (holds ? control->isVisibleTo(widget) : control->isVisibleTo(window) && widget->isVisibleTo(window))
                borders.append({widget, inWindow(widget), inner});
        };
        for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
            // Two lines, dark and light, from the middle of the caption down.
            const QRect caption = text_fit::captionArea(frame);
            const int top = caption.isEmpty() ? 0 : caption.height() / 2;
            add(frame, inWindow(frame).adjusted(2, top + 2, -2, -2));
        }
        const std::function<void(const QList<ResolvedControl>&)> shapes = [&](const QList<ResolvedControl>& cs) {
            for (const ResolvedControl& c : cs) {
                // A rectangle drawn with a pen is outlined inside its box, the pen's width wide.
                if (c.kind == QLatin1String("shape") && c.shape != QLatin1String("oval") && c.borderWidth > 0) {
                    if (auto* shape = window->findChild<QWidget*>(c.name)) {
                        const int w = c.borderWidth;
                        add(shape, inWindow(shape).adjusted(w, w, -w, -w));
                    }
                }
                shapes(c.controls);
            }
        };
        shapes(test::WindowDriver::described(window->objectName()).controls);
        return borders;
    }

    // One line for each border of `window` that one of `controls` lies over and `fault` finds
    // fault with: its words, empty for none.
    template <typename Control, typename Fault>
    static QStringList faultsOverBorders(Form* window, const QList<Control*>& controls, Fault fault) {
        QStringList faults;
        for (Control* control : controls) {
            for (const Bordered& border : bordersOver(window, control)) {
                if (const QString said = fault(control, border); !said.isEmpty())
                    faults.append(said);
            }
        }
        return faults;
    }

    // Where `widget` stands in `window`'s pixels.
    static QRect inWindow(const QWidget* widget, const QWidget* window) {
        return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
    }

    // The outermost hidden widget `widget` lies in, or itself when hidden, or none: texts that
    // show together (with their window, or with the frame that the window shows later).
    static const QWidget* hiddenRoot(const QWidget* widget, const QWidget* window) {
        const QWidget* root = nullptr;
        for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
            if (w->isHidden())
                root = w;
        }
        return root;
    }

    // The bottom of the text of `text` as it is set, in `window`'s pixels: a label's last line,
    // a box's or list's lower edge.
    static int textBottom(QWidget* text, const QWidget* window) {
        const QRect at = inWindow(text, window);
        if (auto* label = qobject_cast<QLabel*>(text)) {
            const int height = text_fit::wrappedHeight(label);
            if (height >= 0)
                return at.top() + label->contentsRect().top() + std::min(height, label->contentsRect().height()) - 1;
        }
        return at.bottom();
    }

    // A caution note: a text that opens with "Caution:", or that opens with a name the caution
    // table knows and says the words of its caution ("Flaxseed: people with ...").
    static bool isCautionNote(const QString& text) {
        const QString said = text.trimmed();
        if (said.startsWith(QLatin1String("Caution:")))
            return true;
        const qsizetype colon = said.indexOf(QLatin1String(": "));
        if (colon <= 0 || colon > 40)
            return false;
        const QString lead = said.left(colon);
        const auto& table = description::SupplementCautions::shipped();
        return std::any_of(table.cautions.cbegin(), table.cautions.cend(), [&](const auto& caution) {
            // The lead is the name, not a sentence that names it ("Garlic thins the blood: ...").
            const QRegularExpressionMatch name = caution.pattern.match(lead);
            const bool named = name.hasMatch() && name.capturedStart() == 0 && name.capturedLength() == lead.size();
            return named && std::any_of(caution.words.cbegin(), caution.words.cend(),
                                        [&](const QString& w) { return said.contains(w, Qt::CaseInsensitive); });
        });
    }

    // Why `note`, set smaller than `points`, should be set larger, or nothing: its box holds its
    // whole text at `points`, or at a quarter point more than it has. A note whose box holds
    // less is set at the largest size that fits.
    static QString largerFit(const QLabel* note, double points) {
        const double at = note->font().pointSizeF();
        if (at >= points - 0.01)
            return {};
        for (const double larger : {points, std::min(points, at + 0.25)}) {
            QFont font = note->font();
            font.setPointSizeF(larger);
            if (text_fit::fitsIn(note->text(), font, note, note->contentsRect().size(), text_fit::hasBoldLeads(note)))
                return QStringLiteral("it fits at %1 pt").arg(larger);
        }
        return {};
    }

    // What the caution notes of `window` do wrong, one line each: a note set smaller than the
    // text nearest above it or a text beside it where its box holds it at that size or at a
    // larger size than it has, or too close under the text above it.
    static QStringList noteFaults(QWidget* window) {
        QList<QWidget*> texts;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (!label->text().trimmed().isEmpty())
                    texts.append(w);
            } else if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w) ||
                       qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
                texts.append(w);
            }
        }
        QStringList faults;
        for (QWidget* w : std::as_const(texts)) {
            auto* note = qobject_cast<QLabel*>(w);
            if (!note || !isCautionNote(note->text()))
                continue;
            const QRect at = inWindow(note, window);
            const QWidget* shownWith = hiddenRoot(note, window);
            QWidget* above = nullptr;
            int aboveBottom = 0;
            for (QWidget* other : std::as_const(texts)) {
                if (other == note || hiddenRoot(other, window) != shownWith || note->isAncestorOf(other))
                    continue;
                const QRect o = inWindow(other, window);
                if (o.right() < at.left() || o.left() > at.right())
                    continue;
                const double points = other->font().pointSizeF();
                if (o.top() >= at.top() && o.top() <= at.bottom() && other->parentWidget() == note->parentWidget()) {
                    if (const QString larger = largerFit(note, points); !larger.isEmpty()) {
                        faults.append(QStringLiteral("%1 is set at %2 pt beside %3 at %4 pt; %5")
                                          .arg(note->objectName())
                                          .arg(note->font().pointSizeF())
                                          .arg(other->objectName())
                                          .arg(points)
                                          .arg(larger));
                    }
                }
                if (o.top() >= at.top())
                    continue;
                const int bottom = textBottom(other, window);
                if (bottom < at.top() + 2 && (!above || bottom > aboveBottom)) {
                    above = other;
                    aboveBottom = bottom;
                }
            }
            if (!above)
                continue;
            if (const QString larger = largerFit(note, above->font().pointSizeF()); !larger.isEmpty()) {
                faults.append(QStringLiteral("%1 is set at %2 pt under %3 at %4 pt; %5")
                                  .arg(note->objectName())
                                  .arg(note->font().pointSizeF())
                                  .arg(above->objectName())
                                  .arg(above->font().pointSizeF())
                                  .arg(larger));
            }
            const int gap = at.top() + note->contentsRect().top() - aboveBottom - 1;
            const int wanted = text_fit::lineHeight(note->font(), note) / 2;
            if (gap < wanted) {
                faults.append(QStringLiteral("%1 starts %2 px below the text of %3, less than half a line (%4 px)")
                                  .arg(note->objectName())
                                  .arg(gap)
                                  .arg(above->objectName())
                                  .arg(wanted));
            }
        }
        return faults;
    }

    // The rectangles that the shared styles and the layouts give their controls.
    static QSet<QRect> familyRects() {
        QSet<QRect> rects;
        const auto add = [&rects](const QJsonValue& rect) {
            const QJsonArray r = rect.toArray();
            if (r.size() == 4)
                rects.insert(QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()));
        };
        const std::function<void(const QJsonArray&)> controls = [&](const QJsonArray& list) {
            for (const QJsonValue& c : list) {
                add(c.toObject().value("rect"));
                controls(c.toObject().value("controls").toArray());
            }
        };
        QStringList files{VELMORA_SOURCE_DIR "/content/forms/styles.json"};
        const QDir layouts(VELMORA_SOURCE_DIR "/content/forms/layouts");
        for (const QString& file : layouts.entryList({"*.json"}))
            files.append(layouts.filePath(file));
        for (const QString& file : files) {
            const QJsonObject o = QJsonDocument::fromJson(test::readFile(file)).object();
            for (const QJsonValue& style : o.value("styles").toObject())
                add(style.toObject().value("rect"));
            controls(o.value("controls").toArray());
        }
        return rects;
    }

    // The controls that the design of a window puts on a border line, by window.
    static QMultiHash<QString, QString> listedOnBorderLines() {
        QMultiHash<QString, QString> listed;
        const QString text = QString::fromUtf8(test::readFile(VELMORA_TEST_DATA "/on_border_lines.txt"));
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.simplified().split(QLatin1Char(' '));
            if (words.size() == 2 && !words[0].startsWith(QLatin1Char('#')))
                listed.insert(words[0], words[1]);
        }
        return listed;
    }

    // The buttons, boxes and lists of `window` that stand within 2 px of the border line of a
    // frame or box they lie in, but those `exempt` names, one line each.
    static QStringList borderLineFaults(Form* window, const QStringList& exempt) {
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                 qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) &&
                !exempt.contains(w->objectName()) && !w->objectName().isEmpty() &&
                !qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
                controls.append(w);
        }
        constexpr int kClear = 3;
        // A family's buttons stand where the shared styles and layouts place them, which is the
        // design of every page of the family.
        const QSet<QRect> familyPlaces = familyRects();
        auto* scaler = window->findChild<DesignScaler*>();
        controls.removeIf([&](QWidget* control) {
            const auto design = scaler ? scaler->designOf(control) : std::nullopt;
            return design && familyPlaces.contains(design->rect);
        });
        return faultsOverBorders(window, controls, [window](QWidget* control, const Bordered& border) {
            const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
            if (!at.intersects(border.outer) || !border.outer.contains(at))
                return QString();
            const int room = std::min({at.left() - border.inner.left(), border.inner.right() - at.right(),
                                       at.top() - border.inner.top(), border.inner.bottom() - at.bottom()});
            if (room >= kClear)
                return QString();
            return QStringLiteral("%1 (%2) stands %3 px from the border line of %4 (inside it: %5)")
                .arg(control->objectName(), shown(at))
                .arg(room)
                .arg(border.widget->objectName(), shown(border.inner));
        });
    }

    // Where `label` draws its text, in its own pixels: what differs from the label drawn
    // without it.
    static QRect inkOf(QLabel* label) {
        const QImage with = label->grab().toImage();
        const QString text = label->text();
        label->setText(QString());
        const QImage without = label->grab().toImage();
        label->setText(text);
        QRect ink;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    }

    // The names of the lists among `controls`, in frames too.
    static QStringList listsOf(const QList<ResolvedControl>& controls) {
        QStringList lists;
        for (const ResolvedControl& c : controls) {
            if (c.kind == QLatin1String("list"))
                lists.append(c.name);
            lists += listsOf(c.controls);
        }
        return lists;
    }

    static QString shown(const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    test::WindowDriver driver;
};

VELMORA_TEST_MAIN(tst_typesetting, TestTypesetting)
#include "tst_typesetting.moc"
