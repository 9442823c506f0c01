/*
 * Turns a message into an unsent mail file on disk and passes that file to the desktop, telling
 * the user in a message box when a step fails. handOffMail runs the whole path: it resolves the
 * file name in the user folder, has writeMailFile check the recipient and write the bytes that
 * mailFileText composes, and then asks openWithShell to open the result. Opening comes strictly
 * after a successful write, so a failed write ends the hand-off.
 */
#include "shell/mail.h"

#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/seams.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace velmora::shell {

using platform::AppPaths;
using platform::seams;
using platform::writeFileWhole;

QByteArray mailFileText(const MailMessage& message) {
    QString body = message.body;
    // All breaks are first brought down to a bare LF, so that the next step cannot double a CR:
    // "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc". The pair has to go before the lone CR,
    // or one CR LF would count as two breaks.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // A bare address, not a quoted one: mail programs read a quoted text as a name.
    const QString text = QLatin1String("To: ") + message.recipient + QLatin1String("\r\n") +
                         QLatin1String("Subject: ") + message.subject + QLatin1String("\r\n") +
                         QLatin1String(
                             "X-Unsent: 1\r\n"
                             "MIME-Version: 1.0\r\n"
                             "Content-Type: text/plain; charset=UTF-8\r\n"
                             "Content-Transfer-Encoding: 8bit\r\n"
                             "\r\n") +
                         body + QLatin1String("\r\n");
    return text.toUtf8();
}

Outcome writeMailFile(const QString& path, const MailMessage& message) {
    if (message.recipient.isEmpty())
        return Failure{QStringLiteral("the message has no recipient")};
    // The letter is the user's own text: no one else may read it.
    return writeFileWhole(path, mailFileText(message), platform::FileAccess::Private);
}

bool openWithShell(const QString& path, const std::function<void()>& failed) {
    return seams().openUrl(QUrl::fromLocalFile(path), failed);
}

bool handOffMail(QWidget* parent, const QString& fileName, const MailMessage& message) {
    const Result<QString> file = AppPaths::userFile(fileName);
    // When the user folder gives no path, the bare file name stands in, so that the failure
    // message can still name the file.
    const QString path = file ? *file : fileName;
    const QString byHand = message.recipient.isEmpty()
                               ? QStringLiteral(
                                     "Your text is still in the form; copy it into a new message of your mail program "
                                     "to send it by hand.")
                               : QStringLiteral(
                                     "Your text is still in the form; copy it into a new message of your mail program "
                                     "and send it to %1 by hand.")
                                     .arg(message.recipient);
    if (const Outcome written = file ? writeMailFile(path, message) : Outcome(Failure{file.error()}); !written) {
        seams().message(
            parent,
            QStringLiteral("The message could not be written to %1 (%2).\n\n%3").arg(path, written.error(), byHand));
        return false;
    }
    // Said alike when no opener starts and when it starts but finds no mail program.
    const QString unopened = QStringLiteral(
                                 "The message was written to %1, but no mail program opened it. "
                                 "Open that file with your mail program to send it.\n\n%2")
                                 .arg(path, byHand);
    // The callback can run after the parent window is gone; the QPointer is then null instead of
    // dangling. The text is captured by value because this function has returned by then.
    const QPointer<QWidget> owner(parent);
    if (!openWithShell(path, [owner, unopened] { seams().message(owner, unopened); })) {
        seams().message(parent, unopened);
        return false;
    }
    return true;
}

}  // namespace velmora::shell
