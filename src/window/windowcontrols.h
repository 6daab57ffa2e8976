#pragma once
// The one place where the window's controls that the internet client decides are written: the
// connect page and the toolbar's connect button, the chat page's buttons, the room browser,
// the File menu's start, pause and game-mode items, the chat menu's room browser and vote
// items and the occurrence window's frames, all derived from the client's state by
// controlsFor.
//
// The game session (its start and stop, the game mode, the game core's pause caption), the
// hosting handlers and the room browser set some of the same controls on their own events, and
// a control shows whichever change came last. So a flag of the client's is written when it
// changes (an empty one never), and the game controls are written again whenever the game they
// are for changes: the others set them between the client's games.

#include "net/clientstate.h"
#include "window/controls/clientcontrols.h"

namespace kalvon {

class ChatPageMenus;
class GameSession;
class MainWindow;
class RoomBrowsing;

class WindowControls final : public ClientStateView {
public:
    WindowControls(MainWindow& window, GameSession& session);

    // The room browser and the chat menu, made after the client.
    void attachRooms(RoomBrowsing& rooms, ChatPageMenus& menus);

    void showClientState(const ClientState& state) override;
    // Writes what differs from the controls shown last, by the rule above.
    void show(const ClientControls& controls);

private:
    MainWindow& m_window;
    GameSession& m_session;
    RoomBrowsing* m_rooms = nullptr;
    ChatPageMenus* m_menus = nullptr;
    ClientControls m_shown = controlsFor(ClientState{});
};

} // namespace kalvon
