/*
 * Keeps the room browser, the room-creation panel and the rule-vote panel in the chat box's place.
 * It builds the creation and vote panels into the page's areas and connects every panel signal to
 * Rooms or Votes. Opening and closing swap which panel shows. While the browser is open, its page
 * button and its chat-menu item stay off.
 */
#include "window/chat/roombrowsing.h"

#include "net/netgame.h"
#include "net/rooms.h"
#include "net/votes.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"
#include "window/chat/chatpagemenus.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roomcreationpanel.h"
#include "window/chat/rulevotepanel.h"
#include "window/widgets/panelcontrols.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kalvon {

RoomBrowsing::RoomBrowsing(RoomBrowsingParts parts, QObject* parent)
    : QObject(parent)
    , m(parts)
{
    // The creation panel edits the rooms' create options. The vote panel gets a getter, so it
    // reads the game's rule values when it asks instead of a copy taken now.
    m_creation = &panel::fill<RoomCreationPanel>(m.page.roomCreationPanel(), m.rooms.roomCreateOptions());
    m_vote = &panel::fill<RuleVotePanel>(m.page.votePanel(), [this] { return m.game.ruleValues(); });

    // A lambda, because clicked(bool checked) linked straight to openRoomBrowser would pass
    // checked as fromMenu.
    connect(&m.page.roomBrowserButton(), &QPushButton::clicked, this, [this] { openRoomBrowser(); });
    connect(&m.browser, &RoomBrowserPanel::roomClicked, this,
        [this](const QString& name) { m.rooms.ShowRoomInfo(fromQString(name)); });
    connect(&m.browser, &RoomBrowserPanel::roomDoubleClicked, this, &RoomBrowsing::joinSelectedRoom);
    connect(&m.browser, &RoomBrowserPanel::joinClicked, this, &RoomBrowsing::joinTypedRoom);
    connect(&m.browser, &RoomBrowserPanel::createClicked, this, &RoomBrowsing::createRoom);
    connect(&m.browser, &RoomBrowserPanel::moreOptionsClicked, this, &RoomBrowsing::openRoomCreation);
    connect(&m.browser, &RoomBrowserPanel::refreshClicked, this, [this] { m.rooms.RequestRoomList(); });
    connect(&m.browser, &RoomBrowserPanel::closeClicked, this, &RoomBrowsing::closeRoomBrowser);
    connect(m_creation, &RoomCreationPanel::createClicked, this, &RoomBrowsing::createRoomWithOptions);
    connect(m_creation, &RoomCreationPanel::closeClicked, this, &RoomBrowsing::closeRoomCreation);
    connect(m_vote, &RuleVotePanel::startVoteClicked, this, &RoomBrowsing::startRuleVote);
    connect(m_vote, &RuleVotePanel::cancelClicked, this, &RoomBrowsing::closeVotePanel);
}

void RoomBrowsing::setRoomBrowserAvailable(bool available)
{
    m.page.roomBrowserButton().setEnabled(available);
    m.menus.roomBrowserItem().setEnabled(available);
}

void RoomBrowsing::openRoomBrowser(bool fromMenu)
{
    m.page.chatBox().hide();
    m.page.roomListPanel().show();
    m.page.roomListPanel().raise();
    // From the menu, the creation and vote panels keep their state; raise keeps the browser in
    // front of them.
    if (!fromMenu) {
        m.page.roomCreationPanel().hide();
        m.page.votePanel().hide();
    }
    // Each opening enables these controls again, whatever a previous use left them as.
    for (QWidget* control :
        std::initializer_list<QWidget*>{ &m.browser.createButton(), &m.browser.joinButton(),
            &m.browser.joinBox(), &m.browser.roomNameBox(), &m.browser.passwordBox(), &m.browser.roomList() })
        control->setEnabled(true);
    // The button and menu item are off while the browser is open; closing it or opening room
    // creation turns them back on.
    setRoomBrowserAvailable(false);
    for (QLineEdit* box : { &m.browser.roomNameBox(), &m.browser.passwordBox(), &m.browser.joinBox() })
        box->clear();
    // The room list is asked for afresh on every opening; the client fills it through
    // RoomListView.
    m.rooms.RequestRoomList();
}

void RoomBrowsing::closeRoomBrowser()
{
    m.page.roomListPanel().hide();
    m.page.chatBox().show();
    setRoomBrowserAvailable(true);
}

void RoomBrowsing::joinSelectedRoom()
{
    const QListWidgetItem* item = m.browser.roomList().currentItem();
    // A current item that is no longer selected counts as no choice: an error box shows and no
    // join is sent.
    if (!item || !item->isSelected()) {
        m.view.showError("You must choose a room to join!", {});
        return;
    }
    // The name goes into the join and name boxes, and the join then reads it back from the join
    // box.
    m.browser.joinBox().setText(item->text());
    m.browser.roomNameBox().setText(item->text());
    joinTypedRoom();
}

void RoomBrowsing::joinTypedRoom()
{
    m.rooms.joinRoom(fromQString(m.browser.joinBox().text()));
}

void RoomBrowsing::createRoom()
{
    m.rooms.createRoom(
        fromQString(m.browser.roomNameBox().text()), fromQString(m.browser.passwordBox().text()));
}

void RoomBrowsing::openRoomCreation()
{
    m.page.roomCreationPanel().show();
    m.page.roomCreationPanel().raise();
    setRoomBrowserAvailable(true);
    m_creation->openPanel();
}

void RoomBrowsing::createRoomWithOptions()
{
    // After a refused request the boxes stay usable for another try. After a sent one, they are
    // disabled until openPanel enables them again, so the same room is not asked for twice.
    if (!m.rooms.createRoomWithOptions(
            fromQString(m_creation->nameBox().text()), fromQString(m_creation->passwordBox().text())))
        return;
    for (QWidget* sent : std::initializer_list<QWidget*>{
             &m_creation->createButton(), &m_creation->nameBox(), &m_creation->passwordBox() })
        sent->setEnabled(false);
}

void RoomBrowsing::closeRoomCreation()
{
    m.page.roomCreationPanel().hide();
    m.page.chatBox().show();
    // Closing room creation turns the browser button and menu item back on, as closing the browser
    // does.
    setRoomBrowserAvailable(true);
}

void RoomBrowsing::openVotePanel()
{
    m.page.chatBox().hide();
    m.page.votePanel().show();
    m.page.votePanel().raise();
    m_vote->openPanel();
}

void RoomBrowsing::startRuleVote(int rule, const Bytes& value)
{
    // The panel gives way to the chat box before the vote is asked for through Votes.
    m.page.chatBox().show();
    m.page.votePanel().hide();
    m.votes.startRuleVote(rule, value);
}

void RoomBrowsing::closeVotePanel()
{
    m.page.votePanel().hide();
    m.page.chatBox().show();
}

} // namespace kalvon
