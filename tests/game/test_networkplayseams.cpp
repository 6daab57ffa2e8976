// Internet play as the game core meets it, on the real client, built-in server, view and
// renderer: each request and in-game message reaches the client's method of that name and
// leaves as its own message with its arguments; the roster answers are per slot, the remote
// effects per board and effect, the board drawing per board; the server's answers are its own.

#include "fakeserver.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "support/game/networkedgame.h"

#include <QTcpServer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

struct NetworkPlaySeams : ::testing::Test {
    // The client connected to the fake server, its hello taken; player 1 in `mySpot` (0
    // watches) with Bob (2) in spot 1, Cy (3) in spot 3, Dee (4) in spot 5 and Eve (5) in spot 6.
    void connectAndSeat(int mySpot)
    {
        game.client.connectButtonClicked("Ann", "", server.address());
        ASSERT_TRUE(server.accept());
        ASSERT_TRUE(server.nextLine()) << "the hello";
        toClient::Welcome welcome{ 1, {}, false };
        welcome.holders.fill(-1);
        for (const auto& [spot, holder] : kHolders)
            welcome.holders[size_t(spot)] = holder;
        server.sendLine(encode(toClient::PlayerInfo{ 2, "Bob", "\r" }));
        server.sendLine(encode(toClient::PlayerInfo{ 3, "Cy", "\r" }));
        server.sendLine(encode(toClient::PlayerInfo{ 4, "Dee", "\r" }));
        server.sendLine(encode(toClient::PlayerInfo{ 5, "Eve", "\r" }));
        server.sendLine(encode(welcome));
        if (mySpot > 0)
            server.sendLine(encode(toClient::SpotChanged{ 1, mySpot }));
        ASSERT_TRUE(server.linesUntil(encode(toServer::RequestSettings{})));
        const ClientRoster& roster = game.client.roster();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return roster.spotPlayer(6) == 5 && (mySpot == 0 || roster.MySpot == mySpot); },
            kEventWaitMs));
        server.clear();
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
    InternetPlay& play = game.network;
};

} // namespace

TEST_F(NetworkPlaySeams, RequestsAndInGameMessagesLeaveAsTheirOwnMessages)
{
    connectAndSeat(2);
    EXPECT_TRUE(play.Connected());
    struct Case {
        const char* what;
        std::function<void(InternetPlay&)> call;
        toServer::Message sent;
        bool argumentsToo = true;
    };
    const Case cases[] = {
        { "requestStartGame", [](InternetPlay& p) { p.requestStartGame(); }, toServer::StartGame{} },
        { "requestStopGame", [](InternetPlay& p) { p.requestStopGame(); }, toServer::StopGame{} },
        { "sendPauseGame", [](InternetPlay& p) { p.sendPauseGame(); }, toServer::PauseGame{} },
        { "sendResumeGame", [](InternetPlay& p) { p.sendResumeGame(); }, toServer::ResumeGame{} },
        { "sendPlayerLost", [](InternetPlay& p) { p.sendPlayerLost(); }, toServer::PlayerLost{} },
        { "addLinesToAll 1", [](InternetPlay& p) { p.addLinesToAll(1); }, toServer::LinesToAll{ 1 } },
        { "addLinesToAll 4", [](InternetPlay& p) { p.addLinesToAll(4); }, toServer::LinesToAll{ 4 } },
        { "SendFieldUpdate", [](InternetPlay& p) { p.SendFieldUpdate(); }, toServer::FieldUpdate{}, false },
        // Last: after it the client reads nothing more from the server.
        { "leaveServer", [](InternetPlay& p) { p.leaveServer(); }, toServer::Quit{} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call(play);
        const std::optional<toServer::Message> sent = nextMessage();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->index(), c.sent.index());
        if (c.argumentsToo) {
            EXPECT_EQ(*sent, c.sent);
        }
    }
}

TEST_F(NetworkPlaySeams, OwnPlayerDeadIsMarkedOnTheOwnRecordOnly)
{
    connectAndSeat(2);
    play.MarkMyPlayerDead();
    const ClientRoster& roster = game.client.roster();
    for (int index = 1; index <= 5; ++index) {
        ASSERT_NE(roster.player(index), nullptr) << index;
        EXPECT_EQ(roster.player(index)->Dead, index == 1) << index;
    }
}

// The roster's answers for every slot: who holds it and which board shows it, seen from the
// own spot 2 and from the spectators.
TEST_F(NetworkPlaySeams, RosterAnswersPerSlot)
{
    struct Case {
        int mySpot;
        std::array<int, 7> boards; // [slot 1..6]
    };
    for (const Case& c : { Case{ 2, { 0, 1, 0, 2, 3, 4, 5 } }, Case{ 0, { 0, 0, 1, 2, 3, 4, 5 } } }) {
        SCOPED_TRACE(c.mySpot);
        connectAndSeat(c.mySpot);
        if (c.mySpot > 0) {
            EXPECT_EQ(play.MySpot(), c.mySpot);
        } else {
            EXPECT_LE(play.MySpot(), 0);
        }
        EXPECT_EQ(play.Spectating(), c.mySpot == 0);
        std::array<int, 7> players{};
        players.fill(-1);
        for (const auto& [spot, holder] : kHolders)
            players[size_t(spot)] = holder;
        if (c.mySpot > 0)
            players[size_t(c.mySpot)] = 1;
        for (int slot = 1; slot <= 6; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(play.SpotPlayer(slot), players[size_t(slot)]);
            EXPECT_EQ(play.SpotBoard(slot), c.boards[size_t(slot)]);
        }
        game.client.disconnectFromServer();
    }
}

// Every board and every effect on its own: set, read, ended, with no other touched.
TEST_F(NetworkPlaySeams, RemoteEffectsPerBoardAndEffect)
{
    OpponentBoards& boards = game.client.game().boards();
    auto flags = [&] {
        std::vector<bool> out;
        for (int board = 1; board <= 5; ++board)
            for (auto active : { &OpponentBoards::NetFlashActive, &OpponentBoards::NetTremorActive,
                     &OpponentBoards::NetShieldActive })
                out.push_back((boards.*active)[size_t(board)]);
        return out;
    };
    const std::pair<RemoteEffect,
        std::pair<OpponentBoards::PerBoard<bool> OpponentBoards::*,
            OpponentBoards::PerBoard<int64_t> OpponentBoards::*>>
        effects[] = {
            { RemoteEffect::Flash, { &OpponentBoards::NetFlashActive, &OpponentBoards::NetFlashStart } },
            { RemoteEffect::Tremor, { &OpponentBoards::NetTremorActive, &OpponentBoards::NetTremorStart } },
            { RemoteEffect::Shield, { &OpponentBoards::NetShieldActive, &OpponentBoards::NetShieldStart } },
        };
    for (int board = 1; board <= 5; ++board) {
        for (const auto& [effect, fields] : effects) {
            SCOPED_TRACE(std::to_string(board) + " / " + std::to_string(int(effect)));
            // All on, each with a start of its own.
            for (int b = 1; b <= 5; ++b)
                for (const auto& [e, f] : effects) {
                    (boards.*f.first)[size_t(b)] = true;
                    (boards.*f.second)[size_t(b)] = 1000 * b + int(e);
                }
            EXPECT_TRUE(play.remoteEffectActive(board, effect));
            EXPECT_EQ(play.remoteEffectStart(board, effect), 1000 * board + int(effect));
            std::vector<bool> expected = flags();
            play.endRemoteEffect(board, effect);
            expected[size_t((board - 1) * 3 + int(effect))] = false;
            EXPECT_EQ(flags(), expected);
            EXPECT_FALSE(play.remoteEffectActive(board, effect));
        }
    }
    // Outside boards 1..5 nothing is read or ended.
    for (int board : { -1, 0, 6 }) {
        for (const auto& [effect, fields] : effects) {
            EXPECT_FALSE(play.remoteEffectActive(board, effect)) << board;
            EXPECT_EQ(play.remoteEffectStart(board, effect), 0) << board;
            play.endRemoteEffect(board, effect);
        }
    }
}

TEST_F(NetworkPlaySeams, BoardDrawingAndMarkersPerBoard)
{
    for (int board = 1; board <= 5; ++board) {
        game.view.calls.clear();
        play.DrawNetPlayerField(board);
        EXPECT_EQ(game.view.calls, std::vector<std::string>{ "DrawNetPlayerField " + std::to_string(board) });
    }

    // The Flash Screen marker of every board, each shown by its own board's update only.
    OpponentBoards& boards = game.client.game().boards();
    for (int board = 1; board <= 5; ++board) {
        boards.InetFieldOccupied[size_t(board)][11][0] = kCellEmpty;
        boards.NetFlashActive[size_t(board)] = true;
    }
    for (int board : { 0, 6 })
        play.UpdateNetBoardMarkers(board);
    for (int board = 1; board <= 5; ++board) {
        SCOPED_TRACE(board);
        play.UpdateNetBoardMarkers(board);
        for (int b = 1; b <= 5; ++b) {
            const std::optional<DrawingLibrary::CellState> cell = game.library.internetCell(b - 1, 11, 0);
            EXPECT_EQ(cell && cell->occupied && cell->code == 15, b <= board) << "board " << b;
        }
    }
}

// The built-in server's procedures with the sender as given: the host (-1) controls the game,
// a client outside spot 1 does not.
TEST_F(NetworkPlaySeams, TheServersProceduresTakeTheSenderAsGiven)
{
    EXPECT_FALSE(play.IsHostingServer());
    EXPECT_FALSE(play.Connected());
    Bytes address;
    for (int attempt = 0; attempt < 5 && !game.server.isRunning(); ++attempt) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        game.hostOptions.port = std::to_string(probe.serverPort());
        game.hostOptions.maxClients = "6";
        address = "127.0.0.1:" + std::to_string(probe.serverPort());
        probe.close();
        game.server.StartServer();
    }
    ASSERT_TRUE(game.server.isRunning());
    EXPECT_TRUE(play.IsHostingServer());
    game.client.connectButtonClicked("Ann", "", address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.client.MyIndex() > 0; }, kEventWaitMs));
    EXPECT_TRUE(play.Connected());
    const int me = game.client.MyIndex();
    auto chatHas = [&](const std::string& text) { return game.view.chatText().find(text) != Bytes::npos; };

    // Nobody plays: the host hears it, the client's attempt is not its to make.
    play.ServerStartGame(me);
    play.ServerStartGame(-1);
    EXPECT_EQ(game.serverDialogs.messages(), std::vector<Bytes>{ "No players available, can't start game!" });

    play.ServerMsgPause(me);
    play.ServerMsgPause(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chatHas("*** Server paused game."); }, kEventWaitMs));
    play.ServerMsgResume(me);
    play.ServerMsgResume(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chatHas("*** Server unpaused game."); }, kEventWaitMs));
    const std::vector<Bytes> lines = game.view.chatLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** Server paused game."), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** Server unpaused game."), 1);

    game.client.lobby().takeSpot(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.client.roster().MySpot == 2; }, kEventWaitMs));
    play.ServerStartGame(me);
    EXPECT_FALSE(game.server.GameRunning()) << "spot 2 does not start games";
    play.ServerStartGame(-1);
    EXPECT_TRUE(game.server.GameRunning());
    play.ServerStopGame();
    EXPECT_FALSE(game.server.GameRunning());
    game.client.disconnectFromServer();
    game.server.StopServer();
    EXPECT_FALSE(play.IsHostingServer());
}
