#pragma once
// A game core with recording fakes around it, driven by a fake clock: the window, drawing,
// internet play, sounds and music all write into one call log, so tests can look at what happened and in
// which order. Waits advance the fake clock a millisecond at a time and let the game ticker run its tick when
// due, as the real event pump does.

#include "common/eventpump.h"
#include "common/music/musicmodule.h"
#include "engine/enginedrawing.h"
#include "engine/store/options.h"
#include "game/gamecore.h"
#include "game/gamewindow.h"
#include "game/highscores.h"
#include "game/internetparts.h"
#include "game/internetpause.h"
#include "platform/soundeffects.h"
#include "render/themeanimation.h"
#include "render/themerecord.h"
#include "support/enginestateaccess.h"
#include "support/fakeclock.h"
#include "support/scripteddialogs.h"
#include "window/controls/clientcontrols.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kalvon::testing {

struct CallLog {
    std::vector<std::string> calls;
    // Runs after each call is logged.
    std::function<void(const std::string&)> onCall;

    void add(std::string call);
    int count(const std::string& call) const;
    // The calls that start with `prefix`, in order.
    std::vector<std::string> starting(const std::string& prefix) const;
    void clear() { calls.clear(); }
};

class RecordingDrawing final : public FieldDrawing, public SideWindowDrawing, public AnimationDrawing {
public:
    explicit RecordingDrawing(CallLog& log)
        : m_log(log)
    {
    }
    void DrawField(int p) override { add("DrawField", p); }
    void PaintFieldBackground(int p) override { add("PaintFieldBackground", p); }
    void UpdateFieldBlocks(int p) override { add("UpdateFieldBlocks", p); }
    void ResetTrailLastDrawTime(int p) override { add("ResetTrailLastDrawTime", p); }
    void DrawShadow(int p, int, int) override { add("DrawShadow", p); }
    void UpdateTrail(int p, int, int, int, int, int) override { add("UpdateTrail", p); }
    void AnimateLineExplosion(int p, const ClearedRows&) override { add("AnimateLineExplosion", p); }
    void ResetFieldPicture(int p) override { add("ResetFieldPicture", p); }
    void BombCreate(int p, int, int, int) override { add("BombCreate", p); }
    void ClearFieldPicture(int p) override { add("ClearFieldPicture", p); }
    void RefreshField(int p) override { add("RefreshField", p); }
    void DrawDoorFrame(int p, int) override { add("DrawDoorFrame", p); }
    void ResetBlockFrame() override { m_log.add("ResetBlockFrame"); }
    void UpdateSpecialsWindow(int p) override { add("UpdateSpecialsWindow", p); }
    void DrawSpecialWindow(int p) override { add("DrawSpecialWindow", p); }
    void DrawNextPiece(int p) override { add("DrawNextPiece", p); }
    void DrawHeightLed(int p) override { add("DrawHeightLed", p); }
    void ClearHeightLed(int p) override { add("ClearHeightLed", p); }
    void ClearTrails() override { m_log.add("ClearTrails"); }
    void BombFrame(int p, int slot, int frame) override;
    void BombKill(int p, int slot) override;

private:
    void add(const char* name, int p) { m_log.add(std::string(name) + " " + std::to_string(p)); }
    CallLog& m_log;
};

class RecordingWindow final : public WindowCaption,
                              public GameTexts,
                              public GamePages,
                              public TalkBox,
                              public StayOnTop,
                              public EngineLabels,
                              public EngineWindow {
public:
    explicit RecordingWindow(CallLog& log)
        : m_log(log)
    {
    }
    Screen screen = Screen::Fields;
    Bytes caption;
    int captionSets = 0;
    std::map<std::pair<LabelId, int>, int64_t> labels; // the last value of each label
    std::array<Bytes, 3> linesPerMinute;

    void setCaption(BytesView text) override;
    void setLabel(LabelId label, int p, int64_t value) override { labels[{ label, p }] = value; }
    void setLinesPerMinute(LocalField p, BytesView text) override
    {
        linesPerMinute.at(p.slot()) = Bytes(text);
    }
    void showActiveLevels(bool shown) override { m_log.add(shown ? "showActiveLevels" : "hideActiveLevels"); }
    Screen CurrentScreen() const override { return screen; }
    void FocusField() override { m_log.add("FocusField"); }
    void DrawFileMenu(int) override { m_log.add("drawFileMenu"); }
    void DrawGameModeMenu(int) override { m_log.add("drawGameModeMenu"); }
    void showFileMenu(bool shown) override { m_log.add(shown ? "showFileMenu" : "hideFileMenu"); }
    void showGameModeMenu(bool shown) override { m_log.add(shown ? "showGameModeMenu" : "hideGameModeMenu"); }
    void layOutFieldsPage(GameMode mode) override
    {
        m_log.add("layOutFieldsPage " + std::to_string(int(mode)));
    }
    void showHighScores() override { m_log.add("showHighScores"); }
    void closeWindow() override { m_log.add("closeWindow"); }
    void ShowHelp() override { m_log.add("ShowHelp"); }
    // The game's flags as the engine last told them (kept apart from the call log); each time
    // `flagsShown` runs.
    GameFlags flags;
    std::function<void()> flagsShown;
    void showGameFlags(const GameFlags& shown) override
    {
        flags = shown;
        if (flagsShown)
            flagsShown();
    }
    void openTalkBox(bool teamChat) override { m_log.add(teamChat ? "openTalkBox team" : "openTalkBox"); }
    void closeTalkBox() override { m_log.add("closeTalkBox"); }
    void ClearTopmost() override { m_log.add("ClearTopmost"); }
    void ApplyStayOnTop() override { m_log.add("ApplyStayOnTop"); }

private:
    CallLog& m_log;
};

// Internet play as the game core reaches it, in one: the built-in server and the client's
// requests log their calls, as do the boards' drawing and markers; the roster (this client,
// index 1, in spot 1, so it plays) and the opponents' boards are the plain records.
class FakeInternet final : public HostedGame,
                           public ClientRequests,
                           public ClientSession,
                           public OpponentBoardDrawing,
                           public OpponentBoardMarkers {
public:
    explicit FakeInternet(CallLog& log)
        : m_log(log)
    {
        wire::toClient::SlotHolders holders{};
        holders.fill(kNoPlayer);
        holders[1] = PlayerIndex{ 1 };
        roster.welcome(PlayerIndex{ 1 }, holders);
    }
    bool hosting = false;
    bool connected = false;
    int lastAttacker = 0;
    ClientRoster roster;
    OpponentBoards boards;
    // The client's state as the session's requests leave it; each change runs `clientChanged`.
    ClientState client;
    std::function<void()> clientChanged;

    InternetParts parts() { return { *this, *this, *this, roster, boards, *this, *this }; }

    bool isRunning() const override { return hosting; }
    void ServerStartGame(PlayerIndex client) override
    {
        m_log.add("ServerStartGame " + std::to_string(client.value()));
    }
    void ServerStopGame() override { m_log.add("ServerStopGame"); }
    void ServerMsgPause(PlayerIndex client) override
    {
        m_log.add("ServerMsgPause " + std::to_string(client.value()));
    }
    void ServerMsgResume(PlayerIndex client) override
    {
        m_log.add("ServerMsgResume " + std::to_string(client.value()));
    }
    bool Connected() const override { return connected; }
    void requestStartGame() override { m_log.add("requestStartGame"); }
    void requestStopGame() override { m_log.add("requestStopGame"); }
    void askedToStart() override
    {
        change([](ClientState& s) { s.startAsked = true; });
    }
    void askedToStop() override
    {
        change([](ClientState& s) { s.stopAsked = true; });
    }
    void sendPauseGame() override { m_log.add("sendPauseGame"); }
    void sendResumeGame() override { m_log.add("sendResumeGame"); }
    void SendSpecial(Spot target) override { m_log.add("SendSpecial " + std::to_string(target.value())); }
    Spot RevengeSlot() const override { return Spot{ lastAttacker }; }
    void leaveServer() override { m_log.add("leaveServer"); }
    void DrawNetPlayerField(int board) override { m_log.add("DrawNetPlayerField " + std::to_string(board)); }
    void UpdateNetBoardMarkers(int board) override
    {
        m_log.add("UpdateNetBoardMarkers " + std::to_string(board));
    }

private:
    template <class Edit> void change(Edit edit)
    {
        edit(client);
        if (clientChanged)
            clientChanged();
    }

    CallLog& m_log;
};

// The score file and the high-score window, for the engine's high-score table.
class RecordingScores final : public HighScoreStore, public HighScoreView {
public:
    explicit RecordingScores(CallLog& log)
        : m_log(log)
    {
    }
    bool SaveHighScores(const HighScoreTable&) override;
    void ShowHighScores(const HighScoreTable&) override { }
    void showHighScoreWindow() override { }

private:
    CallLog& m_log;
};

// Logs "sound <file name>" for each effect played, "flush sounds" when they are forgotten.
class RecordingSoundEffects final : public SoundEffects {
public:
    explicit RecordingSoundEffects(CallLog& log)
        : m_log(log)
    {
    }
    void play(const std::filesystem::path& file) override { m_log.add("sound " + file.filename().string()); }
    void flush() override { m_log.add("flush sounds"); }

private:
    CallLog& m_log;
};

class RecordingMusicModule final : public MusicModule {
public:
    explicit RecordingMusicModule(CallLog& log)
        : m_log(log)
    {
    }
    int loopChecks = 0;
    void LoadMusic(const std::filesystem::path& file) override { m_log.add("music load " + file.native()); }
    void PlayMusic() override { m_log.add("music play"); }
    void StopMusic() override { m_log.add("music stop"); }
    void PauseMusic() override { m_log.add("music pause"); }
    void ResumeMusic() override { m_log.add("music resume"); }
    void CheckMusicLoop() override { ++loopChecks; }

private:
    CallLog& m_log;
};

// Yield and Wait on the fake clock: Wait moves the clock a millisecond at a time, and each
// yield lets the tick source run its tick when due.
class FakeTimePump final : public EventPump {
public:
    explicit FakeTimePump(FakeClock& clock)
        : m_clock(clock)
    {
    }
    void setTickSource(TickSource* tick) { m_tick = tick; }
    void Yield() override;
    void Wait(int64_t ms) override;

private:
    FakeClock& m_clock;
    TickSource* m_tick = nullptr;
};

// Keys the rigs bind: player 1 on the arrows and the right of the keyboard, player 2 on
// letters and the keypad.
struct BoundKeys {
    static constexpr int p1Left = 37, p1Right = 39, p1Rotate = 38, p1Rotate2 = 'Z', p1Down = 40, p1Drop = 32,
                         p1UseSelf = '1', p1UseOther = '2', p1Discard = 'D';
    static constexpr int p2Left = 'A', p2Right = 'F', p2Rotate = 104, p2Rotate2 = 'Q', p2Down = 'S',
                         p2Drop = 'W', p2UseSelf = 'E', p2UseOther = 'R', p2Discard = 'T';
    static constexpr int talk = 'Y', talkTeam = 'U', revenge = 'V', spec1 = 112 + 4; // F5..F10 for slots
};

// The recording fakes around a game core, writing into one log, on one fake clock.
struct GameFakes {
    CallLog log;
    FakeClock clock{ 1'000'000 };
    FakeTimePump pump{ clock };
    Options options;
    Themes themes;
    ThemeAnimation themeFrames;
    RecordingDrawing drawing{ log };
    FakeInternet internet{ log };
    RecordingScores scores{ log };
    RecordingSoundEffects effects{ log };
    RecordingMusicModule music{ log };
    ScriptedDialogs dialogs;
    HighScores highScores{ dialogs, scores, scores };
};

struct GameRig : GameFakes, GameControlOffers {
    RecordingWindow window{ log };
    std::filesystem::path programFolder;
    StandardRandom random{ 12345 };
    GameEngine engine{ random, clock };
    GameCore core;
    // The engine's pause in internet play, by the game's own route over the fake.
    InternetPause pause{ internet, internet };

    // The game plays on the internet through the fake, and draws into the recording drawing,
    // until a test connects other parts (core.internet().connect) or draws with another
    // (drawWith); the tick steps the frame cursors `framesFor` when given (a real drawing's),
    // else themeFrames.
    explicit GameRig(GameMode mode = GameMode::OnePlayer, std::filesystem::path botFolder = {},
        ThemeAnimation* framesFor = nullptr);
    ~GameRig();

    EngineState& state() { return writableState(core.engine()); }
    // The game draws with `drawing` in all three roles (the renderer, or the recording one).
    template <typename Drawing> void drawWith(Drawing& drawing) { core.drawWith(drawing, drawing, drawing); }
    GameSession& session() { return core.session(); }
    // Advances the clock by `ms`, a millisecond at a time (waits inside ticks advance it too);
    // the ticker runs its tick whenever due.
    void runFor(int64_t ms);
    // One tick at the current time, as the timer would run it.
    void tick() { core.tick().runTick(); }
    // Starts a game and forgets what the start logged.
    void startGame();
    // Player p's falling piece in an empty field: `type` spawned at `column`, moved down
    // `rowsDown` rows, then left as far as it goes when `againstLeftWall`.
    void placePiece(int p, PieceType type, int column, int rowsDown = 0, bool againstLeftWall = false);
    // The leftmost column that holds a cell of the falling piece, -1 for none.
    int pieceLeftColumn(int p);

    // The window's controls as the window derives them from the flags the engine told it, the
    // fake client's state and whether the fake hosts. The rig's window follows them as the real
    // one does: the session acts by what they offer, and the chat page's pause button, start
    // caption and the occurrence window's frames log their changes ("pauseButtonOn",
    // "startCaption Stop Game", "ratioFramesOff", ...).
    const ClientControls& controls() const { return m_controls; }
    GameOffers offers() const override;

private:
    ControlFacts controlFacts() const;
    void followControls();

    ClientControls m_controls;
};

} // namespace kalvon::testing
