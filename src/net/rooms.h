#pragma once
// The rooms of outside servers on the client: the room list asked for and kept, one room's
// information, joining and creating rooms (with the room's options), the room password box
// (one at a time; the session handles no line while it is open, and the requests that waited
// behind it bring at most one more box, for another room), and being placed in a room.

#include "common/bytes.h"
#include "net/chatcommands.h"
#include "net/gamesettings.h"
#include "net/linesbehindboxes.h"
#include "net/wire/toclient.h"

#include <functional>
#include <optional>
#include <vector>

namespace kalvon {

class ChatView;
class ClientSender;
class ClientStatus;
class ErrorBoxes;
class Lobby;
class RoomListView;
class RoomsView;

struct RoomsParts {
    ClientSender& sender;
    ClientStatus& status;
    ErrorBoxes& boxes;
    ChatView& chat;
    RoomListView& roomList;
    RoomsView& rooms;
    // A room placing this client restarts the lobby's roster.
    Lobby& lobby;
    // The password box closed: the session goes on with the lines that waited.
    std::function<void()> passwordClosed;
    // How many received lines wait unhandled (none without it).
    std::function<std::size_t()> waitingLines;
};

class Rooms final : public RoomCommand {
public:
    // The room list keeps at most this many rooms; further ones are ignored.
    static constexpr int kMaxRooms = 1000;
    // The longest room name a room command takes.
    static constexpr std::size_t kMaxRoomName = 12;

    explicit Rooms(RoomsParts parts);

    // The room list emptied (no room shown) and asked for again.
    void RequestRoomList();
    // The rooms of the last list, in the order they came (at most kMaxRooms).
    const std::vector<wire::toClient::RoomList>& listed() const { return m_rooms; }
    // The room information of the first room of that name (exact match); the no-room state
    // when there is none.
    void ShowRoomInfo(BytesView room);
    // "/join room [password]": a name over 12 characters is refused with a message.
    void JoinRoomCommand(BytesView argument) override;
    // The join button: asks for the room without a password; an empty name is refused. False
    // when nothing was sent.
    bool joinRoom(BytesView room);
    // The quick create and the room-creation panel's "Create Room": the name must be 1 to 12
    // characters; an empty password travels as CR. The quick create asks to join the room with
    // its password, the panel sends the room's options too. False when nothing was sent.
    bool createRoom(BytesView room, BytesView password);
    bool createRoomWithOptions(BytesView room, BytesView password);
    // The room to be created, edited by the room-creation panel.
    RoomCreateOptions& roomCreateOptions() { return m_roomCreateOptions; }
    // The room password box's answer; nothing for a cancelled box. An empty answer sends
    // nothing either.
    void answerRoomPassword(const std::optional<Bytes>& answer);
    bool roomPasswordAsked() const { return m_passwordRoom.has_value(); }

    void ClientMsgRoomList(const wire::toClient::RoomList& message);
    void ClientMsgInRoom(const wire::toClient::InRoom& message);
    // One box at a time: a server asking again while it is open is not heard. Of the requests
    // that waited behind a box, one for its room is not heard, nor one that waited behind two.
    void ClientMsgRoomPassword(const wire::toClient::RoomPassword& message);
    // The session handled one received line.
    void lineHandled() { m_behindPassword.lineHandled(); }
    // The connection ended: no room, nothing asked, and an open password box taken away.
    void disconnected();

private:
    // Checks a room name typed for creating a room; false (and the message shown) when refused.
    bool roomNameAccepted(BytesView room);

    RoomsParts m;
    std::vector<wire::toClient::RoomList> m_rooms;
    RoomCreateOptions m_roomCreateOptions;
    std::optional<Bytes> m_passwordRoom; // the room whose password box is open
    LinesBehindBoxes m_behindPassword; // the closed password boxes, by their rooms
};

} // namespace kalvon
