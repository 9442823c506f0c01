#include "platform/end_signals.h"

#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>

namespace velmora::platform {

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};

// Which of them the program handles: those its starter did not ignore. A signal ignored
// at the start (SIGHUP under nohup, SIGINT in a job whose shell ignores it) stays so, as
// the starter meant: it does not end the program.
std::array<bool, kEndSignals.size()> handled{};

// The socket pair that carries a signal into the event loop: the handler writes to [0],
// the loop reads [1].
int wakeFds[2] = {-1, -1};

// When the first Ctrl+C came, in milliseconds of the monotonic clock; 0 before it.
std::atomic<long long> firstInterrupt{0};
static_assert(std::atomic<long long>::is_always_lock_free);

long long monotonicMs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Whether `signal` is Ctrl+C pressed again a while after the first: a person who wants the
// program gone now. Signals that come close together come from the system (the session and
// the terminal at logout), and one of another kind is no repeat.
bool forcesTheEnd(int signal) {
    if (signal != SIGINT)
        return false;
    const long long now = monotonicMs();
    long long first = 0;
    if (firstInterrupt.compare_exchange_strong(first, now))
        return false;
    return now - first >= kForcedEndAfterMs;
}

// Only what is safe in a signal handler: one write of the signal's number, errno kept.
// Should the pipe be full, enough is already on its way. A forced end removes what must
// not outlast the program, then lets the signal end it as it would without this handler:
// it is blocked while the handler runs and comes the moment the handler returns.
void onEndSignal(int signal) {
    const int saved = errno;
    if (forcesTheEnd(signal)) {
        AppPaths::clearRuntimeDirAtOnce();
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigemptyset(&byDefault.sa_mask);
        ::sigaction(signal, &byDefault, nullptr);
        ::raise(signal);
    } else {
        const char byte = char(signal);
        [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
    }
    errno = saved;
}

void handleWith(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // One handler at a time: the next signal waits until this one is done with.
    ::sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals)
        ::sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        if (handled[i])
            ::sigaction(kEndSignals[i], &action, nullptr);
    }
}

}  // namespace

void endInOrderOnSignals(std::function<void()> orderlyExit) {
    if (wakeFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0) {
        qWarning("The program cannot end in order on a signal: %s", qPrintable(qt_error_string(errno)));
        return;
    }
    auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, orderlyExit = std::move(orderlyExit)] {
        char bytes[16];
        while (::read(wakeFds[1], bytes, sizeof bytes) > 0) {
        }
        // Acted on once: the signals that follow leave the exit to its end, and what comes
        // of them stays unread.
        notifier->setEnabled(false);
        orderlyExit();
    });
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        struct sigaction before {};
        const bool ignored = ::sigaction(kEndSignals[i], nullptr, &before) == 0 && !(before.sa_flags & SA_SIGINFO) &&
                             before.sa_handler == SIG_IGN;
        handled[i] = !ignored;
    }
    handleWith(onEndSignal);
}

void outliveClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace velmora::platform
