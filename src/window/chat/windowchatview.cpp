/*
 * Shows each chat run in two boxes at once, the chat page's box and the fields page's specials
 * log. Each run takes the [Chat Options] font and the colour value its ChatColour maps to, and is
 * also recorded in a ChatBuffer for saving. The constructor puts the banner runs only into the
 * buffer; the boxes get nothing there. Error boxes are passed to the supplied callback, or,
 * without one, `closed` runs at once.
 */
#include "window/chat/windowchatview.h"

#include "engine/store/options.h"
#include "game/gametick.h"
#include "platform/qtext.h"
#include "platform/surface.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace kalvon {

namespace {

// Maps each chat colour to its ChatOptions field; SpecialUser, and any value outside the listed
// cases, reaches the return after the switch.
int32_t colourOf(const ChatOptions& chat, ChatColour colour)
{
    switch (colour) {
    case ChatColour::Normal: return chat.normal;
    case ChatColour::Player: return chat.player;
    case ChatColour::Server: return chat.server;
    case ChatColour::Client: return chat.client;
    case ChatColour::Other: return chat.other;
    case ChatColour::Action: return chat.action;
    case ChatColour::Team: return chat.team;
    case ChatColour::Vote: return chat.vote;
    case ChatColour::Stat: return chat.stat;
    case ChatColour::SendMsg: return chat.sendmsg;
    case ChatColour::RecvMsg: return chat.recvmsg;
    case ChatColour::SpecialGood: return chat.specialgood;
    case ChatColour::SpecialBad: return chat.specialbad;
    case ChatColour::SpecialTarget: return chat.specialtarget;
    case ChatColour::SpecialUser: break;
    }
    return chat.specialuser;
}

// CR LF, a lone CR and a lone LF each break the line.
QString chatText(BytesView text)
{
    // CR LF is replaced first, so "a\r\nb" becomes "a\nb" with one break rather than two.
    QString result = toQString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void appendRun(QPlainTextEdit& box, const QString& text, const QTextCharFormat& format)
{
    // A separate cursor at the document end inserts the run with its own format and continues the
    // last line, where appendPlainText would start a new paragraph.
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
}

void scrollToEnd(QPlainTextEdit& box)
{
    QScrollBar* bar = box.verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace

WindowChatView::WindowChatView(WindowChatViewParts parts)
    : m(std::move(parts))
{
    // The chat box opens with the banner, and the buffer holds what the box shows.
    for (const ChatBufferRun& run : chatBanner(kProgramVersion))
        m_buffer.append(run.text, run.bold, run.colour);
}

void WindowChatView::ApplyChatBackColor()
{
    const QColor back = QColor::fromRgb(rgbFromColorRef(static_cast<uint32_t>(m.options.chat.bg)));
    for (QPlainTextEdit* box : { &m.specialsLog, &m.chatBox }) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, back);
        box->setPalette(palette);
    }
}

void WindowChatView::AddChatText(BytesView text, bool bold, ChatColour colour)
{
    const ChatOptions& chat = m.options.chat;
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontFamilies({ toQString(chat.font) });
    const int32_t colorRef = colourOf(chat, colour);
    format.setForeground(QColor::fromRgb(rgbFromColorRef(static_cast<uint32_t>(colorRef))));
    // The buffer keeps the raw text and the resolved colour value, not the converted line breaks.
    m_buffer.append(text, bold, colorRef);
    const QString run = chatText(text);
    for (QPlainTextEdit* box : { &m.specialsLog, &m.chatBox })
        appendRun(*box, run, format);
    scrollChatToEnd();
}

void WindowChatView::clearChat()
{
    // Only the chat box is emptied; the specials log keeps its runs.
    m.chatBox.clear();
    m_buffer.clear();
}

void WindowChatView::scrollChatToEnd()
{
    scrollToEnd(m.specialsLog);
    scrollToEnd(m.chatBox);
}

void WindowChatView::showError(BytesView text, std::function<void()> closed)
{
    if (m.showError)
        m.showError(text, std::move(closed));
    else if (closed)
        closed();
}

} // namespace kalvon
