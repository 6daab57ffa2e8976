#include "common/bytereader.h"

namespace kalvon {

std::optional<uint8_t> ByteReader::byteAt(size_t at) const
{
    if (!holds(at, 1))
        return std::nullopt;
    return uint8_t(m_bytes[at]);
}

std::optional<uint32_t> ByteReader::numberAt(size_t at, int count, bool bigEndianOrder) const
{
    if (count < 1 || count > 4 || !holds(at, size_t(count)))
        return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const size_t from = bigEndianOrder ? at + size_t(i) : at + size_t(count - 1 - i);
        value = (value << 8) | uint8_t(m_bytes[from]);
    }
    return value;
}

std::optional<uint32_t> ByteReader::bigEndianAt(size_t at, int count) const
{
    return numberAt(at, count, true);
}

std::optional<uint32_t> ByteReader::littleEndianAt(size_t at, int count) const
{
    return numberAt(at, count, false);
}

std::optional<std::string_view> ByteReader::spanAt(size_t at, size_t count) const
{
    if (!holds(at, count))
        return std::nullopt;
    return m_bytes.substr(at, count);
}

bool ByteReader::hasAt(size_t at, std::string_view text) const
{
    return spanAt(at, text.size()) == text;
}

std::optional<uint8_t> ByteReader::byte()
{
    return advance(byteAt(m_at), 1);
}

std::optional<uint32_t> ByteReader::bigEndian(int count)
{
    return advance(bigEndianAt(m_at, count), size_t(count));
}

std::optional<uint32_t> ByteReader::littleEndian(int count)
{
    return advance(littleEndianAt(m_at, count), size_t(count));
}

std::optional<std::string_view> ByteReader::take(size_t count)
{
    return advance(spanAt(m_at, count), count);
}

} // namespace kalvon
