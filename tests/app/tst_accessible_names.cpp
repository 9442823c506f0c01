// What a screen reader says, over every window: every control a user can work is named as a
// person would name it (no bare symbol, no object name, no two pictures of one window alike),
// every box a user types in or picks from is named by the caption beside it, and a window
// is announced as a window.
#include "page/placement.h"
#include "platform/forms.h"
#include "support/suite.h"
#include "support/window_driver.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using namespace velmora;
using namespace velmora::platform;

namespace {

// What the accessibility bus says `w` is called.
// A drop-down list is said by the label related to it, as its own name is its chosen line.
QString spokenName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face)
        return {};
    if (qobject_cast<QComboBox*>(w)) {
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            return other->text(QAccessible::Name);
    }
    return face->text(QAccessible::Name);
}

// Why `name` is no name a listener understands, or empty when it is one.
QString faultOf(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("no name");
    if (!name.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
        return QStringLiteral("a bare symbol");
    // cmdClose, lblTitle, txtName3, FoodSources: words run together as code writes them.
    // A brand written as one word is no object name.
    static const QStringList brands = {QStringLiteral("MasterCard"), QStringLiteral("DataBank")};
    if (brands.contains(name))
        return {};
    static const QRegularExpression objectName(
        QStringLiteral("^[a-z]{2,4}[A-Z0-9]\\w*$|\\b[A-Z][a-z]+[A-Z0-9]\\w*\\b"));
    if (objectName.match(name).hasMatch())
        return QStringLiteral("shaped like an object name");
    return {};
}

// The controls a user works: buttons, boxes to type in, lists, drop-down lists, scroll bars
// and labels that act on a click. A document viewer is read, not worked.
bool acts(QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return false;  // Qt's own parts of a bigger control
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QListWidget*>(w) || qobject_cast<QComboBox*>(w))
        return true;
    if (auto* bar = qobject_cast<QScrollBar*>(w))
        return !qobject_cast<QAbstractScrollArea*>(bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr);
    if (auto* box = qobject_cast<QTextEdit*>(w))
        return !box->isReadOnly();
    return false;
}

// A box a user types in or picks a line of.
bool isBox(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QListWidget*>(w) ||
           qobject_cast<QComboBox*>(w) || (qobject_cast<QTextEdit*>(w) && !static_cast<QTextEdit*>(w)->isReadOnly());
}

QString withoutColon(QString caption) {
    caption = caption.simplified();
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

// The controls that some click of the window shows.
void collectShown(const QList<description::ResolvedControl>& controls, QSet<QString>& shown) {
    for (const description::ResolvedControl& c : controls) {
        for (const description::Action::Step& step : c.action.steps) {
            if (step.does == description::Action::Step::Does::Show)
                shown.insert(step.name);
        }
        collectShown(c.controls, shown);
    }
}

// Whether a user can ever meet `w`: it shows, or what hides it is shown by a click. A
// hidden helper (a button the window's code presses) is never met.
bool canShow(QWidget* w, QWidget* window, const QSet<QString>& shown) {
    for (QWidget* at = w; at && at != window; at = at->parentWidget()) {
        if (at->isHidden() && !shown.contains(at->objectName()))
            return false;
    }
    return true;
}

}  // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

    test::WindowDriver driver;

    void windowRows() {
        QTest::addColumn<QString>("name");
        driver.start(page::placement::kNormal);
        for (const QString& name : Forms::instance().registeredNames())
            QTest::newRow(qPrintable(name)) << name;
        driver.stop();
    }

private slots:
    void init() { driver.start(page::placement::kNormal); }
    void cleanup() { driver.stop(); }

    // Every control a user works is named as a person would say it, and no two picture
    // buttons of a window share a name: a listener tells them apart by the name alone.
    void everyControlThatActsHasAnUnderstoodName_data() { windowRows(); }
    void everyControlThatActsHasAnUnderstoodName() {
        QFETCH(QString, name);
        Form* window = driver.openActive(name);
        QSet<QString> shown;
        collectShown(test::WindowDriver::described(name).controls, shown);
        QHash<QString, QString> pictures;  // name -> the button that has it
        QStringList faults;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool clickLabel = qobject_cast<QLabel*>(w) && !driver.actionOf(window, w->objectName()).isEmpty();
            if ((!acts(w) && !clickLabel) || !canShow(w, window, shown))
                continue;
            const QString said = spokenName(w);
            if (const QString fault = faultOf(said); !fault.isEmpty())
                faults.append(QStringLiteral("%1 (\"%2\"): %3").arg(w->objectName(), said, fault));
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (button && !button->icon().isNull() && button->text().isEmpty()) {
                if (pictures.contains(said))
                    faults.append(
                        QStringLiteral("%1 and %2 are both \"%3\"").arg(pictures.value(said), w->objectName(), said));
                pictures.insert(said, w->objectName());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults.join(QStringLiteral("; "))));
    }

    // Every box is named by the caption that stands beside it on the screen: a label left
    // of it on its row, one above it, or the title of the frame it stands in alone.
    void everyBoxIsNamedByItsCaption_data() { windowRows(); }
    void everyBoxIsNamedByItsCaption() {
        QFETCH(QString, name);
        Form* window = driver.openActive(name);
        const description::ResolvedForm& form = test::WindowDriver::described(name);
        QSet<QString> shown;
        collectShown(form.controls, shown);
        QStringList faults;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!isBox(w) || !canShow(w, window, shown) || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QString said = spokenName(w);
            // A box whose neighbours say too little, or say it for several boxes, is named
            // in its description.
            const description::ResolvedControl* described = description::findControl(form.controls, w->objectName());
            if (described && !described->accessibleName.isEmpty()) {
                if (said != described->accessibleName)
                    faults.append(QStringLiteral("%1 is \"%2\", not \"%3\"")
                                      .arg(w->objectName(), said, described->accessibleName));
                continue;
            }
            QStringList captions;
            const QRect box(w->mapTo(window, QPoint()), w->size());
            for (QLabel* label : window->findChildren<QLabel*>()) {
                const QString caption = withoutColon(label->text());
                if (caption.isEmpty() || label->window() != window)
                    continue;
                const QRect at(label->mapTo(window, QPoint()), label->size());
                const bool left = at.right() <= box.left() + 2 && box.left() - at.right() < 120 &&
                                  at.top() < box.bottom() && at.bottom() > box.top();
                const bool above = at.bottom() <= box.top() + 2 && box.top() - at.bottom() < 40 &&
                                   at.left() < box.right() && at.right() > box.left();
                if (left || above)
                    captions.append(caption);
            }
            if (auto* frame = qobject_cast<QGroupBox*>(w->parentWidget()))
                captions.append(withoutColon(frame->title()));
            // A box with nothing beside it fills its window, or lies under what does.
            if (std::all_of(captions.begin(), captions.end(), [](const QString& c) { return c.isEmpty(); }))
                captions.append(form.caption);
            const bool byCaption = std::any_of(captions.begin(), captions.end(), [&](const QString& caption) {
                return !caption.isEmpty() && said.startsWith(caption, Qt::CaseInsensitive);
            });
            if (!byCaption)
                faults.append(
                    QStringLiteral("%1 is \"%2\", beside %3").arg(w->objectName(), said, captions.join(" | ")));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults.join(QStringLiteral("; "))));
    }

    // What a listener hears for controls of each sort, as a person would name them; the
    // arrow buttons keep their symbol on the screen.
    void namesAListenerHears_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("said");
        QTest::newRow("apple of the browser") << "frmVitamins"
                                              << "cmdFSB1"
                                              << "Main Sources of Vitamin B1";
        QTest::newRow("apple of the antioxidants") << "frmAntioxidants1"
                                                   << "cmdFoodC"
                                                   << "Main Sources of Vitamin C";
        QTest::newRow("apple showing a frame") << "frmAntioxidants1"
                                               << "cmdFoodSulfur2"
                                               << "Food Sources of Taurine";
        QTest::newRow("back arrow") << "frmMinZinc2"
                                    << "cmdBack"
                                    << "Previous page";
        QTest::newRow("next arrow") << "frmMinZinc"
                                    << "cmdNext"
                                    << "Next page";
        QTest::newRow("box under its caption") << "frmCalories"
                                               << "txtFat"
                                               << "Fat";
        QTest::newRow("list in a titled frame") << "frmCalories"
                                                << "lstCalories"
                                                << "Search";
        QTest::newRow("box right of its caption") << "frmNutritionTherapy"
                                                  << "txtAffliction"
                                                  << "Suggested Nutritional Requirements for";
        QTest::newRow("report box") << "frmNutritionTherapy"
                                    << "txtVitMinEnz"
                                    << "Vitamins/Minerals/Enzymes";
        QTest::newRow("list far below its caption") << "frmNutritionTherapy"
                                                    << "lstAfflictions"
                                                    << "Afflictions";
        QTest::newRow("list of the glycemic page") << "frmGlycemicIndex"
                                                   << "List2"
                                                   << "Recommended Food with a low GI";
        QTest::newRow("order form box") << "frmSecureOrder"
                                        << "txtFirstName"
                                        << "First Name";
        QTest::newRow("one of four card boxes") << "frmSecureOrder"
                                                << "txtCardNumber3"
                                                << "Credit Card Number, digits 9 to 12";
        QTest::newRow("card button") << "frmSecureOrder"
                                     << "cmdAmExpress"
                                     << "American Express";
        QTest::newRow("catalogue scroll bar") << "frmProgramsBooks"
                                              << "VScroll1"
                                              << "Software and Books by Korvath Publishing";
        QTest::newRow("drop-down list") << "frmPath"
                                        << "Drive1"
                                        << "Please find the Installation Folder for the Program:";
    }
    void namesAListenerHears() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, said);
        QWidget* w = driver.control(driver.openActive(window), control);
        QCOMPARE(spokenName(w), said);
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && said.endsWith(QLatin1String(" page")))
            QCOMPARE(button->text(),
                     said.startsWith(QLatin1String("Previous")) ? QStringLiteral("<") : QStringLiteral(">"));
    }

    // Every window is announced as a window named by its caption, not as a part of one.
    void everyWindowIsAnnouncedAsAWindow_data() { windowRows(); }
    void everyWindowIsAnnouncedAsAWindow() {
        QFETCH(QString, name);
        Form* window = driver.openActive(name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), window->windowTitle());
    }
};

VELMORA_TEST_MAIN(tst_accessible_names, TestAccessibleNames)
#include "tst_accessible_names.moc"
