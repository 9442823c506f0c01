#pragma once

#include <optional>

// Windows code page 1252, the only 8-bit encoding the reader and writer use.
namespace velmora::rtf::cp1252 {

// The character for a byte; U+FFFD for the five bytes the code page leaves undefined.
char16_t decode(unsigned char byte);

// The byte for a character, or nothing when the code page has no such character.
std::optional<unsigned char> encode(char16_t character);

}  // namespace velmora::rtf::cp1252
