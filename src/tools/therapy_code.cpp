/*
 * Turns readable therapy text into its stored form and back by plain text replacement over one
 * list of pairs. Encoding walks the list backwards and decoding walks it forwards, so the order of
 * the pairs matters as much as their content. When the table is built, the readable text is first
 * searched for tokens, then encoded, then decoded again and compared.
 */
#include "tools/therapy_code.h"

namespace velmora::tools {

// The list is built on the first call and handed out by reference, so that the default arguments
// of the functions below share it.
const QList<CodePair>& therapyCode() {
    // Longer texts come after the shorter ones they hold, so that the encoder, which runs
    // from the last pair to the first, stores a whole phrase as one token.
    static const QList<CodePair> code = {
        {QStringLiteral("{01}"), QStringLiteral("Vitamin C")},
        {QStringLiteral("{02}"), QStringLiteral("Vitamin E")},
        {QStringLiteral("{03}"), QStringLiteral("Vitamin A")},
        {QStringLiteral("{04}"), QStringLiteral("Vitamin B-complex")},
        {QStringLiteral("{05}"), QStringLiteral("Vitamin D")},
        {QStringLiteral("{06}"), QStringLiteral("Carotene")},
        {QStringLiteral("{07}"), QStringLiteral("Zinc")},
        {QStringLiteral("{08}"), QStringLiteral("Selenium")},
        {QStringLiteral("{09}"), QStringLiteral("Magnesium")},
        {QStringLiteral("{10}"), QStringLiteral("Calcium")},
        {QStringLiteral("{11}"), QStringLiteral("Potassium")},
        {QStringLiteral("{12}"), QStringLiteral("Coenzyme Q10")},
        {QStringLiteral("{13}"), QStringLiteral("Bromelain")},
        {QStringLiteral("{14}"), QStringLiteral("Curcumin")},
        {QStringLiteral("{15}"), QStringLiteral("Pancreatin")},
        {QStringLiteral("{16}"), QStringLiteral("Papain")},
        {QStringLiteral("{17}"), QStringLiteral("Superoxide dismutase")},
        {QStringLiteral("{18}"), QStringLiteral("Probiotics")},
        {QStringLiteral("{19}"), QStringLiteral("Flax oil")},
        {QStringLiteral("{20}"), QStringLiteral("Hemp oil")},
        {QStringLiteral("{21}"), QStringLiteral("Black currant oil")},
        {QStringLiteral("{22}"), QStringLiteral("Fish oil")},
        {QStringLiteral("{23}"), QStringLiteral("Garlic")},
        {QStringLiteral("{24}"), QStringLiteral("Echinacea")},
        {QStringLiteral("{25}"), QStringLiteral("Licorice root")},
        {QStringLiteral("{26}"), QStringLiteral("Golden seal")},
        {QStringLiteral("{27}"), QStringLiteral(" - may support ")},
        {QStringLiteral("{28}"), QStringLiteral(" - may help ")},
        {QStringLiteral("{29}"), QStringLiteral("is often recommended")},
        {QStringLiteral("{30}"), QStringLiteral("fresh fruit and vegetables")},
        {QStringLiteral("{31}"), QStringLiteral("whole grains")},
        {QStringLiteral("{32}"), QStringLiteral("Avoid sugar and alcohol")},
        {QStringLiteral("{33}"), QStringLiteral("Caution: ")},
        {QStringLiteral("{34}"),
         QStringLiteral("Medical treatment comes first; these suggestions only support general nutrition.")},
    };
    return code;
}

// Each pair works on the result of the pairs before it: "{23}{28}digestion" becomes
// "Garlic{28}digestion" and then "Garlic - may help digestion". Text without tokens comes back
// unchanged.
QString decodeTherapyText(const QString& stored, const QList<CodePair>& code) {
    QString text = stored;
    // QString::replace finds the occurrences in the text as it stands, left to right and
    // without overlaps, before it inserts anything: one pair never sees its own output.
    for (const CodePair& pair : code)
        text.replace(pair.token, pair.text, Qt::CaseSensitive);
    return text;
}

QString encodeTherapyText(const QString& readable, const QList<CodePair>& code) {
    QString text = readable;
    // Last to first, because a longer text stands after the shorter ones it holds: with "oil" as
    // {1} and "Fish oil" as {2}, "Fish oil" is stored as "{2}", where the forward order would
    // leave "Fish {1}".
    for (auto pair = code.crbegin(); pair != code.crend(); ++pair)
        text.replace(pair->text, pair->token, Qt::CaseSensitive);
    return text;
}

QString tokenIn(const QString& text, const QList<CodePair>& code) {
    // The order of the pairs decides, not the place in the text: "{07} {02}" gives "{02}".
    for (const CodePair& pair : code) {
        if (text.contains(pair.token, Qt::CaseSensitive))
            return pair.token;
    }
    return {};
}

}  // namespace velmora::tools
