#pragma once
// The one reader of a file's bytes by offset: integers of one to four bytes, big-endian or
// little-endian, spans and signatures. Read by offset (the ...At calls), or in order from a
// position that moves on with each read.
//
// A read gives its value only when every one of its bytes lies inside the bytes; otherwise it
// gives 0 (an empty span) and the reader has failed: from then on every read gives 0 and an
// empty span, and ok() is false for good. A decoder reads what it needs and asks ok() once
// before it trusts what it read; a read it forgets to check gives a zero, never bytes from
// outside. holds() and hasAt() only ask, and never fail the reader.

#include <cstddef>
#include <cstdint>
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
    // The bytes from `at` are `text`; false too when they run past the end.
    bool hasAt(size_t at, std::string_view text) const;
    // Every read so far lay inside the bytes.
    bool ok() const { return !m_failed; }

    uint8_t byteAt(size_t at);
    // `count` (1 to 4) bytes from `at` as an unsigned number.
    uint32_t bigEndianAt(size_t at, int count);
    uint32_t littleEndianAt(size_t at, int count);
    std::string_view spanAt(size_t at, size_t count);

    // In order: the place of the next read, what is left after it.
    size_t position() const { return m_at; }
    size_t remaining() const { return m_bytes.size() - m_at; }
    bool atEnd() const { return m_at >= m_bytes.size(); }
    // Each read moves the place on past what it read, and moves nothing when it fails.
    uint8_t byte();
    uint32_t bigEndian(int count);
    uint32_t littleEndian(int count);
    std::string_view take(size_t count);

private:
    // Whether a read of `count` bytes at `at` may go ahead; when not, the reader fails.
    bool mayRead(size_t at, size_t count);
    uint32_t numberAt(size_t at, int count, bool bigEndianOrder);
    // Moves the place on by `count` when the read that gave `value` lay inside.
    template <typename Value> Value advance(Value value, size_t count)
    {
        if (!m_failed)
            m_at += count;
        return value;
    }

    std::string_view m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};

} // namespace kalvon
