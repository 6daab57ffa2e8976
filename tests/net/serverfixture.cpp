/*
 * Scripted player actions that the room and socket fixtures share. Each action sends one client
 * message through a peer, then takes the expected line off each peer that should get it. Every
 * later check therefore starts at that peer's next unread line. join lists the player that
 * takeSlot, callKickVote and startGame later address, and expectAllGet is their common check.
 */
#include "serverfixture.h"

#include "net/wire/toclient.h"
#include "net/wire/toserver.h"

namespace kalvon::testing {

wire::FieldOrNone teamAsWritten(BytesView team)
{
    // Only the exact kNoTeam value becomes none; an empty team still goes as an empty field.
    if (team == wire::kNoTeam)
        return wire::FieldOrNone::none();
    return wire::Field::clean(team);
}

Player& ServerFixture::join(BytesView name, BytesView team)
{
    auto player = std::make_unique<Player>();
    player->name = Bytes(name);
    player->peer = connectPeer();
    player->peer->sendLine(encode(wire::toServer::Hello{ teamAsWritten(team), wire::Text::clean(name) }));
    // Lines before the welcome are decoded and skipped; if lines run out first, the test fails but
    // the player is still listed with index 0.
    for (;;) {
        const auto line = player->peer->nextLine();
        if (!line) {
            ADD_FAILURE() << "no welcome for " << name;
            break;
        }
        const auto message = wire::toClient::decode(*line);
        const auto* welcome = message ? std::get_if<wire::toClient::Welcome>(&*message) : nullptr;
        if (!welcome)
            continue;
        player->index = welcome->player.value();
        // While a game runs, one whole field follows the welcome for each held playing slot; with
        // slots 1 and 3 held, two lines are read, and a missing one is kept as empty.
        for (int slot = 1; slot <= kPlayingSlots && welcome->gameRunning; ++slot) {
            if (welcome->holders[static_cast<std::size_t>(slot)] != kNoPlayer)
                player->fullFields.push_back(player->peer->nextLine().value_or(""));
        }
        break;
    }
    const Bytes notice = encode(
        wire::toClient::PlayerJoined{ PlayerIndex{ player->index }, Bytes(name), wire::teamOnWire(team) });
    // Peers that are already closed are skipped; every other listed player must get the join
    // notice as its next line.
    for (const auto& other : players) {
        if (other->peer->isConnected() && !other->peer->closedByServer())
            EXPECT_LINE(other->peer, notice);
    }
    // The newcomer is listed only after the notices are checked, so it is never expected to see
    // its own.
    players.push_back(std::move(player));
    return *players.back();
}

void ServerFixture::takeSlot(Player& player, int slot)
{
    player->sendLine(encode(wire::toServer::TakeSpot{ Spot{ slot } }));
    expectAllGet(encode(wire::toClient::SpotChanged{ PlayerIndex{ player.index }, Spot{ slot } }));
}

void ServerFixture::callKickVote(Player& caller, Player& subject)
{
    caller->sendLine(encode(wire::toServer::CallKickVote{ PlayerIndex{ subject.index } }));
    const Bytes started = encode(
        wire::toClient::KickVoteStarted{ PlayerIndex{ caller.index }, PlayerIndex{ subject.index } });
    for (const auto& player : players) {
        // The subject's next line is left unchecked; the caller must get the announcement like
        // everyone else.
        if (player.get() != &subject)
            EXPECT_LINE(player->peer, started);
    }
}

void ServerFixture::startGame(Player& slotOneHolder)
{
    slotOneHolder->sendLine(encode(wire::toServer::StartGame{}));
    expectAllGet(gameStartedLine());
}

Bytes ServerFixture::gameStartedLine() const
{
    return encode(wire::toClient::GameStarted{ options.rules });
}

void ServerFixture::expectAllGet(BytesView line)
{
    for (const auto& player : players) {
        SCOPED_TRACE(player->name);
        EXPECT_LINE(player->peer, line);
    }
}

void ServerFixture::clearAll()
{
    for (const auto& player : players)
        player->peer->clear();
}

} // namespace kalvon::testing
