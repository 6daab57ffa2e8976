#pragma once
// The texts of the messages a client sends. A CR or LF inside a payload would end the line
// early and smuggle in a message of its own, and a TAB inside a field of a TAB-separated payload
// would shift the fields after it. So a message holds its texts as a `Text` (no CR, no LF) or a
// `Field` (no CR, LF or TAB), and a team or password that may be none as a `FieldOrNone`.
//
// A text we send is made by `clean`, which drops those bytes and keeps every other one as it is
// (Windows-1252 bytes 128-255 too), or written as a literal, which is checked while compiling.
// The server's decoder is the one other way in (toServer::Received): it keeps a received text
// as it came, so the server relays a peer's text as it was sent. Framing leaves no CR LF pair
// in it, but a lone CR, LF or TAB may remain.

#include "common/bytes.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <variant>

namespace kalvon::wire {

namespace toServer {
class Received;
}

// The bytes a Text and a Field may not hold.
inline constexpr BytesView kLineBreaks = "\r\n";
inline constexpr BytesView kLineBreaksAndTab = "\r\n\t";

template <const BytesView& Removed> class CleanText {
public:
    CleanText() = default;
    // A literal of our own code; one that holds a removed byte does not compile.
    template <std::size_t N>
    consteval CleanText(const char (&literal)[N])
        : m_bytes(BytesView(literal, N - 1))
    {
        if (!isClean(BytesView(literal, N - 1)))
            throw "this literal holds a byte that this kind of wire text may not hold";
    }

    // The typed text without the removed bytes; the order of the others is kept.
    static CleanText clean(BytesView typed);

    static constexpr bool isClean(BytesView text) { return text.find_first_of(Removed) == BytesView::npos; }

    BytesView bytes() const
    {
        return std::visit([](const auto& bytes) { return BytesView(bytes); }, m_bytes);
    }
    bool empty() const { return bytes().empty(); }

    friend bool operator==(const CleanText& a, const CleanText& b) { return a.bytes() == b.bytes(); }

private:
    friend class toServer::Received;
    explicit CleanText(Bytes bytes)
        : m_bytes(std::move(bytes))
    {
    }

    // A literal is kept as a view of its static bytes, anything else as bytes of its own.
    std::variant<Bytes, BytesView> m_bytes;
};

using Text = CleanText<kLineBreaks>;
using Field = CleanText<kLineBreaksAndTab>;

// A team or a room password: a Field, or none, which travels as a lone CR (kNoTeam,
// kNoPassword). An empty Field is not none: it travels as nothing at all.
class FieldOrNone {
public:
    static constexpr BytesView kNone = "\r";

    constexpr FieldOrNone() = default;
    FieldOrNone(Field field)
        : m_field(std::move(field))
    {
    }
    // A literal; "\r", the wire's own spelling of none, is none.
    template <std::size_t N> consteval FieldOrNone(const char (&literal)[N])
    {
        if (BytesView(literal, N - 1) != kNone)
            m_field = Field(literal);
    }

    static FieldOrNone none() { return {}; }
    // The typed text cleaned as a Field; none when nothing is left (a team box left empty).
    static FieldOrNone cleanOrNone(BytesView typed);

    bool isNone() const { return !m_field; }
    // What travels: kNone for none.
    BytesView bytes() const { return m_field ? m_field->bytes() : kNone; }

    friend bool operator==(const FieldOrNone&, const FieldOrNone&) = default;

private:
    std::optional<Field> m_field;
};

} // namespace kalvon::wire
