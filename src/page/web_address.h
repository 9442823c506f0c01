#pragma once

#include "description/resolved_form.h"

#include <QString>

class QWidget;

namespace velmora::page {

// The one way the program opens a web page, a download or a mail link: the address goes
// to the desktop, which starts the user's web browser or mail program with it. The program
// itself neither downloads nor checks anything.

// The address as the desktop's opener takes it: blanks around it go; an address written
// without a scheme ("www.example.com/...") gets "https://" in front; a mail link written
// "mailto: mailbox" loses the blank after the colon. Anything else stays as written.
QString desktopAddress(const QString& address);

// Hands `address` (as a window shows it) to the desktop. The window `owner` stays as it
// was. When nothing opens the address, a message owned by `owner` names it, since nothing
// else would tell the user: at once when no opener starts (false then), later when the
// opener starts but finds no program for it.
bool openWebAddress(QWidget* owner, const QString& address);

// The address that a "web" action names, built from the maker's sites and mailboxes
// (common/maker.h) in the form the action gives; empty for any other action, or for one
// that names no site or mailbox of the maker (a checked description never does).
QString webActionAddress(const description::Action& action);

}  // namespace velmora::page
