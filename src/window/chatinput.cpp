/*
 * Connects the chat page's line and the fields page's talk line to a command handler, passing each
 * typed line as bytes along with whether the client is connected. It is also that handler's
 * outlet. Sending goes on to the client, chat text to the chat view, room joins to the client's
 * rooms, and the room list request to the room browser callback when one is set.
 */
#include "window/chatinput.h"

#include "game/fieldkeyboard.h"
#include "net/internetclient.h"
#include "platform/qtext.h"
#include "window/pages/chatpage.h"
#include "window/pages/fieldspage.h"

namespace kalvon {

ChatInput::ChatInput(ChatInputParts parts, QObject* parent)
    : QObject(parent)
    , m(std::move(parts))
    , m_commands(*this, parts.client.roster())
{
    connect(&m.page, &ChatPage::chatLineEntered, this, &ChatInput::chatLineEntered);
    connect(&m.fields, &FieldsPage::talkLineEntered, this, &ChatInput::talkLineEntered);
    connect(&m.fields, &FieldsPage::talkLineEscaped, this, &ChatInput::talkLineEscaped);
}

void ChatInput::chatLineEntered(const QString& line)
{
    m_commands.chatLineEntered(fromQString(line), m.client.Connected());
}

void ChatInput::talkLineEntered(const QString& line)
{
    // The talk line closes only when the handler reports the line as taken; Escape closes it
    // unconditionally.
    if (m_commands.talkLineEntered(fromQString(line), m.client.Connected()))
        m.keyboard.closeTalkLine();
}

void ChatInput::talkLineEscaped()
{
    m.keyboard.closeTalkLine();
}

void ChatInput::SendToServer(BytesView line)
{
    m.client.SendToServer(line);
}

void ChatInput::AddChatText(BytesView text, bool bold, ChatColour colour)
{
    m.view.AddChatText(text, bold, colour);
}

void ChatInput::JoinRoomCommand(BytesView argument)
{
    m.client.rooms().JoinRoomCommand(argument);
}

void ChatInput::showRoomList()
{
    if (m.openRoomBrowser)
        m.openRoomBrowser();
}

} // namespace kalvon
