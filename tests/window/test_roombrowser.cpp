// The rooms of an outside server on a whole program, against the scripted outside server on
// loopback: the room browser lists and shows the rooms, a passworded room asks for its
// password in a box that does not block, the room-creation panel sends the options changed,
// and the chat menu's "Start Vote" sends a rule vote from the vote panel.

#include "net/wire/encodings.h"
#include "programrig.h"
#include "support/outsideserver/outsideserver.h"
#include "window/chat/chatpagemenus.h"
#include "window/chat/chatroomsview.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roombrowsing.h"
#include "window/chat/roomcreationpanel.h"
#include "window/chat/rulevotepanel.h"

#include <QAction>
#include <QInputDialog>
#include <QListWidget>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::OutsideServer;
using testing::Player;
using testing::waitFor;

// Each test starts with the scripted server listening and player Ann connected and on the chat
// screen; a fatal failure in SetUp ends the test before its body runs.
struct OutsideRooms : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        player.connectTo(server.port());
        ASSERT_TRUE(waitFor([&] { return player.window().CurrentScreen() == Screen::Chat; }));
    }

    RoomBrowsing& rooms() { return player.program->roomBrowsing(); }
    ChatPage& page() { return player.window().chatPage(); }
    // Whether the client sent this line.
    bool sent(BytesView line)
    {
        // Polls through waitFor until the exact line is among those the server has received, and
        // returns what waitFor returns, so a line never sent fails only once waitFor gives up.
        return waitFor([&] {
            const std::vector<Bytes>& lines = server.received();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }
    // The first line the client sent with this code.
    std::optional<Bytes> sentWithCode(char code)
    {
        // Each pass rescans every received line and overwrites found with each line that has the
        // code, so the value returned is the latest match in the list at the time it first held
        // one.
        std::optional<Bytes> found;
        waitFor([&] {
            for (const Bytes& line : server.received()) {
                if (!line.empty() && line[0] == code)
                    found = line;
            }
            return found.has_value();
        });
        return found;
    }
    void clickRoom(const QString& name)
    {
        // Clicks the centre of the item's rect in the viewport, so the selection goes through the
        // list's own mouse handling. The ASSERT returns only from this helper, and the test goes
        // on.
        QListWidget& list = rooms().browser().roomList();
        const QList<QListWidgetItem*> items = list.findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << name.toStdString();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(items.front()).center());
    }

    OutsideServer server;
    Player player{ "Ann" };
};

TEST_F(OutsideRooms, TheBrowserListsTheRoomsAndAPasswordedRoomAsksWithoutBlocking)
{
    QTest::mouseClick(&page().roomBrowserButton(), Qt::LeftButton);
    // The scripted server offers four rooms. The test waits for all of them before it checks the
    // panels and the "Rooms - 4" caption, which follows that count.
    ASSERT_TRUE(waitFor([&] { return rooms().browser().roomList().count() == 4; }));
    EXPECT_TRUE(page().roomListPanel().isVisible());
    EXPECT_FALSE(page().chatBox().isVisible());
    EXPECT_FALSE(page().roomBrowserButton().isEnabled());
    EXPECT_EQ(rooms().browser().roomsCaption(), QStringLiteral("Rooms - 4"));
    EXPECT_TRUE(
        rooms().browser().roomInfo().startsWith(QStringLiteral("Room Name: lobby\nPassworded: No\n")));
    EXPECT_EQ(rooms().browser().specialList().count(), 16);

    clickRoom(QStringLiteral("speedway"));
    EXPECT_EQ(rooms().browser().joinBox().text(), QStringLiteral("speedway"));
    EXPECT_TRUE(rooms().browser().roomInfo().contains(QStringLiteral("Piece delay: 20\n")));
    EXPECT_TRUE(rooms().browser().roomInfo().contains(QStringLiteral("Specials enabled: No\n")));

    // The passworded room asks; the box does not block the window, and the lines that arrive
    // while it is open wait for it, in order.
    clickRoom(QStringLiteral("vault"));
    QTest::mouseClick(&rooms().browser().joinButton(), Qt::LeftButton);
    // The password box opens without blocking, so it is not there right after the click. The test
    // polls until the rooms view exposes it.
    ASSERT_TRUE(waitFor([&] { return player.program->roomsView().passwordBox() != nullptr; }));
    QInputDialog* box = player.program->roomsView().passwordBox();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Enter Room Password"));
    EXPECT_EQ(box->labelText(), QStringLiteral("Enter password for room 'vault':"));
    // Chat sent while the box is open still reaches the server as "*;still here", which shows the
    // window kept running its own event handling.
    player.say(QStringLiteral("still here"));
    EXPECT_TRUE(sent("*;still here"));
    box->setTextValue(QStringLiteral("open"));
    box->accept();
    // The join carries the room name and the password, separated by a tab.
    EXPECT_TRUE(sent("h;vault\topen"));
    const QString inRoom = QStringLiteral("*** You are in room \"vault\"");
    ASSERT_TRUE(waitFor([&] { return player.chat().contains(inRoom); }));
    // The echo of "still here" was held while the box was open and is shown in arrival order, so
    // it comes before the room's notice.
    const qsizetype said = player.chat().indexOf(QStringLiteral("<Ann> still here"));
    EXPECT_NE(said, -1);
    EXPECT_LT(said, player.chat().indexOf(inRoom));
    EXPECT_TRUE(page().chatBox().isVisible());
    EXPECT_FALSE(page().roomListPanel().isVisible());
    EXPECT_TRUE(player.program->chatMenus().startVoteItem().isEnabled());
}

TEST_F(OutsideRooms, TheCreationPanelSendsTheOptionsChanged)
{
    QTest::mouseClick(&page().roomBrowserButton(), Qt::LeftButton);
    QTest::mouseClick(&rooms().browser().moreOptionsButton(), Qt::LeftButton);
    ASSERT_TRUE(page().roomCreationPanel().isVisible());
    RoomCreationPanel& creation = rooms().creation();
    // Row 7 starts at 1 and offers 51 fixed values. Index 5 is the value 5, which
    // changeSelectedSetting applies, as the check of currentValue after it shows.
    creation.settingsList().setCurrentRow(7); // Levels raised
    EXPECT_EQ(creation.currentValue().text(), QStringLiteral("1"));
    EXPECT_FALSE(creation.valueList().isEditable());
    ASSERT_EQ(creation.valueList().count(), 51);
    creation.valueList().setCurrentIndex(5);
    creation.changeSelectedSetting();
    EXPECT_EQ(creation.currentValue().text(), QStringLiteral("5"));
    Player::type(creation.nameBox(), QStringLiteral("myroom"));
    QTest::mouseClick(&creation.createButton(), Qt::LeftButton);
    const std::optional<Bytes> line = sentWithCode('|');
    ASSERT_TRUE(line);
    // The line is the 11-byte prefix "|;myroom\t\r\t" followed by a 40-byte block of settings. The
    // next check reads the block's byte at offset 2, which the changed setting set.
    ASSERT_EQ(line->size(), Bytes("|;myroom\t\r\t").size() + 40);
    EXPECT_EQ(line->substr(0, 11), "|;myroom\t\r\t");
    EXPECT_EQ(static_cast<unsigned char>((*line)[11 + 2]), 105);
    // The create button stays disabled once the request is sent. The test then waits for the
    // server's notice that Ann is in the new room.
    EXPECT_FALSE(creation.createButton().isEnabled());
    ASSERT_TRUE(
        waitFor([&] { return player.chat().contains(QStringLiteral("*** You are in room \"myroom\"")); }));
}

TEST_F(OutsideRooms, StartVoteOpensThePanelWithTheGamesRulesAndSendsTheVote)
{
    ChatPageMenus& menus = player.program->chatMenus();
    // Start Vote is disabled until a room has been joined.
    EXPECT_FALSE(menus.startVoteItem().isEnabled());
    QTest::mouseClick(&page().roomBrowserButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rooms().browser().roomList().count() == 4; }));
    clickRoom(QStringLiteral("lobby"));
    QTest::mouseClick(&rooms().browser().joinButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return menus.startVoteItem().isEnabled(); }));
    // The room's rules arrive after the notice.
    ASSERT_TRUE(waitFor([&] { return player.chat().contains(QStringLiteral("Game Settings")); }));

    menus.startVoteItem().trigger();
    RuleVotePanel& vote = rooms().vote();
    EXPECT_TRUE(page().votePanel().isVisible());
    // The panel opens on the first rule. Row 7 shows this room's value of 2, taken from the rules
    // that arrived after the join.
    EXPECT_EQ(vote.ruleList().currentRow(), 0);
    EXPECT_EQ(vote.currentValue().text(), QStringLiteral("Enabled"));
    vote.ruleList().setCurrentRow(7); // Levels raised: 2 in this room
    EXPECT_EQ(vote.currentValue().text(), QStringLiteral("2"));
    EXPECT_EQ(vote.valueList().count(), 51);
    vote.valueList().setCurrentIndex(5);
    QTest::mouseClick(&vote.startButton(), Qt::LeftButton);
    // The vote is "^;" followed by the rule index and the chosen value, each written as one byte
    // by wire::PlayerChar, here 7 and 5.
    EXPECT_TRUE(sent("^;" + Bytes(1, wire::PlayerChar(7)) + Bytes(1, wire::PlayerChar(5))));
    EXPECT_FALSE(page().votePanel().isVisible());
    ASSERT_TRUE(waitFor([&] {
        return player.chat().contains(QStringLiteral("Ann has called a vote to change Levels raised to 5."));
    }));
}

} // namespace
} // namespace kalvon
