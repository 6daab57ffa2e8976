#pragma once
// The main window with its start-up and shut-down, built over a scratch program folder that holds
// the real default theme: a recording loading window, a recording game side, an event pump whose
// waits run a hook, and scripted message boxes.

#include "common/eventpump.h"
#include "engine/state.h"
#include "engine/store/options.h"
#include "engine/store/scoresfile.h"
#include "game/gameside.h"
#include "game/highscores.h"
#include "net/banlist.h"
#include "net/clientrequests.h"
#include "programfolder.h"
#include "render/loadingscreen.h"
#include "render/themeimages.h"
#include "render/themerecord.h"
#include "render/windowskin.h"
#include "support/scripteddialogs.h"
#include "window/mainform.h"
#include "window/mainwindow.h"
#include "window/trayicon.h"

#include <QCoreApplication>
#include <QIcon>
#include <functional>
#include <string>
#include <vector>

namespace kalvon::testing {

class RecordingLoadingScreen final : public LoadingScreen {
public:
    std::vector<int> progress;
    std::vector<Bytes> fileTexts;
    std::vector<TextWithNames> shownTexts; // the same with their names told apart
    bool visible = false;
    int closes = 0;

    void showLoading() override { visible = true; }
    bool loadingVisible() const override { return visible; }
    void setFileText(const TextWithNames& text) override
    {
        fileTexts.push_back(text.bytes());
        shownTexts.push_back(text);
    }
    void setProgress(int percent) override { progress.push_back(percent); }
    void closeLoading() override
    {
        visible = false;
        ++closes;
    }
};

// The game side and the client at shut-down, in one: records the calls by name; the game mode
// goes into the game's state and is told to the window, and the game-mode handler lays the
// window out, as the real ones do.
class RecordingGameSide final : public GameStartup,
                                public GameModeChoice,
                                public GameAudio,
                                public GameShutdown,
                                public BotShutdown,
                                public ClientSession {
public:
    RecordingGameSide(MainWindow& window, EngineState& state, EventPump& pump)
        : m_window(window)
        , m_state(state)
        , m_pump(pump)
    {
    }

    std::vector<std::string> calls;
    bool connected = false;
    std::function<void()> onSend;
    // Runs in the sound's start, as a failed one shows its box there.
    std::function<void()> onInitSound;

    void KalvonGenerateFontTable() override { calls.push_back("KalvonGenerateFontTable"); }
    void GenerateTrail() override { calls.push_back("GenerateTrail"); }
    void resetGameOptions() override { calls.push_back("resetGameOptions"); }
    void setGameMode(GameMode mode) override
    {
        m_state.GameMode = mode;
        m_window.showGameFlags(
            GameFlags{ mode, m_state.GameStarted, m_state.GamePaused, m_state.GameActive });
    }
    void gameModeChosen(int row) override
    {
        calls.push_back("gameModeChosen " + std::to_string(row));
        m_window.layOutFieldsPage(static_cast<GameMode>(row + 1));
    }
    void InitSound() override
    {
        calls.push_back("InitSound");
        if (onInitSound)
            onInitSound();
    }
    void LoadGameMusic(const std::filesystem::path& file) override
    {
        calls.push_back("LoadGameMusic " + file.native());
    }
    // Waits as the real one does, a pump's wait at a time, until `stop` holds or `answerAfter`
    // waits have passed; then answered, unless `answers` is false (the wait ran out).
    int answerAfter = 0;
    bool answers = true;
    bool awaitAnswer(const std::function<bool()>& stop) override
    {
        calls.push_back("awaitAnswer");
        for (int wait = 0; wait < answerAfter && !stop(); ++wait)
            m_pump.Wait(5);
        return answers && !stop();
    }
    void StopGameMusic() override { calls.push_back("StopGameMusic"); }
    void CloseSound() override { calls.push_back("CloseSound"); }
    bool Connected() const override { return connected; }
    void leaveServer() override
    {
        calls.push_back("leaveServer");
        if (onSend)
            onSend();
    }
    void stopTimers() override { calls.push_back("stopTimers"); }
    void BotUnlink() override { calls.push_back("BotUnlink"); }

private:
    MainWindow& m_window;
    EngineState& m_state;
    EventPump& m_pump;
};

// Yields run Qt's pending events; waits only record their length and run the hook.
class HookedPump final : public EventPump {
public:
    std::vector<int64_t> waits;
    std::function<void()> onWait;

    void Yield() override { QCoreApplication::processEvents(); }
    void Wait(int64_t ms) override
    {
        waits.push_back(ms);
        if (onWait)
            onWait();
    }
};

// The program folder holds data/ (the real default theme) and receives the stored files.
class ShellRig {
public:
    // With a folder name, the program folder is named so.
    explicit ShellRig(const std::string& settings = {}, const std::string& folderName = {})
        : folder(folderName)
    {
        if (!settings.empty())
            folder.write("kalvon.ini", settings);
        form.setEndProcess([this] { ++endProcessCalls; });
    }

    void load() { form.load(); }

    ProgramFolder folder;
    Options options;
    Themes themes;
    ThemeImages images;
    WindowSkin skin;
    EngineState state;
    ScriptedDialogs dialogs;
    HookedPump pump;
    ScoresFile scores{ folder / "scores.ini" };
    class NoHighScoreView final : public HighScoreView {
        void ShowHighScores(const HighScoreTable&) override { }
        void showHighScoreWindow() override { }
    } scoreView;
    HighScores highScores{ dialogs, scores, scoreView };
    BanList bans;
    MainWindow window{ skin, images, themes };
    RecordingLoadingScreen loading;
    TrayIcon tray{ window, QIcon(), QStringLiteral("Kalvon v1.91") };
    RecordingGameSide game{ window, state, pump };
    MainForm form{ MainFormParts{ options, folder / "kalvon.ini", themes, images, skin,
        ThemeFolders{ folder.tempDir(), folder.path() }, dialogs, pump, highScores, scores, bans,
        folder / "banlist.txt", window, loading, tray, game, game, game, game, game, game } };
    int endProcessCalls = 0;
};

} // namespace kalvon::testing
