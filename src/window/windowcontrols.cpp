#include "window/windowcontrols.h"

#include "game/gamesession.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"
#include "window/chat/chatpagemenus.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roombrowsing.h"
#include "window/connect/connectpage.h"
#include "window/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <utility>

namespace kalvon {

namespace {

using Flag = std::optional<bool> ClientControls::*;

// A flag the client decides and that changed; with `again`, any flag it decides.
bool due(const ClientControls& next, const ClientControls& shown, Flag flag, bool again)
{
    const std::optional<bool>& value = next.*flag;
    return value && (again || value != shown.*flag);
}

void setCaption(QPushButton& button, BytesView caption)
{
    button.setText(toQString(caption));
}

} // namespace

WindowControls::WindowControls(MainWindow& window, GameSession& session)
    : m_window(window)
    , m_session(session)
{
}

void WindowControls::attachRooms(RoomBrowsing& rooms, ChatPageMenus& menus)
{
    m_rooms = &rooms;
    m_menus = &menus;
}

void WindowControls::showClientState(const ClientState& state)
{
    show(controlsFor(state));
}

void WindowControls::show(const ClientControls& next)
{
    const ClientControls shown = std::exchange(m_shown, next);
    const bool newGame = next.game != shown.game;
    ConnectPage& connect = m_window.connectPage();
    ChatPage& chat = m_window.chatPage();

    if (next.connectCaption != shown.connectCaption)
        setCaption(connect.connectButton(), next.connectCaption);
    if (next.nameBox != shown.nameBox)
        connect.nameBox().setEnabled(next.nameBox);
    if (next.addressBox != shown.addressBox)
        connect.addressBox().setEnabled(next.addressBox);
    if (next.connectIdle != shown.connectIdle) {
        m_window.setOffline(next.connectIdle);
        m_window.menuBar().PaintToolbarButtons();
    }
    if (newGame || next.startCaption != shown.startCaption)
        setCaption(chat.startGameButton(), next.startCaption);
    if (newGame || next.pauseCaption != shown.pauseCaption)
        setCaption(chat.pauseGameButton(), next.pauseCaption);
    if (m_menus && next.menuStartVote != shown.menuStartVote)
        m_menus->startVoteItem().setEnabled(next.menuStartVote);

    const auto widget = [](QWidget& control) { return [&control](bool on) { control.setEnabled(on); }; };
    const auto fileItem
        = [this](FileItem item) { return [this, item](bool on) { m_session.setFileItemEnabled(item, on); }; };
    struct Written {
        Flag flag;
        bool game; // one of the game controls
        std::function<void(bool)> set;
    };
    std::vector<Written> written = {
        { &ClientControls::teamBox, true, widget(chat.teamBox()) },
        { &ClientControls::teamButton, false, widget(chat.teamButton()) },
        { &ClientControls::joinGame, false, widget(chat.joinGameButton()) },
        { &ClientControls::spectate, false, widget(chat.spectateButton()) },
        { &ClientControls::startGame, false, widget(chat.startGameButton()) },
        { &ClientControls::pauseGame, true, widget(chat.pauseGameButton()) },
        { &ClientControls::roomBrowser, false, widget(chat.roomBrowserButton()) },
        { &ClientControls::menuStart, false, fileItem(FileItem::StartStop) },
        { &ClientControls::menuPause, true, fileItem(FileItem::PauseResume) },
        { &ClientControls::menuGameMode, true, fileItem(FileItem::GameMode) },
        { &ClientControls::blockRatioControls, true,
            [this](bool on) { m_window.setBlockRatioFramesEnabled(on); } },
    };
    if (m_menus)
        written.push_back({ &ClientControls::menuRoomBrowser, false,
            [this](bool on) { m_menus->roomBrowserItem().setEnabled(on); } });
    if (m_rooms) {
        RoomBrowserPanel& browser = m_rooms->browser();
        for (const auto& [flag, control] : std::initializer_list<std::pair<Flag, QWidget*>>{
                 { &ClientControls::roomList, &browser.roomList() },
                 { &ClientControls::joinRoomBox, &browser.joinBox() },
                 { &ClientControls::joinRoom, &browser.joinButton() },
                 { &ClientControls::refreshRooms, &browser.refreshButton() },
                 { &ClientControls::roomNameBox, &browser.roomNameBox() },
                 { &ClientControls::roomPasswordBox, &browser.passwordBox() },
                 { &ClientControls::createRoom, &browser.createButton() } })
            written.push_back({ flag, false, widget(*control) });
    }
    for (const Written& w : written) {
        if (due(next, shown, w.flag, newGame && w.game))
            w.set(*(next.*w.flag));
    }
}

} // namespace kalvon
