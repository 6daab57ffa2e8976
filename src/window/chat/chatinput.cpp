/*
 * Passes the chat line and the talk line to the chat commands, together with whether the client is
 * connected; the commands are built from the client's rooms and roster.
 */
#include "window/chat/chatinput.h"

#include "game/fieldkeyboard.h"
#include "net/internetclient.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"

namespace kalvon {

ChatInput::ChatInput(ChatInputParts parts, QObject* parent)
    : QObject(parent)
    , m_client(parts.client)
    , m_keyboard(parts.keyboard)
    , m_commands(ChatCommandsParts{ parts.client, parts.view, parts.client.rooms(), parts.client.roster(),
          std::move(parts.openRoomBrowser) })
{
    connect(&parts.page, &ChatPage::chatLineEntered, this, &ChatInput::chatLineEntered);
}

void ChatInput::chatLineEntered(const QString& line)
{
    m_commands.chatLineEntered(fromQString(line), m_client.Connected());
}

void ChatInput::talkLineEntered(const QString& line)
{
    // Only a true result from the commands closes the talk line; otherwise it stays open.
    if (m_commands.talkLineEntered(fromQString(line), m_client.Connected()))
        m_keyboard.closeTalkLine();
}

} // namespace kalvon
