// The roster as the lists show it: records without a name (places departed players left) are
// neither players nor spectators, and indices, slots and boards from the server are checked.

#include "clienttest.h"

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;

TEST(ClientRosterLists, UnnamedOrFreeRecordsAreNotListed)
{
    ClientRoster roster;
    for (auto [index, name, connected] : { std::tuple{ 1, "Bob", true }, std::tuple{ 2, "", true },
             std::tuple{ 3, "Cy", false }, std::tuple{ 4, "Di", true } }) {
        PlayerInfo* info = roster.recordFor(PlayerIndex{ index });
        info->Name = name;
        info->Connected = connected;
        info->Spectator = true;
    }
    roster.setSpotPlayer(Spot{ 1 }, PlayerIndex{ 2 });
    roster.setSpotPlayer(Spot{ 2 }, PlayerIndex{ 4 });
    roster.player(PlayerIndex{ 4 })->Spectator = false;
    roster.player(PlayerIndex{ 4 })->Team = "red";
    EXPECT_EQ(roster.spectatorNames(), std::vector<Bytes>{ "Bob" });
    const std::vector<Bytes> lines = roster.playerListLines();
    EXPECT_EQ(lines.at(0), "1. (Not Playing)");
    EXPECT_EQ(lines.at(1), "2. Di - red");
}

// The board that shows each spot: none before the spots are mapped, none for the big field's
// spot or a spot outside 1..6; the others in order on boards 1..5.
TEST(ClientRosterBoards, EachSpotShowsOnItsOwnBoard)
{
    struct Case {
        const char* what;
        int mySpot; // 0 spectates
        std::array<int, 9> boards; // [spot -1..7], 0 for none
    };
    const Case cases[] = {
        { "playing in spot 3", 3, { 0, 0, 1, 2, 0, 3, 4, 5, 0 } },
        { "playing in spot 1", 1, { 0, 0, 0, 1, 2, 3, 4, 5, 0 } },
        { "spectating", 0, { 0, 0, 0, 1, 2, 3, 4, 5, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientRoster roster;
        roster.takeMySpot(Spot{ c.mySpot });
        for (int spot = -1; spot <= 7; ++spot)
            EXPECT_EQ(roster.boardOf(Spot{ spot }), std::nullopt) << "unmapped spot " << spot;
        roster.MapSpotsToBoards();
        for (int spot = -1; spot <= 7; ++spot) {
            const int board = c.boards[size_t(spot + 1)];
            EXPECT_EQ(roster.boardOf(Spot{ spot }),
                board == 0 ? std::nullopt : std::optional<Board>(Board{ board }))
                << spot;
        }
    }
}

TEST_F(ClientTest, BlankRosterRecordsOfDepartedPlayersStayOutOfTheLists)
{
    join(3, {}, false, { rosterRecord(1, "Bob"), rosterRecord(2, "") });
    EXPECT_EQ(view.spectatorList, (std::vector<Bytes>{ "Bob", "Ann" }));
    deliver({ encode(toClient::PlayerJoined{ PlayerIndex{ 2 }, "", Bytes(wire::kNoTeam) }) });
    EXPECT_TRUE(view.chatLines().empty());
    EXPECT_EQ(view.spectatorList, (std::vector<Bytes>{ "Bob", "Ann" }));
    // The place is taken again by a named player.
    deliver({ encode(toClient::PlayerJoined{ PlayerIndex{ 2 }, "Cy", Bytes(wire::kNoTeam) }) });
    EXPECT_EQ(view.spectatorList, (std::vector<Bytes>{ "Bob", "Cy", "Ann" }));
}

TEST_F(ClientTest, SlotsAndPlayersOutsideTheirRangesAreSkipped)
{
    join(1, { 0, 2, 0, 0, 0, 0 }, false, { rosterRecord(2, "Bob") });
    const std::vector<Bytes> before = view.playerList;
    // Slot 7, slot -1, an unknown player, and a player index beyond the roster.
    deliver({ wire::makeLine(wire::toClient::MsgSpotChanged, Bytes{ byteChar(152), byteChar(157) }),
        wire::makeLine(wire::toClient::MsgSpotChanged, Bytes{ byteChar(152), byteChar(149) }),
        encode(toClient::SpotChanged{ PlayerIndex{ 9 }, Spot{ 3 } }),
        encode(toClient::PlayerOut{ PlayerIndex{ 40 } }),
        encode(toClient::FullField{ PlayerIndex{ 9 }, {} }) });
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(client.roster().spotPlayer(Spot{ 2 }).value(), 2);
    EXPECT_EQ(client.roster().spotPlayer(Spot{ 3 }), kNoPlayer);
    // A spectator's board is no board: its field messages change nothing.
    deliver({ encode(toClient::FullField{ PlayerIndex{ 1 }, {} }) });
    EXPECT_TRUE(view.calls.empty());
}
