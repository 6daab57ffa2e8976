#pragma once
// The game core, without widgets: the engine wired to the core's parts (its sounds, the bot
// bridge, the session, the event pump, the window's labels), the held keys and the keyboard
// handlers, the 10 ms game tick and its ticker, and the game session (start, stop, pause,
// game mode, File menu), and the animations over the local fields that the tick steps and the
// renderer draws. The program makes the engine first (the core and the later parts read its
// state), then the core over it with the services it wires; once the renderer and the client
// are made it draws with the renderer (drawWith), wires the engine's internet ports to the
// client and connects internet play, registers the ticker with the event pump, installs the
// window's key filter on the field, and calls the session's and keyboard's handlers.

#include "engine/boarddoors.h"
#include "engine/enginerandom.h"
#include "engine/gameengine.h"
#include "engine/specials.h"
#include "game/botbridge.h"
#include "game/fieldkeyboard.h"
#include "game/gamedrawing.h"
#include "game/gamesession.h"
#include "game/gametick.h"
#include "game/gamewindow.h"
#include "game/heldkeys.h"
#include "game/highscores.h"
#include "game/internetparts.h"
#include "game/rosterfieldteams.h"
#include "game/soundplayer.h"
#include "platform/gameticker.h"
#include "render/fieldanimations.h"

#include <filesystem>

namespace kalvon {

class Dialogs;
class EventPump;
class MusicModule;
class SoundEffects;
struct Options;
struct ThemeAnimation;
struct Themes;

struct GameServices {
    const Clock& clock;
    EventPump& pump;
    Options& options;
    Themes& themes;
    ThemeAnimation& themeFrames; // the current theme's frame cursors (ThemeImages::frames)
    GameWindowRoles window;
    MusicModule& music;
    SoundEffects& soundEffects;
    Dialogs& dialogs;
    // The table a lost one-player game is ranked in.
    HighScores& highScores;
    // Where the bot plug-in and relative sound paths are found.
    std::filesystem::path programFolder;
};

class GameCore {
public:
    // The core wires `engine`, made before it (the window reads its state from the start).
    GameCore(GameEngine& engine, const GameServices& services);
    GameCore(const GameCore&) = delete;
    GameCore& operator=(const GameCore&) = delete;

    GameEngine& engine() { return m_engine; }
    // The renderer's drawing, made after the core: the engine, the tick and the session draw
    // with it from now on.
    void drawWith(FieldDrawing& field, SideWindowDrawing& sideWindows, AnimationDrawing& animations);
    HeldKeys& keys() { return m_keys; }
    // The opponents' board doors, for the board drawing and the door procedures.
    NetDoors& netDoors() { return m_netDoors; }
    // The animations over the local fields: the engine asks and tells of their doors and bombs,
    // the tick steps them, the renderer and the theme preview draw them.
    FieldAnimations& fieldAnimations() { return m_fieldAnimations; }
    BotBridge& bot() { return m_bot; }
    // Internet play for the tick, the session and the keys; the program connects it once the
    // server, the client and the boards' drawing are made.
    InternetLink& internet() { return m_internet; }
    // The teams over the local field as the client's roster tells them, for the renderer.
    const FieldTeams& fieldTeams() const { return m_fieldTeams; }
    SoundPlayer& sounds() { return m_sounds; }
    // The effects of the specials, which the engine uses and internet play's specials and lines
    // received use on the own field.
    SpecialEffects& specials() { return m_specials; }
    GameTicker& ticker() { return m_ticker; }
    GameTick& tick() { return m_tick; }
    GameSession& session() { return m_session; }
    FieldKeyboard& keyboard() { return m_keyboard; }

private:
    GameEngine& m_engine;
    HeldKeys m_keys;
    GameDrawing m_drawing;
    NetDoors m_netDoors{};
    FieldAnimations m_fieldAnimations;
    InternetLink m_internet;
    RosterFieldTeams m_fieldTeams{ m_internet };
    SoundPlayer m_sounds;
    GameSpecials m_specials;
    BotBridge m_bot;
    GameTick m_tick;
    GameTicker m_ticker;
    GameSession m_session;
    FieldKeyboard m_keyboard;
};

} // namespace kalvon
