#include "net/clientroster.h"

#include "common/vbconv.h"
#include "net/wire/names.h"

namespace kalvon {

bool sameTeam(BytesView a, BytesView b)
{
    return !wire::isNoTeam(a) && !wire::isNoTeam(b) && toLower(a) == toLower(b);
}

PlayerInfo* ClientRoster::player(PlayerIndex index)
{
    if (!isPlayerIndex(index) || index.value() > HighestPlayerIndex())
        return nullptr;
    return &m_players[index.slot()];
}

const PlayerInfo* ClientRoster::player(PlayerIndex index) const
{
    return const_cast<ClientRoster*>(this)->player(index);
}

PlayerInfo* ClientRoster::recordFor(PlayerIndex index)
{
    if (!isPlayerIndex(index) || index.value() > kMaxPlayerIndex)
        return nullptr;
    if (index.value() > HighestPlayerIndex())
        m_players.resize(index.slot() + 1);
    return player(index);
}

Bytes ClientRoster::nameOf(PlayerIndex index) const
{
    const PlayerInfo* info = player(index);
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
    useTypedTeam();
}

void ClientRoster::useTypedTeam()
{
    m_teamName = wire::teamOnWire(m_myTeam);
}

void ClientRoster::clear()
{
    m_players.assign(1, PlayerInfo{});
}

PlayerIndex ClientRoster::spotPlayer(Spot spot) const
{
    return isPlayingSpot(spot) ? m_spotPlayer[spot.slot()] : kNoPlayer;
}

void ClientRoster::setSpotPlayer(Spot spot, PlayerIndex index)
{
    if (isPlayingSpot(spot))
        m_spotPlayer[spot.slot()] = index;
}

void ClientRoster::clearSpots()
{
    m_spotPlayer.fill(kNoPlayer);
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
    for (const Spot spot : kPlayingSpots) {
        Board& board = m_spotBoard[spot.slot()];
        if (isPlaying()) {
            if (spot != m_mySpot)
                board = Board{ spot < m_mySpot ? spot.value() : spot.value() - 1 };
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
    if (!isBoard(board))
        return std::nullopt;
    return board;
}

bool ClientRoster::isListed(PlayerIndex index) const
{
    const PlayerInfo* info = player(index);
    return info && info->Connected && !info->Name.empty();
}

Bytes ClientRoster::spotText(Spot spot) const
{
    Bytes text = vb::formatInt(spot.value());
    const PlayerIndex holder = spotPlayer(spot);
    if (!isListed(holder))
        return text + ". (Not Playing)";
    return text + ". " + nameOf(holder);
}

Bytes ClientRoster::bigFieldLabel(BytesView myName) const
{
    if (!isPlaying())
        return spotText(Spot{ 1 });
    Bytes text = vb::formatInt(m_mySpot.value());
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
        const PlayerInfo* holder = isListed(spotPlayer(spot)) ? player(spotPlayer(spot)) : nullptr;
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
    for (const PlayerIndex index : playerIndices()) {
        if (isListed(index) && player(index)->Spectator)
            names.push_back(player(index)->Name);
    }
    return names;
}

} // namespace kalvon
