// The room browser's wiring on a whole program, against the scripted outside server: each
// button and box of the browser, the room-creation panel and the vote panel reaches the client
// with the texts typed in its own boxes (name and password in their places), and each panel
// comes and goes in the chat box's place with the browser button and menu item following.

#include "outsideclient.h"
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

namespace toServer = wire::toServer;
using testing::Player;
using testing::waitFor;

// Each accessor looks its object up again through player.program on every call, so the tests
// always act on the browser, panels and menu item that the running program itself uses.
struct RoomBrowsingTest : testing::OutsideClient {
    RoomBrowsing& rooms() { return player.program->roomBrowsing(); }
    RoomBrowserPanel& browser() { return rooms().browser(); }
    QAction& menuItem() { return player.program->chatMenus().roomBrowserItem(); }
    // The controls the opening enables.
    std::vector<QWidget*> opened()
    {
        // The six controls the first test disables before opening; it then expects every one of
        // them enabled, and names any that is not by its class.
        return { &browser().createButton(), &browser().joinButton(), &browser().joinBox(),
            &browser().roomNameBox(), &browser().passwordBox(), &browser().roomList() };
    }
    // Opens the browser the way a user does, with the chat page's button, and waits until the
    // scripted server's list fills the list with its four rooms. The later tests rely on those
    // rows: 0 is lobby, 2 is vault, 3 is speedway.
    void openWithRooms()
    {
        QTest::mouseClick(&page().roomBrowserButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return browser().roomList().count() == 4; }));
    }
    // Clicks a row where a user would; with twice, a double click follows that first click on the
    // same point.
    void clickRow(int row, bool twice = false)
    {
        QListWidget& list = browser().roomList();
        // Mouse events go to the viewport, so the point is the centre of the item's rectangle in
        // viewport coordinates.
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(RoomBrowsingTest, OpeningEmptiesTheBoxesEnablesTheBrowserAndAsksForTheList)
{
    // The boxes are filled and the controls disabled first, so that the opening itself must empty
    // and enable them.
    browser().roomNameBox().setText(QStringLiteral("old"));
    browser().passwordBox().setText(QStringLiteral("old"));
    browser().joinBox().setText(QStringLiteral("old"));
    for (QWidget* control : opened())
        control->setEnabled(false);
    // Both panels are shown first so the test can see the opening hide them.
    page().roomCreationPanel().show();
    page().votePanel().show();

    QTest::mouseClick(&page().roomBrowserButton(), Qt::LeftButton);
    // The boxes are checked right after the click, before the list arrives.
    for (QLineEdit* box : { &browser().roomNameBox(), &browser().passwordBox(), &browser().joinBox() })
        EXPECT_EQ(box->text(), QString());
    ASSERT_TRUE(waitFor([&] { return browser().roomList().count() == 4; }));
    EXPECT_EQ(sent<toServer::ListRooms>().size(), 1u);
    for (QWidget* control : opened())
        EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
    EXPECT_TRUE(shown(page().roomListPanel()));
    EXPECT_FALSE(shown(page().chatBox()));
    EXPECT_FALSE(shown(page().roomCreationPanel()));
    EXPECT_FALSE(shown(page().votePanel()));
    // While the browser is open, both ways into it are disabled: the chat page's button and the
    // menu item.
    EXPECT_FALSE(page().roomBrowserButton().isEnabled());
    EXPECT_FALSE(menuItem().isEnabled());

    // Refresh asks again; the close box brings the chat back and the browser's ways in.
    QTest::mouseClick(&browser().refreshButton(), Qt::LeftButton);
    // The refresh adds a second ListRooms to the one the opening sent.
    EXPECT_EQ(sentWhen<toServer::ListRooms>(2).size(), 2u);
    QTest::mouseClick(&browser().closeButton(), Qt::LeftButton);
    EXPECT_FALSE(shown(page().roomListPanel()));
    EXPECT_TRUE(shown(page().chatBox()));
    EXPECT_TRUE(page().roomBrowserButton().isEnabled());
    EXPECT_TRUE(menuItem().isEnabled());
}

// The menu's "Room Browser" leaves the creation and vote panels as they are.
TEST_F(RoomBrowsingTest, TheMenuOpensTheBrowserOverTheOtherPanels)
{
    // Waits until the menu item is enabled before triggering it.
    ASSERT_TRUE(waitFor([&] { return menuItem().isEnabled(); }));
    page().roomCreationPanel().show();
    menuItem().trigger();
    EXPECT_TRUE(shown(page().roomListPanel()));
    // Unlike the browser button in the first test, the menu item leaves the creation panel shown.
    EXPECT_TRUE(shown(page().roomCreationPanel()));
    EXPECT_EQ(sentWhen<toServer::ListRooms>(1).size(), 1u);
}

// The first room listed is selected, shown and in the join box: Join enters it.
TEST_F(RoomBrowsingTest, TheFirstRoomListedIsReadyToJoin)
{
    openWithRooms();
    // No click was made: the first row is already current and its name is already in the join box.
    EXPECT_EQ(browser().roomList().currentRow(), 0);
    EXPECT_EQ(browser().joinBox().text(), QStringLiteral("lobby"));
    EXPECT_TRUE(browser().roomInfo().startsWith(QLatin1String("Room Name: lobby\n")))
        << browser().roomInfo().toStdString();
    QTest::mouseClick(&browser().joinButton(), Qt::LeftButton);
    // Wherever no password was typed, the expected JoinRoom carries "\r" in the password field.
    EXPECT_EQ(sentWhen<toServer::JoinRoom>(1), (std::vector<toServer::JoinRoom>{ { "lobby", "\r" } }));
}

// The chat line's /join names the room and, after a space, its password; the room alone joins
// without one.
TEST_F(RoomBrowsingTest, TheJoinCommandNamesTheRoomAndItsPassword)
{
    // The chat line splits the command at the space into the room and its password.
    player.say(QStringLiteral("/join vault secret"));
    player.say(QStringLiteral("/join den"));
    EXPECT_EQ(sentWhen<toServer::JoinRoom>(2),
        (std::vector<toServer::JoinRoom>{ { "vault", "secret" }, { "den", "\r" } }));
}

// Enter in a box of the browser does what the button beside it does: in the join box it joins
// the room typed there, in the room-name and password boxes it creates the room with the
// password typed; an empty join or room-name box takes no Enter.
TEST_F(RoomBrowsingTest, EnterInABoxDoesWhatItsButtonDoes)
{
    // One case per box that gets Enter; box is a pointer to the panel's member function that
    // returns that box.
    struct Case {
        const char* what;
        QLineEdit& (RoomBrowserPanel::*box)();
        const char* join;
        const char* name;
        const char* password;
        // std::nullopt means this Enter must send nothing.
        std::optional<toServer::JoinRoom> sent;
    };
    const Case cases[] = {
        { "empty join box", &RoomBrowserPanel::joinBox, "", "mine", "pw", std::nullopt },
        { "empty room name", &RoomBrowserPanel::roomNameBox, "den", "", "pw", std::nullopt },
        { "join box", &RoomBrowserPanel::joinBox, "den", "mine", "pw", toServer::JoinRoom{ "den", "\r" } },
        { "room name", &RoomBrowserPanel::roomNameBox, "den", "mine", "pw",
            toServer::JoinRoom{ "mine", "pw" } },
        { "password", &RoomBrowserPanel::passwordBox, "den", "other", "pw2",
            toServer::JoinRoom{ "other", "pw2" } },
    };
    // A box that took no Enter sent nothing: the next case's message is the next one sent.
    std::vector<toServer::JoinRoom> expected;
    // Each case opens the browser again. A case that sent nothing closes the browser; a case that
    // joined waits until the chat box is back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWithRooms();
        browser().joinBox().setText(QLatin1String(c.join));
        browser().roomNameBox().setText(QLatin1String(c.name));
        browser().passwordBox().setText(QLatin1String(c.password));
        // Calls the member named by the case on the browser to get the box that receives Return.
        QTest::keyClick(&(browser().*c.box)(), Qt::Key_Return);
        if (!c.sent) {
            QTest::mouseClick(&browser().closeButton(), Qt::LeftButton);
            continue;
        }
        expected.push_back(*c.sent);
        // expected grows only in the cases that send, so the count asked for is the number sent so
        // far: 1 after "join box", 2 after "room name", 3 after "password".
        EXPECT_EQ(sentWhen<toServer::JoinRoom>(expected.size()), expected);
        ASSERT_TRUE(waitFor([&] { return shown(page().chatBox()); })) << "in the room";
    }
    // Enter in the room-name and password boxes sends a JoinRoom with the typed name and password,
    // never a CreateRoom.
    EXPECT_TRUE(sent<toServer::CreateRoom>().empty());
}

TEST_F(RoomBrowsingTest, AClickShowsThatRoomsInformation)
{
    openWithRooms();
    // Row 2 comes first, so the click on row 0 has to move the selection away from it.
    const std::pair<int, const char*> rows[]
        = { { 2, "Room Name: vault\nPassworded: Yes\n" }, { 0, "Room Name: lobby\nPassworded: No\n" } };
    for (const auto& [row, start] : rows) {
        SCOPED_TRACE(row);
        clickRow(row);
        EXPECT_TRUE(browser().roomInfo().startsWith(QLatin1String(start)))
            << browser().roomInfo().toStdString();
    }
}

TEST_F(RoomBrowsingTest, TheJoinButtonAsksForTheJoinBoxsRoom)
{
    openWithRooms();
    // The room-name box holds a different name, so the test shows that Join takes only the join
    // box's name.
    browser().joinBox().setText(QStringLiteral("den"));
    browser().roomNameBox().setText(QStringLiteral("notthis"));
    QTest::mouseClick(&browser().joinButton(), Qt::LeftButton);
    EXPECT_EQ(sentWhen<toServer::JoinRoom>(1), (std::vector<toServer::JoinRoom>{ { "den", "\r" } }));
}

TEST_F(RoomBrowsingTest, ADoubleClickJoinsTheSelectedRoom)
{
    openWithRooms();
    // Earlier dialogs are cleared so the count covers only the call below.
    player.dialogs.calls.clear();
    browser().roomList().clearSelection();
    // With no row selected, this call shows one dialog and sends no JoinRoom.
    rooms().joinSelectedRoom();
    ASSERT_EQ(player.dialogs.calls.size(), 1u);
    EXPECT_EQ(player.dialogs.calls[0].text, "You must choose a room to join!");
    EXPECT_TRUE(sent<toServer::JoinRoom>().empty());

    // The double click puts the row's room in both the join box and the room-name box, then joins
    // it.
    clickRow(3, true);
    EXPECT_EQ(browser().joinBox().text(), QStringLiteral("speedway"));
    EXPECT_EQ(browser().roomNameBox().text(), QStringLiteral("speedway"));
    EXPECT_EQ(sentWhen<toServer::JoinRoom>(1), (std::vector<toServer::JoinRoom>{ { "speedway", "\r" } }));
}

// The quick create sends the name and the password of its own two boxes.
TEST_F(RoomBrowsingTest, TheQuickCreateSendsItsNameAndPassword)
{
    struct Case {
        const char* name;
        const char* password;
        toServer::JoinRoom sent;
    };
    // An empty password box gives the same "\r" password that a plain join sends.
    const Case cases[] = {
        { "myroom", "s3cret", { "myroom", "s3cret" } },
        { "open", "", { "open", "\r" } },
    };
    // The JoinRoom messages expected so far; it is incremented before each check, 1 and then 2.
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithRooms();
        // The join box holds "den" to show that Create ignores it.
        browser().joinBox().setText(QStringLiteral("den"));
        browser().roomNameBox().setText(QLatin1String(c.name));
        browser().passwordBox().setText(QLatin1String(c.password));
        QTest::mouseClick(&browser().createButton(), Qt::LeftButton);
        const std::vector<toServer::JoinRoom> joins = sentWhen<toServer::JoinRoom>(++count);
        ASSERT_EQ(joins.size(), count);
        EXPECT_EQ(joins.back(), c.sent);
        ASSERT_TRUE(waitFor([&] { return shown(page().chatBox()); })) << "in the room";
    }
}

TEST_F(RoomBrowsingTest, TheCreationPanelSendsItsNameAndPasswordAndLocksItsBoxes)
{
    openWithRooms();
    browser().roomNameBox().setText(QStringLiteral("quick"));
    browser().passwordBox().setText(QStringLiteral("quickpw"));
    // The creation panel opens without disabling the browser button or the menu item.
    QTest::mouseClick(&browser().moreOptionsButton(), Qt::LeftButton);
    EXPECT_TRUE(shown(page().roomCreationPanel()));
    EXPECT_TRUE(page().roomBrowserButton().isEnabled());
    EXPECT_TRUE(menuItem().isEnabled());
    RoomCreationPanel& creation = rooms().creation();
    // The panel's own boxes, not the browser's "quick" and "quickpw", supply the name and password
    // that are sent.
    creation.nameBox().setText(QStringLiteral("panel"));
    creation.passwordBox().setText(QStringLiteral("panelpw"));
    QTest::mouseClick(&creation.createButton(), Qt::LeftButton);
    const std::vector<toServer::CreateRoom> created = sentWhen<toServer::CreateRoom>(1);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].room.bytes(), "panel");
    EXPECT_EQ(created[0].password.bytes(), "panelpw");
    // The options sent are the client's current room-creation option values.
    EXPECT_EQ(created[0].options, player.client().rooms().roomCreateOptions().values);
    // Once the request is sent, the panel locks its button and both boxes.
    EXPECT_FALSE(creation.createButton().isEnabled());
    EXPECT_FALSE(creation.nameBox().isEnabled());
    EXPECT_FALSE(creation.passwordBox().isEnabled());
    EXPECT_TRUE(sent<toServer::JoinRoom>().empty());
}

TEST_F(RoomBrowsingTest, ARefusedCreationKeepsThePanelsBoxes)
{
    openWithRooms();
    QTest::mouseClick(&browser().moreOptionsButton(), Qt::LeftButton);
    RoomCreationPanel& creation = rooms().creation();
    // An empty name is refused: one dialog appears, and the button and boxes stay usable.
    creation.nameBox().setText(QString());
    player.dialogs.calls.clear();
    QTest::mouseClick(&creation.createButton(), Qt::LeftButton);
    EXPECT_EQ(player.dialogs.calls.size(), 1u);
    EXPECT_TRUE(creation.createButton().isEnabled());
    EXPECT_TRUE(creation.nameBox().isEnabled());
    EXPECT_TRUE(creation.passwordBox().isEnabled());

    // Closing the panel puts the chat box back in its place.
    rooms().closeRoomCreation();
    EXPECT_FALSE(shown(page().roomCreationPanel()));
    EXPECT_TRUE(shown(page().chatBox()));
    EXPECT_TRUE(page().roomBrowserButton().isEnabled());
}

TEST_F(RoomBrowsingTest, ThePasswordBoxAnswersForItsRoom)
{
    openWithRooms();
    // The rejected round runs first, then the accepted one.
    for (bool accepted : { false, true }) {
        SCOPED_TRACE(accepted);
        browser().joinBox().setText(QStringLiteral("vault"));
        QTest::mouseClick(&browser().joinButton(), Qt::LeftButton);
        // vault is the passworded room, so joining it leads the rooms view to open a password
        // dialog; the test polls until that dialog exists.
        ASSERT_TRUE(waitFor([&] { return player.program->roomsView().passwordBox() != nullptr; }));
        QInputDialog* box = player.program->roomsView().passwordBox();
        box->setTextValue(QStringLiteral("open"));
        if (accepted)
            box->accept();
        else
            box->reject();
        // Either answer clears the dialog pointer.
        EXPECT_EQ(player.program->roomsView().passwordBox(), nullptr);
        // The next round clicks Join again, so the test enables the button first.
        browser().joinButton().setEnabled(true);
    }
    // Each Join click sends vault with "\r"; only the accepted dialog adds vault with "open". That
    // makes three messages.
    const std::vector<toServer::JoinRoom> joins = sentWhen<toServer::JoinRoom>(3);
    EXPECT_EQ(joins,
        (std::vector<toServer::JoinRoom>{ { "vault", "\r" }, { "vault", "\r" }, { "vault", "open" } }));
}

TEST_F(RoomBrowsingTest, TheVotePanelSendsItsRuleAndValueOrGoesAway)
{
    ChatPageMenus& menus = player.program->chatMenus();
    openWithRooms();
    clickRow(0);
    QTest::mouseClick(&browser().joinButton(), Qt::LeftButton);
    // The vote item is used only once it is enabled, after the join into lobby.
    ASSERT_TRUE(waitFor([&] { return menus.startVoteItem().isEnabled(); }));

    menus.startVoteItem().trigger();
    EXPECT_TRUE(shown(page().votePanel()));
    EXPECT_FALSE(shown(page().chatBox()));
    // Closing the vote panel sends no vote and brings the chat box back.
    rooms().closeVotePanel();
    EXPECT_FALSE(shown(page().votePanel()));
    EXPECT_TRUE(shown(page().chatBox()));
    EXPECT_TRUE(sent<toServer::CallRuleVote>().empty());

    menus.startVoteItem().trigger();
    // The value arrives as the string "5" and is sent as the number 5, together with rule 7.
    rooms().startRuleVote(7, "5");
    EXPECT_FALSE(shown(page().votePanel()));
    EXPECT_TRUE(shown(page().chatBox()));
    EXPECT_EQ(sentWhen<toServer::CallRuleVote>(1), (std::vector<toServer::CallRuleVote>{ { 7, 5 } }));
}

} // namespace
} // namespace kalvon
