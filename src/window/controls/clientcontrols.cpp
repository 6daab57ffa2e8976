#include "window/controls/clientcontrols.h"

#include "net/gamecontrol.h"

namespace kalvon {

ConnectControls connectControlsFor(ClientPhase phase)
{
    const bool offline = phase == ClientPhase::Offline;
    return { offline ? "Connect" : "Disconnect", offline, offline, offline };
}

LobbyControls lobbyControlsFor(const ClientState& state, const HostingState& hosting)
{
    const bool lobby = state.phase == ClientPhase::Lobby;
    const ClientSeat seat = state.seat();
    // The host acts on its own server's records, an administrator asks its server.
    const bool administrator = hosting.serverRunning || state.administrator;
    return {
        // The team while no game the client is in runs; joining while watching (but not the
        // game the welcome came into), watching while playing, each until asked.
        .teamButton = seat != ClientSeat::OutsideLobby && !state.gameRuns(),
        .joinGame = seat == ClientSeat::Spectators && !state.welcomedIntoGame && !state.spotAsked,
        .spectate = state.inPlayingSpot() && !state.spectateAsked,
        .menuStartVote = state.inRoom,
        .menuSpec = lobby,
        .menuSpectate = lobby,
        .menuJoinGame = lobby,
        .menuBanPlayer = administrator,
        .menuBanSpec = administrator,
        .menuKickPlayer = administrator,
        .menuKickSpec = administrator,
        .menuPlayerMove = administrator,
        .menuSpecMove = administrator,
    };
}

GameControls gameControlsFor(const ControlFacts& facts)
{
    const ClientState& state = facts.client;
    const GameFlags& flags = facts.game;
    const HostingState& hosting = facts.hosting;
    const bool offline = state.phase == ClientPhase::Offline;
    const bool internet = flags.mode == GameMode::Internet;
    // The internet game this program takes part in: the client's, or, while the client is off,
    // the one its own server still runs.
    const bool netGame = state.gameRuns() && (!offline || hosting.gameRunning);
    // In internet play the start and pause are offered where the server obeys them, whoever
    // started the game.
    const bool mayControl = mayControlGame(state.spot, hosting.serverRunning, state.administrator);
    GameControls c;

    // What a start stops: a local game started; in internet play a start asked for, or a game
    // this program takes part in.
    c.startStops = internet ? state.startAsked || netGame : flags.started;
    c.startCaption = c.startStops ? "Stop Game" : "Start Game";
    c.startGame = mayControl;
    // The File menu starts local games always.
    c.menuStart = !internet || c.startGame;

    // What a pause resumes: a paused local game; in internet play a game paused (by this program
    // or by the server) that this program asked for, takes part in or hosts.
    c.pauseResumes = flags.paused && (!internet || netGame || state.startAsked || hosting.gameRunning);
    c.pauseCaption = c.pauseResumes ? "Unpause Game" : "Pause Game";
    // The pause pauses a start asked for, and a running game whose server obeys this client; the
    // File menu's item also a local game.
    c.pauseGame = internet && flags.started && (netGame ? mayControl : state.startAsked);
    c.menuPause = internet ? c.pauseGame : flags.started;

    // The team box while no game the client started with runs.
    c.teamBox = state.game != ClientGame::Started;
    // The game mode changes while no game is started: offline, or (connected) after this
    // program stopped the last game, until the next. An offline host keeps it while its server
    // plays on.
    if (!internet)
        c.menuGameMode = !flags.started;
    else if (offline)
        c.menuGameMode = !flags.started || state.gameRuns();
    else
        c.menuGameMode = state.phase == ClientPhase::Lobby && !flags.started && state.stopAsked;
    // The occurrence window's frames are locked while a local game is started; in internet play
    // they are free, since the table serves the next game the host starts.
    c.blockRatioControls = internet || !flags.started;
    return c;
}

BrowserControls browserControlsFor(const ClientState& state)
{
    using Flag = BrowserControls::Flag;
    const bool offline = state.phase == ClientPhase::Offline;
    // The room browser is offered once a server welcomed the client, but not while a room it
    // asked for is awaited; offline its menu item goes, the button stays as it was.
    const bool offered = state.phase == ClientPhase::Lobby && !state.roomAsked;
    const Flag browser = offered ? Flag(true) : std::nullopt;
    const Flag menuItem = offered ? Flag(true) : offline ? Flag(false) : std::nullopt;
    // A request withdraws its own controls; the room the server places the client in gives all
    // of them back.
    const Flag placed = state.inRoom && !state.roomAsked ? Flag(true) : std::nullopt;
    const Flag joining = state.joinRoomAsked ? Flag(false) : placed;
    const Flag creating = state.createRoomAsked ? Flag(false) : placed;
    return {
        .roomBrowser = browser,
        .menuRoomBrowser = menuItem,
        .roomList = joining,
        .joinRoomBox = joining,
        .joinRoom = joining,
        .refreshRooms = state.roomsListed ? Flag(true) : std::nullopt,
        .roomNameBox = creating,
        .roomPasswordBox = creating,
        .createRoom = creating,
    };
}

ClientControls controlsFor(const ControlFacts& facts)
{
    return { connectControlsFor(facts.client.phase), lobbyControlsFor(facts.client, facts.hosting),
        gameControlsFor(facts), browserControlsFor(facts.client) };
}

} // namespace kalvon
