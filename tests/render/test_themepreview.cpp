// The theme page's preview: what the preview field, the small internet field, the windows and
// the sample rows show from the preview pictures, the preview timer's steps on the fake clock,
// and the pictures built from a theme's files.

#include "previewthemefiles.h"
#include "recordingthemewindow.h"
#include "render/sheetloaders.h"
#include "render/themeloader.h"
#include "render/themepaths.h"
#include "render/themepreview.h"
#include "renderrig.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::FrameRecorder;
using testing::pixelName;
using testing::RenderRig;
using testing::ScratchFolder;
using testing::ThemePicture;
using testing::themePixel;

// Names the canvas pixel at (x, y) so expectations read as the picture and frame it came from.
std::string at(const PictureBox& box, int x, int y)
{
    return pixelName(box.canvas().pixel(x, y));
}

class ThemePreviewTest : public ::testing::Test {
protected:
    // A type-one preview theme with two block frames, still frame 1 and current frame 2, so the
    // still and current frames differ. Its animate flags differ across normal, special, internet
    // normal and internet special tiles, matching the first test's four columns.
    ThemePreviewTest()
    {
        ThemeRecord& t = rig.themes.PreviewTheme;
        t.themetype = 1;
        t.blocks.framecount = 2;
        t.blocks.stillframe = 1;
        rig.preview.frames.blocks.frame = 2;
        t.blktransparency = true;
        t.animateblocks = true;
        t.animatespecials = false;
        t.animateinetblocks = false;
        t.animateinetspecials = true;
        t.background.framecount = 3;
        t.background.stillframe = 2;
        t.internetBackground.framecount = 2;
        t.internetBackground.stillframe = 1;
        t.nextBlocks.framecount = 4;
        t.nextBlocks.stillframe = 2;
        t.specialWindow.framecount = 2;
        t.specialWindow.stillframe = 1;
        // Record every frame shown in field 3, its next-piece window and the first specials
        // window.
        rig.pictures.picField[3].setViewer(&fieldShown);
        rig.pictures.picNextPiece[3].setViewer(&nextShown);
        rig.pictures.picSpecials[0].setViewer(&specialShown);
    }

    PictureBox& field() { return rig.pictures.picField[3]; }
    // Begins and then completes the opening of field 3's doors, so the field shows what lies
    // behind them.
    void openDoors()
    {
        rig.animations[3].Doors.beginOpen();
        rig.animations[3].Doors.opened();
    }

    RenderRig rig;
    // Built from the rig's parts, so it must stay declared after the rig.
    ThemePreview preview{ ThemePreviewContext{
        rig.animations, rig.themes, rig.preview, rig.pictures, rig.renderer, rig.game.clock } };
    FrameRecorder fieldShown, nextShown, specialShown;
};

TEST_F(ThemePreviewTest, ShutDoorsCoverTheFieldAndTheSamplesShowTheStillOrCurrentFrame)
{
    PreviewChecks& checks = rig.preview.checks;
    const struct {
        const char* name;
        bool animate;
        const char* normal; // a normal tile: animateblocks is set
        const char* special; // a special tile: animatespecials is not
        const char* internetNormal; // animateinetblocks is not set
        const char* internetSpecial; // animateinetspecials is
    } cases[] = {
        { "animation off: the still frame", false, "T2f0", "T8f0", "t3f0", "t20f0" },
        { "animation on: the current frame where the theme animates", true, "T2f1", "T8f0", "t3f0", "t20f1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        checks.blocks = c.animate;
        // Field 3 has shut doors unless a test opens them, so the door pictures are drawn.
        preview.GenerateThemePreview(3);
        EXPECT_EQ(at(field(), 10, 100), "LeftDoor10");
        EXPECT_EQ(at(field(), 150, 100), "RightDoor150");
        // Tiles are 16 pixels wide, so x = 2*16+8 is the middle of tile 2. With animation off the
        // still frame 1 shows as f0; with it on the current frame 2 shows as f1, but only where
        // the theme's animate flag is set.
        EXPECT_EQ(at(rig.pictures.picBlkPreview, 2 * 16 + 8, 8), c.normal);
        EXPECT_EQ(at(rig.pictures.picBlkPreview, 2 * 16 + 1, 1), "B")
            << "masked: the white corner shows through";
        EXPECT_EQ(at(rig.pictures.picSpecPreview, 2 * 16 + 8, 8), c.special); // tile 8: row 1, column 2
        // Internet cells are 8 pixels, so (3*8+6, 6) is cell 3 and (8*8+6, 8+6) is column 8 of row
        // 1. That makes cell 20, which gives 12 cells to a row.
        EXPECT_EQ(at(rig.pictures.picInetBlkPreview, 3 * 8 + 6, 6), c.internetNormal);
        EXPECT_EQ(at(rig.pictures.picInetBlkPreview, 8 * 8 + 6, 8 + 6), c.internetSpecial); // cell 20
        EXPECT_EQ(at(rig.pictures.picInetBlkPreview, 8 * 8 + 1, 8 + 1), "W") << "internet cells are copied";
    }
    // The last frame handed to the field's viewer also shows the shut doors.
    ASSERT_FALSE(fieldShown.frames.empty());
    EXPECT_EQ(pixelName(fieldShown.frames.back().pixel(10, 100)), "LeftDoor10");
}

TEST_F(ThemePreviewTest, OpenDoorsShowTheBackgroundTheTestBombAndOnRequestTheBlocks)
{
    openDoors();
    rig.renderer.StartPreviewBomb();
    // The shown name counts one past Frame, so Frame 3 appears as Bomb4.
    rig.animations[3].Bombs[1].Frame = 3;
    preview.GenerateThemePreview(3);
    EXPECT_EQ(at(field(), 100, 300), "Background2") << "the still frame";
    EXPECT_EQ(at(field(), 100, 100), "Bomb4") << "frame 3 of the strip, at cell (4, 4)";
    EXPECT_EQ(at(field(), 65, 65), "Background2") << "the bomb's white corner";
    EXPECT_EQ(at(field(), 100, 130), "Background2");
    EXPECT_EQ(at(field(), 8, 8), "Background2");

    // With this check set, the sample blocks are drawn over the background.
    rig.preview.checks.blocksOnBackground = true;
    preview.GenerateThemePreview(3);
    EXPECT_EQ(at(field(), 8, 8), "T0f0") << "the normal blocks in field row 0";
    EXPECT_EQ(at(field(), 3 * 16 + 8, 3 * 16 + 8), "T21f0") << "the specials in rows 1 to 3";
    // Column 6 of row 0 shows background, so the normal row ends before it.
    EXPECT_EQ(at(field(), 6 * 16 + 8, 8), "Background2");

    // A frame past the bomb strip draws nothing.
    rig.animations[3].Bombs[1].Frame = 16;
    // A five-frame strip replaces the bomb picture, and Frame 16 lies beyond it, so the bomb draws
    // nothing.
    rig.preview.picBomb = testing::frameStrip(testing::Area::Bomb, 64, 64, 5, true);
    rig.preview.picBombMask = testing::maskOf(*rig.preview.picBomb);
    preview.GenerateThemePreview(3);
    EXPECT_EQ(at(field(), 100, 100), "Background2");
}

TEST_F(ThemePreviewTest, TypeZeroThemesDrawFromTheSkin)
{
    ThemeRecord& t = rig.themes.PreviewTheme;
    t.themetype = 0;
    t.blktransparency = false;
    // The skin's special window lies at (288, 0), of which the skin holds three columns.
    testing::fillRect(*rig.preview.picBlocks, 288, 0, 3, 16, testing::areaColor(testing::Area::SkinNext, 7));
    openDoors();
    // Opens the small internet board so the skin is drawn there too.
    rig.preview.InetDoorOpen = true;
    rig.preview.checks.blocksOnBackground = true;
    preview.GenerateThemePreview(3);
    preview.DrawPreviewInternetCells();
    preview.DrawNextPieceBackground();

    EXPECT_EQ(at(field(), 100, 300), "SkinField0");
    // With blktransparency false the skin tile is copied whole, so its corner shows the tile
    // rather than the field behind it.
    EXPECT_EQ(at(field(), 1, 1), "S0") << "an opaque skin is copied";
    EXPECT_EQ(at(rig.pictures.picSpecPreview, 3 * 16 + 8, 2 * 16 + 8), "S21");
    EXPECT_EQ(at(rig.pictures.picInetBlkPreview, 8 + 4, 8 + 4), "s13");
    EXPECT_EQ(at(rig.pictures.picInetPreview, 8 + 4, 8 + 4), "s13");
    EXPECT_EQ(at(rig.pictures.picInetPreview, 50, 100), "SkinBoard0");
    EXPECT_EQ(at(rig.pictures.picNextPiece[3], 40, 40), "B") << "a type-0 next-piece window stays empty";
    // The special window's picture is drawn from the skin only when specialwindowpic is set;
    // otherwise the window stays blank.
    for (bool picture : { true, false }) {
        t.specialwindowpic = picture;
        preview.DrawSpecialWindowBackground();
        EXPECT_EQ(at(rig.pictures.picSpecials[0], 1, 8), picture ? "SkinNext7" : "B");
    }
}

TEST_F(ThemePreviewTest, NothingIsDrawnOnTheFieldWhileItsExplosionRuns)
{
    openDoors();
    // A marker colour that any drawing would overwrite.
    field().canvas().fill(0xff010203);
    rig.animations[3].ExplodeRunning = true;
    preview.GenerateThemePreview(3);
    preview.stepPreview();
    EXPECT_EQ(field().canvas().pixel(100, 100), 0xff010203u);
    EXPECT_TRUE(fieldShown.frames.empty());
    // The small internet field is drawn from its door because InetDoorOpen is not set.
    EXPECT_EQ(at(rig.pictures.picInetPreview, 50, 100), "InternetDoor100") << "the small field is drawn";
}

TEST_F(ThemePreviewTest, TimerStepsEachSetAtItsOwnDelayWhileItsBoxIsChecked)
{
    ThemeRecord& t = rig.themes.PreviewTheme;
    PreviewChecks& checks = rig.preview.checks;
    t.background.animated = true;
    t.internetBackground.animated = true;
    t.nextBlocks.animated = true;
    t.specialWindow.animated = true;
    t.nextBlocks.delaybetweenframes = 30;
    t.specialWindow.delaybetweenframes = 20;
    t.internetBackground.delaybetweenframes = 40;
    t.background.delaybetweenframes = 50;
    t.blocks.delaybetweenframes = 20;
    rig.preview.frames.nextBlocks.frame = 1;
    rig.preview.frames.specialWindow.frame = 1;
    rig.preview.frames.internetBackground.frame = 1;
    rig.preview.frames.background.frame = 1;
    rig.preview.frames.blocks.frame = 5; // past its two frames: back to 1 at the first step
    // Every set's delay counts from the same instant.
    const int64_t start = rig.game.clock.nowMs();
    for (int64_t* last : { &rig.preview.frames.nextBlocks.lastStep,
             &rig.preview.frames.specialWindow.lastStep, &rig.preview.frames.internetBackground.lastStep,
             &rig.preview.frames.background.lastStep, &rig.preview.frames.blocks.lastStep })
        *last = start;
    checks = { true, true, true, true, true, false };
    checks.internetBackground = false; // its set stands still

    std::vector<std::string> frames;
    // Each tick moves the clock 10 ms before stepping. At tick 4 (40 ms) the special window wraps
    // from 2 to 1 while the blocks go from 1 to 2.
    for (int tick = 1; tick <= 10; ++tick) {
        rig.game.clock.advance(10);
        preview.stepPreview();
        frames.push_back(std::to_string(rig.preview.frames.nextBlocks.frame)
            + std::to_string(rig.preview.frames.specialWindow.frame)
            + std::to_string(rig.preview.frames.internetBackground.frame)
            + std::to_string(rig.preview.frames.background.frame)
            + std::to_string(rig.preview.frames.blocks.frame));
    }
    // next every 30 ms (4 frames), special every 20 (2), internet never, background every 50
    // (3), blocks every 20 (2, from 5 to 1).
    EXPECT_EQ(frames,
        (std::vector<std::string>{
            "11115", "12111", "22111", "21112", "21122", "32121", "32121", "31122", "41122", "42131" }));
    // The next window steps at 30, 60 and 90 ms, giving three frames; the special window steps
    // every 20 ms up to 100, giving five.
    EXPECT_EQ(nextShown.frames.size(), 3u) << "the next-piece window is drawn when it steps";
    EXPECT_EQ(specialShown.frames.size(), 5u);
    EXPECT_EQ(pixelName(nextShown.frames.back().pixel(40, 40)), "NextWindow4");
    EXPECT_EQ(pixelName(specialShown.frames.back().pixel(40, 8)), "SpecialWindow2");

    // The special window counts from the end when reversed, and shows its still frame when
    // unchecked.
    t.specialWindow.reverseanimation = true;
    // Reversed with two frames, frame 1 shows picture 2, counted from the end.
    rig.preview.frames.specialWindow.frame = 1;
    preview.DrawSpecialWindowBackground();
    EXPECT_EQ(at(rig.pictures.picSpecials[0], 40, 8), "SpecialWindow2");
    // Unchecked, the window shows its still frame whatever the current frame.
    checks.specialWindow = false;
    t.specialWindow.stillframe = 1;
    preview.DrawSpecialWindowBackground();
    EXPECT_EQ(at(rig.pictures.picSpecials[0], 40, 8), "SpecialWindow1");
    // Checked but not animated, it still shows the still frame, ignoring current frame 2.
    t.specialWindow.animated = false;
    checks.specialWindow = true;
    rig.preview.frames.specialWindow.frame = 2;
    preview.DrawSpecialWindowBackground();
    EXPECT_EQ(at(rig.pictures.picSpecials[0], 40, 8), "SpecialWindow1")
        << "a still special window: its still frame";
}

TEST_F(ThemePreviewTest, TestBombStepsEveryTwentyMillisecondsUpToSixteenThenEnds)
{
    openDoors();
    const BombAnimation& bomb = rig.animations[3].Bombs[1];
    rig.renderer.StartPreviewBomb();
    std::vector<std::string> shown;
    // Reads the field after each step, then advances 10 ms, so each bomb frame is seen on two
    // ticks. Sixteen frames take 32 ticks, the 33rd shows background, and the loop ends once the
    // bomb turns inactive.
    for (int tick = 0; tick < 40 && bomb.Active; ++tick) {
        preview.stepPreview();
        shown.push_back(at(field(), 100, 100));
        rig.game.clock.advance(10);
    }
    std::vector<std::string> expected;
    for (int frame = 1; frame <= 16; ++frame) {
        expected.push_back("Bomb" + std::to_string(frame + 1));
        expected.push_back("Bomb" + std::to_string(frame + 1));
    }
    expected.push_back("Background2");
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(bomb.Active);
    EXPECT_EQ(bomb.Frame, 17) << "the preview's counter ends one past the last frame shown";
}

TEST_F(ThemePreviewTest, TimerLeavesTheFieldsToTheirDoorAnimations)
{
    const struct {
        const char* name;
        bool* flag;
        bool fieldDrawn, boardDrawn;
    } cases[] = {
        { "field doors closing", &rig.animations[3].Doors.Closing, false, true },
        { "field doors opening", &rig.animations[3].Doors.Opening, false, true },
        { "internet door closing", &rig.preview.InetDoorClosing, true, false },
        { "internet door opening", &rig.preview.InetDoorOpening, true, false },
    };
    FrameRecorder boardShown;
    // Records what the timer draws on the small internet board.
    rig.pictures.picInetPreview.setViewer(&boardShown);
    // While a field's doors move, the timer leaves that field alone but still draws the other one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *c.flag = true;
        fieldShown.frames.clear();
        boardShown.frames.clear();
        preview.stepPreview();
        EXPECT_EQ(!fieldShown.frames.empty(), c.fieldDrawn);
        EXPECT_EQ(!boardShown.frames.empty(), c.boardDrawn);
        *c.flag = false;
    }
}

// The pictures built from theme files.
class PreviewLoaderTest : public ::testing::Test {
protected:
    // Loads into the preview record with "preview\\", then builds the preview pictures from the
    // files folder, and returns the preview theme's name.
    Bytes load(const testing::ThemeFileSet& theme)
    {
        ThemeLoading loading{ rig.themes, dialogs, window, { temp.path(), files.path() } };
        EXPECT_EQ(
            LoadTheme(loading, theme.kvx, rig.themes.PreviewTheme, rig.themes.PreviewSounds, "preview\\"),
            ThemeLoadResult::Loaded);
        preview.loadpreview(window, files.path());
        return rig.themes.PreviewTheme.name;
    }
    static std::string pixel(const Sheet& sheet, int x, int y)
    {
        // An empty sheet reads as "null", so a missing picture fails with a clear value.
        return sheet ? themePixel(sheet->pixel(x, y)) : "null";
    }

    ScratchFolder files, temp;
    testing::ScriptedDialogs dialogs;
    testing::RecordingThemeWindow window;
    RenderRig rig;
    ThemePreview preview{ ThemePreviewContext{
        rig.animations, rig.themes, rig.preview, rig.pictures, rig.renderer, rig.game.clock } };
};

TEST_F(PreviewLoaderTest, TypeOneThemeBuildsEveryStripWithAMissingFrameRepeatingTheOneBefore)
{
    EXPECT_EQ(load(testing::writeTypeOneTheme(files, 1, true)), "Theme 1");
    const PreviewPictures& p = rig.preview;
    ASSERT_EQ(p.picBack.size(), 3u);
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_EQ(pixel(p.picBack[size_t(frame - 1)], 191, 351), "1 Background " + std::to_string(frame));
    EXPECT_EQ(pixel(p.picAniBlocks, 50, 80 + 40), "1 Blocks 2");
    EXPECT_EQ(pixel(p.picInetBG, 50, 176 + 100), "1 InternetBackground 2");
    EXPECT_EQ(pixel(p.picNextBlk, 40, 77 + 40), "1 NextWindow 2");
    EXPECT_EQ(pixel(p.picSpecwin, 40, 16 + 8), "1 SpecialWindow 2");
    EXPECT_EQ(pixel(p.picExplosion, 100, 3 * 64 + 30), "1 Explosion 4");
    EXPECT_EQ(pixel(p.picBomb, 30, 3 * 64 + 30), "1 Bomb 4");
    EXPECT_EQ(pixel(p.picBomb, 30, 4 * 64 + 30), "1 Bomb 4") << "frame 5 is missing: frame 4 again";
    EXPECT_EQ(pixel(p.picBomb, 30, 16 * 64 + 30), "1 Bomb 17");
    EXPECT_EQ(pixel(p.picBombMask, 1, 1), "#000000") << "the bomb's white corner is transparent";
    EXPECT_EQ(pixel(p.picDoor, 100, 100), "1 LeftDoor");
    EXPECT_EQ(pixel(p.picDoor2, 100, 100), "1 RightDoor");
    EXPECT_EQ(pixel(p.picInetDoor, 50, 100), "1 InternetDoor");
    EXPECT_EQ(pixel(p.picWarning, 50, 50), "1 Warning");
    // A type-one theme builds no skin sheet.
    EXPECT_FALSE(p.picBlocks);
    EXPECT_EQ(themePixel(rig.pictures.picLeds[0].canvas().pixel(2, 300)), "1 Led");
    EXPECT_EQ(rig.preview.frames.blocks.frame, 2) << "the blocks start at their starting frame";
    EXPECT_EQ(rig.preview.frames.internetBackground.frame, 2);
    EXPECT_EQ(rig.preview.frames.nextBlocks.frame, 1) << "the next-piece window's starting frame";
    // The archive was unpacked under preview/ in the temp folder.
    EXPECT_TRUE(std::filesystem::exists(temp / "preview" / "bg1.bmp")) << "the archive went to preview/";
}

TEST_F(PreviewLoaderTest, TypeZeroThemeBuildsTheSkinAndNoStrips)
{
    // A type-one theme is loaded first, so any strip it left behind would show in the checks
    // below.
    load(testing::writeTypeOneTheme(files, 1));
    EXPECT_EQ(load(testing::writeTypeZeroTheme(files, 2)), "Skin 2");
    const PreviewPictures& p = rig.preview;
    EXPECT_EQ(pixel(p.picBlocks, 100, 100), "2 Skin");
    // The mask of the whole skin is white at this point.
    EXPECT_EQ(pixel(p.picMBlock, 100, 100), "#ffffff") << "the skin's mask";
    EXPECT_TRUE(p.picBack.empty());
    // A type-zero load clears every strip built by the type-one load before it.
    EXPECT_FALSE(p.picAniBlocks || p.picInetBG || p.picNextBlk || p.picSpecwin);
    EXPECT_EQ(pixel(p.picDoor, 100, 100), "2 LeftDoor");
    EXPECT_EQ(pixel(p.picExplosion, 100, 30), "2 Explosion 1");
}

// Pictures and sounds browsed outside the archive in the editor are stored as absolute names:
// a name that is an absolute path to an existing file is taken as it stands, by the game's
// loader and sheets and by the preview alike. One that names no file is looked up in the
// unpacked archive as before.
TEST_F(PreviewLoaderTest, NamesThatAreAbsolutePathsToExistingFilesAreTakenAsTheyStand)
{
    // Theme 1's archive holds its own pictures; pictures in theme 2's colours lie outside it.
    testing::writeTypeOneTheme(files, 1);
    // Pictures in theme 2's colours, placed outside the archive so their colour shows which file
    // was read.
    for (int frame = 1; frame <= 3; ++frame)
        files.write("outside/obg" + std::to_string(frame) + ".bmp",
            testing::bmpBytes(192, 352, testing::themeColor(2, ThemePicture::Background, frame)));
    files.write(
        "outside/Warn.bmp", testing::bmpBytes(192, 64, testing::themeColor(2, ThemePicture::Warning)));
    // A marker colour for the outside misc image, compared as a raw pixel.
    constexpr QRgb kOutsideMisc = 0xff123456;
    files.write("outside/misc.bmp", testing::bmpBytes(576, 470, kOutsideMisc));
    files.write("outside/start.wav", "RIFF");
    files.write("outside/music.ogg", "OggS");
    const Bytes outside = (files / "outside").native() + "/";
    // The warning is named in a different case from the file on disk, and the high-score name
    // points at a file that does not exist.
    const std::string kvx = files
                                .write("outside.kvx",
                                    testing::typeOneKeysOf(1)
                                        .set("bgfilename", outside + "obg")
                                        .set("warning", outside + "WARN.bmp") // another case
                                        .set("ifacemisc", outside + "misc.bmp")
                                        .set("ifacehighscore", outside + "gone.bmp") // no such file
                                        .set("startgame", outside + "start.wav")
                                        .set("midi", outside + "music.ogg")
                                        .text())
                                .string();

    // The game's theme.
    ThemeLoading loading{ rig.themes, dialogs, window, { temp.path(), files.path() } };
    ASSERT_EQ(LoadTheme(loading, kvx, rig.themes.CurrentTheme, rig.themes.ThemeSounds, ""),
        ThemeLoadResult::Loaded);
    const ThemeRecord& current = rig.themes.CurrentTheme;
    // The game's sheets are built from the current theme, then the interface images from its theme
    // folder.
    SheetLoading sheets{ rig.images, rig.themes.CurrentTheme, rig.images.frames, window, files.path() };
    BuildThemeImages(sheets);
    LoadInterfaceImages(sheets, current.themefolder);
    // The background is one tall sheet with 352 rows per frame, so frame 2 is read at y = 352 +
    // 100.
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_EQ(pixel(rig.images.background, 100, (frame - 1) * 352 + 100),
            "2 Background " + std::to_string(frame));
    EXPECT_EQ(pixel(rig.images.warning, 50, 50), "2 Warning");
    // Reads 0 if the misc image was not built, which cannot match the marker.
    EXPECT_EQ(rig.images.interfaceMisc ? rig.images.interfaceMisc->pixel(300, 300) : 0u, kOutsideMisc);
    // Keys that were not changed still come from the unpacked archive.
    EXPECT_EQ(pixel(rig.images.blocks, 50, 40), "1 Blocks 1") << "the archive's own pictures";
    EXPECT_EQ(rig.themes.ThemeSounds[size_t(SoundSlot::StartGame)].native(), outside + "start.wav");
    EXPECT_EQ(rig.themes.ThemeMusic.native(), outside + "music.ogg");
    // A full path that names no file stays the path the theme names, never glued to the folder.
    EXPECT_EQ(current.ifacehighscore.native(), outside + "gone.bmp");

    // The same theme in the preview, whose timer steps through the frames built here.
    rig.themes.ThemeMusic.clear();
    // A file set built from the theme path alone.
    EXPECT_EQ(load({ kvx }), "Theme 1");
    const PreviewPictures& p = rig.preview;
    ASSERT_EQ(p.picBack.size(), 3u);
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_EQ(pixel(p.picBack[size_t(frame - 1)], 100, 100), "2 Background " + std::to_string(frame));
    EXPECT_EQ(pixel(p.picWarning, 50, 50), "2 Warning");
    EXPECT_EQ(pixel(p.picAniBlocks, 50, 40), "1 Blocks 1");
    EXPECT_EQ(rig.themes.PreviewSounds[size_t(SoundSlot::StartGame)].native(), outside + "start.wav");
    // The music was cleared just before, so this path comes from the preview load itself.
    EXPECT_EQ(rig.themes.ThemeMusic.native(), outside + "music.ogg");
    EXPECT_TRUE(dialogs.calls.empty());
}

} // namespace
} // namespace kalvon
