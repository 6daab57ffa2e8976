/*
 * Turns the player, spectator and server-page menu items into ban, kick and move actions.
 * Row-based items look up the slot holder's name with playerName, and every list item passes
 * through act. On an empty name act shows the selection error; otherwise it sends an encoded
 * request when isAdmin holds, or else acts on the hosted room's records. The user-box items go
 * through userItem, which never checks isAdmin.
 */
#include "net/playeradministration.h"

#include "net/clientroster.h"
#include "net/serverroom.h"
#include "net/wire/toserver.h"

#include <utility>

namespace kalvon {

using namespace wire;

PlayerAdministration::PlayerAdministration(Parts parts)
    : m(std::move(parts))
{
}

bool PlayerAdministration::joinGameAvailable(int row, bool connected) const
{
    // Row r is slot r + 1; the item is offered only while connected, on a playing slot whose
    // roster holder is kNoPlayer.
    const Spot slot{ row + 1 };
    return connected && isPlayingSpot(slot) && m.roster.spotPlayer(slot) == kNoPlayer;
}

std::array<bool, 7> PlayerAdministration::moveTargets(int row) const
{
    // Index 0 stays false; for row 2, slot 3 alone is unavailable.
    std::array<bool, 7> targets{};
    for (int slot = 1; slot <= kPlayingSlots; ++slot)
        targets[static_cast<std::size_t>(slot)] = slot != row + 1;
    return targets;
}

Bytes PlayerAdministration::playerName(int row) const
{
    const Spot slot{ row + 1 };
    if (!isPlayingSpot(slot))
        return {};
    // An administrator reads the name from the roster, the host from its room's record; anyone
    // else gets an empty name, which act reports as no selection.
    if (m.isAdmin())
        return m.roster.nameOf(m.roster.spotPlayer(slot));
    const ServerRoom* room = m.hostedRoom();
    if (!room || !isPlayerIndex(room->PlayerSlot(slot)))
        return {};
    return room->client(room->PlayerSlot(slot)).Name;
}

void PlayerAdministration::act(Item item, BytesView name, bool spectator, Spot slot)
{
    if (name.empty()) {
        // Rows follow the spectator flag; columns follow Item's order Ban, Kick, Move.
        static constexpr const char* kMessages[2][3] = {
            { "You need to select a player to ban!", "You need to select a player to kick!",
                "You need to select a player to move!" },
            { "You need to select a spectator to ban!", "You need to select a spectator to kick!",
                "You need to select a spectator to move!" },
        };
        m.showError(kMessages[spectator ? 1 : 0][static_cast<int>(item)]);
        return;
    }
    if (m.isAdmin()) {
        const Text lower = Text::clean(toLower(name));
        switch (item) {
        case Item::Ban: m.sendToServer(toServer::encode(toServer::BanRequest{ lower })); break;
        case Item::Kick: m.sendToServer(toServer::encode(toServer::KickRequest{ lower })); break;
        case Item::Move: m.sendToServer(toServer::encode(toServer::MovePlayer{ slot, lower })); break;
        }
        return;
    }
    ServerRoom* room = m.hostedRoom();
    // No hosted room, or no record of that name, ends here without a message.
    const PlayerIndex client = room ? room->findClient(name) : kNobody;
    if (!isPlayerIndex(client))
        return;
    switch (item) {
    // The wait follows the list the name came from: spectators get the longer one.
    case Item::Ban: ban(*room, client, spectator ? kSpectatorBanWaitMs : kPlayerBanWaitMs); break;
    case Item::Kick: room->kickClient(client); break;
    case Item::Move: room->ServerMsgTakeSlot(client, slot); break;
    }
}

void PlayerAdministration::ban(ServerRoom& room, PlayerIndex client, int waitMs)
{
    room.banClient(client, waitMs);
    // bansChanged may be empty, so it is tested before the call.
    if (m.bansChanged)
        m.bansChanged();
}

void PlayerAdministration::banPlayer(int row)
{
    // Only Move uses the slot, so ban and kick pass the spectators spot.
    act(Item::Ban, playerName(row), false, kSpectatorsSpot);
}

void PlayerAdministration::banSpectator(BytesView name)
{
    act(Item::Ban, name, true, kSpectatorsSpot);
}

void PlayerAdministration::kickPlayer(int row)
{
    act(Item::Kick, playerName(row), false, kSpectatorsSpot);
}

void PlayerAdministration::kickSpectator(BytesView name)
{
    act(Item::Kick, name, true, kSpectatorsSpot);
}

void PlayerAdministration::movePlayer(int row, Spot slot)
{
    // A player may go to a playing slot or the spectators; other values are dropped before any
    // lookup.
    if (!isSpotOrSpectators(slot))
        return;
    act(Item::Move, playerName(row), false, slot);
}

void PlayerAdministration::moveSpectator(BytesView name, Spot slot)
{
    if (!isPlayingSpot(slot))
        return;
    act(Item::Move, name, true, slot);
}

void PlayerAdministration::userItem(BytesView name, BytesView emptyMessage, Item item)
{
    if (name.empty()) {
        m.showError(emptyMessage);
        return;
    }
    ServerRoom* room = m.hostedRoom();
    const PlayerIndex client = room ? room->findClient(name) : kNobody;
    if (!isPlayerIndex(client))
        return;
    // User-box bans always use the spectator wait.
    if (item == Item::Ban)
        ban(*room, client, kSpectatorBanWaitMs);
    else
        room->kickClient(client);
}

void PlayerAdministration::banUser(BytesView name)
{
    userItem(name, "Select a user to ban!", Item::Ban);
}

void PlayerAdministration::kickUser(BytesView name)
{
    userItem(name, "Select a user to kick!", Item::Kick);
}

} // namespace kalvon
