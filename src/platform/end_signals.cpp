#include "platform/end_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <array>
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

// Only what is safe in a signal handler: one write of the signal's number, errno kept.
// Should the pipe be full, enough is already on its way.
void onEndSignal(int signal) {
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
    errno = saved;
}

void handleWith(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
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
        notifier->setEnabled(false);
        // Asked once; asked again, the program ends as the signal ends it.
        handleWith(SIG_DFL);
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

}  // namespace velmora::platform
