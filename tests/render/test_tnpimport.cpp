// Importing a TNP theme: the skin built from a position-coded bitmap pixel by pixel, the keys in
// the current theme, the converted theme file byte for byte and its BMP loaded back by the
// game, the refusals that change nothing, and the save dialogs.

#include "common/dialogs.h"
#include "platform/picturefile.h"
#include "recordingthemewindow.h"
#include "render/blocktiles.h"
#include "render/sheetloaders.h"
#include "render/themeimages.h"
#include "render/themeloader.h"
#include "render/themepaths.h"
#include "render/themerecord.h"
#include "render/themeresources.h"
#include "render/tnpimport.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "tnpfixture.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace kalvon {
namespace {

namespace fs = std::filesystem;
using testing::iconColor;
using testing::readFile;
using testing::RecordingThemeWindow;
using testing::ScopedEnv;
using testing::ScratchFolder;
using testing::ScriptedDialogs;
using testing::solidIcons;
using testing::tnpBitmap;
using testing::tnpPixel;
using testing::tnpSource;
using testing::TnpTheme;

// An opaque fill that is not black, so a sheet overwritten in place shows which pixels the import
// left alone.
constexpr QRgb kOldSkin = 0xff010203;

// Where each cell code's tiles come from: the TNP bitmap's tile k (16 x 16 at (16k, 0), 8 x 8
// at (8k, 16); 0-4 the colours, 5-13 Add Line .. Clear Specials, Block Gravity, Block Quake,
// Block Bomb), or a built-in icon (0 Tremor, 1 Push Field, 2 Vertical Clear, 3 Flash Screen,
// 4 Drop Block, 5 Give Line, 6 Holy Shield).
struct TileSource {
    int code;
    int bitmapTile; // -1: an icon
    // Index into the built-in icons; the table uses it only where bitmapTile is -1 and holds -1
    // here otherwise.
    int icon;
};
// One entry per cell code 0-21, read by expectedSkin. Code 5 takes bitmap tile 0 again and codes
// 14-19 and 21 take icons, so bitmap tile 13 lands on code 20.
constexpr TileSource kTileSources[] = {
    { 0, 0, -1 },
    { 1, 1, -1 },
    { 2, 2, -1 },
    { 3, 3, -1 },
    { 4, 4, -1 },
    { 5, 0, -1 }, // the sixth colour repeats the first
    { 6, 5, -1 },
    { 7, 6, -1 },
    { 8, 7, -1 },
    { 9, 8, -1 },
    { 10, 9, -1 },
    { 11, 10, -1 },
    { 12, 11, -1 },
    { 13, 12, -1 },
    { 14, -1, 1 },
    { 15, -1, 3 },
    { 16, -1, 4 },
    { 17, -1, 5 },
    { 18, -1, 0 },
    { 19, -1, 2 },
    { 20, 13, -1 },
    { 21, -1, 6 },
};

// The skin an import of a bitmap of the given size shows over `prior`, part by part as the
// drawing reads it. A pixel whose source lies outside the bitmap keeps its value.
Surface expectedSkin(const Surface& prior, int bitmapWidth, int bitmapHeight)
{
    // Works on a copy, so the caller's sheet is untouched. Later steps overwrite earlier ones, so
    // the order below decides which part wins where parts overlap.
    Surface skin = prior;
    // Copies a width x height block from (fromX, fromY) of the TNP bitmap to (toX, toY), taking
    // each pixel from tnpPixel rather than from a real picture. For the 100 x 30 bitmap, the field
    // background copy from y 24 sets only source rows 24-29 (six rows) and only columns 0-99.
    const auto from = [&](int toX, int toY, int width, int height, int fromX, int fromY) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (fromX + x < bitmapWidth && fromY + y < bitmapHeight)
                    skin.setPixel(toX + x, toY + y, tnpPixel(fromX + x, fromY + y));
            }
        }
    };
    // Paints a size x size square at a tile spot in one colour. The icons from solidIcons() are
    // matched through iconColor, so each one is a single-colour square and a fill reproduces it.
    const auto fill = [&](TileSpot spot, int size, QRgb color) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                skin.setPixel(spot.x + x, spot.y + y, color);
        }
    };
    // Under everything the bitmap as it is (290 x 395 of it): it shows where nothing below lies.
    from(0, 0, 290, 395, 0, 0);
    // The field background is read 24 rows down in the bitmap, so skin row 0 shows bitmap row 24.
    from(0, 0, 192, 352, 0, 24); // field background
    from(192, 0, 96, 176, 192, 24); // internet field background
    for (const TileSource& tile : kTileSources) {
        // skinTile returns an optional spot, and every code in the table is dereferenced directly,
        // so each must have a spot in both sizes.
        const TileSpot large = *skinTile(tile.code, TileSize::Large);
        const TileSpot small = *skinTile(tile.code, TileSize::Small);
        if (tile.bitmapTile >= 0) {
            // Large tile k is read from (16k, 0) and small tile k from (8k, 16). Code 13, which is
            // bitmap tile 12, reads (192, 0) and (96, 16).
            from(large.x, large.y, 16, 16, 16 * tile.bitmapTile, 0);
            from(small.x, small.y, 8, 8, 8 * tile.bitmapTile, 16);
        } else {
            fill(large, 16, iconColor(true, tile.icon));
            fill(small, 8, iconColor(false, tile.icon));
        }
    }
    // The specials from Add Line on are copied as one 176-wide strip: past code 11 it runs off
    // the skin, leaving Block Gravity's first three columns at x 288-290.
    from(288, 192, 3, 16, 176, 0);
    return skin;
}

std::string describe(QRgb pixel)
{
    // A pixel that tnpSource recognises as position-coded is shown as the bitmap coordinate it
    // came from, which tells at once which part of the bitmap the import copied.
    if (const auto source = tnpSource(pixel))
        return "bitmap(" + std::to_string(source->first) + "," + std::to_string(source->second) + ")";
    char text[16];
    // Any other pixel, such as black or an icon colour, is shown as six hex digits of its RGB with
    // the alpha byte masked off.
    std::snprintf(text, sizeof text, "#%06x", pixel & 0xffffff);
    return text;
}

// The first differing pixels, as "(x,y) got ... want ...".
std::vector<std::string> differences(const Surface& actual, const Surface& expected, int width, int height)
{
    std::vector<std::string> found;
    // Both loops stop once eight differences are found, which keeps a failure message short. An
    // empty result means the two surfaces agree over the width x height compared.
    for (int y = 0; y < height && found.size() < 8; ++y) {
        for (int x = 0; x < width && found.size() < 8; ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                found.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ") got "
                    + describe(actual.pixel(x, y)) + " want " + describe(expected.pixel(x, y)));
            }
        }
    }
    return found;
}

// Every file below a folder, relative to it.
std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    // Directories are collected as well as files, so a folder created by an import would also
    // change the set.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(entry.path().lexically_relative(folder).string());
    return files;
}

class TnpImportTest : public ::testing::Test {
protected:
    // Sets up the theme the import replaces and copies it into before, which tests assign back to
    // themes to reset between cases.
    TnpImportTest()
    {
        // The theme in force before: type 1, with sounds and music of its own.
        ThemeRecord& theme = themes.CurrentTheme;
        theme.themetype = 1;
        theme.name = "Old";
        theme.developer = "Ann";
        theme.version = "2";
        theme.blktransparency = true;
        theme.skinfile = "old.bmp";
        theme.ifacemain = "main.bmp";
        theme.background.framecount = 3;
        for (size_t slot = 0; slot < themes.ThemeSounds.size(); ++slot)
            themes.ThemeSounds[slot] = "old" + std::to_string(slot) + ".wav";
        themes.ThemeMusic = "old.ogg";
        before = themes;
    }

    TnpImportResult importTnp(BytesView path) { return ImportTnpTheme(import, path); }
    Bytes tnpPath() const { return (folder / "themes" / "cool.tnp").native(); }
    // The theme folder followed by a backslash: the stored sound paths are this prefix plus the
    // TNP's own backslash-separated name.
    Bytes themesDir() const { return (folder / "themes").native() + "\\"; }
    Bytes sound(SoundSlot slot) const { return themes.ThemeSounds[size_t(slot)]; }

    ScratchFolder folder;
    Themes themes;
    // A copy of themes taken at construction; cases assign it back to restore the type-1 theme.
    Themes before;
    ThemeImages images;
    ScriptedDialogs dialogs;
    // The theme type in force each time the redraw callback runs, which shows whether the fields
    // were redrawn and with which theme.
    std::vector<int> typesAtRedraw;
    // Bound to this fixture's themes, images and dialogs, so every import in a test reads and
    // changes these members. programDir starts as the scratch folder, and the temporary folder is
    // temp below it.
    TnpImport import{ themes, images, dialogs, solidIcons(), folder.path(), folder / "temp",
        [this] { typesAtRedraw.push_back(themes.CurrentTheme.themetype); }, {}, {} };
};

TEST_F(TnpImportTest, SkinShowsEveryTileBackgroundAndIconWhereTheDrawingReadsIt)
{
    // A full-size sheet in the old colour, used both as the sheet already present and as the base
    // of the expected skin.
    Surface oldSkin(kSkinSheetWidth, kSkinSheetHeight);
    oldSkin.fill(kOldSkin);
    const struct {
        const char* name;
        bool hadSkin; // a type-0 theme before; else the sheet is made, black
        int bitmapWidth, bitmapHeight;
    } cases[] = {
        { "type-1 theme before: the skin sheet is made", false, testing::kTnpBitmapWidth,
            testing::kTnpBitmapHeight },
        { "type-0 theme before: its skin is overwritten in place", true, testing::kTnpBitmapWidth,
            testing::kTnpBitmapHeight },
        { "a bitmap smaller than the layout", true, 100, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ThemeImages for each case, so only the cases with hadSkin start with a sheet.
        images = ThemeImages();
        if (c.hadSkin)
            images.skin = std::make_shared<Surface>(oldSkin);
        // Kept to check afterwards that an existing sheet is written into rather than replaced by
        // a new object.
        const Surface* sheetBefore = images.skin.get();
        // The third case's 100 x 30 bitmap covers only part of the layout, so most tile reads fall
        // outside it.
        TnpTheme().write(folder, "themes/cool.tnp", tnpBitmap(c.bitmapWidth, c.bitmapHeight));

        ASSERT_EQ(importTnp(tnpPath()), TnpImportResult::Imported);

        ASSERT_TRUE(images.skin);
        ASSERT_EQ(images.skin->width(), kSkinSheetWidth);
        ASSERT_EQ(images.skin->height(), kSkinSheetHeight);
        if (c.hadSkin) {
            EXPECT_EQ(images.skin.get(), sheetBefore);
        }
        // A new sheet-size Surface stands for the sheet the import makes when none existed.
        const Surface expected = expectedSkin(
            c.hadSkin ? oldSkin : Surface(kSkinSheetWidth, kSkinSheetHeight), c.bitmapWidth, c.bitmapHeight);
        EXPECT_EQ(differences(*images.skin, expected, kSkinSheetWidth, kSkinSheetHeight),
            std::vector<std::string>{});
    }
}

TEST_F(TnpImportTest, KeysLandInTheCurrentThemeWhichBecomesAnUnknownTypeZeroTheme)
{
    // The default TnpTheme, whose keys yield the music and the eight sounds checked below.
    TnpTheme().write(folder, "themes/cool.tnp");

    ASSERT_EQ(importTnp(tnpPath()), TnpImportResult::Imported);

    // Sound paths keep the TNP's text after the folder prefix, case and backslashes included,
    // while the music is matched to the file as it lies on disk.
    const Bytes dir = themesDir();
    // The music is resolved where the TNP file is read: the file as it lies in the theme's folder.
    EXPECT_EQ(themes.ThemeMusic, folder / "themes/music/theme.mid");
    const struct {
        SoundSlot slot;
        Bytes value;
    } sounds[] = {
        { SoundSlot::Drop, dir + "Sounds\\Drop.WAV" },
        { SoundSlot::LineClear, dir + "Sounds\\Line.WAV" },
        { SoundSlot::Quad, dir + "Sounds\\Quad.WAV" },
        { SoundSlot::Rotate, dir + "Sounds\\Rotate.WAV" },
        { SoundSlot::Win, dir + "Sounds\\Win.WAV" },
        { SoundSlot::Lose, dir + "Sounds\\Lose.WAV" },
        { SoundSlot::Chat, dir + "Sounds\\Chat.WAV" },
        { SoundSlot::StartGame, dir + "Sounds\\Start.WAV" },
        // No TNP key names these: the theme's before stay.
        { SoundSlot::Explode, "old2.wav" },
        { SoundSlot::Click, "old10.wav" },
        { SoundSlot::HolyShield, "old11.wav" },
    };
    for (const auto& s : sounds)
        EXPECT_EQ(sound(s.slot), s.value) << int(s.slot);
    // Slot 9 has no SoundSlot name used here; its old value must survive as well.
    EXPECT_EQ(themes.ThemeSounds[9].native(), "old9.wav");
    // The stored paths find their files, though names differ in case and use "\".
    EXPECT_TRUE(fs::is_regular_file(themeFilePath(themes.ThemeMusic, folder.path())));
    EXPECT_TRUE(fs::is_regular_file(themeFilePath(sound(SoundSlot::Drop), folder.path())));

    const ThemeRecord& theme = themes.CurrentTheme;
    // The import sets type 0, turns transparency off and sets all three text fields to Unknown,
    // whatever they held before.
    EXPECT_EQ(theme.themetype, 0);
    EXPECT_FALSE(theme.blktransparency);
    EXPECT_EQ(theme.name, "Unknown");
    EXPECT_EQ(theme.developer, "Unknown");
    EXPECT_EQ(theme.version, "Unknown");
    // Nothing else of the record changes.
    EXPECT_EQ(theme.skinfile.native(), "old.bmp");
    EXPECT_EQ(theme.ifacemain.native(), "main.bmp");
    EXPECT_EQ(theme.background.framecount, 3);
    // The fields are redrawn once, with the imported theme in force.
    EXPECT_EQ(typesAtRedraw, std::vector<int>{ 0 });

    // Only the conversion question is asked. With no scripted answer it leads to no saving, and
    // the result stays Imported rather than Converted.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].text,
        "Would you like to convert this to Kalvon Theme Format for editing, faster loading, and use in the "
        "Theme Browser?");
    EXPECT_EQ(dialogs.calls[0].title, "Convert File?");
    EXPECT_EQ(dialogs.calls[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogs.calls[0].buttons, MessageButtons::YesNo);
}

TEST_F(TnpImportTest, MissingAndEmptyKeysAndAPathWithoutFolder)
{
    const struct {
        const char* name;
        std::string file; // below the scratch folder
        Bytes path; // as the caller passes it
        std::string text;
        // The expected music path and Drop sound. An empty key yields the theme folder itself:
        // bare for the music, and with a trailing backslash for the sound, as the second case
        // shows.
        Bytes music, drop;
    } cases[] = {
        { "only the bitmap: music and sounds stay", "themes/cool.tnp", tnpPath(),
            "[Graphics]\r\nbitmaps_file=Skin.BMP\r\n", "old.ogg", "old0.wav" },
        { "an empty value names the folder", "themes/cool.tnp", tnpPath(),
            "[Music]\r\nmidifile=\r\n[Sounds]\r\nimmediate_piece_drop=\r\n", (folder / "themes").native(),
            themesDir() },
        { "no folder in the path: names lie in the program folder", "cool.tnp", "cool.tnp",
            "[Music]\r\nmidifile=Theme.MID\r\n", (folder / "Theme.MID").native(), "old0.wav" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the type-1 theme, so a sound or music left unchanged shows up as
        // its old value.
        themes = before;
        folder.write(c.file, c.text);
        ASSERT_EQ(importTnp(c.path), TnpImportResult::Imported);
        EXPECT_EQ(themes.ThemeMusic.native(), c.music);
        EXPECT_EQ(sound(SoundSlot::Drop), c.drop);
        EXPECT_EQ(themes.CurrentTheme.themetype, 0);
    }
}

TEST_F(TnpImportTest, ABitmapThatCannotBeReadReusesTheOneBeforeAndNoBitmapClearsIt)
{
    TnpTheme().write(folder, "themes/cool.tnp");
    ASSERT_EQ(importTnp(tnpPath()), TnpImportResult::Imported);
    // The skin built from the readable bitmap, to compare the next import against.
    const Surface first = *images.skin;

    TnpTheme missing;
    missing.bitmap = "Gone.bmp";
    folder.write("themes/missing.tnp", missing.text());
    // With the sheet cleared, an equal result cannot come from the old sheet surviving in images;
    // the import has to rebuild it from the bitmap used before.
    images.skin.reset();
    ASSERT_EQ(importTnp((folder / "themes" / "missing.tnp").native()), TnpImportResult::Imported);
    EXPECT_EQ(
        differences(*images.skin, first, kSkinSheetWidth, kSkinSheetHeight), std::vector<std::string>{});

    // A TNP with no Graphics section names no bitmap at all.
    folder.write("themes/none.tnp", "[Music]\r\nmidifile=x.mid\r\n");
    images.skin.reset();
    ASSERT_EQ(importTnp((folder / "themes" / "none.tnp").native()), TnpImportResult::Imported);
    // The sheet is then black with no colour tiles, but the built-in icons are still drawn at
    // their spots.
    EXPECT_EQ(images.skin->pixel(10, 10), kBlackPixel);
    EXPECT_EQ(images.skin->pixel(192, 176), kBlackPixel) << "no colour tile";
    EXPECT_EQ(images.skin->pixel(192, 224), iconColor(true, 0)) << "the Tremor icon";
    EXPECT_EQ(images.skin->pixel(264, 248), iconColor(false, 6)) << "the small Holy Shield icon";
}

TEST_F(TnpImportTest, RefusedFilesChangeNothingAndWriteNothing)
{
    const Bytes outside = " lies outside the theme's folder.";
    const struct {
        const char* name;
        // Adjusts a default TnpTheme so that one path, or the picture, falls outside what the
        // import accepts.
        void (*change)(TnpTheme&);
        bool writeTnp;
        int bitmapWidth;
        Bytes reason; // the message's second line
    } cases[] = {
        { "bitmap above the folder", [](TnpTheme& t) { t.bitmap = "..\\x.bmp"; }, true, 288,
            "..\\x.bmp" + outside },
        { "sound through a folder and out", [](TnpTheme& t) { t.drop = "Sounds\\..\\..\\x.wav"; }, true, 288,
            "Sounds\\..\\..\\x.wav" + outside },
        { "absolute music", [](TnpTheme& t) { t.music = "/etc/passwd"; }, true, 288,
            "/etc/passwd" + outside },
        { "rooted sound", [](TnpTheme& t) { t.chat = "\\chat.wav"; }, true, 288, "\\chat.wav" + outside },
        { "drive letter", [](TnpTheme& t) { t.bitmap = "C:\\skin.bmp"; }, true, 288,
            "C:\\skin.bmp" + outside },
        { "picture too large", [](TnpTheme&) {}, true, kMaxPictureSide + 1, "Its picture is too large." },
        { "no TNP file", [](TnpTheme&) {}, false, 288, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, with programDir pointed at it, so filesBelow sees anything the
        // refused import would write beside the program or the theme.
        ScratchFolder caseFolder;
        import.programDir = caseFolder.path();
        themes = before;
        images = ThemeImages();
        dialogs.calls.clear();
        typesAtRedraw.clear();
        const Bytes path = (caseFolder / "themes" / "cool.tnp").native();
        // The themes folder exists even when no TNP is written, so the missing-file case fails on
        // the file alone.
        fs::create_directories(caseFolder / "themes");
        if (c.writeTnp) {
            TnpTheme theme;
            c.change(theme);
            theme.write(caseFolder, "themes/cool.tnp", tnpBitmap(c.bitmapWidth, 8));
        }
        // A snapshot of the folder, compared after the import to show that nothing was added or
        // removed.
        const std::set<std::string> filesBefore = filesBelow(caseFolder.path());

        EXPECT_EQ(importTnp(path), TnpImportResult::Refused);

        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].text,
            "Could not load " + path + "." + (c.reason.empty() ? "" : "\r" + c.reason));
        EXPECT_EQ(dialogs.calls[0].title, "Error");
        EXPECT_EQ(dialogs.calls[0].icon, MessageIcon::Critical);
        // The theme record, sounds, music and images keep their state from before the call, and no
        // redraw happens.
        EXPECT_EQ(themes.CurrentTheme.themetype, 1);
        EXPECT_EQ(themes.CurrentTheme.name, "Old");
        EXPECT_TRUE(themes.CurrentTheme.blktransparency);
        EXPECT_EQ(testing::nativeNames(themes.ThemeSounds), testing::nativeNames(before.ThemeSounds));
        EXPECT_EQ(themes.ThemeMusic, before.ThemeMusic);
        EXPECT_FALSE(images.skin);
        EXPECT_TRUE(typesAtRedraw.empty());
        EXPECT_EQ(filesBelow(caseFolder.path()), filesBefore);
    }
}

// A bitmap's header is judged by the sides it claims, read from the header itself: in range it
// is imported (its missing pixels read like a broken picture), out of range or unreadable it is
// refused with one message, whatever the picture decoder makes of it.
TEST_F(TnpImportTest, BitmapHeadersOutOfRangeOrUnreadableAreRefusedAlike)
{
    // The headers of a 24-bit BMP and one row of pixels, claiming the given sides.
    const auto header = [](int32_t width, int32_t height) {
        // Starts from a real 1 x 1 BMP and overwrites only the claimed sides, so the rest of the
        // header stays as encodeBmp wrote it.
        Bytes bytes = encodeBmp(Surface(1, 1));
        for (size_t i = 0; i < 4; ++i) {
            // Each side is written as four little-endian bytes, the width at offset 18 and the
            // height at 22. A negative value goes in as its two's-complement bit pattern, so -16
            // becomes f0 ff ff ff.
            bytes[18 + i] = byteChar(int((uint32_t(width) >> (8 * i)) & 0xff));
            bytes[22 + i] = byteChar(int((uint32_t(height) >> (8 * i)) & 0xff));
        }
        return bytes;
    };
    // The old 12-byte information header, with 16-bit sides.
    const auto coreHeader = [](uint16_t width, uint16_t height) {
        // Each side goes in as two bytes, low byte first, so 5000 becomes 0x88 then 0x13.
        return Bytes{ 'B', 'M', 0x26, 0, 0, 0, 0, 0, 0, 0, 0x1a, 0, 0, 0, 12, 0, 0, 0, byteChar(width & 0xff),
            byteChar(width >> 8), byteChar(height & 0xff), byteChar(height >> 8), 1, 0, 24, 0 }
        + Bytes(12, '\0');
    };
    // The cases sit on either side of this bound. most is accepted, even as a negative top-down
    // height, while most + 1, zero, negative widths, the lowest int32 height and sizes far beyond
    // the bound are refused.
    const int most = kMaxPictureSide;
    const struct {
        const char* name;
        Bytes bitmap;
        bool refused;
    } cases[] = {
        { "small", header(16, 16), false },
        { "the largest sides", header(most, most), false },
        { "top-down, the largest height", header(16, -most), false },
        { "old header, small", coreHeader(16, 16), false },
        { "one column too wide", header(most + 1, 16), true },
        { "one row too high", header(16, most + 1), true },
        { "5000 x 5000", header(5000, 5000), true },
        { "100000 x 100000", header(100000, 100000), true },
        { "top-down, 100000 high", header(16, -100000), true },
        { "the lowest height", header(16, std::numeric_limits<int32_t>::min()), true },
        { "negative width", header(-16, 16), true },
        { "zero width", header(0, 16), true },
        { "zero height", header(16, 0), true },
        { "old header, 5000 x 5000", coreHeader(5000, 5000), true },
        { "old header, zero width", coreHeader(0, 16), true },
        { "cut inside the header", header(16, 16).substr(0, 20), true },
        { "an unknown header size", header(16, 16).replace(14, 1, 1, '\x20'), true },
        { "BM and garbage", "BM" + Bytes(60, '\x7f'), true },
        { "no picture at all", "this is not a picture", true },
        { "empty", "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same TNP, puts the case's bytes in its skin.bmp, and resets the
        // theme and dialogs, so every import starts alike.
        themes = before;
        dialogs.calls.clear();
        TnpTheme().write(folder, "themes/cool.tnp");
        folder.write("themes/skin.bmp", c.bitmap);

        if (c.refused) {
            EXPECT_EQ(importTnp(tnpPath()), TnpImportResult::Refused);
            ASSERT_EQ(dialogs.calls.size(), 1u);
            // Every refused header, the unreadable ones included, gives this same too-large
            // reason.
            EXPECT_EQ(dialogs.calls[0].text, "Could not load " + tnpPath() + ".\rIts picture is too large.");
            EXPECT_EQ(themes.CurrentTheme.name, "Old");
        } else {
            EXPECT_EQ(importTnp(tnpPath()), TnpImportResult::Imported);
            // An accepted header leads only to the conversion question, with no error before it.
            ASSERT_EQ(dialogs.calls.size(), 1u);
            EXPECT_EQ(dialogs.calls[0].title, "Convert File?");
            EXPECT_EQ(themes.CurrentTheme.name, "Unknown");
        }
    }
}

class TnpConversionTest : public TnpImportTest {
protected:
    // Every conversion test starts from the default TNP and an existing out folder for the save
    // dialogs to point into.
    TnpConversionTest()
    {
        TnpTheme().write(folder, "themes/cool.tnp");
        fs::create_directory(folder / "out");
    }

    Bytes out(const std::string& name) const { return (folder / "out" / name).native(); }

    TnpImportResult convert(std::vector<std::optional<Bytes>> names)
    {
        // Yes to the conversion question, then one entry per save dialog in order, the skin first
        // and the theme file second; an empty optional cancels that dialog.
        dialogs.messageAnswers = { MessageAnswer::Yes };
        dialogs.fileAnswers.assign(names.begin(), names.end());
        return importTnp(tnpPath());
    }
};

TEST_F(TnpConversionTest, WritesTheSkinAndTheTwentyFourLineThemeFile)
{
    ASSERT_EQ(convert({ out("cool.bmp"), out("cool.kvx") }), TnpImportResult::Converted);

    ASSERT_EQ(dialogs.calls.size(), 4u);
    // With programDir set to the scratch folder, which is not an installed layout, the proposed
    // names are the TNP's base name in its data folder.
    const Bytes proposed = (folder / "data" / "cool").native();
    EXPECT_EQ(dialogs.calls[1].kind, "save");
    EXPECT_EQ(dialogs.calls[1].title, "Save Skin File");
    EXPECT_EQ(dialogs.calls[1].file.filter, "Bitmap (*.BMP)|*.BMP|");
    EXPECT_EQ(dialogs.calls[1].file.fileName.native(), proposed + ".bmp");
    EXPECT_EQ(dialogs.calls[2].kind, "save");
    EXPECT_EQ(dialogs.calls[2].title, "Save KVX File");
    EXPECT_EQ(dialogs.calls[2].file.filter, "Kalvon Theme File (*.KVX)|*.KVX|");
    EXPECT_EQ(dialogs.calls[2].file.fileName.native(), proposed + ".kvx");
    EXPECT_EQ(dialogs.calls[3].text,
        "KVX Created Successfully! For Editing Information Please Read The Theme Documentation.");
    EXPECT_EQ(dialogs.calls[3].title, "Success");
    EXPECT_EQ(dialogs.calls[3].icon, MessageIcon::Information);

    const Bytes dir = themesDir();
    // Sections are separated by a line holding a carriage return before the CRLF. The sounds
    // follow in a fixed order, and explode keeps the old theme's value because the TNP names none.
    const Bytes expected = "//Kalvon Theme File - Auto Generated\r\n"
                           "\r\r\n"
                           "[Theme Info]\r\n"
                           "name=Unknown\r\n"
                           "developer=Unknown\r\n"
                           "version=Unknown\r\n"
                           "themetype=0\r\n"
                           "\r\r\n"
                           "//Theme Type 0 Info\r\n"
                           "skinfile="
        + out("cool.bmp")
        + "\r\n"
          "\r\r\n"
          "//Music\r\n"
          "midi="
        + (folder / "themes/music/theme.mid").native() + "\r\n" + "\r\r\n" + "//Sounds\r\n"
        + "startgame=" + dir + "Sounds\\Start.WAV\r\n" + "rotate=" + dir + "Sounds\\Rotate.WAV\r\n"
        + "drop=" + dir + "Sounds\\Drop.WAV\r\n" + "lineclear=" + dir + "Sounds\\Line.WAV\r\n" + "quad=" + dir
        + "Sounds\\Quad.WAV\r\n" + "explode=old2.wav\r\n" + "win=" + dir + "Sounds\\Win.WAV\r\n"
        + "lose=" + dir + "Sounds\\Lose.WAV\r\n" + "chat=" + dir + "Sounds\\Chat.WAV\r\n";
    EXPECT_EQ(readFile(folder / "out" / "cool.kvx"), expected);

    // The written BMP is read back through the picture loader and must match the imported sheet
    // over its 288 x 352 area.
    const std::optional<Surface> bmp = loadPictureFile(folder / "out" / "cool.bmp");
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->width(), 288);
    ASSERT_EQ(bmp->height(), 352);
    EXPECT_EQ(differences(*bmp, *images.skin, 288, 352), std::vector<std::string>{});
}

TEST_F(TnpConversionTest, ConvertedThemeLoadsBackInTheGameWithTheSameSkin)
{
    ASSERT_EQ(convert({ out("cool.bmp"), out("cool.kvx") }), TnpImportResult::Converted);

    // A fresh start: a type-1 theme in force, then the converted theme loaded over it.
    Themes loaded;
    loaded.CurrentTheme.themetype = 1;
    ThemeImages sheets;
    ScriptedDialogs loadDialogs;
    RecordingThemeWindow window;
    ThemeLoading loading{ loaded, loadDialogs, window, { folder / "tmp", folder.path() } };
    ASSERT_EQ(LoadTheme(loading, out("cool.kvx"), loaded.CurrentTheme, loaded.ThemeSounds, ""),
        ThemeLoadResult::Loaded);
    EXPECT_TRUE(loadDialogs.calls.empty());
    EXPECT_EQ(loaded.CurrentTheme.themetype, 0);
    EXPECT_EQ(loaded.CurrentTheme.skinfile.native(), out("cool.bmp"));
    EXPECT_FALSE(loaded.CurrentTheme.blktransparency);
    // The music and each of the nine written sounds come back exactly as the import stored them.
    EXPECT_EQ(loaded.ThemeMusic, themes.ThemeMusic);
    for (SoundSlot slot : { SoundSlot::StartGame, SoundSlot::Rotate, SoundSlot::Drop, SoundSlot::LineClear,
             SoundSlot::Quad, SoundSlot::Explode, SoundSlot::Win, SoundSlot::Lose, SoundSlot::Chat })
        EXPECT_EQ(loaded.ThemeSounds[size_t(slot)].native(), sound(slot)) << int(slot);

    // Building the sheets from the loaded record reads the converted BMP, which closes the round
    // trip.
    SheetLoading sheetLoading{ sheets, loaded.CurrentTheme, sheets.frames, window, folder.path() };
    BuildThemeImages(sheetLoading);
    ASSERT_TRUE(sheets.skin);
    EXPECT_EQ(differences(*sheets.skin, *images.skin, 288, 352), std::vector<std::string>{});
    // The skin sheet is wider and taller than the converted picture: the rest stays black.
    EXPECT_EQ(sheets.skin->pixel(289, 100), kBlackPixel);
    EXPECT_EQ(sheets.skin->pixel(100, 353), kBlackPixel);
}

// The theme loaded before unpacked its sounds and music into the private temporary folder. The
// converted theme names copies of them beside itself, so it still finds them once that folder
// is emptied; a copy whose name another file beside the theme has gets "-2".
TEST_F(TnpConversionTest, SoundsAndMusicInTheTemporaryFolderAreCopiedBesideTheConvertedTheme)
{
    // The TNP names no music: the music of the theme before stays.
    std::string tnp = TnpTheme().text();
    // The default TNP's text opens with this Music section; checking that before cutting it
    // ensures the substring removes nothing else.
    const std::string music = "[Music]\r\nmidifile=Music\\Theme.MID\r\n";
    ASSERT_EQ(tnp.find(music), 0u);
    folder.write("themes/cool.tnp", tnp.substr(music.size()));
    const fs::path temp = folder / "temp";
    folder.write("temp/preview/music.ogg", "OggS, the music");
    folder.write("temp/preview/explode.wav", testing::wavBytes(9));
    // A file already named explode.wav in the output folder forces the copied sound to be named
    // explode-2.wav.
    folder.write("out/explode.wav", "another explosion");
    themes.ThemeMusic = temp.native() + "/preview\\music.ogg";
    themes.ThemeSounds[size_t(SoundSlot::Explode)] = temp.native() + "/preview\\explode.wav";

    ASSERT_EQ(convert({ out("cool.bmp"), out("cool.kvx") }), TnpImportResult::Converted);
    EXPECT_EQ(dialogs.calls.back().title, "Success");
    // Emptying the temporary folder shows that the loaded theme finds the copies rather than the
    // originals.
    fs::remove_all(temp);
    fs::create_directory(temp);

    Themes loaded;
    ScriptedDialogs loadDialogs;
    RecordingThemeWindow window;
    ThemeLoading loading{ loaded, loadDialogs, window, { temp, folder.path() } };
    ASSERT_EQ(LoadTheme(loading, out("cool.kvx"), loaded.CurrentTheme, loaded.ThemeSounds, ""),
        ThemeLoadResult::Loaded);
    EXPECT_EQ(loaded.ThemeMusic.native(), out("music.ogg"));
    EXPECT_EQ(loaded.ThemeSounds[size_t(SoundSlot::Explode)].native(), out("explode-2.wav"));
    EXPECT_EQ(readFile(folder / "out" / "music.ogg"), "OggS, the music");
    EXPECT_EQ(readFile(folder / "out" / "explode-2.wav"), testing::wavBytes(9));
    EXPECT_EQ(readFile(folder / "out" / "explode.wav"), "another explosion") << "not overwritten";
    EXPECT_TRUE(fs::exists(themeFilePath(loaded.ThemeMusic, folder.path())));
    for (SoundSlot slot : { SoundSlot::StartGame, SoundSlot::Rotate, SoundSlot::Drop, SoundSlot::LineClear,
             SoundSlot::Quad, SoundSlot::Explode, SoundSlot::Win, SoundSlot::Lose, SoundSlot::Chat })
        EXPECT_TRUE(fs::exists(themeFilePath(loaded.ThemeSounds[size_t(slot)], folder.path()))) << int(slot);

    // Converting again from the same files takes the copies already there.
    folder.write("temp/preview/music.ogg", "OggS, the music");
    folder.write("temp/preview/explode.wav", testing::wavBytes(9));
    dialogs.calls.clear();
    // Converting again with equal sources must add no file, such as an explode-3.wav, and must
    // point at explode-2.wav again.
    const std::set<std::string> filesBefore = filesBelow(folder / "out");
    ASSERT_EQ(convert({ out("cool.bmp"), out("cool.kvx") }), TnpImportResult::Converted);
    EXPECT_EQ(filesBelow(folder / "out"), filesBefore);
    EXPECT_NE(readFile(folder / "out" / "cool.kvx").find("explode=" + out("explode-2.wav") + "\r\n"),
        std::string::npos);
}

// The system's reason for a failed write reaches the box as the system writes it, in the locale's
// language: under ru_RU.UTF-8, where the machine has it, in Russian UTF-8, which read as
// Windows-1252 words would show as "Ð\x9DÐµÑ\x82...". Elsewhere the C locale's text stands in.
TEST_F(TnpConversionTest, TheSystemsReasonForAFailedWriteIsShownAsTheSystemWritesIt)
{
    // The locale is saved here and restored right after the conversion, before any assertion can
    // stop the test, so later tests run in the old locale.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool russian = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    // Read under the same locale the conversion runs in, so the expected reason is in whatever
    // language the system gives.
    const std::string reason = std::strerror(ENOENT);
    // A file in a folder that does not exist, so the write fails with ENOENT.
    const Bytes noFolder = (folder / "nowhere" / "x.kvx").native();
    const TnpImportResult result = convert({ out("cool.bmp"), noFolder });
    std::setlocale(LC_ALL, before.c_str());

    // The skin was saved but the theme file was not, so the result is Imported rather than
    // Converted.
    EXPECT_EQ(result, TnpImportResult::Imported);
    // Нет такого файла или каталога
    if (russian) {
        EXPECT_EQ(reason,
            "\xD0\x9D\xD0\xB5\xD1\x82 \xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB3\xD0\xBE "
            "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xB0 \xD0\xB8\xD0\xBB\xD0\xB8 "
            "\xD0\xBA\xD0\xB0\xD1\x82\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB3\xD0\xB0");
    }
    const TextWithNames& message = dialogs.calls.back().message;
    EXPECT_EQ(message,
        "Could not write " + TextWithNames::name(fs::path(noFolder)) + ".\r"
            + TextWithNames::said({ reason }));
    ASSERT_FALSE(message.parts().empty());
    EXPECT_EQ(message.parts().back().kind, TextWithNames::Kind::Letters) << "shown as UTF-8, not as words";
}

TEST_F(TnpConversionTest, DeclinedOrCancelledOrFailedConversionsWriteOnlyWhatWasConfirmed)
{
    const Bytes success
        = "KVX Created Successfully! For Editing Information Please Read The Theme Documentation.";
    // A folder that is never made: writes into it fail, and the check below shows that no write
    // creates it.
    const Bytes noFolder = (folder / "nowhere" / "x").native();
    const struct {
        const char* name;
        std::optional<MessageAnswer> answer;
        std::vector<std::optional<Bytes>> names;
        TnpImportResult result;
        std::set<std::string> written;
        Bytes lastMessage;
    } cases[] = {
        { "answered No", MessageAnswer::No, {}, TnpImportResult::Imported, {}, {} },
        { "skin dialog cancelled", std::nullopt, { std::nullopt }, TnpImportResult::Imported, {}, {} },
        { "theme dialog cancelled: the skin stays", std::nullopt, { out("cool.bmp"), std::nullopt },
            TnpImportResult::Imported, { "cool.bmp" }, {} },
        { "skin cannot be written", std::nullopt, { noFolder + ".bmp" }, TnpImportResult::Imported, {},
            "Could not write " + noFolder + ".bmp." },
        { "theme cannot be written", std::nullopt, { out("cool.bmp"), noFolder + ".kvx" },
            TnpImportResult::Imported, { "cool.bmp" }, "Could not write " + noFolder + ".kvx." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "out");
        fs::create_directory(folder / "out");
        dialogs.calls.clear();
        TnpImportResult result;
        // A scripted answer alone covers the No case; the other cases answer Yes through convert
        // and script the save dialogs.
        if (c.answer) {
            dialogs.messageAnswers = { *c.answer };
            result = importTnp(tnpPath());
        } else {
            result = convert(c.names);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(filesBelow(folder / "out"), c.written);
        EXPECT_FALSE(fs::exists(folder / "nowhere"));
        // No success note; a failed write says so.
        const Bytes last = dialogs.calls.back().kind == "message" ? dialogs.calls.back().text : Bytes();
        if (c.lastMessage.empty()) {
            EXPECT_NE(last, success);
        } else {
            // A failed write's text must begin with the expected prefix; the system's reason
            // follows it and is not compared.
            EXPECT_EQ(last.substr(0, c.lastMessage.size()), c.lastMessage);
            EXPECT_EQ(dialogs.calls.back().icon, MessageIcon::Critical);
        }
        EXPECT_EQ(themes.CurrentTheme.themetype, 0) << "the import itself stands";
    }
}

// The dialogs propose the TNP file's name in the folder the theme page lists, where they start:
// a copy's own data/, or for an installed copy, whose folders no user can write in, the user's
// themes folder (made for the dialogs). The theme page then lists the converted theme.
TEST_F(TnpConversionTest, TheDialogsProposeTheFolderTheThemePageLists)
{
    // Points the user's data folder into the scratch folder, so the installed case's themes folder
    // is made there.
    ScopedEnv dataHome("XDG_DATA_HOME", (folder / "home-data").string());
    const fs::path ownFolder = folder / "home-data/kalvon/themes";
    const struct {
        const char* label;
        fs::path programDir;
        fs::path start;
    } cases[] = {
        { "unpacked", folder / "unpacked", folder / "unpacked/data" },
        { "installed", folder / "usr/share/games/kalvon", ownFolder },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.calls.clear();
        import.programDir = c.programDir;
        // Each program folder gets a data folder, so the unpacked case has a folder of its own to
        // propose.
        fs::create_directories(c.programDir / "data");
        const Bytes proposed = (c.start / "cool").native();
        ASSERT_EQ(convert({ proposed + ".bmp", proposed + ".kvx" }), TnpImportResult::Converted);
        ASSERT_EQ(dialogs.calls.size(), 4u);
        for (size_t call : { 1u, 2u })
            EXPECT_EQ(dialogs.calls[call].file.initialDir.native(), c.start.native());
        EXPECT_EQ(dialogs.calls[1].file.fileName.native(), proposed + ".bmp");
        EXPECT_EQ(dialogs.calls[2].file.fileName.native(), proposed + ".kvx");
        const std::vector<Bytes> listed = testing::nativeNames(themePageFiles(c.programDir));
        // The converted theme must appear exactly once on the theme page, under the folder the
        // dialogs started in.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), namePrefix(c.start).native() + "cool.kvx"), 1);
    }
}

TEST(TnpProposedNameTest, IsThePathWithoutTheExtensionOfItsFileName)
{
    const struct {
        // Only the last extension of the file name is dropped: dots in folder names stay, a name
        // without an extension is unchanged, and cool.v2.tnp loses only .tnp.
        Bytes path, base;
    } cases[] = {
        { "/home/ann/themes/cool.tnp", "/home/ann/themes/cool" },
        { "/home/ann/my.themes/cool.TNP", "/home/ann/my.themes/cool" },
        { "/home/ann/.themes/cool", "/home/ann/.themes/cool" },
        { "C:\\My.Themes\\cool.tnp", "C:\\My.Themes\\cool" },
        { "cool.v2.tnp", "cool.v2" },
        { "cool", "cool" },
    };
    // Backslashes count as separators too, so the dot in My.Themes is not taken for the extension.
    for (const auto& c : cases)
        EXPECT_EQ(tnpProposedBase(c.path), c.base) << c.path;
}

TEST(SpecialIconsTest, BuiltInIconsAreSevenOfEachSize)
{
    // Loaded from the images subfolder of the data directory the build names.
    const SpecialIcons icons = loadSpecialIcons(fs::path(KALVON_DATA_DIR) / "images");
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(icons.large[i].width(), 16) << i;
        EXPECT_EQ(icons.large[i].height(), 16) << i;
        EXPECT_EQ(icons.small[i].width(), 8) << i;
        EXPECT_EQ(icons.small[i].height(), 8) << i;
    }
    // The first and last large icons differ, which rules out the same picture being loaded into
    // every slot.
    EXPECT_NE(icons.large[0].image(), icons.large[6].image());
}

} // namespace
} // namespace kalvon
