/*
 * Carries the network client's view calls to the main window's widgets. Chat text is formatted,
 * appended to both the specials log and the chat box, and kept in a buffer alongside. Room calls
 * go to the room browsing object once one is attached and do nothing before that. Board, music,
 * page, caption and client-state calls pass straight to the parts given at construction. The
 * window, options, themes and music in those parts are held by reference, so they must outlive the
 * view.
 */
#include "window/windowclientview.h"

#include "common/music/gamemusic.h"
#include "engine/store/options.h"
#include "game/gamesession.h"
#include "game/gametick.h"
#include "platform/qtext.h"
#include "platform/surface.h"
#include "render/opponentboardview.h"
#include "render/themerecord.h"
#include "window/mainwindow.h"
#include "window/pages/chatpage.h"
#include "window/pages/connectpage.h"
#include "window/pages/fieldspage.h"
#include "window/roombrowsing.h"
#include "window/windowcontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace kalvon {

namespace {

// Maps each chat colour to its options field. SpecialUser, and any value not listed in the switch,
// falls through to specialuser.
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
    QString result = toQString(text);
    // CR LF is replaced first so it stays one break. Doing lone CRs first would turn "\r\n" into
    // two line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void appendRun(QPlainTextEdit& box, const QString& text, const QTextCharFormat& format)
{
    QTextCursor cursor(box.document());
    // A separate cursor always appends at the document's end, whatever the user's own cursor or
    // selection in the box.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
}

void scrollToEnd(QPlainTextEdit& box)
{
    QScrollBar* bar = box.verticalScrollBar();
    // Setting the bar to its maximum shows the bottom of the box.
    bar->setValue(bar->maximum());
}

void setList(QListWidget& list, const std::vector<Bytes>& lines)
{
    // Replaces the whole list, so an empty vector leaves it empty.
    list.clear();
    for (const Bytes& line : lines)
        list.addItem(toQString(line));
}

} // namespace

WindowClientView::WindowClientView(WindowClientViewParts parts)
    : m(std::move(parts))
{
    // The chat box opens with the banner, and the buffer holds what the box shows.
    for (const ChatBufferRun& run : chatBanner(kProgramVersion))
        m_buffer.append(run.text, run.bold, run.colour);
}

// --- chat and boxes ---

void WindowClientView::ApplyChatBackColor()
{
    // The options hold the background as a colour reference, which is converted to RGB. Both boxes
    // get it through the palette's Base role.
    const QColor back = QColor::fromRgb(rgbFromColorRef(static_cast<uint32_t>(m.options.chat.bg)));
    for (QPlainTextEdit* box : { &m.window.fieldsPage().specialsLog(), &m.window.chatPage().chatBox() }) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, back);
        box->setPalette(palette);
    }
}

// Builds one format from the weight, the options' chat font and the run's colour, and gives it to
// both boxes. The buffer keeps the colour reference rather than the Qt colour.
void WindowClientView::AddChatText(BytesView text, bool bold, ChatColour colour)
{
    const ChatOptions& chat = m.options.chat;
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontFamilies({ toQString(chat.font) });
    const int32_t colorRef = colourOf(chat, colour);
    format.setForeground(QColor::fromRgb(rgbFromColorRef(static_cast<uint32_t>(colorRef))));
    // The buffer gets the raw bytes, before line breaks are normalised for display.
    m_buffer.append(text, bold, colorRef);
    const QString run = chatText(text);
    for (QPlainTextEdit* box : { &m.window.fieldsPage().specialsLog(), &m.window.chatPage().chatBox() })
        appendRun(*box, run, format);
    scrollChatToEnd();
}

void WindowClientView::clearChat()
{
    // Only the chat box and the buffer are cleared; the specials log keeps its text.
    m.window.chatPage().chatBox().clear();
    m_buffer.clear();
}

void WindowClientView::scrollChatToEnd()
{
    scrollToEnd(m.window.fieldsPage().specialsLog());
    scrollToEnd(m.window.chatPage().chatBox());
}

void WindowClientView::showError(BytesView text, std::function<void()> closed)
{
    // Without an error handler the callback still runs at once, so whatever waits for the box to
    // close goes on.
    if (m.showError)
        m.showError(text, std::move(closed));
    else if (closed)
        closed();
}

// --- state and labels ---

void WindowClientView::attachRooms(RoomBrowsing& rooms)
{
    // Until this is called, every room method below does nothing.
    m_rooms = &rooms;
}

void WindowClientView::showClientState(const ClientState& state)
{
    m.controls.showClientState(state);
}

void WindowClientView::showActiveLevel(bool visible)
{
    // Only player 1's active-level label is shown or hidden.
    m.window.fieldsPage().label(LabelId::ActiveLevel, 1).setVisible(visible);
}

void WindowClientView::setWindowCaption(BytesView caption)
{
    m.window.setCaption(caption);
}

// --- rooms ---

void WindowClientView::clearRoomList()
{
    if (m_rooms)
        m_rooms->clearRoomList();
}

void WindowClientView::addRoom(BytesView name)
{
    if (m_rooms)
        m_rooms->addRoom(name);
}

void WindowClientView::selectRoom(int row)
{
    if (m_rooms)
        m_rooms->selectRoom(row);
}

void WindowClientView::setRoomsCaption(BytesView caption)
{
    if (m_rooms)
        m_rooms->setRoomsCaption(caption);
}

void WindowClientView::showRoomInfo(const RoomInfoText& info)
{
    if (m_rooms)
        m_rooms->showRoomInfo(info);
}

void WindowClientView::showChatBox()
{
    if (m_rooms)
        m_rooms->showChatBox();
}

void WindowClientView::askRoomPassword(BytesView room)
{
    if (m_rooms)
        m_rooms->askRoomPassword(room);
}

void WindowClientView::closeRoomPassword()
{
    if (m_rooms)
        m_rooms->closeRoomPassword();
}

// --- lobby ---

void WindowClientView::setSpotLabel(int board, BytesView text)
{
    FieldsPage& fields = m.window.fieldsPage();
    // Board 0 writes the local player's name label and boards 1 to 5 write the matching internet
    // name. Any other number is ignored.
    if (board == 0)
        fields.nameLabel(1).setText(toQString(text));
    else if (board >= 1 && board <= 5)
        fields.internetName(board).setText(toQString(text));
}

void WindowClientView::setPlayerList(const std::vector<Bytes>& lines)
{
    setList(m.window.chatPage().playerList(), lines);
}

void WindowClientView::setSpectatorList(const std::vector<Bytes>& names)
{
    setList(m.window.chatPage().spectatorList(), names);
}

// --- pages and music ---

int WindowClientView::currentScreen() const
{
    // The window's screen value is passed on as an int.
    return static_cast<int>(m.window.CurrentScreen());
}

void WindowClientView::ShowChatScreen()
{
    m.window.ShowChatScreen();
}

void WindowClientView::ShowFieldScreen()
{
    m.window.ShowFieldScreen();
}

void WindowClientView::PlayGameMusic()
{
    // The music box's text goes in as a copy: the theme's music only stands in for it here.
    Bytes music = m.options.sound.lastMusic;
    // The play-music and use-theme-music flags, the themes' music and the copied name together
    // decide what plays.
    kalvon::PlayGameMusic(m.music, MusicOptions{ m.options.sound.playMusic, m.options.sound.useThemeMusic },
        m.themes.ThemeMusic, music);
}

void WindowClientView::StopMusic()
{
    kalvon::StopGameMusic(m.music);
}

// --- opponent boards ---

void WindowClientView::UpdateInternetFieldBlocks(int board)
{
    // This and the board calls below pass the board number unchanged to the opponent boards.
    m.boards.UpdateInternetFieldBlocks(board);
}

void WindowClientView::DrawNetPlayerField(int board)
{
    m.boards.DrawNetPlayerField(board);
}

void WindowClientView::DrawNetPlayerBackground(int board)
{
    m.boards.DrawNetPlayerBackground(board);
}

void WindowClientView::StartLostFieldAnimation(int board)
{
    m.boards.StartLostFieldAnimation(board);
}

void WindowClientView::ResetLostFieldAnimation(int board)
{
    m.boards.ResetLostFieldAnimation(board);
}

void WindowClientView::setBoardInUse(int board, bool inUse)
{
    m.boards.setBoardInUse(board, inUse);
}

void WindowClientView::finishLostFieldAnimation(int board)
{
    m.boards.finishLostFieldAnimation(board);
}

void WindowClientView::FillLostFieldRandom(int board)
{
    m.boards.FillLostFieldRandom(board);
}

void WindowClientView::ResetNetBoard(int board)
{
    m.boards.ResetNetBoard(board);
}

} // namespace kalvon
