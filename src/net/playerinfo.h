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
    // Where the player is: its playing slot 1..6, or kSpectatorsSpot among the spectators.
    Spot Slot = kSpectatorsSpot;
    bool Connected = false; // logged in (server) / the record is in use (client)
    bool Dead = false;
    bool HasVoted = false;

    bool spectating() const { return Slot == kSpectatorsSpot; }
};

} // namespace kalvon
