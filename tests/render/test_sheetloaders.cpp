/*
 * Checks the sheet loaders against BMP files written into a scratch folder. It covers each sheet's
 * size, which picture lands at which pixel, when masks and starting frames are made, and which
 * file names are reported to a recording theme window. Each test fills the fixture's ThemeRecord,
 * writes pictures, calls loaders through the shared SheetLoading, then reads pixels back from
 * ThemeImages. Frame sets stack their frames downwards into one sheet with five spare rows, and a
 * missing file reuses the picture before it. Masks read black over a picture's white area and
 * white where the picture is opaque.
 */
#include "recordingthemewindow.h"
#include "render/sheetloaders.h"
#include "render/themepaths.h"
#include "support/scratchfolder.h"
#include "themefixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::bmpBytes;
using testing::RecordingThemeWindow;
using testing::ScratchFolder;

// Opaque colours unlike both kBlackPixel and kWhitePixel, so a sampled pixel shows which picture
// it came from.
constexpr QRgb kRed = 0xffc00000;
constexpr QRgb kGreen = 0xff00c000;
constexpr QRgb kBlue = 0xff0000c0;

class SheetLoadersTest : public ::testing::Test {
protected:
    // The body runs after every member is built. The theme folder becomes the scratch folder's
    // name prefix, which file names are appended to. The window is pointed at the images so it can
    // read them whenever a file is shown (see rebuildingWhenShown below).
    SheetLoadersTest()
    {
        theme.themefolder = namePrefix(folder.path());
        window.images = &images;
    }

    // Writes a BMP of the given size in one colour. whiteWidth by whiteHeight sizes a white area,
    // and the mask checks below find (0, 0) inside it.
    void picture(
        const std::string& name, int width, int height, QRgb color, int whiteWidth = 0, int whiteHeight = 0)
    {
        folder.write(name, bmpBytes(width, height, color, whiteWidth, whiteHeight));
    }

    // An empty sheet gives (-1, -1), which matches no real size, so a sheet that was never made
    // fails the size check instead of being dereferenced.
    static std::pair<int, int> size(const Sheet& sheet)
    {
        return sheet ? std::pair{ sheet->width(), sheet->height() } : std::pair{ -1, -1 };
    }

    ScratchFolder folder;
    ThemeImages images;
    ThemeRecord theme;
    RecordingThemeWindow window;
    // Declared last, so the images, record, frames, window and folder it is built from already
    // exist when it is constructed.
    SheetLoading loading{ images, theme, images.frames, window, folder.path() };
};

TEST_F(SheetLoadersTest, FrameSetSheetIsFramesTimesFrameHeightPlusFiveHigh)
{
    using R = ThemeRecord;
    using I = ThemeImages;
    // One row per loader: how to reach its frame count in the record, the sheets it fills, the
    // expected size, and how many file names it reports. No pictures are written, so every frame's
    // file is missing, yet each frame is still reported.
    const struct {
        const char* name;
        void (*load)(SheetLoading&);
        // Returns a reference so the loop can write the case's count into the shared record.
        int16_t& (*count)(R&);
        int frames;
        Sheet I::*sheet;
        Sheet I::*mask;
        // Height is frames times frame height plus 5, e.g. blocks 3 × 80 + 5 = 245 and bomb 17 ×
        // 64 + 5 = 1093. A zero or negative count leaves just the 5 rows.
        std::pair<int, int> expected;
        // 500 background frames are cut to 93, the most that fit a 16-bit height: 93 × 352 + 5 =
        // 32741, while 94 frames would need 33093. Only those 93 files are reported.
        size_t filesRead;
    } cases[] = {
        { "blocks", LoadBlockFrames, [](R& t) -> int16_t& { return t.blocks.framecount; }, 3, &I::blocks,
            &I::blocksMask, { 112, 245 }, 3 },
        { "background", LoadBackgroundFrames, [](R& t) -> int16_t& { return t.background.framecount; }, 2,
            &I::background, nullptr, { 193, 709 }, 2 },
        { "internet background", LoadInternetBackgroundFrames,
            [](R& t) -> int16_t& { return t.internetBackground.framecount; }, 1, &I::internetBackground,
            nullptr, { 101, 181 }, 1 },
        { "next piece", LoadNextPieceFrames, [](R& t) -> int16_t& { return t.nextBlocks.framecount; }, 2,
            &I::nextPiece, nullptr, { 90, 159 }, 2 },
        { "special window, no frames", LoadSpecialWindowFrames,
            [](R& t) -> int16_t& { return t.specialWindow.framecount; }, 0, &I::specialWindow, nullptr,
            { 160, 5 }, 0 },
        { "explosion", LoadExplodeFrames, [](R& t) -> int16_t& { return t.explodeframecount; }, 2,
            &I::explode, &I::explodeMask, { 197, 133 }, 2 },
        { "bomb", LoadBombFrames, [](R& t) -> int16_t& { return t.bombframecount; }, 17, &I::bomb,
            &I::bombMask, { 64, 1093 }, 17 },
        { "background beyond a 16-bit sheet", LoadBackgroundFrames,
            [](R& t) -> int16_t& { return t.background.framecount; }, 500, &I::background, nullptr,
            { 193, 93 * 352 + 5 }, 93 },
        { "negative count", LoadBombFrames, [](R& t) -> int16_t& { return t.bombframecount; }, -3, &I::bomb,
            &I::bombMask, { 64, 5 }, 0 },
    };
    // Cases run in order on the same images and record. Each load replaces the earlier sheet, and
    // only the reported file list is cleared between them.
    for (const auto& c : cases) {
        c.count(theme) = int16_t(c.frames);
        window.shownFiles.clear();
        c.load(loading);
        EXPECT_EQ(size(images.*c.sheet), c.expected) << c.name;
        // Only loaders that build a mask name one, and its size must equal the sheet's.
        if (c.mask) {
            EXPECT_EQ(size(images.*c.mask), c.expected) << c.name;
        }
        EXPECT_EQ(window.shownFiles.size(), c.filesRead) << c.name;
    }
}

TEST_F(SheetLoadersTest, FramesStackDownwardsAndAMissingFileRepeatsTheFrameBefore)
{
    // The record names the files in other case than the archive holds them.
    theme.blocks.filename = "Blk";
    theme.blocks.extension = "BMP";
    theme.blocks.framecount = 4;
    // Only frames 1 and 3 exist; frames 2 and 4 must be filled from the frame before each of them.
    picture("blk1.bmp", 96, 80, kRed);
    picture("blk3.bmp", 96, 80, kGreen);
    theme.background.filename = "bg";
    theme.background.extension = "bmp";
    theme.background.framecount = 2;
    picture("bg2.bmp", 192, 352, kBlue);

    LoadBlockFrames(loading);
    // Frame n starts at row (n - 1) × 80, so rows 0, 80, 160 and 240 sample frames 1 to 4, and row
    // 320 falls in the five spare rows.
    const Surface& blocks = *images.blocks;
    EXPECT_EQ(blocks.pixel(0, 0), kRed);
    EXPECT_EQ(blocks.pixel(95, 79), kRed);
    EXPECT_EQ(blocks.pixel(96, 0), kBlackPixel) << "the sheet is wider than a frame";
    EXPECT_EQ(blocks.pixel(0, 80), kRed) << "frame 2 missing";
    EXPECT_EQ(blocks.pixel(0, 160), kGreen);
    EXPECT_EQ(blocks.pixel(0, 240), kGreen) << "frame 4 missing";
    EXPECT_EQ(blocks.pixel(0, 320), kBlackPixel) << "the 5 rows below the last frame";
    // Reported names keep the record's spelling, though the files on disk are lower case.
    const Bytes folderPrefix = theme.themefolder.native();
    EXPECT_EQ(window.shownFiles,
        (std::vector<Bytes>{ folderPrefix + "Blk1.BMP", folderPrefix + "Blk2.BMP", folderPrefix + "Blk3.BMP",
            folderPrefix + "Blk4.BMP" }));

    // The background's frame 1 is missing and has no frame before it, so its rows stay black,
    // while frame 2 begins at row 352.
    LoadBackgroundFrames(loading);
    EXPECT_EQ(images.background->pixel(0, 0), kBlackPixel) << "nothing loaded before frame 1 in this loader";
    EXPECT_EQ(images.background->pixel(0, 352), kBlue);
}

TEST_F(SheetLoadersTest, MissingDoorTwoTakesDoorOneAndTheDoorMasksAreBuilt)
{
    theme.internetdoor = theme.themefolder.native() + "idoor.bmp";
    theme.door1 = theme.themefolder.native() + "door1.bmp";
    theme.door2 = theme.themefolder.native() + "door2.bmp";
    picture("idoor.bmp", 96, 176, kBlue);
    // door1 is 192 × 352 with a 96 × 352 white area; door2.bmp is never written.
    picture("door1.bmp", 192, 352, kRed, 96, 352);

    LoadDoorImages(loading);
    // All three names are reported in this order, the missing door2 included.
    EXPECT_EQ(window.shownFiles, (std::vector<Bytes>{ theme.internetdoor, theme.door1, theme.door2 }));
    // Door sheets are one pixel larger than their pictures each way: 192 × 352 gives 193 × 353,
    // and 96 × 176 gives 97 × 177.
    EXPECT_EQ(size(images.door1), (std::pair{ 193, 353 }));
    EXPECT_EQ(size(images.internetDoor), (std::pair{ 97, 177 }));
    EXPECT_EQ(images.internetDoor->pixel(95, 175), kBlue);
    EXPECT_EQ(images.door2->pixel(150, 10), kRed);
    // door2's mask is made from door1's picture too, and neither mask fills the sheet's extra last
    // column.
    for (const Sheet& mask : { images.door1Mask, images.door2Mask }) {
        EXPECT_EQ(mask->pixel(0, 0), kBlackPixel);
        EXPECT_EQ(mask->pixel(150, 351), kWhitePixel);
        EXPECT_EQ(mask->pixel(192, 0), kBlackPixel) << "the mask is 192 x 352";
    }
}

TEST_F(SheetLoadersTest, BlockMaskAndStartingFrameOnlyWithBlockTransparency)
{
    theme.blocks.filename = "blk";
    theme.blocks.extension = "bmp";
    theme.blocks.framecount = 1;
    theme.blocks.startingframe = 2;
    // The white 16 × 16 area gives black mask pixels; (20, 0) lies past it in the red.
    picture("blk1.bmp", 96, 80, kRed, 16, 16);
    // Both passes reuse the same images, so the second pass shows the mask is not left over from
    // the transparent one.
    for (bool transparent : { true, false }) {
        theme.blktransparency = transparent;
        images.frames.blocks.frame = 7; // the still frame the caller set
        LoadBlockFrames(loading);
        const Surface& mask = *images.blocksMask;
        // The starting frame of 2 replaces the caller's frame only with transparency. Without it
        // the frame stays 7 and the mask stays all black.
        EXPECT_EQ(images.frames.blocks.frame, transparent ? 2 : 7);
        EXPECT_EQ(mask.pixel(0, 0), kBlackPixel) << transparent;
        EXPECT_EQ(mask.pixel(20, 0), transparent ? kWhitePixel : kBlackPixel) << transparent;
        // One frame makes the sheet 112 × 85, so (100, 83) lies in the black margin beside the 96
        // × 80 picture, which the mask counts as opaque.
        EXPECT_EQ(mask.pixel(100, 83), transparent ? kWhitePixel : kBlackPixel)
            << "black sheet margin is opaque";
        EXPECT_EQ(mask.pixel(111, 0), kBlackPixel) << "mask is one column short";
    }
}

TEST_F(SheetLoadersTest, EffectMasksAreAlwaysBuiltGameOverMasksOnlyWhenFlagged)
{
    theme.explodefilename = "ex";
    theme.explodefileextension = "bmp";
    theme.explodeframecount = 1;
    // Explosion transparency is off, yet its mask is still built below.
    theme.explodetransparency = false;
    picture("ex1.bmp", 192, 64, kRed, 8, 8);
    theme.warning = theme.themefolder.native() + "warn.bmp";
    picture("warn.bmp", 192, 64, kGreen, 8, 8);
    theme.winimg = theme.themefolder.native() + "win.bmp";
    picture("win.bmp", 192, 352, kBlue, 8, 8);
    theme.inetwinimg = theme.themefolder.native() + "iwin.bmp";
    picture("iwin.bmp", 96, 176, kBlue, 8, 8);

    LoadExplodeFrames(loading);
    EXPECT_EQ(images.explodeMask->pixel(0, 0), kBlackPixel);
    EXPECT_EQ(images.explodeMask->pixel(191, 63), kWhitePixel);

    // The two flags are set opposite each other, so each game-over mask is seen to follow its own
    // flag and not the other's.
    for (bool transparent : { true, false }) {
        theme.wintransparent = transparent;
        theme.inetwintransparent = !transparent;
        LoadMiscImages(loading);
        // The warning mask is built on both passes, whatever the flags say.
        EXPECT_EQ(images.warningMask->pixel(0, 0), kBlackPixel);
        EXPECT_EQ(images.warningMask->pixel(191, 63), kWhitePixel);
        EXPECT_EQ(images.gameOverMask->pixel(20, 20), transparent ? kWhitePixel : kBlackPixel);
        EXPECT_EQ(images.internetGameOverMask->pixel(20, 20), transparent ? kBlackPixel : kWhitePixel);
        EXPECT_EQ(images.gameOver->pixel(191, 351), kBlue);
    }
}

TEST_F(SheetLoadersTest, SkinTakes290By354AndItsMaskGoesIntoTheBlocksMask)
{
    theme.skinfile = theme.themefolder.native() + "skin.bmp";
    picture("skin.bmp", 288, 352, kRed, 16, 16); // a converted skin is 2 pixels smaller
    LoadSkinImage(loading);
    // A 288 × 352 picture goes into a 291 × 355 sheet; the mask has the same sheet size, but only
    // its first 289 × 353 pixels are filled.
    EXPECT_EQ(size(images.skin), (std::pair{ 291, 355 }));
    EXPECT_EQ(size(images.blocksMask), (std::pair{ 291, 355 }));
    EXPECT_EQ(images.skin->pixel(287, 351), kRed);
    // Skin pixels past the picture stay black in the sheet, though the mask treats them as opaque.
    EXPECT_EQ(images.skin->pixel(288, 0), kBlackPixel);
    EXPECT_EQ(images.blocksMask->pixel(0, 0), kBlackPixel);
    EXPECT_EQ(images.blocksMask->pixel(20, 20), kWhitePixel);
    EXPECT_EQ(images.blocksMask->pixel(288, 352), kWhitePixel) << "past the picture: opaque";
    EXPECT_EQ(images.blocksMask->pixel(289, 0), kBlackPixel) << "mask is 289 x 353";
}

TEST_F(SheetLoadersTest, InterfaceImagesComeFromTheInterfaceFolderAtTheirSheetSizes)
{
    using R = ThemeRecord;
    // Each interface field with the sheet it fills and the size that sheet is given.
    const struct {
        std::filesystem::path R::*field;
        Sheet ThemeImages::*sheet;
        std::pair<int, int> size;
    } sheets[] = {
        { &R::ifacemisc, &ThemeImages::interfaceMisc, { 576, 470 } },
        { &R::ifaceinet, &ThemeImages::internetPage, { 355, 413 } },
        { &R::ifacemenu, &ThemeImages::menu, { 298, 160 } },
        { &R::ifacemain, &ThemeImages::mainWindow, { 640, 521 } },
        { &R::ifacechat, &ThemeImages::chatPage, { 624, 466 } },
        { &R::ifaceserver, &ThemeImages::serverPage, { 624, 466 } },
        { &R::ifaceconnect, &ThemeImages::connectPage, { 624, 466 } },
        { &R::ifaceoptions, &ThemeImages::optionsPage, { 624, 466 } },
        { &R::ifacethemes, &ThemeImages::themesPage, { 624, 466 } },
    };
    int n = 0;
    for (const auto& s : sheets) {
        // Fields hold bare names. The folder comes from the prefix passed to LoadInterfaceImages,
        // here the iface subfolder.
        const std::string name = "face" + std::to_string(++n) + ".bmp";
        theme.*s.field = name;
        picture("iface/" + name, s.size.first, s.size.second, kGreen, 10, 10);
    }

    LoadInterfaceImages(loading, namePrefix(folder / "iface"));
    for (const auto& s : sheets) {
        const Sheet& sheet = images.*s.sheet;
        EXPECT_EQ(size(sheet), s.size);
        // The bottom-right pixel is green only if the whole picture was copied at its own size.
        EXPECT_EQ(sheet->pixel(s.size.first - 1, s.size.second - 1), kGreen);
    }
    EXPECT_EQ(images.menuMask->pixel(0, 0), kBlackPixel);
    EXPECT_EQ(images.menuMask->pixel(297, 159), kWhitePixel) << "the menu mask covers the whole sheet";
    // Interface loading reports no file names to the window.
    EXPECT_TRUE(window.shownFiles.empty());
}

TEST_F(SheetLoadersTest, InterfacePicturesOfOtherSizesAreCutOrPaddedAndAMissingOneRepeatsTheOneBefore)
{
    theme.ifacemisc = "big.bmp";
    // Too large: cut down to the 576 × 470 sheet.
    picture("big.bmp", 700, 500, kRed);
    theme.ifaceinet = "small.bmp";
    // Too small: copied into 355 × 413, with black beyond its 100 × 50.
    picture("small.bmp", 100, 50, kBlue);
    // The missing menu picture repeats small.bmp, the picture before it, at the menu's 298 × 160.
    // The missing chat picture likewise repeats main.bmp.
    theme.ifacemenu = "missing.bmp";
    theme.ifacemain = "main.bmp";
    picture("main.bmp", 640, 521, kGreen);
    theme.ifacechat = "missing.bmp";

    LoadInterfaceImages(loading, theme.themefolder);
    EXPECT_EQ(size(images.interfaceMisc), std::pair(576, 470));
    EXPECT_EQ(images.interfaceMisc->pixel(575, 469), kRed);
    EXPECT_EQ(size(images.internetPage), std::pair(355, 413));
    EXPECT_EQ(images.internetPage->pixel(99, 49), kBlue);
    EXPECT_EQ(images.internetPage->pixel(100, 0), kBlackPixel);
    EXPECT_EQ(images.internetPage->pixel(0, 50), kBlackPixel);
    EXPECT_EQ(size(images.menu), std::pair(298, 160));
    EXPECT_EQ(images.menu->pixel(99, 49), kBlue) << "the menu repeats the picture before";
    EXPECT_EQ(images.menu->pixel(100, 0), kBlackPixel);
    EXPECT_EQ(images.chatPage->pixel(623, 465), kGreen) << "the chat page repeats the main window";

    // Sheets filled from one picture are still sheets of their own.
    images.mainWindow->setPixel(0, 0, kRed);
    EXPECT_EQ(images.chatPage->pixel(0, 0), kGreen);
}

TEST_F(SheetLoadersTest, BuildingATypeMakesItsSheetsAndStartsItsSetsAtTheirFrames)
{
    // Every still and starting frame differs, so each set's start can be traced. Sets given a
    // starting frame start there; the others start at their still frame. Blocks need
    // blktransparency for theirs (see the test above).
    theme.background.stillframe = 3;
    theme.internetBackground.stillframe = 4;
    theme.internetBackground.startingframe = 5;
    theme.nextBlocks.stillframe = 6;
    theme.specialWindow.stillframe = 7;
    theme.specialWindow.startingframe = 8;
    theme.blocks.stillframe = 9;
    theme.blocks.startingframe = 10;
    theme.blktransparency = true;
    theme.background.framecount = 1;
    theme.door1 = "door1.bmp";

    // Type 1 builds the frame-set sheets and no skin.
    theme.themetype = 1;
    BuildThemeImages(loading);
    EXPECT_TRUE(images.background && images.blocks && images.internetBackground && images.nextPiece
        && images.specialWindow && images.bomb && images.explode && images.door1 && images.warning);
    EXPECT_FALSE(images.skin);
    EXPECT_EQ(images.frames.background.frame, 3);
    EXPECT_EQ(images.frames.internetBackground.frame, 5);
    EXPECT_EQ(images.frames.nextBlocks.frame, 6);
    EXPECT_EQ(images.frames.specialWindow.frame, 8);
    EXPECT_EQ(images.frames.blocks.frame, 10);
    // The window records images.rebuilding each time a file is shown. Every entry must be true,
    // and the flag must be cleared once building ends.
    EXPECT_FALSE(window.rebuildingWhenShown.empty());
    EXPECT_EQ(std::count(window.rebuildingWhenShown.begin(), window.rebuildingWhenShown.end(), false), 0)
        << "drawing must stay away while the sheets are rebuilt";
    EXPECT_FALSE(images.rebuilding);

    // Released first, so the type-0 build is checked on empty images.
    FreeAllImages(images);
    // Type 0 builds the skin and its blocks mask in place of the background, blocks and next-piece
    // sheets.
    theme.themetype = 0;
    BuildThemeImages(loading);
    EXPECT_TRUE(images.skin && images.blocksMask && images.bomb && images.door1);
    EXPECT_FALSE(images.background || images.blocks || images.nextPiece);
}

TEST_F(SheetLoadersTest, ReleasingIsIdempotentAndARunningAnimationKeepsItsSheet)
{
    // Every sheet holds a 2 × 2 surface, so the reset shows which ones it releases.
    for (Sheet ThemeImages::*sheet : kThemeSheets)
        images.*sheet = std::make_shared<Surface>(2, 2);
    ResetGraphicsState(images);
    // ResetGraphicsState keeps exactly the six page sheets and drops every other sheet.
    for (Sheet ThemeImages::*sheet : kThemeSheets) {
        const bool page = sheet == &ThemeImages::chatPage || sheet == &ThemeImages::mainWindow
            || sheet == &ThemeImages::optionsPage || sheet == &ThemeImages::themesPage
            || sheet == &ThemeImages::serverPage || sheet == &ThemeImages::connectPage;
        EXPECT_EQ(bool(images.*sheet), page);
    }

    images.explode = std::make_shared<Surface>(197, 69);
    // A second owner, as a running animation would hold, keeps the explosion's surface alive after
    // the images let go.
    const Sheet heldByAnimation = images.explode;
    // Freeing twice must change nothing the second time.
    FreeAllImages(images);
    FreeAllImages(images);
    for (Sheet ThemeImages::*sheet : kThemeSheets)
        EXPECT_FALSE(images.*sheet);
    EXPECT_EQ(heldByAnimation->height(), 69);

    CreateBackBuffer(images);
    // The back buffer is 192 × 64, and it too may be freed twice.
    EXPECT_EQ(size(images.backBuffer), (std::pair{ 192, 64 }));
    FreeBackBuffer(images);
    FreeBackBuffer(images);
    EXPECT_FALSE(images.backBuffer);
}

} // namespace
} // namespace kalvon
