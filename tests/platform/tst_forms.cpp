/*
 * Exercises the registry of named windows: opening, loading without showing, closing, and the
 * timed rest after a window is deleted. Before each test three factories are registered whose
 * forms write their loads and unloads to one shared journal, so a test can check by its lines what
 * happened and in what order. The registry is reached through instance() and is common to the
 * tests, so the journal is emptied and windows are closed between them. A closed form leaves the
 * registry at once, but its deletion waits for a posted event, which tests deliver themselves
 * where the window must be gone.
 */
#include "platform/forms.h"
#include "support/journal_form.h"
#include "support/manual_clock.h"
#include "support/suite.h"

#include <QApplication>
#include <QTest>

using velmora::platform::Form;
using velmora::platform::Forms;

using velmora::test::JournalForm;
using velmora::test::ManualClock;

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void init() {
        journal.clear();
        // The factories keep the address of the journal, so it has to outlive every form they
        // make.
        for (const char* name : {"frmA", "frmB", "frmC"})
            Forms::instance().registerForm(name, [this] { return new JournalForm(&journal); });
    }
    void cleanup() { velmora::test::closeAllWindows(); }

    void openCreatesLoadsOnceAndShows() {
        Form* a = Forms::instance().open("frmA");
        QVERIFY(a);
        QVERIFY(a->isVisible());
        QCOMPARE(a->objectName(), QString("frmA"));
        QCOMPARE(Forms::instance().open("frmA"), a);  // raised, not reloaded
        QCOMPARE(journal, QStringList{"load frmA"});
    }

    void openKeepsTheWindowStateOfAnOpenWindow() {
        Form* a = Forms::instance().open("frmA");
        a->setWindowState(Qt::WindowMaximized);
        Forms::instance().open("frmA");
        QVERIFY(a->windowState() & Qt::WindowMaximized);
    }

    void closeUnloadsAndTheNextOpenIsFresh() {
        QPointer<Form> first = Forms::instance().open("frmA");
        Forms::instance().close("frmA");
        QVERIFY(!Forms::instance().find("frmA"));
        // No event loop runs inside the test, so the deferred deletion is delivered by hand;
        // without this the guarded pointer would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        Form* second = Forms::instance().open("frmA");
        QVERIFY(second);
        // The extra parentheses keep the macro from taking the commas inside the braces as
        // separators of its own arguments.
        QCOMPARE(journal, (QStringList{"load frmA", "unload frmA", "load frmA"}));
    }

    void closingAWindowThatIsNotOpenDoesNothing() {
        Forms::instance().close("frmB");
        Forms::instance().close("frmUnknown");
        QVERIFY(journal.isEmpty());
    }

    void unknownNamesDoNothing() {
        QVERIFY(!Forms::instance().open("frmNotYetBuilt"));
        QVERIFY(!Forms::instance().load("frmNotYetBuilt"));
        QVERIFY(Forms::instance().loaded().isEmpty());
    }

    void loadWithoutShow() {
        Form* b = Forms::instance().load("frmB");
        QVERIFY(b);
        QVERIFY(!b->isVisible());
        Forms::instance().close("frmB");
        QCOMPARE(journal, (QStringList{"load frmB", "unload frmB"}));
    }

    void theTitleBarCloseBoxUnloadsToo() {
        Form* c = Forms::instance().open("frmC");
        // Closes the widget itself, bypassing the registry, which must still forget it before any
        // deletion is delivered.
        c->close();
        QVERIFY(!Forms::instance().find("frmC"));
        QCOMPARE(journal.last(), QString("unload frmC"));
    }

    void closeAllKeepsLoadOrderAndHiddenWindows() {
        Form* keep = Forms::instance().open("frmB");
        Forms::instance().open("frmC");
        Forms::instance().load("frmA");  // loaded, never shown
        Forms::instance().open("frmC");  // already loaded: order stays
        journal.clear();
        Forms::instance().closeAllExcept(keep);
        // Load order is frmB, frmC, frmA; with frmB kept, frmC goes before frmA. Had the second
        // open moved frmC to the end, the two lines would be swapped.
        QCOMPARE(journal, (QStringList{"unload frmC", "unload frmA"}));
        QCOMPARE(Forms::instance().loaded(), QList<Form*>{keep});
    }

    // Once a window has gone the program rests a moment before it gives the freed memory
    // back, counted again from each window that goes meanwhile: a user going from page to
    // page does not wait for it.
    void theRestBeforeGivingMemoryBackStartsAgainWithEachClose() {
        QVERIFY(clock.runAll());  // what earlier closes started
        Forms::instance().open("frmA");
        Forms::instance().open("frmB");
        QCOMPARE(clock.running(), 0);
        const auto closeAndDelete = [](const char* name) {
            Forms::instance().close(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        closeAndDelete("frmA");
        QCOMPARE(clock.running(), 1);
        clock.advance(velmora::platform::kRestBeforeGivingBackMs - 1);
        closeAndDelete("frmB");
        // With a rest of R ms, this reaches 2R - 2 after the first close, past R where its own
        // rest would have ended, yet one timer still runs. The last millisecond completes R from
        // the second close.
        clock.advance(velmora::platform::kRestBeforeGivingBackMs - 1);
        QCOMPARE(clock.running(), 1);
        clock.advance(1);
        QCOMPARE(clock.running(), 0);
    }

private:
    // Installed before the first window goes, so that the rest runs on it.
    ManualClock clock;
    QStringList journal;
};

VELMORA_TEST_MAIN(tst_forms, TestForms)
#include "tst_forms.moc"
