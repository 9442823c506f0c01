#pragma once

#include "common/result.h"

#include <QJsonObject>
#include <QString>

namespace velmora::description {

// Texts that several windows show alike (a product's name, a price) are written once, in a
// data file of content/, and each window names them there: a window that says
// "data": "ordering/products.json" may write "{{herbs.name}}" in its texts, which stands
// for the text at the path herbs.name of that file (the key "herbs" of its top-level
// object, then the key "name" of that object).
class DataFields {
public:
    // No data file: a text that names a field is an error.
    DataFields() = default;

    // The data file `file` (as a description names it, below `contentRoot`). A failure
    // says what is wrong with it.
    static Result<DataFields> read(const QString& contentRoot, const QString& file);

    // `text` with every "{{PATH}}" replaced by the text at PATH. A failure names the
    // field and what is wrong: no data file, no such text, a brace left open.
    Result<QString> fill(const QString& text) const;

private:
    QString file_;  // as the description names it; empty: none
    QJsonObject data_;
};

}  // namespace velmora::description
