// The timed animations on the fake clock: the line explosion, the door frames of the game's
// fields, and the theme page's door and explosion tests. Each picture shown is recorded, so a
// test sees every frame, and sheets are released in the middle to see the drawing stop.

#include "renderrig.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::FrameRecorder;
using testing::pixelName;
using testing::RenderRig;

// Names the theme picture and position behind one pixel of a frame, as in "Explosion3",
// "LeftDoor88" or "Background1" below.
std::string name(const Surface& surface, int x, int y)
{
    return pixelName(surface.pixel(x, y));
}

// A RenderRig whose fields 1 to 3 and small internet board record every picture shown. The current
// and preview themes get different explosion sounds, so the calls tell which theme played, and the
// preview theme is set up as type 1.
class AnimationsTest : public ::testing::Test {
protected:
    AnimationsTest()
    {
        for (int p = 1; p <= 3; ++p)
            rig.pictures.picField[size_t(p)].setViewer(&shown[p]);
        rig.pictures.picInetPreview.setViewer(&boardShown);
        rig.options.animateBackground = true;
        rig.themes.ThemeSounds[size_t(SoundSlot::Explode)] = "boom.wav";
        rig.themes.PreviewSounds[size_t(SoundSlot::Explode)] = "bang.wav";
        ThemeRecord& preview = rig.themes.PreviewTheme;
        preview.themetype = 1;
        preview.background.framecount = 3;
        preview.background.stillframe = 2;
        preview.internetBackground.framecount = 2;
        preview.internetBackground.stillframe = 1;
        // Three preview explosion frames, against the five the current theme shows.
        preview.explodeframecount = 3;
    }

    RenderRig rig;
    FrameRecorder shown[4];
    FrameRecorder boardShown;
};

TEST_F(AnimationsTest, LineExplosionShowsEveryFrameOverFourRowsAtTheThemesPace)
{
    rig.renderer.DrawField(1);
    // The field is drawn once first and its frame dropped, so only the explosion's frames are
    // counted.
    shown[1].frames.clear();
    std::vector<bool> runningMeanwhile;
    // Runs inside every wait of the animation, recording the running flag while drawing the field
    // and the next piece.
    rig.pump.duringYield = [&] {
        runningMeanwhile.push_back(rig.animations[1].ExplodeRunning);
        rig.renderer.DrawField(1); // the tick, inside the wait, leaves the field alone
        rig.renderer.DrawNextPiece(1);
    };
    const int64_t start = rig.game.clock.nowMs();

    // Row 10 starts the strip at y = 16 x 10 = 160; its 64 pixels reach y 223, so y 159 and 224
    // stay background.
    rig.renderer.AnimateLineExplosion(1, 10);
    // Five frames over 500 ms on the fake clock: 100 ms a frame.
    EXPECT_EQ(rig.game.clock.nowMs() - start, 500);
    EXPECT_EQ(rig.hooks.calls, std::vector<std::string>{ "PlaySoundFile boom.wav" });
    ASSERT_EQ(shown[1].frames.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        const Surface& frame = shown[1].frames[size_t(i - 1)];
        EXPECT_EQ(name(frame, 100, 160), "Explosion" + std::to_string(i));
        EXPECT_EQ(name(frame, 100, 223), "Explosion" + std::to_string(i));
        EXPECT_EQ(name(frame, 1, 161), "Background1"); // the frame's white corner
        EXPECT_EQ(name(frame, 100, 159), "Background1");
        EXPECT_EQ(name(frame, 100, 224), "Background1");
    }
    // The flag is set during every wait and cleared after the last frame.
    EXPECT_EQ(runningMeanwhile, std::vector<bool>(5, true));
    EXPECT_FALSE(rig.animations[1].ExplodeRunning);
    EXPECT_TRUE(rig.pictures.picNextPiece[1].canvas().pixel(0, 0) == kBlackPixel);

    // Opaque frames replace the strip; near the bottom the strip is cut off by the field.
    rig.themes.CurrentTheme.explodetransparency = false;
    shown[1].frames.clear();
    rig.pump.duringYield = nullptr;
    ClearedRows quad;
    quad.count = 4;
    quad.rows = { 19, 20, 21, 21 };
    // Starting at row 19 (y 304), a 64-pixel strip would reach y 367, but the field ends at 22 x
    // 16 = 352, so the last frame is cut at y 351.
    rig.renderer.AnimateLineExplosion(1, quad);
    ASSERT_EQ(shown[1].frames.size(), 5u);
    // With an opaque frame, the white corner that transparency hid now shows at the strip's
    // top-left.
    EXPECT_EQ(name(shown[1].frames[0], 1, 16 * 19 + 1), "W");
    EXPECT_EQ(name(shown[1].frames[4], 100, 351), "Explosion5");
}

TEST_F(AnimationsTest, LineExplosionDelayIsKeptWithinASecondAFrame)
{
    const struct {
        int32_t delay;
        std::string wait;
    } cases[] = { { 100000, "Wait 1000" }, { -5, "Wait 0" }, { 30, "Wait 30" } };
    for (const auto& c : cases) {
        rig.themes.CurrentTheme.explodedelaybetweenframes = c.delay;
        rig.pump.calls.clear();
        rig.renderer.AnimateLineExplosion(2, 0);
        EXPECT_EQ(rig.pump.calls, std::vector<std::string>(5, c.wait));
    }
}

TEST_F(AnimationsTest, LineExplosionStopsDrawingWhenItsSheetsAreReleased)
{
    const struct {
        const char* name;
        std::function<void()> release;
    } cases[] = {
        { "theme freed", [&] { FreeAllImages(rig.images); } },
        { "theme being rebuilt", [&] { rig.images.rebuilding = true; } },
        { "mask replaced", [&] { rig.images.explodeMask = testing::maskOf(*rig.images.explode); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The theme is rebuilt for each case, since the case before released its sheets.
        testing::makeTypeOneTheme(rig.themes.CurrentTheme, rig.images);
        shown[1].frames.clear();
        int waits = 0;
        rig.pump.duringYield = [&] {
            // The release comes in the second wait, after two frames, so the third frame has
            // nothing to draw from.
            if (++waits == 2)
                c.release();
        };
        rig.renderer.AnimateLineExplosion(1, 5);
        EXPECT_EQ(shown[1].frames.size(), 2u);
        EXPECT_FALSE(rig.animations[1].ExplodeRunning);
    }
    // Nothing to draw from at all: the field is left alone, and the flag does not stay set.
    FreeAllImages(rig.images);
    rig.images.rebuilding = false;
    rig.pump.duringYield = nullptr;
    shown[1].frames.clear();
    rig.renderer.AnimateLineExplosion(1, 5);
    EXPECT_TRUE(shown[1].frames.empty());
    EXPECT_FALSE(rig.animations[1].ExplodeRunning);
}

TEST_F(AnimationsTest, DoorFrameShowsEachDoorsInnerPartSlidingInFromItsEdge)
{
    const struct {
        int width;
        std::vector<std::pair<int, const char*>> row; // x, what shows there
    } cases[] = {
        { 0, { { 0, "Background1" }, { 191, "Background1" } } },
        { 8, { { 0, "Background1" }, { 191, "Background1" } } }, // only the doors' white parts are in
        { 104,
            { { 0, "LeftDoor88" }, { 7, "LeftDoor95" }, { 8, "Background1" }, { 183, "Background1" },
                { 184, "RightDoor96" }, { 191, "RightDoor103" } } },
        { 192, { { 0, "LeftDoor0" }, { 95, "LeftDoor95" }, { 96, "RightDoor96" }, { 191, "RightDoor191" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        shown[2].frames.clear();
        rig.renderer.DrawDoorFrame(2, c.width);
        ASSERT_EQ(shown[2].frames.size(), 1u);
        for (const auto& [x, expected] : c.row)
            EXPECT_EQ(name(shown[2].frames[0], x, 200), expected) << x;
    }
    // The last frame of closing doors is what a field behind closed doors shows.
    rig.options.doors = true;
    rig.renderer.DrawField(1);
    // Field 2's last frame, with doors fully shut at 192 pixels, equals field 1 drawn with the
    // doors option on.
    EXPECT_EQ(shown[2].frames.back().image(), rig.field(1).image());
}

TEST_F(AnimationsTest, PreviewDoorsCloseInTwentyFourStepsAndOpenAgain)
{
    // The doors must count as open, or closing is ignored.
    rig.animations[3].Doors.Open = true;
    rig.renderer.DrawFieldBackgroundFrame();
    int presses = 0;
    rig.pump.duringYield = [&] {
        if (++presses == 5) {
            rig.renderer.AnimateCloseDoor(); // pressed again while closing: ignored
            rig.renderer.AnimateOpenDoor(); // the doors count as open: ignored too
        }
    };
    rig.renderer.AnimateCloseDoor();
    // Each step adds 8 pixels: frame i covers 8 x (i + 1), so frame 11 covers 96, frame 12 covers
    // 104 and frame 23 covers all 192.
    ASSERT_EQ(shown[3].frames.size(), 24u);
    EXPECT_EQ(rig.pump.calls, std::vector<std::string>(24, "Yield"));
    EXPECT_EQ(name(shown[3].frames[11], 0, 100), "Background2"); // 96 pixels: the white halves
    EXPECT_EQ(name(shown[3].frames[12], 0, 100), "LeftDoor88"); // 104 pixels
    EXPECT_EQ(name(shown[3].frames[23], 10, 100), "LeftDoor10");
    EXPECT_EQ(name(shown[3].frames[23], 100, 100), "RightDoor100");
    EXPECT_FALSE(rig.animations[3].Doors.Open);
    EXPECT_FALSE(rig.animations[3].Doors.Closing);

    rig.pump.duringYield = nullptr;
    rig.pump.calls.clear();
    shown[3].frames.clear();
    rig.renderer.AnimateCloseDoor();
    EXPECT_TRUE(shown[3].frames.empty()) << "already closed";

    rig.renderer.AnimateOpenDoor();
    ASSERT_EQ(shown[3].frames.size(), 24u);
    EXPECT_TRUE(rig.pump.calls.empty()) << "opening is paced by drawing alone";
    // Opening starts at 184 pixels: the left door's columns 8 to 95 at x 0 to 87. It shrinks by 8
    // a step, reaching 184 - 8 x 23 = 0 at the last frame.
    EXPECT_EQ(name(shown[3].frames[0], 0, 100), "LeftDoor8");
    EXPECT_EQ(name(shown[3].frames[0], 191, 100), "RightDoor183");
    EXPECT_EQ(name(shown[3].frames[23], 0, 100), "Background2");
    EXPECT_EQ(name(shown[3].frames[23], 191, 100), "Background2");
    EXPECT_TRUE(rig.animations[3].Doors.Open);
    EXPECT_FALSE(rig.animations[3].Doors.Opening);
    shown[3].frames.clear();
    rig.renderer.AnimateOpenDoor();
    EXPECT_TRUE(shown[3].frames.empty()) << "already open";
}

TEST_F(AnimationsTest, PreviewDoorsStopDrawingWhenThePreviewIsDropped)
{
    rig.animations[3].Doors.Open = true;
    int yields = 0;
    rig.pump.duringYield = [&] {
        if (++yields == 3)
            rig.preview = PreviewPictures(); // the preview window is unloaded
    };
    rig.renderer.AnimateCloseDoor();
    EXPECT_EQ(shown[3].frames.size(), 2u);
    EXPECT_FALSE(rig.animations[3].Doors.Open);
    EXPECT_FALSE(rig.animations[3].Doors.Closing);
}

TEST_F(AnimationsTest, SmallInternetDoorClosesAndOpensFourPixelsAStep)
{
    PreviewPictures& preview = rig.preview;
    preview.InetDoorOpen = true;
    const int64_t start = rig.game.clock.nowMs();
    rig.renderer.AnimateInternetCloseDoor();
    // Closing takes 23 steps of 30 ms, opening 24 steps of 50 ms.
    EXPECT_EQ(rig.game.clock.nowMs() - start, 23 * 30);
    ASSERT_EQ(boardShown.frames.size(), 23u);
    const Surface& first = boardShown.frames.front();
    // The top part slides down from above, showing rows 88 and 89 at y 0 and 1 in the first frame.
    // In the second frame, y 5 shows row 89, so the top part has grown by 4 to 6 pixels, while the
    // bottom part shows row 90 at y 174.
    EXPECT_EQ(name(first, 5, 0), "InternetDoor88");
    EXPECT_EQ(name(first, 5, 1), "InternetDoor89");
    EXPECT_EQ(name(first, 5, 2), "InternetBackground1");
    EXPECT_EQ(name(first, 5, 175), "InternetBackground1");
    const Surface& second = boardShown.frames[1];
    EXPECT_EQ(name(second, 5, 5), "InternetDoor89");
    EXPECT_EQ(name(second, 5, 174), "InternetDoor90");
    EXPECT_EQ(name(second, 5, 173), "InternetBackground1");
    const Surface& closed = boardShown.frames.back();
    for (int y : { 0, 89, 90, 175 })
        EXPECT_EQ(name(closed, 5, y), "InternetDoor" + std::to_string(y));
    EXPECT_FALSE(preview.InetDoorOpen);
    EXPECT_FALSE(preview.InetDoorClosing);

    boardShown.frames.clear();
    rig.renderer.AnimateInternetCloseDoor();
    EXPECT_TRUE(boardShown.frames.empty()) << "already closed";

    const int64_t opening = rig.game.clock.nowMs();
    rig.renderer.AnimateInternetOpenDoor();
    EXPECT_EQ(rig.game.clock.nowMs() - opening, 24 * 50);
    ASSERT_EQ(boardShown.frames.size(), 24u);
    for (int y : { 0, 89, 90, 175 })
        EXPECT_EQ(name(boardShown.frames.front(), 5, y), "InternetDoor" + std::to_string(y));
    for (int y : { 0, 89, 90, 175 })
        EXPECT_EQ(name(boardShown.frames.back(), 5, y), "InternetBackground1");
    EXPECT_TRUE(preview.InetDoorOpen);
    EXPECT_FALSE(preview.InetDoorOpening);

    boardShown.frames.clear();
    rig.renderer.AnimateInternetOpenDoor();
    EXPECT_TRUE(boardShown.frames.empty()) << "already open";

    // Behind a shut door the small field shows the whole door picture.
    preview.InetDoorOpen = false;
    rig.renderer.DrawInternetBackground();
    EXPECT_EQ(name(rig.pictures.picInetPreview.canvas(), 5, 100), "InternetDoor100");

    // A door picture that is dropped ends the drawing; the door still ends open.
    rig.pump.duringYield = [&] { preview.picInetDoor.reset(); };
    boardShown.frames.clear();
    rig.renderer.AnimateInternetOpenDoor();
    // No frame is drawn at all; the door flags still end as though opening had finished.
    EXPECT_TRUE(boardShown.frames.empty());
    EXPECT_TRUE(preview.InetDoorOpen);
    EXPECT_FALSE(preview.InetDoorOpening);
}

TEST_F(AnimationsTest, PreviewExplosionUsesThePreviewThemesFrameCount)
{
    std::vector<bool> running;
    rig.hooks.onPreview = [&] { running.push_back(rig.animations[3].ExplodeRunning); };
    rig.renderer.PreviewExplode();
    // One sound from the preview theme, then one preview hook for each of the three frames, all on
    // field 3.
    EXPECT_EQ(rig.hooks.calls,
        (std::vector<std::string>{ "PlaySoundFile bang.wav", "GenerateThemePreview 3",
            "GenerateThemePreview 3", "GenerateThemePreview 3" }));
    // Each frame is a yield followed by a 40 ms wait.
    EXPECT_EQ(rig.pump.calls,
        (std::vector<std::string>{ "Yield", "Wait 40", "Yield", "Wait 40", "Yield", "Wait 40" }));
    ASSERT_EQ(shown[3].frames.size(), 3u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(name(shown[3].frames[size_t(i - 1)], 100, 300), "Explosion" + std::to_string(i));
    EXPECT_EQ(running, std::vector<bool>(3, true));
    EXPECT_FALSE(rig.animations[3].ExplodeRunning);

    // Generating the preview anew drops the pictures: the test explosion draws no more.
    shown[3].frames.clear();
    int previews = 0;
    rig.hooks.onPreview = [&] {
        if (++previews == 2)
            rig.preview = PreviewPictures();
    };
    rig.renderer.PreviewExplode();
    // The preview is dropped at the second preview hook, so only the first frame is recorded.
    EXPECT_EQ(shown[3].frames.size(), 1u);
    EXPECT_FALSE(rig.animations[3].ExplodeRunning);
}

} // namespace
} // namespace kalvon
