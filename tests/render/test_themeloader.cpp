/*
 * Tests of LoadTheme that write theme key files into a scratch folder and load them through a
 * ThemeLoading. That ThemeLoading is built from the fixture's Themes, scripted dialogs and
 * recording window. Each test then checks the resulting ThemeRecord, sound table, colour table,
 * music path, window boxes and any dialog raised. The fixture puts a default.zip holding bg1.bmp
 * in the scratch root, so a type-one theme finds an archive beside it and unpacks it into
 * folder/temp. Several tests load one theme over another to show what a later load inherits,
 * resets or leaves untouched. Other tests show what a failed load still changed.
 */
#include "common/colortext.h"
#include "recordingthemewindow.h"
#include "render/themeloader.h"
#include "render/themepaths.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/zipbuilder.h"
#include "themefixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace kalvon {
namespace {

namespace fs = std::filesystem;
using testing::RecordingThemeWindow;
using testing::ScratchFolder;
using testing::ScriptedDialogs;
using testing::ThemeKeys;
using testing::typeOneThemeKeys;
using testing::ZipBuilder;

class ThemeLoaderTest : public ::testing::Test {
protected:
    // The archive holds one file, bg1.bmp, so the first test can prove unpacking by finding it
    // under temp.
    ThemeLoaderTest() { ZipBuilder(folder / "default.zip").file("bg1.bmp", "frame").close(); }

    // Returns the written file's native path; names with a subfolder, such as "themes/t.kvx",
    // place the theme away from the scratch root.
    Bytes writeTheme(const std::string& name, const ThemeKeys& keys)
    {
        return (folder.write(name, keys.text())).native();
    }
    // Loads into the game's current record and sound table with an empty fourth argument. The
    // preview tests pass "preview\\" there instead, which sends files under temp/preview/.
    ThemeLoadResult loadCurrent(const Bytes& file)
    {
        return LoadTheme(loading, file, themes.CurrentTheme, themes.ThemeSounds, "");
    }
    // Tests glue file names straight onto this value (t + "music.ogg"), and the loader's theme
    // folder must equal it exactly.
    Bytes temp() const { return namePrefix(folder / "temp").native(); }

    // A full type-0 theme (no frame sets of its own), to load other themes over.
    static ThemeKeys typeZeroThemeKeys()
    {
        // The transparency keys are set to "1" here so that a later load omitting them shows
        // whether they were kept or fell back to false.
        return typeOneThemeKeys()
            .set("themetype", "0")
            .set("skinfile", "skin.bmp")
            .set("skintransparency", "1")
            .set("specialwindowpic", "1")
            .set("nextblockpic", "1");
    }

    ScratchFolder folder;
    Themes themes;
    ScriptedDialogs dialogs;
    RecordingThemeWindow window;
    // Built from the members declared above it, so those must stay declared first. The folders are
    // the unpack target folder/temp and the scratch root.
    ThemeLoading loading{ themes, dialogs, window, { folder / "temp", folder.path() } };
};

TEST_F(ThemeLoaderTest, TypeOneThemeFillsTheRecordSoundsColoursAndMusic)
{
    // Set before the load. The expected sound list keeps it at index 9, so a load whose keys give
    // no sound for that slot leaves the slot as it was.
    themes.ThemeSounds[9] = "never touched";
    const Bytes file = writeTheme("default.kvx", typeOneThemeKeys());

    // A full type-one theme loads with no dialog at all.
    ASSERT_EQ(loadCurrent(file), ThemeLoadResult::Loaded);
    EXPECT_TRUE(dialogs.calls.empty());
    const ThemeRecord& theme = themes.CurrentTheme;
    const Bytes t = temp();
    EXPECT_EQ(theme.name, "Th\xE8me One");
    EXPECT_EQ(theme.developer, "Ann");
    EXPECT_EQ(theme.version, "1.5");
    // The archive path is the theme file's folder joined with "/" and the key's value.
    EXPECT_EQ(theme.resourcefile, folder.path().native() + "/default.zip");
    EXPECT_EQ(theme.themefolder.native(), t);
    EXPECT_TRUE(fs::exists(folder / "temp/bg1.bmp")) << "archive unpacked into the theme folder";
    EXPECT_EQ(theme.themetype, 1);

    // Interface images as written, except the high-score picture, which is joined.
    EXPECT_EQ(theme.ifacemain.native(), "main.bmp");
    EXPECT_EQ(theme.ifacemisc.native(), "misc.bmp");
    EXPECT_EQ(theme.ifacemenu.native(), "menu.bmp");
    EXPECT_EQ(theme.ifaceinet.native(), "inet.bmp");
    EXPECT_EQ(theme.ifacehighscore.native(), t + "scores.bmp");
    EXPECT_TRUE(theme.ifacemenutransparent);

    EXPECT_TRUE(theme.background.animated);
    EXPECT_EQ(theme.background.filename.native(), "bg");
    EXPECT_EQ(theme.background.extension.native(), "bmp");
    EXPECT_EQ(theme.background.framecount, 3);
    EXPECT_EQ(theme.background.startingframe, 2);
    EXPECT_EQ(theme.background.stillframe, 1);
    EXPECT_TRUE(theme.background.reverseanimation);
    // 100000 is kept as written. It is above 32767, yet the background delay still accepts it,
    // while the damaged-set test rejects 40000 for the blocks' delay.
    EXPECT_EQ(theme.background.delaybetweenframes, 100000);
    EXPECT_EQ(theme.specialWindow.stillframe, 2);
    EXPECT_EQ(theme.specialWindow.delaybetweenframes, 70);
    EXPECT_EQ(theme.internetBackground.filename.native(), "ibg");
    EXPECT_EQ(theme.internetBackground.delaybetweenframes, 90);
    EXPECT_TRUE(theme.animateblocks);
    EXPECT_FALSE(theme.animatespecials);
    EXPECT_TRUE(theme.animateinetblocks);
    EXPECT_EQ(theme.blocks.framecount, 2);
    EXPECT_EQ(theme.blocks.delaybetweenframes, 40);
    EXPECT_TRUE(theme.blktransparency);
    EXPECT_TRUE(theme.nextBlocks.reverseanimation);
    EXPECT_EQ(theme.nextBlocks.delaybetweenframes, 60);
    EXPECT_EQ(theme.explodeframecount, 4);
    EXPECT_FALSE(theme.explodetransparency);
    EXPECT_EQ(theme.bombfilename.native(), "bomb") << "found under the editor's capital B";
    EXPECT_EQ(theme.bombframecount, 17);
    EXPECT_TRUE(theme.bombtransparency);

    // Doors, fonts and win images are joined to the theme folder, unlike the interface images
    // above.
    EXPECT_EQ(theme.door1.native(), t + "door1.bmp");
    EXPECT_EQ(theme.internetdoor.native(), t + "idoor.bmp");
    EXPECT_EQ(theme.teamfont.native(), t + "font.bmp");
    EXPECT_EQ(theme.winimg.native(), t + "win.bmp");
    EXPECT_TRUE(theme.wintransparent);

    EXPECT_EQ(themes.ThemeColors, (ColorTable{ 1, 4, 2, 3, 5, 6, 7, 12, 8, 9, 10, 11 }));
    EXPECT_EQ(themes.ThemeMusic.native(), t + "music.ogg");
    EXPECT_EQ(testing::nativeNames(themes.ThemeSounds),
        (std::vector<Bytes>{ t + "drop.wav", t + "rotate.wav", t + "boom.wav", t + "line.wav",
            t + "start.wav", t + "lose.wav", t + "win.wav", t + "quad.wav", t + "chat.wav", "never touched",
            t + "click.wav", t + "shield.wav" }));
    // A type-one load leaves every tracked box set; the type-zero load in the next test leaves
    // them all cleared.
    EXPECT_TRUE(window.allBoxes(true));
}

// Each set's keys written with values no other key has: a key read into another member, or
// into another set, or two keys read into one member, leave a set unlike the one written.
TEST_F(ThemeLoaderTest, EveryKeyOfAFrameSetFillsTheMemberOfItsSetThatItsNameEndsIn)
{
    // One frame set per case: its key prefix, a pointer to its member in ThemeRecord, whether it
    // has an animated key, and the values written.
    struct Case {
        std::string prefix;
        FrameSet ThemeRecord::*set;
        bool hasAnimatedKey; // the blocks are switched on by the animate keys of their group
        FrameSet written;
    };
    // Each number's tens digit picks the set and its units digit the field, so 23 is the internet
    // background's third number. A value that lands in the wrong member shows which key strayed.
    const Case cases[] = {
        { "bg", &ThemeRecord::background, true, { "bgF", "bgE", 11, 12, 13, true, false, 14 } },
        { "inetbg", &ThemeRecord::internetBackground, true, { "ibF", "ibE", 21, 22, 23, false, true, 24 } },
        { "blk", &ThemeRecord::blocks, false, { "bkF", "bkE", 31, 32, 33, false, true, 34 } },
        { "nextblk", &ThemeRecord::nextBlocks, true, { "nbF", "nbE", 41, 42, 43, true, false, 44 } },
        { "specialwindow", &ThemeRecord::specialWindow, true, { "swF", "swE", 51, 52, 53, false, true, 54 } },
    };
    ThemeKeys keys = typeOneThemeKeys();
    for (const Case& c : cases) {
        const FrameSet& w = c.written;
        keys.set(c.prefix + "filename", w.filename)
            .set(c.prefix + "extension", w.extension)
            .set(c.prefix + "framecount", std::to_string(w.framecount))
            .set(c.prefix + "startingframe", std::to_string(w.startingframe))
            .set(c.prefix + "stillframe", std::to_string(w.stillframe))
            .set(c.prefix + "reverseanimation", w.reverseanimation ? "1" : "0")
            .set(c.prefix + "delaybetweenframes", std::to_string(w.delaybetweenframes));
        if (c.hasAnimatedKey)
            keys.set(c.prefix + "animated", w.animated ? "1" : "0");
    }
    ASSERT_EQ(loadCurrent(writeTheme("sets.kvx", keys)), ThemeLoadResult::Loaded);
    for (const Case& c : cases)
        EXPECT_EQ(themes.CurrentTheme.*c.set, c.written) << c.prefix;
}

TEST_F(ThemeLoaderTest, ThemeNamingOnlyTypeAndSkinInheritsTheThemeLoadedBefore)
{
    loadCurrent(writeTheme("default.kvx", typeOneThemeKeys()));
    const ThemeRecord before = themes.CurrentTheme;
    const SoundTable soundsBefore = themes.ThemeSounds;

    // The second theme names only its type and a skin; everything the checks below expect
    // unchanged comes from the first load.
    ASSERT_EQ(loadCurrent(writeTheme("skin.kvx", { { "themetype", "0" }, { "skinfile", "gfx\\skin.bmp" } })),
        ThemeLoadResult::Loaded);
    const ThemeRecord& theme = themes.CurrentTheme;
    EXPECT_EQ(theme.themetype, 0);
    EXPECT_EQ(theme.skinfile.native(), "gfx\\skin.bmp") << "no archive: taken as written";
    EXPECT_FALSE(theme.blktransparency) << "skintransparency missing under a present skinfile";
    // The name does not carry over: a theme without one is called "Unknown".
    EXPECT_EQ(theme.name, "Unknown");
    EXPECT_EQ(theme.background.filename, before.background.filename);
    EXPECT_EQ(theme.background.framecount, before.background.framecount);
    EXPECT_EQ(theme.blocks.filename, before.blocks.filename);
    EXPECT_EQ(theme.bombframecount, before.bombframecount);
    EXPECT_EQ(theme.door1, before.door1);
    EXPECT_EQ(theme.ifacemain, before.ifacemain);
    EXPECT_EQ(theme.resourcefile, before.resourcefile);
    EXPECT_EQ(testing::nativeNames(themes.ThemeSounds), testing::nativeNames(soundsBefore));
    // The music path also stays the first theme's.
    EXPECT_EQ(themes.ThemeMusic.native(), temp() + "music.ogg");
    // With no colour keys, every slot of the colour table goes back to white rather than keeping
    // the first theme's colours.
    ColorTable white;
    white.fill(kWhite);
    EXPECT_EQ(themes.ThemeColors, white);
    // Loading a type-zero theme clears every tracked box.
    EXPECT_TRUE(window.allBoxes(false));
}

TEST_F(ThemeLoaderTest, IncompleteOrDamagedFrameSetKeepsAllItsOldValuesAndTheLoadGoesOn)
{
    // Numeric limits traced: "3000000000" is above 2147483647 and is rejected, and "40000" is
    // above 32767 and is rejected for the blocks' delay. The first test shows 100000 accepted for
    // the background delay.
    const struct {
        const char* name;
        const char* key;
        std::optional<std::string> value;
        bool blocksSet; // the damaged key belongs to the blocks set, else to the background set
    } cases[] = {
        { "key missing", "bgdelaybetweenframes", std::nullopt, false },
        { "blank number", "bgframecount", "", false },
        { "text for a number", "bgframecount", "three", false },
        { "text for a flag", "bgreverseanimation", "yes", false },
        { "beyond a long", "bgdelaybetweenframes", "3000000000", false },
        { "beyond a 16-bit number", "blkdelaybetweenframes", "40000", true },
        { "blank flag", "blktransparency", " ", true },
    };
    for (const auto& c : cases) {
        // Reloaded on each pass, so the old values are always type one's "bg"/3 and "blk"/2.
        loadCurrent(writeTheme("default.kvx", typeOneThemeKeys()));
        ThemeKeys changed = typeOneThemeKeys();
        // Both sets get a new filename and frame count. The undamaged set shows "other"/5 and the
        // damaged one keeps its old values whole.
        changed.set("bgfilename", "other")
            .set("bgframecount", "5")
            .set("blkfilename", "other")
            .set("blkframecount", "5")
            .set("name", "Changed")
            .set(c.key, c.value);

        // A damaged set neither stops the load nor raises a dialog, and keys outside the set, such
        // as the name, are still read.
        EXPECT_EQ(loadCurrent(writeTheme("changed.kvx", changed)), ThemeLoadResult::Loaded) << c.name;
        const ThemeRecord& theme = themes.CurrentTheme;
        EXPECT_EQ(theme.background.filename.native(), c.blocksSet ? "other" : "bg") << c.name;
        EXPECT_EQ(theme.background.framecount, c.blocksSet ? 5 : 3) << c.name;
        EXPECT_EQ(theme.blocks.filename.native(), c.blocksSet ? "blk" : "other") << c.name;
        EXPECT_EQ(theme.blocks.framecount, c.blocksSet ? 2 : 5) << c.name;
        EXPECT_EQ(theme.name, "Changed") << c.name;
        EXPECT_TRUE(dialogs.calls.empty()) << c.name;
    }
}

TEST_F(ThemeLoaderTest, FrameCountsAndFrameNumbersAreClampedToWhatASheetHolds)
{
    // Frame counts and frame numbers outside the limits. "Bombframecount" keeps the capital B that
    // the loader looks up.
    const ThemeKeys keys = typeOneThemeKeys()
                               .set("bgframecount", "500")
                               .set("bgstillframe", "500")
                               .set("bgstartingframe", "-4")
                               .set("specialwindowframecount", "9999")
                               .set("blkframecount", "409")
                               .set("Bombframecount", "512");
    ASSERT_EQ(loadCurrent(writeTheme("big.kvx", keys)), ThemeLoadResult::Loaded);
    const ThemeRecord& theme = themes.CurrentTheme;
    // 500 frames drops to 93, and the still frame 500 drops with it; the starting frame -4 rises
    // to 0.
    EXPECT_EQ(theme.background.framecount, 93);
    EXPECT_EQ(theme.background.stillframe, 93);
    EXPECT_EQ(theme.background.startingframe, 0);
    EXPECT_EQ(theme.specialWindow.framecount, 2047);
    // 409 is within the blocks' limit and stays; the bomb's 512 drops to 511 and the special
    // window's 9999 to 2047.
    EXPECT_EQ(theme.blocks.framecount, 409);
    EXPECT_EQ(theme.bombframecount, 511);
}

TEST_F(ThemeLoaderTest, MissingThemeTypeOrArchiveStopsTheLoadWithItsMessage)
{
    // A type-zero base is loaded first, so the checks can tell which keys a stopped load still
    // read.
    loadCurrent(writeTheme("base.kvx", typeZeroThemeKeys()));
    const struct {
        const char* name;
        std::optional<std::string> themetype;
        std::optional<std::string> resourcefile;
        bool writeFile;
        ThemeLoadResult expected;
        const char* message; // "@" stands for the theme file's path
    } cases[] = {
        { "no theme type", std::nullopt, "default.zip", true, ThemeLoadResult::NoThemeType,
            "Could not load @.\rLocation: Themetype" },
        { "theme type not a number", "one", "default.zip", true, ThemeLoadResult::NoThemeType,
            "Could not load @.\rLocation: Themetype" },
        { "type 1 without archive", "1", std::nullopt, true, ThemeLoadResult::NoResourceFile,
            "Theme Type 1 REQUIRES a Resource File!" },
        { "no theme file", "1", "default.zip", false, ThemeLoadResult::NoThemeType,
            "Could not load @.\rLocation: Themetype" },
    };
    for (const auto& c : cases) {
        ScriptedDialogs caseDialogs;
        // A fresh dialog recorder per case keeps each case's single message countable; the
        // fixture's folders are reused.
        ThemeLoading caseLoading{ themes, caseDialogs, window, loading.folders };
        // Every case also changes an interface image, a colour, a sound and the name. The checks
        // show that only the interface keys and the name are read before the stop.
        const ThemeKeys keys = typeZeroThemeKeys()
                                   .set("themetype", c.themetype)
                                   .set("resourcefile", c.resourcefile)
                                   .set("ifacemain", "other.bmp")
                                   .set("colortitle", "9,9,9")
                                   .set("startgame", "other.wav")
                                   .set("name", "Stopped");
        // The "no theme file" case points at a path that does not exist. It fails the same way as
        // a missing theme type.
        const Bytes file = c.writeFile ? writeTheme("stop.kvx", keys) : (folder / "nowhere.kvx").native();

        EXPECT_EQ(LoadTheme(caseLoading, file, themes.CurrentTheme, themes.ThemeSounds, ""), c.expected)
            << c.name;
        ASSERT_EQ(caseDialogs.calls.size(), 1u) << c.name;
        std::string message = c.message;
        // Puts the theme file's path in place of "@" in the expected text.
        if (const size_t at = message.find('@'); at != std::string::npos)
            message.replace(at, 1, file);
        EXPECT_EQ(caseDialogs.calls[0].text, message) << c.name;
        EXPECT_EQ(caseDialogs.calls[0].title, "Error");
        EXPECT_EQ(caseDialogs.calls[0].icon, MessageIcon::Critical);

        const ThemeRecord& theme = themes.CurrentTheme;
        // The stopped load never writes the type, so the base's 0 remains.
        EXPECT_EQ(theme.themetype, 0) << c.name;
        // When the file exists the name is read before the stop; with no file the name falls back
        // to "Unknown".
        EXPECT_EQ(theme.name, c.writeFile ? "Stopped" : "Unknown") << c.name;
        if (c.writeFile) {
            EXPECT_EQ(theme.ifacemain.native(), "other.bmp") << c.name << ": interface keys come first";
        }
        // The stopped load's "9,9,9" never reaches the colour table, and the start sound keeps the
        // base's path.
        EXPECT_EQ(themes.ThemeColors[0], 1) << c.name;
        EXPECT_EQ(themes.ThemeSounds[4].native(), temp() + "start.wav") << c.name;
    }
}

TEST_F(ThemeLoaderTest, PreviewLoadChangesTheCurrentInterfaceColoursAndMusicButNotItsSetsOrSounds)
{
    loadCurrent(writeTheme("default.kvx", typeOneThemeKeys()));
    ZipBuilder(folder / "preview.zip").file("pv.bmp", "preview frame").close();
    const ThemeKeys previewKeys = typeZeroThemeKeys()
                                      .set("resourcefile", "preview.zip")
                                      .set("ifacemain", "pmain.bmp")
                                      .set("colortitle", "200,0,0")
                                      .set("midi", "pmusic.ogg")
                                      .set("startgame", "pstart.wav");

    // The fourth argument ends in a backslash, yet the preview folder checked below is temp +
    // "preview/" with a forward slash.
    ASSERT_EQ(LoadTheme(loading, writeTheme("preview.kvx", previewKeys), themes.PreviewTheme,
                  themes.PreviewSounds, "preview\\"),
        ThemeLoadResult::Loaded);
    const Bytes previewFolder = temp() + "preview/";
    EXPECT_TRUE(fs::exists(folder / "temp/preview/pv.bmp"));
    EXPECT_EQ(themes.PreviewTheme.themefolder.native(), previewFolder);
    EXPECT_EQ(themes.PreviewTheme.themetype, 0);
    // With an archive the skin is joined to the preview folder, unlike the type-zero load without
    // one, where the skin is taken as written.
    EXPECT_EQ(themes.PreviewTheme.skinfile.native(), previewFolder + "skin.bmp");
    EXPECT_EQ(themes.PreviewSounds[4].native(), previewFolder + "pstart.wav");

    // A preview load still writes the current interface images, colours and music. The current
    // type, frame sets and game sounds stay as the default theme left them.
    const ThemeRecord& current = themes.CurrentTheme;
    EXPECT_EQ(current.ifacemain.native(), "pmain.bmp");
    EXPECT_EQ(current.ifacehighscore.native(), previewFolder + "scores.bmp");
    EXPECT_EQ(themes.ThemeColors[0], 200);
    EXPECT_EQ(themes.ThemeMusic.native(), previewFolder + "pmusic.ogg");
    EXPECT_TRUE(window.allBoxes(false));
    EXPECT_EQ(current.themetype, 1);
    EXPECT_EQ(current.background.filename.native(), "bg");
    EXPECT_EQ(themes.ThemeSounds[4].native(), temp() + "start.wav");
}

TEST_F(ThemeLoaderTest, TransparencyFlagsFallBackToFalseOnlyUnderAPresentParentKey)
{
    loadCurrent(writeTheme("base.kvx", typeZeroThemeKeys()));
    ThemeRecord& theme = themes.CurrentTheme;

    // No skinfile key at all: the flags below it keep the base's true.
    loadCurrent(writeTheme("noskin.kvx", { { "themetype", "0" } }));
    EXPECT_TRUE(theme.blktransparency);
    EXPECT_TRUE(theme.specialwindowpic);
    EXPECT_TRUE(theme.nextblockpic);
    EXPECT_TRUE(theme.wintransparent);

    // The skin and win image are named but their flags are left out, so each of those flags falls
    // to false. inetwintransparent keeps its true, since its own parent key is not in the file.
    loadCurrent(
        writeTheme("skin.kvx", { { "themetype", "0" }, { "skinfile", "s.bmp" }, { "winimg", "w.bmp" } }));
    EXPECT_FALSE(theme.blktransparency);
    EXPECT_FALSE(theme.specialwindowpic);
    EXPECT_FALSE(theme.nextblockpic);
    EXPECT_FALSE(theme.wintransparent);
    EXPECT_TRUE(theme.inetwintransparent);
}

TEST_F(ThemeLoaderTest, ResourceFileIsFoundBesideTheThemeOrWhereAnExistingAbsolutePathSays)
{
    // Two archives: Res.zip in elsewhere/ and default.zip beside the theme in themes/, each
    // holding a file whose name shows which one was unpacked.
    fs::create_directories(folder / "elsewhere");
    fs::create_directories(folder / "themes");
    ZipBuilder(folder / "elsewhere/Res.zip").file("abs.bmp", "x").close();
    ZipBuilder(folder / "themes/default.zip").file("beside.bmp", "x").close();
    const Bytes absolute = (folder / "elsewhere/Res.zip").native();
    // In "other case" the path is resolved to elsewhere/Res.zip despite its different case, yet
    // resourcefile keeps the spelling written. A missing archive keeps its path and still loads
    // without a dialog. The moved and drive-letter paths fall back to the file of the same name
    // beside the theme.
    const struct {
        const char* name;
        std::string value;
        Bytes expectedPath;
        const char* unpacked; // nullptr: nothing to unpack
    } cases[] = {
        { "beside the theme", "default.zip", (folder / "themes").native() + "/default.zip", "beside.bmp" },
        { "absolute path", absolute, absolute, "abs.bmp" },
        { "other case", "../ELSEWHERE/res.ZIP", (folder / "themes").native() + "/../ELSEWHERE/res.ZIP",
            "abs.bmp" },
        { "missing archive", "none.zip", (folder / "themes").native() + "/none.zip", nullptr },
        // Moved with its theme, or made on Windows: the archive is the one beside the theme.
        { "moved absolute path", (folder / "gone/default.zip").native(),
            (folder / "themes").native() + "/default.zip", "beside.bmp" },
        { "drive-letter path", "C:\\Themes\\Mine\\default.zip", (folder / "themes").native() + "/default.zip",
            "beside.bmp" },
    };
    for (const auto& c : cases) {
        // Clears the unpack folder so each case's archive is seen on its own.
        fs::remove_all(folder / "temp");
        const Bytes file = writeTheme("themes/t.kvx", typeOneThemeKeys().set("resourcefile", c.value));
        EXPECT_EQ(loadCurrent(file), ThemeLoadResult::Loaded) << c.name;
        EXPECT_EQ(themes.CurrentTheme.resourcefile.native(), c.expectedPath) << c.name;
        if (c.unpacked) {
            EXPECT_TRUE(fs::exists(folder / "temp" / c.unpacked)) << c.name;
        }
        EXPECT_TRUE(dialogs.calls.empty()) << c.name;
    }
}

} // namespace
} // namespace kalvon
