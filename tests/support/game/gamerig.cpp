/*
 * Builds a test rig around the game core and the recording fakes it is given. The constructor
 * hands the core a fake clock, pump, options, themes, window roles, sounds, dialogs and high
 * scores, then fixes options and key bindings so every test starts alike. Time moves only when a
 * test calls runFor or the pump's Wait, each advancing the fake clock one millisecond at a time
 * and running the ticker when due. Fakes append their calls to a CallLog that tests query by exact
 * count or by prefix, and the rig logs only changes in the pause button, start caption and ratio
 * frames.
 */
#include "support/game/gamerig.h"

#include <algorithm>

namespace kalvon::testing {

namespace {

// The roles of a window that plays all of them.
template <typename Window> GameWindowRoles windowRoles(Window& window)
{
    // The same window object fills each of the seven roles.
    return { window, window, window, window, window, window, window };
}

} // namespace

void CallLog::add(std::string call)
{
    calls.push_back(std::move(call));
    // onCall receives the stored entry, so it runs only after the push has made it calls.back().
    if (onCall)
        onCall(calls.back());
}

int CallLog::count(const std::string& call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string> CallLog::starting(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            out.push_back(call);
    return out;
}

void RecordingDrawing::BombFrame(int p, int slot, int frame)
{
    m_log.add("BombFrame " + std::to_string(p) + " " + std::to_string(slot) + " " + std::to_string(frame));
}

void RecordingDrawing::BombKill(int p, int slot)
{
    m_log.add("BombKill " + std::to_string(p) + " " + std::to_string(slot));
}

void RecordingWindow::setCaption(BytesView text)
{
    caption = Bytes(text);
    // Counts every set, including one that repeats the caption already shown.
    ++captionSets;
}

bool RecordingScores::SaveHighScores(const HighScoreTable&)
{
    m_log.add("SaveHighScores");
    return true;
}

void FakeTimePump::Yield()
{
    // Does nothing until a tick source is set, as the rig does with setTickSource.
    if (m_tick)
        m_tick->runIfDue();
}

void FakeTimePump::Wait(int64_t ms)
{
    const int64_t start = m_clock.nowMs();
    // Wait(3) from time 10 advances to 11, 12 and 13, yielding after each, and stops since 13 - 10
    // is not below 3; zero or negative waits do nothing.
    while (m_clock.nowMs() - start < ms) {
        m_clock.advance(1);
        Yield();
    }
}

GameRig::GameRig(GameMode mode, std::filesystem::path botFolder, ThemeAnimation* framesFor)
    : programFolder(std::move(botFolder))
    , core(engine,
          GameServices{ clock, pump, options, themes, framesFor ? *framesFor : themeFrames,
              windowRoles(window), music, effects, dialogs, highScores, programFolder })
{
    // The window starts with the controls of the facts as they stand.
    m_controls = controlsFor(controlFacts());
    // m_controls already holds the current controls, so the first change logs only what differs
    // from them.
    window.flagsShown = [this] { followControls(); };
    internet.clientChanged = [this] { followControls(); };
    session().followControls(*this);
    drawWith(drawing);
    core.engine().wire({ .pause = &pause });
    core.internet().connect(internet.parts());
    pump.setTickSource(&core.ticker());
    core.engine().setGameMode(mode);
    // Sounds and music on, nothing animated, no smooth fall: each test turns on what it looks at.
    options.sound = { .sounds = 1, .useThemeMusic = 0, .playMusic = 1, .lastMusic = "tune.ogg" };
    GraphicsSettings& g = options.graphics;
    // Every animation and the smooth fall are off.
    g.explode = g.door = g.bombExplode = g.animateBg = g.animateInetBg = g.animateSpecials = 0;
    g.animateInetSpecials = g.animateNextBlock = g.animateSpecialWindow = g.smoothBlock = g.leds = 0;
    for (int slot = 0; slot < kSoundSlots; ++slot)
        themes.ThemeSounds[size_t(slot)] = "sound" + std::to_string(slot) + ".wav";

    using K = BoundKeys;
    ControlSettings& c = options.controls;
    const std::pair<KeyAction, std::array<int, 2>> bindings[] = {
        { KeyAction::Left, { K::p1Left, K::p2Left } },
        { KeyAction::Right, { K::p1Right, K::p2Right } },
        { KeyAction::Rotate, { K::p1Rotate, K::p2Rotate } },
        { KeyAction::Rotate2, { K::p1Rotate2, K::p2Rotate2 } },
        { KeyAction::Down, { K::p1Down, K::p2Down } },
        { KeyAction::Drop, { K::p1Drop, K::p2Drop } },
        { KeyAction::UseSelf, { K::p1UseSelf, K::p2UseSelf } },
        { KeyAction::UseOther, { K::p1UseOther, K::p2UseOther } },
        { KeyAction::Discard, { K::p1Discard, K::p2Discard } },
    };
    for (const auto& [action, keys] : bindings) {
        // The first key of each pair is player 1's, the second player 2's.
        c.binding(1, action) = int16_t(keys[0]);
        c.binding(2, action) = int16_t(keys[1]);
    }
    c.binding(1, KeyAction::Italk) = K::talk;
    c.binding(1, KeyAction::Italkteam) = K::talkTeam;
    c.binding(1, KeyAction::Irevenge) = K::revenge;
    for (int slot = 0; slot < kPlayingSlots; ++slot)
        c.binding(1, KeyAction(int(KeyAction::Ispec1) + slot)) = int16_t(K::spec1 + slot);
    c.controlSensitivity = 100;
}

ControlFacts GameRig::controlFacts() const
{
    return { window.flags, internet.client, HostingState{ internet.hosting, false } };
}

void GameRig::followControls()
{
    // exchange hands back the controls shown before, so each comparison below logs only a field
    // that changed.
    const ClientControls shown = std::exchange(m_controls, controlsFor(controlFacts()));
    const ClientControls& next = m_controls;
    if (next.game.pauseGame != shown.game.pauseGame)
        log.add(next.game.pauseGame ? "pauseButtonOn" : "pauseButtonOff");
    if (next.game.startCaption != shown.game.startCaption)
        log.add("startCaption " + next.game.startCaption);
    if (next.game.blockRatioControls != shown.game.blockRatioControls)
        log.add(next.game.blockRatioControls ? "ratioFramesOn" : "ratioFramesOff");
}

GameOffers GameRig::offers() const
{
    const ClientControls& c = m_controls;
    return { c.game.startStops, c.game.pauseResumes, c.game.menuStart, c.game.menuPause,
        c.game.menuGameMode };
}

GameRig::~GameRig()
{
    // The ticker stops before the members wired to it in the constructor are destroyed.
    core.ticker().stop();
}

void GameRig::runFor(int64_t ms)
{
    // runFor(5) at time 100 steps the clock through 101 to 105, giving the ticker a chance at each
    // millisecond.
    const int64_t end = clock.nowMs() + ms;
    while (clock.nowMs() < end) {
        clock.advance(1);
        core.ticker().runIfDue();
    }
}

void GameRig::startGame()
{
    session().StartGame();
    // Cleared after the start, so a test sees only the calls that follow it.
    log.clear();
}

void GameRig::placePiece(int p, PieceType type, int column, int rowsDown, bool againstLeftWall)
{
    GameEngine& engine = core.engine();
    engine.RedrawField(p);
    state().Players[p].PieceInPlay = false; // the piece the start spawned is gone with the field
    engine.SpawnPiece(p, int(type), column, 0);
    for (int i = 0; i < rowsDown; ++i)
        engine.MovePieceDown(p);
    if (againstLeftWall) {
        for (int i = 0; i < kFieldColumns; ++i)
            engine.MovePieceLeft(p);
    }
}

int GameRig::pieceLeftColumn(int p)
{
    const EngineState& s = core.engine().state();
    // Columns are scanned left to right, so the first cell found holding a falling code (colour at
    // or above kFallingCodeOffset) gives the leftmost column; -1 when no such cell is found.
    for (int column = 0; column < kFieldColumns; ++column)
        for (int row = 0; row < kFieldRows; ++row)
            if (s.FieldOccupied[size_t(p)][size_t(column)][size_t(row)] != kCellEmpty
                && s.FieldColor[size_t(p)][size_t(column)][size_t(row)] >= kFallingCodeOffset)
                return column;
    return -1;
}

} // namespace kalvon::testing
