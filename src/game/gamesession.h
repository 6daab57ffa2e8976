#pragma once
// Starting, stopping, pausing and resuming games, and choosing the game mode: StartGame and
// StopGame for one and two players on this keyboard (internet play asks the server), the File
// menu's items with their hover, and the game-mode submenu. The menus' drawing is the window's,
// and so is what the items offer: the window's controls derive it from the game's facts
// (window/windowcontrols.h), and the handlers here act by it. It is the engine's session port:
// the game timer, the game's music and the File menu after a local game.

#include "engine/engineports.h"
#include "game/gameside.h"
#include "game/gamewindow.h"

#include <cstdint>

namespace kalvon {

class Clock;
class Dialogs;
class GameDrawing;
class GameEngine;
class GameTicker;
class GamePages;
class GameTexts;
class WindowCaption;
class StayOnTop;
class InternetLink;
class MusicModule;
class SoundPlayer;
struct HeldKeys;
struct Options;
struct Themes;

// The File menu's items (markers 0..4; markers 5 and 6 act as 0 and 1).
enum class FileItem { StartStop = 0, PauseResume = 1, GameMode = 2, HighScores = 3, Exit = 4 };

struct GameSessionParts {
    GameEngine& engine;
    // The drop trails are cleared at a start and a stop.
    const GameDrawing& drawing;
    Options& options;
    Themes& themes;
    HeldKeys& keys;
    GameTicker& ticker;
    GamePages& pages;
    WindowCaption& caption;
    GameTexts& texts;
    StayOnTop& stayOnTop;
    // Player 1's field takes the keyboard when a local game starts.
    EngineWindow& focus;
    const InternetLink& internet;
    MusicModule& music;
    SoundPlayer& sounds;
    Dialogs& dialogs;
    const Clock& clock;
};

class GameSession final : public EngineSession, public GameModeChoice {
public:
    explicit GameSession(const GameSessionParts& parts);

    void StartGame();
    void StopGame();
    // The main game timer: game start, stop, pause, resume, a lost game and the internet
    // client's start message switch it.
    void SetGameTimer(bool enabled) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopGameMusic() override;

    // --- File menu ---
    // What the game's controls offer, asked at every click (the window's controls, once made);
    // until then the File menu starts a game and offers no pause.
    void followControls(const GameControlOffers& controls) { m_controls = &controls; }
    // Whether the item (marker 0..6) takes clicks now.
    bool fileItemEnabled(int marker) const;
    int FileMenuHover() const { return m_fileMenuHover; }
    int GameModeMenuHover() const { return m_gameModeMenuHover; }
    // A click on an item; High Scores closes the menu on the choice.
    void fileMenuItemClicked(int marker);
    void fileMenuItemHovered(int marker);
    // A game-mode menu row chosen (0..2, the mode's value less one): the menu and its submenu
    // close, the window is laid out for the mode.
    void gameModeChosen(int row) override;
    void gameModeItemHovered(int row);

    // After a local game was lost: the File menu closes.
    void LocalGameEnded() override;

private:
    void startInternetGame();
    void startLocalGame();
    void closeMenus();

    GameOffers offers() const;

    GameSessionParts m;
    const GameControlOffers* m_controls = nullptr;
    // Both start on the first row.
    int m_fileMenuHover = 0;
    int m_gameModeMenuHover = 0;
};

} // namespace kalvon
