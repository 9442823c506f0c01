/*
 * Drops two capability bits from the calling thread's effective set on construction and raises
 * them again on destruction, so both must happen on the same thread. The permitted set stays as it
 * was, which is what lets them be raised again.
 */
#include "support/as_ordinary_user.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::test {
namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool readCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool writeCaps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

AsOrdinaryUser::AsOrdinaryUser() {
    __user_cap_data_struct data[2] = {};
    if (!readCaps(data))
        return;
    // A thread with neither bit set obeys permission bits already: nothing is written, and the
    // destructor has nothing to undo.
    if (data[0].effective & kOverrides) {
        data[0].effective &= ~kOverrides;
        dropped_ = writeCaps(data);
        if (!dropped_)
            return;
    }
    holds_ = true;
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (!dropped_)
        return;
    __user_cap_data_struct data[2] = {};
    if (readCaps(data)) {
        data[0].effective |= kOverrides & data[0].permitted;
        writeCaps(data);
    }
}

}  // namespace velmora::test
