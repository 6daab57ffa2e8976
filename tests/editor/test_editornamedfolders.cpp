// The theme editor and the TNP conversion in folders named in any script
// (tests/support/namedfolders.h), each name in each place: the editor's dialogs start where the
// themes are, it opens a theme there and saves it there under a name typed without an extension,
// and opens what it saved; the conversion writes its skin and theme there, and the editor opens
// the converted theme with its skin. And every message of the editor that names a file (a save
// that fails, a picture that does not load, a theme or an archive that cannot be read) shows the
// name as the system spells it, in a Cyrillic, a Japanese and a non-UTF-8 folder.

#include "common/clock.h"
#include "editor/editoraudio.h"
#include "editor/model/browsing.h"
#include "editor/model/editorstate.h"
#include "editor/model/filecommands.h"
#include "editor/model/newtheme.h"
#include "editor/model/soundtryout.h"
#include "editor/model/themecontrols.h"
#include "editor/model/themeloader.h"
#include "editor/model/themewriter.h"
#include "editor/previewpictures.h"
#include "render/themeimages.h"
#include "render/themepaths.h"
#include "render/themerecord.h"
#include "render/tnpfixture.h"
#include "render/tnpimport.h"
#include "support/fakeclock.h"
#include "support/namedfolders.h"
#include "support/scripteddialogs.h"
#include "support/shownnames.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace kalvon::editor {
namespace {

namespace fs = std::filesystem;
using namespace kalvon::testing;

void editorSavesAndOpensThere(const NamedFolders& folders, FolderPlace place, const std::string& name)
{
    // A theme's folder of its own is no folder the dialogs know: they start in the program's data/.
    const fs::path start
        = place == FolderPlace::ThemesFolder ? folders.programDir() / "data" : folders.themeFolder();
    const fs::path source = folders.copyDefaultTheme("source.kvx", "Kalvon");
    const fs::path typed = folders.themeFolder() / (name + " dusk");
    const fs::path saved = folders.themeFolder() / (name + " dusk.kvx");
    EditorState state;
    StartEditor(state);
    ScriptedDialogs dialogs;
    FileCommands commands(state, dialogs, folders.programDir(), folders.tempDir());

    dialogs.fileAnswers = { source, typed, saved };
    commands.loadTheme();
    state.setText(TextBox::ThemeName, "Dusk");
    commands.saveAs();
    EXPECT_EQ(state.files().CurrentFile, saved.native());
    EXPECT_FALSE(state.Changed());
    commands.loadTheme();
    EXPECT_EQ(state.files().CurrentFile, saved.native());
    EXPECT_EQ(state.text(TextBox::ThemeName), "Dusk");
    EXPECT_EQ(state.fileName(TextBox::Resource).native(), "default.zip")
        << "the archive still lies beside it";

    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
    ASSERT_EQ(dialogs.calls.size(), 3u);
    for (const DialogCall& call : dialogs.calls)
        EXPECT_EQ(call.file.initialDir, start) << call.kind;
    EXPECT_NE(readFile(saved).find("\r\nname=Dusk\r\n"), std::string::npos);
}

void conversionWritesThere(const NamedFolders& folders)
{
    const fs::path inScratch = folders.themeFolder().lexically_relative(folders.scratch().path());
    const fs::path tnp = TnpTheme().write(folders.scratch(), (inScratch / "old.tnp").string());
    const fs::path skin = folders.themeFolder() / "old.bmp";
    const fs::path converted = folders.themeFolder() / "old.kvx";
    Themes themes;
    ThemeImages images;
    ScriptedDialogs dialogs;
    dialogs.messageAnswers = { MessageAnswer::Yes };
    dialogs.fileAnswers = { skin, converted };
    TnpImport import{ themes, images, dialogs, solidIcons(), folders.programDir(), folders.tempDir(), {}, {},
        {} };
    ASSERT_EQ(ImportTnpTheme(import, tnp.native()), TnpImportResult::Converted);
    EXPECT_TRUE(fs::is_regular_file(skin));

    EditorState state;
    StartEditor(state);
    ScriptedDialogs editorDialogs;
    ASSERT_TRUE(LoadThemeFile(state, converted.native(), editorDialogs, folders.tempDir()));
    EXPECT_EQ(state.fileName(textBoxOf(ThemeKey::SkinFile).value()).native(), skin.native());
}

class NamedFolderEditor : public ::testing::TestWithParam<FolderName> { };

TEST_P(NamedFolderEditor, SavesAndOpensThereAndTheConversionWritesThere)
{
    for (const auto& [place, label] : kFolderPlaces) {
        SCOPED_TRACE(label);
        const NamedFolders folders(GetParam().name, place);
        editorSavesAndOpensThere(folders, place, GetParam().name);
        conversionWritesThere(folders);
    }
}

// The music box names a file in that folder, as its Browse stores one: the try-out plays it in the
// real audio program (a file looked for elsewhere would be refused at once, "File not found").
TEST_P(NamedFolderEditor, TriesOutItsMusicThere)
{
    const ScratchFolder named(GetParam().name);
    const fs::path tune = named / "Tone.ogg";
    fs::copy_file(fs::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg", tune);
    EditorState state;
    StartEditor(state);
    state.setFileName(TextBox::Music, tune);
    ScriptedDialogs dialogs;
    SteadyClock clock;
    EditorAudio sound(dialogs, clock, KALVON_AUDIO_PROGRAM);
    sound.InitSound({ 44100, 8, 1 });
    SoundTryout tryout(state, sound);
    tryout.toggleMusic();
    EXPECT_TRUE(sound.musicLoaded());
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
    tryout.toggleMusic();
    sound.CloseSound();
}

INSTANTIATE_TEST_SUITE_P(EachName, NamedFolderEditor, ::testing::ValuesIn(kFolderNames), folderNameTestName);
INSTANTIATE_TEST_SUITE_P(
    Punctuated, NamedFolderEditor, ::testing::ValuesIn(kPunctuatedFolderNames), folderNameTestName);

// One message of the editor that names a file: `show` makes the editor, started in `state`, show
// it for a file in the folder `named`, and gives the file it names.
struct EditorMessage {
    const char* label;
    std::function<fs::path(
        EditorState& state, ScriptedDialogs& dialogs, const fs::path& named, const fs::path& tempDir)>
        show;
};

const EditorMessage kEditorMessages[] = {
    { "a save into a folder that is not there",
        [](EditorState& state, ScriptedDialogs& dialogs, const fs::path& named, const fs::path&) {
            const fs::path file = named / "gone" / "dusk.kvx";
            EXPECT_FALSE(WriteThemeFile(state, file, dialogs));
            return file;
        } },
    { "an interface picture that does not load",
        [](EditorState& state, ScriptedDialogs& dialogs, const fs::path& named, const fs::path&) {
            state.files().ResourceDir = named.native() + "/";
            state.setFileName(interfaceBoxes()[0], "main.bmp");
            FakeClock clock;
            PreviewPictures pictures{ state, dialogs, clock };
            pictures.previewInterface(0);
            return named / "main.bmp";
        } },
    { "an interface picture missing from the theme's archive: named with the archive, not the "
      "temporary folder",
        [](EditorState& state, ScriptedDialogs& dialogs, const fs::path& named, const fs::path& tempDir) {
            const fs::path archive = named / "dusk.zip";
            state.setFileName(TextBox::Resource, archive);
            state.files().ResourceDir = tempDir.native() + "/";
            state.files().ResourceRelDir = "kalvon/dusk/";
            state.setFileName(interfaceBoxes()[0], "main.bmp");
            FakeClock clock;
            PreviewPictures pictures{ state, dialogs, clock };
            pictures.previewInterface(0);
            EXPECT_EQ(dialogs.calls.back().message,
                "Unable to load image: " + TextWithNames::name(fs::path("main.bmp")) + " in "
                    + TextWithNames::name(archive));
            return archive;
        } },
    { "a theme without a theme type",
        [](EditorState& state, ScriptedDialogs& dialogs, const fs::path& named, const fs::path& tempDir) {
            const fs::path theme = named / "broken.kvx";
            std::ofstream(theme, std::ios::binary) << "[Theme Info]\r\nname=Broken\r\n";
            EXPECT_FALSE(LoadThemeFile(state, theme, dialogs, tempDir));
            return theme;
        } },
    { "a resource archive that cannot be read",
        [](EditorState& state, ScriptedDialogs& dialogs, const fs::path& named, const fs::path& tempDir) {
            const fs::path archive = named / "dusk.zip";
            std::ofstream(archive, std::ios::binary) << "no archive";
            dialogs.fileAnswers = { archive };
            BrowseResource(state, dialogs, tempDir);
            return archive;
        } },
};

class NamedEditorMessages : public ::testing::TestWithParam<FolderName> { };

TEST_P(NamedEditorMessages, EveryMessageShowsTheNameAsTheSystemSpellsIt)
{
    for (const EditorMessage& message : kEditorMessages) {
        SCOPED_TRACE(message.label);
        const ScratchFolder named(GetParam().name);
        const ScratchFolder temp;
        EditorState state;
        StartEditor(state);
        ScriptedDialogs dialogs;
        const fs::path file = message.show(state, dialogs, named.path(), temp.path());
        std::vector<TextWithNames> messages;
        for (const DialogCall& call : dialogs.calls) {
            if (call.kind == "message")
                messages.push_back(call.message);
        }
        ASSERT_EQ(messages.size(), 1u);
        expectNames(messages.front(), file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachName, NamedEditorMessages, ::testing::ValuesIn(garbledFolderNames()), folderNameTestName);

} // namespace
} // namespace kalvon::editor
