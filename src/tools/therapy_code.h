#pragma once

#include <QList>
#include <QString>

namespace velmora::tools {

// The therapy table stores its three text fields in a substitution code of the program's
// own: number tokens such as "{07}" stand for texts that recur in the records.
struct CodePair {
    QString token;
    QString text;
};

// The 34 pairs of the code, in the order the decoder applies them. The database and the
// program both depend on this table: a change to it needs the database built again.
const QList<CodePair>& therapyCode();

// The readable text of a stored field: each pair in turn replaces every occurrence of its
// token, scanning left to right without overlaps and matching letter case exactly. What a
// pair inserts is not searched again by that pair, but the pairs after it see it.
QString decodeTherapyText(const QString& stored, const QList<CodePair>& code = therapyCode());
// The stored form of readable text: the pairs in reverse order, each text replaced by its
// token. Only a text that decodes back to itself may be stored (the build checks this).
QString encodeTherapyText(const QString& readable, const QList<CodePair>& code = therapyCode());

// The first token of `code` that `text` holds, or empty.
QString tokenIn(const QString& text, const QList<CodePair>& code = therapyCode());

}  // namespace velmora::tools
