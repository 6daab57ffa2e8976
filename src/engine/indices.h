#pragma once
// The game's four index spaces, each its own type so that one cannot be passed where another is
// meant: a player (the server's index of a connected client, 1 and up), a spot (a playing slot
// 1..6 of internet play, 0 standing for the spectators where a message allows it), a board (one
// of the five opponent boards, 1..5) and a local field (1 and 2 the local players, 3 the theme
// page's preview). Construction is explicit; value() gives the number back at the edges (the wire
// codec, array subscripts, the engine's plain arrays).

#include "engine/types.h"

// moc reads the headers of the classes it processes and cannot parse the <concepts> that
// <compare> brings in; it needs nothing of this header's library.
#ifndef Q_MOC_RUN
#include <compare>
#endif
#include <cstddef>
#include <type_traits>

namespace kalvon {

template <class Space> class Index {
public:
    constexpr Index() = default;
    constexpr explicit Index(int value)
        : m_value(value)
    {
    }

    constexpr int value() const { return m_value; }
    // The value as a subscript of an array laid out [0..last] with [0] unused or special.
    constexpr std::size_t slot() const { return static_cast<std::size_t>(m_value); }

    friend constexpr bool operator==(Index, Index) = default;
    friend constexpr auto operator<=>(Index, Index) = default;

private:
    int m_value = 0;
};

using PlayerIndex = Index<struct PlayerSpace>;
using Spot = Index<struct SpotSpace>;
using Board = Index<struct BoardSpace>;
using LocalField = Index<struct LocalFieldSpace>;

// The spot value that stands for the spectators in a move or a slot change.
inline constexpr Spot kSpectatorsSpot{ 0 };

// Player indices that name no player. kNobody (0): a connection not logged in yet, a name no
// client has, an own index the server has not told, "except nobody". kNoPlayer (-1): what an
// empty slot and the record of a departed player hold (kPlayerEmptySlot on the wire).
inline constexpr PlayerIndex kNobody{ 0 };
inline constexpr PlayerIndex kNoPlayer{ -1 };

// A player index names a player from 1 up.
constexpr bool isPlayerIndex(PlayerIndex player)
{
    return player.value() >= 1;
}
constexpr bool isPlayingSpot(Spot spot)
{
    return spot.value() >= 1 && spot.value() <= kPlayingSlots;
}
// A playing spot or the spectators, as a move or a slot change may name.
constexpr bool isSpotOrSpectators(Spot spot)
{
    return spot == kSpectatorsSpot || isPlayingSpot(spot);
}
constexpr bool isBoard(Board board)
{
    return board.value() >= 1 && board.value() <= kInternetFields;
}
constexpr bool isLocalField(LocalField field)
{
    return field.value() >= 1 && field.value() <= kLocalFields;
}

// The indices first..last of one space, in order, for a range-for (empty when last is below
// first); a table that grows (the server's clients, the client's roster) is walked without
// building a list.
template <class IndexType> class IndexRange {
public:
    class Iterator {
    public:
        constexpr explicit Iterator(int value)
            : m_value(value)
        {
        }
        constexpr IndexType operator*() const { return IndexType{ m_value }; }
        constexpr Iterator& operator++()
        {
            ++m_value;
            return *this;
        }
        constexpr bool operator==(const Iterator&) const = default;

    private:
        int m_value;
    };

    constexpr IndexRange(int first, int last)
        : m_first(first)
        , m_end(last < first ? first : last + 1)
    {
    }
    constexpr Iterator begin() const { return Iterator{ m_first }; }
    constexpr Iterator end() const { return Iterator{ m_end }; }

private:
    int m_first;
    int m_end;
};

// The playing spots 1..6, the opponent boards 1..5, and the fields of the first `players` local
// players.
inline constexpr IndexRange<Spot> kPlayingSpots{ 1, kPlayingSlots };
inline constexpr IndexRange<Board> kBoards{ 1, kInternetFields };
constexpr IndexRange<LocalField> localPlayerFields(int players)
{
    return { 1, players };
}

static_assert(!std::is_convertible_v<int, Spot>, "an index is built explicitly from a number");
static_assert(
    !std::is_convertible_v<Spot, Board> && !std::is_convertible_v<Board, Spot>, "a spot is not a board");
static_assert(!std::is_convertible_v<PlayerIndex, Spot> && !std::is_convertible_v<Spot, PlayerIndex>,
    "a player is not a spot");
static_assert(!std::is_convertible_v<LocalField, Board>, "a local field is not a board");
static_assert(!std::is_convertible_v<Spot, int>, "value() gives the number");
static_assert(sizeof(Spot) == sizeof(int) && std::is_trivially_copyable_v<Spot>);

} // namespace kalvon
