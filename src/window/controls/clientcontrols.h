#pragma once
// The captions and enabled flags the window shows for the internet client, derived from the
// client's state alone (controlsFor): the connect page and the toolbar's connect button, the
// chat page's buttons, the room browser of outside servers, the File menu's start, pause and
// game-mode items, the chat menu's items and the occurrence window's frames. Plain C++ without
// widgets, so the client's tests read it too.
//
// An empty flag is one the client leaves as it is in that state: others set those controls
// too (the game session's start and stop, the hosting handlers, the room browser), and the
// window keeps what they set. WindowControls writes a flag when it changes, and writes the
// game controls again whenever the game they are for changes.

#include "common/bytes.h"
#include "net/clientstate.h"

#include <optional>

namespace kalvon {

struct ClientControls {
    // The connect page: the connect button's caption, the name and address boxes; the
    // toolbar's connect button opens the connect page while idle, else it disconnects.
    Bytes connectCaption;
    bool nameBox = true;
    bool addressBox = true;
    bool connectIdle = true;

    // The chat page.
    std::optional<bool> teamBox;
    std::optional<bool> teamButton;
    std::optional<bool> joinGame;
    std::optional<bool> spectate;
    std::optional<bool> startGame;
    Bytes startCaption;
    std::optional<bool> pauseGame;
    Bytes pauseCaption;
    std::optional<bool> roomBrowser;

    // The room browser: its list, join box and button, refresh button, and the quick create's
    // name and password boxes and button.
    std::optional<bool> roomList;
    std::optional<bool> joinRoomBox;
    std::optional<bool> joinRoom;
    std::optional<bool> refreshRooms;
    std::optional<bool> roomNameBox;
    std::optional<bool> roomPasswordBox;
    std::optional<bool> createRoom;

    // The File menu's items (rows 0, 1 and 2) and the occurrence window's frames.
    std::optional<bool> menuStart;
    std::optional<bool> menuPause;
    std::optional<bool> menuGameMode;
    std::optional<bool> blockRatioControls;

    // The chat menu's items.
    bool menuStartVote = false;
    std::optional<bool> menuRoomBrowser;

    // What the list menus' items offer: the menus set their own items as they open, so no
    // widget follows these.
    bool menuSpec = false;
    bool menuSpectate = false;
    bool menuJoinGame = false;
    bool menuBanPlayer = false;
    bool menuBanSpec = false;
    bool menuKickPlayer = false;
    bool menuKickSpec = false;
    bool menuPlayerMove = false;
    bool menuSpecMove = false;

    // The game the game controls (captions, pause, the File menu's pause and game-mode items,
    // the occurrence frames, the team box) are for.
    ClientGame game = ClientGame::None;

    bool operator==(const ClientControls&) const = default;
};

ClientControls controlsFor(const ClientState& state);

} // namespace kalvon
