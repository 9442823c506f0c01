#pragma once

#include "page/page.h"

#include <QStringList>

class QLabel;
class QListWidget;

namespace velmora::platform {
class RecordSource;
struct TableShape;
}  // namespace velmora::platform

namespace velmora::page {
class DataControl;
}  // namespace velmora::page

namespace velmora::tools {

// A lookup over one table of the program folder: a list of names on the left in the
// program's own order, a hidden go-to button that a pick in the list presses (mouse or
// keyboard), the label that keeps the name picked, and the data control over the table's
// record source, which shows the record found or walked to.
class LookupWindow : public page::Page {
    Q_OBJECT
protected:
    // The window `name` lists `names` in its list `list` and finds a pick by the table's
    // field `keyField` through its data control `dataControl`.
    LookupWindow(const QString& name, const QString& list, const QStringList& names, const QString& dataControl,
                 const QString& keyField);

    // Opens the table of the program-folder file `database` (with the user's edits of
    // `overlay`, if named); a table that cannot be read is named to the user as `what`.
    void openTable(const QString& database, const platform::TableShape& shape, const QString& what,
                   const QString& overlay = {});

    QListWidget* list() const { return list_; }
    page::DataControl* dataControl() const { return data_; }
    platform::RecordSource* source() const { return source_; }

private:
    void goTo();

    QListWidget* list_;
    QLabel* select_;
    page::DataControl* data_;
    platform::RecordSource* source_;
    QString keyField_;
};

}  // namespace velmora::tools
