#pragma once
// UTF-8, the encoding of this system's file names and of the names the program writes into its
// own files.

#include <optional>
#include <string>
#include <string_view>

namespace kalvon {

// The code points of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF);
// nothing for any other bytes.
std::optional<std::u32string> decodeUtf8(std::string_view bytes);

inline bool isUtf8(std::string_view bytes)
{
    return decodeUtf8(bytes).has_value();
}

} // namespace kalvon
