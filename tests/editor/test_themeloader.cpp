// Loading a theme file into the editor: load then save gives the same bytes, the per-key
// defaults and include boxes, the two stop messages, and the value conversions.

#include "common/colortext.h"
#include "common/themefile/themefilewriter.h"
#include "common/themefile/thememessages.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editor/model/themeloader.h"
#include "editor/model/themewriter.h"
#include "editortesting.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using namespace kalvon::editor::testing;
using kalvon::testing::readFile;
using kalvon::testing::ScratchFolder;
using kalvon::testing::ScriptedDialogs;

namespace {

// Each hand-built file starts from the header line, an empty description (the blank line), the
// lone-space line and the section title, so a test appends only key lines; the skin-key test
// compares saved bytes with such a file, so this is also the layout the writer emits for an empty
// description.
const std::string kHead = std::string(themefile::kThemeFileHeader) + "\r\n\r\n \r\n[Theme Info]\r\n";

// Each test starts from the state a newly opened editor has, with a scratch folder for the theme
// file, a second folder passed to the loader, and scripted dialogs that record every message
// instead of showing it.
class ThemeLoaderTest : public ::testing::Test {
protected:
    // The member `state` is built before this body runs, so StartEditor fills a constructed state.
    ThemeLoaderTest() { StartEditor(state); }

    // Loads a theme file holding `bytes`.
    bool load(const std::string& bytes, const std::string& name = "theme.kvx")
    {
        // The path is kept so that stop messages and CurrentFile can be checked against it.
        path = folder.write(name, bytes).string();
        return LoadThemeFile(state, path, dialogs, temp.path());
    }

    ScratchFolder folder;
    ScratchFolder temp; // stands in for the private temporary folder
    ScriptedDialogs dialogs;
    EditorState state;
    // Set by load, or directly by a test that loads a file it never wrote.
    std::string path;
};

} // namespace

TEST_F(ThemeLoaderTest, LoadThenSaveReproducesTheFilesTheEditorWrites)
{
    for (const char* name : { "new-theme.kvx", "type1-all-parts.kvx", "type0-skin.kvx" }) {
        // A fresh state for each fixture file keeps one round trip's contents from leaking into
        // the next; the fixture's state is not used here.
        EditorState fresh;
        StartEditor(fresh);
        const std::string original = fixtureBytes(name);
        const std::string file = folder.write(name, original).string();
        ASSERT_TRUE(LoadThemeFile(fresh, file, dialogs, temp.path())) << name;
        // Saved under another name so the comparison reads the writer's output, not the file that
        // was loaded.
        const std::string saved = (folder / (std::string("saved-") + name)).string();
        ASSERT_TRUE(WriteThemeFile(fresh, saved, dialogs)) << name;
        // Compared byte for byte, so CRLF line ends, key order and the lone-space lines must all
        // come back unchanged.
        EXPECT_EQ(readFile(saved), original) << name;
    }
}

TEST_F(ThemeLoaderTest, KeepsSkinKeysThatNoControlShows)
{
    const std::string file = kHead
        + "name=S\r\ndeveloper=D\r\nversion=1\r\nthemetype=0\r\n \r\n//Theme Type 0 Info\r\n"
          "skinfile=C:\\skins\\old.bmp\r\nskintransparency=1\r\nspecialwindowpic=1\r\nnextblockpic=0\r\n";
    ASSERT_TRUE(load(file));
    EXPECT_EQ(state.fileName(TextBox::SkinFile).native(), "C:\\skins\\old.bmp");
    EXPECT_EQ(state.value(CheckBox::SkinTransparent), 1);
    // The skin picture keys that no control shows come back in the saved bytes, nextblockpic=0
    // included.
    EXPECT_EQ(ThemeFileBytes(state), file);

    // A skin-less type-0 file empties the skin controls and forgets the kept keys.
    ASSERT_TRUE(load(kHead + "themetype=0\r\n"));
    EXPECT_EQ(state.fileName(TextBox::SkinFile).native(), "");
    EXPECT_EQ(state.value(CheckBox::SkinTransparent), 0);
    EXPECT_FALSE(state.skinPictureKeys().specialwindowpic);
}

TEST_F(ThemeLoaderTest, ALoadCountsAsChangedAndNamesTheCurrentFile)
{
    ASSERT_TRUE(load(fixtureBytes("type0-skin.kvx")));
    // A freshly loaded theme reports unsaved changes, and the loaded path becomes the current
    // file.
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.files().CurrentFile.native(), path);
    EXPECT_EQ(state.listIndex(ComboBox::Type), 0);
    // Type 0 enables both the type-0 frame and the interface frame.
    EXPECT_TRUE(state.enabled(Frame::Theme0));
    EXPECT_TRUE(state.enabled(Frame::Iface));
}

TEST_F(ThemeLoaderTest, TypeZeroFileReplacesTheSharedGroupsAndKeepsTheImageSets)
{
    fillAllPartsTheme(state);
    // Swatch 0 is made blue before the load so that the white swatches checked below prove the
    // load overwrote it.
    state.setSwatchColor(0, 0x0000FF);
    ASSERT_TRUE(load(kHead + "themetype=0\r\n"));

    // Missing identity keys read back as "Unknown", while a missing description stays empty.
    EXPECT_EQ(state.text(TextBox::ThemeName), "Unknown");
    EXPECT_EQ(state.text(TextBox::Author), "Unknown");
    EXPECT_EQ(state.text(TextBox::Version), "Unknown");
    EXPECT_EQ(state.text(TextBox::Description), "");
    EXPECT_EQ(state.listIndex(ComboBox::Type), 0);
    // Every include box and transparency flag of the shared groups drops to 0 when its keys are
    // missing.
    for (CheckBox box : { CheckBox::Iface, CheckBox::Explosion, CheckBox::Bomb, CheckBox::MImg,
             CheckBox::Color, CheckBox::Music, CheckBox::Sounds, CheckBox::IMenuTransparent,
             CheckBox::ExplosionTrans, CheckBox::WinTrans })
        EXPECT_EQ(state.value(box), 0) << controlName(box);
    for (TextBox box : { TextBox::IMain, TextBox::IMenu, TextBox::ExplosionRoot, TextBox::ExplosionNum,
             TextBox::BombRoot, kMiscImageBoxes[3], TextBox::Music, TextBox::Start, TextBox::ShieldSound })
        EXPECT_EQ(heldBytes(state, box), "") << controlName(box);
    // The explosion and bomb defaults: the composed first frame and the delay.
    EXPECT_EQ(state.fileName(TextBox::ExplosionImage).native(), "1.");
    EXPECT_EQ(state.text(TextBox::BombDelay), "10");
    // Every colour box takes the white text and every swatch the white value, whatever the earlier
    // theme held.
    for (int i = 0; i < kColorCount; ++i) {
        EXPECT_EQ(state.text(wordBox(kColorBoxes[i])), "255,255,255");
        EXPECT_EQ(state.swatchColor(i), static_cast<uint32_t>(kWhite));
    }
    // The type-1 image sets are not read: they keep the previous theme's contents.
    EXPECT_EQ(state.value(CheckBox::BG), 1);
    EXPECT_EQ(state.fileName(TextBox::BGRoot).native(), "bg");
    EXPECT_EQ(state.value(CheckBox::BlkTrans), 1);
}

TEST_F(ThemeLoaderTest, FrameSetsTakeTheirDefaultsAndComposeTheFirstFrame)
{
    // The resource file is named because a type-1 file without one stops with a message.
    const std::string typeOne = kHead + "resourcefile=x.zip\r\nthemetype=1\r\n";
    fillAllPartsTheme(state);
    ASSERT_TRUE(load(typeOne + "bgfilename=bg\r\nbgextension=bmp\r\n"));
    EXPECT_EQ(state.value(CheckBox::BG), 1);
    // The first frame is composed as root, start frame, dot and extension: "bg" + "1" + "." +
    // "bmp" gives "bg1.bmp".
    EXPECT_EQ(state.fileName(TextBox::BStart).native(), "bg1.bmp");
    // With no animation keys the frame count stays empty and the still frame defaults to 1.
    EXPECT_EQ(state.value(CheckBox::BGAni), 0);
    EXPECT_EQ(state.text(TextBox::BGNum), "");
    EXPECT_EQ(state.text(TextBox::BGStill), "1");

    // With no background keys the group is unticked and its frame disabled, yet its boxes still
    // take their defaults.
    ASSERT_TRUE(load(typeOne));
    EXPECT_EQ(state.value(CheckBox::BG), 0);
    EXPECT_FALSE(state.enabled(Frame::Background));
    EXPECT_EQ(state.text(TextBox::BGStart), "1");
    EXPECT_EQ(state.text(TextBox::BGStill), "1");
    EXPECT_EQ(state.text(TextBox::BGDelay), "10");
    // The same composition with an empty root and extension gives "" + "1" + "." + "", that is
    // "1.".
    EXPECT_EQ(state.fileName(TextBox::BStart).native(), "1.");
    EXPECT_EQ(state.text(TextBox::BlkStartImage), "1");
    // The internet background alone defaults to empty boxes.
    EXPECT_EQ(state.text(TextBox::IBGStart), "");
    EXPECT_EQ(state.text(TextBox::IBGStill), "");
    EXPECT_EQ(state.text(TextBox::IBGDelay), "");
}

TEST_F(ThemeLoaderTest, ColoursGoToTheirBoxByKeyAndColourTheSwatches)
{
    ASSERT_TRUE(load(kHead
        + "themetype=0\r\ncolorhighscorenormal=2,2,2\r\ncolorhighscoretitle=1,1,1\r\n"
          "colortitle=300,0,0\r\n"));
    EXPECT_EQ(state.value(CheckBox::Color), 1);
    // Boxes follow the key names, not the file's order: colorhighscoretitle, written second, lands
    // in box 7 and colorhighscorenormal in box 8.
    EXPECT_EQ(state.text(kColorBoxes[7]), "1,1,1");
    EXPECT_EQ(state.text(kColorBoxes[8]), "2,2,2");
    EXPECT_EQ(state.swatchColor(7), 0x010101u);
    // colortitle=300,0,0 is the only key here that sets swatch 0, so a component above 255 is held
    // at 255 and red lands in the lowest byte.
    EXPECT_EQ(state.swatchColor(0), 0x0000FFu);
    // A colour key that is missing leaves its box white even when other colours are present.
    EXPECT_EQ(state.text(kColorBoxes[1]), "255,255,255");
}

TEST_F(ThemeLoaderTest, MusicIsPlayedFromTheUnpackedFolder)
{
    state.files().MusicPath = "/earlier/";
    ASSERT_TRUE(load(kHead + "resourcefile=dark.zip\r\nthemetype=0\r\n"));
    // Without a midi key the music path keeps its earlier value.
    EXPECT_EQ(state.files().MusicPath.native(), "/earlier/");
    ASSERT_TRUE(load(kHead + "resourcefile=dark.zip\r\nthemetype=0\r\nmidi=m.ogg\r\n"));
    // Once music is named, the music path points at the folder the archive unpacks to, "kalvon/"
    // plus the archive name without ".zip".
    EXPECT_EQ(state.files().MusicPath, state.files().ResourceDir);
    EXPECT_EQ(state.files().ResourceRelDir.native(), "kalvon/dark/");
    EXPECT_EQ(state.value(CheckBox::Music), 1);
}

TEST_F(ThemeLoaderTest, StopsWithAMessageAndForgetsTheFile)
{
    // The "\r" splits the message into two lines, and "%" marks where the loaded path goes.
    const std::string missingType = "Could not load %.\rLocation: Themetype";
    struct Case {
        const char* what;
        std::string bytes;
        std::string message; // "%" stands for the path
    };
    const std::vector<Case> cases = {
        { "no theme type", kHead + "name=Half\r\nresourcefile=half.zip\r\n", missingType },
        { "a type the list cannot take", kHead + "name=Half\r\nresourcefile=half.zip\r\nthemetype=7\r\n",
            missingType },
        { "a type that is no number", kHead + "name=Half\r\nresourcefile=half.zip\r\nthemetype=one\r\n",
            missingType },
        { "type 1 without resource file", kHead + "name=Half\r\nthemetype=1\r\n",
            std::string(themefile::kResourceFileRequiredMessage) },
        { "not a theme file", std::string("\x00\xff\xfe garbage\n[x", 13), missingType },
    };
    for (const Case& c : cases) {
        // A current file is set before each load so the test can see the stop clear it.
        state.files().CurrentFile = "/themes/previous.kvx";
        // Cleared so that the last recorded message belongs to this case.
        dialogs.calls.clear();
        EXPECT_FALSE(load(c.bytes)) << c.what;
        std::string expected = c.message;
        // Only the first "%" is replaced, with the path that load wrote.
        if (const size_t at = expected.find('%'); at != std::string::npos)
            expected.replace(at, 1, path);
        ASSERT_FALSE(dialogs.messages().empty()) << c.what;
        EXPECT_EQ(dialogs.messages().back(), expected) << c.what;
        EXPECT_EQ(dialogs.calls.back().title, "Error");
        EXPECT_EQ(dialogs.calls.back().icon, MessageIcon::Critical);
        // A stopped load leaves no file named as current.
        EXPECT_EQ(state.files().CurrentFile.native(), "") << c.what;
    }
    // What was read before the stop stays: the name, and the archive named before the type.
    EXPECT_FALSE(load(kHead + "name=Half\r\nresourcefile=half.zip\r\n"));
    EXPECT_EQ(state.text(TextBox::ThemeName), "Half");
    EXPECT_EQ(state.fileName(TextBox::Resource).native(), "half.zip");
    EXPECT_EQ(state.files().ResourceRelDir.native(), "kalvon/half/");
}

TEST_F(ThemeLoaderTest, MissingFileStopsLikeAFileWithoutType)
{
    // The path is set by hand because the file is never written.
    path = (folder / "nowhere.kvx").string();
    EXPECT_FALSE(LoadThemeFile(state, path, dialogs, temp.path()));
    EXPECT_EQ(dialogs.messages(), std::vector<Bytes>{ "Could not load " + path + ".\rLocation: Themetype" });
}

TEST_F(ThemeLoaderTest, AnEmptyResourceFileCountsAsNamed)
{
    // A resourcefile key with an empty value still counts as naming the archive, so type 1 loads.
    EXPECT_TRUE(load(kHead + "resourcefile=\r\nthemetype=1\r\n"));
    EXPECT_EQ(state.listIndex(ComboBox::Type), 1);
    EXPECT_EQ(state.fileName(TextBox::Resource).native(), "");
}

TEST_F(ThemeLoaderTest, OnlyTheTwoTypesTheListTakesLoad)
{
    // "1.2" loads as type 1, so the leading number is read; "-1", "2" and "99999" fall outside the
    // two list entries, and "" and "x" are not numbers.
    const std::vector<std::pair<std::string, std::optional<int>>> types
        = { { "0", 0 }, { "1", 1 }, { "1.2", 1 }, { "-1", std::nullopt }, { "2", std::nullopt },
              { "", std::nullopt }, { "x", std::nullopt }, { "99999", std::nullopt } };
    for (const auto& [text, type] : types) {
        // The list is reset to -1 so that a refused type shows as the index left unchanged.
        state.setListIndex(ComboBox::Type, -1);
        // Every file names a resource so that type 1 cannot stop for a missing archive.
        EXPECT_EQ(load(kHead + "resourcefile=x.zip\r\nthemetype=" + text + "\r\n"), type.has_value()) << text;
        EXPECT_EQ(state.listIndex(ComboBox::Type), type.value_or(-1)) << text;
    }
}

TEST_F(ThemeLoaderTest, AGroupTickedWithEveryBoxEmptyComesBackTicked)
{
    // Groups whose keys are written only when filled: saved as their title alone.
    for (CheckBox box : { CheckBox::Iface, CheckBox::MImg, CheckBox::Music, CheckBox::Sounds }) {
        // Each group is saved from a new theme, so that group's ticked box is the only difference
        // from the defaults.
        EditorState fresh;
        StartEditor(fresh);
        fresh.setValue(box, 1);
        const std::string saved = (folder / "ticked.kvx").string();
        ASSERT_TRUE(WriteThemeFile(fresh, saved, dialogs)) << controlName(box);

        // Loaded into the fixture's state, which already holds the previous group's load.
        ASSERT_TRUE(LoadThemeFile(state, saved, dialogs, temp.path())) << controlName(box);
        EXPECT_EQ(state.value(box), 1) << controlName(box);
        const std::string again = (folder / "again.kvx").string();
        ASSERT_TRUE(WriteThemeFile(state, again, dialogs)) << controlName(box);
        // Saving again gives the same bytes, so the title alone was enough to tick the group back.
        EXPECT_EQ(readFile(again), readFile(saved)) << controlName(box);
    }
    // Without its title the group stays unticked.
    ASSERT_TRUE(load(kHead + "name=x\r\nresourcefile=r.zip\r\nthemetype=1\r\n"));
    EXPECT_EQ(state.value(CheckBox::Music), 0);
}
