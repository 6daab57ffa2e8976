#include "window/controls/clientcontrols.h"

namespace kalvon {

ClientControls controlsFor(const ClientState& state)
{
    const bool offline = state.phase == ClientPhase::Offline;
    const bool lobby = state.phase == ClientPhase::Lobby;
    const bool gameRuns = state.gameRuns();
    ClientControls c;

    c.connectCaption = offline ? "Connect" : "Disconnect";
    c.nameBox = offline;
    c.addressBox = offline;
    c.connectIdle = offline;

    // A game that starts fixes the team box; its end frees it.
    if (state.game == ClientGame::Started)
        c.teamBox = false;
    else if (state.game == ClientGame::Stopped || state.game == ClientGame::Over)
        c.teamBox = true;
    c.teamButton = state.teamOffered;
    c.joinGame = state.joinOffered;
    c.spectate = state.spectateOffered;
    c.startGame = state.startOffered;
    c.menuStart = state.startOffered;
    c.startCaption = gameRuns ? "Stop Game" : "Start Game";
    c.pauseGame = state.pauseOffered;
    c.menuPause = state.pauseItemOffered;
    // Pausing is the engine's: the client's games start and end with the pause on offer.
    c.pauseCaption = "Pause Game";

    // The room browser is offered once a server welcomed the client, but not while a room it
    // asked for is awaited; offline its menu item goes, the button stays as it was.
    if (lobby && !state.roomAsked) {
        c.roomBrowser = true;
        c.menuRoomBrowser = true;
    } else if (offline) {
        c.menuRoomBrowser = false;
    }
    // A request withdraws its own controls; the room the server places the client in gives all
    // of them back.
    const std::optional<bool> placed = state.inRoom && !state.roomAsked ? std::optional(true) : std::nullopt;
    const std::optional<bool> joining = state.joinRoomAsked ? std::optional(false) : placed;
    const std::optional<bool> creating = state.createRoomAsked ? std::optional(false) : placed;
    c.roomList = joining;
    c.joinRoomBox = joining;
    c.joinRoom = joining;
    c.roomNameBox = creating;
    c.roomPasswordBox = creating;
    c.createRoom = creating;
    if (state.roomsListed)
        c.refreshRooms = true;

    // The game mode stays while connected; the File menu gives it back after a local game or
    // a stop, until the next game.
    if (offline)
        c.menuGameMode = true;
    else if (state.phase == ClientPhase::Connecting || gameRuns)
        c.menuGameMode = false;
    // An internet game locks the occurrence window's frames while it runs; any end frees them.
    c.blockRatioControls = !gameRuns;

    c.menuStartVote = state.inRoom;
    c.menuSpec = lobby;
    c.menuSpectate = lobby;
    c.menuJoinGame = lobby;
    for (bool* item : { &c.menuBanPlayer, &c.menuBanSpec, &c.menuKickPlayer, &c.menuKickSpec,
             &c.menuPlayerMove, &c.menuSpecMove })
        *item = state.administrator;
    c.game = state.game;
    return c;
}

} // namespace kalvon
