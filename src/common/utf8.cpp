/*
 * Decodes and encodes UTF-8 one character at a time. utf8CharacterAt picks a length from the lead
 * byte, gathers six bits from each continuation byte, and rejects overlong, surrogate or
 * out-of-range results. decodeUtf8 walks a whole string with it and fails at the first bad
 * character. appendUtf8 writes the reverse.
 */
#include "common/utf8.h"

namespace kalvon {

std::optional<Utf8Character> utf8CharacterAt(std::string_view bytes, size_t at)
{
    // `at` must be below bytes.size(); the read is not checked.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return Utf8Character{ lead, 1 };
    // Example: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE, so three. Continuation bytes and
    // leads from 0xF8 up give 0 and fail.
    const size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > bytes.size())
        return std::nullopt;
    // Keeps the lead's payload bits: for length 2, 0x7F >> 2 is 0x1F, five bits.
    char32_t cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    // The shortest form only, and only Unicode scalar values.
    constexpr char32_t kLeast[] = { 0, 0, 0x80, 0x800, 0x10000 };
    // Example: C0 80 decodes to 0, below kLeast[2] of 0x80, so it is rejected as overlong.
    if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return Utf8Character{ cp, length };
}

std::optional<std::u32string> decodeUtf8(std::string_view bytes)
{
    std::u32string out;
    // Each character takes at least one byte, so the byte count bounds the code point count.
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(bytes, at);
        if (!character)
            return std::nullopt;
        out.push_back(character->codePoint);
        at += character->length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace kalvon
