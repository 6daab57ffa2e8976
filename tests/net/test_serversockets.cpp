// The server over real loopback sockets: login, rejections that close the socket, the client
// limit, connections that say nothing from several hosts, start and stop, and the ban by the
// address the socket reports. The clock is the fake one; the tests wait only for bytes and
// closes.

#include "childrun.h"
#include "net/listenfailure.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "servertest.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;

namespace {

Bytes hello(BytesView name, BytesView version = wire::kGameVersion)
{
    return encode(wire::toServer::Hello{ "\r", wire::Text::clean(name), wire::Text::clean(version) });
}

Bytes welcome(int index)
{
    return encode(toClient::Welcome{ PlayerIndex{ index },
        { kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer }, false });
}

const ServerRoom::Timing kTiming;
const Bytes kCouldNotStart
    = "Could Not Start Server!(Probably Due To IP Restrictions or Another Server Running On That Port)";

} // namespace

TEST_F(ServerTest, LoginOverSocketsSendsRosterAndWelcome)
{
    startServer();
    QSignalSpy joined(server.get(), &GameServer::userJoined);
    QSignalSpy left(server.get(), &GameServer::userLeft);
    Player& ann = join("Ann", "red");
    auto bob = connectRaw();
    bob->sendLine(hello("Bob"));
    EXPECT_LINE(bob, encode(toClient::PlayerInfo{ PlayerIndex{ 1 }, "Ann", "red" }));
    EXPECT_LINE(bob, encode(toClient::PlayerInfo{ PlayerIndex{ 2 }, "Bob", "\r" }));
    EXPECT_LINE(bob, welcome(2));
    EXPECT_LINE(ann, encode(toClient::PlayerJoined{ PlayerIndex{ 2 }, "Bob", "\r" }));
    EXPECT_EQ(server->room().clientAddress(PlayerIndex{ 2 }), "127.0.0.1"); // the v4-mapped peer, dotted

    bob->close();
    EXPECT_LINE(ann, encode(toClient::PlayerLeft{ PlayerIndex{ 2 } }));
    EXPECT_EQ(joined.count(), 2);
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).value<Bytes>(), "Bob");
}

TEST_F(ServerTest, RejectionIsAnsweredThenTheSocketIsClosed)
{
    startServer();
    auto dan = connectRaw();
    dan->sendLine(hello("Dan", "1.8"));
    dan->sendLine(hello("Dan")); // not handled after the rejection
    EXPECT_LINE(dan, encode(toClient::VersionRejected{}));
    advance(kTiming.closeWaitMs);
    EXPECT_TRUE(dan->waitClosed());
    EXPECT_EQ(dan->pending(), 0u);
}

TEST_F(ServerTest, ClientLimitAnswersServerFullAndFreedIndexesAreReused)
{
    startServer("2");
    Player& a = join("A");
    Player& b = join("B");
    auto over = connectRaw();
    over->sendLine(hello("Over"));
    EXPECT_LINE(over, encode(toClient::ServerFull{}));
    advance(kTiming.closeWaitMs);
    EXPECT_TRUE(over->waitClosed());

    a->sendLine(encode(wire::toServer::Quit{}));
    EXPECT_LINE(b, encode(toClient::PlayerLeft{ PlayerIndex{ 1 } }));
    Player& cy = join("Cy");
    EXPECT_EQ(cy.index, 1);
}

TEST_F(ServerTest, SilentConnectionsCannotLockTheServer)
{
    startServer();
    // Six connections that never say hello, three from each of two hosts, take every place;
    // a fourth from the first host is refused at once.
    std::vector<std::unique_ptr<WireClient>> silent;
    for (const char* host : { "127.0.0.2", "127.0.0.3" }) {
        for (int i = 0; i < ServerRoom::kMaxWaitingPerGroup; ++i)
            silent.push_back(connectRaw(host));
    }
    auto refused = connectRaw("127.0.0.2");
    EXPECT_TRUE(refused->waitClosed());
    EXPECT_EQ(refused->pending(), 0u);

    // Within the grace they hold their places: a newcomer is told the server is full.
    auto early = connectRaw("127.0.0.4");
    early->sendLine(hello("Early"));
    EXPECT_LINE(early, encode(toClient::ServerFull{}));

    // After it, a newcomer who says hello is served while they wait.
    advance(kTiming.loginGraceMs);
    EXPECT_TRUE(early->waitClosed());
    Player& ann = join("Ann");
    EXPECT_EQ(ann.index, 1);

    // At the login time-out the silent ones are closed; Ann stays.
    advance(kTiming.loginTimeoutMs - kTiming.loginGraceMs);
    for (const auto& connection : silent) {
        EXPECT_TRUE(connection->waitClosed());
        EXPECT_EQ(connection->pending(), 0u);
    }
    expectNothingBefore(ann);
    EXPECT_TRUE(ann->isConnected());
}

TEST_F(ServerTest, StartChecksPortAndClientLimit)
{
    server = std::make_unique<GameServer>(options, bans, dialogs, clock);
    const Bytes portMessage = "You need to enter a number for the port!";
    const Bytes maxMessage = "You need to enter a number for the max number of clients!";
    struct Case {
        Bytes port;
        Bytes max;
        Bytes message;
    };
    const Case cases[] = {
        { "abc", "6", portMessage },
        { "", "6", portMessage },
        { "0", "6", portMessage },
        { "65536", "6", portMessage },
        { "65626", "6", portMessage }, // would wrap to 90 as a 16-bit port
        { "1.5", "6", portMessage },
        { "-1", "6", portMessage },
        { "4000", "x", maxMessage },
        { "4000", "", maxMessage },
        { "4000", "7", "You can't have more than 6 clients!" },
        { "4000", "6.5", "You can't have more than 6 clients!" },
        { "4000", "1", "The least number of clients you can have is 2!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port + " / " + c.max);
        options.port = c.port;
        options.maxClients = c.max;
        dialogs.calls.clear();
        EXPECT_FALSE(server->StartServer());
        EXPECT_FALSE(server->isRunning());
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].text, c.message);
        EXPECT_EQ(dialogs.calls[0].title, "Error");
        EXPECT_EQ(dialogs.calls[0].icon, MessageIcon::Critical);
    }
}

// A listen that fails keeps the server's own words and adds the system's reason with what to do:
// here for a port another program listens on.
TEST_F(ServerTest, AListenOnAPortInUseSaysAnotherProgramUsesIt)
{
    QTcpServer occupier;
    ASSERT_TRUE(occupier.listen(QHostAddress::Any, 0));
    server = std::make_unique<GameServer>(options, bans, dialogs, clock);
    const std::string taken = std::to_string(occupier.serverPort());
    options.port = taken;
    EXPECT_FALSE(server->StartServer());
    EXPECT_FALSE(server->isRunning());
    EXPECT_EQ(dialogs.messages(),
        std::vector<Bytes>{ kCouldNotStart + "\r\nAnother program is using port " + taken + "." });
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].title, "Error");
    EXPECT_EQ(dialogs.calls[0].icon, MessageIcon::Critical);
}

// A user without administrator rights who hosts on a port below the system's first
// unprivileged one (on Linux 1024, so the default port 90) is told which ports to choose.
// Root may listen anywhere, so then the check runs in a child as nobody.
TEST_F(ServerTest, ALowPortAsANormalUserSaysWhichPortsToChoose)
{
    const int start = unprivilegedPortStart();
    if (start <= 1)
        GTEST_SKIP() << "every user may listen on every port of this system";
    if (::geteuid() == 0 && !isChildRun("normal user")) {
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        const ChildRun run = runTestInChild("normal user", {}, [uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        });
        if (!run.started)
            GTEST_SKIP() << "this test program cannot run as nobody here: " << run.error.toStdString();
        EXPECT_TRUE(run.ended) << run.error.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test.")) << run.output.toStdString();
        return;
    }
    const int port = std::min(90, start - 1);
    options.port = std::to_string(port);
    server = std::make_unique<GameServer>(options, bans, dialogs, clock);
    EXPECT_FALSE(server->StartServer());
    if (server->isRunning())
        GTEST_SKIP() << "this user may listen on port " << port;
    const std::string first = std::to_string(start);
    EXPECT_EQ(dialogs.messages(),
        std::vector<Bytes>{ kCouldNotStart + "\r\nPorts below " + first
            + " need administrator rights on this system; choose a port of " + first + " or more." });
}

TEST(ListenFailure, TheReasonIsToldAsAHostCanActOnIt)
{
    struct Case {
        QAbstractSocket::SocketError error;
        int port;
        int unprivilegedStart;
        const char* reason;
    };
    const char* lowPort
        = "Ports below 1024 need administrator rights on this system; choose a port of 1024 or more.";
    const Case cases[] = {
        { QAbstractSocket::SocketAccessError, 90, 1024, lowPort },
        { QAbstractSocket::SocketAccessError, 1023, 1024, lowPort },
        { QAbstractSocket::SocketAccessError, 443, 500,
            "Ports below 500 need administrator rights on this system; choose a port of 500 or more." },
        // Refused although the system lets users have the port: its own words.
        { QAbstractSocket::SocketAccessError, 1024, 1024, "system: refused" },
        { QAbstractSocket::AddressInUseError, 9090, 1024, "Another program is using port 9090." },
        { QAbstractSocket::AddressInUseError, 90, 1024, "Another program is using port 90." },
        { QAbstractSocket::SocketAddressNotAvailableError, 9090, 1024, "system: refused" },
        { QAbstractSocket::SocketResourceError, 9090, 1024, "system: refused" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.error) + " on " + std::to_string(c.port));
        EXPECT_EQ(listenFailureReason(c.error, c.port, c.unprivilegedStart, "system: refused"), c.reason);
    }
}

// Qt stops accepting once an accept fails (no descriptor left, a connection reset before it
// was taken); the server accepts again shortly after, so a moment without descriptors does not
// close its door for good.
TEST_F(ServerTest, AFailedAcceptDoesNotCloseTheDoor)
{
    startServer();
    QTcpServer* listener = server->findChild<QTcpServer*>();
    ASSERT_NE(listener, nullptr);
    QSignalSpy failed(listener, &QTcpServer::acceptError);
    const int early = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(early, 0);

    // Every descriptor this process may have is in use when `early` connects.
    rlimit normal{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &normal), 0);
    rlimit scarce = normal;
    scarce.rlim_cur = static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                          std::filesystem::directory_iterator{}))
        + 4;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &scarce), 0);
    std::vector<int> fillers;
    for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
         fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
        fillers.push_back(fd);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(early, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const bool acceptFailed = connected && failed.wait(kEventWaitMs);
    for (const int fd : fillers)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &normal);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(acceptFailed);

    Player& ann = join("Ann");
    EXPECT_EQ(ann.index, 1);
    ::close(early);
}

TEST_F(ServerTest, StopClosesEveryoneAfterTheWaitAndRestartBeginsAfresh)
{
    startServer();
    QSignalSpy running(server.get(), &GameServer::runningChanged);
    join("Ann");
    join("Bob");
    auto silent = connectRaw();

    server->StopServer();
    EXPECT_FALSE(server->isRunning());
    expectAllGet(encode(toClient::ServerShutdown{}));
    advance(kTiming.closeWaitMs);
    for (const auto& player : players)
        EXPECT_TRUE(static_cast<WireClient&>(*player->peer).waitClosed());
    EXPECT_TRUE(silent->waitClosed());
    EXPECT_EQ(silent->pending(), 0u);

    players.clear();
    ASSERT_TRUE(server->startOnAnyPort());
    port = server->listeningPort();
    EXPECT_EQ(running.count(), 2);
    Player& dee = join("Dee");
    EXPECT_EQ(dee.index, 1);
}

TEST_F(ServerTest, BannedClientIsClosedAndCannotComeBack)
{
    startServer();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    server->room().banClient(PlayerIndex{ bob.index }, 20);
    EXPECT_LINE(bob, encode(toClient::Banned{}));
    advance(20);
    EXPECT_TRUE(static_cast<WireClient&>(*bob.peer).waitClosed());
    EXPECT_LINE(ann, encode(toClient::PlayerLeft{ PlayerIndex{ bob.index } }));
    EXPECT_EQ(bans.entries(), std::vector<Bytes>{ "127.0.0.1" }); // the v4-mapped peer, dotted

    auto again = connectRaw();
    again->sendLine(hello("Bob"));
    EXPECT_LINE(again, encode(toClient::Banned{}));
    advance(kTiming.closeWaitMs);
    EXPECT_TRUE(again->waitClosed());
}

// A client whose receive buffer is tiny and who reads nothing for a while: the kernel takes
// only part of what the server sends it, the rest (lines cut anywhere, even inside their CR LF)
// waits in the server's queue and the lines after it queue behind. Once it reads, every line
// must arrive whole and in order.
TEST_F(ServerTest, ALateReaderGetsEveryLineWholeAndInOrder)
{
    // What waits for the reader comes from one sender at once: its relay budget is lifted,
    // since the fake clock would never refill it.
    timing.relay = RelayLimits{ 0, 0 };
    startServer();
    Player& ann = join("Ann");
    const int late = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    ::setsockopt(late, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(late, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const Bytes helloLine = wire::framed(hello("Late"));
    ASSERT_EQ(::send(late, helloLine.data(), helloLine.size(), 0), static_cast<ssize_t>(helloLine.size()));
    EXPECT_LINE(ann, encode(toClient::PlayerJoined{ PlayerIndex{ 2 }, "Late", "\r" }));
    // The server's end of the connection gets a small send buffer too, so the kernel cannot
    // take everything at once.
    sockaddr_in local{};
    socklen_t localSize = sizeof local;
    ::getsockname(late, reinterpret_cast<sockaddr*>(&local), &localSize);
    QTcpSocket* serverEnd = nullptr;
    for (QTcpSocket* socket : server->findChildren<QTcpSocket*>()) {
        if (socket->peerPort() == ntohs(local.sin_port))
            serverEnd = socket;
    }
    ASSERT_NE(serverEnd, nullptr);
    serverEnd->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, small);

    // Lines of many lengths, so the kernel's cuts fall at many places.
    std::vector<Bytes> expected;
    for (int i = 0; i < 120; ++i) {
        const Bytes text = std::to_string(i)
            + Bytes(static_cast<std::size_t>(9000 + 37 * i), static_cast<char>('a' + i % 26));
        ann->sendLine(encode(wire::toServer::Private{ "late", wire::Text::clean(text) }));
        expected.push_back(encode(toClient::PrivateLine{ PlayerIndex{ 1 }, text }));
    }
    ann->sendLine(encode(wire::toServer::RequestIndex{}));
    EXPECT_LINE(ann, encode(toClient::YourIndex{ PlayerIndex{ 1 } }));
    EXPECT_TRUE(server->room().client(PlayerIndex{ 2 }).Connected);

    wire::LineSplitter splitter;
    std::vector<Bytes> privates;
    const char privateCode = expected.front().front();
    const bool allArrived = QTest::qWaitFor(
        [&] {
            char buffer[65536];
            for (ssize_t n; (n = ::recv(late, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) {
                for (Bytes& line : splitter.feed(BytesView(buffer, static_cast<std::size_t>(n)))) {
                    if (line.front() == privateCode)
                        privates.push_back(std::move(line));
                }
            }
            return privates.size() >= expected.size();
        },
        kEventWaitMs);
    ::close(late);
    EXPECT_TRUE(allArrived);
    ASSERT_EQ(privates.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(privates[i], expected[i]) << "line " << i;
}
