/*
 * Builds the address a web action names, and hands a shown address to the desktop's opener. An
 * address is put into the opener's form only at the moment it is handed over, so the failure
 * message can still quote what the user saw. Nothing is kept between calls.
 */
#include "page/web_address.h"

#include "common/maker.h"
#include "platform/seams.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace velmora::page {

namespace {

const QLatin1String kMailScheme("mailto:");

bool isMailLink(const QString& address) { return address.startsWith(kMailScheme, Qt::CaseInsensitive); }

}  // namespace

QString desktopAddress(const QString& address) {
    const QString text = address.trimmed();
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QLatin1String("https://") + text;
    // The scheme is matched in any letter case but put back in lower case: "MAILTO: mailbox"
    // becomes "mailto:mailbox".
    if (isMailLink(text))
        return kMailScheme + text.mid(kMailScheme.size()).trimmed();
    return text;
}

bool openWebAddress(QWidget* owner, const QString& address) {
    const QString shown = address.trimmed();
    QString unopened;
    if (isMailLink(shown)) {
        const QString mailbox = shown.mid(kMailScheme.size()).trimmed();
        unopened = QStringLiteral(
                       "No mail program on this computer opened a message to %1. "
                       "Write to that address from your own mail program.")
                       .arg(mailbox);
    } else {
        unopened = QStringLiteral(
                       "No web browser on this computer opened the address %1. "
                       "Type that address into your web browser to visit it.")
                       .arg(shown);
    }
    // Said alike when no opener starts and when it starts but finds no program.
    const QPointer<QWidget> window(owner);
    // The callback may run after this function has returned, so it holds its own copy of the text
    // and a QPointer, which reads as null once the window is destroyed.
    if (platform::seams().openUrl(QUrl(desktopAddress(address)),
                                  [window, unopened] { platform::seams().message(window, unopened); }))
        return true;
    platform::seams().message(owner, unopened);
    return false;
}

QString webActionAddress(const description::Action& action) {
    // The check for empty arguments is what makes each first() below valid.
    if (action.kind != description::Action::Kind::Web || action.args.isEmpty())
        return {};
    if (action.target == QLatin1String("mail")) {
        const char* mailbox = maker::mailboxNamed(action.args.first().toStdString());
        return mailbox ? maker::mailLink(mailbox) : QString();
    }
    const bool full = action.target == QLatin1String("full");
    if (!full && action.target != QLatin1String("www"))
        return {};
    bool number = false;
    // toInt gives 0 for text such as "12a", so the flag, not the value, tells a bad number from a
    // real 0.
    const int site = action.args.first().toInt(&number);
    if (!number || !maker::isSite(site))
        return {};
    // value(1) gives an empty string when the action has only one argument.
    return maker::siteAddress(site, full ? maker::AddressForm::Full : maker::AddressForm::WithoutScheme,
                              action.args.value(1));
}

}  // namespace velmora::page
