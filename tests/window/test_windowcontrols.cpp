// The window's controls that the client's state decides, where they meet the others that set
// them (the game session, the game core's pause caption, the hosting handlers, the room
// browser), on a whole program: a flag of the client's is written when it changes and an empty
// one never, so what the others set meanwhile stands; the game controls are written again for
// every new game the client sees.

#include "game/gamesession.h"
#include "programrig.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roombrowsing.h"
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

    Player player{ "Ann" };
};

TEST_F(WindowControlsTest, AFlagIsWrittenWhenItChangesAndWhatOthersSetStandsMeanwhile)
{
    QPushButton& start = chat().startGameButton();
    ClientState state;
    state.phase = ClientPhase::Lobby;
    state.startOffered = true;
    controls().showClientState(state);
    EXPECT_TRUE(start.isEnabled());
    EXPECT_TRUE(fileItem(FileItem::StartStop));

    // The hosting handlers take the start away; a change of the client's state that leaves the
    // start offered leaves it so.
    start.setEnabled(false);
    state.administrator = true;
    controls().showClientState(state);
    EXPECT_FALSE(start.isEnabled());

    // The client's own change comes through, both ways.
    state.startOffered = false;
    controls().showClientState(state);
    EXPECT_FALSE(start.isEnabled());
    EXPECT_FALSE(fileItem(FileItem::StartStop));
    state.startOffered = true;
    controls().showClientState(state);
    EXPECT_TRUE(start.isEnabled());

    // The room browser opened disables its button; a room list asked for leaves it to the
    // browser, and the room the server places the client in gives it back.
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

TEST_F(WindowControlsTest, TheGameControlsAreWrittenAgainForEveryGame)
{
    QPushButton& pause = chat().pauseGameButton();
    ClientState state;
    state.phase = ClientPhase::Lobby;
    state.game = ClientGame::Started;
    state.pauseOffered = true;
    controls().showClientState(state);
    EXPECT_TRUE(pause.isEnabled());
    EXPECT_EQ(chat().startGameButton().text(), QStringLiteral("Stop Game"));
    EXPECT_FALSE(fileItem(FileItem::GameMode));
    EXPECT_FALSE(player.window().blockRatioFramesEnabled());

    // The game core pauses, the session's stop gives the game mode and the frames back and
    // takes the pause away: the server's stop puts the client's pause caption back.
    player.window().showPaused(true);
    session().setFileItemEnabled(FileItem::GameMode, true);
    session().setFileItemEnabled(FileItem::PauseResume, true);
    player.window().setBlockRatioFramesEnabled(true);
    state.game = ClientGame::Stopped;
    state.pauseOffered = false;
    state.pauseItemOffered = false;
    controls().showClientState(state);
    EXPECT_EQ(pause.text(), QStringLiteral("Pause Game"));
    EXPECT_EQ(chat().startGameButton().text(), QStringLiteral("Start Game"));
    EXPECT_FALSE(pause.isEnabled());
    EXPECT_FALSE(fileItem(FileItem::PauseResume));
    EXPECT_TRUE(fileItem(FileItem::GameMode)) << "a stop leaves the game mode to the session";
    EXPECT_TRUE(player.window().blockRatioFramesEnabled());

    // The next game: the session's start enabled the pause button and item; the client's start
    // takes the pause button where the server does not obey this client and leaves the item.
    pause.setEnabled(true);
    session().setFileItemEnabled(FileItem::PauseResume, true);
    state.game = ClientGame::Started;
    state.pauseItemOffered = std::nullopt;
    controls().showClientState(state);
    EXPECT_FALSE(pause.isEnabled());
    EXPECT_TRUE(fileItem(FileItem::PauseResume));
    EXPECT_FALSE(fileItem(FileItem::GameMode));
    EXPECT_FALSE(player.window().blockRatioFramesEnabled());

    // Game over: the pause item stays as the session left it, the pause button goes.
    pause.setEnabled(true);
    state.game = ClientGame::Over;
    controls().showClientState(state);
    EXPECT_FALSE(pause.isEnabled());
    EXPECT_TRUE(fileItem(FileItem::PauseResume));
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
