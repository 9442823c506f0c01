#pragma once

#include "page/page.h"

namespace velmora::shell {

// The support request form: a form letter that the user fills in and sends to the
// maker's support mailbox through the mail hand-off.
class SupportWindow : public page::Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmSupport";
    // The unsent message it writes to the user folder.
    static constexpr const char* kMessageFile = "Support.eml";
    SupportWindow();

    // Starts the form letter afresh, ending with the full path of the running program.
    void formLoad() override;

private:
    void sendSupport();
};

}  // namespace velmora::shell
