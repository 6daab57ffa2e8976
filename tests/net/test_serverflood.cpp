// One sender's flood against the others: the room pauses a sender past its relay budget until
// the budget refills (on the fake clock, straight into the room), and over real sockets on the
// real clock a client sending 10 KB chat lines as fast as it can is slowed to the budget while a
// player reading at a normal pace stays connected and gets its own chat back every round.

#include "common/clock.h"
#include "net/gameserver.h"
#include "net/wire/line.h"
#include "net/wire/linesplitter.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "roomtest.h"

#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

TEST_F(RoomTest, ASenderPastItsBudgetIsPausedUntilItRefills)
{
    // 1000 bytes a second, a burst of 4000.
    ServerRoom::Timing timing;
    timing.relay = RelayLimits{ 1000, 4000 };
    openRoom(6, timing);
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    const int64_t joinedAt = clock.nowMs();

    // Five lines of 1002 bytes in one arrival: all of them were read, so all are relayed; then
    // Bob is past the burst by his hello and 1010 bytes, and waits that many milliseconds.
    const Bytes chat = encode(toServer::Chat{ wire::Text::clean(Bytes(998, 'x')) });
    ASSERT_EQ(wire::framed(chat).size(), 1002u);
    Bytes flood;
    for (int i = 0; i < 5; ++i)
        flood += wire::framed(chat);
    bob->send(flood);
    for (int i = 0; i < 5; ++i)
        expectAllGet(encode(toClient::ChatLine{ PlayerIndex{ bob.index }, Bytes(998, 'x') }));
    const int64_t helloBytes = static_cast<int64_t>(
        wire::framed(encode(toServer::Hello{ wire::FieldOrNone::none(), "Bob" })).size());
    const int64_t resumeAt = joinedAt + helloBytes + 5010 - 4000;
    EXPECT_EQ(host.paused, std::set<ConnectionId>{ idOf(bob) });
    EXPECT_EQ(host.wakes.back(), resumeAt);

    // Ann's ordinary line on the way does not pause her.
    ann->sendLine(encode(toServer::Chat{ "hi" }));
    expectAllGet(encode(toClient::ChatLine{ PlayerIndex{ ann.index }, "hi" }));
    advance(resumeAt - clock.nowMs() - 1);
    EXPECT_EQ(host.paused, std::set<ConnectionId>{ idOf(bob) });
    advance(1);
    EXPECT_TRUE(host.paused.empty());

    // Refilled to zero, not to the burst: a further line pauses him again at once.
    bob->sendLine(encode(toServer::Chat{ "again" }));
    expectAllGet(encode(toClient::ChatLine{ PlayerIndex{ bob.index }, "again" }));
    EXPECT_EQ(host.paused, std::set<ConnectionId>{ idOf(bob) });
    // A pause ends with the connection: one that leaves is not resumed.
    bob->close();
    EXPECT_LINE(ann, encode(toClient::PlayerLeft{ PlayerIndex{ bob.index } }));
    advance(60000);
    EXPECT_EQ(host.paused, std::set<ConnectionId>{ idOf(bob) }) << "resumed after it left";
    expectQuiet();
}

namespace {

using Steady = std::chrono::steady_clock;

// A blocking loopback socket of the test's own.
int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, BytesView bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A player that reads at a normal pace: at most kReadBytes every kReadEveryMs, while the
// server (in this thread) runs in between.
class PacedReader {
public:
    static constexpr std::size_t kReadBytes = 16 * 1024;
    static constexpr int kReadEveryMs = 10;

    explicit PacedReader(int fd)
        : m_fd(fd)
    {
    }

    // Reads one portion after a pause; false once the server has closed the connection.
    bool readOnce()
    {
        QTest::qWait(kReadEveryMs);
        char buffer[kReadBytes];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        if (n > 0) {
            for (Bytes& line : m_splitter.feed(BytesView(buffer, static_cast<std::size_t>(n))))
                m_lines.push_back(std::move(line));
        }
        return true;
    }
    // Reads until a line `accept` takes arrives; false when the connection closed first or
    // kEventWaitMs passed. The lines read on the way are handed to `seen`.
    template <class Accept, class Seen> bool readUntil(Accept accept, Seen seen)
    {
        const auto deadline = Steady::now() + std::chrono::milliseconds(kEventWaitMs);
        while (Steady::now() < deadline) {
            for (; !m_lines.empty(); m_lines.erase(m_lines.begin())) {
                seen(m_lines.front());
                if (accept(m_lines.front())) {
                    m_lines.erase(m_lines.begin());
                    return true;
                }
            }
            if (!readOnce())
                return false;
        }
        return false;
    }

private:
    int m_fd;
    wire::LineSplitter m_splitter;
    std::vector<Bytes> m_lines;
};

} // namespace

TEST(ServerFlood, AFlooderIsSlowedAndANormalReaderKeepsItsChat)
{
    HostOptions options;
    options.maxClients = "6";
    BanList bans;
    ScriptedDialogs dialogs;
    SteadyClock clock;
    // The budget the server ships with.
    const RelayLimits limits = ServerRoom::Timing{}.relay;
    GameServer server(options, bans, dialogs, clock);
    ASSERT_TRUE(server.startOnAnyPort());

    const int readerFd = connectTo(server.listeningPort());
    ASSERT_GE(readerFd, 0);
    PacedReader reader(readerFd);
    ASSERT_TRUE(sendAll(readerFd, wire::framed(encode(toServer::Hello{ "\r", "Reader" }))));
    const auto isWelcome = [](const Bytes& line) {
        const auto message = toClient::decode(line);
        return message && std::holds_alternative<toClient::Welcome>(*message);
    };
    ASSERT_TRUE(reader.readUntil(isWelcome, [](const Bytes&) {}));
    const int readerIndex = server.room().findClient("Reader").value();
    const int flooderIndex = readerIndex + 1;

    // The flooder logs in and sends 10 KB chat lines as fast as the server takes them, from a
    // thread of its own; it never reads.
    const auto floodStart = Steady::now();
    const int flooderFd = connectTo(server.listeningPort());
    ASSERT_GE(flooderFd, 0);
    std::atomic<bool> stop = false;
    std::atomic<int64_t> floodSent = 0;
    std::thread flooder([&] {
        const Bytes line = wire::framed(encode(toServer::Chat{ wire::Text::clean(Bytes(10 * 1024, 'f')) }));
        if (!sendAll(flooderFd, wire::framed(encode(toServer::Hello{ "\r", "Flooder" }))))
            return;
        while (!stop && sendAll(flooderFd, line))
            floodSent += static_cast<int64_t>(line.size());
    });

    // Each round the reader says something and reads at its pace until it gets it back.
    int64_t floodReceived = 0;
    const auto countFlood = [&](const Bytes& line) {
        const auto message = toClient::decode(line);
        const auto* chat = message ? std::get_if<toClient::ChatLine>(&*message) : nullptr;
        if (chat && chat->player == PlayerIndex{ flooderIndex })
            floodReceived += static_cast<int64_t>(line.size() + wire::kLineEnd.size());
    };
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const Bytes text = "round " + std::to_string(round);
        ASSERT_TRUE(sendAll(readerFd, wire::framed(encode(toServer::Chat{ wire::Text::clean(text) }))));
        const Bytes answer = encode(toClient::ChatLine{ PlayerIndex{ readerIndex }, text });
        ASSERT_TRUE(reader.readUntil([&](const Bytes& line) { return line == answer; }, countFlood))
            << "the reader lost its connection or its chat";
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(reader.readOnce());
    }
    const double floodSeconds = std::chrono::duration<double>(Steady::now() - floodStart).count();
    EXPECT_TRUE(server.room().client(PlayerIndex{ readerIndex }).Connected);
    EXPECT_EQ(server.room().client(PlayerIndex{ flooderIndex }).Name, "Flooder");
    EXPECT_GT(floodReceived, 0);
    // What the room read from the flooder is at most the burst, the rate for the time the flood
    // lasted and one read past the budget; its relay adds the sender's index byte to each line.
    const double budget = static_cast<double>(limits.burstBytes)
        + static_cast<double>(limits.bytesPerSecond) * floodSeconds + GameServer::kReadBufferBytes;
    EXPECT_LE(static_cast<double>(floodReceived), budget * 1.001) << "flooder sent " << floodSent;

    stop = true;
    ::shutdown(flooderFd, SHUT_RDWR);
    flooder.join();
    ::close(flooderFd);
    ::close(readerFd);
    server.StopServer();
}
