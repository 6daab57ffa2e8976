// The window's controls as each group's function derives them from its facts, a table each: for
// each state an internet session goes through, every caption and enabled flag of the connect
// page, the lobby, the room browser and the game controls; and for the moments of local play,
// hosting, joining in spot 1 and other spots, watching, a stop, a game over and leaving, every
// game control. "-" is a room browser's flag the client leaves to the browser's own buttons in
// that state; a caption's blanks read "_".

#include "window/controls/clientcontrols.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace kalvon {
namespace {

std::string token(const std::optional<bool>& flag)
{
    return flag ? (*flag ? "on" : "off") : "-";
}

std::string token(bool flag)
{
    return flag ? "on" : "off";
}

std::string token(const Bytes& caption)
{
    std::string text = caption;
    for (char& c : text)
        c = c == ' ' ? '_' : c;
    return text;
}

template <class Group, class Field> std::function<std::string(const Group&)> read(Field Group::*field)
{
    return [field](const Group& controls) { return token(controls.*field); };
}

std::vector<std::string> tokens(const char* row)
{
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

using enum ClientPhase;

ClientState with(const std::function<void(ClientState&)>& edit)
{
    ClientState state;
    edit(state);
    return state;
}

// The facts of an internet session, in the columns of the first table below: the client's
// state, with the engine's flags and the hosting of each moment.
ControlFacts online(
    const std::function<void(ClientState&)>& edit, GameFlags flags = {}, HostingState hosting = {})
{
    flags.mode = GameMode::Internet;
    return { flags, with(edit), hosting };
}

constexpr GameFlags kRunning{ .started = true, .active = true };

const std::vector<std::pair<const char*, ControlFacts>>& states()
{
    static const std::vector<std::pair<const char*, ControlFacts>> all = {
        { "new", online([](ClientState&) {}) },
        { "connecting", online([](ClientState& s) { s.phase = Connecting; }) },
        { "welcomed", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
         }) },
        { "in spot 1", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.spot = Spot{ 1 };
         }) },
        { "administrator", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.administrator = true;
         }) },
        { "game started",
            online(
                [](ClientState& s) {
                    s.phase = Lobby;
                    s.connected = true;
                    s.game = ClientGame::Started;
                    s.spot = Spot{ 1 };
                },
                kRunning) },
        { "game watched",
            online(
                [](ClientState& s) {
                    s.phase = Lobby;
                    s.connected = true;
                    s.game = ClientGame::Watched;
                    s.welcomedIntoGame = true;
                },
                GameFlags{ .started = true }) },
        { "game stopped", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Stopped;
             s.spot = Spot{ 1 };
         }) },
        { "game over", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Over;
             s.spot = Spot{ 1 };
         }) },
        { "room's game left", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Left;
         }) },
        { "room list asked", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
         }) },
        { "joining a room", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
             s.joinRoomAsked = true;
         }) },
        { "creating a room", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
             s.createRoomAsked = true;
         }) },
        { "joining and creating", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
             s.joinRoomAsked = true;
             s.createRoomAsked = true;
         }) },
        { "joining otherwise", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.inRoom = true;
             s.roomAsked = true;
         }) },
        { "in a room", online([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.inRoom = true;
         }) },
        { "left the server", online([](ClientState&) {}) },
        { "left while hosting",
            online([](ClientState& s) { s.game = ClientGame::Started; }, GameFlags{ .started = true },
                HostingState{ true, true }) },
    };
    return all;
}

// The moments of play, in the columns of the second table: local play; hosting (without the
// own client, welcomed, in a spot, moved to the spectators, asking, playing, paused); joining in
// spot 1 and in spot 3; watching; a stop asked here and one by others; a game over; a room's
// game left; the server left; and a host without its own client whose server's game pauses and
// ends.
ControlFacts at(
    GameMode mode, GameFlags flags, const std::function<void(ClientState&)>& edit, HostingState hosting = {})
{
    flags.mode = mode;
    return { flags, with(edit), hosting };
}

// The client in the lobby, in `spot` (kSpectatorsSpot: watching), at `game`.
std::function<void(ClientState&)> lobby(
    Spot spot, ClientGame game = ClientGame::None,
    const std::function<void(ClientState&)>& more = [](ClientState&) {})
{
    return [spot, game, more](ClientState& s) {
        s.phase = Lobby;
        s.connected = true;
        s.spot = spot;
        s.game = game;
        more(s);
    };
}

const std::vector<std::pair<const char*, ControlFacts>>& moments()
{
    using enum GameMode;
    const auto offline = [](ClientState&) {};
    const auto asked = [](ClientState& s) { s.startAsked = true; };
    const auto watching = [](ClientState& s) { s.welcomedIntoGame = true; };
    const Spot spotOne{ 1 };
    const Spot otherSpot{ 3 };
    const Spot spectators = kSpectatorsSpot;
    const HostingState hosts{ true, false };
    const HostingState hostsAGame{ true, true };
    const GameFlags started{ .started = true };
    const GameFlags paused{ .started = true, .paused = true, .active = true };
    static const std::vector<std::pair<const char*, ControlFacts>> all = {
        { "one player", at(OnePlayer, {}, offline) },
        { "one player runs", at(OnePlayer, kRunning, offline) },
        { "one player paused", at(OnePlayer, GameFlags{ .started = true, .paused = true }, offline) },
        { "two players run", at(TwoPlayers, kRunning, offline) },
        { "internet", at(Internet, {}, offline) },
        { "hosting", at(Internet, {}, offline, hosts) },
        { "host welcomed", at(Internet, {}, lobby(spectators), hosts) },
        { "host in spot 3", at(Internet, {}, lobby(otherSpot), hosts) },
        { "host to the spectators", at(Internet, {}, lobby(spectators), hosts) },
        { "host asks", at(Internet, started, lobby(otherSpot, ClientGame::None, asked), hosts) },
        { "host plays", at(Internet, kRunning, lobby(otherSpot, ClientGame::Started, asked), hostsAGame) },
        { "host pauses", at(Internet, paused, lobby(otherSpot, ClientGame::Started, asked), hostsAGame) },
        { "spot 1 asks", at(Internet, started, lobby(spotOne, ClientGame::None, asked)) },
        { "spot 1 plays", at(Internet, kRunning, lobby(spotOne, ClientGame::Started)) },
        { "spot 3 plays", at(Internet, kRunning, lobby(otherSpot, ClientGame::Started)) },
        { "watching", at(Internet, started, lobby(spectators, ClientGame::Watched, watching)) },
        { "stopped here",
            at(Internet, {},
                lobby(spotOne, ClientGame::Stopped, [](ClientState& s) { s.stopAsked = true; })) },
        { "stopped", at(Internet, {}, lobby(spotOne, ClientGame::Stopped)) },
        { "over", at(Internet, {}, lobby(spotOne, ClientGame::Over)) },
        { "room left", at(Internet, {}, lobby(spectators, ClientGame::Left)) },
        { "left", at(Internet, {}, offline) },
        { "host's game paused", at(Internet, GameFlags{ .paused = true }, offline, hostsAGame) },
        { "host's game ended", at(Internet, GameFlags{ .paused = true }, offline, hosts) },
    };
    return all;
}

template <class Group> struct Row {
    const char* control;
    std::function<std::string(const Group&)> read;
    const char* expected; // one token per column
};

// Every row's control for every column's facts, as `derive` makes the group.
template <class Group, size_t N>
void expectTable(const Row<Group> (&rows)[N],
    const std::vector<std::pair<const char*, ControlFacts>>& columns, Group (*derive)(const ControlFacts&))
{
    for (const Row<Group>& row : rows) {
        SCOPED_TRACE(row.control);
        const std::vector<std::string> expected = tokens(row.expected);
        ASSERT_EQ(expected.size(), columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto& [name, facts] = columns[i];
            EXPECT_EQ(row.read(derive(facts)), expected[i]) << name;
        }
    }
}

ConnectControls connectOf(const ControlFacts& facts)
{
    return connectControlsFor(facts.client.phase);
}

LobbyControls lobbyOf(const ControlFacts& facts)
{
    return lobbyControlsFor(facts.client, facts.hosting);
}

BrowserControls browserOf(const ControlFacts& facts)
{
    return browserControlsFor(facts.client);
}

// The connect page and the toolbar's connect button follow the session alone.
TEST(ConnectControls, FollowTheSession)
{
    using C = ConnectControls;
    // clang-format off
    const Row<C> rows[] = {
        //   new  conn welc spt1 adm  strt wtch stop over left list join crea j+c  othr room gone host
        { "connectCaption", read(&C::connectCaption),
            "Connect Disconnect Disconnect Disconnect Disconnect Disconnect Disconnect Disconnect Disconnect "
            "Disconnect Disconnect Disconnect Disconnect Disconnect Disconnect Disconnect Connect Connect" },
        { "nameBox", read(&C::nameBox),
            "on   off  off  off  off  off  off  off  off  off  off  off  off  off  off  off  on   on" },
        { "addressBox", read(&C::addressBox),
            "on   off  off  off  off  off  off  off  off  off  off  off  off  off  off  off  on   on" },
        { "connectIdle", read(&C::connectIdle),
            "on   off  off  off  off  off  off  off  off  off  off  off  off  off  off  off  on   on" },
    };
    // clang-format on
    expectTable(rows, states(), &connectOf);
}

// The lobby's buttons and menu items follow the client's state; the administration items also
// the server this program hosts.
TEST(LobbyControls, FollowTheClientsState)
{
    using C = LobbyControls;
    // clang-format off
    const Row<C> rows[] = {
        //   new  conn welc spt1 adm  strt wtch stop over left list join crea j+c  othr room gone host
        { "teamButton", read(&C::teamButton),
            "off  off  on   on   on   off  off  on   on   on   on   on   on   on   on   on   off  off" },
        { "joinGame", read(&C::joinGame),
            "off  off  on   off  on   off  off  off  off  on   on   on   on   on   on   on   off  off" },
        { "spectate", read(&C::spectate),
            "off  off  off  on   off  on   off  on   on   off  off  off  off  off  off  off  off  off" },
        { "menuStartVote", read(&C::menuStartVote),
            "off  off  off  off  off  off  off  off  off  off  off  off  off  off  on   on   off  off" },
        { "menuSpec", read(&C::menuSpec),
            "off  off  on   on   on   on   on   on   on   on   on   on   on   on   on   on   off  off" },
        { "menuSpectate", read(&C::menuSpectate),
            "off  off  on   on   on   on   on   on   on   on   on   on   on   on   on   on   off  off" },
        { "menuJoinGame", read(&C::menuJoinGame),
            "off  off  on   on   on   on   on   on   on   on   on   on   on   on   on   on   off  off" },
        { "menuBanPlayer", read(&C::menuBanPlayer),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  on" },
        { "menuBanSpec", read(&C::menuBanSpec),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  on" },
        { "menuKickPlayer", read(&C::menuKickPlayer),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  on" },
        { "menuKickSpec", read(&C::menuKickSpec),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  on" },
        { "menuPlayerMove", read(&C::menuPlayerMove),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  on" },
        { "menuSpecMove", read(&C::menuSpecMove),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  on" },
    };
    // clang-format on
    expectTable(rows, states(), &lobbyOf);
}

// The room browser's flags follow the client's state where it decides them.
TEST(BrowserControls, FollowTheClientsState)
{
    using C = BrowserControls;
    // clang-format off
    const Row<C> rows[] = {
        //   new  conn welc spt1 adm  strt wtch stop over left list join crea j+c  othr room gone host
        { "roomBrowser", read(&C::roomBrowser),
            "-    -    on   on   on   on   on   on   on   on   -    -    -    -    -    on   -    -" },
        { "roomList", read(&C::roomList),
            "-    -    -    -    -    -    -    -    -    -    -    off  -    off  -    on   -    -" },
        { "joinRoomBox", read(&C::joinRoomBox),
            "-    -    -    -    -    -    -    -    -    -    -    off  -    off  -    on   -    -" },
        { "joinRoom", read(&C::joinRoom),
            "-    -    -    -    -    -    -    -    -    -    -    off  -    off  -    on   -    -" },
        { "refreshRooms", read(&C::refreshRooms),
            "-    -    -    -    -    -    -    -    -    -    on   on   on   on   -    -    -    -" },
        { "roomNameBox", read(&C::roomNameBox),
            "-    -    -    -    -    -    -    -    -    -    -    -    off  off  -    on   -    -" },
        { "roomPasswordBox", read(&C::roomPasswordBox),
            "-    -    -    -    -    -    -    -    -    -    -    -    off  off  -    on   -    -" },
        { "createRoom", read(&C::createRoom),
            "-    -    -    -    -    -    -    -    -    -    -    -    off  off  -    on   -    -" },
        { "menuRoomBrowser", read(&C::menuRoomBrowser),
            "off  -    on   on   on   on   on   on   on   on   -    -    -    -    -    on   off  off" },
    };
    // clang-format on
    expectTable(rows, states(), &browserOf);
}

// The game controls at each state of an internet session.
TEST(GameControls, FollowEachStateOfTheSession)
{
    using C = GameControls;
    // clang-format off
    const Row<C> rows[] = {
        //   new  conn welc spt1 adm  strt wtch stop over left list join crea j+c  othr room gone host
        { "teamBox", read(&C::teamBox),
            "on   on   on   on   on   off  on   on   on   on   on   on   on   on   on   on   on   off" },
        { "startGame", read(&C::startGame),
            "off  off  off  on   on   on   off  on   on   off  off  off  off  off  off  off  off  on" },
        { "menuStart", read(&C::menuStart),
            "off  off  off  on   on   on   off  on   on   off  off  off  off  off  off  off  off  on" },
        { "startCaption", read(&C::startCaption),
            "Start_Game Start_Game Start_Game Start_Game Start_Game Stop_Game Stop_Game Start_Game Start_Game "
            "Start_Game Start_Game Start_Game Start_Game Start_Game Start_Game Start_Game Start_Game Stop_Game" },
        { "pauseGame", read(&C::pauseGame),
            "off  off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  on" },
        { "menuPause", read(&C::menuPause),
            "off  off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  on" },
        { "pauseCaption", read(&C::pauseCaption),
            "Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game "
            "Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game" },
        { "menuGameMode", read(&C::menuGameMode),
            "on   off  off  off  off  off  off  off  off  off  off  off  off  off  off  off  on   on" },
        { "blockRatioControls", read(&C::blockRatioControls),
            "on   on   on   on   on   on   on   on   on   on   on   on   on   on   on   on   on   on" },
    };
    // clang-format on
    expectTable(rows, states(), &gameControlsFor);
}

// A caption's first word.
template <class Field> std::function<std::string(const GameControls&)> word(Field GameControls::*field)
{
    return [field](const GameControls& controls) {
        const Bytes& caption = controls.*field;
        return caption.substr(0, caption.find(' '));
    };
}

TEST(GameControls, EveryGameControlFollowsTheMomentOfPlay)
{
    using C = GameControls;
    // clang-format off
    const Row<C> rows[] = {
        //   1p   1pr  1pp  2pr  net  host hwel h3   hspc hask hply hpau 1ask 1ply 3ply wtch stph stop over left gone hgp  hge
        { "startCaption", word(&C::startCaption),
            "Start Stop Stop Stop Start Start Start Start Start Stop Stop Stop Stop Stop Stop Stop Start Start "
            "Start Start Start Start Start" },
        { "startGame", read(&C::startGame),
            "off  off  off  off  off  on   on   on   on   on   on   on   on   on   off  off  on   on   on   off  off  on   on" },
        { "menuStart", read(&C::menuStart),
            "on   on   on   on   off  on   on   on   on   on   on   on   on   on   off  off  on   on   on   off  off  on   on" },
        { "pauseCaption", word(&C::pauseCaption),
            "Pause Pause Unpause Pause Pause Pause Pause Pause Pause Pause Pause Unpause Pause Pause Pause Pause Pause "
            "Pause Pause Pause Pause Unpause Pause" },
        { "pauseGame", read(&C::pauseGame),
            "off  off  off  off  off  off  off  off  off  on   on   on   on   on   off  off  off  off  off  off  off  off  off" },
        { "menuPause", read(&C::menuPause),
            "off  on   on   on   off  off  off  off  off  on   on   on   on   on   off  off  off  off  off  off  off  off  off" },
        { "menuGameMode", read(&C::menuGameMode),
            "on   off  off  off  on   on   off  off  off  off  off  off  off  off  off  off  on   off  off  off  on   on   on" },
        { "teamBox", read(&C::teamBox),
            "on   on   on   on   on   on   on   on   on   on   off  off  on   off  off  on   on   on   on   on   on   on   on" },
        { "blockRatioControls", read(&C::blockRatioControls),
            "on   off  off  off  on   on   on   on   on   on   on   on   on   on   on   on   on   on   on   on   on   on   on" },
    };
    // clang-format on
    expectTable(rows, moments(), &gameControlsFor);
    // What a click means goes with the caption that says it; in internet play the chat page's
    // buttons and the File menu's items make one offer.
    for (const auto& [name, facts] : moments()) {
        const GameControls c = gameControlsFor(facts);
        EXPECT_EQ(c.startStops, c.startCaption == "Stop Game") << name;
        EXPECT_EQ(c.pauseResumes, c.pauseCaption == "Unpause Game") << name;
        if (facts.game.mode == GameMode::Internet) {
            EXPECT_EQ(c.menuStart, c.startGame) << name;
            EXPECT_EQ(c.menuPause, c.pauseGame) << name;
        }
    }
}

} // namespace
} // namespace kalvon
