#pragma once
// The captions and enabled flags of the window's controls, derived in one place (controlsFor)
// from the facts: the engine's game flags, the internet client's state and what this program
// hosts. The game controls (the chat page's start and pause buttons, the File menu's start,
// pause and game-mode items, the team box, the occurrence window's frames) follow all three;
// the connect page and the toolbar's connect button, the chat page's lobby buttons, the room
// browser of outside servers and the chat menu's items follow the client's state. Plain C++
// without widgets, so the client's and the game core's tests read it too.
//
// WindowControls is the one writer of these controls. The room browser's flags alone may be
// empty: the browser's own buttons set the same controls as its panels open and close, and an
// empty flag leaves what they set.

#include "common/bytes.h"
#include "engine/engineports.h"
#include "net/clientstate.h"

#include <optional>

namespace kalvon {

// What this program hosts: whether its built-in server runs, and whether that server's game
// runs.
struct HostingState {
    bool serverRunning = false;
    bool gameRunning = false;
    bool operator==(const HostingState&) const = default;
};

// Every fact the controls follow.
struct ControlFacts {
    GameFlags game;
    ClientState client;
    HostingState hosting;
    bool operator==(const ControlFacts&) const = default;
};

struct ClientControls {
    // The connect page: the connect button's caption, the name and address boxes; the
    // toolbar's connect button opens the connect page while idle, else it disconnects.
    Bytes connectCaption;
    bool nameBox = true;
    bool addressBox = true;
    bool connectIdle = true;

    // The chat page's lobby buttons.
    bool teamButton = false;
    bool joinGame = false;
    bool spectate = false;
    std::optional<bool> roomBrowser;

    // The game controls. What a click on the start button does (stop the game, else start one)
    // and on the pause button (resume, else pause) are facts of their own; the captions say
    // them.
    bool startStops = false;
    Bytes startCaption;
    bool startGame = false;
    bool pauseResumes = false;
    Bytes pauseCaption;
    bool pauseGame = false;
    bool teamBox = true;
    // The File menu's items (rows 0, 1 and 2) and the occurrence window's frames.
    bool menuStart = true;
    bool menuPause = false;
    bool menuGameMode = true;
    bool blockRatioControls = true;

    // The room browser: its list, join box and button, refresh button, and the quick create's
    // name and password boxes and button.
    std::optional<bool> roomList;
    std::optional<bool> joinRoomBox;
    std::optional<bool> joinRoom;
    std::optional<bool> refreshRooms;
    std::optional<bool> roomNameBox;
    std::optional<bool> roomPasswordBox;
    std::optional<bool> createRoom;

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

    bool operator==(const ClientControls&) const = default;
};

ClientControls controlsFor(const ControlFacts& facts);

} // namespace kalvon
