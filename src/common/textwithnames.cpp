/*
 * Builds a TextWithNames from parts of different kinds through append, which the literal
 * constructor, each factory and += all use. Neighbouring parts of one kind therefore always merge,
 * and empty pieces leave no trace. bytes() joins the parts again whatever their kind.
 */
#include "common/textwithnames.h"

#include "common/utf8.h"

namespace kalvon {

TextWithNames TextWithNames::words(BytesView words)
{
    TextWithNames text;
    text.append(words, Kind::Words);
    return text;
}

TextWithNames TextWithNames::name(const std::filesystem::path& file)
{
    TextWithNames text;
    text.append(file.native(), Kind::Name);
    return text;
}

TextWithNames TextWithNames::said(const SystemMessage& message)
{
    TextWithNames text;
    // A system message is stored as Letters, not Words, so it is shown as UTF-8.
    text.append(message.text, Kind::Letters);
    return text;
}

TextWithNames TextWithNames::letters(std::u32string_view letters)
{
    std::string utf8;
    // Each code point is encoded to UTF-8 before it is stored.
    for (const char32_t letter : letters)
        appendUtf8(utf8, letter);
    TextWithNames text;
    text.append(utf8, Kind::Letters);
    return text;
}

std::string TextWithNames::bytes() const
{
    std::string all;
    for (const Part& part : m_parts)
        all += part.bytes;
    return all;
}

TextWithNames& TextWithNames::operator+=(const TextWithNames& more)
{
    // Appending part by part lets parts merge at the joint: Words "A" += Words "B" gives one part
    // "AB".
    for (const Part& part : more.m_parts)
        append(part.bytes, part.kind);
    return *this;
}

void TextWithNames::append(std::string_view bytes, Kind kind)
{
    // Empty bytes add no part, so an empty piece never splits two neighbours of one kind.
    if (bytes.empty())
        return;
    // Neighbours of one kind are one part, so equal texts have equal parts.
    if (!m_parts.empty() && m_parts.back().kind == kind)
        m_parts.back().bytes += bytes;
    else
        m_parts.push_back({ std::string(bytes), kind });
}

} // namespace kalvon
