/*
 * Decodes a theme file's bytes once into a ThemeFile. parse keeps the whole text, stores every
 * key's value from the ini reader's [Theme Info] section, and records where each line of that
 * section lies. The typed getters all read through text and convert the stored value with the vb
 * conversions. description and themeFileDescription cut the block before the section out of that
 * same text.
 */
#include "common/themefile/themefile.h"

#include "common/colortext.h"
#include "common/regularfile.h"
#include "common/vbconv.h"

#include <algorithm>
#include <vector>

namespace kalvon::themefile {

namespace {

// A theme file is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxThemeFileBytes = 16 * 1024 * 1024;

// Lines ended by LF, CR LF, CR CR LF or a lone CR: the lines the ini reader sees, so the
// description and the section's lines are found where the reader finds the section.
class LineCursor {
public:
    explicit LineCursor(BytesView text)
        : m_text(text)
    {
    }
    std::optional<BytesView> next()
    {
        if (m_start >= m_text.size())
            return std::nullopt;
        // When no line end is left, find_first_of gives npos, and min turns it into the text's
        // size, so the last line runs to the end.
        const size_t end = std::min(m_text.find_first_of("\r\n", m_start), m_text.size());
        const BytesView line = m_text.substr(m_start, end - m_start);
        // The longest ending is tried first. In "a\r\r\nb" the line is "a" and the next line
        // starts at "b". A lone CR or LF skips one byte.
        if (m_text.compare(end, 3, "\r\r\n") == 0)
            m_start = end + 3;
        else if (m_text.compare(end, 2, "\r\n") == 0)
            m_start = end + 2;
        else
            m_start = end + 1;
        return line;
    }

private:
    BytesView m_text;
    size_t m_start = 0;
};

std::vector<BytesView> splitLines(BytesView text)
{
    std::vector<BytesView> lines;
    LineCursor cursor(text);
    while (const std::optional<BytesView> line = cursor.next())
        lines.push_back(*line);
    return lines;
}

} // namespace

ThemeFile::ThemeFile() = default;

ThemeFile ThemeFile::parse(BytesView text)
{
    ThemeFile file;
    file.m_text = Bytes(text);
    const IniDocument document = IniDocument::parse(text);
    // Sized to every key before the loop so that text can index by a key's number. A default-made
    // ThemeFile leaves it empty, and text reads that as no keys.
    file.m_values.resize(kThemeKeyCount);
    for (const KeyInfo& info : allKeys()) {
        std::optional<Bytes> value;
        if (!namesFile(info.key))
            value = document.value(kThemeSection, info.name);
        else if (std::optional<std::filesystem::path> name = document.fileName(kThemeSection, info.name))
            value = name->native();
        if (value && *value != kMissingSettingText)
            file.m_values[size_t(info.key)] = std::move(value);
    }
    // This second pass goes over the raw text. Each section header turns inSection on for the
    // theme section (case-blind) and off for any other, so the lines of a repeated [Theme Info]
    // are collected too.
    bool inSection = false;
    const BytesView whole = file.m_text;
    LineCursor cursor(whole);
    while (const std::optional<BytesView> line = cursor.next()) {
        if (const std::optional<BytesView> name = sectionHeader(*line))
            inSection = equalsNoCase(*name, kThemeSection);
        else if (inSection)
            file.m_sectionLines.push_back({ size_t(line->data() - whole.data()), line->size() });
    }
    return file;
}

ThemeFile ThemeFile::load(const std::filesystem::path& file)
{
    // Only a regular file: a folder reads as nothing and a pipe would never end.
    const std::optional<Bytes> text = readRegularFile(file, kMaxThemeFileBytes);
    return text ? parse(*text) : ThemeFile();
}

std::optional<Bytes> ThemeFile::text(ThemeKey key) const
{
    if (m_values.empty())
        return std::nullopt;
    return m_values[size_t(key)];
}

std::optional<std::filesystem::path> ThemeFile::fileName(ThemeKey key) const
{
    if (!namesFile(key))
        return std::nullopt;
    const std::optional<Bytes> value = text(key);
    return value ? std::optional<std::filesystem::path>(*value) : std::nullopt;
}

Bytes ThemeFile::textOrDefault(ThemeKey key) const
{
    return text(key).value_or(Bytes(keyInfo(key).missingText));
}

std::optional<int32_t> ThemeFile::number(ThemeKey key) const
{
    const std::optional<Bytes> value = text(key);
    if (!value)
        return std::nullopt;
    switch (keyInfo(key).kind) {
    case ValueKind::Int16: {
        // CInt gives nothing when the value is outside 16 bits, so "40000" for an Int16 key gives
        // nothing even though it would fit in the int32_t result.
        const std::optional<int16_t> whole = vb::CInt(BytesView(*value));
        return whole ? std::optional<int32_t>(*whole) : std::nullopt;
    }
    case ValueKind::Int32: return vb::CLng(BytesView(*value));
    default: return std::nullopt;
    }
}

std::optional<bool> ThemeFile::flag(ThemeKey key) const
{
    const std::optional<Bytes> value = text(key);
    if (!value)
        return std::nullopt;
    const std::optional<double> number = vb::toNumber(*value);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

int ThemeFile::checkBoxValue(ThemeKey key) const
{
    const std::optional<Bytes> value = text(key);
    return value ? themefile::checkBoxValue(*value) : 0;
}

int32_t ThemeFile::color(ThemeKey key) const
{
    return ParseColor(textOrDefault(key));
}

Bytes ThemeFile::description() const
{
    return themeFileDescription(m_text);
}

bool ThemeFile::hasSectionLine(BytesView wanted) const
{
    return std::any_of(m_sectionLines.begin(), m_sectionLines.end(), [&](const LineSpan& line) {
        return line.size == wanted.size() && BytesView(m_text).substr(line.start, line.size) == wanted;
    });
}

int checkBoxValue(BytesView text)
{
    const std::optional<double> number = vb::toNumber(text);
    if (!number)
        return 0;
    // With half-to-even rounding, "1.5" gives 2 and is kept. "7" or "-1" fall outside 0 to 2 and
    // give 1, as does a number too large for 16 bits.
    const std::optional<int16_t> whole = vb::CInt(*number);
    if (whole && *whole >= 0 && *whole <= 2)
        return *whole;
    return 1;
}

Bytes themeFileDescription(BytesView fileText)
{
    const std::vector<BytesView> lines = splitLines(fileText);
    size_t section = 0;
    const auto opensThemeSection = [](BytesView line) {
        const std::optional<BytesView> name = sectionHeader(line);
        return name && equalsNoCase(*name, kThemeSection);
    };
    while (section < lines.size() && !opensThemeSection(lines[section]))
        ++section;
    // Gives nothing when no [Theme Info] header exists, or when the header is the first line,
    // because then no header line comes before it.
    if (section == 0 || section == lines.size())
        return {};
    size_t end = section;
    // Drops the single " " line the writer puts before the section. The first line is the header
    // and is never part of the block, so the loop starts at index 1.
    if (end > 1 && lines[end - 1] == " ")
        --end;
    Bytes description;
    for (size_t i = 1; i < end; ++i) {
        if (i > 1)
            description += "\r\n";
        description += lines[i];
    }
    return description;
}

} // namespace kalvon::themefile
