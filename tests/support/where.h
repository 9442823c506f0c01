#pragma once

namespace velmora::test {

// The file and line of a step of a test, taken where the step is called (as the default
// argument `Where where = Where::current()`), so that a failure found inside a helper is
// reported at the test's own line. Made from the compiler's builtins, which every compiler
// that builds the project has, rather than std::source_location, which not all of them do.
class Where {
public:
    static constexpr Where current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept {
        return Where(file, line);
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }

private:
    constexpr Where(const char* file, unsigned line) noexcept : file_(file), line_(line) {}
    const char* file_;
    unsigned line_;
};

}  // namespace velmora::test
