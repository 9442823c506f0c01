#pragma once

#include <QObject>
#include <QStringList>

class QEvent;

namespace velmora::test {

// Records the windows that show or close while it lives, in the order it happens
// ("open frmSalt2", "close frmSalt"); the main menu is left out, as it stays throughout.
class WindowSteps : public QObject {
public:
    WindowSteps();
    ~WindowSteps() override;
    QStringList steps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The names of the loaded windows, in the order they were loaded.
QStringList loadedNames();
// loadedNames(), keeping only the windows named in `among`.
QStringList loadedNamesAmong(const QStringList& among);

}  // namespace velmora::test
