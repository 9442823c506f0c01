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
//   {"cautions": [{"names": ["Zinc"], "supplement": "Zinc", "words": ["penicillamine 2 hours apart from"]},
//                 {"names": ["Comfrey"], "supplement": "Comfrey", "windows": ["frmA"], "words": [...]},
//                 {"names": ["Aloe vera"], "others": ["Aloe vera gel"], "listNames": ["Aloe"], ...},
//                 {"names": ["Probiotics"], "supplement": "Probiotics", "plural": true, ...}, ...],
//    "mentions": [{"text": "frmBanana", "supplements": ["Zinc", ...]}, ...],
//    "sentences": [{"sentence": "Take penicillamine 2 hours apart from {it|them}.",
//                   "words": "penicillamine 2 hours apart from"}, ...]}
struct SupplementCaution {
    QString supplement;  // the name the lookup shows; it is one of the names
    // How texts name it. A name counts as whole words, in any letter case and with its last
    // word in the plural too, a hyphen and a space between words either way; a word of one
    // letter or with capitals after its first ("Vitamin A", "SAMe") only as written. So
    // "Carnitine" is also found in "L-carnitine", and "Bitter melon" in "Bitter Melons". A
    // text's list entries are split first (withSplitNames).
    QStringList names;
    // Words a text carries, each in one line or paragraph that also names the supplement;
    // their case does not matter.
    QStringList words;
    // The windows that name it, where the row holds a food or herb that a window may name
    // in a list entry or a food's caption, which cannot carry words itself ("windows" in the
    // table). Such a row knows no mentions: every window that names it, in any of its texts,
    // shows the words in a text that names it too (a note beside the list), and the list
    // says which windows those are.
    QStringList windows;
    bool windowRule = false;
    // Names that stand for it only as an entry of a list of their own ("listNames"): a
    // line, or a piece of one after a full stop or between semicolons, colons, commas or
    // brackets, that is the name or opens with it before a colon or "and", after a word of
    // its kind or not. So "Liver" names the food in "Liver: various", "Parsley; Liver" or
    // "egg yolk, cow liver", and not in "harms the liver" or "nerves, the liver".
    QStringList listNames;
    // Names of other things that go on from one of its names ("others"): "Aloe vera gel",
    // where the row holds the latex of aloe vera. Where one of them stands, the text means
    // that other thing, and the name in it does not name this row.
    QStringList others;
    QRegularExpression pattern;  // any of the names, as a whole word
    // Whether its name is a plural ("Probiotics", "Raw sprouts"), so that the lookup's
    // sentences say "them" of it alone too ("plural": true in the table).
    bool plural = false;

    bool namedIn(const QString& text) const;
};

// How the lookup says a set of caution words: a sentence that holds them, for one
// supplement and for several. Words are written to stand beside a supplement's name in a
// page's own sentence ("take penicillamine 2 hours apart from zinc"); the lookup
// puts the names first ("Zinc: ..."), so the sentence says again what the words refer to.
// In the table a part "{it|them}" is the first choice for one supplement, the second for
// several.
struct CautionSentence {
    QString one;
    QString several;
};

struct SupplementCautions {
    QList<SupplementCaution> cautions;
    // The texts that name a supplement without suggesting it (a food in a list of food
    // sources, a word in another supplement's document), by text, then supplement.
    QHash<QString, QStringList> mentions;
    QString problem;                  // why the table could not be read; empty when it was
    QRegularExpression wordsPattern;  // the words of every caution, letter case aside
    // The sentences of sets of words, by the words; words without one are said as they
    // stand, with a capital and a full stop.
    QHash<QString, CautionSentence> sentences;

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

    // The cautions of what `lines` suggest, as the lookup shows them: each set of words once,
    // as a sentence after the names of every supplement that carries it ("Garlic, Bromelain
    // and Papain: With anticoagulant medicines ask a physician before taking them."); the
    // sentences of the same supplements share one line. Of two rows that name the same
    // thing (licorice root as a supplement and as a food), the one whose words hold all
    // the other's stands alone.
    QStringList cautionLines(const QStringList& lines) const;

    // The sentence of `words` for `supplements` (named as the lookup lists them).
    QString sentence(const QString& words, const QStringList& supplements) const;
};

// Curly apostrophes and non-breaking spaces read as their plain forms.
QString plainText(QString text);

// `text` (as plain text) followed by the names its list entries split, each on a line of its
// own, so that a name is found however a list writes it: "Beans: navy, kidney" adds "navy
// Beans" and "kidney Beans", "Cherry, wild" adds "wild Cherry", "Nuts: Brazil" adds
// "Brazil Nuts", "Beans (Navy, Kidney, etc.)" adds "Navy Beans", "Kidney Beans" and "etc.
// Beans", and "Calf-, beef- and chicken livers" adds "Calf livers" and "beef livers". An
// entry split after its head is a line or a piece of one between semicolons, brackets aside,
// of a few words.
QString withSplitNames(const QString& text);

}  // namespace velmora::description
