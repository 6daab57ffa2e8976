#pragma once
// One network player as the server keeps it (Clients, by socket index) and the client keeps it
// (Players, by the index the server assigned).

#include "common/bytes.h"
#include "engine/indices.h"
#include "net/wire/names.h"

namespace kalvon {

struct PlayerInfo {
    Bytes Name;
    Bytes Team = Bytes(wire::kNoTeam); // kNoTeam (or empty) for no team
    PlayerIndex index = kNoPlayer; // the server's index of this player; kNoPlayer once it left
    Spot Slot = kSpectatorsSpot; // kSpectatorsSpot for a spectator, else the playing slot 1..6
    bool Spectator = false;
    bool Connected = false; // logged in (server) / the record is in use (client)
    bool Dead = false;
    bool HasVoted = false;
};

} // namespace kalvon
