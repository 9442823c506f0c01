#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCloseEvent;

namespace velmora::platform {

// A top-level window of the program. Every window is a single instance known by its
// object name; Forms creates it on first use, runs its load step once and drops it
// when it closes.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs once per instance when it is complete, before its load step.
    virtual void formBuilt() {}
    // Runs once per instance, before the window is first shown.
    virtual void formLoad() {}
    // Runs when the window closes, whoever closes it.
    virtual void formUnload() {}

    // Why the window cannot be used (what it is built from did not read, or its class and
    // its description disagree), or empty. Forms asks when it has made the window and
    // again when it is complete: a window that cannot be used is named to the user with
    // the cause and dropped before its load step, and the program goes on.
    virtual QString brokenReason() const { return {}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool unloaded_ = false;
};

// How long the program rests after the last window closed before it gives the memory the
// closed windows freed back to the system.
inline constexpr int kRestBeforeGivingBackMs = 1000;

// The registry of windows: factories by name, and the windows that are loaded, in
// the order in which they were loaded.
class Forms {
public:
    using Factory = std::function<Form*()>;

    static Forms& instance();

    // Registers (or replaces) the factory that creates the window `name`.
    void registerForm(const QString& name, Factory factory);
    // Registers the window class W under the name it states once, W::kName.
    template <typename W>
    void registerWindow() {
        registerForm(QString::fromLatin1(W::kName), [] { return new W; });
    }
    bool isRegistered(const QString& name) const;
    QStringList registeredNames() const;

    // The loaded instance, or nullptr.
    Form* find(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const {
        return qobject_cast<T*>(find(name));
    }

    // Creates the window when it is not loaded and runs its load step; a loaded window
    // is returned as it is. Unknown names give nullptr and change nothing; so does a
    // window that cannot be used (Form::brokenReason()), after a message that says why.
    Form* load(const QString& name);
    // load(), then show modeless; a window already shown is only raised and activated,
    // keeping its window state.
    Form* open(const QString& name);
    // Unloads the window (its unload step runs) and drops the instance. Nothing when it
    // is not loaded.
    void close(const QString& name);

    // Loaded windows, earliest first.
    QList<Form*> loaded() const;
    // Closes every loaded window but `keep`, one by one in load order.
    void closeAllExcept(const Form* keep);

    // For a window that completes itself once it has shown: when it cannot be used, names
    // it to the user with the cause, as load() does, and closes it. True when it closed.
    bool closeIfBroken(Form* form);

    // Called by Form when it unloads or dies.
    void forget(const Form* form);

private:
    Forms() = default;
    // Drops `form` with a message when it cannot be used.
    bool refused(Form* form);
    QHash<QString, Factory> factories_;
    QList<QPointer<Form>> loaded_;
};

}  // namespace velmora::platform
