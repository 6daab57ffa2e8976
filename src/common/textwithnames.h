#pragma once
// A text shown to the user that may name files: the program's words, Windows-1252 bytes, with file
// names among them, which are the system's bytes. Each part keeps its own kind to the widget,
// where the words are read as Windows-1252 and the names as the system spells them
// (platform/qtext.h), so a name in any script shows as it is inside the program's message.
//
// Each kind comes in through a door of its own: a string literal of the program's source is
// words, other words say so (words()), and a name is a path (name()). Bytes are no TextWithNames,
// so a name held in bytes and pasted into words ("Filename: " + Bytes(name)) does not compile.
//
//     "Could not load " + TextWithNames::name(path) + "."

#include "common/bytes.h"
#include "common/systemmessage.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kalvon {

class TextWithNames {
public:
    enum class Kind {
        Words, // the program's words, Windows-1252
        Name, // a file name, the system's bytes (UTF-8, or bytes that are no UTF-8)
        Letters, // letters as the user typed them or the system wrote them, in UTF-8
    };
    struct Part {
        std::string bytes;
        Kind kind = Kind::Words;
        friend bool operator==(const Part&, const Part&) = default;
    };

    TextWithNames() = default;
    // Words written in the program's source: a literal is never a name.
    template <size_t N> TextWithNames(const char (&literal)[N])
    {
        append(std::string_view(literal), Kind::Words);
    }
    // The program's words held in bytes (a text from a table, the system's or a server's message).
    static TextWithNames words(BytesView words);
    // A file name.
    static TextWithNames name(const std::filesystem::path& file);
    // Bytes say nothing of what they hold: a name is given as a path.
    static TextWithNames name(const std::string&) = delete;
    static TextWithNames name(std::string_view) = delete;
    static TextWithNames name(const char*) = delete;
    // A message the system wrote, as it spells it (UTF-8, shown as letters): never words.
    static TextWithNames said(const SystemMessage& message);
    // Letters the user typed, such as those a file cannot keep.
    static TextWithNames letters(std::u32string_view letters);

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
    void append(std::string_view bytes, Kind kind);

    std::vector<Part> m_parts;
};

} // namespace kalvon
