// The window's controls on a whole program, as their one writer follows the facts: the client's
// state, the game's flags the engine tells the window, and the server this program hosts; the
// room browser's own buttons keep what they set where the client leaves a flag empty.

#include "engine/gameengine.h"
#include "game/gamesession.h"
#include "programrig.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roombrowsing.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"
#include "window/menus/filemenu.h"
#include "window/windowcontrols.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::Player;

struct WindowControlsTest : ::testing::Test {
    WindowControls& controls() { return player.program->controls(); }
    ChatPage& chat() { return player.window().chatPage(); }
    GameSession& session() { return player.program->core().session(); }
    bool fileItem(FileItem item) { return session().fileItemEnabled(int(item)); }
    // The client in spot 1 of a game its server runs, asked for here: its state shown.
    ClientState inSpotOneGame()
    {
        ClientState state;
        state.phase = ClientPhase::Lobby;
        state.connected = true;
        state.spot = Spot{ 1 };
        state.game = ClientGame::Started;
        controls().showClientState(state);
        player.program->core().engine().requestStart();
        return state;
    }

    Player player{ "Ann" };
};

// The controls follow each kind of fact as it changes: the client's state (a seat in spot 1),
// the game's flags as the engine tells them (a pause asked for), and the server this program
// hosts (its start and stop).
TEST_F(WindowControlsTest, TheGameControlsFollowTheClientTheGameAndTheServer)
{
    QPushButton& start = chat().startGameButton();
    QPushButton& pause = chat().pauseGameButton();
    EXPECT_EQ(start.text(), QStringLiteral("Start Game")) << "written as the window starts";
    EXPECT_EQ(pause.text(), QStringLiteral("Pause Game"));
    EXPECT_FALSE(start.isEnabled());
    EXPECT_FALSE(fileItem(FileItem::StartStop)) << "internet play without a server";

    ClientState state;
    state.phase = ClientPhase::Lobby;
    state.spot = Spot{ 1 };
    controls().showClientState(state);
    EXPECT_TRUE(start.isEnabled());
    EXPECT_TRUE(fileItem(FileItem::StartStop));
    EXPECT_TRUE(chat().spectateButton().isEnabled());
    EXPECT_FALSE(chat().joinGameButton().isEnabled());

    // The game starts: the engine's flags and the client's game.
    GameEngine& engine = player.program->core().engine();
    engine.requestStart();
    state.game = ClientGame::Started;
    controls().showClientState(state);
    EXPECT_EQ(start.text(), QStringLiteral("Stop Game"));
    EXPECT_TRUE(pause.isEnabled());
    EXPECT_FALSE(fileItem(FileItem::GameMode));
    EXPECT_FALSE(chat().teamBox().isEnabled());
    EXPECT_TRUE(player.window().blockRatioFramesEnabled()) << "the table serves the next game";
    engine.PauseGame();
    EXPECT_EQ(pause.text(), QStringLiteral("Unpause Game"));
    EXPECT_TRUE(controls().shown().game.pauseResumes);

    // The server stops it: every game control is back, the occurrence frames free.
    engine.stopGame();
    state.game = ClientGame::Stopped;
    controls().showClientState(state);
    EXPECT_EQ(start.text(), QStringLiteral("Start Game"));
    EXPECT_EQ(pause.text(), QStringLiteral("Pause Game"));
    EXPECT_FALSE(pause.isEnabled());
    EXPECT_FALSE(fileItem(FileItem::PauseResume));
    EXPECT_TRUE(chat().teamBox().isEnabled());
    EXPECT_TRUE(player.window().blockRatioFramesEnabled());

    // The client leaves; a server started here lets the host start again.
    controls().showClientState(ClientState{});
    EXPECT_FALSE(start.isEnabled());
    ASSERT_NE(player.startServerOnFreePort(), 0);
    EXPECT_TRUE(start.isEnabled());
    EXPECT_TRUE(fileItem(FileItem::StartStop));
}

// A start and a pause mean the same from every control: with the chat page's button saying
// "Stop Game" (the server's game still runs while the stop this program asked is on its way),
// the File menu reads stop too, and F2 on the field stops the game again instead of starting
// one.
TEST_F(WindowControlsTest, F2DoesWhatTheStartButtonSays)
{
    inSpotOneGame();
    GameEngine& engine = player.program->core().engine();
    engine.requestStop();
    ASSERT_FALSE(engine.state().GameStarted);
    ASSERT_EQ(chat().startGameButton().text(), QStringLiteral("Stop Game"));
    EXPECT_TRUE(player.window().menuBar().fileMenu().look().stops) << "the File menu reads stop";

    player.clickPage(MenuBarButton::Fields);
    QTest::keyClick(&player.window().fieldsPage().field(1), Qt::Key_F2);
    EXPECT_TRUE(player.client().state().stopAsked) << "F2 asked to stop";
    EXPECT_FALSE(player.client().state().startAsked);
    EXPECT_TRUE(player.dialogs.messages().empty()) << "no start was tried";
    EXPECT_FALSE(engine.state().GameStarted);
}

// A File menu left open follows the game: a game over while it shows "Stop Game" turns its first
// row back to the start at once, without the pointer moving over it, and greys the pause.
TEST_F(WindowControlsTest, AnOpenFileMenuFollowsTheGamesEnd)
{
    ClientState state = inSpotOneGame();
    GameEngine& engine = player.program->core().engine();
    FileMenu& menu = player.window().menuBar().fileMenu();
    QTest::mouseClick(&player.window().menuBar().button(MenuBarButton::File), Qt::LeftButton);
    ASSERT_TRUE(menu.isVisible());
    const QImage during = menu.surface()->image().copy();
    EXPECT_TRUE(menu.look().stops);

    engine.stopGame();
    state.game = ClientGame::Over;
    controls().showClientState(state);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_FALSE(menu.look().stops);
    EXPECT_FALSE(menu.look().enabled[1]);
    const QImage after = menu.surface()->image().copy();
    const QRect startRow(0, kFileMenuRowY[0], menu.width(), kMenuRowHeight);
    EXPECT_NE(during.copy(startRow), after.copy(startRow)) << "the first row was drawn again";
}

// The room browser's own buttons set its controls as its panels open: a room list asked for
// leaves the browser button to the browser, and the room the server places the client in gives
// it back.
TEST_F(WindowControlsTest, TheRoomBrowserKeepsWhatItsOwnButtonsSet)
{
    ClientState state;
    state.phase = ClientPhase::Lobby;
    controls().showClientState(state);
    EXPECT_TRUE(chat().roomBrowserButton().isEnabled());
    chat().roomBrowserButton().setEnabled(false);
    state.roomAsked = true;
    controls().showClientState(state);
    EXPECT_FALSE(chat().roomBrowserButton().isEnabled());
    state.roomAsked = false;
    state.inRoom = true;
    controls().showClientState(state);
    EXPECT_TRUE(chat().roomBrowserButton().isEnabled());
    EXPECT_TRUE(player.program->roomBrowsing().browser().joinButton().isEnabled());
}

// The toolbar's Connect button shows the state of the connection as soon as the client's state changes:
// its other face while a connection is being made or held, its own face again once it ended.
TEST_F(WindowControlsTest, TheToolbarsConnectButtonShowsTheConnectionAtOnce)
{
    const Surface* connect = player.window().menuBar().button(MenuBarButton::Connect).surface();
    ASSERT_NE(connect, nullptr);
    const QImage idle = connect->image().copy();
    ClientState state;
    state.phase = ClientPhase::Connecting;
    controls().showClientState(state);
    const QImage busy = connect->image().copy();
    EXPECT_TRUE(busy != idle) << "the disconnect face";
    state.phase = ClientPhase::Offline;
    controls().showClientState(state);
    EXPECT_TRUE(connect->image() == idle) << "the connect face";
    state.phase = ClientPhase::Lobby;
    controls().showClientState(state);
    EXPECT_TRUE(connect->image() == busy);
}

} // namespace
} // namespace kalvon
