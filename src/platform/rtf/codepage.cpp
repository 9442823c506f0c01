/*
 * Converts between single bytes and UTF-16 units through one 32-entry table, which decode indexes
 * by byte and encode searches by character.
 */
#include "platform/rtf/codepage.h"

#include <array>

namespace velmora::rtf::cp1252 {

namespace {

constexpr char16_t kUndefined = 0xFFFD;

// 0x80-0x9F are the only bytes that differ from Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC,     kUndefined, 0x201A, 0x0192, 0x201E, 0x2026,     0x2020, 0x2021,      // 80-87
    0x02C6,     0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,  // 88-8F
    kUndefined, 0x2018,     0x2019, 0x201C, 0x201D, 0x2022,     0x2013, 0x2014,      // 90-97
    0x02DC,     0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,      // 98-9F
};

}  // namespace

char16_t decode(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char16_t(byte); }

std::optional<unsigned char> encode(char16_t character) {
    // U+0080 to U+009F fall through and match no table entry, so they give nothing.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    // U+201D sits at index 20, so it gives 0x94. Without the kUndefined test, U+FFFD would match
    // the first gap and come out as byte 0x81.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == character && character != kUndefined)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

}  // namespace velmora::rtf::cp1252
