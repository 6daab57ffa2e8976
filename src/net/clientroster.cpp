/*
 * Keeps the client's copy of the server's player table and the six-spot table in step, and builds
 * the lobby's labels and lists from them. Records are reached only through player, record and
 * recordFor, which refuse indices outside the table. Only recordFor grows the table. seat is the
 * single place where a record's Slot and the spot table change together; storeRecord, welcome and
 * playerLeft all go through it or through clearSpots. MapSpotsToBoards must run after this
 * client's own spot changes, because boardOf and boardLabels read the board table it fills.
 */
#include "net/clientroster.h"

#include "common/vbconv.h"
#include "net/wire/names.h"

namespace kalvon {

bool sameTeam(BytesView a, BytesView b)
{
    // A missing team on either side means the two are never teammates, even if both are missing.
    return !wire::isNoTeam(a) && !wire::isNoTeam(b) && toLower(a) == toLower(b);
}

Spot ClientRoster::MySpot() const
{
    const RosterPlayer* me = player(m_myIndex);
    return me ? me->Slot : kSpectatorsSpot;
}

const RosterPlayer* ClientRoster::player(PlayerIndex index) const
{
    // Entry 0 is unused, so an index at or above the vector's size falls outside the table.
    if (!isPlayerIndex(index) || index.value() > HighestPlayerIndex())
        return nullptr;
    return &m_players[index.slot()];
}

RosterPlayer* ClientRoster::record(PlayerIndex index)
{
    // This has the same bounds check as player, but it never grows the table.
    return const_cast<RosterPlayer*>(player(index));
}

RosterPlayer* ClientRoster::recordFor(PlayerIndex index)
{
    if (!isPlayerIndex(index) || index.value() > kMaxPlayerIndex)
        return nullptr;
    // New records are default-built: no name, not connected, and watching.
    if (index.value() > HighestPlayerIndex())
        m_players.resize(index.slot() + 1);
    return record(index);
}

Bytes ClientRoster::nameOf(PlayerIndex index) const
{
    const RosterPlayer* info = player(index);
    return info ? info->Name : Bytes();
}

void ClientRoster::signIn(Bytes name, Bytes team)
{
    m_myName = std::move(name);
    m_myTeam = std::move(team);
}

void ClientRoster::applyTeam(Bytes team)
{
    m_myTeam = std::move(team);
    // The record stores the wire form (m_teamName), not the typed text, so the player list shows
    // what the server was sent.
    useTypedTeam();
    setTeam(m_myIndex, m_teamName);
}

void ClientRoster::useTypedTeam()
{
    m_teamName = wire::teamOnWire(m_myTeam);
}

bool ClientRoster::storeRecord(PlayerIndex index, BytesView name, BytesView team)
{
    RosterPlayer* info = recordFor(index);
    if (!info)
        return false;
    info->Name = Bytes(name);
    info->Team = Bytes(team);
    // A record without a name is a place a player left: it stays free.
    info->Connected = !name.empty();
    // The player is unseated, so a record that is sent again leaves no stale spot behind.
    seat(index, kSpectatorsSpot);
    return true;
}

void ClientRoster::setTeam(PlayerIndex index, BytesView team)
{
    if (RosterPlayer* info = record(index))
        info->Team = Bytes(team);
}

void ClientRoster::setDead(PlayerIndex index, bool dead)
{
    if (RosterPlayer* info = record(index))
        info->Dead = dead;
}

void ClientRoster::clear()
{
    // This client's index, name, team and board table are left as they were; MySpot turns to
    // kSpectatorsSpot because player(m_myIndex) now finds nothing.
    m_players.assign(1, RosterPlayer{});
    m_spotPlayer.fill(kNoPlayer);
}

void ClientRoster::welcome(PlayerIndex me, const wire::toClient::SlotHolders& holders)
{
    m_myIndex = me;
    // An index above kMaxPlayerIndex stores no own record, so this client counts as spectating.
    if (RosterPlayer* own = recordFor(me)) {
        own->Connected = true;
        own->Name = m_myName;
        own->Team = m_myTeam;
    }
    // Old places are dropped first, so only the holders listed here sit afterwards.
    clearSpots();
    for (const Spot spot : kPlayingSpots) {
        const PlayerIndex holder = holders[spot.slot()];
        if (!isPlayerIndex(holder))
            continue;
        // Seating a holder with no record still fills its spot-table entry; only the Slot write is
        // skipped.
        seat(holder, spot);
        if (RosterPlayer* info = record(holder))
            info->Connected = true;
    }
}

void ClientRoster::seat(PlayerIndex index, Spot spot)
{
    if (!isSpotOrSpectators(spot))
        return;
    // The mover's old spots are emptied before the new one is taken, so moving into a spot it
    // already holds still leaves it there.
    for (const Spot held : spotsOf(index))
        m_spotPlayer[held.slot()] = kNoPlayer;
    if (isPlayingSpot(spot)) {
        // One player a spot: one who held it watches now.
        if (RosterPlayer* holder = record(m_spotPlayer[spot.slot()]))
            holder->Slot = kSpectatorsSpot;
        m_spotPlayer[spot.slot()] = index;
    }
    if (RosterPlayer* info = record(index))
        info->Slot = spot;
}

std::vector<Spot> ClientRoster::playerLeft(PlayerIndex index)
{
    // The spots are captured before seat empties them.
    std::vector<Spot> held = spotsOf(index);
    seat(index, kSpectatorsSpot);
    if (RosterPlayer* info = record(index)) {
        info->Name.clear();
        info->Team.clear();
        info->Connected = false;
    }
    return held;
}

void ClientRoster::clearSpots()
{
    m_spotPlayer.fill(kNoPlayer);
    for (RosterPlayer& info : m_players)
        info.Slot = kSpectatorsSpot;
}

PlayerIndex ClientRoster::spotPlayer(Spot spot) const
{
    return isPlayingSpot(spot) ? m_spotPlayer[spot.slot()] : kNoPlayer;
}

std::vector<Spot> ClientRoster::spotsOf(PlayerIndex index) const
{
    std::vector<Spot> spots;
    for (const Spot spot : kPlayingSpots) {
        if (spotPlayer(spot) == index)
            spots.push_back(spot);
    }
    return spots;
}

void ClientRoster::MapSpotsToBoards()
{
    const Spot mySpot = MySpot();
    for (const Spot spot : kPlayingSpots) {
        Board& board = m_spotBoard[spot.slot()];
        if (isPlayingSpot(mySpot)) {
            if (spot != mySpot)
                board = Board{ spot < mySpot ? spot.value() : spot.value() - 1 };
        } else if (spot != Spot{ 1 }) {
            board = Board{ spot.value() - 1 };
        }
    }
}

std::optional<Board> ClientRoster::boardOf(Spot spot) const
{
    if (!isPlayingSpot(spot) || onBigField(spot))
        return std::nullopt;
    const Board board = m_spotBoard[spot.slot()];
    // An entry never mapped is still Board{0}, which is not a board.
    if (!isBoard(board))
        return std::nullopt;
    return board;
}

bool ClientRoster::isListed(PlayerIndex index) const
{
    const RosterPlayer* info = player(index);
    return info && info->Connected && !info->Name.empty();
}

Bytes ClientRoster::spotText(Spot spot) const
{
    Bytes text = vb::formatInt(spot.value());
    const PlayerIndex holder = spotPlayer(spot);
    // A held spot whose record is nameless or not in use reads like an empty spot.
    if (!isListed(holder))
        return text + ". (Not Playing)";
    return text + ". " + nameOf(holder);
}

Bytes ClientRoster::bigFieldLabel(BytesView myName) const
{
    if (!isPlaying())
        return spotText(Spot{ 1 });
    // While playing, the label takes the name passed in rather than the roster record's name.
    Bytes text = vb::formatInt(MySpot().value());
    text += ". ";
    text += myName;
    return text;
}

std::vector<std::pair<Board, Bytes>> ClientRoster::boardLabels() const
{
    std::vector<std::pair<Board, Bytes>> labels;
    for (const Spot spot : kPlayingSpots) {
        if (const std::optional<Board> board = boardOf(spot))
            labels.emplace_back(*board, spotText(spot));
    }
    return labels;
}

std::vector<Bytes> ClientRoster::playerListLines() const
{
    std::vector<Bytes> lines;
    for (const Spot spot : kPlayingSpots) {
        Bytes line = spotText(spot);
        const RosterPlayer* holder = isListed(spotPlayer(spot)) ? player(spotPlayer(spot)) : nullptr;
        if (holder && !wire::isNoTeam(holder->Team)) {
            line += " - ";
            line += holder->Team;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Bytes> ClientRoster::spectatorNames() const
{
    std::vector<Bytes> names;
    // The names come out in index order.
    for (const PlayerIndex index : playerIndices()) {
        if (isListed(index) && player(index)->spectating())
            names.push_back(player(index)->Name);
    }
    return names;
}

} // namespace kalvon
