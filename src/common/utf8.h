#pragma once
// UTF-8, the encoding of this system's file names and of the names the program writes into its
// own files.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvon {

// One character of well-formed UTF-8 (the shortest form of a Unicode scalar value): its code
// point and its length in bytes.
struct Utf8Character {
    char32_t codePoint;
    size_t length;
};

// The character that starts at `at`; nothing when the bytes there are no well-formed UTF-8.
std::optional<Utf8Character> utf8CharacterAt(std::string_view bytes, size_t at);

// The code points of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF);
// nothing for any other bytes.
std::optional<std::u32string> decodeUtf8(std::string_view bytes);

inline bool isUtf8(std::string_view bytes)
{
    return decodeUtf8(bytes).has_value();
}

// A code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace kalvon
