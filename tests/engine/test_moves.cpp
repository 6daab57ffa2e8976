// Moving the falling piece sideways and down, the hard drop, the landing test and the shadow.

#include "support/enginefakes.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

// Each case clears player 1's field, writes its rows in as colour 1, places the piece and makes
// one move. A refused move must leave both the column and the whole field text as they were, and a
// move that is taken must change the text.
TEST(SidewaysMove, MovesWholeOrNotAtAll)
{
    // Picks which of the two move methods the case calls.
    enum Side { Left, Right };
    struct Case {
        const char* name;
        PieceType type;
        int orientation, column, row;
        std::vector<std::string_view> field; // the bottom rows; the piece is added to them
        Side side;
        // Equal to the starting column when the move must be refused.
        int expectedColumn;
    };
    // A flat line covers four columns from its own column, so at column 8 it already reaches
    // column 11, the last of the twelve, and cannot go right. The upright line at row 18 covers
    // rows 18 to 21. Only its foot in row 21 meets the block in column 3, yet the whole move is
    // refused.
    const Case cases[] = {
        { "flat line at the left wall", PieceType::Lines, 1, 0, 21, {}, Left, 0 },
        { "flat line at the right wall", PieceType::Lines, 1, 8, 21, {}, Right, 8 },
        { "square against a block on its left", PieceType::Square, 1, 3, 20,
            { "..1.........", "............" }, Left, 3 },
        { "square against a block on its right", PieceType::Square, 1, 3, 20,
            { "............", ".....1......" }, Right, 3 },
        { "upright line blocked at its foot only", PieceType::Lines, 2, 4, 18,
            { "............", "............", "............", "...1........" }, Left, 4 },
        { "square moves left", PieceType::Square, 1, 3, 20, {}, Left, 2 },
        { "tblock moves right under an overhang it does not touch", PieceType::TBlock, 1, 3, 21,
            { "......1.....", "............" }, Right, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        std::vector<std::string_view> rows = c.field;
        EngineState& s = rig.state();
        setField(s, 1, {});
        for (size_t i = 0; i < rows.size(); ++i)
            for (int x = 0; x < kFieldColumns; ++x)
                if (rows[i][static_cast<size_t>(x)] != '.') {
                    // The case rows are bottom-aligned. With two rows in the 22-row field, i = 0
                    // lands in y = 20 and i = 1 in y = 21.
                    const int y = kFieldRows - static_cast<int>(rows.size()) + static_cast<int>(i);
                    // The colour is written along with the occupancy so that fieldText shows the
                    // block as 1.
                    s.FieldOccupied[1][x][y] = kCellOccupied;
                    s.FieldColor[1][x][y] = 1;
                }
        rig.place(1, c.type, c.orientation, c.column, c.row);
        // Taken after place, so the piece itself is part of the snapshot.
        const std::string before = fieldText(s, 1);
        if (c.side == Left)
            rig.engine.MovePieceLeft(1);
        else
            rig.engine.MovePieceRight(1);
        EXPECT_EQ(s.Players[1].FallingPiece.Column, c.expectedColumn);
        if (c.expectedColumn == c.column)
            EXPECT_EQ(fieldText(s, 1), before);
        else
            EXPECT_NE(fieldText(s, 1), before);
    }
}

// A square moved from column 3 to 4 no longer shows in column 3, yet FieldColor there still holds
// the falling code 95. The move empties the occupancy and leaves the colour.
TEST(SidewaysMove, LeavesTheVacatedCellsTheirFallingCode)
{
    EngineRig rig;
    rig.place(1, PieceType::Square, 1, 3, 20);
    rig.engine.MovePieceRight(1);
    EXPECT_EQ(fieldText(rig.state(), 1), fieldText({ "....ff......", "....ff......" }));
    EXPECT_EQ(rig.state().FieldColor[1][3][20], 95);
    EXPECT_EQ(rig.state().FieldColor[1][3][21], 95);
}

// Two refusals are checked: player 2 in one-player play, and player 1 whose piece is no longer in
// play. The column stays 3 in both.
TEST(SidewaysMove, IsOnlyForAPlayerWithAPieceInPlay)
{
    EngineRig alone;
    alone.place(2, PieceType::Square, 1, 3, 10);
    alone.engine.MovePieceLeft(2);
    alone.engine.MovePieceRight(2);
    EXPECT_EQ(alone.state().Players[2].FallingPiece.Column, 3) << "player 2 does not play alone";

    EngineRig landed;
    landed.place(1, PieceType::Square, 1, 3, 10);
    landed.state().Players[1].PieceInPlay = false;
    landed.engine.MovePieceLeft(1);
    EXPECT_EQ(landed.state().Players[1].FallingPiece.Column, 3);
}

// A ZBlock at row 10 moves to row 11, the landing flag stays down, and no drawing call is logged.
TEST(MovePieceDown, MovesOneRowMarkingAllFourCells)
{
    EngineRig rig;
    rig.place(1, PieceType::ZBlock, 1, 4, 10);
    EXPECT_TRUE(rig.engine.MovePieceDown(1));
    EXPECT_EQ(rig.state().Players[1].FallingPiece.Row, 11);
    EXPECT_FALSE(rig.state().Players[1].PieceLanding);
    // Each fieldText row is 12 cells and a newline, 13 characters in all. The substring therefore
    // starts at row 10 and takes rows 10 to 12 without the last newline: row 10 is now empty and
    // the piece fills rows 11 and 12.
    EXPECT_EQ(
        fieldText(rig.state(), 1).substr(10 * 13, 3 * 13 - 1), "............\n....cc......\n.....cc.....");
    EXPECT_TRUE(rig.log.calls.empty()) << "the tick redraws";

    // Switch Blocks empties the piece's cells but keeps the piece; the next row down shows it whole.
    for (int x = 0; x < kFieldColumns; ++x)
        rig.state().FieldOccupied[1][x][11] = rig.state().FieldOccupied[1][x][12] = kCellEmpty;
    // The piece moves from row 11 to 12 and shows all four cells in rows 12 and 13, even though
    // its old cells had been emptied.
    rig.engine.MovePieceDown(1);
    EXPECT_EQ(
        fieldText(rig.state(), 1).substr(11 * 13, 3 * 13 - 1), "............\n....cc......\n.....cc.....");
}

// Each piece sits on the floor at row 20, so the move down lands it, and the call still returns
// true.
TEST(MovePieceDown, LandsABlockedPieceInItsLockedColour)
{
    // zblock and lblock2 share the falling code 92; both lock as colour 2.
    for (PieceType type : { PieceType::ZBlock, PieceType::LBlock2, PieceType::Square }) {
        SCOPED_TRACE(static_cast<int>(type));
        EngineRig rig;
        rig.random.add({ 0.0 }); // the next piece drawn by the landing
        rig.place(1, type, 1, 4, 20);
        EXPECT_TRUE(rig.engine.MovePieceDown(1));
        // The square locks as 5, the other two types as 2.
        const char locked = type == PieceType::Square ? '5' : '2';
        int lockedCells = 0;
        // Only rows 20 and 21 are counted. Exactly four locked cells means the piece, and nothing
        // else, turned into the locked colour.
        for (char c : fieldText(rig.state(), 1).substr(20 * 13))
            lockedCells += c == locked;
        EXPECT_EQ(lockedCells, 4);
        EXPECT_EQ(rig.log.label(LabelId::Lines, 1), 0) << "the line clear ran";
        EXPECT_TRUE(rig.state().Players[1].PieceInPlay) << "the next piece is in play";
        EXPECT_FALSE(rig.state().Players[1].PieceLanding);
    }
}

// Each case names a mode, a player and an optional change to the state. The shared setup puts a
// square on the floor, where an allowed move would land it, and every call must return false.
TEST(MovePieceDown, DoesNothingWhenThePieceMayNotMove)
{
    expectRefused(
        {
            { "no piece in play (between landing and spawn)", GameMode::OnePlayer, 1,
                [](EngineState& s) { s.Players[1].PieceInPlay = false; } },
            { "game paused", GameMode::OnePlayer, 1, [](EngineState& s) { s.GameActive = false; } },
            { "fields being switched", GameMode::TwoPlayers, 1, [](EngineState& s) { s.SwitchBusy = true; } },
            { "player 2 alone", GameMode::OnePlayer, 2 },
            { "player 2 in internet play", GameMode::Internet, 2 },
        },
        // Resting on the floor: a move would land it.
        [](EngineRig& rig, int p) { rig.place(p, PieceType::Square, 1, 4, 20); },
        [](GameEngine& engine, int p) { EXPECT_FALSE(engine.MovePieceDown(p)); });
}

// An upright line in column 3 from row 2 falls 16 rows to rows 18 to 21 and locks as 0. The drop
// scores 20, and so does the drop of an already resting square in the next test, so the points
// here do not grow with the distance.
TEST(HardDrop, DropsToTheBottomWithSoundTrailAndPoints)
{
    EngineRig rig;
    // Both options are on, so the drop sound and the trail are logged.
    rig.state().Options = { .sounds = true, .dropTrail = true };
    rig.random.add({ 0.0 });
    rig.place(1, PieceType::Lines, 2, 3, 2);
    rig.engine.HardDrop(1);
    EXPECT_EQ(
        fieldText(rig.state(), 1).substr(18 * 13), "...0........\n...0........\n...0........\n...0........");
    EXPECT_EQ(rig.log.sounds.front(), SoundSlot::Drop);
    EXPECT_EQ(rig.log.trails, (std::vector<EngineLog::Trail>{ { 1, 3, 2, 1, 2, 18 } }));
    EXPECT_EQ(rig.state().Score, 20);
    EXPECT_EQ(rig.log.label(LabelId::Score, 1), 20);
    // The flag is down again once the drop has finished.
    EXPECT_FALSE(rig.state().Players[1].HardDropping);
}

// A square already on the floor at row 20 locks where it is. Its trail starts and ends in row 20,
// and columns 0 and 1 of the two bottom rows show the locked colour 5.
TEST(HardDrop, OfARestingPieceLocksAtOnce)
{
    EngineRig rig;
    rig.state().Options.dropTrail = true;
    rig.random.add({ 0.0 });
    rig.place(1, PieceType::Square, 1, 0, 20);
    rig.engine.HardDrop(1);
    EXPECT_EQ(rig.log.trails, (std::vector<EngineLog::Trail>{ { 1, 0, 20, 4, 1, 20 } }));
    EXPECT_EQ(rig.state().Score, 20);
    EXPECT_EQ(fieldText(rig.state(), 1).substr(20 * 13), "55..........\n55..........");
}

// Both players drop, but only player 1 playing alone earns points. The score stays 0 and the score
// label is never set.
TEST(HardDrop, EarnsPointsOnlyForPlayerOneAlone)
{
    EngineRig rig(GameMode::TwoPlayers);
    rig.random.add({ 0.0, 0.0 });
    rig.state().BlockOccurancy.fill(10);
    // Both squares start at row 0 and fall to the floor, so player 2's cell at column 0, row 21
    // ends in colour 5.
    rig.place(1, PieceType::Square, 1, 0, 0);
    rig.place(2, PieceType::Square, 1, 0, 0);
    rig.engine.HardDrop(1);
    rig.engine.HardDrop(2);
    EXPECT_EQ(rig.state().Score, 0);
    EXPECT_EQ(rig.log.label(LabelId::Score, 1), std::nullopt);
    EXPECT_EQ(rig.state().FieldColor[2][0][21], 5) << "player 2 dropped too";
}

// Each refused case must leave the drop without effect, although the square at row 5 has room to
// fall.
TEST(HardDrop, ReturnsAtOnceWhenThePieceCannotFall)
{
    expectRefused(
        {
            { "player 2 alone", GameMode::OnePlayer, 2 },
            { "game paused", GameMode::OnePlayer, 1, [](EngineState& s) { s.GameActive = false; } },
            { "fields being switched", GameMode::TwoPlayers, 1, [](EngineState& s) { s.SwitchBusy = true; } },
            { "drop already running", GameMode::OnePlayer, 1,
                [](EngineState& s) { s.Players[1].HardDropping = true; } },
            { "no piece in play", GameMode::OnePlayer, 1,
                [](EngineState& s) { s.Players[1].PieceInPlay = false; } },
        },
        [](EngineRig& rig, int p) {
            // Sound and trail are on so that a drop that did run would have something to log.
            rig.state().Options = { .sounds = true, .dropTrail = true };
            rig.place(p, PieceType::Square, 1, 4, 5);
        },
        [](GameEngine& engine, int p) { engine.HardDrop(p); });
}

// Answers true when any cell of the piece has an occupied cell or the floor right under it. The
// answer is false whenever the game is paused or the player is not playing.
TEST(LandingTest, AnswersWhetherAnyColumnRestsOnSomething)
{
    struct Case {
        const char* name;
        PieceType type;
        int orientation, column, row;
        // The pair -1, -1 means no block is placed.
        std::pair<int, int> block;
        bool resting;
        GameMode mode = GameMode::OnePlayer;
        int player = 1;
        bool active = true;
    };
    // A flat line at column 2 covers columns 2 to 5. A block at (5, 16) lies under its last column
    // and is enough, while one at (6, 16) is beside it. The SBlock's column 6 is raised, so a
    // block in row 10 of that column already holds it. The paused game and player 2 in one-player
    // play answer false even on the floor.
    const Case cases[] = {
        { "flat line in row 21", PieceType::Lines, 1, 2, 21, { -1, -1 }, true },
        { "flat line in row 20 over an empty row", PieceType::Lines, 1, 2, 20, { -1, -1 }, false },
        { "one column on a block, the others over holes", PieceType::Lines, 1, 2, 15, { 5, 16 }, true },
        { "block beside the piece", PieceType::Lines, 1, 2, 15, { 6, 16 }, false },
        { "sblock's raised column on a block", PieceType::SBlock, 1, 4, 10, { 6, 10 }, true },
        { "paused game", PieceType::Lines, 1, 2, 21, { -1, -1 }, false, GameMode::OnePlayer, 1, false },
        { "player 2 alone", PieceType::Lines, 1, 2, 21, { -1, -1 }, false, GameMode::OnePlayer, 2 },
        { "player 2 of two", PieceType::Lines, 1, 2, 21, { -1, -1 }, true, GameMode::TwoPlayers, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(c.mode);
        rig.state().GameActive = c.active;
        if (c.block.first >= 0)
            rig.state().FieldOccupied[c.player][c.block.first][c.block.second] = kCellOccupied;
        rig.place(c.player, c.type, c.orientation, c.column, c.row);
        EXPECT_EQ(rig.engine.IsPieceBlockedBelow(c.player), c.resting);
    }
}

// For each column of the piece, the shadow logs the row of the first occupied cell below it, or 22
// when that column falls all the way to the floor.
TEST(Shadow, FallsPerColumnOntoTheFirstBlockBelow)
{
    using Shadows = std::vector<EngineLog::Shadow>;
    struct Case {
        const char* name;
        PieceType type;
        int orientation, column, row;
        std::vector<std::pair<int, int>> blocks;
        Shadows expected;
    };
    // With a block at (6, 12), column 6 logs 12, the block's own row. The upright line at row 18
    // has its lowest cell in row 21, so it gives a single entry with row 0. The SBlock's raised
    // column 6 searches from the piece's lowest row, so the block at (6, 10) counts, and column 4
    // meets the block at (4, 15).
    const Case cases[] = {
        { "flat line in an empty field", PieceType::Lines, 1, 5, 0, {},
            { { 1, 5, 22 }, { 1, 6, 22 }, { 1, 7, 22 }, { 1, 8, 22 } } },
        { "one column over a block", PieceType::Lines, 1, 5, 0, { { 6, 12 } },
            { { 1, 5, 22 }, { 1, 6, 12 }, { 1, 7, 22 }, { 1, 8, 22 } } },
        { "column already in row 21 has no landing row", PieceType::Lines, 2, 3, 18, {}, { { 1, 3, 0 } } },
        { "sblock searches its raised column from its own lowest cell", PieceType::SBlock, 1, 4, 10,
            { { 6, 10 }, { 4, 15 } }, { { 1, 4, 15 }, { 1, 5, 22 }, { 1, 6, 10 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        // Shadows are drawn only with this option on.
        rig.state().Options.shadows = true;
        for (auto [x, y] : c.blocks)
            rig.state().FieldOccupied[1][x][y] = kCellOccupied;
        rig.place(1, c.type, c.orientation, c.column, c.row);
        rig.engine.DrawPieceShadow(1);
        EXPECT_EQ(rig.log.shadows, c.expected);
    }
}

TEST(Shadow, IsDrawnOnlyWithTheOptionAndNotDuringADrop)
{
    EngineRig rig;
    rig.place(1, PieceType::Square, 1, 4, 4);
    rig.engine.DrawPieceShadow(1);
    EXPECT_TRUE(rig.log.shadows.empty());
    rig.state().Options.shadows = true;
    rig.state().Players[1].HardDropping = true;
    rig.engine.DrawPieceShadow(1);
    EXPECT_TRUE(rig.log.shadows.empty());
    // From row 21 there is no row left to fall to. From row 5 in the empty column 4, the search
    // runs to the floor and gives 22.
    EXPECT_EQ(rig.engine.GetLandingRow(1, 4, 21), std::nullopt);
    EXPECT_EQ(rig.engine.GetLandingRow(1, 4, 5), 22);
}
