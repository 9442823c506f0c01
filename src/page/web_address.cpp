#include "page/web_address.h"

#include "common/maker.h"
#include "platform/seams.h"

#include <QUrl>

namespace velmora::page {

namespace {

const QLatin1String kMailScheme("mailto:");

bool isMailLink(const QString& address) { return address.startsWith(kMailScheme, Qt::CaseInsensitive); }

}  // namespace

QString desktopAddress(const QString& address) {
    const QString text = address.trimmed();
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QLatin1String("https://") + text;
    if (isMailLink(text))
        return kMailScheme + text.mid(kMailScheme.size()).trimmed();
    return text;
}

bool openWebAddress(QWidget* owner, const QString& address) {
    if (platform::seams().openUrl(QUrl(desktopAddress(address))))
        return true;
    const QString shown = address.trimmed();
    if (isMailLink(shown)) {
        const QString mailbox = shown.mid(kMailScheme.size()).trimmed();
        platform::seams().message(owner, QStringLiteral("No mail program on this computer opened a message to %1. "
                                                        "Write to that address from your own mail program.")
                                             .arg(mailbox));
    } else {
        platform::seams().message(owner, QStringLiteral("No web browser on this computer opened the address %1. "
                                                        "Type that address into your web browser to visit it.")
                                             .arg(shown));
    }
    return false;
}

QString webActionAddress(const description::Action& action) {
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
    const int site = action.args.first().toInt(&number);
    if (!number || !maker::isSite(site))
        return {};
    return maker::siteAddress(site, full ? maker::AddressForm::Full : maker::AddressForm::WithoutScheme,
                              action.args.value(1));
}

}  // namespace velmora::page
