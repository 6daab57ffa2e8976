#pragma once
// The chat page's input line and the talk line over the field in use: Enter sends the line
// through the chat commands, which reach the server through the internet client and print their
// notices in the chat box; the "/rooms" command opens the room browser and "/join" asks the client
// for a room. The talk line closes once it sent its line (an empty one stays open) or with Escape,
// and the keyboard goes back to player 1's field.

#include "net/chatcommands.h"

#include <QObject>
#include <QString>
#include <functional>

namespace kalvon {

class ChatPage;
class ChatView;
class FieldKeyboard;
class InternetClient;

struct ChatInputParts {
    ChatPage& page;
    InternetClient& client;
    // Where the commands' notices go: the chat box (and its buffer).
    ChatView& view;
    // The keyboard that opened the talk line and closes it.
    FieldKeyboard& keyboard;
    // "/rooms": the room browser in the chat box's place, the room list asked for.
    std::function<void()> openRoomBrowser;
};

class ChatInput final : public QObject {
    Q_OBJECT
public:
    explicit ChatInput(ChatInputParts parts, QObject* parent = nullptr);

    // Enter in the chat line.
    void chatLineEntered(const QString& line);
    // Enter in the talk line over the field (the fields page's, which the shell connects).
    void talkLineEntered(const QString& line);

private:
    InternetClient& m_client;
    FieldKeyboard& m_keyboard;
    ChatCommands m_commands;
};

} // namespace kalvon
