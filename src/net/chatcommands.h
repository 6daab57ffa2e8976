#pragma once
// The lobby's chat line and the in-game talk line: a line that starts with "/" and is longer
// than one character is a command, anything else is chat. Commands are requests only: the
// client checks no rights, outside servers answer where they refuse. Every line sent is built
// by the wire encoders from text made safe for a payload (no CR or LF, no TAB in a TAB field).
//
// Plain C++ over the client's roles, so the chat page wires it to the client and the chat box,
// and tests record what it sends and prints.

#include "common/bytes.h"
#include "net/clientview.h"

#include <functional>
#include <vector>

namespace kalvon {

class ClientRoster;
class ClientSender;

// The help's lines: its title, then the line of each command it lists.
std::vector<Bytes> chatCommandsHelp();

// "/join": the room command of outside servers, with the argument as typed (the client's rooms).
class RoomCommand {
public:
    virtual ~RoomCommand() = default;
    virtual void JoinRoomCommand(BytesView argument) = 0;
};

// What the commands reach: the server, the chat box, the rooms of outside servers and the room
// browser.
struct ChatCommandsParts {
    ClientSender& sender;
    ChatView& chat;
    RoomCommand& rooms;
    // The players "/callvote" looks up.
    const ClientRoster& roster;
    // "/rooms": the chat box hidden, the room list shown, the list asked for.
    std::function<void()> showRoomList;
};

class ChatCommands {
public:
    explicit ChatCommands(ChatCommandsParts parts);

    // Enter in the lobby's chat line. An empty line does nothing; while not connected the
    // notice is printed and nothing is sent.
    void chatLineEntered(BytesView line, bool connected);
    // Enter in the talk line over the field: false when the line is empty (it stays open),
    // otherwise taken as the chat line takes it, the notice included when not connected (a
    // line typed during a game whose connection dropped is not lost without a word).
    bool talkLineEntered(BytesView line, bool connected);

    // One command: the word (case-blind) and its argument (a single space when the line had
    // none). The private message replaces the argument by the message text.
    void ParseChatCommand(BytesView command, Bytes& argument);
    void PrivateMessageCommand(Bytes& argument);
    // The help, in the statistics colour, its title bold.
    void printHelp();

private:
    void commandOrChat(BytesView line);
    template <class Message> void send(const Message& message);
    void spotCommand(BytesView argument);
    void callVoteCommand(BytesView argument);

    ChatCommandsParts m;
};

} // namespace kalvon
