#pragma once

#include "common/result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace velmora::shell {

// A message handed to the user's mail program as an unsent message file.
struct MailMessage {
    QString recipient;
    QString subject;
    QString body;  // line breaks of any kind
};

// The unsent message file: the recipient, subject and unsent flag, the headers that
// declare UTF-8 text, an empty line, then the body; every line ends with CR LF, the
// body's last line included.
QByteArray mailFileText(const MailMessage& message);

// Writes the message file at `path`, whole or not at all. A failure says why: the message
// has no recipient (then nothing is written) or the file cannot be written.
Outcome writeMailFile(const QString& path, const MailMessage& message);

// Hands a file to the desktop's default handler for its type; false when none could be
// started. `failed` is called later when the handler starts but cannot open the file.
bool openWithShell(const QString& path, const std::function<void()>& failed);

// Writes `fileName` in the user folder and opens it in the user's mail program, ready to
// send. Whatever fails is told in a plain message that names the file and says how to
// send the text by hand, a mail program that starts but fails as well (later, from the
// event loop); true when the message was written and handed on.
bool handOffMail(QWidget* parent, const QString& fileName, const MailMessage& message);

}  // namespace velmora::shell
