#include "support/suite.h"

#include "platform/event_loop.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace velmora::test {

namespace {

struct Suite {
    const char* name;
    Application application;
    SuiteMain main;
    SuitePreparation prepare;
};

// Filled by the registrations before main() starts, in whatever order the linker put the
// files in.
std::vector<Suite>& suites() {
    static std::vector<Suite> all;
    return all;
}

const Suite* running = nullptr;

// What ctest sets for every suite (tests/CMakeLists.txt), so that a suite started by hand, as
// "tests/app/app_tests tst_windows", runs as it runs there: headless unless a platform is
// named, with a time limit for a function that hangs, and with what the program keeps in the
// user's cache folder in the build folder rather than in the home of whoever runs it.
void setCtestsEnvironment() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "1800000");
    qputenv("XDG_CACHE_HOME", VELMORA_TEST_CACHE);
}

int listSuites(const char* program, const char* problem) {
    std::fprintf(stderr, "%s\nUsage: %s SUITE [Qt Test arguments]\nSuites:\n", problem, program);
    std::vector<const char*> names;
    for (const Suite& suite : suites())
        names.push_back(suite.name);
    std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    for (const char* name : names)
        std::fprintf(stderr, "  %s\n", name);
    return 2;
}

}  // namespace

bool registerSuite(const char* name, Application application, SuiteMain main, SuitePreparation prepare) {
    suites().push_back({name, application, main, prepare});
    return true;
}

QString currentSuite() { return running ? QString::fromUtf8(running->name) : QString(); }

QStringList suiteArguments(const QStringList& arguments) { return QStringList{currentSuite()} + arguments; }

int runSuites(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "tests";
    if (argc < 2)
        return listSuites(program, "No suite named.");
    const auto named = [&](const Suite& suite) { return std::strcmp(suite.name, argv[1]) == 0; };
    if (std::count_if(suites().begin(), suites().end(), named) > 1)
        return listSuites(program, "Two suites of this program share the name asked for.");
    for (const Suite& suite : suites()) {
        if (!named(suite))
            continue;
        running = &suite;
        // The program's path, then what follows the suite's name; null-terminated as a
        // main's argv is, which the application object expects.
        std::vector<char*> rest{argv[0]};
        rest.insert(rest.end(), argv + 2, argv + argc);
        rest.push_back(nullptr);
        int count = argc - 1;
        setCtestsEnvironment();
        if (suite.prepare)
            suite.prepare();
        // The suites run on the event loop the program runs on.
        platform::useQtEventLoop();
        std::unique_ptr<QCoreApplication> app;
        if (suite.application == Application::Widgets)
            app = std::make_unique<QApplication>(count, rest.data());
        else
            app = std::make_unique<QCoreApplication>(count, rest.data());
        return suite.main(count, rest.data());
    }
    const QByteArray unknown = QByteArray("No suite named ") + argv[1] + " here.";
    return listSuites(program, unknown.constData());
}

}  // namespace velmora::test

int main(int argc, char** argv) { return velmora::test::runSuites(argc, argv); }

// The leak checker of a sanitizer build reads these before main() starts, whether ctest
// started the suite or someone did by hand: the system libraries' memory that
// tests/lsan.supp forgives (ctest names that file too).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return
#include "lsan_suppressions.inc"
        ;
}
