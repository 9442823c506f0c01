#pragma once

namespace velmora::test {

// For its lifetime the test thread obeys permission bits as an ordinary user does. Tests
// run as root in CI, and root passes over them; here it gives up the capabilities to do
// so (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) from its effective set and takes them back
// at the end. A read-only folder then cannot be written, by root too.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // Whether permission bits hold now; when not, the test should skip.
    bool holds() const { return holds_; }

private:
    bool dropped_ = false;
    bool holds_ = false;
};

}  // namespace velmora::test
