/*
 * Turns the "grids" and "tables" of a window description into plain label controls with computed
 * places. generateControls() hands the description to a Generator, which gathers the names of the
 * written controls, then lets grid() and table() check each entry and work out its cells. The
 * cells pass through add(), which refuses a name already taken and queues them by parent; they
 * join the description's controls only when no entry has failed. Checks may go on after an error,
 * since the first one is kept, so a value read before a test of failed() may be empty or 0.
 */
#include "description/grids.h"

#include "description/canonical_json.h"
#include "description/first_error.h"
#include "description/json_content.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <numeric>
#include <optional>

namespace velmora::description {

namespace {

// An entry with a key outside these lists is refused, so a new key must be listed here as well as
// read.
const QStringList kGridKeys = {"name", "parent", "items", "columns", "counts", "top", "pitch", "cell", "fill", "style"};
const QStringList kTableKeys = {"name", "parent",    "rows",  "columns",   "left",
                                "top",  "rowHeight", "style", "rowStyles", "columnStyles"};
const QStringList kCellKeys = {"text", "span", "style"};
const QStringList kRowKeys = {"style", "cells"};

// A generated cell: a label with its name, place and text; its looks come from `style`.
QJsonObject label(const QString& name, const QRect& r, const QString& caption, const QString& style) {
    QJsonObject c{{"kind", "label"},
                  {"name", name},
                  {"rect", QJsonArray{r.x(), r.y(), r.width(), r.height()}},
                  // Always written, so that a style's caption never shows in a cell.
                  {"caption", caption}};
    if (!style.isEmpty())
        c.insert("style", style);
    return c;
}

// The first name that stands twice among the top-level keys of the JSON file `path` (read
// and parsed already), or an empty string.
QString listNamedTwice(const QString& path) {
    // Scans the raw bytes, since the parsed object no longer shows keys of one name. It tracks the
    // depth and whether the next string is a key: in {"a": ["x", "x"], "b": 1} only a and b are
    // compared, because both x stand at depth 2.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray json = file.readAll();
    QSet<QByteArray> seen;
    int depth = 0;
    bool expectKey = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            const qsizetype start = i + 1;
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string. Brackets and commas inside strings are passed over by this loop and
                // never change the depth.
                if (json[i] == '\\')
                    ++i;
            }
            const QByteArray name = json.mid(start, i - start);
            if (depth == 1 && expectKey) {
                if (seen.contains(name))
                    return QString::fromUtf8(name);
                seen.insert(name);
            }
            expectKey = false;
        } else if (c == '{' || c == '[') {
            ++depth;
            expectKey = c == '{' && depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',') {
            expectKey = depth == 1;
        }
    }
    return {};
}

// Collects the first error, like the reader of descriptions: "FILE: WHERE: WHAT".
class Generator : public FirstError {
public:
    Generator(QString file, QString contentRoot) : FirstError(std::move(file)), contentRoot_(std::move(contentRoot)) {}

    // Takes both keys out of the description and leaves written and generated controls together
    // under "controls". A description with neither key is left as it is.
    void run(QJsonObject& description) {
        const QJsonValue grids = description.take("grids");
        const QJsonValue tables = description.take("tables");
        if (grids.isUndefined() && tables.isUndefined())
            return;
        // A missing "controls" counts as an empty list; any other value that is no list would be
        // overwritten below, so it is an error.
        if (description.contains("controls") && !description.value("controls").isArray()) {
            fail("window", "key \"controls\" must be a list");
            return;
        }
        QJsonArray controls = description.value("controls").toArray();
        // Must come before the first cell is made, because add() and checkParent() compare with
        // these names.
        collectNames(controls);
        // Grids go before tables, so under one parent their cells come first, and a name that both
        // would use is reported at the table.
        for (const auto& [key, list] :
             {std::pair{QStringLiteral("grids"), grids}, {QStringLiteral("tables"), tables}}) {
            if (list.isUndefined())
                continue;
            if (!list.isArray()) {
                fail("window", QStringLiteral("key \"%1\" must be a list, not %2").arg(key, compactJson(list)));
                return;
            }
            const QJsonArray entries = list.toArray();
            for (qsizetype i = 0; i < entries.size() && !failed(); ++i) {
                if (key == "grids")
                    grid(entries[i], int(i));
                else
                    table(entries[i], int(i));
            }
        }
        if (failed())
            return;
        // The window's own cells are taken out before attach(), which looks cells up by control
        // name: a written control without a name reads as "" and would otherwise receive them.
        QList<QJsonObject> top = pending_.take(QString());
        attach(controls);
        for (const QJsonObject& c : std::as_const(top))
            controls.append(c);
        description.insert("controls", controls);
    }

private:
    // Goes through all depths, because a generated name must differ from those of the whole window
    // and a nested control may be a parent too.
    void collectNames(const QJsonArray& list) {
        for (const QJsonValue& v : list) {
            const QJsonObject c = v.toObject();
            names_.insert(c.value("name").toString());
            parents_.insert(c.value("name").toString());
            collectNames(c.value("controls").toArray());
        }
    }

    // Every generated control joins the controls of its parent, after those written.
    void attach(QJsonArray& list) {
        // The controls read here are copies, so a changed one has to be written back to the list.
        // take() empties a parent's queue: of two written controls with one name, only the first
        // reached gets the cells, and an inner control is reached before the one around it.
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject c = list[i].toObject();
            QJsonArray children = c.value("controls").toArray();
            attach(children);
            for (const QJsonObject& g : pending_.take(c.value("name").toString()))
                children.append(g);
            if (!children.isEmpty()) {
                c.insert("controls", children);
                list[i] = c;
            }
        }
    }

    // Queues a generated control under its parent. The name is recorded at once, so later cells
    // clash with it too: a pattern without placeholders, say "Cell", works for one cell and fails
    // at the second.
    void add(const QString& parent, const QJsonObject& control, const QString& where) {
        const QString name = control.value("name").toString();
        if (names_.contains(name)) {
            fail(where, QStringLiteral("generated name \"%1\" is already the name of another control").arg(name));
            return;
        }
        names_.insert(name);
        pending_[parent].append(control);
    }

    // toInt() gives 0 for a fraction or a number beyond int, so 2.5 is compared with 0 and
    // refused, while 2.0 and 0 pass.
    static bool isWhole(const QJsonValue& v) { return v.isDouble() && v.toDouble() == double(v.toInt()); }

    // Returns 0 for a missing or wrong value, so the caller must test failed() before it relies on
    // the number.
    int integer(const QJsonObject& o, const QString& key, const QString& where) {
        const QJsonValue v = o.value(key);
        if (!isWhole(v))
            fail(where, v.isUndefined()
                            ? QStringLiteral("missing key \"%1\"").arg(key)
                            : QStringLiteral("key \"%1\" must be a whole number, not %2").arg(key, compactJson(v)));
        return v.toInt();
    }

    // A list of whole numbers no smaller than `least`; `count` of them unless it is negative.
    QList<int> integers(const QJsonValue& v, const QString& key, const QString& where, int count, int least) {
        // Entries that do not fit are dropped here and noticed by the size: [40, 0] with `least` 1
        // keeps one value of two and is refused. An empty list is an error too, and after an error
        // the result is empty.
        QList<int> values;
        for (const QJsonValue& e : v.toArray()) {
            if (isWhole(e) && e.toInt() >= least)
                values.append(e.toInt());
        }
        const qsizetype size = v.toArray().size();
        if (!v.isArray() || values.size() != size || (count >= 0 && size != count) || size == 0) {
            const QString what = count >= 0 ? QStringLiteral("%1 whole numbers").arg(count)
                                            : QStringLiteral("a list of whole numbers");
            fail(where, QStringLiteral("key \"%1\" must be %2 of at least %3, not %4")
                            .arg(key, what)
                            .arg(least)
                            .arg(compactJson(v)));
            return {};
        }
        return values;
    }

    // A name pattern may use only the placeholders its cells fill in.
    void checkPattern(const QString& pattern, const QStringList& placeholders, const QString& key,
                      const QString& where) {
        static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
        QString rest = pattern;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(pattern)) {
            if (!placeholders.contains(m.captured(1))) {
                fail(where, QStringLiteral("key \"%1\": \"%2\" has no placeholder {%3} (only {%4})")
                                .arg(key, pattern, m.captured(1), placeholders.join("}, {")));
                return;
            }
            rest.remove(m.captured(0));
        }
        // With the known placeholders removed, a brace that remains has no partner: "A{n}{" leaves
        // "A{".
        if (rest.contains('{') || rest.contains('}'))
            fail(where, QStringLiteral("key \"%1\": \"%2\" has an unclosed brace").arg(key, pattern));
    }

    static QString fillIn(QString pattern, const QHash<QString, QString>& values) {
        // The order of a hash is not fixed, which does not matter here: the values are numbers or
        // a prefix cut before the first brace, so none brings in another placeholder.
        for (auto it = values.begin(); it != values.end(); ++it)
            pattern.replace("{" + it.key() + "}", it.value());
        return pattern;
    }

    void checkParent(const QString& parent, const QString& where) {
        // Only written controls can hold cells, since attach() walks no others; cells queued for
        // another name would never reach the description.
        if (!parent.isEmpty() && !parents_.contains(parent))
            fail(where, QStringLiteral("key \"parent\": no control \"%1\" to hold the cells").arg(parent));
    }

    // A list written in place, or "FILE#KEY": the list KEY of the data file content/FILE.
    QJsonArray list(const QJsonObject& o, const QString& key, const QString& where) {
        const QJsonValue v = o.value(key);
        if (v.isArray())
            return v.toArray();
        if (!v.isString()) {
            fail(where,
                 v.isUndefined()
                     ? QStringLiteral("missing key \"%1\"").arg(key)
                     : QStringLiteral("key \"%1\" must be a list or \"FILE#KEY\", not %2").arg(key, compactJson(v)));
            return {};
        }
        const QString text = v.toString();
        // The last # divides file from key, so a file name may hold one but a key may not:
        // "ordering/products.json#herbs" is the list herbs of ordering/products.json. Neither part
        // may be empty.
        const qsizetype hash = text.lastIndexOf('#');
        if (hash <= 0 || hash == text.size() - 1) {
            fail(where, QStringLiteral("key \"%1\" must be a list or \"FILE#KEY\", not \"%2\"").arg(key, text));
            return {};
        }
        const QString path = contentRoot_ + "/" + text.left(hash);
        const QString name = text.mid(hash + 1);
        if (!QFile::exists(path)) {
            fail(where, QStringLiteral("key \"%1\": no data file \"%2\" (%3)").arg(key, text.left(hash), path));
            return {};
        }
        const Result<QJsonObject> data = readJsonObject(path);
        if (!data) {
            fail(where, QStringLiteral("key \"%1\": %2").arg(key, data.error()));
            return {};
        }
        // A JSON reader keeps the last of two lists of one name and drops the first without
        // a word; a page would then show another page's foods.
        if (const QString twice = listNamedTwice(path); !twice.isEmpty()) {
            fail(where, QStringLiteral("key \"%1\": data file \"%2\" holds the list \"%3\" twice")
                            .arg(key, text.left(hash), twice));
            return {};
        }
        const QJsonValue found = data->value(name);
        if (!found.isArray()) {
            fail(where,
                 found.isUndefined()
                     ? QStringLiteral("key \"%1\": data file \"%2\" has no list \"%3\"").arg(key, text.left(hash), name)
                     : QStringLiteral("key \"%1\": \"%2\" is not a list").arg(key, text));
            return {};
        }
        return found.toArray();
    }

    // Ranked items fill the columns one after the other, each to its count; a column left
    // short keeps its full strip with one blank cell over the rest of it.
    void grid(const QJsonValue& v, int index) {
        QString where = QStringLiteral("grid %1").arg(index + 1);
        if (!v.isObject()) {
            fail(where, QStringLiteral("must be an object, not %1").arg(compactJson(v)));
            return;
        }
        const QJsonObject g = v.toObject();
        const QString pattern = string(g, "name", where, true);
        if (failed())
            return;
        where = QStringLiteral("grid \"%1\"").arg(pattern);
        onlyKnownKeys(g, kGridKeys, where);
        checkPattern(pattern, {"n", "col", "row"}, "name", where);
        // Everything before the first brace, or the whole pattern when it has none: "Food{n}"
        // gives Food, and the default blank of column 2 is then FoodBlank2.
        const QString prefix = pattern.left(pattern.indexOf('{'));
        // A "fill" that is written but empty turns the blank cells off.
        const QString fill = g.contains("fill") ? string(g, "fill", where, false)
                                                : QStringLiteral("{prefix}Blank{col}");
        checkPattern(fill, {"prefix", "col"}, "fill", where);
        const QString parent = string(g, "parent", where, false);
        checkParent(parent, where);
        const QString style = string(g, "style", where, false);
        // The readings from here on continue after an error; the test of failed() behind the items
        // ends them all before a cell is placed.
        const int top = integer(g, "top", where);
        const int pitch = integer(g, "pitch", where);
        const QList<int> cell = integers(g.value("cell"), "cell", where, 2, 1);
        QList<int> lefts, depths;
        const QJsonValue columns = g.value("columns");
        for (const QJsonValue& c : columns.toArray()) {
            // A left of 0 is allowed but a depth of 0 is not, hence the separate check. After an
            // error the pair is empty, and value() then yields 0 where an index would read past
            // the end.
            const QList<int> pair = integers(c, "columns", where, 2, 0);
            if (pair.size() == 2 && pair[1] == 0)
                fail(where, QStringLiteral("key \"columns\": a column of depth 0 in %1").arg(compactJson(columns)));
            lefts.append(pair.value(0));
            depths.append(pair.value(1));
        }
        if (!columns.isArray() || columns.toArray().isEmpty())
            fail(where, QStringLiteral("key \"columns\" must be a list of [left, depth] pairs, not %1")
                            .arg(compactJson(columns)));
        const QJsonArray items = list(g, "items", where);
        if (failed())
            return;
        const QString itemsText = g.value("items").isString() ? "\"" + g.value("items").toString() + "\""
                                                              : QStringLiteral("(in place)");
        const int cells = std::accumulate(depths.begin(), depths.end(), 0);
        if (items.size() > cells) {
            fail(where, QStringLiteral("items %1 hold %2 entries, more than the %3 cells of the grid")
                            .arg(itemsText)
                            .arg(items.size())
                            .arg(cells));
            return;
        }
        // How many items each column takes. Stated counts must fit the depths and add up to
        // exactly the number of items, which keeps items[n] below within the list.
        QList<int> counts;
        if (g.contains("counts")) {
            counts = integers(g.value("counts"), "counts", where, int(depths.size()), 0);
            if (failed())
                return;
            for (qsizetype c = 0; c < counts.size(); ++c) {
                if (counts[c] > depths[c])
                    return void(fail(where, QStringLiteral("key \"counts\": column %1 holds %2, more than its %3 rows")
                                                .arg(c + 1)
                                                .arg(counts[c])
                                                .arg(depths[c])));
            }
            const int sum = std::accumulate(counts.begin(), counts.end(), 0);
            if (sum != items.size())
                return void(fail(where, QStringLiteral("key \"counts\" %1 adds up to %2, but items %3 hold %4")
                                            .arg(compactJson(g.value("counts")))
                                            .arg(sum)
                                            .arg(itemsText)
                                            .arg(items.size())));
        } else {
            // Without "counts" each column takes as many items as it has rows until they run out:
            // depths 5, 5, 5 and 12 items give 5, 5, 2.
            qsizetype left = items.size();
            for (const int depth : std::as_const(depths)) {
                counts.append(int(std::min<qsizetype>(depth, left)));
                left -= counts.last();
            }
        }
        // Runs on across the columns: with counts 5, 5, 2 the first item of column 2 gets n 6, col
        // 2 and row 1. It is raised before the name is made, so {n} starts at 1 while items[]
        // starts at 0.
        int n = 0;
        for (qsizetype c = 0; c < depths.size() && !failed(); ++c) {
            const QString col = QString::number(c + 1);
            for (int r = 0; r < counts[c] && !failed(); ++r) {
                const QJsonValue item = items[n];
                if (!item.isString())
                    return void(fail(where, QStringLiteral("items %1: entry %2 must be text, not %3")
                                                .arg(itemsText)
                                                .arg(n + 1)
                                                .arg(compactJson(item))));
                ++n;
                const QString name = fillIn(pattern,
                                            {{"n", QString::number(n)}, {"col", col}, {"row", QString::number(r + 1)}});
                add(parent, label(name, QRect(lefts[c], top + pitch * r, cell[0], cell[1]), item.toString(), style),
                    where);
            }
            if (counts[c] < depths[c] && !fill.isEmpty()) {
                const QString name = fillIn(fill, {{"prefix", prefix}, {"col", col}});
                // The blank ends where the last cell of a full column would: with pitch 20, cell
                // height 18, depth 5 and 3 items it starts 60 below top and is 20 + 18 = 38 high,
                // so it ends at 98, as a fifth cell would (80 + 18).
                const int rows = depths[c] - counts[c];
                add(parent,
                    label(name, QRect(lefts[c], top + pitch * counts[c], cell[0], pitch * (rows - 1) + cell[1]), {},
                          style),
                    where);
            }
        }
    }

    // The index keys of "rowStyles" or "columnStyles": numbers from 1 to `count`.
    QHash<int, QString> indexedStyles(const QJsonObject& t, const QString& key, qsizetype count, const QString& where) {
        // The numbers count from 1, as {row} and {col} do, and may not pass `count`: with four
        // rows, the key 5 is an error rather than a style that goes unused.
        QHash<int, QString> styles;
        const QJsonValue v = t.value(key);
        if (v.isUndefined())
            return styles;
        if (!v.isObject()) {
            fail(where,
                 QStringLiteral("key \"%1\" must be an object of styles by number, not %2").arg(key, compactJson(v)));
            return styles;
        }
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = false;
            const int index = it.key().toInt(&ok);
            if (!ok || index < 1 || index > count)
                fail(where,
                     QStringLiteral("key \"%1\": \"%2\" is not a number from 1 to %3").arg(key, it.key()).arg(count));
            else if (!it.value().isString())
                fail(where, QStringLiteral("key \"%1\": style %2 must be a string, not %3")
                                .arg(key, it.key(), compactJson(it.value())));
            styles.insert(index, it.value().toString());
        }
        return styles;
    }

    // A row's cells: a list of cells, or {"style", "cells"}, a row that names its own
    // style (over the table's rowStyles), so that a data file can say what kind each row
    // is. Empty, with the error set, for anything else.
    std::optional<QJsonArray> rowCells(const QJsonValue& v, const QString& where, QString* rowStyle) {
        // `rowStyle` comes in with the table's style for this row and is replaced only when the
        // row states one that is not empty.
        if (v.isArray())
            return v.toArray();
        if (!v.isObject()) {
            fail(where,
                 QStringLiteral("must be a list of cells or {\"style\", \"cells\"}, not %1").arg(compactJson(v)));
            return std::nullopt;
        }
        const QJsonObject o = v.toObject();
        onlyKnownKeys(o, kRowKeys, where);
        const QString own = string(o, "style", where, false);
        if (!own.isEmpty())
            *rowStyle = own;
        if (!o.value("cells").isArray())
            fail(where,
                 QStringLiteral("key \"cells\" must be a list of cells, not %1").arg(compactJson(o.value("cells"))));
        if (failed())
            return std::nullopt;
        return o.value("cells").toArray();
    }

    // Rows of touching cells; a cell takes its own style, else its row's, else its
    // column's, else the table's.
    void table(const QJsonValue& v, int index) {
        QString where = QStringLiteral("table %1").arg(index + 1);
        if (!v.isObject()) {
            fail(where, QStringLiteral("must be an object, not %1").arg(compactJson(v)));
            return;
        }
        const QJsonObject t = v.toObject();
        const QString pattern = string(t, "name", where, true);
        if (failed())
            return;
        where = QStringLiteral("table \"%1\"").arg(pattern);
        onlyKnownKeys(t, kTableKeys, where);
        checkPattern(pattern, {"row", "col"}, "name", where);
        const QString parent = string(t, "parent", where, false);
        checkParent(parent, where);
        const QString style = string(t, "style", where, false);
        const int left = integer(t, "left", where);
        const int top = integer(t, "top", where);
        const int rowHeight = integer(t, "rowHeight", where);
        const QList<int> widths = integers(t.value("columns"), "columns", where, -1, 1);
        const QJsonArray rows = list(t, "rows", where);
        const QHash<int, QString> rowStyles = indexedStyles(t, "rowStyles", rows.size(), where);
        const QHash<int, QString> columnStyles = indexedStyles(t, "columnStyles", widths.size(), where);
        // The condition also stops at errors of the readings above. A table whose list of rows is
        // empty makes no cells and is no error.
        for (qsizetype r = 0; r < rows.size() && !failed(); ++r) {
            const QString rowWhere = QStringLiteral("%1, row %2").arg(where).arg(r + 1);
            QString rowStyle = rowStyles.value(int(r) + 1);
            const std::optional<QJsonArray> cells = rowCells(rows[r], rowWhere, &rowStyle);
            if (!cells)
                return;
            const QJsonArray& row = *cells;
            int width = 0;
            for (const QJsonValue& c : row)
                width += c.isObject() && isWhole(c.toObject().value("span")) ? c.toObject().value("span").toInt() : 1;
            if (width > widths.size()) {
                fail(rowWhere, QStringLiteral("%1 cells, more than the %2 columns").arg(width).arg(widths.size()));
                return;
            }
            // The column runs apart from the cell's place in the list: after a cell of span 2 in
            // the first column the next one stands in the third, and its {col} is 3. A row may end
            // early; unlike in a grid, nothing fills the rest.
            int col = 0;
            for (qsizetype i = 0; i < row.size() && !failed(); ++i) {
                const QJsonValue c = row[i];
                const QString cellWhere = QStringLiteral("%1, cell %2").arg(rowWhere).arg(i + 1);
                // A null leaves its column empty: no control is made and no name is used up.
                if (c.isNull()) {
                    ++col;
                    continue;
                }
                QString text = c.toString(), cellStyle;
                int span = 1;
                if (c.isObject()) {
                    const QJsonObject o = c.toObject();
                    onlyKnownKeys(o, kCellKeys, cellWhere);
                    text = string(o, "text", cellWhere, false);
                    cellStyle = string(o, "style", cellWhere, false);
                    if (o.contains("span"))
                        span = integer(o, "span", cellWhere);
                    // A span that is not a whole number has come back as 0 and fails this test
                    // too, but the message kept is the one integer() gave.
                    if (span < 1)
                        fail(cellWhere, QStringLiteral("key \"span\" must be at least 1, not %1").arg(span));
                } else if (!c.isString()) {
                    fail(cellWhere, QStringLiteral("must be text, null or {\"text\", \"span\", \"style\"}, not %1")
                                        .arg(compactJson(c)));
                }
                if (failed())
                    return;
                // With left 10 and widths 40, 30, 20, a cell of span 2 in the second column starts
                // at 10 + 40 = 50 and is 30 + 20 = 50 wide.
                const int x = left + std::accumulate(widths.begin(), widths.begin() + col, 0);
                const int w = std::accumulate(widths.begin() + col, widths.begin() + col + span, 0);
                // A spanning cell takes the style of its first column. The table's style stands in
                // only for a column that columnStyles does not list; one listed with an empty
                // string gets no style.
                if (cellStyle.isEmpty())
                    cellStyle = !rowStyle.isEmpty() ? rowStyle : columnStyles.value(col + 1, style);
                const QString name = fillIn(pattern,
                                            {{"row", QString::number(r + 1)}, {"col", QString::number(col + 1)}});
                QJsonObject cell = label(name, QRect(x, top + rowHeight * int(r), w, rowHeight), text, cellStyle);
                // Records which table the cell came from, by its name pattern; the cells of a grid
                // carry no such key.
                cell.insert("table", pattern);
                add(parent, cell, where);
                col += span;
            }
        }
    }

    QString contentRoot_;
    QSet<QString> names_;                         // every control's, written or generated
    QSet<QString> parents_;                       // the written controls', which may hold cells
    QHash<QString, QList<QJsonObject>> pending_;  // generated controls by parent; "" the window
};

}  // namespace

// Works on `description` in place. After a failure its "grids" and "tables" are already taken out
// and no cell has been added, so a second run on the same object would find nothing to do and
// report success.
Outcome generateControls(QJsonObject& description, const QString& file, const QString& contentRoot) {
    Generator generator(file, contentRoot);
    generator.run(description);
    if (generator.failed())
        return Failure{generator.error()};
    return {};
}

}  // namespace velmora::description
