#pragma once

#include <QByteArrayView>

namespace velmora::rtf {

struct Token {
    enum class Kind {
        End,     // input exhausted
        Open,    // '{'
        Close,   // '}'
        Word,    // control word: `name`, with `param` when `hasParam`
        Symbol,  // control symbol such as \~ or \*: the character in `param`
        Hex,     // \'hh: the byte in `param`
        Text,    // a stretch of ordinary bytes in `name`
    };
    Kind kind = Kind::End;
    QByteArrayView name;
    int param = 0;
    bool hasParam = false;

    Token(Kind k = Kind::End, QByteArrayView n = {}, int p = 0, bool has = false)
        : kind(k), name(n), param(p), hasParam(has) {}
};

// Splits RTF into tokens. Never reads past the input; numbers saturate instead of
// overflowing; CR and LF in the source are dropped as RTF requires.
class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input) : input_(input) {}

    Token next();

    // Steps over raw bytes, for \binN data.
    void skip(qsizetype count);

private:
    Token control();

    QByteArrayView input_;
    qsizetype pos_ = 0;
};

}  // namespace velmora::rtf
