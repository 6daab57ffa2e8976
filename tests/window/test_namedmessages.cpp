// Every message, label and box of the game that names a file shows the name as the system spells
// it, for a file in a folder named in Cyrillic, in Japanese and in no UTF-8 at all: the music box
// at load and during a game, the two boxes of a theme that does not load, the loading window's
// file text, the Theme page's list, the options page's theme and music boxes, and the TNP
// conversion's proposed names, its failure and its result. A name pasted into the program's words
// would show as Windows-1252 letters ("Ð¢ÐµÐ¼Ñ‹" for "Темы").

#include "common/music/musicplayer.h"
#include "common/music/soundlibrary.h"
#include "engine/store/settingsfile.h"
#include "platform/qtext.h"
#include "render/themeimages.h"
#include "render/tnpfixture.h"
#include "render/tnpimport.h"
#include "shellrig.h"
#include "support/childprogram.h"
#include "support/namedfolders.h"
#include "support/scripteddialogs.h"
#include "support/shownnames.h"
#include "window/dialogs/loadingwindow.h"
#include "window/gameprogram.h"
#include "window/mainwindow.h"
#include "window/options/musicoptions.h"
#include "window/options/optionspage.h"
#include "window/themes/themespage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace kalvon {
namespace {

namespace fs = std::filesystem;
using namespace kalvon::testing;

// A sound library whose music opens (handle 7) or does not ("File not found").
class MusicLibrary final : public SoundLibrary, public StreamLibrary, public SongLibrary {
public:
    bool opens = false;

    bool Started() const override { return true; }
    int32_t GetError() const override { return opens ? 0 : int32_t(SoundError::FileNotFound); }
    int32_t StreamOpen(const std::filesystem::path&) override { return opens ? 7 : 0; }
    int32_t StreamPlay(int32_t) override { return 3; }
    void StreamStop(int32_t) override { }
    void StreamClose(int32_t) override { }
    bool IsPlaying(int32_t) override { return true; }
    void SetPaused(int32_t, bool) override { }
    int32_t SongLoad(const std::filesystem::path& file) override { return StreamOpen(file); }
    bool SongPlay(int32_t) override { return true; }
    void SongStop(int32_t) override { }
    void SongSetPaused(int32_t, bool) override { }
    void SongFree(int32_t) override { }
};

std::string settingsWith(const std::string& general, const std::string& sound = "playmusic=0\r\n")
{
    return "[General]\r\ngamemode=1\r\n" + general + "[Sound]\r\n" + sound;
}

// The game started over a program folder named `name`, the theme and the music named in its
// settings; every box it shows is recorded.
struct StartedShell {
    StartedShell(
        const std::string& name, const std::string& general, const std::string& sound = "playmusic=0\r\n")
        : rig(settingsWith(general, sound), name)
    {
        rig.load();
    }
    ShellRig rig;
};

struct MessageCase {
    const char* label;
    // Shows the message of the case for files in `named` (a folder of that name) and checks it.
    std::function<void(const fs::path& named, const std::string& name)> check;
};

const MessageCase kMessageCases[] = {
    { "the music box when the file does not open",
        [](const fs::path& named, const std::string&) {
            MusicLibrary library;
            ScriptedDialogs dialogs;
            MusicPlayer music{ library, library, library, dialogs };
            const fs::path tune = named / "tune.ogg";
            music.LoadMusic(tune);
            ASSERT_EQ(dialogs.calls.size(), 1u);
            expectNames(dialogs.calls[0].message, tune);
            EXPECT_TRUE(
                shownText(dialogs.calls[0].message).endsWith(QStringLiteral("Error: File not found")));
        } },
    { "the music box when the music is lost during a game",
        [](const fs::path& named, const std::string&) {
            MusicLibrary library;
            library.opens = true;
            ScriptedDialogs dialogs;
            MusicPlayer music{ library, library, library, dialogs };
            const fs::path tune = named / "tune.mid";
            music.LoadMusic(tune);
            music.PlayMusic();
            music.musicLost(music.MusicHandle(), SoundError::PlayFailed);
            ASSERT_EQ(dialogs.calls.size(), 1u);
            expectNames(dialogs.calls[0].message, tune);
        } },
    { "the theme that cannot be loaded: one without a theme type, a file of no theme's kind",
        [](const fs::path& named, const std::string&) {
            // Files of the names' very bytes: names of this system, not ones written on Windows.
            for (const auto& [file, bytes] :
                { std::pair{ named / "broken.kvx", "[Theme Info]\r\nname=Broken\r\n" },
                    std::pair{ named / "notes.txt", "notes" } }) {
                std::ofstream(file, std::ios::binary) << bytes;
                StartedShell game("kalvon", "theme=" + file.native() + "\r\n");
                ASSERT_EQ(game.rig.dialogs.calls.size(), 1u);
                expectNames(game.rig.dialogs.calls[0].message, file);
            }
        } },
    { "the loading window's file text and the Theme page's list",
        [](const fs::path&, const std::string& name) {
            StartedShell game(name, {});
            const fs::path defaultTheme = game.rig.folder / "data" / "default.kvx";
            const std::vector<TextWithNames>& steps = game.rig.loading.shownTexts;
            const auto loading
                = std::find(steps.begin(), steps.end(), "Loading " + TextWithNames::name(defaultTheme));
            ASSERT_NE(loading, steps.end());
            LoadingWindow window(game.rig.folder / "data" / "images");
            window.setFileText(*loading);
            expectShows(window.fileText(), defaultTheme);

            game.rig.window.setProgramFolder(game.rig.folder.path());
            game.rig.window.ShowThemeScreen();
            const QComboBox& list = game.rig.window.themesPage().themeList();
            QStringList items;
            for (int i = 0; i < list.count(); ++i)
                items.push_back(list.itemText(i));
            EXPECT_TRUE(items.contains(spelled(defaultTheme)))
                << items.join(QStringLiteral(", ")).toStdString();
        } },
    { "the options page's theme box, the theme list's text and the music box",
        [](const fs::path& named, const std::string&) {
            const fs::path theme = named / "dusk.kvx";
            fs::copy_file(fs::path(KALVON_DATA_DIR) / "default.kvx", theme);
            fs::create_symlink(fs::path(KALVON_DATA_DIR) / "default.zip", named / "default.zip");
            // Files of the names' very bytes: names of this system, not ones written on Windows.
            const fs::path tune = named / "tune.ogg";
            std::ofstream(tune, std::ios::binary) << "OggS";
            const ProgramFolder folder;
            std::ofstream(settingsFilePath(folder.path()), std::ios::binary)
                << settingsWith("theme=" + theme.native() + "\r\n", "lastmusic=" + tune.native() + "\r\n");
            ScriptedDialogs dialogs;
            GameProgram program(folder.path(), folder.tempDir(), &dialogs, KALVON_AUDIO_PROGRAM);
            program.setEndProcess([] {});
            program.start();
            EXPECT_TRUE(dialogs.calls.empty()) << dialogs.calls.front().text;
            OptionsPage& options = program.window().optionsPage();
            EXPECT_EQ(options.themeBox().text(), spelled(theme));
            EXPECT_EQ(options.musicSection().fileBox().text(), spelled(tune));
            program.window().ShowThemeScreen();
            EXPECT_EQ(program.window().themesPage().themeList().currentText(), spelled(theme))
                << program.window().themesPage().themeList().currentText().toStdString();
            program.window().close();
        } },
    { "the TNP conversion's proposed names, its failure and the theme box it leaves",
        [](const fs::path&, const std::string& name) {
            ScratchFolder scratch;
            const fs::path tnp = TnpTheme().write(scratch, name + "/cool.tnp");
            StartedShell game(name, {});
            const fs::path data = game.rig.folder / "data";
            Themes themes = game.rig.themes;
            ThemeImages images;
            ScriptedDialogs dialogs;
            std::optional<fs::path> converted;
            TnpImport import{ themes, images, dialogs, solidIcons(), game.rig.folder.path(),
                game.rig.folder.tempDir(), [] {}, [&converted](const fs::path& file) { converted = file; },
                {} };

            // The skin cannot be written into a folder that is not there.
            const fs::path nowhere = tnp.parent_path() / "gone" / "cool.bmp";
            dialogs.messageAnswers = { MessageAnswer::Yes };
            dialogs.fileAnswers = { nowhere };
            ASSERT_EQ(ImportTnpTheme(import, tnp), TnpImportResult::Imported);
            ASSERT_EQ(dialogs.calls.size(), 3u);
            EXPECT_EQ(dialogs.calls[1].file.fileName, data / "cool.bmp");
            expectShows(pathToQString(dialogs.calls[1].file.fileName), data / "cool.bmp");
            expectNames(dialogs.calls[2].message, nowhere);

            dialogs.calls.clear();
            const fs::path skin = tnp.parent_path() / "cool.bmp";
            const fs::path kvx = tnp.parent_path() / "cool.kvx";
            dialogs.messageAnswers = { MessageAnswer::Yes };
            dialogs.fileAnswers = { skin, kvx };
            ASSERT_EQ(ImportTnpTheme(import, tnp), TnpImportResult::Converted);
            ASSERT_EQ(converted, kvx);
            game.rig.window.optionsPage().setThemeBoxText(*converted);
            EXPECT_EQ(game.rig.window.optionsPage().themeBox().text(), spelled(kvx));
        } },
};

class NamedMessages : public ::testing::TestWithParam<FolderName> { };

TEST_P(NamedMessages, EveryMessageAndBoxShowsTheNameAsTheSystemSpellsIt)
{
    const std::string& name = GetParam().name;
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.label);
        const ScratchFolder named(name);
        c.check(named.path(), name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachName, NamedMessages, ::testing::ValuesIn(garbledFolderNames()), folderNameTestName);

// A theme in such a folder whose music is missing, loaded at the start with the theme's music on:
// the box names the file as the theme names it, a full path as written, a name inside the
// archive with the archive, and never the temporary folder the archive is unpacked into, where
// no user would look.
class MissingThemeMusic : public ::testing::TestWithParam<FolderName> { };

TEST_P(MissingThemeMusic, TheBoxNamesWhatTheThemeNames)
{
    const ScratchFolder named(GetParam().name);
    const fs::path archive = named / "default.zip";
    fs::create_symlink(fs::path(KALVON_DATA_DIR) / "default.zip", archive);
    const fs::path fullPath
        = named / "\xD0\xA1\xD1\x82\xD0\xB0\xD1\x80\xD0\xB0\xD1\x8F/no music.ogg"; // Старая/
    const struct {
        const char* label;
        std::string midi;
        TextWithNames named;
    } cases[] = {
        { "a full path", fullPath.native(), TextWithNames::name(fullPath) },
        { "a name missing from the archive", "nomusic.ogg",
            TextWithNames::name(fs::path("nomusic.ogg")) + " in " + TextWithNames::name(archive) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string theme = readFile(fs::path(KALVON_DATA_DIR) / "default.kvx");
        const std::string key = "\r\nmidi=music.ogg\r\n";
        ASSERT_NE(theme.find(key), std::string::npos);
        theme.replace(theme.find(key), key.size(), "\r\nmidi=" + c.midi + "\r\n");
        const fs::path file = named / "dusk.kvx";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << theme;
        const ProgramFolder folder;
        std::ofstream(settingsFilePath(folder.path()), std::ios::binary)
            << settingsWith("theme=" + file.native() + "\r\n", "playmusic=1\r\nusethememusic=1\r\n");
        ScriptedDialogs dialogs;
        GameProgram program(folder.path(), folder.tempDir(), &dialogs, KALVON_AUDIO_PROGRAM);
        program.setEndProcess([] {});
        program.start();
        // The music opens away from the window's thread: on a busy machine its failure may come
        // after the start's wait for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.calls.empty(); }, ChildProgram::kGenerousMs));
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].message,
            "Error while opening music file! \r\nFilename: " + c.named + "\r\nError: File not found");
        EXPECT_EQ(dialogs.calls[0].text.find(folder.tempDir().native()), std::string::npos);
        program.window().close();
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingThemeMusic,
    ::testing::Values(kFolderNames[2], kPunctuatedFolderNames[0]), folderNameTestName);

} // namespace
} // namespace kalvon
