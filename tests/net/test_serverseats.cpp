// Who sits where on the server has one source, its slot table: after every message of a game's
// life (spot requests granted and refused, the host's moves, logins, quits, drops, a game, a
// kick vote, the host's kick) each slot is held by a logged-in client, no client holds two, and
// what the server told a watching client (the welcome, then each spot change and departure) seats
// every player where the table does.

#include "net/clientroster.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "roomtest.h"

#include <functional>
#include <set>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

// The observer's roster as the client keeps it, from the lines the server sent it.
void follow(ClientRoster& roster, ServerPeer& observer)
{
    while (const std::optional<Bytes> line = observer.nextLine()) {
        const std::optional<toClient::Message> message = toClient::decode(*line);
        if (!message)
            continue;
        if (const auto* joined = std::get_if<toClient::PlayerJoined>(&*message))
            roster.storeRecord(joined->player, joined->name, joined->team);
        else if (const auto* moved = std::get_if<toClient::SpotChanged>(&*message))
            roster.seat(moved->player, moved->slot);
        else if (const auto* left = std::get_if<toClient::PlayerLeft>(&*message))
            roster.playerLeft(left->player);
    }
}

} // namespace

TEST_F(RoomTest, TheSlotTableIsTheOneSeatAfterEveryMessage)
{
    openRoom();
    Player& observer = join("Obs");
    ClientRoster roster;
    roster.signIn("Obs", "");
    toClient::SlotHolders noHolders{};
    noHolders.fill(kNoPlayer);
    roster.welcome(PlayerIndex{ observer.index }, noHolders);
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    const auto take = [](Player& player, int slot) {
        return [&player, slot] { player->sendLine(encode(toServer::TakeSpot{ Spot{ slot } })); };
    };
    const auto index = [](const Player& player) { return PlayerIndex{ player.index }; };
    const Bytes yes = encode(toServer::VoteYes{});

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        { "Ann takes spot 1", take(ann, 1) },
        { "Bob asks for Ann's spot", take(bob, 1) },
        { "Bob takes spot 3", take(bob, 3) },
        { "Ann asks for Bob's spot", take(ann, 3) },
        { "Ann asks for her own spot", take(ann, 1) },
        { "Ann watches", take(ann, 0) },
        { "Ann takes spot 2", take(ann, 2) },
        { "Bob asks for a spot outside 0 to 6", take(bob, 7) },
        { "the host moves Bob to spot 6", [&] { room->ServerMsgTakeSlot(index(bob), Spot{ 6 }); } },
        { "the host moves Ann to Bob's spot", [&] { room->ServerMsgTakeSlot(index(ann), Spot{ 6 }); } },
        { "the host moves Ann to the spectators",
            [&] { room->ServerMsgTakeSlot(index(ann), kSpectatorsSpot); } },
        { "Cy logs in and takes spot 1", [&] { take(join("Cy"), 1)(); } },
        { "Cy starts a game", [&] { players.back()->peer->sendLine(encode(toServer::StartGame{})); } },
        { "Ann takes spot 2 in the game", take(ann, 2) },
        { "Cy quits", [&] { players.back()->peer->sendLine(encode(toServer::Quit{})); } },
        { "Dee logs in on Cy's index and takes spot 1", [&] { take(join("Dee"), 1)(); } },
        { "Bob's connection drops", [&] { bob->close(); } },
        { "a kick vote throws Dee out",
            [&] {
                ann->sendLine(encode(toServer::CallKickVote{ index(*players.back()) }));
                ann->sendLine(yes);
                observer->sendLine(yes);
                advance(1000);
            } },
        { "Eve logs in and takes spot 4", [&] { take(join("Eve"), 4)(); } },
        { "the host kicks Ann",
            [&] {
                room->kickClient(index(ann));
                advance(1000);
            } },
        { "Eve moves to spot 5", [&] { take(*players.back(), 5)(); } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The others' lines are not read (a login reads what it expects of every one of them).
        for (const auto& player : players) {
            if (player.get() != &observer)
                player->peer->clear();
        }
        step.act();
        follow(roster, *observer.peer);
        std::set<PlayerIndex> seated;
        for (const Spot slot : kPlayingSpots) {
            const PlayerIndex holder = room->PlayerSlot(slot);
            EXPECT_EQ(roster.spotPlayer(slot).value(), holder.value())
                << "spot " << slot.value() << " as the observer was told";
            if (holder == kNoPlayer)
                continue;
            EXPECT_TRUE(room->client(holder).Connected) << "spot " << slot.value() << "'s holder";
            EXPECT_TRUE(seated.insert(holder).second) << holder.value() << " holds two spots";
            EXPECT_EQ(room->heldSlot(holder).value(), slot.value());
        }
    }
    // A newcomer is welcomed into the same seats.
    auto newcomer = connect();
    newcomer->sendLine(encode(toServer::Hello{ teamAsWritten(wire::kNoTeam), wire::Text::clean("Fay") }));
    std::optional<toClient::Welcome> welcome;
    while (const std::optional<Bytes> line = newcomer->nextLine()) {
        const std::optional<toClient::Message> message = toClient::decode(*line);
        if (const auto* said = message ? std::get_if<toClient::Welcome>(&*message) : nullptr)
            welcome = *said;
    }
    ASSERT_TRUE(welcome);
    for (const Spot slot : kPlayingSpots)
        EXPECT_EQ(welcome->holders[slot.slot()].value(), room->PlayerSlot(slot).value())
            << "spot " << slot.value();
}
