// The game in folders named in any script (tests/support/namedfolders.h), each name in each place:
// it starts with its default theme and says nothing is wrong; a theme in that folder is listed on
// the Theme page (found through Browse where the page lists no such folder), chosen, played, and
// is the theme again at the next start. The real game, unpacked into a few of them, starts and
// plays. And a TNP theme converted at the start becomes the theme, so the next start loads the
// converted file without asking again.

#include "engine/state.h"
#include "engine/store/options.h"
#include "engine/store/settingsfile.h"
#include "game/gamecore.h"
#include "game/gamesession.h"
#include "platform/qtext.h"
#include "programfolder.h"
#include "programrig.h"
#include "render/themepaths.h"
#include "render/themerecord.h"
#include "render/tnpfixture.h"
#include "support/childprogram.h"
#include "support/namedfolders.h"
#include "support/scripteddialogs.h"
#include "window/gameprogram.h"
#include "window/mainform.h"
#include "window/mainwindow.h"
#include "window/options/musicoptions.h"
#include "window/options/optionspage.h"
#include "window/themes/themespage.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

namespace fs = std::filesystem;
using namespace kalvon::testing;

// What the settings file holds before the first start: one player, no doors to wait for, no
// music.
constexpr char kQuietSettings[]
    = "[General]\r\ngamemode=1\r\n[Graphics]\r\nkalvondoor=0\r\n[Sound]\r\nplaymusic=0\r\n";

// The game over the folders, started; every box is scripted and recorded.
struct StartedGame {
    explicit StartedGame(const fs::path& programDir, const fs::path& tempDir)
        : program(programDir, tempDir, &dialogs, KALVON_AUDIO_PROGRAM)
    {
        program.setEndProcess([this] { ++ends; });
        program.start();
    }
    ~StartedGame()
    {
        if (ends == 0)
            program.window().close();
    }
    const ThemeRecord& theme() const { return program.themes().CurrentTheme; }

    ScriptedDialogs dialogs;
    GameProgram program;
    int ends = 0;
};

bool listedOnTheThemePage(StartedGame& game, const fs::path& theme)
{
    game.program.window().ShowThemeScreen();
    const QComboBox& list = game.program.window().themesPage().themeList();
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i) == pathToQString(theme))
            return true;
    }
    return false;
}

// The theme made the current one as a user does: chosen in the Theme page's list and used, or
// found through the options page's Browse where the page lists no theme of that folder.
void choose(StartedGame& game, const fs::path& theme, bool listed)
{
    MainWindow& window = game.program.window();
    if (listed) {
        window.themesPage().setThemeListText(theme.native());
        QTest::mouseClick(&window.themesPage().button("cmdUseTheme"), Qt::LeftButton);
    } else {
        game.dialogs.fileAnswers.push_back(theme);
        window.ShowOptionsScreen();
        QTest::mouseClick(&window.optionsPage().themeBrowseButton(), Qt::LeftButton);
    }
}

// A one-player game runs: a piece falls on the field.
bool plays(StartedGame& game)
{
    game.program.core().session().StartGame();
    const EngineState& state = game.program.core().engine().state();
    const bool falling = waitFor([&] { return state.GameStarted && state.Players[1].PieceInPlay; });
    game.program.core().session().StopGame();
    return falling;
}

class NamedFolderGame : public ::testing::TestWithParam<FolderName> { };

TEST_P(NamedFolderGame, StartsListsChoosesPlaysAndKeepsATheme)
{
    const std::string& name = GetParam().name;
    for (const auto& [place, label] : kFolderPlaces) {
        SCOPED_TRACE(label);
        const NamedFolders folders(name, place);
        const fs::path theme = folders.copyDefaultTheme(name + " dusk.kvx", "Dusk");
        const fs::path settings = settingsFilePath(folders.programDir());
        std::ofstream(settings, std::ios::binary) << kQuietSettings;
        const bool pageListsIt = place != FolderPlace::ThemesFolder;
        {
            StartedGame game(folders.programDir(), folders.tempDir());
            EXPECT_TRUE(game.dialogs.messages().empty()) << game.dialogs.messages().front();
            EXPECT_EQ(game.theme().name, "Kalvon") << "the default theme";
            EXPECT_EQ(listedOnTheThemePage(game, theme), pageListsIt);
            choose(game, theme, pageListsIt);
            EXPECT_EQ(game.theme().name, "Dusk");
            EXPECT_EQ(game.program.options().general.theme, theme.native());
            EXPECT_TRUE(plays(game));
            game.program.window().close();
            EXPECT_EQ(game.ends, 1);
            EXPECT_TRUE(game.dialogs.messages().empty()) << game.dialogs.messages().front();
        }
        EXPECT_NE(readFile(settings).find("\r\ntheme=" + theme.native() + "\r\n"), std::string::npos);
        StartedGame again(folders.programDir(), folders.tempDir());
        EXPECT_TRUE(again.dialogs.messages().empty());
        EXPECT_EQ(again.theme().name, "Dusk") << "kept across a restart";
        EXPECT_EQ(again.program.options().general.theme, theme.native());
    }
}

INSTANTIATE_TEST_SUITE_P(EachName, NamedFolderGame, ::testing::ValuesIn(kFolderNames), folderNameTestName);
INSTANTIATE_TEST_SUITE_P(
    Punctuated, NamedFolderGame, ::testing::ValuesIn(kPunctuatedFolderNames), folderNameTestName);

// The real game, unpacked into a folder of such a name, starts with its default theme (a box
// saying it could not load one would take the keys the script presses), plays, and at a quit
// signal writes its settings beside itself.
class NamedFolderRealGame : public ::testing::TestWithParam<FolderName> { };

TEST_P(NamedFolderRealGame, StartsPlaysAndWritesItsSettingsBesideItself)
{
    ChildProgram child(KALVON_GAME_PROGRAM, KALVON_DATA_DIR, fs::path(GetParam().name) / "kalvon");
    std::ofstream(child.programFolder() / "kalvon.ini", std::ios::binary) << kQuietSettings;
    child.start(QStringLiteral("focus picField(1)|key F2|title Game Time:|say game running"));
    ASSERT_TRUE(child.waitForLine("game running")) << child.output();
    child.sendSignal(SIGTERM);
    ASSERT_TRUE(child.waitForCleanEnd()) << child.output();
    const std::string settings = readFile(child.programFolder() / "kalvon.ini");
    EXPECT_NE(settings.find("[General]\r\ngamemode=1\r\ntheme=\\data\\default.kvx\r\n"), std::string::npos)
        << settings;
}

INSTANTIATE_TEST_SUITE_P(SomeNames, NamedFolderRealGame,
    ::testing::Values(kFolderNames[2], kFolderNames[3], kFolderNames[5]), folderNameTestName);
INSTANTIATE_TEST_SUITE_P(
    Punctuated, NamedFolderRealGame, ::testing::ValuesIn(kPunctuatedFolderNames), folderNameTestName);

// The options page's music Browse, in a folder whose name holds a "\": the file chosen is handed to
// the audio program as it is named (one looked for in "a/b" would be told missing at once), and a
// missing one is told under its own name, no other spelling of it taken.
TEST(NamedFolderMusic, ChosenInTheDialogPlaysAndAMissingOneIsToldByItsOwnName)
{
    const NamedFolders folders("a\\b", FolderPlace::ProgramFolder);
    const fs::path named = folders.programDir().parent_path();
    const fs::path tune = named / "Tone.ogg";
    fs::copy_file(fs::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg", tune);
    std::ofstream(settingsFilePath(folders.programDir()), std::ios::binary)
        << "[General]\r\ngamemode=1\r\n[Graphics]\r\nkalvondoor=0\r\n[Sound]\r\nplaymusic=1\r\n"
           "usethememusic=0\r\n";
    StartedGame game(folders.programDir(), folders.tempDir());
    ASSERT_TRUE(game.dialogs.messages().empty()) << game.dialogs.messages().front();
    MainWindow& window = game.program.window();
    window.ShowOptionsScreen();
    QPushButton& browse = window.optionsPage().musicSection().browseButton();

    game.dialogs.fileAnswers.push_back(tune);
    QTest::mouseClick(&browse, Qt::LeftButton);
    EXPECT_EQ(game.program.options().sound.lastMusic, tune);
    EXPECT_TRUE(game.dialogs.messages().empty()) << game.dialogs.messages().front();

    const fs::path missing = named / "tone.ogg";
    game.dialogs.fileAnswers.push_back(missing);
    QTest::mouseClick(&browse, Qt::LeftButton);
    // Music opens away from the window's thread: its box comes once the open has failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.dialogs.messages().empty(); }, ChildProgram::kGenerousMs));
    EXPECT_EQ(game.dialogs.messages(),
        std::vector<Bytes>{ "Error while opening music file! \r\nFilename: " + missing.native()
            + "\r\nError: File not found" });
}

// A TNP theme in the settings is imported at the start and, converted, becomes the theme: the
// next start loads the converted file and asks nothing.
TEST(ConvertedTnpTheme, IsTheThemeAtTheNextStart)
{
    ProgramFolder folder;
    TnpTheme().write(folder, "themes/old.tnp");
    folder.write("kalvon.ini",
        "[General]\r\ngamemode=1\r\ntheme=themes/"
        "old.tnp\r\n[Graphics]\r\nkalvondoor=0\r\n[Sound]\r\nplaymusic=0\r\n");
    const fs::path converted = folder / "themes/old.kvx";
    {
        ScriptedDialogs dialogs;
        dialogs.messageAnswers = { MessageAnswer::Yes };
        dialogs.fileAnswers = { folder / "themes/old.bmp", converted };
        GameProgram program(folder.path(), folder.tempDir(), &dialogs, KALVON_AUDIO_PROGRAM);
        int ends = 0;
        program.setEndProcess([&ends] { ++ends; });
        program.start();
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().front(),
            "Would you like to convert this to Kalvon Theme Format for editing, faster loading, and use in "
            "the Theme Browser?");
        EXPECT_EQ(program.options().general.theme, converted.native());
        program.window().close();
        EXPECT_EQ(ends, 1);
    }
    EXPECT_NE(
        readFile(folder / "kalvon.ini").find("\r\ntheme=" + converted.native() + "\r\n"), std::string::npos);

    ScriptedDialogs dialogs;
    GameProgram program(folder.path(), folder.tempDir(), &dialogs, KALVON_AUDIO_PROGRAM);
    program.setEndProcess([] {});
    program.start();
    EXPECT_TRUE(dialogs.messages().empty()) << "no question at the next start";
    EXPECT_EQ(program.themes().CurrentTheme.skinfile, (folder / "themes/old.bmp").native());
    program.window().close();
}

} // namespace
} // namespace kalvon
