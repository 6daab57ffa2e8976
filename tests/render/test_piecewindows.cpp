// The next-piece and special windows beside the fields, on a tile-coded theme.

#include "renderrig.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::FrameRecorder;
using testing::pixelName;
using testing::RenderRig;

// Fixture for player 1's next-piece and special windows: each window gets a FrameRecorder as its
// viewer, so a test can count the frames a draw actually shows.
class PieceWindowsTest : public ::testing::Test {
protected:
    PieceWindowsTest()
    {
        rig.pictures.picNextPiece[1].setViewer(&nextShown);
        rig.pictures.picSpecials[1].setViewer(&specialsShown);
        rig.state().NextPiece[1] = int16_t(PieceType::Square); // tile 5 at (22, 22)..(53, 53)
    }

    // Name the pixel at (x, y) on player 1's next-piece canvas; the helper below does the same for
    // the special window's canvas.
    std::string next(int x, int y) { return pixelName(rig.pictures.picNextPiece[1].canvas().pixel(x, y)); }
    std::string special(int x, int y) { return pixelName(rig.pictures.picSpecials[1].canvas().pixel(x, y)); }

    RenderRig rig;
    FrameRecorder nextShown;
    FrameRecorder specialsShown;
};

// With reverse animation on, the window frame runs opposite to nextBlocks.frame here (1 gives
// NextWindow4, 4 gives NextWindow1), while the piece shows frame 1 whenever animateBlocks is on
// and frame 0 otherwise.
TEST_F(PieceWindowsTest, NextPieceWindowFollowsItsOwnFramesAndThePieceTheBlocksFrames)
{
    ThemeRecord& t = rig.themes.CurrentTheme;
    t.nextBlocks.animated = true;
    t.nextBlocks.reverseanimation = true;
    const struct {
        bool windowOption, blocksOption;
        int16_t current;
        const char* window;
        const char* piece;
    } cases[] = {
        { true, true, 1, "NextWindow4", "T5f1" }, { true, true, 2, "NextWindow3", "T5f1" },
        { true, false, 3, "NextWindow2", "T5f0" }, { true, true, 4, "NextWindow1", "T5f1" },
        { false, false, 4, "NextWindow2", "T5f0" }, // both still frames
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        rig.options.animateNextPiece = c.windowOption;
        rig.options.animateBlocks = c.blocksOption;
        rig.images.frames.nextBlocks.frame = c.current;
        rig.renderer.DrawNextPiece(1);
        EXPECT_EQ(next(2, 2), c.window);
        EXPECT_EQ(next(30, 30), c.piece);
        EXPECT_EQ(next(23, 23), c.window); // the tile's white corner
    }
    // With the theme's next blocks not animated, the window falls back to NextWindow2 even with
    // the option on.
    t.nextBlocks.animated = false;
    rig.options.animateNextPiece = true;
    rig.renderer.DrawNextPiece(1);
    EXPECT_EQ(next(2, 2), "NextWindow2");
    // Five case draws plus this one make six shown frames.
    EXPECT_EQ(nextShown.frames.size(), 6u);
}

TEST_F(PieceWindowsTest, TypeZeroNextPieceLiesOnTheSkinsPictureWhenItHasOne)
{
    // A type-zero theme draws the piece as skin tiles (S5); nextblockpic decides whether the
    // skin's next picture or the plain background (B) lies behind it, the tile's corner included.
    testing::makeTypeZeroTheme(rig.themes.CurrentTheme, rig.images, true);
    ThemeRecord& t = rig.themes.CurrentTheme;
    t.nextblockpic = true;
    rig.renderer.DrawNextPiece(1);
    EXPECT_EQ(next(2, 2), "SkinNext0");
    EXPECT_EQ(next(30, 30), "S5");
    EXPECT_EQ(next(23, 23), "SkinNext0");
    t.nextblockpic = false;
    rig.renderer.DrawNextPiece(1);
    EXPECT_EQ(next(2, 2), "B");
    EXPECT_EQ(next(23, 23), "B");
}

// While the explosion runs, the next-piece draw shows nothing but the special window still shows
// its frame.
TEST_F(PieceWindowsTest, NextPieceWindowWaitsForTheExplosionButTheSpecialWindowDoesNot)
{
    rig.renderer.UpdateSpecialsWindow(1);
    rig.animations[1].ExplodeRunning = true;
    rig.renderer.DrawNextPiece(1);
    rig.renderer.DrawSpecialWindow(1);
    EXPECT_TRUE(nextShown.frames.empty());
    EXPECT_EQ(specialsShown.frames.size(), 1u);

    rig.animations[1].ExplodeRunning = false;
    // While images are rebuilding, neither window shows a frame: the special count stays at one.
    rig.images.rebuilding = true;
    rig.renderer.DrawNextPiece(1);
    rig.renderer.DrawSpecialWindow(1);
    EXPECT_TRUE(nextShown.frames.empty());
    EXPECT_EQ(specialsShown.frames.size(), 1u);
}

// Each item number becomes one byte, newest first: {6, 13, 20} gives 0x14 0x0d 0x06, and of twelve
// items 6..17 only 17 down to 8 are kept.
TEST_F(PieceWindowsTest, InventoryGoesToTheLibraryNewestFirstAtMostTen)
{
    const struct {
        std::vector<int16_t> items; // in the order they were collected
        Bytes text;
    } cases[] = {
        { { 6, 13, 20 }, "\x14\x0d\x06" },
        { {}, "" },
        { { 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 }, "\x11\x10\x0f\x0e\x0d\x0c\x0b\x0a\x09\x08" },
    };
    for (const auto& c : cases) {
        rig.state().Players[2].lstSpecials = c.items;
        rig.renderer.UpdateSpecialsWindow(2);
        EXPECT_EQ(rig.library.inventory(2), c.text);
    }
}

// The newest item (21) is drawn leftmost at (8, 8), then 6 at (24, 8); points between and after
// the tiles show the window's current frame.
TEST_F(PieceWindowsTest, SpecialWindowShowsTheSetsCurrentFrameAndTheInventory)
{
    rig.state().Players[1].lstSpecials = { 6, 21 };
    rig.renderer.UpdateSpecialsWindow(1);
    rig.renderer.DrawSpecialWindow(1);
    EXPECT_EQ(special(8, 8), "T21f0");
    EXPECT_EQ(special(24, 8), "T6f0");
    EXPECT_EQ(special(17, 1), "SpecialWindow2");
    EXPECT_EQ(special(40, 8), "SpecialWindow2");

    // With block transparency off, the point above the gap no longer shows the window picture, and
    // frame 1 selects SpecialWindow1.
    rig.themes.CurrentTheme.blktransparency = false;
    rig.images.frames.specialWindow.frame = 1;
    rig.renderer.DrawSpecialWindow(1);
    EXPECT_EQ(special(17, 1), "W");
    EXPECT_EQ(special(40, 8), "SpecialWindow1");

    testing::makeTypeZeroTheme(rig.themes.CurrentTheme, rig.images, true);
    rig.renderer.DrawSpecialWindow(1);
    EXPECT_EQ(special(8, 8), "S21");
    EXPECT_EQ(special(17, 1), "B");
    EXPECT_EQ(special(40, 8), "B");
    // Three draws of the special window, three shown frames.
    EXPECT_EQ(specialsShown.frames.size(), 3u);
}

} // namespace
} // namespace kalvon
