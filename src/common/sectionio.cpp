/*
 * SectionReader reads the keys of one section of an IniDocument, giving a default for a missing
 * key. Under StopSection the first refused value sets a flag, and every later read then returns
 * nothing, so the loader's later targets stay as they were. Under SkipKey only the failing key is
 * dropped. SettingsWriter builds the file text line by line with CR LF endings, cutting each value
 * to its first line.
 */
#include "common/sectionio.h"

#include "common/vbconv.h"

namespace kalvon {

SectionReader::SectionReader(const IniDocument& file, BytesView section, OnBadValue onBadValue)
    : m_file(file)
    , m_section(section)
    , m_onBadValue(onBadValue)
{
}

std::optional<Bytes> SectionReader::storedValue(BytesView key)
{
    if (m_stopped)
        return std::nullopt;
    std::optional<Bytes> text = m_file.value(m_section, key);
    // A stored value equal to kMissingSettingText is read as if the key were absent.
    if (text && *text == kMissingSettingText)
        return std::nullopt;
    return text;
}

std::optional<Bytes> SectionReader::value(BytesView key, BytesView defaultText)
{
    // This check is needed because storedValue's nothing also means a missing key, which here
    // would take the default.
    if (m_stopped)
        return std::nullopt;
    std::optional<Bytes> text = storedValue(key);
    return text ? std::move(*text) : Bytes(defaultText);
}

std::optional<std::filesystem::path> SectionReader::fileName(
    BytesView key, const std::filesystem::path& defaultName)
{
    if (m_stopped)
        return std::nullopt;
    return pathOr(m_file.fileName(m_section, key), defaultName);
}

std::optional<std::filesystem::path> SectionReader::systemPath(
    BytesView key, const std::filesystem::path& defaultPath)
{
    if (m_stopped)
        return std::nullopt;
    return pathOr(m_file.systemPath(m_section, key), defaultPath);
}

std::filesystem::path SectionReader::pathOr(
    std::optional<std::filesystem::path> path, const std::filesystem::path& defaultPath)
{
    // The path's native bytes are compared with kMissingSettingText, the same rule that
    // storedValue keeps for text.
    if (!path || path->native() == kMissingSettingText)
        return defaultPath;
    return std::move(*path);
}

void SectionReader::refuse()
{
    // Under SkipKey nothing is recorded: the caller has already left its target unchanged.
    if (m_onBadValue == OnBadValue::StopSection)
        m_stopped = true;
}

void SectionReader::readText(BytesView key, BytesView defaultText, Bytes& target)
{
    if (std::optional<Bytes> text = value(key, defaultText))
        target = std::move(*text);
}

void SectionReader::readCheckBox(BytesView key, int16_t defaultValue, int16_t& target)
{
    readInt16(key, defaultValue, target, 0, 2);
}

void SectionReader::readInt16(BytesView key, int16_t defaultValue, int16_t& target, int16_t min, int16_t max)
{
    const std::optional<Bytes> text = value(key, vb::formatInt(defaultValue));
    if (!text)
        return;
    const std::optional<int16_t> number = vb::CInt(*text);
    // Example: "5" read for a check box (range 0 to 2) is refused. Under StopSection, every later
    // read of this reader then returns nothing.
    if (!number || *number < min || *number > max)
        return refuse();
    target = *number;
}

void SectionReader::readInt32(BytesView key, int32_t defaultValue, int32_t& target)
{
    const std::optional<Bytes> text = value(key, vb::formatInt(defaultValue));
    if (!text)
        return;
    const std::optional<int32_t> number = vb::CLng(*text);
    if (!number)
        return refuse();
    target = *number;
}

BytesView firstLine(BytesView text)
{
    // With no CR or LF, find_first_of gives npos and the whole text is kept.
    return text.substr(0, text.find_first_of("\r\n"));
}

void SettingsWriter::line(BytesView text)
{
    m_bytes.append(text);
    m_bytes.append("\r\n");
}

void SettingsWriter::section(BytesView name)
{
    // The separator line holds a single space, and the header follows on the next line.
    line(" ");
    m_bytes.append("[");
    m_bytes.append(name);
    line("]");
}

void SettingsWriter::key(BytesView key, BytesView value)
{
    m_bytes.append(key);
    m_bytes.append("=");
    // Example: a value "a" followed by CR LF and "[x]" is written as "a", so it cannot open a
    // section [x].
    line(iniValueText(firstLine(value)));
}

void SettingsWriter::key(BytesView key, int64_t value)
{
    this->key(key, vb::formatInt(value));
}

} // namespace kalvon
