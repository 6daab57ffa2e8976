#include "window/windowcontrols.h"

#include "net/gameserver.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"
#include "window/chat/chatpagemenus.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roombrowsing.h"
#include "window/connect/connectpage.h"
#include "window/mainwindow.h"
#include "window/menus/filemenu.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <tuple>
#include <utility>

namespace kalvon {

namespace {

void setCaption(QPushButton& button, BytesView caption)
{
    button.setText(toQString(caption));
}

// A widget's or a menu item's enabled flag.
template <class Control> std::function<void(bool)> enabling(Control& control)
{
    return [&control](bool on) { control.setEnabled(on); };
}

} // namespace

WindowControls::WindowControls(MainWindow& window, const GameServer& server)
    : m_window(window)
    , m_server(server)
    , m_shown(controlsFor(facts()))
{
    writeGameControls(m_shown, nullptr);
    connect(&window, &MainWindow::gameFlagsChanged, this, &WindowControls::follow);
    connect(&server, &GameServer::runningChanged, this, &WindowControls::follow);
    connect(&server, &GameServer::gameEnded, this, &WindowControls::follow);
}

void WindowControls::attachRooms(RoomBrowsing& rooms, ChatPageMenus& menus)
{
    m_rooms = &rooms;
    m_menus = &menus;
}

ControlFacts WindowControls::facts() const
{
    return { m_window.gameFlags(), m_client, HostingState{ m_server.isRunning(), m_server.GameRunning() } };
}

void WindowControls::showClientState(const ClientState& state)
{
    m_client = state;
    follow();
}

GameOffers WindowControls::offers() const
{
    return { m_shown.startStops, m_shown.pauseResumes, m_shown.menuStart, m_shown.menuPause,
        m_shown.menuGameMode };
}

void WindowControls::follow()
{
    show(controlsFor(facts()));
}

void WindowControls::show(const ClientControls& next)
{
    const ClientControls shown = std::exchange(m_shown, next);
    ConnectPage& connect = m_window.connectPage();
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
    writeGameControls(next, &shown);
    if (m_menus && next.menuStartVote != shown.menuStartVote)
        m_menus->startVoteItem().setEnabled(next.menuStartVote);

    // The room browser's controls: a flag the client decides, when it changed.
    using RoomFlag = std::optional<bool> ClientControls::*;
    std::vector<std::pair<RoomFlag, std::function<void(bool)>>> roomFlags = {
        { &ClientControls::roomBrowser, enabling(m_window.chatPage().roomBrowserButton()) },
    };
    if (m_menus)
        roomFlags.emplace_back(&ClientControls::menuRoomBrowser, enabling(m_menus->roomBrowserItem()));
    if (m_rooms) {
        RoomBrowserPanel& browser = m_rooms->browser();
        for (const auto& [flag, control] : std::initializer_list<std::pair<RoomFlag, QWidget*>>{
                 { &ClientControls::roomList, &browser.roomList() },
                 { &ClientControls::joinRoomBox, &browser.joinBox() },
                 { &ClientControls::joinRoom, &browser.joinButton() },
                 { &ClientControls::refreshRooms, &browser.refreshButton() },
                 { &ClientControls::roomNameBox, &browser.roomNameBox() },
                 { &ClientControls::roomPasswordBox, &browser.passwordBox() },
                 { &ClientControls::createRoom, &browser.createButton() } })
            roomFlags.emplace_back(flag, enabling(*control));
    }
    for (const auto& [flag, set] : roomFlags) {
        const std::optional<bool>& value = next.*flag;
        if (value && value != shown.*flag)
            set(*value);
    }
}

void WindowControls::writeGameControls(const ClientControls& next, const ClientControls* shown)
{
    ChatPage& chat = m_window.chatPage();
    if (!shown || next.startCaption != shown->startCaption)
        setCaption(chat.startGameButton(), next.startCaption);
    if (!shown || next.pauseCaption != shown->pauseCaption)
        setCaption(chat.pauseGameButton(), next.pauseCaption);
    const auto fileItems = [](const ClientControls& c) {
        return std::tuple{ c.startStops, c.pauseResumes, c.menuStart, c.menuPause, c.menuGameMode };
    };
    if (!shown || fileItems(next) != fileItems(*shown)) {
        m_window.menuBar().fileMenu().showItems(next.startStops, next.pauseResumes,
            { next.menuStart, next.menuPause, next.menuGameMode, true, true });
    }
    using Flag = bool ClientControls::*;
    const std::pair<Flag, std::function<void(bool)>> flags[] = {
        { &ClientControls::teamBox, enabling(chat.teamBox()) },
        { &ClientControls::teamButton, enabling(chat.teamButton()) },
        { &ClientControls::joinGame, enabling(chat.joinGameButton()) },
        { &ClientControls::spectate, enabling(chat.spectateButton()) },
        { &ClientControls::startGame, enabling(chat.startGameButton()) },
        { &ClientControls::pauseGame, enabling(chat.pauseGameButton()) },
        { &ClientControls::blockRatioControls, [this](bool on) { m_window.setBlockRatioFramesEnabled(on); } },
    };
    for (const auto& [flag, set] : flags) {
        if (!shown || next.*flag != shown->*flag)
            set(next.*flag);
    }
}

} // namespace kalvon
