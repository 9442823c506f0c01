#include "description/content_check.h"

#include "description/canonical_json.h"
#include "description/formatter.h"
#include "description/json_content.h"
#include "description/reader.h"
#include "description/supplement_cautions.h"
#include "description/texts.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

namespace velmora::description {

namespace {

// A description lies under a "forms" folder; every other JSON file of content/ is data.
bool underForms(const QString& file) { return QFileInfo(file).absoluteFilePath().contains(QLatin1String("/forms/")); }

// A window's long texts, beside its description.
bool isTextFile(const QString& file) { return underForms(file) && file.endsWith(QLatin1String(".txt")); }

// The product list, which the ordering windows name their products' texts from.
bool isProductList(const QString& file) {
    return QFileInfo(file).absoluteFilePath().endsWith(QLatin1String("/ordering/products.json"));
}

// The table of supplement cautions, which the therapy lookup shows with its records: a table
// it cannot read would leave every record without its cautions.
bool isCautionTable(const QString& file) {
    return QFileInfo(file).absoluteFilePath().endsWith(QLatin1String("/content/supplement_cautions.json"));
}

// What is wrong with the fields of the product list, one line each; empty when nothing.
// Each field is one line of text (the windows show it in a line of their own, or within
// one); an installer or page is a bare file name, as it is put after a folder of the
// maker's site; a price has one of the forms the price list shows.
QStringList productProblems(const QJsonObject& products, const QString& file) {
    static const QRegularExpression fileName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,99}$"));
    static const QRegularExpression price(
        QStringLiteral("^(- )?\\$[0-9]{1,4}\\.[0-9]{2} Canadian$|^Free!$|^FREE$|^FREE with [A-Za-z ]{1,40}$"));
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\v\\f\\x{85}\\x{2028}\\x{2029}]"));
    static const QStringList prices = {"price",  "priceList", "regularPrice", "discount",
                                       "saving", "sum",       "withJournal"};
    static const QStringList fileNames = {"installer", "page"};
    QStringList problems;
    const auto wrong = [&](const QString& where, const QString& what) {
        problems.append(QStringLiteral("%1: %2: %3").arg(file, where, what));
    };
    for (auto product = products.begin(); product != products.end(); ++product) {
        if (!product.value().isObject()) {
            wrong(product.key(), QStringLiteral("a product is an object of texts"));
            continue;
        }
        const QJsonObject fields = product.value().toObject();
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            const QString where = product.key() + QLatin1Char('.') + field.key();
            const QString value = field.value().toString();
            if (!field.value().isString() || value.isEmpty())
                wrong(where, QStringLiteral("a field is a text that is not empty"));
            else if (value.contains(breaks))
                wrong(where, QStringLiteral("a field is one line, without line breaks"));
            else if (fileNames.contains(field.key()) && (!fileName.match(value).hasMatch() || value.contains("..")))
                wrong(where, QStringLiteral("\"%1\" is not a bare file name (letters, digits, '.', '_' and '-', "
                                            "no folder)")
                                 .arg(value));
            else if (prices.contains(field.key()) && !price.match(value).hasMatch())
                wrong(where, QStringLiteral("\"%1\" is not a price as the price list shows one (\"$18.95 "
                                            "Canadian\", \"- $18.95 Canadian\", \"Free!\", \"FREE\" or \"FREE "
                                            "with ...\")")
                                 .arg(value.left(40)));
        }
    }
    return problems;
}

}  // namespace

Result<QByteArray> canonicalContent(const Descriptions& descriptions, const QString& file, const QByteArray& content) {
    if (isTextFile(file)) {
        // Texts belong to a window: a file of them without its description sets nothing.
        const QString description = WindowTexts::descriptionBeside(file);
        const QString described = descriptions.path(QFileInfo(file).completeBaseName());
        if (described.isEmpty() || QFileInfo(described).absoluteFilePath() != QFileInfo(description).absoluteFilePath())
            return Failure{QStringLiteral("%1: a text file without its description %2").arg(file, description)};
        return WindowTexts::format(content, file);
    }
    // Files beside the windows' folders (shared styles, the list of windows not built
    // yet) are shared data in the layout of a description.
    const bool shared = QFileInfo(file).absolutePath() ==
                        QFileInfo(descriptions.places().contentRoot + "/forms").absoluteFilePath();
    if (underForms(file) && !shared)
        return formatDescription(descriptions, content, file);
    const Result<QJsonObject> parsed = parseJsonObject(content, file);
    if (!parsed)
        return Failure{parsed.error()};
    if (isProductList(file)) {
        if (const QStringList problems = productProblems(*parsed, file); !problems.isEmpty())
            return Failure{problems.join(QLatin1Char('\n'))};
    }
    if (isCautionTable(file)) {
        if (const QString problem = SupplementCautions::read(content, file).problem; !problem.isEmpty())
            return Failure{problem};
    }
    return underForms(file) ? canonicalDescription(*parsed) : canonicalData(*parsed);
}

QStringList contentFiles(const Descriptions& descriptions) {
    QStringList files;
    for (const QString& dir : QStringList{descriptions.places().contentRoot} + descriptions.places().extraFormDirs) {
        QDirIterator it(dir, {"*.json", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.contains(QLatin1String("/program_folder/")))
                continue;
            if (file.endsWith(QLatin1String(".json")) || isTextFile(file))
                files.append(file);
        }
    }
    files.sort();
    return files;
}

namespace {

// Reads each of `files` as the program reads content, names in `problems` each that cannot be
// read, and hands each that can, with what it holds, to `check`.
template <typename Check>
void readEach(const QStringList& files, QStringList& problems, Check check) {
    for (const QString& file : files) {
        const Result<QByteArray> read = readContentFile(file);
        if (read)
            check(file, *read);
        else
            problems.append(read.error());
    }
}

}  // namespace

QStringList checkContent(const Descriptions& descriptions, const QStringList& files) {
    QStringList problems;
    readEach(files, problems, [&](const QString& file, const QByteArray& content) {
        const Result<QByteArray> result = canonicalContent(descriptions, file, content);
        if (!result)
            problems.append(result.error());
        else if (*result != content)
            problems.append(
                QStringLiteral("%1: not in canonical form (velmora_forms format %1 rewrites it)").arg(file));
    });
    for (const QString& name : descriptions.names()) {
        const QString path = descriptions.path(name);
        if (!files.contains(path) && !files.contains(WindowTexts::besideDescription(path)))
            continue;
        const Result<ResolvedForm> result = readDescription(descriptions, name);
        // A file that is no JSON was named above already.
        if (!result && !problems.contains(result.error()))
            problems.append(result.error());
    }
    return problems;
}

QStringList checkRecordings(const Descriptions& descriptions, const QStringList& files) {
    QStringList problems;
    readEach(files, problems, [&](const QString& file, const QByteArray& content) {
        const QString name = QFileInfo(file).completeBaseName();
        if (content.trimmed().isEmpty())
            problems.append(QStringLiteral("%1: an empty recording (velmora_forms resolve %2 > %1 records the window "
                                           "once it is described)")
                                .arg(file, name));
        else if (!descriptions.has(name))
            problems.append(QStringLiteral("%1: a recording of %2, which no description describes").arg(file, name));
    });
    return problems;
}

}  // namespace velmora::description
