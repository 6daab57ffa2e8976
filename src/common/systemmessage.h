#pragma once
// A message the system wrote (strerror, std::error_code::message): text in the locale's encoding,
// UTF-8 here, translated where the locale says so. It is neither the program's words
// (Windows-1252) nor a file name, and it reaches a box as the system spells it
// (TextWithNames::said); a message read as Windows-1252 words would be garbled.

#include <string>

namespace kalvon {

struct SystemMessage {
    std::string text;

    bool empty() const { return text.empty(); }
    friend bool operator==(const SystemMessage&, const SystemMessage&) = default;
};

} // namespace kalvon
