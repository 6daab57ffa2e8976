// The server's door under crowds over real sockets: a crowd of fresh loopback addresses, run by
// a process of its own for 30 seconds on the real clock while newcomers say hello, with the
// server's open files and memory measured; and many addresses of one IPv6 /64, in a network
// namespace of the test's own.

#include "childrun.h"
#include "net/gameserver.h"
#include "net/wire/toserver.h"
#include "ownnetwork.h"
#include "servertest.h"
#include "support/scripteddialogs.h"
#include "wireclient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <unistd.h>

using namespace kalvon;
using namespace kalvon::testing;
namespace toServer = kalvon::wire::toServer;

namespace {

// The open files and resident memory of this process.
struct ProcessFigures {
    std::ptrdiff_t descriptors = 0;
    int64_t residentBytes = 0;
};

ProcessFigures processFigures()
{
    ProcessFigures figures;
    figures.descriptors = std::distance(
        std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{});
    int64_t size = 0;
    int64_t resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    figures.residentBytes = resident * ::sysconf(_SC_PAGESIZE);
    return figures;
}

Bytes hello(BytesView name)
{
    return encode(toServer::Hello{ "\r", wire::Text::clean(name) });
}

} // namespace

// Every 2.5 s for 30 s a crowd opens 256 silent connections, each from a loopback address never
// used before, and keeps them open; a newcomer from a fresh address of its own connects every
// second and says hello. At least 29 of the 30 are welcomed, each within a second, and the
// server's process keeps within the open files and memory GameServer states.
TEST(ServerCrowd, NewcomersAreWelcomedWhileACrowdOfFreshAddressesRuns)
{
    constexpr int kRounds = 12;
    constexpr int kPerRound = 256;
    constexpr int kIntervalMs = 2500;
    constexpr int kNewcomers = 30;
    constexpr int64_t kWelcomeMs = 1000;
    HostOptions options;
    BanList bans;
    ScriptedDialogs dialogs;
    SteadyClock clock;
    GameServer server(options, bans, dialogs, clock);
    ASSERT_TRUE(server.startOnAnyPort());
    const quint16 port = server.listeningPort();
    const ProcessFigures before = processFigures();
    ProcessFigures peak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] {
        const ProcessFigures now = processFigures();
        peak.descriptors = std::max(peak.descriptors, now.descriptors);
        peak.residentBytes = std::max(peak.residentBytes, now.residentBytes);
    });
    sampler.start(20);

    QProcess crowd;
    QByteArray said;
    QObject::connect(
        &crowd, &QProcess::readyReadStandardOutput, [&] { said += crowd.readAllStandardOutput(); });
    crowd.start(QStringLiteral(KALVON_CROWD_PROGRAM),
        { QString::number(port), QString::number(kRounds), QString::number(kPerRound),
            QString::number(kIntervalMs), QStringLiteral("127.100.0.1") });
    ASSERT_TRUE(crowd.waitForStarted(kEventWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return said.contains("round 1 "); }, kEventWaitMs))
        << said.toStdString();

    QElapsedTimer since;
    since.start();
    std::vector<int64_t> welcomeMs;
    int welcomedInTime = 0;
    for (int i = 0; i < kNewcomers; ++i) {
        QTest::qWait(static_cast<int>(std::max<int64_t>(0, i * 1000 - since.elapsed())));
        QElapsedTimer took;
        took.start();
        const Bytes name = "Newcomer" + std::to_string(i);
        WireClient newcomer(port, "127.200.0." + std::to_string(i + 1));
        newcomer.sendLine(hello(name));
        const bool welcome = welcomed(newcomer);
        welcomeMs.push_back(welcome ? took.elapsed() : -1);
        welcomedInTime += welcome && took.elapsed() <= kWelcomeMs;
        newcomer.sendLine(encode(toServer::Quit{}));
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return crowd.state() == QProcess::NotRunning; }, 2 * kIntervalMs + kEventWaitMs));
    sampler.stop();

    std::cout << "welcomed in (ms, -1 never):";
    for (const int64_t ms : welcomeMs)
        std::cout << ' ' << ms;
    std::cout << "\nthe crowd: " << said.toStdString() << "open files at most " << peak.descriptors << " ("
              << before.descriptors << " before), resident memory at most " << peak.residentBytes / 1024
              << " KiB (" << before.residentBytes / 1024 << " KiB before)" << std::endl;
    EXPECT_TRUE(said.contains("round 12 held ")) << said.toStdString();
    EXPECT_GE(welcomedInTime, kNewcomers - 1);
    // The newcomer's own socket and the crowd's pipes are this process's too.
    EXPECT_LE(peak.descriptors - before.descriptors, GameServer::kMaxDescriptors + 16);
#if defined(__SANITIZE_ADDRESS__)
    std::cout << "memory not compared: the address sanitizer keeps what is freed" << std::endl;
#else
    EXPECT_LE(peak.residentBytes - before.residentBytes,
        static_cast<int64_t>(ServerRoom::kMaxWaiting * GameServer::kWaitingConnectionBytes
            + SilentEnds::kKept * SilentEnds::kBytesPerGroup));
#endif
}

// Many addresses of one IPv6 /64 wait as one group: three at most, whatever their addresses,
// with its own oldest replaced once past their grace, while another /64 beside it is not
// affected; a player from the /64 keeps its own address. It runs in a network namespace of its
// own, where every address of 2001:db8::/32 is the loopback's; where the machine gives none,
// it is skipped with the reason (the room's tests group such addresses without sockets).
TEST_F(ServerTest, TheAddressesOfOneSlash64WaitAsOneGroup)
{
    static constexpr char kOwnNetwork[] = "in a network namespace of its own";
    if (!isChildRun("own network")) {
        std::string why;
        const QStringList ways[]
            = { { "unshare", "--net", "--" }, { "unshare", "--user", "--map-root-user", "--net", "--" } };
        for (const QStringList& way : ways) {
            if (way.size() == 3 && ::geteuid() != 0)
                continue;
            const ChildRun run = runTestInChild("own network", way);
            if (!run.output.contains(kOwnNetwork)) {
                why += run.output.toStdString() + run.error.toStdString();
                continue;
            }
            if (run.output.contains("[  SKIPPED ]"))
                GTEST_SKIP() << run.output.toStdString();
            EXPECT_TRUE(run.ended) << run.error.toStdString();
            EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
            EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test.")) << run.output.toStdString();
            return;
        }
        GTEST_SKIP() << "no network namespace of its own here: " << why;
    }
    std::cout << kOwnNetwork << std::endl;
    if (const std::string failed = routePrefixToLoopback("2001:db8::", 32); !failed.empty())
        GTEST_SKIP() << "no IPv6 addresses of its own here: " << failed;

    startServer();
    std::vector<std::unique_ptr<WireClient>> silent;
    for (const char* address : { "2001:db8:1::1", "2001:db8:1::2:3", "2001:db8:1:0:ffff::4" })
        silent.push_back(connectRaw(address));
    auto refused = connectRaw("2001:db8:1::5");
    EXPECT_TRUE(refused->waitClosed());
    EXPECT_EQ(refused->pending(), 0u);
    auto neighbour = connectRaw("2001:db8:1:1::1");

    // Past their grace, one more from the /64 takes the place of its own oldest.
    advance(timing.loginGraceMs);
    auto replacing = connectRaw("2001:db8:1::6");
    EXPECT_TRUE(silent[0]->waitClosed());

    // A player from the /64 is served and known by its own address.
    auto ann = connectRaw("2001:db8:1::7");
    ann->sendLine(hello("Ann"));
    ASSERT_TRUE(welcomed(*ann));
    EXPECT_EQ(server->room().clientAddress(PlayerIndex{ 1 }), "2001:db8:1::7");
    EXPECT_TRUE(silent[1]->waitClosed()); // the next oldest of the /64 made room for it
    EXPECT_TRUE(neighbour->isConnected());
    EXPECT_TRUE(replacing->isConnected());
}
