// Rooms of outside servers on the client: the room list asked for and stored, one room's
// information, joining and creating rooms (with the room's options), the room password box and
// being placed in a room.

#include "net/rooms.h"

#include "common/optiontext.h"
#include "common/vbconv.h"
#include "net/clientsender.h"
#include "net/clientstate.h"
#include "net/clientview.h"
#include "net/errorboxes.h"
#include "net/lobby.h"
#include "net/wire/toserver.h"

#include <algorithm>
#include <utility>

namespace kalvon {

using namespace wire;

namespace {

// A room's option at a position 1..40 of the options string.
int option(const toClient::RoomList& room, int position)
{
    // Positions count from 1, so position 1 reads options[0] and position 11 reads options[10].
    return room.options[static_cast<std::size_t>(position - 1)];
}

// A room's rule switch: on only for the value 1.
Bytes yesNo(bool on)
{
    return YesNoText(on ? -1 : 0);
}

Bytes line(const char* label, BytesView value)
{
    // Every line ends in CR LF, so the rules and pieces texts are runs of such lines, joined by
    // plain concatenation.
    return Bytes(label) + Bytes(value) + "\r\n";
}

// Builds the room information panel's three texts from one listed room: the rule lines, one
// occurancy line per piece, and one separate entry per special.
RoomInfoText roomInfoText(const toClient::RoomList& room)
{
    BlockOccurancy occurancy{};
    // The occurancy values are the kOccurancyEntries options that end kPlayingSlots before the end
    // of the options. Entry i is stored under the type kOccurancyOrder[i] names, so occurancy is
    // indexed by piece or special, not by wire position.
    for (std::size_t i = 0; i < kOccurancyOrder.size(); ++i)
        occurancy[static_cast<std::size_t>(kOccurancyOrder[i])]
            = static_cast<int16_t>(room.options[kGameOptionsLength - kPlayingSlots - kOccurancyEntries + i]);
    const auto percent
        = [&occurancy](int entry) { return PercentText(occurancy[static_cast<std::size_t>(entry)]); };
    const auto number = [&room](int position) { return vb::formatInt(option(room, position)); };
    const auto on = [&room](int position) { return yesNo(IsOne(option(room, position))); };

    RoomInfoText text;
    text.rules = line("Room Name: ", room.name) + line("Passworded: ", yesNo(room.passworded))
        + line("Number of clients: ", vb::formatInt(room.clients))
        + line("Number of players: ", vb::formatInt(room.players))
        + line("Game currently in progress: ", yesNo(room.inProgress)) + line("Specials enabled: ", on(7))
        + line("Same level: ", on(10)) + line("Classic mode: ", on(8)) + line("Special multiplier: ", on(11))
        + line("Piece delay: ", number(1)) + line("Starting Level: ", number(9))
        + line("Special inventory size: ", number(6)) + line("Lines needed to raise level: ", number(2))
        + line("Number of levels raised: ", number(3)) + line("Lines needed to create special: ", number(4))
        + line("Number of specials created: ", number(5));

    // The second of each pair is an index into occurancy, so the lines come out in this label
    // order whatever order the indices have.
    static constexpr std::array<std::pair<const char*, int>, kPieceTypes> kPieces = { {
        { "'Line' block occurancy: ", 1 },
        { "'Square' block occurancy: ", 4 },
        { "'T' block occurancy: ", 0 },
        { "'S' block occurancy: ", 3 },
        { "'Z' block occurancy: ", 2 },
        { "'L' block occurancy: ", 5 },
        { "'Backwards L' block occurancy: ", 6 },
    } };
    for (const auto& [label, piece] : kPieces)
        text.pieces += line(label, percent(piece));

    // Specials are stored after the pieces in occurancy, which is why kPieceTypes is added to each
    // index below.
    static constexpr std::array<std::pair<const char*, int>, kSpecialTypes> kSpecials = { {
        { "Add Line: ", 0 },
        { "Block Bomb: ", 14 },
        { "Clear Line: ", 1 },
        { "Clear Specials: ", 5 },
        { "Drop Block: ", 10 },
        { "Flash Screen: ", 9 },
        { "Give Line: ", 11 },
        { "Gravity: ", 6 },
        { "Holy Shield: ", 15 },
        { "Nuke Field: ", 2 },
        { "Push Field: ", 8 },
        { "Quake: ", 7 },
        { "Random Clear: ", 3 },
        { "Switch Fields: ", 4 },
        { "Tremor: ", 12 },
        { "Vertical Clear: ", 13 },
    } };
    // Each special is its own entry, with no CR LF, unlike the pieces, which are joined into one
    // text.
    for (const auto& [label, special] : kSpecials)
        text.specials.push_back(Bytes(label) + percent(kPieceTypes + special));
    return text;
}

} // namespace

Rooms::Rooms(RoomsParts parts)
    : m(std::move(parts))
{
}

// m_rooms is emptied before ShowRoomInfo, so the empty name finds nothing and the panel shows the
// no-room state.
void Rooms::RequestRoomList()
{
    m.roomList.clearRoomList();
    m.roomList.setRoomsCaption("Rooms - 0");
    m_rooms.clear();
    ShowRoomInfo({});
    // A fresh list leaves the browser's controls to the browser.
    m.status.change([](ClientState& s) {
        s.roomAsked = true;
        s.joinRoomAsked = false;
        s.createRoomAsked = false;
    });
    send(m.sender, toServer::ListRooms{});
}

void Rooms::ClientMsgRoomList(const toClient::RoomList& message)
{
    // Past kMaxRooms a room is dropped before the view or the caption is touched.
    if (static_cast<int>(m_rooms.size()) >= kMaxRooms)
        return;
    m_rooms.push_back(message);
    m.roomList.addRoom(message.name);
    m.roomList.setRoomsCaption("Rooms - " + vb::formatInt(static_cast<int64_t>(m_rooms.size())));
    m.status.change([](ClientState& s) { s.roomsListed = true; });
    // The first room of a list is selected and shown at once, so the panel is not left in the
    // no-room state once something is listed.
    if (m_rooms.size() == 1) {
        m.roomList.selectRoom(0);
        ShowRoomInfo(message.name);
    }
}

void Rooms::ShowRoomInfo(BytesView room)
{
    // An exact byte comparison: with two rooms of one name, the first listed is shown.
    const auto found = std::find_if(m_rooms.begin(), m_rooms.end(),
        [room](const toClient::RoomList& listed) { return listed.name == room; });
    if (found == m_rooms.end()) {
        // The no-room state is kNoRoomSelected as the rules text, with no pieces and no specials.
        m.roomList.showRoomInfo({ kNoRoomSelected, {}, {} });
        return;
    }
    m.roomList.showRoomInfo(roomInfoText(*found));
}

void Rooms::JoinRoomCommand(BytesView argument)
{
    // Everything after the first space is the password, spaces included. Without a space there is
    // no password, and cleanOrNone gets an empty view.
    const auto space = argument.find(' ');
    const Field room = Field::clean(argument.substr(0, space));
    // The length is checked on the cleaned name. An empty name is not refused here, unlike
    // joinRoom. A refused name sends nothing and changes no flag.
    if (room.bytes().size() > kMaxRoomName) {
        m.boxes.showError("Room name must be no longer than 12 alpha-numeric characters!");
        return;
    }
    const BytesView password = space == BytesView::npos ? BytesView() : argument.substr(space + 1);
    // Only roomAsked is set: the command leaves joinRoomAsked and createRoomAsked as they are,
    // unlike the join and create buttons.
    m.status.change([](ClientState& s) { s.roomAsked = true; });
    send(m.sender, toServer::JoinRoom{ room, FieldOrNone::cleanOrNone(password) });
}

bool Rooms::joinRoom(BytesView room)
{
    const Field name = Field::clean(room);
    if (name.empty()) {
        m.boxes.showError("You need to enter a room to join!");
        return false;
    }
    send(m.sender, toServer::JoinRoom{ name, FieldOrNone::none() });
    m.status.change([](ClientState& s) {
        s.roomAsked = true;
        s.joinRoomAsked = true;
    });
    return true;
}

bool Rooms::roomNameAccepted(BytesView room)
{
    if (room.empty()) {
        m.boxes.showError("You need to enter a room name!");
        return false;
    }
    // The callers pass the cleaned name, so the limit applies to the bytes that are sent.
    if (room.size() > kMaxRoomName) {
        m.boxes.showError("Room name must be a maximum of 12 alpha-numeric characters!");
        return false;
    }
    return true;
}

bool Rooms::createRoom(BytesView room, BytesView password)
{
    const Field name = Field::clean(room);
    if (!roomNameAccepted(name.bytes()))
        return false;
    // The quick create is a JoinRoom carrying the password; only createRoomWithOptions sends
    // CreateRoom. Only this path sets createRoomAsked.
    send(m.sender, toServer::JoinRoom{ name, FieldOrNone::cleanOrNone(password) });
    m.status.change([](ClientState& s) {
        s.roomAsked = true;
        s.createRoomAsked = true;
    });
    return true;
}

bool Rooms::createRoomWithOptions(BytesView room, BytesView password)
{
    const Field name = Field::clean(room);
    if (!roomNameAccepted(name.bytes()))
        return false;
    // The options are whatever the room-creation panel last left in m_roomCreateOptions.
    send(m.sender,
        toServer::CreateRoom{ name, FieldOrNone::cleanOrNone(password), m_roomCreateOptions.values });
    m.status.change([](ClientState& s) { s.roomAsked = true; });
    return true;
}

void Rooms::ClientMsgInRoom(const toClient::InRoom& message)
{
    m.rooms.showChatBox();
    // Being placed in a room clears all three asked flags, whichever request led to it.
    m.status.change([](ClientState& s) {
        s.inRoom = true;
        s.roomAsked = false;
        s.joinRoomAsked = false;
        s.createRoomAsked = false;
    });
    // The new room's server announces its players.
    m.lobby.enterRoom();
    m.chat.AddChatText("\r\n*** You are in room \"" + message.room + "\"", false, ChatColour::Server);
}

void Rooms::ClientMsgRoomPassword(const toClient::RoomPassword& message)
{
    // One box at a time: a server asking again while it is open is not heard. The requests
    // that waited behind a box are a server's repeats: none opens that room's box again, and
    // they bring at most one box for another room.
    if (m_passwordRoom || m_behindPassword.waitedBehind(message.room)
        || m_behindPassword.boxesWaitedBehind() > 1)
        return;
    // m_passwordRoom both marks the box as open and keeps the room that answerRoomPassword sends
    // the password for.
    m_passwordRoom = message.room;
    m.rooms.askRoomPassword(message.room);
}

void Rooms::answerRoomPassword(const std::optional<Bytes>& answer)
{
    // Taken and cleared first, so the box already counts as closed when passwordClosed lets the
    // session handle the lines that waited. passwordClosed runs even with no open box and even for
    // a cancel.
    const std::optional<Bytes> room = std::exchange(m_passwordRoom, std::nullopt);
    // The closed box is recorded with the number of lines still waiting, or 0 when no waitingLines
    // was given. ClientMsgRoomPassword later checks this record.
    if (room)
        m_behindPassword.boxClosed(*room, m.waitingLines ? m.waitingLines() : 0);
    if (m.passwordClosed)
        m.passwordClosed();
    if (!room || !answer)
        return;
    const Field password = Field::clean(*answer);
    // A password that cleans to nothing sends nothing, as a cancel does, and leaves roomAsked
    // unchanged.
    if (password.empty())
        return;
    m.status.change([](ClientState& s) { s.roomAsked = true; });
    // The room was kept as the server sent it, so it is cleaned here before it goes back.
    send(m.sender, toServer::JoinRoom{ Field::clean(*room), password });
}

void Rooms::disconnected()
{
    // Every flag this class sets elsewhere goes back to false, so a new connection starts with no
    // room and nothing asked.
    m.status.change([](ClientState& s) {
        s.inRoom = false;
        s.roomsListed = false;
        s.roomAsked = false;
        s.joinRoomAsked = false;
        s.createRoomAsked = false;
    });
    // A room password box of the connection that ended has nobody to answer, and no line of
    // it waits any more.
    if (std::exchange(m_passwordRoom, std::nullopt))
        m.rooms.closeRoomPassword();
    m_behindPassword = {};
}

} // namespace kalvon
