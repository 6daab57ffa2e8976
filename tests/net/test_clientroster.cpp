// The roster as the lists show it: records without a name (places departed players left) are
// neither players nor spectators, and indices, slots and boards from the server are checked.

#include "clienttest.h"

#include <functional>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;

TEST(ClientRosterLists, UnnamedOrFreeRecordsAreNotListed)
{
    ClientRoster roster;
    for (auto [index, name] : { std::pair{ 1, "Bob" }, { 2, "" }, { 3, "Cy" }, { 4, "Di" } })
        roster.storeRecord(PlayerIndex{ index }, name, wire::kNoTeam);
    roster.playerLeft(PlayerIndex{ 3 });
    roster.seat(PlayerIndex{ 2 }, Spot{ 1 });
    roster.seat(PlayerIndex{ 4 }, Spot{ 2 });
    roster.setTeam(PlayerIndex{ 4 }, "red");
    EXPECT_EQ(roster.spectatorNames(), std::vector<Bytes>{ "Bob" });
    const std::vector<Bytes> lines = roster.playerListLines();
    EXPECT_EQ(lines.at(0), "1. (Not Playing)");
    EXPECT_EQ(lines.at(1), "2. Di - red");
}

// Who sits where has one owner: each change moves a player's record and the spot table
// together, so the place a record says and the spot that holds the player never disagree, and
// this client's own place is its record's.
TEST(ClientRosterSeats, EveryChangeMovesTheRecordAndTheSpotTogether)
{
    const auto placeOf = [](const ClientRoster& roster, int index) {
        std::string text;
        const RosterPlayer* info = roster.player(PlayerIndex{ index });
        text += info ? std::to_string(info->Slot.value()) : "-";
        text += "/";
        for (const Spot spot : roster.spotsOf(PlayerIndex{ index }))
            text += std::to_string(spot.value());
        return text;
    };
    struct Step {
        const char* what;
        std::function<void(ClientRoster&)> change;
        const char* places; // record's slot / spots held, for players 1, 2 and 3
        int mySpot;
    };
    const auto holders = [](std::initializer_list<std::pair<int, int>> spots) {
        wire::toClient::SlotHolders held{};
        held.fill(kNoPlayer);
        for (const auto& [spot, index] : spots)
            held[size_t(spot)] = PlayerIndex{ index };
        return held;
    };
    const Step steps[] = {
        { "records",
            [](ClientRoster& r) {
                for (int index : { 1, 2, 3 })
                    r.storeRecord(PlayerIndex{ index }, "P" + std::to_string(index), wire::kNoTeam);
            },
            "0/ 0/ 0/", 0 },
        { "welcomed as 1, with 2 in spot 4",
            [&](ClientRoster& r) {
                r.welcome(PlayerIndex{ 1 }, holders({ { 4, 2 } }));
            },
            "0/ 4/4 0/", 0 },
        { "1 takes spot 3", [](ClientRoster& r) { r.seat(PlayerIndex{ 1 }, Spot{ 3 }); }, "3/3 4/4 0/", 3 },
        { "1 moves to spot 1", [](ClientRoster& r) { r.seat(PlayerIndex{ 1 }, Spot{ 1 }); }, "1/1 4/4 0/",
            1 },
        { "3 takes spot 1 from 1", [](ClientRoster& r) { r.seat(PlayerIndex{ 3 }, Spot{ 1 }); }, "0/ 4/4 1/1",
            0 },
        { "a spot outside 0..6", [](ClientRoster& r) { r.seat(PlayerIndex{ 2 }, Spot{ 7 }); }, "0/ 4/4 1/1",
            0 },
        { "2 watches", [](ClientRoster& r) { r.seat(PlayerIndex{ 2 }, kSpectatorsSpot); }, "0/ 0/ 1/1", 0 },
        { "1 in spot 6, then its record again",
            [](ClientRoster& r) {
                r.seat(PlayerIndex{ 1 }, Spot{ 6 });
                r.storeRecord(PlayerIndex{ 1 }, "P1", wire::kNoTeam);
            },
            "0/ 0/ 1/1", 0 },
        { "3 leaves", [](ClientRoster& r) { r.playerLeft(PlayerIndex{ 3 }); }, "0/ 0/ 0/", 0 },
        { "1 in spot 2, then every spot empties",
            [](ClientRoster& r) {
                r.seat(PlayerIndex{ 1 }, Spot{ 2 });
                r.clearSpots();
            },
            "0/ 0/ 0/", 0 },
        { "1 in spot 5, then the table is emptied",
            [](ClientRoster& r) {
                r.seat(PlayerIndex{ 1 }, Spot{ 5 });
                r.clear();
            },
            "-/ -/ -/", 0 },
    };
    ClientRoster roster;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(roster);
        EXPECT_EQ(placeOf(roster, 1) + " " + placeOf(roster, 2) + " " + placeOf(roster, 3), step.places);
        EXPECT_EQ(roster.MySpot().value(), step.mySpot);
        EXPECT_EQ(roster.isPlaying(), step.mySpot != 0);
    }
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
        wire::toClient::SlotHolders holders{};
        holders.fill(kNoPlayer);
        if (c.mySpot != 0)
            holders[size_t(c.mySpot)] = PlayerIndex{ 1 };
        roster.welcome(PlayerIndex{ 1 }, holders);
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
