/*
 * Builds a window from a named description and makes its buttons work, so that a window without
 * logic needs no class of its own. A handler bound with on() goes before the button's described
 * action. registerDescribedPages skips names already registered, so window classes have to
 * register before it runs.
 */
#include "page.h"

#include "form_builder.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFileInfo>

namespace velmora {

Page::Page(const QString& name) {
    setObjectName(name);
    scaler_ = buildFormNamed(this, name);
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // Looked up at the click, not when connecting: a derived class can call on() only
            // after this constructor has finished.
            const auto handler = handlers_.constFind(button->objectName());
            if (handler != handlers_.constEnd())
                (*handler)();
            else
                runAction(button->property("action").toString());
        });
    }
}

void Page::on(const QString& name, std::function<void()> handler) { handlers_.insert(name, std::move(handler)); }

void Page::runAction(const QString& action) {
    const QString verb = action.section(QLatin1Char(' '), 0, 0);
    const QString target = action.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("open"))
        Forms::instance().open(target);
    else if (verb == QLatin1String("close"))
        close();
}

void registerDescribedPages() {
    QDirIterator it(":/forms", {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).completeBaseName();
        if (!Forms::instance().isRegistered(name))
            Forms::instance().registerForm(name, [name] { return new Page(name); });
    }
}

}  // namespace velmora
