// The window's client view on a whole program: what the internet client shows lands on the
// widget it names. Every enabled flag and every caption of the client's controls reach their
// own widget or menu item and no other; every spot label its own label; every chat colour of [Chat Options]
// colours its own runs in both chat boxes and the buffer; each board call reaches its own
// board's door and cells; the lists, the page and the room calls reach theirs.

#include "engine/opponentboards.h"
#include "engine/store/options.h"
#include "game/gamesession.h"
#include "net/chatbuffer.h"
#include "platform/surface.h"
#include "programrig.h"
#include "render/opponentboardview.h"
#include "window/chat/chatpagemenus.h"
#include "window/chat/chatroomsview.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roombrowsing.h"
#include "window/chat/windowchatview.h"
#include "window/fields/fieldspage.h"
#include "window/fields/windowclientview.h"
#include "window/windowcontrols.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::Player;

// A flag of the client's controls and its own widget or item, read back.
struct ControlCase {
    // Label for SCOPED_TRACE and failure messages; it matches the ClientControls field the case
    // toggles.
    const char* name;
    // Writes one flag into a ClientControls value before it is handed to WindowControls::show.
    std::function<void(ClientControls&, bool)> set;
    // Reads back whether the widget or menu item that flag should drive is enabled in the running
    // program.
    std::function<bool(Player&)> enabled;
};

// Builds a setter from two member pointers, a group inside ClientControls and a bool inside that
// group, so each case names its flag once: setter(&C::game, &GameControls::startGame) writes
// controls.game.startGame.
template <class Group, class Field>
std::function<void(ClientControls&, bool)> setter(Group ClientControls::*group, Field Group::*field)
{
    // The .* operators bind left to right, so controls.*group yields the group and .*field the
    // bool within it.
    return [group, field](ClientControls& controls, bool on) { controls.*group.*field = on; };
}

// One case per flag that drives a widget; the test below needs each reader to observe a different
// widget, since it expects exactly the toggled case to read false.
std::vector<ControlCase> controlCases()
{
    // These helpers reach into the live window on every call, so a reader sees the state at check
    // time rather than when the cases were built.
    auto chat = [](Player& p) -> ChatPage& { return p.window().chatPage(); };
    auto browser = [](Player& p) -> RoomBrowserPanel& { return p.program->roomBrowsing().browser(); };
    // File menu items are read as enabled flags from the game session, indexed by the FileItem
    // value, not from a widget.
    auto fileItem = [](FileItem item) {
        return [item](Player& p) { return p.program->core().session().fileItemEnabled(int(item)); };
    };
    // The player and spectator list actions come grouped in ListItems; each case passes a function
    // that picks its own action out of that group.
    auto listItem = [](QAction& (*item)(ChatPageMenus::ListItems)) {
        return [item](Player& p) { return item(p.program->chatMenus().listItems()).isEnabled(); };
    };
    using C = ClientControls;
    using Items = ChatPageMenus::ListItems;
    return {
        { "NameBox", setter(&C::connect, &ConnectControls::nameBox),
            [](Player& p) { return p.window().connectPage().nameBox().isEnabled(); } },
        { "AddressBox", setter(&C::connect, &ConnectControls::addressBox),
            [](Player& p) { return p.window().connectPage().addressBox().isEnabled(); } },
        { "TeamBox", setter(&C::game, &GameControls::teamBox),
            [=](Player& p) { return chat(p).teamBox().isEnabled(); } },
        { "TeamButton", setter(&C::lobby, &LobbyControls::teamButton),
            [=](Player& p) { return chat(p).teamButton().isEnabled(); } },
        { "JoinGame", setter(&C::lobby, &LobbyControls::joinGame),
            [=](Player& p) { return chat(p).joinGameButton().isEnabled(); } },
        { "Spectate", setter(&C::lobby, &LobbyControls::spectate),
            [=](Player& p) { return chat(p).spectateButton().isEnabled(); } },
        { "StartGame", setter(&C::game, &GameControls::startGame),
            [=](Player& p) { return chat(p).startGameButton().isEnabled(); } },
        { "PauseGame", setter(&C::game, &GameControls::pauseGame),
            [=](Player& p) { return chat(p).pauseGameButton().isEnabled(); } },
        { "RoomBrowser", setter(&C::browser, &BrowserControls::roomBrowser),
            [=](Player& p) { return chat(p).roomBrowserButton().isEnabled(); } },
        { "RoomList", setter(&C::browser, &BrowserControls::roomList),
            [=](Player& p) { return browser(p).roomList().isEnabled(); } },
        { "JoinRoomBox", setter(&C::browser, &BrowserControls::joinRoomBox),
            [=](Player& p) { return browser(p).joinBox().isEnabled(); } },
        { "JoinRoom", setter(&C::browser, &BrowserControls::joinRoom),
            [=](Player& p) { return browser(p).joinButton().isEnabled(); } },
        { "RefreshRooms", setter(&C::browser, &BrowserControls::refreshRooms),
            [=](Player& p) { return browser(p).refreshButton().isEnabled(); } },
        { "RoomNameBox", setter(&C::browser, &BrowserControls::roomNameBox),
            [=](Player& p) { return browser(p).roomNameBox().isEnabled(); } },
        { "RoomPasswordBox", setter(&C::browser, &BrowserControls::roomPasswordBox),
            [=](Player& p) { return browser(p).passwordBox().isEnabled(); } },
        { "CreateRoom", setter(&C::browser, &BrowserControls::createRoom),
            [=](Player& p) { return browser(p).createButton().isEnabled(); } },
        { "MenuStart", setter(&C::game, &GameControls::menuStart), fileItem(FileItem::StartStop) },
        { "MenuPause", setter(&C::game, &GameControls::menuPause), fileItem(FileItem::PauseResume) },
        { "MenuGameMode", setter(&C::game, &GameControls::menuGameMode), fileItem(FileItem::GameMode) },
        { "MenuStartVote", setter(&C::lobby, &LobbyControls::menuStartVote),
            [](Player& p) { return p.program->chatMenus().startVoteItem().isEnabled(); } },
        { "MenuRoomBrowser", setter(&C::browser, &BrowserControls::menuRoomBrowser),
            [](Player& p) { return p.program->chatMenus().roomBrowserItem().isEnabled(); } },
        { "BlockRatioControls", setter(&C::game, &GameControls::blockRatioControls),
            [](Player& p) { return p.window().blockRatioFramesEnabled(); } },
        { "MenuSpec", setter(&C::lobby, &LobbyControls::menuSpec),
            [](Player& p) { return p.program->chatMenus().spectatorMenu().isEnabled(); } },
        { "MenuSpectate", setter(&C::lobby, &LobbyControls::menuSpectate),
            listItem([](Items i) -> QAction& { return i.spectate; }) },
        { "MenuKickPlayer", setter(&C::lobby, &LobbyControls::menuKickPlayer),
            listItem([](Items i) -> QAction& { return i.kickPlayer; }) },
        { "MenuBanPlayer", setter(&C::lobby, &LobbyControls::menuBanPlayer),
            listItem([](Items i) -> QAction& { return i.banPlayer; }) },
        { "MenuPlayerMove", setter(&C::lobby, &LobbyControls::menuPlayerMove),
            listItem([](Items i) -> QAction& { return i.movePlayer; }) },
        { "MenuKickSpec", setter(&C::lobby, &LobbyControls::menuKickSpec),
            listItem([](Items i) -> QAction& { return i.kickSpectator; }) },
        { "MenuBanSpec", setter(&C::lobby, &LobbyControls::menuBanSpec),
            listItem([](Items i) -> QAction& { return i.banSpectator; }) },
        { "MenuSpecMove", setter(&C::lobby, &LobbyControls::menuSpecMove),
            listItem([](Items i) -> QAction& { return i.moveSpectator; }) },
    };
}

// The fixture exposes each interface the client talks to, all reached through the one program of
// the player rig, so a test can call the client-facing side and read the widgets of the same
// window.
struct WindowClientViewTest : ::testing::Test {
    WindowClientView& view() { return player.program->clientView(); }
    WindowChatView& chatView() { return player.program->chatView(); }
    NetBoardsView& boardsView() { return player.program->netBoards(); }
    RoomListView& roomListView() { return player.program->roomBrowsing().browser(); }
    ChatRoomsView& roomsView() { return player.program->roomsView(); }
    WindowControls& controls() { return player.program->controls(); }
    FieldsPage& fields() { return player.window().fieldsPage(); }
    NetDoors& doors() { return player.program->core().netDoors(); }
    OpponentBoards& boards() { return player.program->client().game().boards(); }

    // One player named "Ann" with its own program and window, built afresh for each test.
    Player player{ "Ann" };
};

// Each flag in turn is off while all the others are on, then on again: only its own widget
// follows. The connect button has no flag: it stays as it is. "Join Game" also needs a free spot
// selected while connected, which a program without a server never has: the chat page's menus'
// test shows it.
TEST_F(WindowClientViewTest, EveryControlReachesItsOwnWidgetOnly)
{
    const std::vector<ControlCase> cases = controlCases();
    QPushButton& connect = player.window().connectPage().connectButton();
    // controlsFor on default facts gives the baseline; every flag with a case is then forced on so
    // that one flag off stands out.
    ClientControls all = controlsFor(ControlFacts{});
    for (const ControlCase& c : cases)
        c.set(all, true);
    // menuJoinGame has no case of its own; it is switched on with the rest so the baseline holds
    // no flag off.
    all.lobby.menuJoinGame = true;
    controls().show(all);
    for (const ControlCase& off : cases) {
        SCOPED_TRACE(off.name);
        // A copy of the all-on value with exactly one flag cleared.
        ClientControls one = all;
        off.set(one, false);
        controls().show(one);
        for (const ControlCase& c : cases)
            EXPECT_EQ(c.enabled(player), &c != &off) << c.name;
        // The connect button has no flag, so it stays enabled through every show.
        EXPECT_TRUE(connect.isEnabled());
        // Showing all flags on again must re-enable the widget, proving show writes true as well
        // as false.
        controls().show(all);
        EXPECT_TRUE(off.enabled(player));
    }
}

TEST_F(WindowClientViewTest, CaptionsReachTheirOwnButtons)
{
    ChatPage& chat = player.window().chatPage();
    QPushButton& connect = player.window().connectPage().connectButton();
    // Texts are captured before the show so the checks below can tell a caption left alone from
    // one overwritten.
    const QString joinText = chat.joinGameButton().text();
    const QString spectateText = chat.spectateButton().text();
    const QString roomBrowserText = chat.roomBrowserButton().text();
    // Only connectCaption, startCaption and pauseCaption are changed; every other field stays as
    // controlsFor gives it.
    ClientControls captioned = controlsFor(ControlFacts{});
    captioned.connect.connectCaption = "Disconnect";
    captioned.game.startCaption = "Stop Game";
    captioned.game.pauseCaption = "Unpause Game";
    controls().show(captioned);
    EXPECT_EQ(connect.text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(chat.startGameButton().text(), QStringLiteral("Stop Game"));
    EXPECT_EQ(chat.pauseGameButton().text(), QStringLiteral("Unpause Game"));

    // Controls without a caption of their own keep theirs.
    EXPECT_EQ(chat.joinGameButton().text(), joinText);
    EXPECT_EQ(chat.spectateButton().text(), spectateText);
    EXPECT_EQ(chat.roomBrowserButton().text(), roomBrowserText);
}

// Board 0 is the big field's name label, boards 1..5 the opponents'; nothing else is written.
TEST_F(WindowClientViewTest, EverySpotLabelReachesItsOwnLabel)
{
    // Player 2's name label is read before the writes so any spill into it shows.
    const QString player2 = fields().nameLabel(2).text();
    // Boards -1 and 6 lie outside 0..5 and are written too; board 3, for example, gets "4. P3",
    // and the out-of-range writes must overwrite none of the labels checked below.
    for (int board = -1; board <= 6; ++board)
        view().setSpotLabel(Board{ board }, std::to_string(board + 1) + ". P" + std::to_string(board));
    // Board 0 lands on player 1's name label of the big field.
    EXPECT_EQ(fields().nameLabel(1).text(), QStringLiteral("1. P0"));
    for (int board = 1; board <= 5; ++board)
        EXPECT_EQ(fields().internetName(board).text(), QStringLiteral("%1. P%2").arg(board + 1).arg(board))
            << board;
    EXPECT_EQ(fields().nameLabel(2).text(), player2) << "player 2's label is no spot's";
}

TEST_F(WindowClientViewTest, ListsTheActiveLevelAndTheCaptionReachTheirWidgets)
{
    ChatPage& chat = player.window().chatPage();
    // Collects the rows of a list widget in display order.
    auto texts = [](QListWidget& list) {
        QStringList out;
        for (int row = 0; row < list.count(); ++row)
            out << list.item(row)->text();
        return out;
    };
    // Both lists are replaced in one call each, and the rows must appear in the order given.
    view().setPlayerList({ "1. Ann", "2. (Not Playing)" });
    view().setSpectatorList({ "Bob", "Cy", "Dee" });
    EXPECT_EQ(texts(chat.playerList()), (QStringList{ "1. Ann", "2. (Not Playing)" }));
    EXPECT_EQ(texts(chat.spectatorList()), (QStringList{ "Bob", "Cy", "Dee" }));

    // The active-level label of player 1 is driven by the view; player 2's is the control for
    // spill.
    QLabel& activeLevel = fields().label(LabelId::ActiveLevel, 1);
    QLabel& secondActiveLevel = fields().label(LabelId::ActiveLevel, 2);
    // The sequence true, false, true checks both directions and that showing again after hiding
    // works.
    for (bool visible : { true, false, true }) {
        // Player 2's visibility is captured each round so the check below compares with its own
        // state just before the call.
        const bool second = secondActiveLevel.isVisibleTo(&player.window());
        view().showActiveLevel(visible);
        // isVisibleTo the window checks the widget's own hidden flags against the window, so it
        // holds without the window being on screen.
        EXPECT_EQ(activeLevel.isVisibleTo(&player.window()), visible);
        EXPECT_EQ(secondActiveLevel.isVisibleTo(&player.window()), second) << "player 2's is the engine's";
    }

    // The caption and the pages are the window's own.
    WindowCaption& caption = player.window();
    caption.setCaption("Kalvon - on air");
    EXPECT_EQ(player.window().windowTitle(), QStringLiteral("Kalvon - on air"));
    // The caption set must read back both as the window title and through caption().
    EXPECT_EQ(player.window().caption(), QStringLiteral("Kalvon - on air"));

    ClientPages& pages = player.window();
    pages.ShowFieldScreen();
    // shownScreen reports the kFieldScreen and kChatScreen values while CurrentScreen reports the
    // Screen enum; both must agree after each switch.
    EXPECT_EQ(pages.shownScreen(), kFieldScreen);
    EXPECT_EQ(player.window().CurrentScreen(), Screen::Fields);
    pages.ShowChatScreen();
    EXPECT_EQ(pages.shownScreen(), kChatScreen);
    EXPECT_EQ(player.window().CurrentScreen(), Screen::Chat);
}

// COLORREF order: R + 256 G + 65536 B.
QColor colourOfRef(int32_t ref)
{
    // The low byte is red, the next green, the next blue, and the top byte is dropped: 0x050320
    // gives red 0x20, green 0x03, blue 0x05.
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// The runs of a box: text and colour of each fragment, and its weight.
struct Shown {
    // One run as shown in a box.
    QString text;
    QColor colour;
    // True only when the fragment's weight equals QFont::Bold exactly.
    bool bold = false;
};
// Walks every block and every fragment within it, so two differently formatted runs on one line
// show as two entries, and one uniform run gives exactly one.
std::vector<Shown> fragments(QPlainTextEdit& box)
{
    std::vector<Shown> out;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The colour is the foreground brush's colour of the fragment's character format.
            out.push_back({ fragment.text(), fragment.charFormat().foreground().color(),
                fragment.charFormat().fontWeight() == QFont::Bold });
        }
    }
    return out;
}

// Every colour gets a value of its own, so a run in another colour's value shows.
TEST_F(WindowClientViewTest, EveryChatColourColoursItsOwnRuns)
{
    // The program's chat options are written in place through the pointers below, so the view
    // reads the values set here.
    ChatOptions& chat = player.program->options().chat;
    // Pairs each ChatColour with the option field it should read; a colour wired to another field
    // would show that field's value.
    const std::pair<ChatColour, int32_t*> colours[] = {
        { ChatColour::Normal, &chat.normal },
        { ChatColour::Player, &chat.player },
        { ChatColour::Server, &chat.server },
        { ChatColour::Client, &chat.client },
        { ChatColour::Other, &chat.other },
        { ChatColour::Action, &chat.action },
        { ChatColour::Team, &chat.team },
        { ChatColour::Vote, &chat.vote },
        { ChatColour::Stat, &chat.stat },
        { ChatColour::SendMsg, &chat.sendmsg },
        { ChatColour::RecvMsg, &chat.recvmsg },
        { ChatColour::SpecialGood, &chat.specialgood },
        { ChatColour::SpecialBad, &chat.specialbad },
        { ChatColour::SpecialTarget, &chat.specialtarget },
        { ChatColour::SpecialUser, &chat.specialuser },
    };
    // The red byte 0x10 * (i + 1) differs for each of the 15 rows, so every value is distinct: i =
    // 1 gives 0x20 + 0x300 + 0x050000 = 0x050320, and i = 2 gives 0x30 + 0x600 + 0x0A0000 =
    // 0x0A0630.
    for (size_t i = 0; i < std::size(colours); ++i)
        *colours[i].second = int32_t(0x10 * (i + 1) + 0x0300 * i + 0x050000 * (i % 3));

    QPlainTextEdit& chatBox = player.window().chatPage().chatBox();
    QPlainTextEdit& specialsLog = fields().specialsLog();
    for (size_t i = 0; i < std::size(colours); ++i) {
        const auto& [colour, value] = colours[i];
        SCOPED_TRACE(int(colour));
        // Both boxes start empty each round; clearChat is joined by clearing the specials log by
        // hand, so exactly one fragment can remain after the write.
        chatView().clearChat();
        specialsLog.clear();
        // Even rows are bold and odd rows plain, so the weight is checked both ways.
        const bool bold = i % 2 == 0;
        // This one call must reach the chat page's box, the fields page's specials log and the
        // chat buffer.
        chatView().AddChatText("run " + std::to_string(i), bold, colour);
        for (QPlainTextEdit* box : { &chatBox, &specialsLog }) {
            const std::vector<Shown> shown = fragments(*box);
            // ASSERT ends this round if the run split or vanished, since shown[0] would otherwise
            // be out of range.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, QStringLiteral("run %1").arg(i));
            // The run's colour is compared with the decoded option value, so a run coloured from
            // another colour's field fails here.
            EXPECT_EQ(shown[0].colour, colourOfRef(*value)) << "[Chat Options] value " << *value;
            EXPECT_EQ(shown[0].bold, bold);
        }
        // The buffer keeps the raw option value as an integer, not a QColor.
        EXPECT_EQ(chatView().chatBuffer().runs(),
            (std::vector<ChatBufferRun>{ { "run " + std::to_string(i), bold, *value } }));
    }
}

TEST_F(WindowClientViewTest, ChatLineBreaksAndClearing)
{
    chatView().clearChat();
    // Each of "\r\n", a lone "\r" and a lone "\n" becomes one line break in the box, giving
    // "\none\ntwo\nthree", while the buffer keeps the text exactly as sent.
    chatView().AddChatText("\r\none\rtwo\nthree", false, ChatColour::Normal);
    QPlainTextEdit& chatBox = player.window().chatPage().chatBox();
    EXPECT_EQ(chatBox.toPlainText(), QStringLiteral("\none\ntwo\nthree"));
    EXPECT_EQ(chatView().chatBuffer().text(), "\r\none\rtwo\nthree");
    // clearChat must empty both the box and the buffer's runs.
    chatView().clearChat();
    EXPECT_EQ(chatBox.toPlainText(), QString());
    EXPECT_TRUE(chatView().chatBuffer().runs().empty());
}

// A door's state in one comparable value.
std::tuple<bool, bool, bool, int> doorOf(const NetDoor& door)
{
    // Packs Open, Opening, Closing and Row into a tuple so EXPECT_EQ compares all four at once.
    return { door.Open, door.Opening, door.Closing, door.Row };
}

// Each board call moves the door or the cells of its own board and of no other.
TEST_F(WindowClientViewTest, EveryBoardCallReachesItsOwnBoard)
{
    player.program->options().graphics.door = 1;
    // Each board in turn is the one driven while the four others must not move.
    for (int board = 1; board <= 5; ++board) {
        SCOPED_TRACE(board);
        // All five boards are out of use first, so every round starts from the same state.
        for (int other = 1; other <= 5; ++other)
            boardsView().setBoardInUse(other, false);
        // Compares every other board's door with a snapshot taken before the call under test.
        auto othersAsBefore = [&](const NetDoors& before) {
            for (int other = 1; other <= 5; ++other) {
                if (other != board) {
                    EXPECT_EQ(doorOf(doors()[size_t(other)]), doorOf(before[size_t(other)])) << other;
                }
            }
        };

        // A copy of the doors, so later changes to the live doors do not reach the snapshot.
        NetDoors before = doors();
        boardsView().setBoardInUse(board, true);
        EXPECT_TRUE(doors()[size_t(board)].Open);
        othersAsBefore(before);

        before = doors();
        // No game runs, so the lost-field animation shuts the door at once instead of animating
        // it.
        boardsView().StartLostFieldAnimation(board);
        EXPECT_FALSE(doors()[size_t(board)].Open) << "no game runs: shut at once";
        othersAsBefore(before);

        before = doors();
        boardsView().ResetLostFieldAnimation(board);
        // Only a change of the door's state is required, not a particular step of the opening.
        EXPECT_NE(doorOf(doors()[size_t(board)]), doorOf(before[size_t(board)])) << "the door opens";
        othersAsBefore(before);

        // The door is put mid-close by hand, closing at row 10, so finishing the animation has
        // something to complete.
        doors()[size_t(board)].Open = false;
        doors()[size_t(board)].Opening = false;
        doors()[size_t(board)].Closing = true;
        doors()[size_t(board)].Row = 10;
        before = doors();
        boardsView().finishLostFieldAnimation(board);
        EXPECT_TRUE(doors()[size_t(board)].isClosed());
        othersAsBefore(before);

        // The lost player's fill and the winner's picture on this board's cells only.
        boardsView().setBoardInUse(board, true);
        // All five cell tables are cleared and then copied, so the fill below must change only
        // this board's occupied table.
        for (int b = 1; b <= 5; ++b)
            boards().clearCells(b);
        const OpponentBoards emptied = boards();
        boardsView().FillLostFieldRandom(board);
        for (int b = 1; b <= 5; ++b)
            EXPECT_EQ(
                boards().InetFieldOccupied[size_t(b)] != emptied.InetFieldOccupied[size_t(b)], b == board)
                << "fill, board " << b;
        // ResetNetBoard must set the won flag of this board alone.
        boardsView().ResetNetBoard(board);
        for (int b = 1; b <= 5; ++b)
            EXPECT_EQ(boards().NetBoardWon[size_t(b)], b == board) << "won, board " << b;
        // Cleared by hand so the next round's check of all five boards starts from false.
        boards().NetBoardWon[size_t(board)] = false;
    }
}

// The board pictures of boards 1..5 as shown.
std::vector<QImage> boardPictures(FieldsPage& fields)
{
    std::vector<QImage> pictures;
    for (int board = 1; board <= 5; ++board) {
        // A board without a surface yields a null picture.
        const Surface* shown = fields.internetField(board).surface();
        // QImage::copy makes a deep copy, so later drawing does not change the snapshot.
        pictures.push_back(shown ? shown->image().copy() : QImage());
    }
    return pictures;
}

// A full board's cells reach its own picture only through its own update and redraw; its
// background is drawn into its own picture only.
TEST_F(WindowClientViewTest, EveryBoardsCellsAndBackgroundReachItsOwnPicture)
{
    player.window().ShowFieldScreen();
    for (int board = 1; board <= 5; ++board) {
        SCOPED_TRACE(board);
        // Every board is cleared, put in use, updated and drawn, so all five pictures start from
        // the same empty state.
        for (int b = 1; b <= 5; ++b) {
            boards().clearCells(b);
            boardsView().setBoardInUse(b, true);
            boardsView().UpdateInternetFieldBlocks(b);
            boardsView().DrawNetPlayerField(b);
        }
        const std::vector<QImage> empty = boardPictures(fields());
        // A null picture here would make the comparisons below meaningless for this board.
        ASSERT_FALSE(empty[size_t(board - 1)].isNull());
        // Every column of this board is marked occupied and given colour index 3, changing only
        // this board's tables.
        for (auto& column : boards().InetFieldOccupied[size_t(board)])
            column.fill(kCellOccupied);
        for (auto& column : boards().InetFieldColor[size_t(board)])
            column.fill(3);
        // The update carries the tables into the board's cells and the draw paints them; the
        // picture must change only after both.
        boardsView().UpdateInternetFieldBlocks(board);
        boardsView().DrawNetPlayerField(board);
        const std::vector<QImage> filled = boardPictures(fields());
        for (int b = 1; b <= 5; ++b)
            EXPECT_EQ(filled[size_t(b - 1)] != empty[size_t(b - 1)], b == board) << "cells, board " << b;

        // The background drawn over the filled board must change this board's picture and no
        // other.
        boardsView().DrawNetPlayerBackground(board);
        const std::vector<QImage> background = boardPictures(fields());
        for (int b = 1; b <= 5; ++b)
            EXPECT_EQ(background[size_t(b - 1)] != filled[size_t(b - 1)], b == board)
                << "background, board " << b;
    }
}

TEST_F(WindowClientViewTest, ErrorsGoToTheErrorBox)
{
    // Earlier dialog calls are cleared so the count below counts only this error.
    player.dialogs.calls.clear();
    bool closed = false;
    // The callback must run once the error box is gone; waitFor returns false if closed never
    // turns true.
    chatView().showError("You need to enter a room to join!", [&] { closed = true; });
    EXPECT_TRUE(testing::waitFor([&] { return closed; })) << "the client hears when the box is gone";
    // Exactly one dialog, carrying the text as given, the title "Error" and the critical icon.
    ASSERT_EQ(player.dialogs.calls.size(), 1u);
    EXPECT_EQ(player.dialogs.calls[0].text, "You need to enter a room to join!");
    EXPECT_EQ(player.dialogs.calls[0].title, "Error");
    EXPECT_EQ(player.dialogs.calls[0].icon, MessageIcon::Critical);
}

// The room calls reach the room browser, the password box and the chat page.
TEST_F(WindowClientViewTest, RoomCallsReachTheRoomBrowser)
{
    RoomBrowserPanel& browser = player.program->roomBrowsing().browser();
    ChatPage& chat = player.window().chatPage();
    // The browser is opened first so the list calls land on its panel.
    player.program->roomBrowsing().openRoomBrowser();
    // The list is cleared first so the three adds give exactly three rows in order.
    roomListView().clearRoomList();
    for (const char* room : { "lobby", "vault", "speedway" })
        roomListView().addRoom(room);
    ASSERT_EQ(browser.roomList().count(), 3);
    // Row 2 is the third room added.
    EXPECT_EQ(browser.roomList().item(2)->text(), QStringLiteral("speedway"));
    // selectRoom takes a zero-based row, so 1 selects "vault".
    roomListView().selectRoom(1);
    EXPECT_EQ(browser.roomList().currentRow(), 1);
    roomListView().setRoomsCaption("Rooms - 3");
    EXPECT_EQ(browser.roomsCaption(), QStringLiteral("Rooms - 3"));
    roomListView().clearRoomList();
    EXPECT_EQ(browser.roomList().count(), 0);

    // The password box is created with the room's name in its prompt.
    roomsView().askRoomPassword("vault");
    ASSERT_NE(roomsView().passwordBox(), nullptr);
    EXPECT_EQ(roomsView().passwordBox()->labelText(), QStringLiteral("Enter password for room 'vault':"));
    // Closing must leave passwordBox null, not merely hidden.
    roomsView().closeRoomPassword();
    EXPECT_EQ(roomsView().passwordBox(), nullptr);

    // showChatBox hides the room list panel and brings the chat box back.
    roomsView().showChatBox();
    EXPECT_FALSE(chat.roomListPanel().isVisibleTo(&player.window()));
    EXPECT_TRUE(chat.chatBox().isVisibleTo(&player.window()));
}

// Being placed in a room brings the chat box back in the place of whichever panel of the chat
// page was up: the room browser, the room creation or the rule vote.
TEST_F(WindowClientViewTest, ThePlaceInARoomBringsTheChatBackOverEveryPanel)
{
    ChatPage& chat = player.window().chatPage();
    const std::pair<const char*, QWidget*> panels[] = {
        { "room browser", &chat.roomListPanel() },
        { "room creation", &chat.roomCreationPanel() },
        { "rule vote", &chat.votePanel() },
    };
    // Visibility is checked against the window, so the checks hold without the window on screen.
    auto shown = [&](QWidget& widget) { return widget.isVisibleTo(&player.window()); };
    for (const auto& [name, panel] : panels) {
        SCOPED_TRACE(name);
        // Each panel in turn is put up with the chat box hidden, then showChatBox must swap them
        // back.
        chat.chatBox().hide();
        panel->show();
        roomsView().showChatBox();
        EXPECT_FALSE(shown(*panel));
        EXPECT_TRUE(shown(chat.chatBox()));
    }
}

} // namespace
} // namespace kalvon
