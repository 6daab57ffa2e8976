/*
 * Lays out the chat page's widgets at fixed positions through the Page helpers, registers eleven
 * controls as the page's listed set and puts the four panels on the chat box's rectangle. Button
 * clicks are re-emitted as the page's signals. Enter in the team box and in the chat line is
 * caught by eventFilter and turned into teamClicked or chatLineEntered.
 */
#include "window/chat/chatpage.h"

#include "net/clientview.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <initializer_list>

namespace kalvon {

namespace {

// The chat box's place, which the four panels take when opened.
constexpr QRect kChatRect{ 24, 60, 424, 392 };

// Both Return and the keypad's Enter count; any other event type, key releases included, gives
// false.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ChatPage::ChatPage(QWidget& area, QObject* parent)
    : Page(area, parent)
{
    m_rtChat = makeRichText(QStringLiteral("rtChat"), kChatRect);
    // The document drops its oldest blocks past kChatLineLimit, so the chat box keeps at most that
    // many lines.
    m_rtChat->document()->setMaximumBlockCount(kChatLineLimit);
    m_txtChatSend = makeLineEdit(QStringLiteral("txtChatSend"), QRect(24, 458, 424, 22));
    m_lstPlayers = makeList(QStringLiteral("lstPlayers"), QRect(472, 60, 144, 96));
    m_cmdJoinGame
        = makeButton(QStringLiteral("cmdJoinGame"), QRect(472, 160, 70, 22), QStringLiteral("Join Game"));
    m_cmdSpectate
        = makeButton(QStringLiteral("cmdSpectate"), QRect(546, 160, 70, 22), QStringLiteral("Spectate"));
    m_lstSpectators = makeList(QStringLiteral("lstSpectators"), QRect(472, 218, 144, 70));
    m_txtTeam = makeLineEdit(QStringLiteral("txtTeam"), QRect(472, 324, 144, 20));
    m_cmdTeam = makeButton(QStringLiteral("cmdTeam"), QRect(472, 348, 144, 22), QStringLiteral("Set Team"));
    // The start and pause buttons begin without captions, which other code writes.
    m_cmdStartGame = makeButton(QStringLiteral("cmdStartGame"), QRect(472, 406, 144, 22), {});
    m_cmdPauseGame = makeButton(QStringLiteral("cmdPauseGame"), QRect(472, 432, 144, 22), {});
    m_cmdRoomBrowser = makeButton(
        QStringLiteral("cmdRoomBrowser"), QRect(472, 458, 144, 22), QStringLiteral("Room Browser"));
    // Until a server welcomes this client, nobody may join, watch, set a team or start a game;
    // the rooms are an outside server's.
    for (QPushButton* button :
        { m_cmdJoinGame, m_cmdSpectate, m_cmdTeam, m_cmdStartGame, m_cmdPauseGame, m_cmdRoomBrowser })
        button->setEnabled(false);

    // Each click is forwarded as the page signal of the same name; the room browser button gets no
    // connection here.
    connect(m_cmdStartGame, &QPushButton::clicked, this, &ChatPage::startGameClicked);
    connect(m_cmdPauseGame, &QPushButton::clicked, this, &ChatPage::pauseGameClicked);
    connect(m_cmdJoinGame, &QPushButton::clicked, this, &ChatPage::joinGameClicked);
    connect(m_cmdSpectate, &QPushButton::clicked, this, &ChatPage::spectateClicked);
    connect(m_cmdTeam, &QPushButton::clicked, this, &ChatPage::teamClicked);
    m_txtTeam->installEventFilter(this);
    m_txtChatSend->installEventFilter(this);

    m_picChatOptions = makePanel(QStringLiteral("picChatOptions"), kChatRect);
    m_picRoomList = makePanel(QStringLiteral("picRoomList"), kChatRect);
    m_picVote = makePanel(QStringLiteral("picVote"), kChatRect);
    m_picMakeRoom = makePanel(QStringLiteral("picMakeRoom"), kChatRect);

    // Only these controls follow ShowChatControls and HideChatControls; the panels are not listed,
    // so showing the page leaves them as they were.
    for (QWidget* control : std::initializer_list<QWidget*>{ m_rtChat, m_cmdSpectate, m_cmdJoinGame,
             m_cmdStartGame, m_cmdPauseGame, m_lstSpectators, m_lstPlayers, m_txtTeam, m_cmdTeam,
             m_txtChatSend, m_cmdRoomBrowser })
        listed(control);
}

void ChatPage::ShowChatControls()
{
    setListedVisible(true);
}

void ChatPage::HideChatControls()
{
    setListedVisible(false);
    // The panels are hidden one by one because they are not in the listed set.
    m_picChatOptions->hide();
    m_picRoomList->hide();
    m_picVote->hide();
    m_picMakeRoom->hide();
}

void ChatPage::copyText(const QPlainTextEdit& from)
{
    // The clone is parented to the chat box, so it goes with it; a plain text edit's document must
    // use a QPlainTextDocumentLayout, which is set before the swap.
    QTextDocument* copy = from.document()->clone(m_rtChat);
    copy->setDocumentLayout(new QPlainTextDocumentLayout(copy));
    m_rtChat->setDocument(copy);
    // The limit belongs to the document, so the new document needs it set again.
    m_rtChat->document()->setMaximumBlockCount(kChatLineLimit);
}

bool ChatPage::eventFilter(QObject* watched, QEvent* event)
{
    // Every event other than Enter goes to Page's filter.
    if (!isEnter(event))
        return Page::eventFilter(watched, event);
    // Enter is swallowed in both boxes.
    if (watched == m_txtTeam) {
        // Enter in the team box emits the same signal as the button, but only while the button is
        // enabled.
        if (m_cmdTeam->isEnabled())
            emit teamClicked();
    } else if (watched == m_txtChatSend) {
        const QString line = m_txtChatSend->text();
        // The line is emptied before the signal, so a handler that reads the line finds it empty;
        // an empty line sends nothing.
        m_txtChatSend->clear();
        if (!line.isEmpty())
            emit chatLineEntered(line);
    }
    return true;
}

} // namespace kalvon
