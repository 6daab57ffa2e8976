#pragma once
// The engine's small ports to the program around it, one role each (the drawing is in
// engine/enginedrawing.h, the reports to internet play in engine/enginenetwork.h, the waits are
// the event pump's, common/eventpump.h). NoPorts answers every one of them by doing nothing,
// for an engine not wired yet. Players are local players 1 and 2 (3 for the theme page's
// preview field). The game core wires the sounds (SoundPlayer), labels and window (the main
// window), bot (BotBridge), waits (the event pump), session (GameSession), the specials'
// effects (GameSpecials, engine/specialeffects.h) and the high scores; the program wires the
// network (the client's NetGame) and the pause (InternetPause) once they are made.

#include "common/eventpump.h"
#include "engine/highscores.h"
#include "engine/indices.h"
#include "engine/types.h"

#include <cstdint>

namespace kalvon {

// The game's mode and run state, as the window's menus, pages and focus follow them.
struct GameFlags {
    GameMode mode = GameMode::OnePlayer;
    bool started = false; // a game was started and has not ended
    bool paused = false;
    bool active = false; // a game runs and is not paused
    bool operator==(const GameFlags&) const = default;
};

// The theme's sounds.
class EngineSounds {
public:
    virtual ~EngineSounds() = default;
    // Plays one of the theme's sounds (only called while sounds are on).
    virtual void playSound(SoundSlot slot) = 0;
};

// The labels of the fields page the engine writes, each as a number the window words.
enum class LabelId {
    Lines, // lines cleared, per player
    Quads, // four-line clears, per player
    Score, // the one-player score (player 1)
    Spec, // the code of the special at hand, per player (kNoSpecialAtHand for none)
    Level, // the level, per player
    ActiveLevel, // the active level, set for players 1 and 2 together
};

// The special label's value when a player holds none.
inline constexpr int64_t kNoSpecialAtHand = 0;

class EngineLabels {
public:
    virtual ~EngineLabels() = default;
    // Player p's label shows the value (the window words it).
    virtual void setLabel(LabelId label, int p, int64_t value) = 0;
};

// The bot plug-in, which plays player 1.
class EngineBot {
public:
    virtual ~EngineBot() = default;
    // The bot is told the player's falling piece type and next piece.
    virtual void BotPieceUpdate(LocalField p) = 0;
};

// The session around a local game: its 10 ms timer, its music and the File menu.
class EngineSession {
public:
    virtual ~EngineSession() = default;
    // The main 10 ms game timer runs, or stops.
    virtual void SetGameTimer(bool enabled) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopGameMusic() = 0;
    // After a local game: the File menu closes (its entries and the block-ratio window's
    // frames follow the game's flags).
    virtual void LocalGameEnded() = 0;
};

// The window's part in a game.
class EngineWindow {
public:
    virtual ~EngineWindow() = default;
    // Player 1's field takes the keyboard focus, when the fields page is shown.
    virtual void FocusField() = 0;
    // The game's flags changed (or the window was just wired): told before the engine calls
    // anything else, so the window never shows flags older than the engine's.
    virtual void showGameFlags(const GameFlags& flags) = 0;
};

// Internet play's pause: the engine asks for it, and the server pauses (or resumes) every
// player's game. The game layer decides who asks the server.
class PauseRequests {
public:
    virtual ~PauseRequests() = default;
    // The running internet game is to pause.
    virtual void requestPause() = 0;
    // The paused internet game is to go on.
    virtual void requestResume() = 0;
};

class NoPorts final : public EngineSounds,
                      public EngineLabels,
                      public EngineBot,
                      public EventPump,
                      public EngineSession,
                      public EngineWindow,
                      public PauseRequests,
                      public HighScoreKeeper {
public:
    void playSound(SoundSlot) override { }
    void setLabel(LabelId, int, int64_t) override { }
    void BotPieceUpdate(LocalField) override { }
    void Yield() override { }
    void Wait(int64_t) override { }
    void SetGameTimer(bool) override { }
    void PauseMusic() override { }
    void ResumeMusic() override { }
    void StopGameMusic() override { }
    void LocalGameEnded() override { }
    void FocusField() override { }
    void showGameFlags(const GameFlags&) override { }
    void requestPause() override { }
    void requestResume() override { }
    void CheckHighScore(int32_t) override { }
};

} // namespace kalvon
