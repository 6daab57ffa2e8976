#pragma once
// A text shown to the user that may name files: the program's words, Windows-1252 bytes, with file
// names among them, which are the system's bytes. Each part keeps its own kind to the widget,
// where the words are read as Windows-1252 and the names as the system spells them
// (platform/qtext.h), so a name in any script shows as it is inside the program's message.
//
//     "Could not load " + fileNameText(path) + "."

#include "common/bytes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kalvon {

class TextWithNames {
public:
    struct Part {
        std::string bytes;
        bool isName = false;
        friend bool operator==(const Part&, const Part&) = default;
    };

    TextWithNames() = default;
    // The program's words, without a name.
    TextWithNames(const char* words);
    TextWithNames(const Bytes& words);
    TextWithNames(BytesView words);

    // A file name: the system's bytes of a path or of a path text the program holds.
    static TextWithNames name(const std::filesystem::path& file);
    static TextWithNames nameBytes(std::string_view native);

    const std::vector<Part>& parts() const { return m_parts; }
    bool empty() const { return m_parts.empty(); }
    // Every part's bytes one after the other: the text itself when it names nothing, and what a
    // test records.
    std::string bytes() const;

    TextWithNames& operator+=(const TextWithNames& more);
    friend TextWithNames operator+(TextWithNames text, const TextWithNames& more)
    {
        text += more;
        return text;
    }
    friend bool operator==(const TextWithNames&, const TextWithNames&) = default;

private:
    void append(std::string_view bytes, bool isName);

    std::vector<Part> m_parts;
};

// A file name as part of a text shown to the user.
inline TextWithNames fileNameText(const std::filesystem::path& file)
{
    return TextWithNames::name(file);
}

} // namespace kalvon
