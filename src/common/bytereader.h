#pragma once
// The one reader of a file's bytes by offset: integers of one to four bytes, big-endian or
// little-endian, spans and signatures, each read only when every one of its bytes lies inside
// the bytes; otherwise nothing, so no decoder indexes past what it was given. Read by offset
// (the ...At calls), or in order from a position that moves on with each read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvon {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::string_view bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }
    // True when `count` bytes from `at` lie inside the bytes.
    bool holds(size_t at, size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }

    std::optional<uint8_t> byteAt(size_t at) const;
    // `count` (1 to 4) bytes from `at` as an unsigned number.
    std::optional<uint32_t> bigEndianAt(size_t at, int count) const;
    std::optional<uint32_t> littleEndianAt(size_t at, int count) const;
    std::optional<std::string_view> spanAt(size_t at, size_t count) const;
    // The bytes from `at` are `text`; false too when they run past the end.
    bool hasAt(size_t at, std::string_view text) const;

    // In order: the place of the next read, what is left after it.
    size_t position() const { return m_at; }
    size_t remaining() const { return m_bytes.size() - m_at; }
    bool atEnd() const { return m_at >= m_bytes.size(); }
    // Each read moves the place on past what it read, and moves nothing when it gives nothing.
    std::optional<uint8_t> byte();
    std::optional<uint32_t> bigEndian(int count);
    std::optional<uint32_t> littleEndian(int count);
    std::optional<std::string_view> take(size_t count);

private:
    std::optional<uint32_t> numberAt(size_t at, int count, bool bigEndianOrder) const;
    template <typename Value> std::optional<Value> advance(std::optional<Value> read, size_t count)
    {
        if (read)
            m_at += count;
        return read;
    }

    std::string_view m_bytes;
    size_t m_at = 0;
};

} // namespace kalvon
