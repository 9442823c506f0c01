/*
 * Cuts RTF bytes into tokens, one for each call of next(), which hands everything after a
 * backslash to control(). The position in the input is the only state, and both methods and skip()
 * move it forward. Names and text in tokens are views into the input, so its bytes must outlive
 * them. An End token comes once the input is used up.
 */
#include "platform/rtf/tokenizer.h"

#include <algorithm>
#include <limits>

namespace velmora::rtf {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

Token Tokenizer::next() {
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        if (isLineEnd(c)) {
            ++pos_;
            continue;
        }
        if (c == '{' || c == '}') {
            ++pos_;
            return Token(c == '{' ? Token::Kind::Open : Token::Kind::Close);
        }
        if (c == '\\')
            return control();
        // Text stops at a line end too, so a sentence broken over two source lines arrives as two
        // Text tokens.
        const qsizetype start = pos_;
        while (pos_ < input_.size() && !isLineEnd(input_[pos_]) && input_[pos_] != '{' && input_[pos_] != '}' &&
               input_[pos_] != '\\')
            ++pos_;
        return Token(Token::Kind::Text, input_.sliced(start, pos_ - start));
    }
    return {};
}

Token Tokenizer::control() {
    ++pos_;  // the backslash
    if (pos_ >= input_.size())
        return {};
    const char c = input_[pos_];
    if (!isLetter(c)) {
        ++pos_;
        if (c == '\'') {
            // Both digits must be there: \'e9 gives 14 * 16 + 9 = 233. Otherwise the quote becomes
            // a Symbol and what follows it is read as ordinary input.
            const int high = pos_ + 1 < input_.size() ? hexValue(input_[pos_]) : -1;
            const int low = high >= 0 ? hexValue(input_[pos_ + 1]) : -1;
            if (low >= 0) {
                pos_ += 2;
                return Token(Token::Kind::Hex, {}, high * 16 + low);
            }
        }
        // A backslash before a line end is an old way of writing \par.
        return Token(Token::Kind::Symbol, {}, isLineEnd(c) ? '\n' : static_cast<unsigned char>(c));
    }

    const qsizetype start = pos_;
    while (pos_ < input_.size() && isLetter(input_[pos_]))
        ++pos_;
    Token token(Token::Kind::Word, input_.sliced(start, pos_ - start));

    // A minus counts only before a digit; otherwise it stays in the input as text.
    const bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1]);
    if (negative)
        ++pos_;
    if (pos_ < input_.size() && isDigit(input_[pos_])) {
        constexpr long long kLimit = std::numeric_limits<int>::max();
        long long value = 0;
        // Capping at each digit keeps the next multiplication within long long, and the negated
        // cap still fits an int.
        for (; pos_ < input_.size() && isDigit(input_[pos_]); ++pos_)
            value = std::min(value * 10 + (input_[pos_] - '0'), kLimit);
        token.param = static_cast<int>(negative ? -value : value);
        token.hasParam = true;
    }
    if (pos_ < input_.size() && input_[pos_] == ' ')
        ++pos_;  // the delimiter belongs to the word
    return token;
}

// A negative count moves nothing, and one too large stops at the end of the input.
void Tokenizer::skip(qsizetype count) { pos_ += std::clamp<qsizetype>(count, 0, input_.size() - pos_); }

}  // namespace velmora::rtf
