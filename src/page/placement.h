#pragma once

#include "common/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace velmora::page::placement {

// The page placement mode: "2" opens pages maximized, "0" as normal windows. It is the
// plain text of the mode document, held for the whole run.
inline constexpr const char* kMaximized = "2";
inline constexpr const char* kNormal = "0";
inline constexpr const char* kFileName = "Screen.txt";

QString modeText();
void setModeText(const QString& text);

// The mode text as a number; empty when it holds no number.
std::optional<double> modeNumber(const QString& text);

// Sets the window state of a window that is loading from the current mode. The two
// tests are separate: 0 makes the window normal, 2 maximized, and a text that is not a
// number counts as both (normal, then maximized); any other number leaves the window
// in the state it was designed with.
void applyRule(QWidget* window);

// Reads Screen.txt (the user's copy first, then the program folder's) at start.
// A missing or unreadable file, or one that is not an RTF document, leaves the mode.
void loadFromFile();

// The mode document as the settings window writes it.
QByteArray modeDocument(const QString& mode);

// Writes the mode document to Screen.txt in the user folder, whole or not at all.
Outcome saveToFile(const QString& mode);

}  // namespace velmora::page::placement
