#pragma once

#include "forms.h"

#include <QHash>

#include <functional>

class QAbstractButton;

namespace velmora {

class DesignScaler;

// A window built from its description in content/. Buttons whose description names an
// action ("open frmX", "close") do it; a window class with logic of its own binds its
// handlers by control name with on().
class Page : public Form {
    Q_OBJECT
public:
    explicit Page(const QString& name);

    DesignScaler* scaler() const { return scaler_; }

    // The control called `name`, or nullptr.
    template <typename T = QWidget>
    T* control(const QString& name) const { return findChild<T*>(name); }

protected:
    // Runs `handler` when the button `name` is clicked (in place of its described action).
    void on(const QString& name, std::function<void()> handler);

private:
    void runAction(const QString& action);

    DesignScaler* scaler_;
    QHash<QString, std::function<void()>> handlers_;
};

// Registers a generic page for every window description that no class has claimed.
void registerDescribedPages();

}  // namespace velmora
