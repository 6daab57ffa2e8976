// Turning the falling piece: the shapes, the turn table both ways, and the refusals.

#include "support/enginefakes.h"

#include <gtest/gtest.h>
#include <set>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

using Offsets = std::vector<std::pair<int, int>>;

// The rules' shape table and direction-1 turn table, written out here on their own so that a
// slip in the engine's copy shows.
struct ShapeRule {
    // The piece kind these rows describe; the square has no entry, and the last test below shows
    // it never turns.
    PieceType type;
    std::vector<Offsets> cells; // per orientation
    std::vector<std::pair<int, int>> shift; // direction 1 from each orientation
};

// Offsets are (column, row) from the piece's reference cell, and orientation n uses cells[n - 1];
// a direction-1 turn from orientation n moves the reference cell by shift[n - 1]. For example, a
// tblock in orientation 1 at (5, 10) fills (5, 10), (6, 9), (6, 10) and (7, 10). Turning moves it
// to (6, 9) in orientation 2, where it fills (6, 9), (6, 10), (6, 11) and (7, 10).
const std::vector<ShapeRule> kRules = {
    { PieceType::TBlock,
        { { { 0, 0 }, { 1, -1 }, { 1, 0 }, { 2, 0 } }, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 } },
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 1, 1 } }, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { -1, 1 } } },
        { { 1, -1 }, { -1, 1 }, { 1, -1 }, { -1, 1 } } },
    { PieceType::Lines,
        { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } }, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 } } },
        { { 1, -1 }, { -1, 1 } } },
    { PieceType::ZBlock,
        { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 2, 1 } }, { { 0, 0 }, { 0, 1 }, { -1, 1 }, { -1, 2 } } },
        { { 1, -1 }, { -1, 1 } } },
    { PieceType::SBlock,
        { { { 0, 0 }, { 1, 0 }, { 1, -1 }, { 2, -1 } }, { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 2 } } },
        { { 1, -2 }, { -1, 2 } } },
    { PieceType::LBlock,
        { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 } }, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 1, 2 } },
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, -1 } }, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 2 } } },
        { { 0, 0 }, { -1, 1 }, { 1, -2 }, { 0, 1 } } },
    { PieceType::LBlock2,
        { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 } }, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { -1, 2 } },
            { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 } }, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 0, 2 } } },
        { { 2, -1 }, { -1, 1 }, { 0, 0 }, { -1, 0 } } },
};

// Gathers every cell of player p's field marked kCellOccupied, indexed column first. The falling
// piece's own cells count, so right after a piece is placed on an empty field the set is exactly
// its four cells.
std::set<std::pair<int, int>> occupiedCells(const EngineState& s, int p)
{
    std::set<std::pair<int, int>> cells;
    for (int x = 0; x < kFieldColumns; ++x)
        for (int y = 0; y < kFieldRows; ++y)
            if (s.FieldOccupied[p][x][y] == kCellOccupied)
                cells.insert({ x, y });
    return cells;
}

// Moves one orientation's offsets to the reference cell; orientation is 1-based and must lie
// within 1 to cells.size().
std::set<std::pair<int, int>> expectedCells(const ShapeRule& rule, int orientation, int column, int row)
{
    std::set<std::pair<int, int>> cells;
    for (auto [dx, dy] : rule.cells[static_cast<size_t>(orientation - 1)])
        cells.insert({ column + dx, row + dy });
    return cells;
}

} // namespace

// Each type is placed at (5, 10) on an empty field in each of its orientations and turned with
// direction 1, then checked against both tables. It is then turned with direction 2, which must
// restore the orientation, the position and the cells exactly.
TEST(RotatePiece, FollowsTheTurnTableBothWays)
{
    for (const ShapeRule& rule : kRules) {
        const int count = static_cast<int>(rule.cells.size());
        for (int from = 1; from <= count; ++from) {
            SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(rule.type) << " from " << from);
            EngineRig rig;
            rig.state().Options.sounds = true;
            rig.place(1, rule.type, from, 5, 10);
            const auto start = occupiedCells(rig.state(), 1);
            ASSERT_EQ(start, expectedCells(rule, from, 5, 10));

            rig.engine.RotatePiece(1, 1);
            // Orientations wrap: with four, 4 % 4 + 1 gives 1; with two, orientation 2 goes back
            // to 1.
            const int to = from % count + 1;
            const auto [dx, dy] = rule.shift[static_cast<size_t>(from - 1)];
            // A reference into the state, so the checks after the second turn read the updated
            // record.
            const FallingPieceRecord& piece = rig.state().Players[1].FallingPiece;
            EXPECT_EQ(piece.Orientation, to);
            EXPECT_EQ(piece.Column, 5 + dx);
            EXPECT_EQ(piece.Row, 10 + dy);
            EXPECT_EQ(occupiedCells(rig.state(), 1), expectedCells(rule, to, 5 + dx, 10 + dy));
            // Any direction other than 1 turns back.
            rig.engine.RotatePiece(1, 2);
            EXPECT_EQ(piece.Orientation, from);
            EXPECT_EQ(piece.Column, 5);
            EXPECT_EQ(piece.Row, 10);
            EXPECT_EQ(occupiedCells(rig.state(), 1), start);
            // Sounds are on, so each accepted turn logs one Rotate: two here.
            EXPECT_EQ(rig.log.sounds, std::vector<SoundSlot>(2, SoundSlot::Rotate));
        }
    }
}

// Turning once per orientation must bring the cells and the reference cell back to where they
// began. This holds for direction 1 and for both values other than 1.
TEST(RotatePiece, AFullRoundReturnsToTheStartEitherWay)
{
    for (const ShapeRule& rule : kRules) {
        for (int direction : { 1, 2, 7 }) {
            SCOPED_TRACE(
                ::testing::Message() << "type " << static_cast<int>(rule.type) << " direction " << direction);
            EngineRig rig;
            rig.place(1, rule.type, 1, 5, 10);
            const auto start = occupiedCells(rig.state(), 1);
            auto everyTurn = start; // the cells all orientations share
            for (size_t turn = 0; turn < rule.cells.size(); ++turn) {
                rig.engine.RotatePiece(1, direction);
                const auto now = occupiedCells(rig.state(), 1);
                // Four cells after every turn means no cell was lost or doubled on the way.
                EXPECT_EQ(now.size(), 4u);
                // Keeps only the cells present after every turn; for the tblock only (6, 10)
                // survives all four orientations.
                std::erase_if(everyTurn, [&](auto cell) { return !now.contains(cell); });
            }
            EXPECT_EQ(occupiedCells(rig.state(), 1), start);
            if (rule.type == PieceType::TBlock) {
                // The tblock turns about its middle cell.
                EXPECT_EQ(everyTurn, (std::set<std::pair<int, int>>{ { 6, 10 } }));
            }
            EXPECT_EQ(rig.state().Players[1].FallingPiece.Column, 5);
            EXPECT_EQ(rig.state().Players[1].FallingPiece.Row, 10);
        }
    }
}

// Worked from the tables. A flat line at row 0 would move to row -1; at row 21, standing up covers
// rows 20 to 23, past the last row 21. An upright line in column 0 would move to column -1, and in
// column 10 it lies down from column 9 into column 12. A tblock at (4, 10) gains (5, 11) in either
// direction. An lblock at (10, 10) in orientation 4 would reach column 12 with direction 1, but
// with direction 2 it fits at (9, 12) in orientation 3.
TEST(RotatePiece, IsRefusedWhereTheTurnLeavesTheFieldOrMeetsABlock)
{
    struct Case {
        const char* name;
        PieceType type;
        int orientation, column, row;
        std::pair<int, int> block; // a locked block, (-1, -1) for none
        bool turns;
        std::vector<int> directions = { 1, 2 };
    };
    const Case cases[] = {
        { "flat line in row 0 cannot stand up", PieceType::Lines, 1, 3, 0, { -1, -1 }, false },
        { "flat line in row 21 cannot stand up", PieceType::Lines, 1, 3, 21, { -1, -1 }, false },
        { "upright line in column 0 cannot lie down", PieceType::Lines, 2, 0, 5, { -1, -1 }, false },
        { "upright line in column 10 cannot lie down", PieceType::Lines, 2, 10, 5, { -1, -1 }, false },
        { "upright line in column 11 cannot lie down", PieceType::Lines, 2, 11, 5, { -1, -1 }, false },
        { "upright line in column 1 lies down", PieceType::Lines, 2, 1, 5, { -1, -1 }, true },
        { "tblock blocked on its one new cell", PieceType::TBlock, 1, 4, 10, { 5, 11 }, false },
        { "tblock beside a block it never covers", PieceType::TBlock, 1, 4, 10, { 4, 11 }, true },
        { "sblock blocked on a new cell", PieceType::SBlock, 1, 4, 10, { 5, 8 }, false },
        { "lblock against the right wall", PieceType::LBlock, 4, 10, 10, { -1, -1 }, false, { 1 } },
        { "lblock turning back from the right wall", PieceType::LBlock, 4, 10, 10, { -1, -1 }, true, { 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.state().Options.sounds = true;
        if (c.block.first >= 0) {
            rig.state().FieldOccupied[1][c.block.first][c.block.second] = kCellOccupied;
            rig.state().FieldColor[1][c.block.first][c.block.second] = 1;
        }
        rig.place(1, c.type, c.orientation, c.column, c.row);
        const std::string before = fieldText(rig.state(), 1);
        // Each direction starts from its own copy of the placed state, so a turn in one direction
        // cannot affect the other.
        for (int direction : c.directions) {
            EngineRig turned;
            turned.state() = rig.state();
            turned.engine.RotatePiece(1, direction);
            const bool changed = fieldText(turned.state(), 1) != before;
            EXPECT_EQ(changed, c.turns) << "direction " << direction;
            // A refused turn must leave the orientation and the field as they were and play no
            // sound.
            EXPECT_EQ(turned.state().Players[1].FallingPiece.Orientation != c.orientation, c.turns);
            EXPECT_EQ(turned.log.sounds.size(), c.turns ? 1u : 0u);
        }
    }
}

// A line lying flat at (3, 10) turns to stand in column 4 from row 9. Its old cell (6, 10) is
// marked empty, yet it keeps colour code 90 instead of being reset.
TEST(RotatePiece, LeavesVacatedCellsWithTheirFallingCode)
{
    EngineRig rig;
    rig.place(1, PieceType::Lines, 1, 3, 10);
    rig.engine.RotatePiece(1, 1); // stands up in column 4, rows 9..12
    EXPECT_EQ(rig.state().FieldOccupied[1][6][10], kCellEmpty);
    EXPECT_EQ(rig.state().FieldColor[1][6][10], 90);
    // Each row of the text is 12 cells plus a newline, 13 characters, so this takes rows 9 to 12
    // without the final newline.
    EXPECT_EQ(fieldText(rig.state(), 1).substr(9 * 13, 4 * 13 - 1),
        "....a.......\n....a.......\n....a.......\n....a.......");
}

TEST(RotatePiece, DoesNothingForTheSquareOrAPlayerWithoutATurn)
{
    // Returns a setup that turns sounds on and places the given type in orientation 1 at (4, 10)
    // for the player under test.
    auto place = [](PieceType type) {
        return [type](EngineRig& rig, int p) {
            rig.state().Options.sounds = true;
            rig.place(p, type, 1, 4, 10);
        };
    };
    auto turnBothWays = [](GameEngine& engine, int p) {
        engine.RotatePiece(p, 1);
        engine.RotatePiece(p, 2);
    };
    // Each case names a game mode and a player; the last one also edits the state so that no piece
    // is in play.
    expectRefused({ { "square", GameMode::OnePlayer, 1 } }, place(PieceType::Square), turnBothWays);
    expectRefused(
        {
            { "player 2 alone", GameMode::OnePlayer, 2 },
            { "player 2 in internet play", GameMode::Internet, 2 },
            { "no piece in play", GameMode::OnePlayer, 1,
                [](EngineState& s) { s.Players[1].PieceInPlay = false; } },
        },
        place(PieceType::TBlock), turnBothWays);
}
