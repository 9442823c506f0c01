#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace velmora::test {

// A FIFO in the place of the file `path` (which goes), watched for as long as this lives:
// whoever opens it for reading is seen, and let go at once rather than left waiting for a
// writer, so that a test of code that must not open it fails instead of hanging.
class FifoInPlace {
public:
    explicit FifoInPlace(const QString& path);
    ~FifoInPlace();
    FifoInPlace(const FifoInPlace&) = delete;
    FifoInPlace& operator=(const FifoInPlace&) = delete;

    // Whether the FIFO could be made.
    bool made() const { return made_; }
    // Whether something opened the FIFO to read from it.
    bool opened() const { return opened_; }

private:
    bool made_ = false;
    std::atomic<bool> opened_{false};
    std::atomic<bool> done_{false};
    std::thread watch_;
};

}  // namespace velmora::test
