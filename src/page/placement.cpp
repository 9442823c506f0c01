/*
 * Keeps the placement mode as text in one string shared by the whole process, maximized until
 * changed, and turns it into a window state as a page loads. The settings file replaces that text
 * at start, and each window parses it afresh. Saving writes the file only, so a new mode also
 * needs setModeText to take effect in the running program.
 */
#include "page/placement.h"

#include "platform/app_paths.h"
#include "platform/files.h"
#include "platform/rtf/rtf.h"

#include <QWidget>

namespace velmora::page::placement {

using platform::AppPaths;

namespace {
QString& mode() {
    static QString text = QString::fromLatin1(kMaximized);
    return text;
}
}  // namespace

QString modeText() { return mode(); }
void setModeText(const QString& text) { mode() = text; }

std::optional<double> modeNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void applyRule(QWidget* window) {
    const auto first = modeNumber(modeText());
    // "0" passes only this test and "2" only the next; "abc" passes both, so the window ends
    // maximized.
    if (!first || *first == 0)
        window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    const auto second = modeNumber(modeText());
    if (!second || *second == 2)
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void loadFromFile() {
    // Anything but a small regular file is damaged, and the mode stays the default.
    const auto content = platform::readSettingsFile(AppPaths::findReadable(QString::fromLatin1(kFileName)));
    // Whitespace before the RTF header is accepted, but a file holding just a bare 0 is ignored.
    if (!content || !content->trimmed().startsWith("{\\rtf"))
        return;
    setModeText(rtf::plainText(*content));
}

QByteArray modeDocument(const QString& mode) {
    return "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\r\n"
           "\\viewkind4\\uc1\\pard\\f0\\fs17 " +
           mode.toLatin1() + "\r\n\\par }\r\n";
}

Outcome saveToFile(const QString& mode) {
    const Result<QString> file = AppPaths::userFile(QString::fromLatin1(kFileName));
    if (!file)
        return Failure{file.error()};
    return platform::writeSettingsFile(*file, modeDocument(mode));
}

}  // namespace velmora::page::placement
