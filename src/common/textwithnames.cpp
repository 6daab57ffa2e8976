#include "common/textwithnames.h"

namespace kalvon {

TextWithNames::TextWithNames(const char* words)
{
    append(words, false);
}

TextWithNames::TextWithNames(const Bytes& words)
{
    append(words, false);
}

TextWithNames::TextWithNames(BytesView words)
{
    append(words, false);
}

TextWithNames TextWithNames::name(const std::filesystem::path& file)
{
    return nameBytes(file.native());
}

TextWithNames TextWithNames::nameBytes(std::string_view native)
{
    TextWithNames text;
    text.append(native, true);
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
    for (const Part& part : more.m_parts)
        append(part.bytes, part.isName);
    return *this;
}

void TextWithNames::append(std::string_view bytes, bool isName)
{
    if (bytes.empty())
        return;
    // Neighbours of one kind are one part, so equal texts have equal parts.
    if (!m_parts.empty() && m_parts.back().isName == isName)
        m_parts.back().bytes += bytes;
    else
        m_parts.push_back({ std::string(bytes), isName });
}

} // namespace kalvon
