#include "window/chat/chatinput.h"

#include "game/fieldkeyboard.h"
#include "net/internetclient.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"

namespace kalvon {

ChatInput::ChatInput(ChatInputParts parts, QObject* parent)
    : QObject(parent)
    , m(std::move(parts))
    , m_commands(
          ChatCommandsParts{ m.client, m.view, m.client.rooms(), m.client.roster(), m.openRoomBrowser })
{
    connect(&m.page, &ChatPage::chatLineEntered, this, &ChatInput::chatLineEntered);
}

void ChatInput::chatLineEntered(const QString& line)
{
    m_commands.chatLineEntered(fromQString(line), m.client.Connected());
}

void ChatInput::talkLineEntered(const QString& line)
{
    if (m_commands.talkLineEntered(fromQString(line), m.client.Connected()))
        m.keyboard.closeTalkLine();
}

} // namespace kalvon
