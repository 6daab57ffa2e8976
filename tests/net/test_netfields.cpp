// Fields on the wire at the client: the others' whole fields and differences on the opponent
// boards (and spot 1 on a spectator's big field), the own field's reports, and a swapped field.

#include "clienttest.h"
#include "engine/specials.h"

#include <algorithm>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

Bytes triple(int x, int y, int cell)
{
    return Bytes{ wire::CoordChar(x), wire::CoordChar(y), wire::CellChar(cell) };
}

} // namespace

TEST_F(ClientTest, OpponentFieldsFollowWholeFieldsAndDifferences)
{
    seat(1);
    startGame();
    view.calls.clear();

    // Bob's whole field on his board 1.
    wire::FieldCells bob;
    bob.set(0, 21, 3);
    bob.set(11, 0, 21);
    deliver({ encode(toClient::FullField{ PlayerIndex{ 2 }, bob }) });
    EXPECT_EQ(boardCells(client.game().boards(), 1), bob);
    EXPECT_EQ(
        view.calls, (std::vector<std::string>{ "UpdateInternetFieldBlocks 1", "DrawNetPlayerField 1" }));

    // Cy's differences on board 3: triples out of range and an incomplete rest are skipped.
    view.calls.clear();
    deliver({ msg(toClient::MsgFieldRelay,
        pc(3) + triple(1, 20, 5) + triple(12, 0, 1) + triple(2, 2, -58) + triple(4, 21, 0) + "\x96\x96") });
    wire::FieldCells cy;
    cy.set(1, 20, 5);
    cy.set(4, 21, 0);
    EXPECT_EQ(boardCells(client.game().boards(), 3), cy);
    EXPECT_EQ(
        view.calls, (std::vector<std::string>{ "UpdateInternetFieldBlocks 3", "DrawNetPlayerField 3" }));

    // An emptied cell keeps its colour; "S" and "T" change and redraw nothing.
    view.calls.clear();
    deliver({ encode(toClient::FieldRelay{ PlayerIndex{ 3 }, { { 1, 20, wire::kEmptyCell } } }),
        encode(toClient::FieldRelay{ PlayerIndex{ 3 }, {} }), msg(toClient::MsgFieldRelay, pc(3) + "T") });
    EXPECT_EQ(client.game().boards().InetFieldOccupied[3][1][20], kCellEmpty);
    EXPECT_EQ(client.game().boards().InetFieldColor[3][1][20], 5);
    EXPECT_EQ(view.calls.size(), 2u);

    // This client's own field is never written from the wire while it plays; a whole field
    // that is not 264 valid cells is dropped.
    view.calls.clear();
    wire::FieldCells full;
    full.set(5, 5, 1);
    const Bytes dump = wire::encodeFieldDump(full);
    deliver({ encode(toClient::FullField{ PlayerIndex{ 1 }, full }),
        encode(toClient::FieldRelay{ PlayerIndex{ 1 }, { { 5, 5, 1 } } }),
        msg(toClient::MsgFullField, pc(2) + dump.substr(1)),
        msg(toClient::MsgFullField, pc(2) + dump.substr(1) + "\x20") });
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(state().FieldOccupied[1][5][5], kCellEmpty);
    EXPECT_EQ(boardCells(client.game().boards(), 1), bob);
}

TEST_F(ClientTest, SpectatorSeesSpotOneOnTheBigField)
{
    seat(0);
    deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 3 }, Spot{ 1 } }) });
    startGame();
    rig.log.clear();
    view.calls.clear();
    deliver({ encode(toClient::FieldRelay{ PlayerIndex{ 3 }, { { 2, 21, 4 } } }),
        encode(toClient::FieldRelay{ PlayerIndex{ 2 }, { { 0, 0, 1 } } }) });
    EXPECT_EQ(state().FieldOccupied[1][2][21], kCellOccupied);
    EXPECT_EQ(state().FieldColor[1][2][21], 4);
    EXPECT_EQ(rig.log.count("UpdateFieldBlocks 1"), 1);
    EXPECT_EQ(rig.log.count("DrawField 1"), 1);
    // Bob in spot 2 is on board 1.
    EXPECT_EQ(client.game().boards().InetFieldOccupied[1][0][0], kCellOccupied);
    EXPECT_EQ(
        view.calls, (std::vector<std::string>{ "UpdateInternetFieldBlocks 1", "DrawNetPlayerField 1" }));

    // A swapped field is not for a spectator's big field.
    deliver({ encode(toClient::SwapField{}) });
    EXPECT_EQ(state().FieldOccupied[1][2][21], kCellOccupied);
}

TEST_F(ClientTest, OwnFieldIsReportedAsDifferences)
{
    seat(1);
    startGame();
    ASSERT_TRUE(state().Players[1].PieceInPlay);
    // Four locked cells of colour 2 in row 21: the falling piece at the top is not reported.
    for (int x = 0; x < 4; ++x) {
        state().FieldOccupied[1][x][21] = kCellOccupied;
        state().FieldColor[1][x][21] = 2;
    }
    const Bytes poll = encode(toClient::FieldPoll{});
    const auto update
        = [](std::vector<wire::CellChange> changes) { return encode(toServer::FieldUpdate{ changes }); };
    EXPECT_EQ(deliver({ poll }),
        std::vector<Bytes>{ update({ { 0, 21, 2 }, { 1, 21, 2 }, { 2, 21, 2 }, { 3, 21, 2 } }) });
    EXPECT_EQ(deliver({ poll }), std::vector<Bytes>{ update({}) });
    for (int x = 0; x < 4; ++x)
        state().FieldOccupied[1][x][21] = kCellEmpty;
    const int empty = wire::kEmptyCell;
    EXPECT_EQ(deliver({ poll }),
        std::vector<Bytes>{
            update({ { 0, 21, empty }, { 1, 21, empty }, { 2, 21, empty }, { 3, 21, empty } }) });

    // A piece that lands is reported by the engine's landing: its four cells, now locked, and
    // the cells it filled when the field was last reported, now empty.
    std::vector<std::pair<int, int>> reportedFalling;
    for (int y = 0; y < kFieldRows; ++y) {
        for (int x = 0; x < kFieldColumns; ++x) {
            if (state().FieldOccupied[1][x][y] != kCellEmpty
                && state().FieldColor[1][x][y] >= kFallingCodeOffset)
                reportedFalling.emplace_back(x, y);
        }
    }
    ASSERT_EQ(reportedFalling.size(), 4u);
    rig.engine.HardDrop(1);
    const std::optional<Bytes> landed = server.nextLine();
    const auto message = landed ? toServer::decode(*landed) : std::nullopt;
    const auto* landing = message ? std::get_if<toServer::FieldUpdate>(&*message) : nullptr;
    ASSERT_TRUE(landing);
    std::vector<wire::CellChange> expected;
    int lockedCells = 0;
    for (int y = 0; y < kFieldRows; ++y) {
        for (int x = 0; x < kFieldColumns; ++x) {
            const bool occupied = state().FieldOccupied[1][x][y] != kCellEmpty;
            const int color = state().FieldColor[1][x][y];
            if (occupied && color < kFallingCodeOffset) {
                expected.push_back({ x, y, color });
                ++lockedCells;
            } else if (std::ranges::count(reportedFalling, std::pair{ x, y })) {
                // Empty when reported: the next piece comes after the report.
                expected.push_back({ x, y, empty });
            }
        }
    }
    EXPECT_EQ(lockedCells, 4);
    EXPECT_EQ(landing->changes, expected);

    // A new game empties the field: the copy last reported starts empty again.
    state().FieldOccupied[1][11][10] = kCellOccupied;
    state().FieldColor[1][11][10] = 1;
    EXPECT_EQ(deliver({ poll }), std::vector<Bytes>{ update({ { 11, 10, 1 } }) });
    startGame();
    state().FieldOccupied[1][11][10] = kCellOccupied;
    EXPECT_EQ(deliver({ poll }), std::vector<Bytes>{ update({ { 11, 10, 1 } }) });
}

// Add Line lifts the falling piece a row and Clear Line lowers it: the cells it left are
// reported empty, the cells it came to are not reported (the piece never is), and the locked
// blocks as they are now.
TEST_F(ClientTest, ReportAfterASpecialEmptiesTheCellsThePieceLeft)
{
    GameSpecials specials{ rig.engine };
    rig.engine.wire({ .effects = &specials });
    rig.effects.passTo = &specials;
    seat(1);
    startGame();
    // A vertical line in column 5, rows 10 to 13, and two locked blocks in row 20.
    placeFalling(state(), PieceType::Lines, 2, 5, 10);
    state().FieldOccupied[1][0][20] = kCellOccupied;
    state().FieldColor[1][0][20] = 4;
    state().FieldOccupied[1][1][20] = kCellOccupied;
    state().FieldColor[1][1][20] = 3;
    EXPECT_EQ(deliver({ encode(toClient::FieldPoll{}) }),
        std::vector<Bytes>{ "5;" + triple(0, 20, 4) + triple(1, 20, 3) });

    // The new bottom row: every column but the hole, in the colour the engine drew.
    const auto bottomRow = [this](bool emptied) {
        Bytes cells;
        int holes = 0;
        for (int x = 0; x < kFieldColumns; ++x) {
            const bool hole = state().FieldOccupied[1][x][21] == kCellEmpty;
            holes += hole;
            if (!hole)
                cells += triple(x, 21, emptied ? wire::kEmptyCell : state().FieldColor[1][x][21]);
        }
        EXPECT_EQ(holes, 1);
        return cells;
    };
    const int empty = wire::kEmptyCell;
    const Bytes addLine
        = encode(toClient::SpecialRelay{ SpecialType::AddLine, PlayerIndex{ 2 }, PlayerIndex{ 1 } });
    const std::vector<Bytes> lifted = deliver({ addLine });
    ASSERT_EQ(state().Players[1].FallingPiece.Row, 9);
    EXPECT_EQ(lifted,
        std::vector<Bytes>{ "5;" + triple(5, 13, empty) + triple(0, 19, 4) + triple(1, 19, 3)
            + triple(0, 20, empty) + triple(1, 20, empty) + bottomRow(false) });

    const Bytes emptiedBottom = bottomRow(true);
    const Bytes clearLine
        = encode(toClient::SpecialRelay{ SpecialType::ClearLine, PlayerIndex{ 2 }, PlayerIndex{ 1 } });
    const std::vector<Bytes> lowered = deliver({ clearLine });
    ASSERT_EQ(state().Players[1].FallingPiece.Row, 10);
    EXPECT_EQ(lowered,
        std::vector<Bytes>{ "5;" + triple(5, 9, empty) + triple(0, 19, empty) + triple(1, 19, empty)
            + triple(0, 20, 4) + triple(1, 20, 3) + emptiedBottom });
}

TEST_F(ClientTest, SwappedFieldKeepsTheFallingPieceAndAnEmptyTop)
{
    seat(1);
    startGame();
    const auto isFalling = [this](int x, int y) {
        return state().FieldOccupied[1][x][y] != kCellEmpty
            && state().FieldColor[1][x][y] >= kFallingCodeOffset;
    };
    std::array<std::array<bool, kFieldRows>, kFieldColumns> falling{};
    int fallingCells = 0;
    for (int x = 0; x < kFieldColumns; ++x) {
        for (int y = 0; y < kFieldRows; ++y) {
            falling[x][y] = isFalling(x, y);
            fallingCells += falling[x][y];
        }
    }
    ASSERT_EQ(fallingCells, 4);

    wire::FieldCells swapped;
    for (int x = 0; x < kFieldColumns; ++x) {
        for (int y = 0; y < kFieldRows; ++y)
            swapped.set(x, y, (x + y) % 6);
    }
    swapped.set(3, 20, wire::kEmptyCell);
    rig.log.clear();
    const std::vector<Bytes> sent = deliver({ encode(toClient::SwapField{ swapped }) });
    for (int x = 0; x < kFieldColumns; ++x) {
        for (int y = 0; y < kFieldRows; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (falling[x][y])
                EXPECT_TRUE(isFalling(x, y));
            else if (y < 7 || (x == 3 && y == 20))
                EXPECT_EQ(state().FieldOccupied[1][x][y], kCellEmpty);
            else
                EXPECT_EQ(state().FieldColor[1][x][y], (x + y) % 6);
        }
    }
    EXPECT_EQ(rig.log.count("DrawHeightLed 1"), 1);
    EXPECT_EQ(rig.log.count("DrawField 1"), 1);
    // The new field is reported at once: rows 7 to 21 less the hole.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 2u + 3u * (12u * 15u - 1u));

    // Anything but 264 valid cells leaves the field alone.
    const Bytes dump = wire::encodeFieldDump({});
    EXPECT_EQ(
        deliver({ msg(toClient::MsgSwapField, dump.substr(1)), msg(toClient::MsgSwapField, dump + "\xaa"),
            msg(toClient::MsgSwapField, "\x20" + dump.substr(1)) }),
        std::vector<Bytes>{});
    EXPECT_EQ(state().FieldColor[1][0][21], 21 % 6);
}
