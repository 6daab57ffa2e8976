// Internet play as the game core meets it, on the real client, built-in server and renderer:
// each request and in-game message leaves the client as its own message with its arguments;
// the engine's reports and pause reach the client, or the server this program hosts; the
// roster answers per slot, the board markers per board; the server's procedures take the
// sender as given.

#include "fakeserver.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "support/game/networkedgame.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

struct InternetSeams : ::testing::Test {
    // The client connected to the fake server, its hello taken; player 1 in `mySpot` (0
    // watches) with Bob (2) in spot 1, Cy (3) in spot 3, Dee (4) in spot 5 and Eve (5) in spot 6.
    void connectAndSeat(int mySpot)
    {
        game.client.connectButtonClicked("Ann", "", server.address());
        ASSERT_TRUE(server.accept());
        ASSERT_TRUE(server.nextLine()) << "the hello";
        toClient::Welcome welcome{ PlayerIndex{ 1 }, {}, false };
        welcome.holders.fill(kNoPlayer);
        for (const auto& [spot, holder] : kHolders)
            welcome.holders[size_t(spot)] = PlayerIndex{ holder };
        server.sendLine(encode(toClient::PlayerInfo{ PlayerIndex{ 2 }, "Bob", "\r" }));
        server.sendLine(encode(toClient::PlayerInfo{ PlayerIndex{ 3 }, "Cy", "\r" }));
        server.sendLine(encode(toClient::PlayerInfo{ PlayerIndex{ 4 }, "Dee", "\r" }));
        server.sendLine(encode(toClient::PlayerInfo{ PlayerIndex{ 5 }, "Eve", "\r" }));
        server.sendLine(encode(welcome));
        if (mySpot > 0)
            server.sendLine(encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ mySpot } }));
        ASSERT_TRUE(server.linesUntil(encode(toServer::RequestSettings{})));
        const ClientRoster& roster = game.client.roster();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return roster.spotPlayer(Spot{ 6 }).value() == 5
                    && (mySpot == 0 || roster.MySpot().value() == mySpot);
            },
            kEventWaitMs));
        server.clear();
    }
    // The program's own server started on a port the system picks, and its client joined to
    // it; false when either failed.
    bool hostAndJoin()
    {
        game.hostOptions.maxClients = "6";
        if (!game.server.startOnAnyPort())
            return false;
        game.client.connectButtonClicked(
            "Ann", "", "127.0.0.1:" + std::to_string(game.server.listeningPort()));
        return QTest::qWaitFor([&] { return game.client.MyIndex().value() > 0; }, kEventWaitMs);
    }
    // The next message the client sent, decoded.
    std::optional<toServer::Message> nextMessage()
    {
        const std::optional<Bytes> line = server.nextLine();
        return line ? toServer::decode(*line) : std::nullopt;
    }

    static constexpr std::pair<int, int> kHolders[] = { { 1, 2 }, { 3, 3 }, { 5, 4 }, { 6, 5 } };
    FakeServer server;
    NetworkedGame game;
    ClientRequests& requests = game.client.game();
    ClientSession& session = game.client;
    HostedGame& hosted = game.server;
};

} // namespace

TEST_F(InternetSeams, RequestsAndInGameMessagesLeaveAsTheirOwnMessages)
{
    connectAndSeat(2);
    EXPECT_TRUE(session.Connected());
    EngineNetwork& net = game.client.game();
    struct Case {
        const char* what;
        std::function<void()> call;
        toServer::Message sent;
        bool argumentsToo = true;
    };
    const Case cases[] = {
        { "requestStartGame", [&] { requests.requestStartGame(); }, toServer::StartGame{} },
        { "requestStopGame", [&] { requests.requestStopGame(); }, toServer::StopGame{} },
        { "sendPauseGame", [&] { requests.sendPauseGame(); }, toServer::PauseGame{} },
        { "sendResumeGame", [&] { requests.sendResumeGame(); }, toServer::ResumeGame{} },
        // The engine's pause in internet play, on a program that does not host.
        { "the engine's pause", [&] { game.rig.core.engine().PauseGame(); }, toServer::PauseGame{} },
        { "the engine's resume", [&] { game.rig.core.engine().ResumeGame(); }, toServer::ResumeGame{} },
        { "sendPlayerLost", [&] { net.sendPlayerLost(); }, toServer::PlayerLost{} },
        { "addLinesToAll 1", [&] { net.addLinesToAll(1); }, toServer::LinesToAll{ 1 } },
        { "addLinesToAll 4", [&] { net.addLinesToAll(4); }, toServer::LinesToAll{ 4 } },
        { "SendFieldUpdate", [&] { net.SendFieldUpdate(); }, toServer::FieldUpdate{}, false },
        // Last: after it the client reads nothing more from the server.
        { "leaveServer", [&] { session.leaveServer(); }, toServer::Quit{} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        const std::optional<toServer::Message> sent = nextMessage();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->index(), c.sent.index());
        if (c.argumentsToo) {
            EXPECT_EQ(*sent, c.sent);
        }
    }
}

TEST_F(InternetSeams, OwnPlayerDeadIsMarkedOnTheOwnRecordOnly)
{
    connectAndSeat(2);
    EngineNetwork& net = game.client.game();
    net.MarkMyPlayerDead();
    const ClientRoster& roster = game.client.roster();
    for (int index = 1; index <= 5; ++index) {
        ASSERT_NE(roster.player(PlayerIndex{ index }), nullptr) << index;
        EXPECT_EQ(roster.player(PlayerIndex{ index })->Dead, index == 1) << index;
    }
}

// The core's engine reports to the client it is wired to: its own player's loss marks the own
// record dead and tells the server.
TEST_F(InternetSeams, TheEnginesReportsReachTheClient)
{
    connectAndSeat(2);
    game.rig.state().GameActive = true;
    game.rig.core.engine().PlayerLost(1);
    const std::optional<toServer::Message> sent = nextMessage();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, toServer::Message{ toServer::PlayerLost{} });
    ASSERT_NE(game.client.roster().player(PlayerIndex{ 1 }), nullptr);
    EXPECT_TRUE(game.client.roster().player(PlayerIndex{ 1 })->Dead);
}

// The roster's answers for every slot: who holds it and which board shows it, seen from the
// own spot 2 and from the spectators.
TEST_F(InternetSeams, RosterAnswersPerSlot)
{
    struct Case {
        int mySpot;
        std::array<int, 7> boards; // [slot 1..6]
    };
    for (const Case& c : { Case{ 2, { 0, 1, 0, 2, 3, 4, 5 } }, Case{ 0, { 0, 0, 1, 2, 3, 4, 5 } } }) {
        SCOPED_TRACE(c.mySpot);
        connectAndSeat(c.mySpot);
        const ClientRoster& roster = game.client.roster();
        if (c.mySpot > 0) {
            EXPECT_EQ(roster.MySpot().value(), c.mySpot);
        } else {
            EXPECT_LE(roster.MySpot().value(), 0);
        }
        EXPECT_EQ(roster.Spectating(), c.mySpot == 0);
        std::array<int, 7> players{};
        players.fill(-1);
        for (const auto& [spot, holder] : kHolders)
            players[size_t(spot)] = holder;
        if (c.mySpot > 0)
            players[size_t(c.mySpot)] = 1;
        for (int slot = 1; slot <= 6; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(roster.spotPlayer(Spot{ slot }).value(), players[size_t(slot)]);
            EXPECT_EQ(roster.boardOf(Spot{ slot }).value_or(Board{ 0 }).value(), c.boards[size_t(slot)]);
        }
        game.client.disconnectFromServer();
    }
}

// The team named over the local field is read from the client's roster as it changes: the
// spot-1 player's while this client watches, its own once it plays.
TEST_F(InternetSeams, TheLocalFieldNamesTheTeamTheRosterHolds)
{
    const FieldTeams& teams = game.drawn.teams;
    EXPECT_EQ(fieldTeamName(teams), std::nullopt) << "offline nobody has a team";

    connectAndSeat(0);
    EXPECT_EQ(fieldTeamName(teams), std::nullopt) << "Bob, in spot 1, plays alone";
    server.sendLine(encode(toClient::TeamChanged{ PlayerIndex{ 2 }, "Blues" }));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return fieldTeamName(teams) == std::optional<Bytes>("Blues"); }, kEventWaitMs))
        << "a spectator sees the team of spot 1";
    game.client.disconnectFromServer();

    connectAndSeat(2);
    game.client.lobby().applyTeam("Reds");
    EXPECT_EQ(fieldTeamName(teams), std::optional<Bytes>("Reds")) << "a player sees the own team";
}

// The Flash Screen marker of every board, each shown by its own board's update only.
TEST_F(InternetSeams, BoardMarkersPerBoard)
{
    OpponentBoardMarkers& markers = game.renderer;
    OpponentBoards& boards = game.client.game().boards();
    for (int board = 1; board <= 5; ++board) {
        boards.InetFieldOccupied[size_t(board)][11][0] = kCellEmpty;
        boards.NetFlashActive[size_t(board)] = true;
    }
    for (int board : { 0, 6 })
        markers.UpdateNetBoardMarkers(board);
    for (int board = 1; board <= 5; ++board) {
        SCOPED_TRACE(board);
        markers.UpdateNetBoardMarkers(board);
        for (int b = 1; b <= 5; ++b) {
            const std::optional<DrawingLibrary::CellState> cell = game.library.internetCell(b - 1, 11, 0);
            EXPECT_EQ(cell && cell->occupied && cell->code == 15, b <= board) << "board " << b;
        }
    }
}

// The built-in server's procedures with the sender as given: the host (-1) controls the game,
// a client outside spot 1 does not.
TEST_F(InternetSeams, TheServersProceduresTakeTheSenderAsGiven)
{
    EXPECT_FALSE(hosted.isRunning());
    EXPECT_FALSE(session.Connected());
    ASSERT_TRUE(hostAndJoin()) << ::testing::PrintToString(game.serverDialogs.messages());
    EXPECT_TRUE(hosted.isRunning());
    EXPECT_TRUE(session.Connected());
    const int me = game.client.MyIndex().value();
    auto chatHas = [&](const std::string& text) { return game.view.chatText().find(text) != Bytes::npos; };

    // Nobody plays: the host hears it, the client's attempt is not its to make.
    hosted.ServerStartGame(PlayerIndex{ me });
    hosted.ServerStartGame(kHostSender);
    EXPECT_EQ(game.serverDialogs.messages(), std::vector<Bytes>{ "No players available, can't start game!" });

    hosted.ServerMsgPause(PlayerIndex{ me });
    hosted.ServerMsgPause(kHostSender);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chatHas("*** Server paused game."); }, kEventWaitMs));
    hosted.ServerMsgResume(PlayerIndex{ me });
    hosted.ServerMsgResume(kHostSender);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chatHas("*** Server unpaused game."); }, kEventWaitMs));
    const std::vector<Bytes> lines = game.view.chatLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** Server paused game."), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** Server unpaused game."), 1);

    game.client.lobby().takeSpot(Spot{ 2 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.client.roster().MySpot().value() == 2; }, kEventWaitMs));
    hosted.ServerStartGame(PlayerIndex{ me });
    EXPECT_FALSE(game.server.GameRunning()) << "spot 2 does not start games";
    hosted.ServerStartGame(kHostSender);
    EXPECT_TRUE(game.server.GameRunning());
    hosted.ServerStopGame();
    EXPECT_FALSE(game.server.GameRunning());
    game.client.disconnectFromServer();
    game.server.StopServer();
    EXPECT_FALSE(hosted.isRunning());
}

// The engine's pause in internet play on a program that hosts: its own server pauses the game
// for everyone, as the host, and resumes it.
TEST_F(InternetSeams, TheEnginesPauseOnTheHostPausesItsOwnServer)
{
    ASSERT_TRUE(hostAndJoin()) << ::testing::PrintToString(game.serverDialogs.messages());
    auto chatHas = [&](const std::string& text) { return game.view.chatText().find(text) != Bytes::npos; };

    game.rig.core.engine().PauseGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chatHas("*** Server paused game."); }, kEventWaitMs));
    game.rig.core.engine().ResumeGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chatHas("*** Server unpaused game."); }, kEventWaitMs));
    game.client.disconnectFromServer();
    game.server.StopServer();
}
