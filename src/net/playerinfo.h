#pragma once
// One network player as the server keeps it (Clients, by socket index) and the client keeps it
// (Players, by the index the server assigned). Where the player sits is not in it: the server's
// slot table (PlayerSlot) is the one source of that, and the client's roster keeps it beside the
// record (RosterPlayer).

#include "common/bytes.h"
#include "engine/indices.h"
#include "net/wire/names.h"

namespace kalvon {

struct PlayerInfo {
    Bytes Name;
    Bytes Team = Bytes(wire::kNoTeam); // kNoTeam (or empty) for no team
    PlayerIndex index = kNoPlayer; // the server's index of this player; kNoPlayer once it left
    bool Connected = false; // logged in (server) / the record is in use (client)
    bool Dead = false;
    bool HasVoted = false;
};

} // namespace kalvon
