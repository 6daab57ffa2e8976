// The window's controls that follow the internet client's state, in one table: for each state
// the client goes through, every caption and enabled flag controlsFor derives. "-" is a flag
// the client leaves as it is in that state; a caption's blanks read "_".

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

template <class Field> std::function<std::string(const ClientControls&)> read(Field ClientControls::*field)
{
    return [field](const ClientControls& controls) { return token(controls.*field); };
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

// The states of a session, in the columns of the table below.
const std::vector<std::pair<const char*, ClientState>>& states()
{
    static const std::vector<std::pair<const char*, ClientState>> all = {
        { "new", {} },
        { "connecting", with([](ClientState& s) { s.phase = Connecting; }) },
        { "welcomed", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.joinOffered = true;
             s.spectateOffered = false;
             s.teamOffered = true;
         }) },
        { "in spot 1", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.joinOffered = false;
             s.spectateOffered = true;
             s.teamOffered = true;
             s.startOffered = true;
         }) },
        { "administrator", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.administrator = true;
             s.joinOffered = true;
             s.spectateOffered = false;
             s.teamOffered = true;
             s.startOffered = true;
         }) },
        { "game started", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Started;
             s.joinOffered = false;
             s.spectateOffered = true;
             s.teamOffered = false;
             s.startOffered = true;
             s.pauseOffered = true;
         }) },
        { "game watched", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Watched;
         }) },
        { "game stopped", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Stopped;
             s.teamOffered = true;
             s.startOffered = true;
             s.pauseOffered = false;
             s.pauseItemOffered = false;
         }) },
        { "game over", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Over;
             s.teamOffered = true;
             s.startOffered = true;
             s.pauseOffered = false;
         }) },
        { "room's game left", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.game = ClientGame::Left;
             s.teamOffered = true;
             s.pauseOffered = false;
             s.pauseItemOffered = false;
         }) },
        { "room list asked", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
         }) },
        { "joining a room", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
             s.joinRoomAsked = true;
         }) },
        { "creating a room", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
             s.createRoomAsked = true;
         }) },
        { "joining and creating", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.roomsListed = true;
             s.roomAsked = true;
             s.joinRoomAsked = true;
             s.createRoomAsked = true;
         }) },
        { "joining otherwise", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.inRoom = true;
             s.roomAsked = true;
         }) },
        { "in a room", with([](ClientState& s) {
             s.phase = Lobby;
             s.connected = true;
             s.inRoom = true;
             s.startOffered = false;
         }) },
        { "left the server", with([](ClientState& s) {
             s.joinOffered = false;
             s.spectateOffered = false;
             s.teamOffered = false;
             s.startOffered = false;
             s.pauseOffered = false;
             s.pauseItemOffered = false;
         }) },
        { "left while hosting", with([](ClientState& s) {
             s.game = ClientGame::Started;
             s.joinOffered = false;
             s.spectateOffered = false;
             s.teamOffered = false;
             s.startOffered = true;
             s.pauseOffered = true;
         }) },
    };
    return all;
}

struct Row {
    const char* control;
    std::function<std::string(const ClientControls&)> read;
    const char* expected; // one token per state
};

TEST(ClientControls, EveryCaptionAndFlagFollowsTheClientsState)
{
    using C = ClientControls;
    // clang-format off
    const Row rows[] = {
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
        { "teamBox", read(&C::teamBox),
            "-    -    -    -    -    off  -    on   on   -    -    -    -    -    -    -    -    off" },
        { "teamButton", read(&C::teamButton),
            "-    -    on   on   on   off  -    on   on   on   -    -    -    -    -    -    off  off" },
        { "joinGame", read(&C::joinGame),
            "-    -    on   off  on   off  -    -    -    -    -    -    -    -    -    -    off  off" },
        { "spectate", read(&C::spectate),
            "-    -    off  on   off  on   -    -    -    -    -    -    -    -    -    -    off  off" },
        { "startGame", read(&C::startGame),
            "-    -    -    on   on   on   -    on   on   -    -    -    -    -    -    off  off  on" },
        { "menuStart", read(&C::menuStart),
            "-    -    -    on   on   on   -    on   on   -    -    -    -    -    -    off  off  on" },
        { "startCaption", read(&C::startCaption),
            "Start_Game Start_Game Start_Game Start_Game Start_Game Stop_Game Stop_Game Start_Game Start_Game "
            "Start_Game Start_Game Start_Game Start_Game Start_Game Start_Game Start_Game Start_Game Stop_Game" },
        { "pauseGame", read(&C::pauseGame),
            "-    -    -    -    -    on   -    off  off  off  -    -    -    -    -    -    off  on" },
        { "menuPause", read(&C::menuPause),
            "-    -    -    -    -    -    -    off  -    off  -    -    -    -    -    -    off  -" },
        { "pauseCaption", read(&C::pauseCaption),
            "Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game "
            "Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game Pause_Game" },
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
        { "menuGameMode", read(&C::menuGameMode),
            "on   off  -    -    -    off  off  -    -    -    -    -    -    -    -    -    on   on" },
        { "blockRatioControls", read(&C::blockRatioControls),
            "on   on   on   on   on   off  off  on   on   on   on   on   on   on   on   on   on   off" },
        { "menuStartVote", read(&C::menuStartVote),
            "off  off  off  off  off  off  off  off  off  off  off  off  off  off  on   on   off  off" },
        { "menuRoomBrowser", read(&C::menuRoomBrowser),
            "off  -    on   on   on   on   on   on   on   on   -    -    -    -    -    on   off  off" },
        { "menuSpec", read(&C::menuSpec),
            "off  off  on   on   on   on   on   on   on   on   on   on   on   on   on   on   off  off" },
        { "menuSpectate", read(&C::menuSpectate),
            "off  off  on   on   on   on   on   on   on   on   on   on   on   on   on   on   off  off" },
        { "menuJoinGame", read(&C::menuJoinGame),
            "off  off  on   on   on   on   on   on   on   on   on   on   on   on   on   on   off  off" },
        { "menuBanPlayer", read(&C::menuBanPlayer),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  off" },
        { "menuBanSpec", read(&C::menuBanSpec),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  off" },
        { "menuKickPlayer", read(&C::menuKickPlayer),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  off" },
        { "menuKickSpec", read(&C::menuKickSpec),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  off" },
        { "menuPlayerMove", read(&C::menuPlayerMove),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  off" },
        { "menuSpecMove", read(&C::menuSpecMove),
            "off  off  off  off  on   off  off  off  off  off  off  off  off  off  off  off  off  off" },
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        const std::vector<std::string> expected = tokens(row.expected);
        ASSERT_EQ(expected.size(), states().size());
        for (size_t i = 0; i < states().size(); ++i) {
            const auto& [name, state] = states()[i];
            EXPECT_EQ(row.read(controlsFor(state)), expected[i]) << name;
        }
    }
    // The game controls are for the game the state last saw.
    for (const auto& [name, state] : states())
        EXPECT_EQ(controlsFor(state).game, state.game) << name;
}

} // namespace
} // namespace kalvon
