#pragma once

// The suites of a test folder are built into one program, so that a build from scratch
// compiles, mocs and links the test harness once a folder, not once a suite. Each suite
// registers itself under its name; the program's first argument picks the one to run, and
// the arguments after it are Qt Test's:
//
//     tests/app/app_tests tst_windows -v2 someFunction
//
// ctest runs every suite as a test of its own under that name.

#include <QStringList>
#include <QTest>

namespace velmora::test {

// The application object a suite runs under: QApplication for what needs windows,
// QCoreApplication for what needs none.
enum class Application { Widgets, Core };

// Runs the suite, once the application object is made; argv[0] is the program and the
// rest are the arguments after the suite's name.
using SuiteMain = int (*)(int argc, char** argv);
// Runs before the application object is made, as Qt Test's initMain() does.
using SuitePreparation = void (*)();

// Adds the suite to those of the program. Returns true, so that the registration can be
// the initializer of a constant at namespace scope.
bool registerSuite(const char* name, Application application, SuiteMain main, SuitePreparation prepare = nullptr);

// The name of the suite this run of the program runs.
QString currentSuite();

// The arguments that start this program again as the running suite, followed by these:
// what a test passes when it runs its own program as a child.
QStringList suiteArguments(const QStringList& arguments = {});

// Runs `Child` when the environment variable `variable` is set (the suite started its own
// program as a child), else `Suite`: the run function of a suite with children.
template <class Suite, class Child>
int runSuiteOrChild(const char* variable, int argc, char** argv) {
    if (qEnvironmentVariableIsSet(variable)) {
        Child child;
        return QTest::qExec(&child, argc, argv);
    }
    Suite suite;
    return QTest::qExec(&suite, argc, argv);
}

// The program's main: picks the suite by its first argument, makes its application object
// and runs it with the other arguments. No suite or an unknown one lists the suites and
// returns 2.
int runSuites(int argc, char** argv);

}  // namespace velmora::test

// Registers a suite whose own function runs it, once the application object is made.
#define VELMORA_SUITE_MAIN(name, application, function)                                \
    namespace {                                                                        \
    [[maybe_unused]] const bool velmoraSuiteRegistered = velmora::test::registerSuite( \
        #name, velmora::test::Application::application, function);                     \
    }

// What QTEST_MAIN and QTEST_GUILESS_MAIN do once they have made the application object:
// 96 dots to the inch whatever the screen, and the test file's folder for QFINDTESTDATA.
#define VELMORA_TEST_MAIN_WITH(name, TestObject, application)                                                        \
    namespace {                                                                                                      \
    int velmoraRunSuite(int argc, char** argv) {                                                                     \
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        TestObject tc;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&tc, argc, argv);                                                                        \
    }                                                                                                                \
    [[maybe_unused]] const bool velmoraSuiteRegistered = velmora::test::registerSuite(                               \
        #name, velmora::test::Application::application, velmoraRunSuite, QTest::Internal::callInitMain<TestObject>); \
    }

// In place of QTEST_MAIN: the suite's class, run under a QApplication.
#define VELMORA_TEST_MAIN(name, TestObject) VELMORA_TEST_MAIN_WITH(name, TestObject, Widgets)
// In place of QTEST_GUILESS_MAIN: the suite's class, run under a QCoreApplication.
#define VELMORA_TEST_GUILESS_MAIN(name, TestObject) VELMORA_TEST_MAIN_WITH(name, TestObject, Core)
