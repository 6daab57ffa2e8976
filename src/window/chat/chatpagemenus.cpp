/*
 * Builds the chat page's three context menus (players, spectators and chat) and opens them from
 * mouse events on the lists' and the chat box's viewports. The player and spectator actions read
 * the list's selected row or name when triggered, and act through the lobby, the player
 * administration or the client's votes. The chat menu copies, clears or saves the buffer and calls
 * the optional open callbacks. The menus have no parent and are deleted in the destructor.
 */
#include "window/chat/chatpagemenus.h"

#include "common/dialogs.h"
#include "common/paths.h"
#include "engine/store/options.h"
#include "net/chatbuffer.h"
#include "net/internetclient.h"
#include "net/playeradministration.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"
#include "window/chat/windowchatview.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

namespace kalvon {

namespace {

// Caption and pattern pairs separated by '|', given to the save dialog.
constexpr const char* kSaveFilter = "Text File (*.txt)|*.txt|Rich Text File (*.rtf)|*.rtf|";

QString slotCaption(int slot)
{
    return QStringLiteral("Player #%1").arg(slot);
}

} // namespace

ChatPageMenus::ChatPageMenus(ChatPageMenusParts parts, QObject* parent)
    : QObject(parent)
    , m(std::move(parts))
    , m_playerMenu(new QMenu(QStringLiteral("PlayerList")))
    , m_spectatorMenu(new QMenu(QStringLiteral("SpectatorList")))
    , m_chatMenu(new QMenu(QStringLiteral("ChatList")))
{
    PlayerAdministration& admin = m.administration;

    // The lobby spot is one more than the list row, so row 0 takes Spot 1.
    m_joinGame = m_playerMenu->addAction(
        QStringLiteral("Join Game"), this, [this] { m.client.lobby().takeSpot(Spot{ selectedRow() + 1 }); });
    m_kickPlayer = m_playerMenu->addAction(
        QStringLiteral("Kick Player"), this, [this, &admin] { admin.kickPlayer(selectedRow()); });
    m_banPlayer = m_playerMenu->addAction(
        QStringLiteral("Ban Player"), this, [this, &admin] { admin.banPlayer(selectedRow()); });
    m_playerMove = m_playerMenu->addMenu(QStringLiteral("Move Player"));
    // Six slots and then Spectator, so the submenu's actions 0..5 are slots 1..6 and the Spectator
    // entry is action 6.
    for (int slot = 1; slot <= 6; ++slot)
        m_playerMove->addAction(
            slotCaption(slot), this, [this, &admin, slot] { admin.movePlayer(selectedRow(), Spot{ slot }); });
    m_playerMove->addAction(QStringLiteral("Spectator"), this,
        [this, &admin] { admin.movePlayer(selectedRow(), kSpectatorsSpot); });
    // The player's own spot is the one place it cannot move to.
    connect(m_playerMove, &QMenu::aboutToShow, this, [this, &admin] {
        // moveTargets is indexed by spot: slot 3's action is items[2] and its flag targets[3]; the
        // Spectator entry is not touched here.
        const std::array<bool, 7> targets = admin.moveTargets(selectedRow());
        const QList<QAction*> items = m_playerMove->actions();
        for (int slot = 1; slot <= 6; ++slot)
            items[slot - 1]->setEnabled(targets[size_t(slot)]);
    });

    m_spectate = m_spectatorMenu->addAction(
        QStringLiteral("Spectate"), this, [this] { m.client.lobby().spectate(); });
    m_kickSpectator = m_spectatorMenu->addAction(
        QStringLiteral("Kick Spectator"), this, [this, &admin] { admin.kickSpectator(selectedSpectator()); });
    m_banSpectator = m_spectatorMenu->addAction(
        QStringLiteral("Ban Spectator"), this, [this, &admin] { admin.banSpectator(selectedSpectator()); });
    m_spectatorMove = m_spectatorMenu->addMenu(QStringLiteral("Move Spectator"));
    for (int slot = 1; slot <= 6; ++slot)
        m_spectatorMove->addAction(slotCaption(slot), this,
            [this, &admin, slot] { admin.moveSpectator(selectedSpectator(), Spot{ slot }); });

    m_chatMenu->addAction(QStringLiteral("&Copy"), this, [this] {
        const QString selected = m.page.chatBox().textCursor().selection().toPlainText();
        if (!selected.isEmpty())
            QApplication::clipboard()->setText(selected);
    });
    m_chatMenu->addAction(QStringLiteral("Chat Options"), this, [this] {
        if (m.openChatOptions)
            m.openChatOptions();
    });
    m_chatMenu->addAction(QStringLiteral("Clear Buffer"), this, [this] { m.view.clearChat(); });
    m_chatMenu->addAction(QStringLiteral("Save Buffer"), this, &ChatPageMenus::saveBuffer);
    m_roomBrowser = m_chatMenu->addAction(QStringLiteral("Room Browser"), this, [this] {
        if (m.openRoomBrowser)
            m.openRoomBrowser();
    });
    m_startVote = m_chatMenu->addAction(QStringLiteral("Start Vote"), this, [this] {
        if (m.openVotePanel)
            m.openVotePanel();
    });
    // Both wait for a server: the room browser for its welcome, the vote for a room.
    m_roomBrowser->setEnabled(false);
    m_startVote->setEnabled(false);
    m_chatMenu->addSeparator();
    m_voteYes = m_chatMenu->addAction(
        QStringLiteral("Vote Yes"), this, [this] { m.client.votes().answerVote(true); });
    m_voteNo = m_chatMenu->addAction(
        QStringLiteral("Vote No"), this, [this] { m.client.votes().answerVote(false); });

    for (QWidget* widget :
        std::initializer_list<QWidget*>{ &m.page.playerList(), &m.page.spectatorList(), &m.page.chatBox() }) {
        // The right press opens our menu; the widgets' own menus stay shut.
        widget->setContextMenuPolicy(Qt::NoContextMenu);
        // The lists and the chat box are scroll areas whose mouse events arrive on their
        // viewports, so the filter is installed there.
        static_cast<QAbstractScrollArea*>(widget)->viewport()->installEventFilter(this);
    }
}

ChatPageMenus::~ChatPageMenus()
{
    // The menus were made without a parent, so nothing else deletes them.
    delete m_playerMenu;
    delete m_spectatorMenu;
    delete m_chatMenu;
}

int ChatPageMenus::selectedRow() const
{
    const QListWidget& list = m.page.playerList();
    const QListWidgetItem* item = list.currentItem();
    // A current item that is not selected counts as no selection and gives -1.
    return item && item->isSelected() ? list.row(item) : -1;
}

Bytes ChatPageMenus::selectedSpectator() const
{
    const QListWidgetItem* item = m.page.spectatorList().currentItem();
    // The spectator is named by the item's text; no selection gives an empty name.
    return item && item->isSelected() ? fromQString(item->text()) : Bytes();
}

ChatPageMenus::ListItems ChatPageMenus::listItems()
{
    // Hands out the actions other code enables and disables, along with the whole spectator menu.
    return { *m_joinGame, *m_kickPlayer, *m_banPlayer, *m_playerMove->menuAction(), *m_spectatorMenu,
        *m_spectate, *m_kickSpectator, *m_banSpectator, *m_spectatorMove->menuAction() };
}

bool ChatPageMenus::selectedSpotFree() const
{
    // The administration decides from the selected row and the connection state whether that spot
    // may be joined.
    return m.administration.joinGameAvailable(selectedRow(), m.client.Connected());
}

bool ChatPageMenus::openPlayerMenu(const QPoint& globalPos)
{
    // With no player selected the menu does not open and false is returned.
    if (selectedRow() < 0)
        return false;
    m_playerMenu->popup(globalPos);
    return true;
}

void ChatPageMenus::openSpectatorMenu(const QPoint& globalPos)
{
    m_spectatorMenu->popup(globalPos);
}

void ChatPageMenus::openChatMenu(const QPoint& globalPos)
{
    // The vote answers follow the connection each time the menu opens; Room Browser and Start Vote
    // keep what other code set.
    m_voteYes->setEnabled(m.client.Connected());
    m_voteNo->setEnabled(m.client.Connected());
    m_chatMenu->popup(globalPos);
}

void ChatPageMenus::saveBuffer()
{
    const std::optional<std::filesystem::path> name
        = m.dialogs.saveFile({ "Save Buffer", kSaveFilter, {}, {} });
    // A cancelled dialog or an empty name saves nothing.
    if (!name || name->empty())
        return;
    // The dialog gives a whole path; a relative one lies in the program folder.
    const std::filesystem::path file = name->is_absolute() ? *name : paths::programDir() / *name;
    // A file that cannot be written leaves the one that was there; the menu says nothing.
    (void)saveChatBuffer(file, name->native(), m.view.chatBuffer(), m.chat.font);
}

bool ChatPageMenus::eventFilter(QObject* watched, QEvent* event)
{
    const bool rightPress = event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!rightPress && !doubleClick)
        return QObject::eventFilter(watched, event);
    // Both event types are mouse events, so the cast to QMouseEvent holds.
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // A double click on either list opens its menu as a right press does, but on the chat box only
    // a right press opens one; a right press on the player list with nothing selected opens
    // nothing yet is still swallowed.
    if (watched == m.page.playerList().viewport())
        openPlayerMenu(at);
    else if (watched == m.page.spectatorList().viewport())
        openSpectatorMenu(at);
    else if (rightPress && watched == m.page.chatBox().viewport())
        openChatMenu(at);
    else
        return QObject::eventFilter(watched, event);
    // A right press opens the menu and nothing else: the selection stays.
    return rightPress;
}

} // namespace kalvon
