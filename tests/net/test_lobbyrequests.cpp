// The chat page's ways into a game on the client: "Join Game" asks for the first free playing
// spot whichever spots are held, "Spectate" asks to watch, and the player menu's "Join Game"
// asks for the spot of its line; each asks once and nothing outside spots 1..6.

#include "clienttest.h"

using namespace kalvon;
using namespace kalvon::testing;
namespace toServer = kalvon::wire::toServer;

namespace {

// Spots 1..held taken by players 2, 3, ... (this client is player 1).
std::array<int, kPlayingSlots> firstSpotsHeld(int held)
{
    std::array<int, kPlayingSlots> holders{};
    for (int spot = 1; spot <= held; ++spot)
        holders[size_t(spot - 1)] = spot + 1;
    return holders;
}

std::vector<Bytes> recordsOf(const std::array<int, kPlayingSlots>& holders)
{
    std::vector<Bytes> records;
    for (int holder : holders) {
        if (holder != 0)
            records.push_back(rosterRecord(holder, "P" + std::to_string(holder)));
    }
    return records;
}

Bytes takeSpot(int spot)
{
    return encode(toServer::TakeSpot{ Spot{ spot } });
}

} // namespace

TEST_F(ClientTest, JoinGameAsksForTheFirstFreeSpot)
{
    // The free spots in front, in the middle and at the end, and none at all.
    struct Case {
        std::array<int, kPlayingSlots> holders;
        int asked; // 0: nothing is asked
    };
    std::vector<Case> cases;
    for (int held = 0; held <= kPlayingSlots; ++held)
        cases.push_back({ firstSpotsHeld(held), held < kPlayingSlots ? held + 1 : 0 });
    cases.push_back({ { 0, 2, 3, 4, 5, 6 }, 1 });
    cases.push_back({ { 2, 3, 0, 4, 0, 5 }, 3 });
    cases.push_back({ { 2, 3, 4, 5, 6, 0 }, 6 });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.holders));
        join(1, c.holders, false, recordsOf(c.holders));
        const ClientControls before = controls();
        client.lobby().joinGame();
        const std::vector<Bytes> sent = deliver({});
        if (c.asked == 0) {
            EXPECT_EQ(sent, std::vector<Bytes>{});
            EXPECT_EQ(controls().lobby.joinGame, before.lobby.joinGame) << "the button stays as it was";
        } else {
            EXPECT_EQ(sent, std::vector<Bytes>{ takeSpot(c.asked) });
            EXPECT_FALSE(isOn(controls().lobby.joinGame, true));
        }
        client.disconnectFromServer();
    }
}

TEST_F(ClientTest, SpectateAsksToWatch)
{
    join(1, { 1, 0, 0, 0, 0, 0 });
    const ClientControls before = controls();
    client.lobby().spectate();
    EXPECT_EQ(deliver({}), std::vector<Bytes>{ takeSpot(0) });
    EXPECT_FALSE(isOn(controls().lobby.spectate, true));
    EXPECT_EQ(controls().lobby.joinGame, before.lobby.joinGame);
}

TEST_F(ClientTest, ThePlayerMenusJoinAsksForItsOwnSpotOnly)
{
    join(1);
    for (int spot = -1; spot <= kPlayingSlots + 1; ++spot) {
        SCOPED_TRACE(spot);
        client.lobby().takeSpot(Spot{ spot });
        const std::vector<Bytes> sent = deliver({});
        const std::vector<Bytes> asked = spot >= 1 && spot <= kPlayingSlots
            ? std::vector<Bytes>{ takeSpot(spot) }
            : std::vector<Bytes>{};
        EXPECT_EQ(sent, asked);
    }
}
