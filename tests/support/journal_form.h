#pragma once

#include "platform/forms.h"

#include <QStringList>

namespace velmora::test {

// A small stand-in window that writes "load NAME" and "unload NAME" into a journal.
class JournalForm : public platform::Form {
    Q_OBJECT
public:
    explicit JournalForm(QStringList* journal) : journal_(journal) {}
    void formLoad() override { journal_->append("load " + objectName()); }
    void formUnload() override { journal_->append("unload " + objectName()); }

private:
    QStringList* journal_;
};

// Registers a JournalForm for each name (replacing what was registered).
inline void registerJournalForms(const QStringList& names, QStringList* journal) {
    for (const QString& name : names)
        platform::Forms::instance().registerForm(name, [journal] { return new JournalForm(journal); });
}

// Closes every window and lets Qt delete them, so each test starts with none.
void closeAllWindows();

}  // namespace velmora::test
