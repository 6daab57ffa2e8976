#pragma once
// Everything the engine asks of the program around it but its reports to internet play
// (engine/enginenetwork.h) and its pause requests (engine/engineports.h): the drawing interface
// (handed out, not forwarded), sounds, label values, the bot, the event loop, and the window's
// part in pausing and ending a game. The game core implements it over the sound effects, the
// window's labels, the bot bridge and internet play; tests plug in a recording fake. Players
// are local players 1 and 2 (3 for the theme page's preview field).

#include "common/bytes.h"
#include "engine/enginedrawing.h"
#include "engine/types.h"

#include <cstdint>

namespace kalvon {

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

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The drawing of the fields and the windows beside them.
    virtual EngineDrawing& drawing() = 0;

    // --- sound, labels, bot ---
    // Plays one of the theme's sounds (only called while sounds are on).
    virtual void playSound(SoundSlot slot) = 0;
    // Player p's label shows the value (the window words it).
    virtual void setLabel(LabelId label, int p, int64_t value) = 0;
    // The bot is told the player's falling piece type and next piece.
    virtual void BotPieceUpdate(int p) = 0;

    // --- event loop ---
    virtual void Yield() = 0;
    virtual void Wait(int64_t ms) = 0;

    // --- specials, pause and game over ---
    // The main 10 ms game timer.
    virtual void SetGameTimer(bool enabled) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopGameMusic() = 0;
    // The pause button shows the internet game paused (it offers to resume) or running.
    virtual void showPaused(bool paused) = 0;
    // Player 1's field takes the keyboard focus, when the fields page is shown.
    virtual void FocusField() = 0;
    // After a local game: the block-ratio window's frames are enabled again, and the File
    // menu's pause entry is disabled, the menu closed and its game-mode entry enabled.
    virtual void LocalGameEnded() = 0;
};

} // namespace kalvon
