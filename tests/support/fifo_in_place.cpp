#include "support/fifo_in_place.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>

namespace velmora::test {

FifoInPlace::FifoInPlace(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    made_ = ::mkfifo(name.constData(), 0600) == 0;
    if (!made_)
        return;
    // Opening the other end without waiting succeeds only while a reader has it open, and a
    // reader that waits for a writer in its own opening counts as one; the end closed again,
    // that reader goes on and reads nothing.
    watch_ = std::thread([this, name] {
        while (!done_) {
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                opened_ = true;
                ::close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

FifoInPlace::~FifoInPlace() {
    done_ = true;
    if (watch_.joinable())
        watch_.join();
}

}  // namespace velmora::test
