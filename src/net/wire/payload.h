#pragma once
// Parts of payloads that several messages share, for the two directions' codecs.

#include "common/bytes.h"
#include "engine/indices.h"
#include "engine/types.h"
#include "net/wire/encodings.h"

#include <optional>
#include <utility>

namespace kalvon::wire {

// The value of a payload that is exactly one PlayerChar.
inline std::optional<int> onlyPlayerChar(BytesView payload)
{
    if (payload.size() != 1)
        return std::nullopt;
    return playerValue(payload.front());
}

// PlayerChar(index) followed by the rest: a player, or the spot of a move.
template <class Space> Bytes withPlayer(Index<Space> index, BytesView rest)
{
    Bytes payload(1, PlayerChar(index.value()));
    payload += rest;
    return payload;
}

// Player indices start at 1; playing slots run 1..6, 0 standing for the spectators.
inline bool isPlayerIndex(int value)
{
    return kalvon::isPlayerIndex(PlayerIndex{ value });
}
inline bool isSlotOrSpectators(int value)
{
    return isSpotOrSpectators(Spot{ value });
}

// The player index at `pos` of a payload; nothing when the payload is shorter or the value is
// no player index.
inline std::optional<PlayerIndex> playerIndexAt(BytesView payload, std::size_t pos)
{
    const std::optional<int> value = playerAt(payload, pos);
    if (!value || !isPlayerIndex(*value))
        return std::nullopt;
    return PlayerIndex{ *value };
}

// The text before and after its first TAB; nothing without one.
inline std::optional<std::pair<BytesView, BytesView>> splitAtTab(BytesView text)
{
    const auto tab = text.find('\t');
    if (tab == BytesView::npos)
        return std::nullopt;
    return std::pair{ text.substr(0, tab), text.substr(tab + 1) };
}

// The texts joined by a TAB.
inline Bytes joinedByTab(BytesView first, BytesView second)
{
    Bytes text(first);
    text += '\t';
    text += second;
    return text;
}

} // namespace kalvon::wire
