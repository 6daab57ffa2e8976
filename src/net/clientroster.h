#pragma once
// The client's copy of the server's player table (Players, by the index the server assigned)
// and of the six playing spots (SpotPlayer), this client's own index and name (MyIndex, MyName,
// MyTeam, TeamName), and which opponent board shows each spot (SpotBoard). It is the one owner
// of who sits where: every record's place and the spot table change together, in one operation
// for each change, and this client's own place (MySpot, Spectating) is its own record's. The
// records are read-only outside. Every index a peer sends is looked up through the checked
// accessors here; an unknown one finds nothing.
//
// The big field (local field 1) shows MySpot while this client plays and spot 1 while it
// spectates; that spot has no board.

#include "common/bytes.h"
#include "engine/indices.h"
#include "engine/types.h"
#include "net/playerinfo.h"
#include "net/wire/encodings.h"
#include "net/wire/toclient.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kalvon {

// A player as the client's roster keeps it: its record and where it sits, its playing spot 1..6
// or kSpectatorsSpot among the spectators, which the roster changes with its spot table.
struct RosterPlayer : PlayerInfo {
    Spot Slot = kSpectatorsSpot;

    bool spectating() const { return Slot == kSpectatorsSpot; }
};

// The highest player index one PlayerChar carries.
inline constexpr int kMaxPlayerIndex = wire::kMaxPlayerValue;

// Two players are teammates when both have a team and the teams match ignoring case.
bool sameTeam(BytesView a, BytesView b);

class ClientRoster {
public:
    ClientRoster() { clear(); }

    // --- own place ---
    // The index the server gave this client (kNobody until it tells), and the spot its record
    // holds: kSpectatorsSpot while it watches, and while the roster keeps no record of it (no
    // server welcomed it yet, or the table was emptied). One place, so "playing" and
    // "spectating" never disagree.
    PlayerIndex MyIndex() const { return m_myIndex; }
    Spot MySpot() const;
    bool isPlaying() const { return isPlayingSpot(MySpot()); }
    bool Spectating() const { return !isPlaying(); }
    bool isMe(PlayerIndex index) const { return isPlayerIndex(m_myIndex) && index == m_myIndex; }
    void setMyIndex(PlayerIndex index) { m_myIndex = index; }
    // The name typed at connect time; the team typed then or applied since (empty for none);
    // the team in use as the hello and the team change send it (the single CR for none).
    const Bytes& MyName() const { return m_myName; }
    const Bytes& MyTeam() const { return m_myTeam; }
    const Bytes& TeamName() const { return m_teamName; }
    // The connect form's name and team.
    void signIn(Bytes name, Bytes team);
    // The team typed becomes the team in use too, and this client's own record's team.
    void applyTeam(Bytes team);
    void useTypedTeam();
    void setTeamName(BytesView teamName) { m_teamName = Bytes(teamName); }

    // --- players ---
    // A player record 1..HighestPlayerIndex, or nothing.
    const RosterPlayer* player(PlayerIndex index) const;
    // The player's name; empty for an unknown index.
    Bytes nameOf(PlayerIndex index) const;
    int HighestPlayerIndex() const { return static_cast<int>(m_players.size()) - 1; }
    // Every player index 1..HighestPlayerIndex, in order.
    IndexRange<PlayerIndex> playerIndices() const { return { 1, HighestPlayerIndex() }; }
    // A record A server sent, the table grown to its index: the name and the team stored, and
    // the player watching (a later spot change or welcome places players in spots). A record
    // without a name is a place a player left: it stays free. False for an index outside
    // 1..kMaxPlayerIndex, which changes nothing.
    bool storeRecord(PlayerIndex index, BytesView name, BytesView team);
    // A player's team changed; nothing for an unknown index.
    void setTeam(PlayerIndex index, BytesView team);
    // A player is out of the game that runs (or, `dead` false, in it again).
    void setDead(PlayerIndex index, bool dead);
    // Back to the single empty entry 0 and empty spots: no records, so this client watches.
    void clear();

    // --- who sits where ---
    // A server's welcome: this client's index and its record (the connect form's name and team,
    // watching), then every spot's holder from `holders` ([1..6], kNoPlayer for an empty spot)
    // placed in it and counted in use. A holder the roster keeps no record of still holds its
    // spot.
    void welcome(PlayerIndex me, const wire::toClient::SlotHolders& holders);
    // The player moves: every spot it holds empties, then it holds `spot` (kSpectatorsSpot: it
    // watches), and a player who held that spot watches. A spot outside 0..6 changes nothing.
    void seat(PlayerIndex index, Spot spot);
    // The player left the server or the room: every spot it held empties and its record is
    // emptied and free (no name, no team, not in use, watching). The spots it held, in order.
    std::vector<Spot> playerLeft(PlayerIndex index);
    // Every spot empties, and every player watches.
    void clearSpots();
    // The player in a spot, kNoPlayer when it is empty or no spot.
    PlayerIndex spotPlayer(Spot spot) const;
    // The spots that hold the player, in order.
    std::vector<Spot> spotsOf(PlayerIndex index) const;

    // --- boards ---
    // Rebuilds SpotBoard: while playing, spots below MySpot keep their number and spots above
    // it move down one; while spectating, spots 2..6 are boards 1..5. The big-field spot's
    // entry is left as it was.
    void MapSpotsToBoards();
    bool onBigField(Spot spot) const
    {
        return isPlayingSpot(spot) && spot == (isPlaying() ? MySpot() : Spot{ 1 });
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
    RosterPlayer* record(PlayerIndex index);
    // The record of `index`, the table grown to it when needed; nothing for an index outside
    // 1..kMaxPlayerIndex.
    RosterPlayer* recordFor(PlayerIndex index);
    Bytes spotText(Spot spot) const;

    PlayerIndex m_myIndex = kNobody;
    Bytes m_myName;
    Bytes m_myTeam;
    Bytes m_teamName = Bytes(wire::kNoTeam);

    std::vector<RosterPlayer> m_players; // [0] unused
    std::array<PlayerIndex, kPlayingSlots + 1> m_spotPlayer{}; // [1..6]
    std::array<Board, kPlayingSlots + 1> m_spotBoard{}; // [1..6], Board{ 0 } until mapped
};

} // namespace kalvon
