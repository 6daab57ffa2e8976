// The theme file writer against hand-written files, its smaller layout rules, and its failures.

#include "common/atomicfile.h"
#include "common/inifile.h"
#include "common/themefile/themefile.h"
#include "common/themefile/themefilewriter.h"
#include "editor/model/description.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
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

// A state as a newly started editor holds it, returned by value so each test edits its own copy.
EditorState newTheme()
{
    EditorState state;
    StartEditor(state);
    return state;
}

// The file's lines from "[Theme Info]" on, for the rules that concern only the keys.
std::string keysOf(const EditorState& state)
{
    // value() is used because every state here has a theme type and so yields bytes.
    const std::string bytes = ThemeFileBytes(state).value();
    // 14 is the length of "[Theme Info]\r\n" (12 characters and CRLF), so the result starts at the
    // first key line.
    return bytes.substr(bytes.find("[Theme Info]\r\n") + 14);
}

} // namespace

TEST(ThemeWriter, NewThemeWithGeneratedDescriptionMatchesTheHandWrittenFile)
{
    EditorState state = newTheme();
    // The description is generated first because the hand-written file holds the generated text.
    GenerateDescription(state);
    EXPECT_EQ(ThemeFileBytes(state), fixtureBytes("new-theme.kvx"));
}

TEST(ThemeWriter, TypeOneWithEveryPartIncludedMatchesTheHandWrittenFile)
{
    EditorState state = newTheme();
    fillAllPartsTheme(state);
    EXPECT_EQ(ThemeFileBytes(state), fixtureBytes("type1-all-parts.kvx"));
}

TEST(ThemeWriter, TypeZeroMatchesTheHandWrittenFile)
{
    EditorState state = newTheme();
    fillSkinTheme(state);
    EXPECT_EQ(ThemeFileBytes(state), fixtureBytes("type0-skin.kvx"));
}

TEST(ThemeWriter, KeysWrittenOnlyWithTheirBoxesAndImages)
{
    struct Case {
        const char* what;
        std::vector<ControlValue> values;
        std::string keys; // everything after "[Theme Info]"
    };
    // A new theme's resource and type lines, then the lone-space line that separates groups.
    const std::string typeOneHead = "resourcefile=KalvonTheme.zip\r\nthemetype=1\r\n \r\n";
    const std::string banner = "//-----------------\r\n//Theme Type 1 Info\r\n//-----------------\r\n";
    // The identity lines a new theme writes from its default boxes.
    const std::string identity = "name=Kalvon Theme\r\ndeveloper=Author\r\nversion=1.0\r\n";
    // Between them, the cases show the interface group written before the type-1 banner and the
    // other groups after it.
    const std::vector<Case> cases = {
        { "empty texts read Unknown; an empty resource box still writes its key",
            { { TextBox::ThemeName, "" }, { TextBox::Author, "" }, { TextBox::Version, "" },
                { TextBox::Resource, "" } },
            "name=Unknown\r\ndeveloper=Unknown\r\nversion=Unknown\r\nresourcefile=\r\nthemetype=1\r\n \r\n"
                + banner },
        { "an empty skin box writes no skin lines even with transparency set",
            { { ComboBox::Type, 0 }, { TextBox::SkinFile, "" }, { CheckBox::SkinTransparent, 1 } },
            identity + "themetype=0\r\n \r\n//Theme Type 0 Info\r\n" },
        { "the interface stands above the banner; the menu flag only follows its image",
            { { CheckBox::Iface, 1 }, { TextBox::IChat, "c.bmp" }, { CheckBox::IMenuTransparent, 1 } },
            identity + typeOneHead + " \r\n//Graphical User Interface\r\nifacechat=c.bmp\r\n" + banner },
        { "win flags only follow their images",
            { { CheckBox::MImg, 1 }, { CheckBox::WinTrans, 1 }, { CheckBox::WinInetTrans, 1 },
                { kMiscImageBoxes[4], "iw.bmp" } },
            identity + typeOneHead + banner
                + " \r\n//Miscellaneous Images\r\ninetwinimg=iw.bmp\r\ninetwintransparent=1\r\n" },
        { "an empty music box writes the title only; sounds in both types",
            { { CheckBox::Music, 1 }, { CheckBox::Sounds, 1 }, { TextBox::Click, "k.wav" } },
            identity + typeOneHead + banner + " \r\n//Music\r\n \r\n//Sounds\r\nclick=k.wav\r\n" },
        { "a grey include box is not included; a grey flag is written as 2",
            { { CheckBox::BG, 2 }, { CheckBox::Explosion, 1 }, { CheckBox::ExplosionTrans, 2 } },
            identity + typeOneHead + banner
                + " \r\n//Block Explosion\r\nexplodetransparency= 2 "
                  "\r\nexplodefilename=\r\nexplodefileextension=\r\n"
                  "explodeframecount=\r\nexplodedelaybetweenframes=10\r\n" },
    };
    // Each case starts from a new theme, so only the listed values differ from the defaults.
    for (const Case& c : cases) {
        EditorState state = newTheme();
        fill(state, c.values);
        EXPECT_EQ(keysOf(state), c.keys) << c.what;
    }
}

TEST(ThemeWriter, DescriptionLinesEndInCrLfWhateverTheWidgetGave)
{
    EditorState state = newTheme();
    // Lines ending in "\n", "\r" and "\r\n" are mixed in.
    state.setText(TextBox::Description, "//one\n//two\r//three\r\n");
    const std::string bytes = ThemeFileBytes(state).value();
    // Every description line ends in CRLF, followed by the empty line and the lone-space line
    // ahead of the section title.
    EXPECT_EQ(bytes.substr(0, bytes.find("[Theme Info]")),
        std::string(themefile::kThemeFileHeader) + "\r\n//one\r\n//two\r\n//three\r\n\r\n \r\n");
}

TEST(ThemeWriter, DescriptionNeverOpensTheThemeSection)
{
    // Readers take the first [Theme Info] they meet; a description line that reads as that
    // header would hide every key below it and cut the description when the file is loaded.
    EditorState state = newTheme();
    // Only lines that read as the theme section's title, whatever their case or spacing, are
    // commented out; "[Sounds] as typed" is kept as typed.
    state.setText(TextBox::Description,
        "//about\r\n[Theme Info]\r\n  [ theme info ] holds the keys\r\n[Sounds] as typed");
    const std::string bytes = ThemeFileBytes(state).value();

    // The keys are read back by section to show they still sit under the first "[Theme Info]".
    const IniDocument file = IniDocument::parse(bytes);
    EXPECT_EQ(file.value("Theme Info", "name"), "Kalvon Theme");
    EXPECT_EQ(file.value("Theme Info", "themetype"), "1");
    EXPECT_EQ(themefile::themeFileDescription(bytes),
        "//about\r\n//[Theme Info]\r\n//  [ theme info ] holds the keys\r\n[Sounds] as typed");
}

TEST(ThemeWriter, AValueIsOneLine)
{
    // A box value holding a line break (a file name may) must not add keys of its own.
    EditorState state = newTheme();
    // Both values carry a line break followed by text that would read as a key or a section title.
    fill(state,
        { { TextBox::ThemeName, "Dark\r\nthemetype=0" }, { CheckBox::Sounds, 1 },
            { TextBox::Click, "k.wav\n[Theme Info]" } });
    const std::string keys = keysOf(state);
    // The name is cut at its line break, so "themetype=0" never becomes a line of its own.
    EXPECT_EQ(keys.substr(0, keys.find("developer=")), "name=Dark\r\n");
    EXPECT_NE(keys.find("\r\nclick=k.wav\r\n"), std::string::npos) << keys;
    // The theme type read back is still the new theme's 1.
    EXPECT_EQ(IniDocument::parse(ThemeFileBytes(state).value()).value("Theme Info", "themetype"), "1");
}

TEST(ThemeWriter, WritesTheFileAndReplacesAnOldOne)
{
    ScratchFolder folder;
    const auto file = folder.write("dark.kvx", "old contents");
    EditorState state = newTheme();
    ScriptedDialogs dialogs;
    // Success replaces the old contents and shows no dialog.
    EXPECT_TRUE(WriteThemeFile(state, file.string(), dialogs));
    EXPECT_EQ(readFile(file), ThemeFileBytes(state));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST(ThemeWriter, FailureShowsAMessageAndKeepsTheOldFile)
{
    ScratchFolder folder;
    const auto existing = folder.write("dark.kvx", "old contents");
    struct Case {
        const char* what;
        std::string path;
        int type;
        bool diskFull;
    };
    // Each case keeps the existing file's path or names one that cannot be written, and all of
    // them must fail with the same message.
    const std::vector<Case> cases = {
        { "no theme type selected", existing.string(), -1, false },
        { "a full disk", existing.string(), 1, true },
        { "a folder that does not exist", (folder / "missing" / "x.kvx").string(), 1, false },
        { "a drive-letter path", "C:\\themes\\x.kvx", 1, false },
    };
    for (const Case& c : cases) {
        EditorState state = newTheme();
        state.setListIndex(ComboBox::Type, c.type);
        ScriptedDialogs dialogs;
        // The write hook is installed only for the full-disk case.
        if (c.diskFull)
            setAtomicWriteFaultForTesting([](std::string_view step) { return step != "write"; });
        EXPECT_FALSE(WriteThemeFile(state, c.path, dialogs)) << c.what;
        // The hook is cleared right after the write, so later cases and tests write normally.
        setAtomicWriteFaultForTesting(nullptr);
        ASSERT_EQ(dialogs.calls.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.calls[0].text, "Could not save " + c.path) << c.what;
        EXPECT_EQ(dialogs.calls[0].title, "Error");
        EXPECT_EQ(dialogs.calls[0].icon, MessageIcon::Critical);
        // Whichever way the save fails, the existing file keeps its old contents.
        EXPECT_EQ(readFile(existing), "old contents") << c.what;
        // A failed save into a missing folder does not create that folder.
        EXPECT_FALSE(std::filesystem::exists(folder / "missing")) << c.what;
    }
}
