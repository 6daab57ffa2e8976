#pragma once
// The captions and enabled flags of the window's controls, derived in one place (controlsFor)
// from the facts: the engine's game flags, the internet client's state and what this program
// hosts. Each group of controls is a function of its own facts: the connect page's of the
// session, the lobby's and the room browser's of the client's state, the game controls of all
// three. Plain C++ without widgets, so the client's and the game core's tests read it too.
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

// The connect page and the toolbar's connect button: the connect button's caption, the name
// and address boxes; the toolbar's connect button opens the connect page while idle, else it
// disconnects. They follow the session alone.
struct ConnectControls {
    Bytes connectCaption = "Connect";
    bool nameBox = true;
    bool addressBox = true;
    bool connectIdle = true;
    bool operator==(const ConnectControls&) const = default;
};
ConnectControls connectControlsFor(ClientPhase phase);

// The lobby: the chat page's team, join and spectate buttons, the chat menu's vote item, and the
// player and spectator menus with their items (written as the menus open; "Join Game" also
// needs the selected spot free). They follow the client's state; the administration items
// (kick, ban, move) also what this program hosts: they are offered while its server runs, and
// to an administrator of an outside server.
struct LobbyControls {
    bool teamButton = false;
    bool joinGame = false;
    bool spectate = false;
    bool menuStartVote = false;
    bool menuSpec = false;
    bool menuSpectate = false;
    bool menuJoinGame = false;
    bool menuBanPlayer = false;
    bool menuBanSpec = false;
    bool menuKickPlayer = false;
    bool menuKickSpec = false;
    bool menuPlayerMove = false;
    bool menuSpecMove = false;
    bool operator==(const LobbyControls&) const = default;
};
LobbyControls lobbyControlsFor(const ClientState& client, const HostingState& hosting);

// The game controls: the chat page's start and pause buttons and team box, the File menu's start,
// pause and game-mode items (which F2 and F3 follow) and the occurrence window's frames. In
// internet play a start and a pause are each one offer: the chat page's button and the File
// menu's item take it or not together. In local play the File menu starts and pauses the local
// game, while the chat page's buttons (on a page local play does not show) follow the built-in
// server. What a click on start means (stop the game, else start one) and on pause (resume, else
// pause) are facts of their own; each control says them in its own words (the buttons' captions,
// the File menu's rows). They follow every fact.
struct GameControls {
    bool startStops = false;
    Bytes startCaption;
    bool startGame = false;
    bool pauseResumes = false;
    Bytes pauseCaption;
    bool pauseGame = false;
    bool teamBox = true;
    bool menuStart = true;
    bool menuPause = false;
    bool menuGameMode = true;
    bool blockRatioControls = true;
    bool operator==(const GameControls&) const = default;
};
GameControls gameControlsFor(const ControlFacts& facts);

// The room browser of outside servers: its button and the chat menu's item, its list, join box
// and button, refresh button, and the quick create's name and password boxes and button. Each
// flag is either decided by the client's state, or empty: the browser's own buttons set the same
// controls as its panels open and close, and an empty flag leaves what they set. The one rule
// for writing them is `toWrite`.
struct BrowserControls {
    using Flag = std::optional<bool>;
    Flag roomBrowser;
    Flag menuRoomBrowser;
    Flag roomList;
    Flag joinRoomBox;
    Flag joinRoom;
    Flag refreshRooms;
    Flag roomNameBox;
    Flag roomPasswordBox;
    Flag createRoom;
    bool operator==(const BrowserControls&) const = default;

    // What a flag asks of its control, given the flag written last: to be enabled or disabled
    // when it is decided and differs from what was written; nothing when it is empty (the
    // browser's own buttons keep what they set) or unchanged.
    static Flag toWrite(const Flag& next, const Flag& shown) { return next != shown ? next : std::nullopt; }
};
BrowserControls browserControlsFor(const ClientState& client);

struct ClientControls {
    ConnectControls connect;
    LobbyControls lobby;
    GameControls game;
    BrowserControls browser;
    bool operator==(const ClientControls&) const = default;
};

ClientControls controlsFor(const ControlFacts& facts);

} // namespace kalvon
