/*
 * Carries out the reader's reads. Every span and number read passes through mayRead, which fails
 * the reader for good once any read lies outside the bytes. The in-order reads wrap the ...At
 * reads at the current place and move it only while the reader has not failed.
 */
#include "common/bytereader.h"

namespace kalvon {

bool ByteReader::hasAt(size_t at, std::string_view text) const
{
    return holds(at, text.size()) && m_bytes.substr(at, text.size()) == text;
}

bool ByteReader::mayRead(size_t at, size_t count)
{
    if (!holds(at, count))
        m_failed = true;
    return !m_failed;
}

uint8_t ByteReader::byteAt(size_t at)
{
    return mayRead(at, 1) ? uint8_t(m_bytes[at]) : 0;
}

uint32_t ByteReader::numberAt(size_t at, int count, bool bigEndianOrder)
{
    // A count outside 1 to 4 fails the reader, so mayRead then refuses and the result is 0.
    if (count < 1 || count > 4)
        m_failed = true;
    if (!mayRead(at, size_t(count)))
        return 0;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Example: bytes 12 34 with count 2 give 0x1234 big-endian and 0x3412 little-endian, since
        // the loop shifts in the most significant byte first.
        const size_t from = bigEndianOrder ? at + size_t(i) : at + size_t(count - 1 - i);
        value = (value << 8) | uint8_t(m_bytes[from]);
    }
    return value;
}

uint32_t ByteReader::bigEndianAt(size_t at, int count)
{
    return numberAt(at, count, true);
}

uint32_t ByteReader::littleEndianAt(size_t at, int count)
{
    return numberAt(at, count, false);
}

std::string_view ByteReader::spanAt(size_t at, size_t count)
{
    return mayRead(at, count) ? m_bytes.substr(at, count) : std::string_view();
}

uint8_t ByteReader::byte()
{
    return advance(byteAt(m_at), 1);
}

uint32_t ByteReader::bigEndian(int count)
{
    return advance(bigEndianAt(m_at, count), size_t(count));
}

uint32_t ByteReader::littleEndian(int count)
{
    return advance(littleEndianAt(m_at, count), size_t(count));
}

std::string_view ByteReader::take(size_t count)
{
    return advance(spanAt(m_at, count), count);
}

} // namespace kalvon
