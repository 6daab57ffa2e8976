// The server's copies of the slots' fields, the field relay, the lost message and game over.

#include "net/serverroom.h"
#include "net/wire/toclient.h"

namespace kalvon {

using namespace wire;

Spot ServerRoom::heldSlot(PlayerIndex idx) const
{
    for (const Spot slot : kPlayingSpots) {
        if (PlayerSlot(slot) == idx)
            return slot;
    }
    return kSpectatorsSpot;
}

void ServerRoom::freeSlotsOf(PlayerIndex idx)
{
    for (const Spot slot : kPlayingSpots) {
        if (PlayerSlot(slot) == idx)
            m_playerSlot[slot.slot()] = kNoPlayer;
    }
}

void ServerRoom::ServerMsgFieldUpdate(PlayerIndex idx, const toServer::FieldUpdate& update)
{
    // The copy is the one of the slot the sender holds; a spectator's update is dropped.
    const Spot slot = heldSlot(idx);
    if (slot == kSpectatorsSpot)
        return;
    const std::optional<std::vector<PlayerIndex>> winners = CheckGameOver();
    if (!winners) {
        applyChanges(m_fields[slot.slot()], update.changes);
        // The others get the sender's report as it came, checked by the decoder.
        sendToAll(toClient::relayFieldReport(idx, update.report), idx);
    } else if (m_gameRunning) {
        ServerGameOver(*winners);
    } else {
        SendToClient(idx, encode(toClient::GameOver{ *winners }));
    }
}

void ServerRoom::ServerMsgPlayerLost(PlayerIndex idx)
{
    SendToClient(idx, encode(toClient::LostAck{}));
    if (!m_gameRunning || heldSlot(idx) == kSpectatorsSpot)
        return;
    m_clients[idx.slot()].info.Dead = true;
    if (const std::optional<std::vector<PlayerIndex>> winners = CheckGameOver())
        ServerGameOver(*winners);
    else
        sendToAll(encode(toClient::PlayerOut{ idx }));
}

void ServerRoom::SendFullField(PlayerIndex idx, Spot slot)
{
    SendToClient(idx, encode(toClient::FullField{ PlayerSlot(slot), m_fields[slot.slot()] }));
}

std::optional<std::vector<PlayerIndex>> ServerRoom::CheckGameOver() const
{
    // Runs for every field change a player reports, so it decides before it allocates.
    const auto alive = [this](PlayerIndex holder) { return isLoggedIn(holder) && !client(holder).Dead; };
    int aliveCount = 0;
    BytesView reference; // the first alive holder's team
    bool oneTeam = true;
    for (const Spot slot : kPlayingSpots) {
        const PlayerIndex holder = PlayerSlot(slot);
        if (!alive(holder))
            continue;
        // Over only when every alive player is on one team; the comparison is exact.
        const Bytes& team = client(holder).Team;
        if (aliveCount++ == 0)
            reference = team;
        oneTeam = oneTeam && !isNoTeam(team) && team == reference;
    }
    if (aliveCount > 1 && !oneTeam)
        return std::nullopt;
    std::vector<PlayerIndex> winners;
    for (const Spot slot : kPlayingSpots) {
        if (alive(PlayerSlot(slot)))
            winners.push_back(PlayerSlot(slot));
    }
    return winners;
}

void ServerRoom::ServerGameOver(const std::vector<PlayerIndex>& winners)
{
    sendToAll(encode(toClient::GameOver{ winners }));
    m_gameRunning = false;
    m_host.roomGameEnded();
}

} // namespace kalvon
