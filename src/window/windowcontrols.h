#pragma once
// The one writer of the window's controls that follow the game's facts: the connect page and
// the toolbar's connect button, the chat page's lobby and game buttons and team box, the room
// browser, the File menu's items (what its start and pause rows read and which rows take
// clicks), the chat menu's room browser and vote items, the player and spectator menus' items
// (as they change, and as the menus open) and the occurrence window's frames. It
// keeps the facts (the game's flags as the engine told the window, the client's state, what the
// built-in server runs), derives the controls from them (controlsFor) at every change and writes
// what differs from what it wrote last. Nothing else writes these controls, but the room
// browser, whose own buttons set its controls as its panels open and close (an empty flag of the
// client's leaves what they set). What the game's controls offer is asked of it (offers): F2,
// F3, the File menu and the chat page's start and pause buttons act by the same facts.

#include "game/gamewindow.h"
#include "net/clientstate.h"
#include "window/controls/clientcontrols.h"

#include <QObject>

namespace kalvon {

class ChatPageMenus;
class GameServer;
class MainWindow;
class RoomBrowsing;

class WindowControls final : public QObject, public ClientStateView, public GameControlOffers {
public:
    // Writes the game controls as the facts stand now, and follows the window's flags and the
    // server from then on.
    WindowControls(MainWindow& window, const GameServer& server);

    // The room browser and the chat page's menus, made after the client: the list menus' items
    // are written now, and again as each menu opens.
    void attachRooms(RoomBrowsing& rooms, ChatPageMenus& menus);

    void showClientState(const ClientState& state) override;
    // What the game controls written last offer.
    GameOffers offers() const override;
    // The controls as they were written last.
    const ClientControls& shown() const { return m_shown; }
    // Writes what differs from the controls shown last.
    void show(const ClientControls& controls);

private:
    ControlFacts facts() const;
    // The controls of the facts as they stand, written.
    void follow();
    // Each group's controls, what differs from `shown`; the lobby's buttons and the game
    // controls all of them when none is shown (as the window starts).
    void writeConnectControls(const ConnectControls& next, const ConnectControls& shown);
    void writeLobbyControls(const LobbyControls& next, const LobbyControls* shown);
    void writeGameControls(const GameControls& next, const GameControls* shown);
    // The player and spectator menus' items as the lobby's controls shown say, "Join Game" only
    // where the line selected shows a free spot.
    void writeListMenus();
    // The room browser's: each flag as BrowserControls::toWrite says.
    void writeBrowserControls(const BrowserControls& next, const BrowserControls& shown);

    MainWindow& m_window;
    const GameServer& m_server;
    RoomBrowsing* m_rooms = nullptr;
    ChatPageMenus* m_menus = nullptr;
    ClientState m_client;
    ClientControls m_shown;
};

} // namespace kalvon
