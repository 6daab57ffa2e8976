#include "window/controls/clientcontrols.h"

#include "net/gamecontrol.h"

namespace kalvon {

ClientControls controlsFor(const ControlFacts& facts)
{
    const ClientState& state = facts.client;
    const GameFlags& flags = facts.game;
    const HostingState& hosting = facts.hosting;
    const bool offline = state.phase == ClientPhase::Offline;
    const bool lobby = state.phase == ClientPhase::Lobby;
    const bool internet = flags.mode == GameMode::Internet;
    const ClientSeat seat = state.seat();
    // The internet game this program takes part in: the client's, or, while the client is off,
    // the one its own server still runs.
    const bool netGame = state.gameRuns() && (!offline || hosting.gameRunning);
    ClientControls c;

    c.connectCaption = offline ? "Connect" : "Disconnect";
    c.nameBox = offline;
    c.addressBox = offline;
    c.connectIdle = offline;

    // Joining while watching (but not the game the welcome came into), watching while playing,
    // each until asked; the team while no game the client is in runs, and the team box while none
    // it started with runs.
    c.joinGame = seat == ClientSeat::Spectators && !state.welcomedIntoGame && !state.spotAsked;
    c.spectate = state.inPlayingSpot() && !state.spectateAsked;
    c.teamButton = seat != ClientSeat::OutsideLobby && !state.gameRuns();
    c.teamBox = state.game != ClientGame::Started;

    // The start and pause are offered where the server obeys them. The File menu starts local
    // games always.
    const bool mayControl = mayControlGame(state.spot, hosting.serverRunning, state.administrator);
    c.startGame = mayControl;
    c.menuStart = !internet || mayControl;
    // What a start stops: a local game started; in internet play a start asked for, or a game
    // this program takes part in.
    c.startStops = internet ? state.startAsked || netGame : flags.started;
    c.startCaption = c.startStops ? "Stop Game" : "Start Game";

    // What a pause resumes: a paused local game; in internet play a game paused (by this program
    // or by the server) that this program asked for, takes part in or hosts.
    c.pauseResumes = flags.paused && (!internet || netGame || state.startAsked || hosting.gameRunning);
    c.pauseCaption = c.pauseResumes ? "Unpause Game" : "Pause Game";
    // The pause button pauses a start asked for, and a running game whose server obeys this
    // client; the File menu's item pauses a local game, or an internet game this program asked
    // for (or whose start nobody took up).
    c.pauseGame = internet && flags.started && (netGame ? mayControl : state.startAsked);
    c.menuPause = flags.started && (!internet || !netGame || state.startAsked);

    // The game mode changes while no game is started: offline, or (connected) after this
    // program stopped the last game, until the next. An offline host keeps it while its server
    // plays on. The occurrence window's frames are locked while a local game is started; in
    // internet play they are free, since the table serves the next game the host starts.
    if (!internet)
        c.menuGameMode = !flags.started;
    else if (offline)
        c.menuGameMode = !flags.started || state.gameRuns();
    else
        c.menuGameMode = lobby && !flags.started && state.stopAsked;
    c.blockRatioControls = internet || !flags.started;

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

    c.menuStartVote = state.inRoom;
    c.menuSpec = lobby;
    c.menuSpectate = lobby;
    c.menuJoinGame = lobby;
    for (bool* item : { &c.menuBanPlayer, &c.menuBanSpec, &c.menuKickPlayer, &c.menuKickSpec,
             &c.menuPlayerMove, &c.menuSpecMove })
        *item = state.administrator;
    return c;
}

} // namespace kalvon
