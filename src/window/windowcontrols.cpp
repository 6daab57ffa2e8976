/*
 * Keeps the window's state-dependent controls in step with the facts: the window's game flags, the
 * client state and the built-in server's running states. On each change every control is
 * recomputed with controlsFor. show swaps the result into m_shown and then writes, per group, only
 * the values that differ from the previous ones. The player and spectator menu items are written
 * from m_shown again each time a menu is about to show, because Join Game also depends on the
 * selected line. The menus and room browser exist only after attachRooms, so their writes are
 * skipped until then.
 */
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
#include <QMenu>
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
    // The lambda holds a reference to the control, so it is only valid while the control lives.
    // Here each one is built and used within a single write.
    return [&control](bool on) { control.setEnabled(on); };
}

} // namespace

WindowControls::WindowControls(MainWindow& window, const GameServer& server)
    : m_window(window)
    , m_server(server)
    , m_shown(controlsFor(facts()))
{
    // With no previous controls, the lobby buttons and all game controls are written in full.
    // Connect and browser controls are written only when they change later.
    writeLobbyControls(m_shown.lobby, nullptr);
    writeGameControls(m_shown.game, nullptr);
    // Each of these three signals recomputes everything from the current facts; which one fired
    // does not matter.
    connect(&window, &MainWindow::gameFlagsChanged, this, &WindowControls::follow);
    connect(&server, &GameServer::runningChanged, this, &WindowControls::follow);
    connect(&server, &GameServer::gameEnded, this, &WindowControls::follow);
}

void WindowControls::attachRooms(RoomBrowsing& rooms, ChatPageMenus& menus)
{
    m_rooms = &rooms;
    m_menus = &menus;
    // Writing again on open makes Join Game reflect the line selected at that moment.
    connect(&menus.playerMenu(), &QMenu::aboutToShow, this, &WindowControls::writeListMenus);
    connect(&menus.spectatorMenu(), &QMenu::aboutToShow, this, &WindowControls::writeListMenus);
    writeListMenus();
}

ControlFacts WindowControls::facts() const
{
    return { m_window.gameFlags(), m_client, HostingState{ m_server.isRunning(), m_server.GameRunning() } };
}

void WindowControls::showClientState(const ClientState& state)
{
    // The state is stored before follow so that facts() reads it.
    m_client = state;
    follow();
}

GameOffers WindowControls::offers() const
{
    const GameControls& game = m_shown.game;
    return { game.startStops, game.pauseResumes, game.menuStart, game.menuPause, game.menuGameMode };
}

void WindowControls::follow()
{
    show(controlsFor(facts()));
}

void WindowControls::show(const ClientControls& next)
{
    // The new controls are stored before any writing, so writeListMenus, which reads m_shown, sees
    // the new lobby flags.
    const ClientControls shown = std::exchange(m_shown, next);
    writeConnectControls(next.connect, shown.connect);
    writeLobbyControls(next.lobby, &shown.lobby);
    writeGameControls(next.game, &shown.game);
    writeBrowserControls(next.browser, shown.browser);
}

void WindowControls::writeConnectControls(const ConnectControls& next, const ConnectControls& shown)
{
    ConnectPage& connect = m_window.connectPage();
    // Each field is written only on a change; a caption that stays the same leaves the button's
    // text alone.
    if (next.connectCaption != shown.connectCaption)
        setCaption(connect.connectButton(), next.connectCaption);
    if (next.nameBox != shown.nameBox)
        connect.nameBox().setEnabled(next.nameBox);
    if (next.addressBox != shown.addressBox)
        connect.addressBox().setEnabled(next.addressBox);
    if (next.connectIdle != shown.connectIdle) {
        // The toolbar is repainted after the offline flag changes so its buttons show the new
        // state.
        m_window.setOffline(next.connectIdle);
        m_window.menuBar().PaintToolbarButtons();
    }
}

void WindowControls::writeLobbyControls(const LobbyControls& next, const LobbyControls* shown)
{
    ChatPage& chat = m_window.chatPage();
    using Flag = bool LobbyControls::*;
    const std::pair<Flag, QWidget*> buttons[] = {
        { &LobbyControls::teamButton, &chat.teamButton() },
        { &LobbyControls::joinGame, &chat.joinGameButton() },
        { &LobbyControls::spectate, &chat.spectateButton() },
    };
    for (const auto& [flag, button] : buttons) {
        // A null shown writes all three buttons.
        if (!shown || next.*flag != shown->*flag)
            button->setEnabled(next.*flag);
    }
    // The vote item is written only on a change after menus are attached, never on the first
    // write.
    if (shown && m_menus && next.menuStartVote != shown->menuStartVote)
        m_menus->startVoteItem().setEnabled(next.menuStartVote);
    const auto listFlags = [](const LobbyControls& c) {
        return std::tuple{ c.menuSpec, c.menuSpectate, c.menuJoinGame, c.menuBanPlayer, c.menuBanSpec,
            c.menuKickPlayer, c.menuKickSpec, c.menuPlayerMove, c.menuSpecMove };
    };
    // A change in any of the nine list-menu flags rewrites all list items from m_shown, which
    // already holds next.
    if (shown && listFlags(next) != listFlags(*shown))
        writeListMenus();
}

void WindowControls::writeListMenus()
{
    if (!m_menus)
        return;
    const LobbyControls& lobby = m_shown.lobby;
    const ChatPageMenus::ListItems items = m_menus->listItems();
    // Join Game needs both the lobby flag and a free spot on the selected line.
    items.joinGame.setEnabled(lobby.menuJoinGame && m_menus->selectedSpotFree());
    items.kickPlayer.setEnabled(lobby.menuKickPlayer);
    items.banPlayer.setEnabled(lobby.menuBanPlayer);
    items.movePlayer.setEnabled(lobby.menuPlayerMove);
    items.spectators.setEnabled(lobby.menuSpec);
    items.spectate.setEnabled(lobby.menuSpectate);
    items.kickSpectator.setEnabled(lobby.menuKickSpec);
    items.banSpectator.setEnabled(lobby.menuBanSpec);
    items.moveSpectator.setEnabled(lobby.menuSpecMove);
}

void WindowControls::writeGameControls(const GameControls& next, const GameControls* shown)
{
    ChatPage& chat = m_window.chatPage();
    if (!shown || next.startCaption != shown->startCaption)
        setCaption(chat.startGameButton(), next.startCaption);
    if (!shown || next.pauseCaption != shown->pauseCaption)
        setCaption(chat.pauseGameButton(), next.pauseCaption);
    const auto fileItems = [](const GameControls& c) {
        return std::tuple{ c.startStops, c.pauseResumes, c.menuStart, c.menuPause, c.menuGameMode };
    };
    // The File menu gets the five game flags, and the last two items are always passed as enabled.
    if (!shown || fileItems(next) != fileItems(*shown)) {
        m_window.menuBar().fileMenu().showItems(next.startStops, next.pauseResumes,
            { next.menuStart, next.menuPause, next.menuGameMode, true, true });
    }
    using Flag = bool GameControls::*;
    // The block-ratio flag has no single widget, so it is set through the window.
    const std::pair<Flag, std::function<void(bool)>> flags[] = {
        { &GameControls::teamBox, enabling(chat.teamBox()) },
        { &GameControls::startGame, enabling(chat.startGameButton()) },
        { &GameControls::pauseGame, enabling(chat.pauseGameButton()) },
        { &GameControls::blockRatioControls, [this](bool on) { m_window.setBlockRatioFramesEnabled(on); } },
    };
    for (const auto& [flag, set] : flags) {
        if (!shown || next.*flag != shown->*flag)
            set(next.*flag);
    }
}

void WindowControls::writeBrowserControls(const BrowserControls& next, const BrowserControls& shown)
{
    using Flag = BrowserControls::Flag BrowserControls::*;
    // The room browser button is always written. The menu item is added once menus are attached,
    // and the browser panel's controls once rooms are.
    std::vector<std::pair<Flag, std::function<void(bool)>>> controls = {
        { &BrowserControls::roomBrowser, enabling(m_window.chatPage().roomBrowserButton()) },
    };
    if (m_menus)
        controls.emplace_back(&BrowserControls::menuRoomBrowser, enabling(m_menus->roomBrowserItem()));
    if (m_rooms) {
        RoomBrowserPanel& browser = m_rooms->browser();
        for (const auto& [flag, control] : std::initializer_list<std::pair<Flag, QWidget*>>{
                 { &BrowserControls::roomList, &browser.roomList() },
                 { &BrowserControls::joinRoomBox, &browser.joinBox() },
                 { &BrowserControls::joinRoom, &browser.joinButton() },
                 { &BrowserControls::refreshRooms, &browser.refreshButton() },
                 { &BrowserControls::roomNameBox, &browser.roomNameBox() },
                 { &BrowserControls::roomPasswordBox, &browser.passwordBox() },
                 { &BrowserControls::createRoom, &browser.createButton() } })
            controls.emplace_back(flag, enabling(*control));
    }
    for (const auto& [flag, set] : controls) {
        // toWrite yields a value only when the flag is to be written. An empty result leaves the
        // control as the browser's own buttons set it.
        if (const BrowserControls::Flag write = BrowserControls::toWrite(next.*flag, shown.*flag))
            set(*write);
    }
}

} // namespace kalvon
