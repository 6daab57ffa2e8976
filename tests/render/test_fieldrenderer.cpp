// The field renderer and its bridge to the drawing library: the calls that hand the library the
// game state, and the pictures DrawField composes on a tile-coded theme.

#include "renderrig.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::Area;
using testing::areaColor;
using testing::FrameRecorder;
using testing::pixelName;
using testing::RecordingLibrary;
using testing::RenderRig;
using testing::setField;

// The test theme codes each area's pixels, so a pixel's colour or name tells which tile or frame
// it came from. This is the colour of background frame 1.
const QRgb kBackground1 = areaColor(Area::Background, 1);

// Halves each colour channel. Shifting right moves each channel's low bit into the channel below,
// the 0x7f7f7f mask drops those stray bits, and alpha is forced opaque. For 0xffff0000 the shift
// gives 0x7fff8000, the mask leaves 0x7f0000, and the result is 0xff7f0000.
QRgb halfOf(QRgb color)
{
    return ((color >> 1) & 0x7f7f7f) | 0xff000000;
}

// Locks one cell of player p's field with the given code.
void putCell(EngineState& s, int p, int column, int row, int16_t code)
{
    s.FieldOccupied[p][column][row] = kCellOccupied;
    s.FieldColor[p][column][row] = code;
}

class FieldRendererTest : public ::testing::Test {
protected:
    // The pictures of players 1 and 2 report each shown frame to shown[p], and all three animation
    // options start on.
    FieldRendererTest()
    {
        for (int p = 1; p <= 2; ++p)
            rig.pictures.picField[size_t(p)].setViewer(&shown[p]);
        rig.options.animateBackground = true;
        rig.options.animateBlocks = true;
        rig.options.animateSpecials = true;
    }

    std::string at(int p, int x, int y) { return pixelName(rig.field(p).pixel(x, y)); }
    // Marks the field so that a draw that leaves it alone can be told.
    void mark(int p) { rig.field(p).fill(kMark); }
    // The field is 192 by 352 pixels, 12 columns and 22 rows of 16-pixel cells. Answers true only
    // when every pixel still holds kMark.
    bool marked(int p)
    {
        Surface expected(192, 352);
        expected.fill(kMark);
        return rig.field(p).image() == expected.image();
    }

    static constexpr QRgb kMark = 0xff0a0b0c;
    RenderRig rig;
    // Indexed by player number; slot 0 is unused.
    FrameRecorder shown[3];
};

TEST_F(FieldRendererTest, UpdateFieldBlocksHandsEveryCellColumnByColumnThenTheShieldBlock)
{
    EngineState& s = rig.state();
    setField(s, 2, { "...........1", "2.A........." });
    s.FieldOccupied[2][4][0] = kCellEmpty;
    s.FieldColor[2][4][0] = 3; // an emptied cell keeps its code
    s.Players[2].ShieldActive = true;

    rig.renderer.UpdateFieldBlocks(2);
    const std::vector<std::string>& calls = rig.library.calls;
    // 12 columns times 22 rows gives 264 cell calls, column by column, so a cell's call sits at
    // column * 22 + row; one shield call follows. Each call gives the player number less one
    // (player 2 is 1), the column, the row, -1 for occupied or 0 for empty, and the code.
    ASSERT_EQ(calls.size(), 265u);
    EXPECT_EQ(calls[0], "UpdateBlocks 1 0 0 0 0");
    EXPECT_EQ(calls[21], "UpdateBlocks 1 0 21 -1 2");
    EXPECT_EQ(calls[22], "UpdateBlocks 1 1 0 0 0");
    EXPECT_EQ(calls[2 * 22 + 21], "UpdateBlocks 1 2 21 -1 6");
    // Column 4 row 0 was emptied, but its code 3 is still handed over, with 0 in the occupied
    // place.
    EXPECT_EQ(calls[4 * 22], "UpdateBlocks 1 4 0 0 3");
    EXPECT_EQ(calls[11 * 22 + 0], "UpdateBlocks 1 11 0 0 0");
    EXPECT_EQ(calls[11 * 22 + 20], "UpdateBlocks 1 11 20 -1 1");
    // The shield call comes after the real cell at column 11 row 0, so the library ends up holding
    // the shield block there.
    EXPECT_EQ(calls.back(), "UpdateBlocks 1 11 0 -1 21");
    EXPECT_EQ(rig.library.localCell(1, 11, 0), (DrawingLibrary::CellState{ true, 21 }));

    // Once the shield is over the real cell is handed over again; other fields are refused.
    s.Players[2].ShieldActive = false;
    rig.library.calls.clear();
    rig.renderer.UpdateFieldBlocks(2);
    EXPECT_EQ(rig.library.calls.size(), 264u);
    EXPECT_EQ(rig.library.localCell(1, 11, 0), (DrawingLibrary::CellState{ false, 0 }));
    rig.library.calls.clear();
    // Players outside 1 and 2 leave the library untouched.
    rig.renderer.UpdateFieldBlocks(3);
    rig.renderer.UpdateFieldBlocks(0);
    EXPECT_TRUE(rig.library.calls.empty());
}

TEST_F(FieldRendererTest, UpdateInternetFieldBlocksEndsWithTheBoardsEffectMarkers)
{
    OpponentBoards& net = rig.boards;
    net.InetFieldOccupied[3][11][0] = kCellOccupied;
    net.InetFieldColor[3][11][0] = 4;
    net.InetFieldColor[3][9][0] = 7;
    // The three markers go to columns 11, 10 and 9 of row 0 for flash (15), tremor (18) and shield
    // (21). An effect that is off hands that cell's real state instead, so each case lists the
    // expected last three calls.
    const struct {
        bool flash, tremor, shield;
        std::vector<std::string> markers;
    } cases[] = {
        { false, false, false,
            { "UpdateInternetBlocks 2 11 0 -1 4", "UpdateInternetBlocks 2 10 0 0 0",
                "UpdateInternetBlocks 2 9 0 0 7" } },
        { true, true, true,
            { "UpdateInternetBlocks 2 11 0 -1 15", "UpdateInternetBlocks 2 10 0 -1 18",
                "UpdateInternetBlocks 2 9 0 -1 21" } },
        { false, true, false,
            { "UpdateInternetBlocks 2 11 0 -1 4", "UpdateInternetBlocks 2 10 0 -1 18",
                "UpdateInternetBlocks 2 9 0 0 7" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markers[1]);
        net.NetFlashActive[3] = c.flash;
        net.NetTremorActive[3] = c.tremor;
        net.NetShieldActive[3] = c.shield;
        rig.library.calls.clear();
        rig.renderer.UpdateInternetFieldBlocks(3);
        const std::vector<std::string>& calls = rig.library.calls;
        // 264 cell calls come first, then the three markers, which override the earlier calls for
        // the same cells. Board 3 is named 2 in the calls.
        ASSERT_EQ(calls.size(), 264u + 3);
        EXPECT_EQ(calls[0], "UpdateInternetBlocks 2 0 0 0 0");
        EXPECT_EQ(calls[11 * 22], "UpdateInternetBlocks 2 11 0 -1 4");
        EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()), c.markers);
    }
    rig.library.calls.clear();
    // Boards 0 and 6 fall outside the boards, so neither cells nor markers are sent for them.
    rig.renderer.UpdateInternetFieldBlocks(0);
    rig.renderer.UpdateInternetFieldBlocks(6);
    rig.renderer.UpdateNetBoardMarkers(6);
    EXPECT_TRUE(rig.library.calls.empty());
}

TEST_F(FieldRendererTest, UpdateTrailTakesWidthShiftAndExtraRowsFromTheShapeTable)
{
    rig.options.dropTrail = true;
    // Each call gives a field number, the column after the shape's shift, the start row, the
    // shape's width and a row count equal to endRow - startRow plus the shape's extra rows. For
    // type 0 in orientation 4, column 5 becomes 4, the width is 2 and 10 - 2 + 1 gives 9 rows.
    const struct {
        int type, orientation, column, startRow, endRow;
        const char* call;
    } cases[] = {
        { 0, 1, 5, 2, 10, "TrailUpdate 1 5 2 3 8" },
        { 0, 4, 5, 2, 10, "TrailUpdate 1 4 2 2 9" },
        { 1, 2, 0, 0, 18, "TrailUpdate 1 0 0 1 18" },
        { 2, 1, 3, 6, 6, "TrailUpdate 1 3 6 3 1" }, // a drop of no rows still leaves dr rows
        { 5, 4, 7, 1, 15, "TrailUpdate 1 7 1 2 16" },
        { 6, 2, 7, 1, 15, "TrailUpdate 1 6 1 2 16" },
        { 6, 3, 7, 1, 15, "TrailUpdate 1 7 1 3 15" },
        { 4, 3, 7, 1, 15, "TrailUpdate 1 7 1 2 14" },
        { 1, 3, 7, 1, 15, "TrailUpdate 1 7 1 0 14" }, // an orientation the shape lacks
        { 9, 1, 7, 1, 15, "TrailUpdate 1 7 1 0 14" },
    };
    for (const auto& c : cases) {
        rig.library.calls.clear();
        rig.renderer.UpdateTrail(1, c.column, c.startRow, c.type, c.orientation, c.endRow);
        EXPECT_EQ(rig.library.calls, std::vector<std::string>{ c.call });
    }
    // With the trail option off, nothing is sent.
    rig.options.dropTrail = false;
    rig.library.calls.clear();
    rig.renderer.UpdateTrail(1, 5, 2, 0, 1, 10);
    EXPECT_TRUE(rig.library.calls.empty());
}

TEST_F(FieldRendererTest, FieldIsTheBackgroundFrameThenTheBlocksWithTheSmoothOffset)
{
    EngineState& s = rig.state();
    setField(s, 1, { "0...........", "A.3........P" });
    // The square covers columns 4 and 5 of rows 2 and 3. While resting it is drawn on its cells
    // without the smooth offset.
    rig.game.place(1, PieceType::Square, 1, 4, 2);
    s.Players[1].PieceResting = true;
    s.Players[1].SmoothOffset = 5;

    rig.renderer.DrawField(1);
    EXPECT_EQ(testing::drawnCells(rig.field(1)),
        testing::fieldText({ "............", "............", "....55......", "....55......", "............",
            "............", "............", "............", "............", "............", "............",
            "............", "............", "............", "............", "............", "............",
            "............", "............", "............", "0...........", "A.3........P" }));
    // (72, 40) lies in column 4, row 2, and shows tile code 5 in block frame 1.
    EXPECT_EQ(at(1, 72, 40), "T5f1");
    EXPECT_EQ(at(1, 8, 8), "Background1");
    EXPECT_EQ(at(1, 1, 16 * 21 + 1), "Background1"); // through the special's white corner
    EXPECT_EQ(shown[1].frames.size(), 1u);

    // A piece that can still fall is drawn where its fall has taken it.
    s.Players[1].PieceResting = false;
    // Traced: with SmoothOffset 5, the square normally spanning y 32 to 63 is drawn 5 pixels
    // lower, from 37 to 68. So y 34 shows the background and y 68 still shows the block, while
    // locked cells keep their place.
    rig.renderer.DrawField(1);
    EXPECT_EQ(at(1, 72, 34), "Background1");
    EXPECT_EQ(at(1, 72, 68), "T5f1");
    EXPECT_EQ(at(1, 8, 16 * 20 + 8), "T0f1");
}

TEST_F(FieldRendererTest, PaintFieldBackgroundChoosesTheFrameAndSetsABadCurrentFrameBackToOne)
{
    ThemeRecord& t = rig.themes.CurrentTheme;
    // With the option on and the theme animated, frame f is shown, or with these three frames 4 -
    // f in reverse. A current frame of 0 or 4 shows frame 1 and is set back to 1. With the option
    // off or the theme not animated, the current frame is left alone and frame 2 is shown.
    const struct {
        bool option, animated, reverse;
        int16_t current;
        const char* shown;
        int16_t currentAfter;
    } cases[] = {
        { true, true, false, 2, "Background2", 2 },
        { true, true, true, 1, "Background3", 1 },
        { true, true, true, 3, "Background1", 3 },
        { true, true, false, 0, "Background1", 1 },
        { true, true, false, 4, "Background1", 1 },
        { false, true, false, 3, "Background2", 3 },
        { true, false, false, 3, "Background2", 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown + std::to_string(c.current));
        rig.options.animateBackground = c.option;
        t.background.animated = c.animated;
        t.background.reverseanimation = c.reverse;
        rig.images.frames.background.frame = c.current;
        mark(1);
        rig.renderer.PaintFieldBackground(1);
        EXPECT_EQ(at(1, 100, 200), c.shown);
        EXPECT_EQ(rig.images.frames.background.frame, c.currentAfter);
    }
    t.background.stillframe = 4; // no such frame: nothing, rather than a part of the sheet's spare rows
    rig.options.animateBackground = false;
    mark(1);
    rig.renderer.PaintFieldBackground(1);
    EXPECT_TRUE(marked(1));

    // A skin theme paints field 3 too, out to its last pixel at (191, 351).
    testing::makeTypeZeroTheme(rig.themes.CurrentTheme, rig.images, false);
    rig.renderer.PaintFieldBackground(3);
    EXPECT_EQ(pixelName(rig.field(3).pixel(191, 351)), "SkinField0");
}

TEST_F(FieldRendererTest, ClosedDoorsHideTheFieldWhileTheDoorOptionIsOn)
{
    EngineState& s = rig.state();
    setField(s, 1, { "111111111111" });
    rig.options.doors = true;
    // The door flags all start false, so the doors are shut and two door sprites cover the bottom
    // row instead of the blocks.
    rig.renderer.DrawField(1);
    EXPECT_EQ(at(1, 10, 344), "LeftDoor10");
    EXPECT_EQ(at(1, 100, 344), "RightDoor100");
    EXPECT_EQ(shown[1].frames.size(), 1u);

    // Any one of Open, Opening and Closing is enough to show the blocks. Each flag is cleared
    // again before the next is tried.
    for (bool* open : { &rig.animations[1].Doors.Open, &rig.animations[1].Doors.Opening,
             &rig.animations[1].Doors.Closing }) {
        *open = true;
        rig.renderer.DrawField(1);
        EXPECT_EQ(at(1, 10, 344), "T1f1");
        *open = false;
    }
    rig.options.doors = false;
    rig.renderer.DrawField(1);
    EXPECT_EQ(at(1, 10, 344), "T1f1");
}

TEST_F(FieldRendererTest, NothingIsDrawnWhileAnExplosionOwnsTheFieldOrTheThemeIsRebuilt)
{
    EngineState& s = rig.state();
    setField(s, 1, { "111111111111" });
    const struct {
        const char* name;
        std::function<void()> prepare;
        int p;
    } cases[] = {
        { "explosion", [&] { rig.animations[1].ExplodeRunning = true; }, 1 },
        { "rebuilding", [&] { rig.images.rebuilding = true; }, 1 },
        { "field 3", [] {}, 3 },
        { "field 0", [] {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are cleared before each case, so only that case's own condition is in force.
        // Every field is marked, so a draw to the wrong field would show too.
        rig.animations[1].ExplodeRunning = false;
        rig.images.rebuilding = false;
        c.prepare();
        for (int p = 1; p <= 3; ++p)
            mark(p);
        rig.renderer.DrawField(c.p);
        for (int p = 1; p <= 3; ++p)
            EXPECT_TRUE(marked(p)) << p;
    }
    EXPECT_TRUE(shown[1].frames.empty());
}

TEST_F(FieldRendererTest, FlashScreenShowsOnlyAPulsingGreyBehindTheWindowsPicture)
{
    EngineState& s = rig.state();
    setField(s, 1, { "111111111111" });
    s.Players[1].FlashActive = true;
    rig.pictures.windowPicture = Surface(10, 10);
    rig.pictures.windowPicture.fill(kMark);
    rig.renderer.ResetFieldPicture(1);
    const struct {
        int64_t before; // the pulse is read after the 20 ms wait
        int grey;
    } cases[] = { { 294, 255 }, { 608, 128 }, { 922, 0 } };
    // Each draw first waits 20 ms through the pump, so the greys are read at 314, 628 and 942. The
    // window picture keeps its own pixels at (5, 5).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        rig.game.clock.set(c.before);
        rig.pump.calls.clear();
        rig.renderer.DrawField(1);
        EXPECT_EQ(rig.pump.calls, std::vector<std::string>{ "Wait 20" });
        EXPECT_EQ(rig.field(1).pixel(100, 344), qRgb(c.grey, c.grey, c.grey));
        EXPECT_EQ(rig.field(1).pixel(5, 5), kMark);
    }
    EXPECT_EQ(shown[1].frames.size(), 3u);
}

TEST_F(FieldRendererTest, GuidesInvertOneColumnAtEachCellBoundary)
{
    rig.options.guides[1] = true;
    rig.renderer.DrawField(1);
    // Only player 1's guides are on, so field 2 stays plain.
    rig.renderer.DrawField(2);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(rig.field(1).pixel(16 * i, 100), kBackground1 ^ 0xffffff) << i;
    EXPECT_EQ(rig.field(1).pixel(0, 100), kBackground1);
    EXPECT_EQ(rig.field(1).pixel(17, 100), kBackground1);
    EXPECT_EQ(rig.field(2).pixel(16, 100), kBackground1);
}

TEST_F(FieldRendererTest, QuakeAndTremorShakeTheBlocksFromTheRenderersOwnRandomNumbers)
{
    EngineState& s = rig.state();
    setField(s, 1, { ".....1......" });
    // The block sits in column 5, whose left edge is x 80, and the shift moves it whole. A quake's
    // 0.75 gives 16 and a tremor's 0.25 gives -32. With both on, both scripted numbers are used
    // and the shift comes out at -64.
    const struct {
        const char* name;
        bool quake, tremor, active;
        std::vector<double> script;
        int shift;
    } cases[] = {
        { "quake", true, false, true, { 0.75 }, 16 },
        { "tremor", false, true, true, { 0.25 }, -32 },
        { "both: the tremor's range", true, true, true, { 0.75, 0.0 }, -64 },
        { "game not active", true, true, false, {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.game.clock.advance(1000); // past the last case's quake
        s.Players[1].QuakeActive = c.quake;
        s.Players[1].TremorActive = c.tremor;
        s.GameActive = c.active;
        rig.drawRandom.values.assign(c.script.begin(), c.script.end());
        rig.renderer.DrawField(1);
        // Every scripted number must be used, and none at all when the game is not active.
        EXPECT_TRUE(rig.drawRandom.values.empty());
        const int left = 80 + c.shift;
        EXPECT_EQ(at(1, left + 8, 344), "T1f1");
        EXPECT_EQ(at(1, left - 1, 344), "Background1");
        EXPECT_EQ(at(1, left + 16, 344), "Background1");
    }
    EXPECT_EQ(rig.game.random.drawn, 0) << "the engine's sequence is left alone";
}

TEST_F(FieldRendererTest, TrailShowsWhenTenMillisecondsHavePassedSinceItWasLastDrawn)
{
    rig.options.dropTrail = true;
    rig.renderer.GenerateTrail();
    rig.renderer.UpdateTrail(1, 3, 0, 1, 2, 10); // lines standing up: one column, 10 rows
    auto trailShows = [&] {
        rig.renderer.DrawField(1);
        // (56, 150) lies in column 3, row 9, inside the trail's column.
        return rig.field(1).pixel(56, 150) != kBackground1;
    };
    EXPECT_TRUE(trailShows());
    rig.game.clock.advance(9);
    // 9 ms after the last draw is too soon; at 10 ms the trail shows again.
    EXPECT_FALSE(trailShows());
    rig.game.clock.advance(1);
    EXPECT_TRUE(trailShows());
    // ResetTrailLastDrawTime lets the very next draw show the trail without waiting. (64, 150) in
    // column 4 shows that the trail is one column wide.
    rig.renderer.ResetTrailLastDrawTime(1);
    EXPECT_TRUE(trailShows());
    EXPECT_EQ(rig.field(1).pixel(64, 150), kBackground1);

    // After ClearTrails nothing is drawn, even once 10 ms have passed.
    rig.renderer.ClearTrails();
    rig.game.clock.advance(10);
    EXPECT_FALSE(trailShows());
}

TEST_F(FieldRendererTest, ShadowDarkensTheRowAboveTheLandingRowWhileThePieceIsInPlay)
{
    EngineState& s = rig.state();
    rig.options.shadows = true;
    setField(s, 1, { "....1......." });
    rig.game.place(1, PieceType::Lines, 1, 2, 3); // columns 2..5 of row 3
    const QRgb shadow = halfOf(kBackground1);
    rig.renderer.DrawField(1);
    // The piece lies over columns 2 to 5. Columns 2, 3 and 5 would fall to the floor, so their
    // shadow, half the background colour, is in row 21. Column 4 stops on the block there, so its
    // shadow is in row 20. Column 1, outside the piece, gets none.
    EXPECT_EQ(rig.field(1).pixel(40, 16 * 21 + 8), shadow); // column 2 lands on the floor
    EXPECT_EQ(rig.field(1).pixel(88, 16 * 21 + 8), shadow);
    EXPECT_EQ(rig.field(1).pixel(72, 16 * 20 + 8), shadow); // column 4 on the block
    EXPECT_EQ(at(1, 72, 16 * 21 + 8), "T1f1");
    EXPECT_EQ(rig.field(1).pixel(24, 16 * 21 + 8), kBackground1);

    const struct {
        const char* name;
        std::function<void()> prepare;
    } none[] = {
        { "option off", [&] { rig.options.shadows = false; } },
        { "piece not in play", [&] { s.Players[1].PieceInPlay = false; } },
        { "hard drop", [&] { s.Players[1].HardDropping = true; } },
    };
    // Each case restores all three conditions before turning one off, so only one thing stops the
    // shadow at a time.
    for (const auto& c : none) {
        SCOPED_TRACE(c.name);
        rig.options.shadows = true;
        s.Players[1].PieceInPlay = true;
        s.Players[1].HardDropping = false;
        c.prepare();
        rig.renderer.DrawField(1);
        EXPECT_EQ(rig.field(1).pixel(40, 16 * 21 + 8), kBackground1);
    }
}

TEST_F(FieldRendererTest, BombsAndTheGameOverPictureShowTheFieldThroughTheirWhiteWhenTransparent)
{
    EngineState& s = rig.state();
    // BombCreate alone puts a bomb in slot 3 at column 2, row 4, the cell that holds (40, 72).
    rig.renderer.BombCreate(1, 2, 4, 3);
    rig.renderer.DrawField(1);
    EXPECT_EQ(at(1, 40, 72), "Background1") << "the bomb's slot is not live in the game";

    const struct {
        const char* name;
        std::function<void()> prepare;
        bool ThemeRecord::*transparent;
        int x, y; // a pixel of the sprite; (x - 7, y - 7) lies in its white corner
        const char* shown;
    } cases[] = {
        { "bomb", [&] { rig.animations[1].Bombs[3].Active = true; }, &ThemeRecord::bombtransparency, 40, 72,
            "Bomb1" },
        { "game over", [&] { s.Players[1].GameOverShown = true; }, &ThemeRecord::wintransparent, 8, 8,
            "GameOver0" },
    };
    // c.transparent points at the theme flag that each case flips. The bomb stays active into the
    // game-over case, which reads a pixel away from it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        for (const bool transparent : { true, false }) {
            rig.themes.CurrentTheme.*c.transparent = transparent;
            rig.renderer.DrawField(1);
            EXPECT_EQ(at(1, c.x, c.y), c.shown);
            EXPECT_EQ(at(1, c.x - 7, c.y - 7), transparent ? "Background1" : "W");
        }
    }
}

TEST_F(FieldRendererTest, WarningBlendsEachFieldsOwnStripUnderTheWarningSprite)
{
    EngineState& s = rig.state();
    rig.options.warning = true;
    // Both fields have a locked block in their top rows; field 2 also one where the sprite's
    // transparent corner lies.
    putCell(s, 1, 0, 0, 1);
    putCell(s, 2, 0, 0, 1);
    putCell(s, 2, 0, 18, 2);
    // (100, 320) lies in the warning strip, and (100, 295) above it stays background. (1, 297)
    // lies in row 18 of column 0, where field 2 has its block, so the sprite's transparent corner
    // shows each field's own cells.
    const struct {
        int alpha;
        std::string strip; // the strip's middle
        std::string corner1; // the sprite's transparent corner over field 1, at (1, 297)
        std::string corner2; // over field 2, whose block lies there
    } cases[] = { { 255, "Warning0", "Background1", "T2f1" }, { 0, "Background1", "Background1", "T2f1" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        for (int p : { 1, 2 })
            rig.animations[p].WarningAlpha = c.alpha;
        rig.renderer.DrawField(1);
        rig.renderer.DrawField(2);
        EXPECT_EQ(at(1, 100, 320), c.strip);
        EXPECT_EQ(at(1, 100, 295), "Background1");
        EXPECT_EQ(at(1, 1, 297), c.corner1);
        EXPECT_EQ(at(2, 1, 297), c.corner2);
    }
    // With the game stopped, the warning is not drawn, whatever the alpha.
    s.GameActive = false;
    rig.renderer.DrawField(1);
    EXPECT_EQ(at(1, 100, 320), "Background1");
}

TEST_F(FieldRendererTest, TeamNameShowsInInternetPlayOnly)
{
    testing::StoredFieldTeams& net = rig.teams;
    net.PlayerTeams = { "Reds", "Y", "\r", "" };
    // Not spectating, the own team is named unless it is "\r" or empty. When spectating, the
    // spot's entry in PlayerTeams is used, and "\r", empty entries and spots outside the list give
    // none.
    const struct {
        bool spectating;
        const char* myTeam;
        int spot;
        std::optional<Bytes> team;
    } cases[] = {
        { false, "AB", -1, "AB" },
        { false, "\r", 1, std::nullopt },
        { false, "", 1, std::nullopt },
        { true, "AB", 1, "Y" },
        { true, "AB", 0, "Reds" },
        { true, "AB", 2, std::nullopt },
        { true, "AB", 3, std::nullopt },
        { true, "AB", 4, std::nullopt },
        { true, "AB", -1, std::nullopt },
    };
    for (const auto& c : cases) {
        net.Spectating = c.spectating;
        net.MyTeam = c.myTeam;
        net.SpotPlayerOne = c.spot;
        EXPECT_EQ(fieldTeamName(net), c.team) << c.spectating << " " << c.spot;
    }

    net.Spectating = false;
    net.MyTeam = "AB";
    // Outside internet play no name is drawn. In it, the name's glyphs are drawn from (5, 5), 8
    // pixels apart, one per character.
    rig.renderer.DrawField(1);
    EXPECT_EQ(at(1, 5, 5), "Background1");
    rig.state().GameMode = GameMode::Internet;
    rig.renderer.DrawField(1);
    EXPECT_EQ(at(1, 5, 5), "Glyph65");
    EXPECT_EQ(at(1, 13, 5), "Glyph66");
}

TEST_F(FieldRendererTest, BotHearsOfEachRedrawOfPlayerOnesField)
{
    rig.hooks.botLinked = true;
    rig.renderer.DrawField(1);
    rig.renderer.DrawField(2);
    // The draw of field 2 adds no call.
    rig.renderer.DrawField(1);
    EXPECT_EQ(rig.hooks.calls, (std::vector<std::string>{ "BotBlockUpdate", "BotBlockUpdate" }));
    rig.hooks.botLinked = false;
    rig.renderer.DrawField(1);
    EXPECT_EQ(rig.hooks.calls.size(), 2u);
}

TEST_F(FieldRendererTest, HeightLedLightsFromTheHighestLockedBlockDown)
{
    EngineState& s = rig.state();
    rig.options.leds = true;
    PictureBox& led = rig.pictures.picLeds[1];
    // The LED is lit from y = 16 times the highest row holding a locked block, down to 351. Row 5
    // gives 80 even with row 21 filled too, and row 0 gives 0; above that the pixel is named "B".
    // A field holding only code 92, or nothing, leaves the LED as it was.
    const struct {
        const char* name;
        std::function<void()> prepare;
        int litFrom; // -1: the LED is left as it was
    } cases[] = {
        { "block in row 5", [&] { putCell(s, 1, 2, 5, 2), putCell(s, 1, 0, 21, 3); }, 80 },
        { "block in row 0", [&] { putCell(s, 1, 11, 0, 21); }, 0 },
        { "only the falling piece", [&] { putCell(s, 1, 3, 0, 92); }, -1 },
        { "empty", [] {}, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a field set with no rows.
        setField(s, 1, {});
        c.prepare();
        led.canvas().fill(kMark);
        rig.renderer.DrawHeightLed(1);
        for (int y : { 0, 79, 80, 351 }) {
            const std::string expected = c.litFrom < 0 ? pixelName(kMark)
                : y >= c.litFrom                       ? "HeightLed0"
                                                       : "B";
            EXPECT_EQ(pixelName(led.canvas().pixel(3, y)), expected) << y;
        }
    }
    // With the LED option off, the LED is left alone even with a block at the top.
    rig.options.leds = false;
    putCell(s, 1, 0, 0, 1);
    led.canvas().fill(kMark);
    rig.renderer.DrawHeightLed(1);
    EXPECT_EQ(led.canvas().pixel(3, 351), kMark);
}

} // namespace
} // namespace kalvon
