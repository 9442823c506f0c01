#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velmora::description {

// The cautions that travel with a supplement: every text of the program that suggests it
// (a therapy record, a topic document, a page) carries the same words beside its name. The
// therapy lookup shows them with each record; the tests hold the documents and pages to
// them. The table is content/supplement_cautions.json:
//
//   {"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["hours apart from ..."]},
//                 {"names": ["Comfrey"], "supplement": "Comfrey", "windows": ["frmA"], "words": [...]},
//                 {"names": ["Aloe vera"], "others": ["Aloe vera gel"], "listNames": ["Aloe"], ...}, ...],
//    "mentions": [{"text": "frmBanana", "supplements": ["Zinc", ...]}, ...]}
struct SupplementCaution {
    QString supplement;  // the name the lookup shows; it is one of the names
    // How texts name it. A name counts as a whole word, its first letter in either case and
    // the rest as written, so "Carnitine" is also found in "L-carnitine".
    QStringList names;
    // Words a text carries, each in one line or paragraph that also names the supplement;
    // their case does not matter.
    QStringList words;
    // The windows that name it, where the row holds a food or herb that a window may name
    // in a list entry or a food's caption, which cannot carry words itself ("windows" in the
    // table). Such a row knows no mentions: every window that names it, in any of its texts,
    // shows the words in a text that names it too (a note beside the list), and the list
    // says which windows those are. Its names are found in any letter case.
    QStringList windows;
    bool windowRule = false;
    // Names that stand for it only as an entry of a list of their own ("listNames"): a
    // line, or a piece of one after a full stop or between semicolons, colons, commas or
    // brackets, that is the name or opens with it before a colon or "and". So "Liver" names the food in "Liver:
    // various" or "Parsley; Liver", and not in "harms the liver".
    QStringList listNames;
    // Names of other things that go on from one of its names ("others"): "Aloe vera gel",
    // where the row holds the latex of aloe vera. Where one of them stands, the text means
    // that other thing, and the name in it does not name this row.
    QStringList others;
    QRegularExpression pattern;  // any of the names, as a whole word

    bool namedIn(const QString& text) const;
};

struct SupplementCautions {
    QList<SupplementCaution> cautions;
    // The texts that name a supplement without suggesting it (a food in a list of food
    // sources, a word in another supplement's document), by text, then supplement.
    QHash<QString, QStringList> mentions;
    QString problem;                  // why the table could not be read; empty when it was
    QRegularExpression wordsPattern;  // the words of every caution, letter case aside

    // The table of `json`, read from `file` (named in problems).
    static SupplementCautions read(const QByteArray& json, const QString& file);
    static SupplementCautions readFile(const QString& file);
    // The table the program ships, read once.
    static const SupplementCautions& shipped();

    // Whether a line of a therapy record only warns about what it names and suggests none
    // of it: it begins "Caution:", "Avoid", "Limit" or "No ".
    static bool warnsOnly(const QString& line);

    // `text` without the words of any caution: a name that stands only inside them (the iron
    // of "iron overload" in the caution of vitamin C) suggests nothing.
    QString withoutCautionWords(const QString& text) const;

    // The rows whose supplement `lines` suggest, in table order: a line that names a
    // supplement outside the words of a caution suggests it, unless it only warns.
    QList<const SupplementCaution*> suggestedBy(const QStringList& lines) const;

    // The cautions of what `lines` suggest, one line for each set of words, in table order:
    // "Garlic, Bromelain and Papain: with anticoagulant medicines ...". Where the same
    // supplements share several sets of words, one line holds them all, parted by semicolons.
    QStringList cautionLines(const QStringList& lines) const;
};

// Curly apostrophes and non-breaking spaces read as their plain forms.
QString plainText(QString text);

}  // namespace velmora::description
