#pragma once
// What the main window's start-up and shut-down ask of the game's side of the program, by
// role: the drawing and the game at start-up, the sound and music, what follows the options, and
// the timers and the bot at shut-down (the internet client is asked itself whether it is connected, and to
// leave). The game program wires the real ones (CoreGameSide, and the game session for the game
// mode, the bot bridge for the bot); tests plug in a recording fake.

#include "common/bytes.h"
#include "engine/types.h"

#include <filesystem>
#include <functional>

namespace kalvon {

class GameStartup {
public:
    virtual ~GameStartup() = default;
    // The drawing library's team-font table, built once before anything is drawn.
    virtual void KalvonGenerateFontTable() = 0;
    // The drop-trail pictures, made from the trail colour of the options.
    virtual void GenerateTrail() = 0;
    // The game options' reset: the slot tables and the opponents' boards behind closed doors,
    // the key captions, no third next piece, both fields emptied and drawn, no bomb animation.
    virtual void resetGameOptions() = 0;
    // The game mode of the settings, before anything is laid out.
    virtual void setGameMode(GameMode mode) = 0;
};

// The game-mode menu's handler, which the start-up runs for row GameMode - 1: the window laid
// out for the mode (the game session's).
class GameModeChoice {
public:
    virtual ~GameModeChoice() = default;
    virtual void gameModeChosen(int row) = 0;
};

class GameAudio {
public:
    virtual ~GameAudio() = default;
    virtual void InitSound() = 0;
    // Loads `file` as the game music (the options decide whether music plays at all).
    virtual void LoadGameMusic(const std::filesystem::path& file) = 0;
    // Lets events run until the audio program has answered what was asked of it (whether its
    // device opened, whether the music loaded), for a bounded time, or until `stop` holds (the
    // program is asked to end): what it tells is then told at this step of the start-up. True
    // when it answered.
    virtual bool awaitAnswer(const std::function<bool()>& stop) = 0;
    virtual void StopGameMusic() = 0;
    virtual void CloseSound() = 0;
};

// What follows the options model as the options page changes it.
class OptionsFollower {
public:
    virtual ~OptionsFollower() = default;
    // The display options the drawing reads and the engine's options follow the options model.
    virtual void optionsChanged() = 0;
    // The drop trail's pictures made again in the options' trail colour.
    virtual void GenerateTrail() = 0;
};

class GameShutdown {
public:
    virtual ~GameShutdown() = default;
    // The main game timer, the client's receive-queue timer and the theme preview's timer stop.
    virtual void stopTimers() = 0;
};

// The bot plug-in unlinked at shut-down (the bot bridge's).
class BotShutdown {
public:
    virtual ~BotShutdown() = default;
    virtual void BotUnlink() = 0;
};

} // namespace kalvon
