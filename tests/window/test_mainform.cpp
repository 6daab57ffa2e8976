#include "common/atomicfile.h"
#include "render/themepaths.h"
#include "shellrig.h"
#include "window/chat/chatpage.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"
#include "window/themes/themespage.h"
#include "window/widgets/pictureview.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using ::testing::ElementsAre;
using testing::readFile;
using testing::ShellRig;

std::string settingsWith(const std::string& general, const std::string& sound = "playmusic=0\r\n")
{
    return "[General]\r\n" + general + "[Sound]\r\n" + sound;
}

// The progress values seen and the message boxes shown, by the configured theme.
TEST(StartupTest, ProgressValuesAndMessagesFollowTheConfiguredTheme)
{
    const std::vector<int> withKvx{ 0, 20, 30, 40, 45, 50, 60, 65, 70, 80, 90, 100 };
    const std::vector<int> withoutKvx{ 0, 20, 30, 45, 50, 60, 65, 70, 80, 90, 100 };
    const struct {
        const char* theme;
        std::vector<int> progress;
        std::vector<Bytes> messages;
    } cases[] = {
        { "\\data\\default.kvx", withKvx, {} },
        // The extension test ignores case, and so does the file's lookup.
        { "\\data\\DEFAULT.KVX", withKvx, {} },
        { "themes/old.tnp", withoutKvx, {} },
        { "mine.bmp", withoutKvx, { "Could Not Load mine.bmp" } },
        // A missing theme file is the loader's to report; the bar still passes 40.
        { "/nowhere/missing.kvx", withKvx, { "Could not load /nowhere/missing.kvx.\rLocation: Themetype" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        ShellRig rig(settingsWith("gamemode=1\r\ntheme=" + std::string(c.theme) + "\r\n"));
        rig.load();
        EXPECT_EQ(rig.loading.progress, c.progress);
        EXPECT_EQ(rig.dialogs.messages(), c.messages);
        // Whatever failed, the default theme's pictures are in force and the skin drawn from them.
        EXPECT_EQ(rig.themes.CurrentTheme.ifacemain.native(), "ifacemain.png");
        ASSERT_TRUE(rig.images.mainWindow);
        EXPECT_EQ(rig.skin.picTitleBar.pixel(300, 10), rig.images.mainWindow->pixel(300, 10));
        EXPECT_EQ(rig.loading.closes, 1);
    }
}

// The default theme is read first; a configured theme that is the same file (by any spelling of
// its path) is not read again, so a broken default theme reports its fault once. Another file
// is read after it.
TEST(StartupTest, TheConfiguredThemeIsReadAgainOnlyWhenItIsAnotherFile)
{
    const std::string brokenTheme = "[Theme Info]\r\nName=No type\r\n";
    const auto reportFor
        = [](const Bytes& file) { return "Could not load " + file + ".\rLocation: Themetype"; };
    for (const std::string theme :
        { "\\data\\default.kvx", "\\DATA\\Default.kvx", "<absolute>", "\\data\\other.kvx" }) {
        SCOPED_TRACE(theme);
        ShellRig rig;
        const std::filesystem::path data = rig.folder / "data";
        std::filesystem::remove(data);
        std::filesystem::create_directory(data);
        rig.folder.write("data/default.kvx", brokenTheme);
        rig.folder.write("data/other.kvx", brokenTheme);
        const std::string configured = theme == "<absolute>" ? (data / "default.kvx").native() : theme;
        rig.folder.write("kalvon.ini", settingsWith("gamemode=1\r\ntheme=" + configured + "\r\n"));
        rig.load();
        std::vector<Bytes> expected{ reportFor((data / "default.kvx").native()) };
        if (theme == "\\data\\other.kvx")
            expected.push_back(reportFor(configuredThemePath(theme, rig.folder.path())));
        EXPECT_EQ(rig.dialogs.messages(), expected);
        EXPECT_EQ(rig.loading.closes, 1);
    }
}

TEST(StartupTest, LoadingWindowShowsTheStepsInOrderAndTheGameIsStartedInOrder)
{
    ShellRig rig(settingsWith("gamemode=2\r\n", "playmusic=1\r\nusethememusic=1\r\n"));
    rig.load();

    const Bytes defaultTheme = "Loading " + (rig.folder / "data" / "default.kvx").native();
    std::vector<Bytes> steps;
    for (const Bytes& text : rig.loading.fileTexts) {
        if (text.rfind("Loading", 0) == 0 || text == "Initializing Controls")
            steps.push_back(text);
    }
    // The picture files of the theme come between the default theme and the GUI.
    EXPECT_THAT(steps,
        ElementsAre("Initializing Controls", "Loading Options", defaultTheme, "Loading GUI", "Loading Music",
            "Loading Complete!"));
    EXPECT_GT(rig.loading.fileTexts.size(), 50u);

    EXPECT_THAT(rig.game.calls,
        ElementsAre("KalvonGenerateFontTable", "GenerateTrail", "resetGameOptions", "gameModeChosen 1",
            "InitSound", "awaitAnswer", "LoadGameMusic " + rig.themes.ThemeMusic.native(), "awaitAnswer"));
    EXPECT_EQ(rig.themes.ThemeMusic.native(), namePrefix(rig.folder / "tmp").native() + "music.ogg");
    EXPECT_EQ(rig.window.caption(), QStringLiteral("Kalvon v1.91"));
}

// The start-up texts reach their pages: the credits, the theme browser's title, the banner
// line in the specials log and its copy in the chat box, the theme's sound names.
TEST(StartupTest, StartupTextsReachTheirPages)
{
    ShellRig rig(settingsWith("gamemode=3\r\n"));
    rig.load();
    MainWindow& w = rig.window;
    const QString banner = QStringLiteral("--- Kalvon v1.91 By The Kalvon Project ---");
    EXPECT_EQ(w.fieldsPage().specialsLog().toPlainText(), banner);
    EXPECT_EQ(w.chatPage().chatBox().toPlainText(), banner);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblThemeView"))->text(),
        QStringLiteral("Kalvon Theme Browser\nv1.0"));
    const QString credits = w.findChild<QLabel*>(QStringLiteral("lblCredits"))->text();
    for (const char* heading : { "Programming", "GUI", "Other Graphics", "Image Libary", "Special Thanks" })
        EXPECT_TRUE(credits.contains(QLatin1String(heading) + QStringLiteral("\n--------------------\n")))
            << heading;
    const QComboBox& sounds = w.themesPage().soundList();
    ASSERT_EQ(sounds.count(), 11);
    EXPECT_EQ(sounds.itemText(0), QStringLiteral("Start Game"));
    EXPECT_EQ(sounds.itemText(10), QStringLiteral("Holy Shield"));
    EXPECT_EQ(sounds.currentIndex(), 0);
}

// Saves killed mid-way left hidden temporaries beside the settings, the scores and the ban
// list; the start removes the old ones, and leaves a fresh one (a save of another instance may be
// writing it) and every other file.
TEST(StartupTest, StaleTemporariesOfTheProgramsFilesAreRemovedAtStart)
{
    ShellRig rig(settingsWith("gamemode=1\r\n"));
    const auto aged = [&rig](const char* name, std::chrono::minutes age) {
        const std::filesystem::path file = rig.folder.write(name, "[Gen");
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
    };
    using std::chrono::minutes;
    const char* stale[] = { ".kalvon.ini.k3x9qa", ".scores.ini.00aa11", ".banlist.txt.zzzzzz" };
    const char* kept[] = { ".kalvon.ini.k3x9q", ".other.ini.k3x9qa", "kalvon.ini.k3x9qa" };
    for (const char* name : stale)
        aged(name, minutes(5));
    for (const char* name : kept)
        aged(name, minutes(5));
    aged(".kalvon.ini.fresh0", minutes(0));
    rig.load();
    for (const char* name : stale)
        EXPECT_FALSE(std::filesystem::exists(rig.folder / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(rig.folder / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(rig.folder / ".kalvon.ini.fresh0"));
    EXPECT_TRUE(std::filesystem::exists(rig.folder / "kalvon.ini"));
}

// What the fields page shows after start-up for the game mode of the settings.
TEST(StartupTest, FieldsPageIsLaidOutForTheGameModeOfTheSettings)
{
    const struct {
        int mode;
        bool secondPanel, secondField, score, boards, helpButton;
    } cases[] = {
        { 1, false, true, true, false, true },
        { 2, true, true, false, false, true },
        { 3, false, false, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ShellRig rig(settingsWith("gamemode=" + std::to_string(c.mode) + "\r\n"));
        rig.load();
        MainWindow& w = rig.window;
        EXPECT_EQ(w.CurrentScreen(), Screen::Fields);
        EXPECT_TRUE(w.fieldsPage().sidePanel(1).isVisible());
        EXPECT_TRUE(w.fieldsPage().field(1).isVisible());
        EXPECT_EQ(w.fieldsPage().sidePanel(2).isVisible(), c.secondPanel);
        EXPECT_EQ(w.fieldsPage().field(2).isVisible(), c.secondField);
        EXPECT_EQ(w.fieldsPage().leds(2).isVisible(), c.secondField);
        EXPECT_EQ(w.fieldsPage().label(LabelId::Score, 1).isVisible(), c.score);
        EXPECT_EQ(w.fieldsPage().internetField(3).isVisible(), c.boards);
        EXPECT_EQ(w.fieldsPage().internetName(5).isVisible(), c.boards);
        EXPECT_EQ(w.fieldsPage().nameLabel(1).text(),
            c.mode == 3 ? QStringLiteral("1. (Not Playing)") : QStringLiteral("Player 1"));
        EXPECT_EQ(rig.state.GameMode, static_cast<GameMode>(c.mode));
    }
}

// --- shut-down ---

class ShutdownTest : public ::testing::Test {
protected:
    ShutdownTest()
        : rig(settingsWith("gamemode=1\r\n"))
    {
        rig.folder.write("banlist.txt", "10.0.0.1\r\n");
        rig.load();
    }

    ShellRig rig;
};

// The settings and the ban list are written; scores.ini is not, whatever table is shown: only a
// new high score writes it.
TEST_F(ShutdownTest, WritesSettingsAndBanListButNotTheScoresThenEnds)
{
    rig.game.setGameMode(GameMode::TwoPlayers);
    rig.bans.add("10.0.0.2");
    HighScoreTable table = defaultHighScores();
    table[0] = { "Ann", 5000 };
    rig.highScores.setTable(table);
    rig.form.unload();

    EXPECT_THAT(readFile(rig.folder / "kalvon.ini"), ::testing::HasSubstr("[General]\r\ngamemode=2\r\n"));
    EXPECT_EQ(readFile(rig.folder / "banlist.txt"), "10.0.0.1\r\n10.0.0.2\r\n");
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "scores.ini"));
    EXPECT_EQ(rig.endProcessCalls, 1);
    // Offline: no quit message, no wait.
    EXPECT_THAT(rig.game.calls,
        ::testing::IsSupersetOf({ "stopTimers", "StopGameMusic", "BotUnlink", "CloseSound" }));
    EXPECT_TRUE(rig.pump.waits.empty());
    EXPECT_FALSE(rig.images.mainWindow);
    EXPECT_FALSE(rig.images.backBuffer);
}

// A settings folder that takes no new file (every write fails where a read-only folder makes it
// fail): each stored file is reported on its own, the old files stay, and the shut-down goes on.
// Ended from outside (a logout, a kill), the reports go to standard error: a box would keep the
// program waiting for nobody.
class FailedSaveTest : public ShutdownTest, public ::testing::WithParamInterface<bool> { };

TEST_P(FailedSaveTest, FilesThatCannotBeWrittenAreReportedAndTheShutDownGoesOn)
{
    const bool fromOutside = GetParam();
    const Bytes oldSettings = readFile(rig.folder / "kalvon.ini");
    rig.game.setGameMode(GameMode::TwoPlayers);
    rig.bans.add("10.0.0.2");
    rig.dialogs.calls.clear();
    setAtomicWriteFaultForTesting([](std::string_view step) { return step != "open"; });
    ::testing::internal::CaptureStderr();
    if (fromOutside)
        rig.form.unloadFromOutside();
    else
        rig.form.unload();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    setAtomicWriteFaultForTesting(nullptr);

    const Bytes folder = rig.folder.path().native();
    const std::vector<Bytes> reports = { "Could not save the settings to " + folder + "/kalvon.ini!",
        "Could not save the ban list to " + folder + "/banlist.txt!" };
    if (fromOutside) {
        EXPECT_TRUE(rig.dialogs.calls.empty());
        EXPECT_THAT(errors, ::testing::HasSubstr(reports[0] + "\n" + reports[1] + "\n"));
    } else {
        EXPECT_EQ(rig.dialogs.messages(), reports);
    }
    for (const auto& call : rig.dialogs.calls) {
        EXPECT_EQ(call.title, "Error");
        EXPECT_EQ(call.icon, MessageIcon::Critical);
    }
    EXPECT_EQ(readFile(rig.folder / "kalvon.ini"), oldSettings);
    EXPECT_EQ(readFile(rig.folder / "banlist.txt"), "10.0.0.1\r\n");
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "scores.ini"));
    EXPECT_THAT(rig.game.calls,
        ::testing::IsSupersetOf({ "stopTimers", "StopGameMusic", "BotUnlink", "CloseSound" }));
    EXPECT_FALSE(rig.images.mainWindow);
    EXPECT_EQ(rig.endProcessCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(ExitAndFromOutside, FailedSaveTest, ::testing::Bool());

// A second close while the quit message's wait runs returns at once: every step runs once.
TEST_F(ShutdownTest, SecondCloseDuringTheQuitWaitRunsNothingTwice)
{
    rig.game.setGameMode(GameMode::Internet);
    rig.game.connected = true;
    rig.game.calls.clear();
    int secondCloses = 0;
    rig.pump.onWait = [&] {
        ++secondCloses;
        rig.window.close(); // the system's close asks for the unload again
    };
    QObject::connect(&rig.window, &MainWindow::unloadRequested, [&] { rig.form.unload(); });
    emit rig.window.unloadRequested();

    EXPECT_EQ(secondCloses, 1);
    EXPECT_THAT(rig.pump.waits, ElementsAre(100));
    // The timers stop after the wait, before anything is freed or written.
    EXPECT_THAT(
        rig.game.calls, ElementsAre("leaveServer", "stopTimers", "StopGameMusic", "BotUnlink", "CloseSound"));
    EXPECT_EQ(rig.endProcessCalls, 1);
    EXPECT_THAT(readFile(rig.folder / "kalvon.ini"), ::testing::HasSubstr("gamemode=3\r\n"));
}

// A box that comes up while the quit message's wait lets events run (the music lost as the audio
// program ends) waits for the user after File > Exit; ended from outside, nobody may be there to
// answer it, and it is answered unseen, so the program ends.
TEST_F(ShutdownTest, ABoxDuringTheQuitWaitOfAnEndFromOutsideIsAnsweredUnseen)
{
    for (const bool fromOutside : { false, true }) {
        SCOPED_TRACE(fromOutside ? "from outside" : "File > Exit");
        ShellRig other(settingsWith("gamemode=3\r\n"));
        other.load();
        other.game.setGameMode(GameMode::Internet);
        other.game.connected = true;
        bool abandonedAtTheBox = false;
        other.pump.onWait = [&] {
            other.dialogs.messageBox(
                "Error while opening music file!", "Error", MessageIcon::Critical, MessageButtons::Ok);
            abandonedAtTheBox = other.dialogs.abandoned;
        };
        if (fromOutside)
            other.form.unloadFromOutside();
        else
            other.form.unload();
        EXPECT_THAT(other.pump.waits, ElementsAre(100));
        EXPECT_EQ(abandonedAtTheBox, fromOutside);
        EXPECT_EQ(other.endProcessCalls, 1);
    }
}

TEST_F(ShutdownTest, NoQuitMessageWithoutAConnectionOrOutsideInternetPlay)
{
    const std::pair<GameMode, bool> cases[]
        = { { GameMode::Internet, false }, { GameMode::OnePlayer, true } };
    for (const auto& [mode, connected] : cases) {
        ShellRig other(settingsWith("gamemode=1\r\n"));
        other.load();
        other.game.setGameMode(mode);
        other.game.connected = connected;
        other.form.unload();
        EXPECT_EQ(std::count(other.game.calls.begin(), other.game.calls.end(), "leaveServer"), 0);
        EXPECT_TRUE(other.pump.waits.empty());
        EXPECT_EQ(other.endProcessCalls, 1);
    }
}

// The close box clicked while the program comes up waits for the load: written earlier, the
// settings and ban list would lose what was not read yet. The scores stay as they were.
TEST(StartupShutdownTest, UnloadAskedDuringTheLoadRunsOnceTheLoadIsDone)
{
    ShellRig rig(settingsWith("gamemode=2\r\n"));
    rig.folder.write("banlist.txt", "10.0.0.1\r\n");
    HighScoreTable table = defaultHighScores();
    table[0] = { "Ann", 5000 };
    ASSERT_TRUE(rig.scores.SaveHighScores(table));
    bool askedWhileLoading = false;
    int closesAtEnd = -1;
    rig.form.setEndProcess([&] {
        ++rig.endProcessCalls;
        closesAtEnd = rig.loading.closes;
    });
    // Runs in the load's first yield, before the settings are read; asked twice, as by a second
    // click.
    QTimer::singleShot(0, [&] {
        askedWhileLoading = rig.loading.visible;
        rig.form.unload();
        rig.form.unload();
    });
    rig.load();

    EXPECT_TRUE(askedWhileLoading);
    EXPECT_EQ(rig.endProcessCalls, 1);
    EXPECT_EQ(closesAtEnd, 1) << "ended after the load";
    EXPECT_TRUE(rig.form.unloading());
    EXPECT_THAT(readFile(rig.folder / "kalvon.ini"), ::testing::HasSubstr("[General]\r\ngamemode=2\r\n"));
    EXPECT_EQ(readFile(rig.folder / "banlist.txt"), "10.0.0.1\r\n");
    EXPECT_EQ(rig.scores.load(), table);
}

// An end from outside (a logout, a kill) while the load waits on a box, or between its steps,
// does not wait for the load: the box closes, the load stops there, everything is taken down and
// the program ends, with no stored file written, as they were not all read.
TEST(StartupShutdownTest, AnEndFromOutsideDuringTheLoadStopsItAndWritesNothing)
{
    const std::string settings = "[General]\ngamemode=1\ntheme=";
    const struct {
        const char* name;
        std::string theme;
        Bytes box; // the box open when the end comes; none: it comes in the first step
        const char* lastCall; // of the load, before the shut-down's
    } cases[] = {
        { "in the first step", "\\data\\default.kvx", {}, nullptr },
        { "the theme not found", "/nowhere/missing.kvx",
            "Could not load /nowhere/missing.kvx.\rLocation: Themetype", "KalvonGenerateFontTable" },
        { "a theme of no known kind", "mine.bmp", "Could Not Load mine.bmp", "KalvonGenerateFontTable" },
        { "the TNP theme's question", "old.tnp", "Convert File?", "KalvonGenerateFontTable" },
        { "no sound device", "\\data\\default.kvx", "Could not initialize sound/music subsystem!",
            "InitSound" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRig rig(settings + c.theme + "\n[Sound]\nplaymusic=1\n");
        rig.folder.write("banlist.txt", "10.0.0.1\n");
        rig.folder.write("scores.ini", "6:552Fss\n");
        rig.form.setTnpImport([&rig](const std::filesystem::path&) {
            rig.dialogs.messageBox(
                "Convert File?", "Convert File?", MessageIcon::None, MessageButtons::YesNo);
        });
        rig.game.onInitSound = [&rig] {
            rig.dialogs.messageBox("Could not initialize sound/music subsystem!", "ERROR",
                MessageIcon::Critical, MessageButtons::Ok);
        };
        bool abandonedWhileShown = false;
        rig.dialogs.whileMessageShown = [&] {
            rig.form.unloadFromOutside();
            abandonedWhileShown = rig.dialogs.abandoned;
            rig.form.unloadFromOutside(); // a second signal
        };
        if (c.box.empty())
            QTimer::singleShot(0, [&rig] { rig.form.unloadFromOutside(); });
        rig.load();

        EXPECT_EQ(rig.dialogs.messages(), c.box.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{ c.box });
        EXPECT_EQ(abandonedWhileShown, !c.box.empty());
        EXPECT_TRUE(rig.dialogs.abandoned);
        std::vector<std::string> calls{ "stopTimers", "StopGameMusic", "BotUnlink", "CloseSound" };
        if (c.lastCall)
            calls.insert(calls.begin(), c.lastCall);
        else
            EXPECT_EQ(rig.game.calls, calls);
        ASSERT_GE(rig.game.calls.size(), calls.size());
        EXPECT_EQ(
            std::vector(rig.game.calls.end() - std::ptrdiff_t(calls.size()), rig.game.calls.end()), calls);
        EXPECT_EQ(rig.loading.closes, 0);
        EXPECT_EQ(rig.endProcessCalls, 1);
        EXPECT_TRUE(rig.form.unloading());
        EXPECT_FALSE(rig.images.mainWindow);
        EXPECT_EQ(readFile(rig.folder / "kalvon.ini"), settings + c.theme + "\n[Sound]\nplaymusic=1\n");
        EXPECT_EQ(readFile(rig.folder / "banlist.txt"), "10.0.0.1\n");
        EXPECT_EQ(readFile(rig.folder / "scores.ini"), "6:552Fss\n");

        // Closing the window afterwards runs nothing again.
        rig.window.close();
        rig.form.unload();
        EXPECT_EQ(rig.endProcessCalls, 1);
    }
}

// An audio program that has not said whether its device opened when the wait runs out will not
// load a music in time either: the load does not wait a second time for it.
TEST(StartupShutdownTest, TheMusicIsNotAwaitedWhenTheDeviceDidNotAnswer)
{
    for (const bool answers : { true, false }) {
        SCOPED_TRACE(answers ? "the device answered" : "no answer");
        ShellRig rig("[General]\ngamemode=1\n[Sound]\nplaymusic=1\nusethememusic=0\nlastmusic=music.ogg\n");
        rig.game.answers = answers;
        rig.load();
        const auto start = std::find(rig.game.calls.begin(), rig.game.calls.end(), "InitSound");
        std::vector<std::string> expected{ "InitSound", "awaitAnswer", "LoadGameMusic music.ogg" };
        if (answers)
            expected.push_back("awaitAnswer");
        EXPECT_EQ(std::vector(start, rig.game.calls.end()), expected);
    }
}

// An end asked while the load waits for the audio program's answer (its device, then the music),
// from outside (a quit signal) or by the user (the close box, File > Exit), ends the wait at
// once: from outside the program ends there writing nothing; asked by the user, the load's last
// steps wait for nothing more and the usual unload follows.
TEST(StartupShutdownTest, AnEndAskedWhileTheAudioProgramIsAwaitedEndsTheWaitAtOnce)
{
    const struct {
        const char* name;
        bool fromOutside;
        size_t inWait; // the wait of the load (0 the device's, 1 the music's) it comes in
        std::vector<std::string> calls; // from the sound's start on
    } cases[] = {
        { "a signal while the device opens", true, 0,
            { "InitSound", "awaitAnswer", "stopTimers", "StopGameMusic", "BotUnlink", "CloseSound" } },
        { "a signal while the music loads", true, 1,
            { "InitSound", "awaitAnswer", "LoadGameMusic music.ogg", "awaitAnswer", "stopTimers",
                "StopGameMusic", "BotUnlink", "CloseSound" } },
        { "the close box while the device opens", false, 0,
            { "InitSound", "awaitAnswer", "LoadGameMusic music.ogg", "stopTimers", "StopGameMusic",
                "BotUnlink", "CloseSound" } },
        { "the close box while the music loads", false, 1,
            { "InitSound", "awaitAnswer", "LoadGameMusic music.ogg", "awaitAnswer", "stopTimers",
                "StopGameMusic", "BotUnlink", "CloseSound" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string settings
            = "[General]\ngamemode=1\n[Sound]\nplaymusic=1\nusethememusic=0\nlastmusic=music.ogg\n";
        ShellRig rig(settings);
        rig.game.answerAfter = 600; // three seconds of waits, unless the end comes
        size_t waitsAtTheEnd = 0;
        rig.pump.onWait = [&] {
            const long waits = std::count(rig.game.calls.begin(), rig.game.calls.end(), "awaitAnswer");
            if (waitsAtTheEnd != 0 || size_t(waits) != c.inWait + 1 || rig.pump.waits.size() < 3)
                return;
            waitsAtTheEnd = rig.pump.waits.size();
            if (c.fromOutside)
                rig.form.unloadFromOutside();
            else
                rig.form.unload();
        };
        rig.load();

        EXPECT_EQ(rig.pump.waits.size(), waitsAtTheEnd) << "no wait after the end was asked";
        const auto start = std::find(rig.game.calls.begin(), rig.game.calls.end(), "InitSound");
        EXPECT_EQ(std::vector(start, rig.game.calls.end()), c.calls);
        EXPECT_EQ(rig.endProcessCalls, 1);
        EXPECT_EQ(readFile(rig.folder / "kalvon.ini") == settings, c.fromOutside)
            << "written only by the user's end";
    }
}

// Asked before the load began, the program ends with nothing read and so nothing written, and
// the load that follows does not run.
TEST(StartupShutdownTest, UnloadAskedBeforeTheLoadEndsWritingNothing)
{
    const std::string settings = "[General]\ngamemode=2\n";
    ShellRig rig(settings);
    rig.folder.write("banlist.txt", "10.0.0.1\n");
    rig.form.unload();
    rig.load();

    EXPECT_EQ(rig.endProcessCalls, 1);
    EXPECT_TRUE(rig.loading.progress.empty());
    EXPECT_TRUE(rig.game.calls.empty());
    EXPECT_EQ(readFile(rig.folder / "kalvon.ini"), settings);
    EXPECT_EQ(readFile(rig.folder / "banlist.txt"), "10.0.0.1\n");
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "scores.ini"));
}

} // namespace
} // namespace kalvon
