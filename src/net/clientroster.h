#pragma once
// The client's copy of the server's player table (Players, by the index the server assigned)
// and of the six playing spots (SpotPlayer), this client's own place and name (MyIndex, MySpot,
// Spectating, MyName, MyTeam, TeamName: read here, changed through the operations), and which
// opponent board shows each spot (SpotBoard). Every index a peer sends
// is looked up through the checked accessors here; an unknown one finds nothing.
//
// The big field (local field 1) shows MySpot while this client plays and spot 1 while it
// spectates; that spot has no board.

#include "common/bytes.h"
#include "engine/indices.h"
#include "engine/types.h"
#include "net/playerinfo.h"
#include "net/wire/encodings.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kalvon {

// The highest player index one PlayerChar carries.
inline constexpr int kMaxPlayerIndex = wire::kMaxPlayerValue;

// Two players are teammates when both have a team and the teams match ignoring case.
bool sameTeam(BytesView a, BytesView b);

class ClientRoster {
public:
    ClientRoster()
    {
        clear();
        clearSpots();
    }

    // --- own place ---
    // The index the server gave this client (kNobody until it tells) and the spot it holds
    // (kSpectatorsSpot while it watches, and until a server placed it): one place, so "playing"
    // and "spectating" never disagree.
    PlayerIndex MyIndex() const { return m_myIndex; }
    Spot MySpot() const { return m_mySpot; }
    bool isPlaying() const { return isPlayingSpot(m_mySpot); }
    bool Spectating() const { return !isPlaying(); }
    bool isMe(PlayerIndex index) const { return isPlayerIndex(m_myIndex) && index == m_myIndex; }
    void setMyIndex(PlayerIndex index) { m_myIndex = index; }
    // This client takes a playing spot, or (kSpectatorsSpot) watches.
    void takeMySpot(Spot spot) { m_mySpot = spot; }
    // The name typed at connect time; the team typed then or applied since (empty for none);
    // the team in use as the hello and the team change send it (the single CR for none).
    const Bytes& MyName() const { return m_myName; }
    const Bytes& MyTeam() const { return m_myTeam; }
    const Bytes& TeamName() const { return m_teamName; }
    // The connect form's name and team.
    void signIn(Bytes name, Bytes team);
    // The team typed becomes the team in use too.
    void applyTeam(Bytes team);
    void useTypedTeam();
    void setTeamName(BytesView teamName) { m_teamName = Bytes(teamName); }

    // --- players ---
    // A player record 1..HighestPlayerIndex, or nothing.
    PlayerInfo* player(PlayerIndex index);
    const PlayerInfo* player(PlayerIndex index) const;
    // The record of `index`, the table grown to it when needed; nothing for an index outside
    // 1..kMaxPlayerIndex.
    PlayerInfo* recordFor(PlayerIndex index);
    // The player's name; empty for an unknown index.
    Bytes nameOf(PlayerIndex index) const;
    int HighestPlayerIndex() const { return static_cast<int>(m_players.size()) - 1; }
    // Every player index 1..HighestPlayerIndex, in order.
    IndexRange<PlayerIndex> playerIndices() const { return { 1, HighestPlayerIndex() }; }
    // Back to the single empty entry 0.
    void clear();

    // --- spots ---
    // The player in a spot, kNoPlayer when it is empty or no spot.
    PlayerIndex spotPlayer(Spot spot) const;
    void setSpotPlayer(Spot spot, PlayerIndex index);
    void clearSpots();
    // The spots that hold the player, in order.
    std::vector<Spot> spotsOf(PlayerIndex index) const;

    // --- boards ---
    // Rebuilds SpotBoard: while playing, spots below MySpot keep their number and spots above
    // it move down one; while spectating, spots 2..6 are boards 1..5. The big-field spot's
    // entry is left as it was.
    void MapSpotsToBoards();
    bool onBigField(Spot spot) const
    {
        return isPlayingSpot(spot) && spot == (isPlaying() ? m_mySpot : Spot{ 1 });
    }
    // The board (1..5) that shows the spot; nothing for the big-field spot, a spot outside
    // 1..6 or an entry never mapped.
    std::optional<Board> boardOf(Spot spot) const;

    // --- texts ---
    // The big field's label: "3. Ann" while playing in spot 3; "1. Bob" or "1. (Not Playing)" otherwise.
    Bytes bigFieldLabel(BytesView myName) const;
    // The label of every spot shown on a board: "4. (Not Playing)" or "4. Cy".
    std::vector<std::pair<Board, Bytes>> boardLabels() const;
    // The player list: one line per spot, with " - team" for a player on a team.
    std::vector<Bytes> playerListLines() const;
    // The spectator list: the names of connected spectators by index.
    std::vector<Bytes> spectatorNames() const;
    // A record the lists show: in use and named. The server sends records of departed players
    // with an empty name; they are neither players nor spectators.
    bool isListed(PlayerIndex index) const;

private:
    Bytes spotText(Spot spot) const;

    PlayerIndex m_myIndex = kNobody;
    Spot m_mySpot = kSpectatorsSpot;
    Bytes m_myName;
    Bytes m_myTeam;
    Bytes m_teamName = Bytes(wire::kNoTeam);

    std::vector<PlayerInfo> m_players; // [0] unused
    std::array<PlayerIndex, kPlayingSlots + 1> m_spotPlayer{}; // [1..6]
    std::array<Board, kPlayingSlots + 1> m_spotBoard{}; // [1..6], Board{ 0 } until mapped
};

} // namespace kalvon
