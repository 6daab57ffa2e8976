#pragma once
// What the running game asks of the main window's widgets, by role: the caption, the fields
// page's texts, the pages and menus, the talk box, and the stay-on-top dance around message
// boxes. The main window implements them, with the engine's labels and window ports
// (engine/engineports.h), but for the texts, which the fields page implements itself; tests
// record the calls. The game's controls (the start and pause buttons, the File menu's items,
// the occurrence window's frames) the game never sets: the window derives them from the game's
// facts, and the game asks it what they offer (GameControlOffers).

#include "common/bytes.h"
#include "engine/engineports.h"
#include "engine/indices.h"
#include "engine/types.h"
#include "net/windowcaption.h"

namespace kalvon {

// The pages of the main window (CurrentScreen).
enum class Screen { Fields = 1, Options = 2, Server = 3, Connect = 4, Themes = 5, Chat = 6 };

// The fields page's texts the game writes itself (the window's caption is a WindowCaption,
// which the tick sets every 10 ms, so the widget is best touched only on a change).
class GameTexts {
public:
    virtual ~GameTexts() = default;
    // Player p's lines-per-minute label, set every tick like the caption.
    virtual void setLinesPerMinute(LocalField p, BytesView text) = 0;
    // Both players' active-level labels shown or hidden (two-player start).
    virtual void showActiveLevels(bool shown) = 0;
};

// The pages, the File menu with its game-mode submenu, and the windows they open.
class GamePages {
public:
    virtual ~GamePages() = default;
    virtual Screen CurrentScreen() const = 0;
    // Repaints the File drop-down (as its items stand) and the game-mode submenu (for the game
    // mode) with the session's hovered row (-1 none).
    virtual void DrawFileMenu(int hover) = 0;
    virtual void DrawGameModeMenu(int hover) = 0;
    virtual void showFileMenu(bool shown) = 0;
    virtual void showGameModeMenu(bool shown) = 0;
    // The fields page laid out for a game mode: backgrounds, local or internet fields, the
    // side panel of player 2, the menu-bar buttons and the player name label.
    virtual void layOutFieldsPage(GameMode mode) = 0;
    virtual void showHighScores() = 0;
    // File > Exit: the main window unloads.
    virtual void closeWindow() = 0;
    virtual void ShowHelp() = 0;
};

// What the game's controls offer now, as the window derives them from the game's facts: what a
// click on start and on pause means (stop the game and resume it, else start and pause one), and
// which of the File menu's start, pause and game-mode items take clicks. F2, F3, the File menu
// and the chat page's start and pause buttons all act by it.
struct GameOffers {
    bool startStops = false;
    bool pauseResumes = false;
    bool start = true;
    bool pause = false;
    bool gameMode = true;
    bool operator==(const GameOffers&) const = default;
};

class GameControlOffers {
public:
    virtual ~GameControlOffers() = default;
    virtual GameOffers offers() const = 0;
};

// The in-game talk box of internet play.
class TalkBox {
public:
    virtual ~TalkBox() = default;
    // Shown and focused; for team chat its text becomes "/sayteam " with the caret after it.
    virtual void openTalkBox(bool teamChat) = 0;
    // Cleared and hidden; the field takes the focus back.
    virtual void closeTalkBox() = 0;
};

// A window that stays on top steps back while a message box shows, and comes back after it.
class StayOnTop {
public:
    virtual ~StayOnTop() = default;
    virtual void ClearTopmost() = 0;
    virtual void ApplyStayOnTop() = 0;
};

// The main window and its pages in their roles, as the game core reaches them.
struct GameWindowRoles {
    WindowCaption& caption;
    GameTexts& texts;
    GamePages& pages;
    TalkBox& talkBox;
    StayOnTop& stayOnTop;
    EngineLabels& labels;
    EngineWindow& engineWindow;
};

} // namespace kalvon
