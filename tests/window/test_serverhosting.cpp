// Hosting from the server page on whole programs: the end of a hosted game brings the chat
// page's game buttons back to "Start Game" and "Pause Game" on a host that is not its own
// client (no client of its own ends the game there), however the game ends; starting and
// stopping the server sets the game buttons and the File menu per game mode; and the page's
// ban box and ban list edit the server's list.

#include "engine/gameengine.h"
#include "game/gamesession.h"
#include "programrig.h"
#include "window/server/blockratiodialog.h"

#include <QGroupBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::Player;
using testing::waitFor;

// The host serving on a port that was free a moment ago and seated in spot 1 of its own
// server, the joiner in that server's chat.
::testing::AssertionResult hostSeatedWithJoiner(Player& host, Player& joiner)
{
    const quint16 port = host.hostOnFreePort();
    if (port == 0)
        return ::testing::AssertionFailure() << "no server: " << host.chat().toStdString();
    joiner.connectTo(port);
    if (!waitFor([&] { return joiner.window().CurrentScreen() == Screen::Chat; }))
        return ::testing::AssertionFailure() << "the joiner never reached the chat";
    QTest::mouseClick(&host.window().chatPage().joinGameButton(), Qt::LeftButton);
    if (!waitFor([&] { return host.client().roster().MySpot().value() == 1; }))
        return ::testing::AssertionFailure() << "the host never took spot 1";
    return ::testing::AssertionSuccess();
}

QStringList texts(QListWidget& list)
{
    QStringList out;
    for (int row = 0; row < list.count(); ++row)
        out << list.item(row)->text();
    return out;
}

TEST(ServerHosting, TheEndOfAHostedGameBringsBackTheGameButtonsOnAHostWithoutItsOwnClient)
{
    struct Case {
        const char* how;
        bool byTheHost; // the host's File menu stop; else the joiner in spot 1 stops it
    };
    for (const Case& c : { Case{ "the host stops", true }, Case{ "the joiner stops", false } }) {
        SCOPED_TRACE(c.how);
        Player host("Host");
        Player joiner("Joiner");
        const quint16 port = host.startServerOnFreePort();
        ASSERT_NE(port, 0);
        joiner.connectTo(port);
        ASSERT_TRUE(waitFor([&] { return joiner.window().CurrentScreen() == Screen::Chat; }));
        QTest::mouseClick(&joiner.window().chatPage().joinGameButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return joiner.client().roster().MySpot().value() == 1; }));
        joiner.program->core().session().StartGame();
        ASSERT_TRUE(
            waitFor([&] { return host.program->server().GameRunning() && joiner.state().GameStarted; }));

        // The host pauses: its pause button reads "Unpause Game" while its server's game runs.
        ChatPage& chat = host.window().chatPage();
        host.program->core().engine().PauseGame();
        EXPECT_EQ(chat.pauseGameButton().text(), QStringLiteral("Unpause Game"));
        ASSERT_TRUE(
            waitFor([&] { return joiner.chat().contains(QStringLiteral("*** Server paused game.")); }));

        if (c.byTheHost)
            host.program->core().session().StopGame();
        else
            joiner.program->core().session().StopGame();
        ASSERT_TRUE(waitFor([&] { return !host.program->server().GameRunning(); }));
        EXPECT_EQ(chat.startGameButton().text(), QStringLiteral("Start Game"));
        EXPECT_EQ(chat.pauseGameButton().text(), QStringLiteral("Pause Game"));
        EXPECT_FALSE(chat.pauseGameButton().isEnabled());
    }
}

// A host whose own client left while its server's game ran keeps that game's buttons, and
// gets them back to "Start Game" and "Pause Game" when it stops the game.
TEST(ServerHosting, AHostWhoseClientLeftGetsItsGameButtonsBackAtTheGamesEnd)
{
    Player host("Host");
    Player joiner("Joiner");
    ASSERT_TRUE(hostSeatedWithJoiner(host, joiner));
    ChatPage& chat = host.window().chatPage();
    QTest::mouseClick(&joiner.window().chatPage().joinGameButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return joiner.client().roster().MySpot().value() == 2; }));
    QTest::mouseClick(&chat.startGameButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return host.state().GameActive && joiner.state().GameActive; }));

    host.clickPage(MenuBarButton::Connect);
    ASSERT_TRUE(host.window().offline());
    EXPECT_EQ(chat.startGameButton().text(), QStringLiteral("Stop Game")) << "its server plays on";
    EXPECT_TRUE(chat.pauseGameButton().isEnabled());

    QTest::mouseClick(&chat.startGameButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return !host.program->server().GameRunning() && !joiner.state().GameStarted; }));
    EXPECT_EQ(chat.startGameButton().text(), QStringLiteral("Start Game"));
    EXPECT_EQ(chat.pauseGameButton().text(), QStringLiteral("Pause Game"));
    EXPECT_FALSE(chat.pauseGameButton().isEnabled());
    EXPECT_TRUE(host.window().blockRatioFramesEnabled());
}

// Starting the server lets the host start games from the chat page and the File menu;
// stopping it takes that away again, in internet play; no game is asked for, so the pause
// button stays off. Outside internet play the File menu starts local games throughout.
TEST(ServerHosting, StartingAndStoppingTheServerSetsTheGameButtonsPerGameMode)
{
    for (GameMode mode : { GameMode::Internet, GameMode::OnePlayer, GameMode::TwoPlayers }) {
        SCOPED_TRACE(int(mode));
        Player host("Host");
        host.program->core().engine().setGameMode(mode);
        GameSession& session = host.program->core().session();
        ChatPage& chat = host.window().chatPage();
        EXPECT_FALSE(chat.startGameButton().isEnabled());
        EXPECT_EQ(session.fileItemEnabled(int(FileItem::StartStop)), mode != GameMode::Internet);
        ASSERT_NE(host.startServerOnFreePort(), 0);
        EXPECT_TRUE(chat.startGameButton().isEnabled());
        EXPECT_FALSE(chat.pauseGameButton().isEnabled());
        EXPECT_TRUE(session.fileItemEnabled(int(FileItem::StartStop)));

        QTest::mouseClick(&host.window().serverPage().startServerButton(), Qt::LeftButton);
        ASSERT_FALSE(host.program->server().isRunning());
        EXPECT_FALSE(chat.startGameButton().isEnabled());
        EXPECT_FALSE(chat.pauseGameButton().isEnabled());
        EXPECT_EQ(session.fileItemEnabled(int(FileItem::StartStop)), mode != GameMode::Internet);
    }
}

// The block occurrence dialog the server page opens, as a newcomer meets it: both its frames
// editable during an internet game and after it (on the host and on the joiner: the table
// serves the next game), locked during a local game and free again after it.
TEST(ServerHosting, TheBlockOccurrenceFramesAreLockedOnlyWhileALocalGameRuns)
{
    Player host("Host");
    Player joiner("Joiner");
    ASSERT_TRUE(hostSeatedWithJoiner(host, joiner));

    // The dialog of a program, opened from its server page: whether both frames are enabled.
    const auto framesEnabled = [](Player& player) {
        player.clickPage(MenuBarButton::Server);
        QTest::mouseClick(&player.window().serverPage().changeRatioButton(), Qt::LeftButton);
        const QList<BlockRatioDialog*> dialogs = player.window().findChildren<BlockRatioDialog*>();
        EXPECT_EQ(dialogs.size(), 1);
        if (dialogs.isEmpty())
            return false;
        const auto* normal = dialogs.front()->findChild<QGroupBox*>(QStringLiteral("fraNormal"));
        const auto* specials = dialogs.front()->findChild<QGroupBox*>(QStringLiteral("fraSpecials"));
        EXPECT_EQ(normal->isEnabled(), specials->isEnabled());
        return normal->isEnabled() && specials->isEnabled();
    };

    host.clickPage(MenuBarButton::Chat);
    QTest::mouseClick(&host.window().chatPage().startGameButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return host.state().GameActive && joiner.state().GameStarted; }));
    EXPECT_TRUE(framesEnabled(host)) << "the host edits the table during the game";
    EXPECT_TRUE(framesEnabled(joiner));
    host.clickPage(MenuBarButton::Chat);
    QTest::mouseClick(&host.window().chatPage().startGameButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return !host.program->server().GameRunning() && !host.state().GameStarted
            && !joiner.state().GameStarted;
    }));
    EXPECT_TRUE(framesEnabled(host)) << "the host edits the table after the game";
    EXPECT_TRUE(framesEnabled(joiner));

    // A local game on the host locks them while it runs, its stop frees them.
    GameSession& session = host.program->core().session();
    session.gameModeChosen(0);
    session.StartGame();
    ASSERT_TRUE(host.state().GameActive);
    EXPECT_FALSE(framesEnabled(host));
    session.StopGame();
    EXPECT_TRUE(framesEnabled(host));
}

TEST(ServerHosting, TheBanBoxAndListEditTheServersBanList)
{
    Player host("Host");
    ServerPage& page = host.window().serverPage();
    for (const char* typed : { "  10.0.0.1 ", "10.0.0.2", "   ", "10.0.*.*" })
        emit page.banTyped(QString::fromLatin1(typed));
    EXPECT_EQ(texts(page.banList()), (QStringList{ "10.0.0.1", "10.0.0.2", "10.0.*.*" }));

    emit page.banRemoved(-1);
    EXPECT_EQ(texts(page.banList()), (QStringList{ "10.0.0.1", "10.0.0.2", "10.0.*.*" }));
    emit page.banRemoved(1);
    EXPECT_EQ(texts(page.banList()), (QStringList{ "10.0.0.1", "10.0.*.*" }));
    emit page.banRemoved(1);
    EXPECT_EQ(texts(page.banList()), (QStringList{ "10.0.0.1" }));
    emit page.banRemoved(0);
    EXPECT_EQ(texts(page.banList()), QStringList{});
}

} // namespace
} // namespace kalvon
