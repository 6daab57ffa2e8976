// The chat page's wiring on a whole program, against the scripted outside server (Bob plays in
// spot 2, Cy watches): each game button reaches the client by what the game's facts offer, and
// each item of the list menus and the chat menu sends its own message for the line selected,
// with the spot of its own row or item.

#include "engine/gameengine.h"
#include "outsideclient.h"
#include "window/chat/chatpagemenus.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

namespace toServer = wire::toServer;
using testing::menuItem;
using testing::Player;
using testing::waitFor;

struct ChatPageWiring : testing::OutsideClient {
    void SetUp() override
    {
        OutsideClient::SetUp();
        ASSERT_TRUE(
            waitFor([&] { return page().playerList().count() == 6 && page().spectatorList().count() == 2; }));
    }
    ChatPageMenus& menus() { return player.program->chatMenus(); }
    void selectSpectator(const QString& name)
    {
        const QList<QListWidgetItem*> found = page().spectatorList().findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        page().spectatorList().setCurrentItem(found.front());
    }
    void becomeAdministrator()
    {
        player.say(QStringLiteral("/admin secret"));
        ASSERT_TRUE(waitFor([&] { return player.client().IsAdmin(); }));
    }
};

TEST_F(ChatPageWiring, JoinSpectateAndTeamButtons)
{
    QTest::mouseClick(&page().joinGameButton(), Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::TakeSpot>(1), (std::vector<toServer::TakeSpot>{ { Spot{ 1 } } }))
        << "spot 2 is Bob's";
    page().spectateButton().setEnabled(true);
    QTest::mouseClick(&page().spectateButton(), Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::TakeSpot>(2),
        (std::vector<toServer::TakeSpot>{ { Spot{ 1 } }, { kSpectatorsSpot } }));

    Player::type(page().teamBox(), QStringLiteral("blue"));
    QTest::mouseClick(&page().teamButton(), Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::SetTeam>(1).back(), toServer::SetTeam{ "blue" });
    EXPECT_EQ(player.program->options().network.teamName, player.client().roster().TeamName());
    EXPECT_EQ(player.program->options().network.team, "blue");
}

// The start and pause buttons act by what the game's facts offer: a caption set by hand changes
// nothing. An administrator may start; the start asked for may be paused, resumed and stopped.
TEST_F(ChatPageWiring, GameButtonsActByTheGamesFacts)
{
    becomeAdministrator();
    QPushButton& start = page().startGameButton();
    QPushButton& pause = page().pauseGameButton();
    ASSERT_TRUE(start.isEnabled());
    EXPECT_FALSE(pause.isEnabled());

    start.setText(QStringLiteral("Stop Game"));
    QTest::mouseClick(&start, Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::StartGame>(1).size(), 1u);
    EXPECT_EQ(start.text(), QStringLiteral("Stop Game"));
    ASSERT_TRUE(pause.isEnabled());

    pause.setText(QStringLiteral("Unpause Game"));
    QTest::mouseClick(&pause, Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::PauseGame>(1).size(), 1u);
    EXPECT_EQ(pause.text(), QStringLiteral("Unpause Game"));
    QTest::mouseClick(&pause, Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::ResumeGame>(1).size(), 1u);
    EXPECT_EQ(pause.text(), QStringLiteral("Pause Game"));

    QTest::mouseClick(&start, Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::StopGame>(1).size(), 1u);
    EXPECT_FALSE(pause.isEnabled()) << "the stop asked for takes the pause away";
    EXPECT_EQ(sent<toServer::StartGame>().size(), 1u);
    EXPECT_EQ(sent<toServer::PauseGame>().size(), 1u);
}

// "Join Game", as the player menu opens on a line, asks for the spot of that line, whichever it
// is; on Bob's line it is greyed and asks nothing.
TEST_F(ChatPageWiring, ThePlayerMenusJoinAsksForTheSelectedLinesSpot)
{
    std::vector<toServer::TakeSpot> expected;
    QAction& join = menuItem(menus().playerMenu(), QStringLiteral("Join Game"));
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        page().playerList().setCurrentRow(row);
        ASSERT_TRUE(menus().openPlayerMenu(QPoint()));
        menus().playerMenu().hide();
        EXPECT_EQ(join.isEnabled(), row != 1);
        join.trigger();
        if (row != 1)
            expected.push_back({ Spot{ row + 1 } });
        EXPECT_EQ(sentWhen<toServer::TakeSpot>(expected.size()), expected);
    }
}

// As an administrator of the outside server, every item names the selected player or
// spectator in lower case, and a move goes to the spot of its own item.
TEST_F(ChatPageWiring, AdministrationItemsNameTheSelectionAndTheirSpot)
{
    becomeAdministrator();
    page().playerList().setCurrentRow(1); // "2. Bob"
    menuItem(menus().playerMenu(), QStringLiteral("Kick Player")).trigger();
    EXPECT_EQ(sentWhen<toServer::KickRequest>(1), (std::vector<toServer::KickRequest>{ { "bob" } }));
    menuItem(menus().playerMenu(), QStringLiteral("Ban Player")).trigger();
    EXPECT_EQ(sentWhen<toServer::BanRequest>(1), (std::vector<toServer::BanRequest>{ { "bob" } }));

    std::vector<toServer::MovePlayer> moves;
    QMenu& playerMove = *menuItem(menus().playerMenu(), QStringLiteral("Move Player")).menu();
    for (int slot = 1; slot <= 6; ++slot) {
        menuItem(playerMove, QStringLiteral("Player #%1").arg(slot)).trigger();
        moves.push_back({ Spot{ slot }, "bob" });
    }
    menuItem(playerMove, QStringLiteral("Spectator")).trigger();
    moves.push_back({ kSpectatorsSpot, "bob" });

    selectSpectator(QStringLiteral("Cy"));
    menuItem(menus().spectatorMenu(), QStringLiteral("Kick Spectator")).trigger();
    EXPECT_EQ(
        sentWhen<toServer::KickRequest>(2), (std::vector<toServer::KickRequest>{ { "bob" }, { "cy" } }));
    menuItem(menus().spectatorMenu(), QStringLiteral("Ban Spectator")).trigger();
    EXPECT_EQ(sentWhen<toServer::BanRequest>(2), (std::vector<toServer::BanRequest>{ { "bob" }, { "cy" } }));
    QMenu& spectatorMove = *menuItem(menus().spectatorMenu(), QStringLiteral("Move Spectator")).menu();
    for (int slot = 1; slot <= 6; ++slot) {
        menuItem(spectatorMove, QStringLiteral("Player #%1").arg(slot)).trigger();
        moves.push_back({ Spot{ slot }, "cy" });
    }
    EXPECT_EQ(sentWhen<toServer::MovePlayer>(moves.size()), moves);

    menuItem(menus().spectatorMenu(), QStringLiteral("Spectate")).trigger();
    EXPECT_EQ(sentWhen<toServer::TakeSpot>(1), (std::vector<toServer::TakeSpot>{ { kSpectatorsSpot } }));
}

// The "Move Player" items offer every spot but the selected line's own.
TEST_F(ChatPageWiring, MovePlayerOffersEverySpotButTheLinesOwn)
{
    QMenu& playerMove = *menuItem(menus().playerMenu(), QStringLiteral("Move Player")).menu();
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        page().playerList().setCurrentRow(row);
        emit playerMove.aboutToShow();
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_EQ(
                menuItem(playerMove, QStringLiteral("Player #%1").arg(slot)).isEnabled(), slot != row + 1)
                << slot;
    }
}

TEST_F(ChatPageWiring, TheChatMenusVoteItemsAnswerYesAndNo)
{
    menuItem(menus().chatMenu(), QStringLiteral("Vote Yes")).trigger();
    EXPECT_EQ(sentWhen<toServer::VoteYes>(1).size(), 1u);
    EXPECT_TRUE(sent<toServer::VoteNo>().empty());
    menuItem(menus().chatMenu(), QStringLiteral("Vote No")).trigger();
    EXPECT_EQ(sentWhen<toServer::VoteNo>(1).size(), 1u);
    EXPECT_EQ(sent<toServer::VoteYes>().size(), 1u);
}

// The chat menu, opened by a right press on the chat box, offers both vote answers while
// connected and neither once the connection ended.
TEST_F(ChatPageWiring, TheChatMenusVoteItemsAreOfferedOnlyWhileConnected)
{
    for (bool connected : { true, false }) {
        SCOPED_TRACE(connected);
        if (!connected)
            player.client().disconnectFromServer();
        QTest::mousePress(page().chatBox().viewport(), Qt::RightButton, {}, QPoint(4, 4));
        ASSERT_TRUE(menus().chatMenu().isVisible());
        menus().chatMenu().hide();
        for (const char* item : { "Vote Yes", "Vote No" })
            EXPECT_EQ(menuItem(menus().chatMenu(), QLatin1String(item)).isEnabled(), connected) << item;
    }
}

} // namespace
} // namespace kalvon
