#pragma once
// What the renderer reads of internet play: the other players' five boards with their effect
// markers, and who decides the team name over the local field. Internet play fills the boards
// and keeps the roster the teams are read from; until a client exists both stay empty, and a
// game that is not in internet mode never reads the teams.

#include "common/bytes.h"
#include "engine/opponentboards.h"

#include <optional>

namespace kalvon {

// The teams the local field's name comes from, as they stand.
struct FieldTeamFacts {
    // This client watches instead of playing.
    bool spectating = false;
    // This client's team; empty or a lone carriage return means none.
    BytesView myTeam;
    // The team of the player holding playing spot 1; nothing when the spot is free or its
    // player is not in the roster.
    std::optional<BytesView> spotOneTeam;
};

// The teams, read when the field is drawn.
class FieldTeams {
public:
    virtual ~FieldTeams() = default;
    virtual FieldTeamFacts teams() const = 0;
};

struct InternetView {
    InternetView(const OpponentBoards& opponentBoards, const FieldTeams& fieldTeams)
        : boards(opponentBoards)
        , teams(fieldTeams)
    {
    }

    // Boards 1..5 with their effect markers, as internet play keeps them.
    const OpponentBoards& boards;
    const FieldTeams& teams;
};

} // namespace kalvon
