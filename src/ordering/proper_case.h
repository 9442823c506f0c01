#pragma once

#include <QLocale>
#include <QString>

namespace velmora::ordering {

// `text` with each blank-separated word written with a capital first letter and small
// letters after it, by the case mapping of `locale`: "new zealand" gives "New Zealand",
// "SMITH" gives "Smith". The blanks stay as they were.
QString properCase(const QString& text, const QLocale& locale = QLocale());

}  // namespace velmora::ordering
