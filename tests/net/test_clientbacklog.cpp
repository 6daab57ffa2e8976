// The client against a server that floods it or opens boxes: a backlog is handled a batch per
// turn of the event loop, what waits unhandled is bounded, a box holds the lines after it, and
// leaving the server drops the backlog. All over a real socket with the scripted server.

#include "clienttest.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

constexpr const char* kSpotTaken = "That player spot is not available!";
constexpr const char* kDisconnected = "*** Disconnected from server.";

// Bob's chat line number `n`, about 100 bytes on the wire.
Bytes floodLine(int n)
{
    Bytes text = "line " + std::to_string(n) + " ";
    text.resize(90, 'x');
    return encode(toClient::ChatLine{ PlayerIndex{ 2 }, text });
}

Bytes shownLine(int n)
{
    Bytes text = "<Bob> line " + std::to_string(n) + " ";
    text.resize(96, 'x');
    return text;
}

class ClientBacklogTest : public ClientTest {
protected:
    void SetUp() override { join(1, {}, false, { rosterRecord(2, "Bob") }); }

    // Each chat line is two runs: the name and the text.
    std::size_t chatLinesShown() const { return view.chat.size() / 2; }

    // Sends the lines and waits until the client received them all: before it knows its index
    // the client asks for it once per line, on arrival, whether the line is handled or not.
    void sendBeforeTheIndex(const std::vector<Bytes>& lines)
    {
        server.sendLines(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::optional<Bytes> request = server.nextLine();
            ASSERT_EQ(request, encode(toServer::RequestIndex{})) << "line " << i;
        }
    }
};

// A repeating zero-interval timer stands for the window's own events: it runs on every turn of
// the event loop. Between two of its runs the client handles at most a batch (two, as the two
// timers may take turns in either order), however large the backlog the socket delivered.
TEST_F(ClientBacklogTest, AFloodIsHandledABatchPerTurnOfTheEventLoop)
{
    constexpr int kLines = 10000;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        view.clear();
        std::vector<std::size_t> samples;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] { samples.push_back(chatLinesShown()); });
        probe.start();

        std::vector<Bytes> lines;
        for (int n = 0; n < kLines; ++n)
            lines.push_back(floodLine(n));
        server.sendLines(lines);
        ASSERT_TRUE(QTest::qWaitFor([&] { return chatLinesShown() == kLines; }, kEventWaitMs));
        probe.stop();
        samples.push_back(chatLinesShown());

        std::size_t largestStep = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            largestStep = std::max(largestStep, samples[i] - samples[i - 1]);
        EXPECT_LE(largestStep, std::size_t(2 * InternetClient::kLinesPerTurn));
        const std::vector<Bytes> shown = view.chatLines();
        ASSERT_EQ(shown.size(), std::size_t(kLines));
        for (int n : { 0, 1, kLines / 2, kLines - 1 })
            EXPECT_EQ(shown[std::size_t(n)], shownLine(n));
    }
}

// While a box holds the lines, a server that goes on sending is dropped at the bound: it sees
// the close, and once the box closes every line received before the bound is shown, in order,
// followed by the usual disconnect text.
TEST_F(ClientBacklogTest, AServerSendingPastTheUnreadBoundIsDroppedAfterItsLinesAreShown)
{
    view.holdBoxes = true;
    server.sendLine(encode(toClient::SpotTaken{}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.openBoxes.size() == 1; }, kEventWaitMs));

    // Twice the bound's worth of lines, counting their bytes only.
    const int lines = int(2 * InternetClient::kMaxUnreadBytes / floodLine(0).size());
    Bytes flood;
    for (int n = 0; n < lines; ++n)
        flood += floodLine(n) + "\r\n";
    server.send(flood);
    ASSERT_TRUE(server.waitClosed()) << "the client kept taking the flood";
    EXPECT_EQ(view.chat.size(), 0u) << "nothing is handled while the box is open";

    ASSERT_TRUE(view.closeBox());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.Connected(); }, kEventWaitMs));
    const std::vector<Bytes> shown = view.chatLines();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), kDisconnected);
    const std::size_t kept = shown.size() - 1;
    EXPECT_GT(kept * floodLine(0).size(), InternetClient::kMaxUnreadBytes / 2);
    EXPECT_LT(kept, std::size_t(lines));
    for (std::size_t n = 0; n < kept; ++n)
        ASSERT_EQ(shown[n], shownLine(int(n))) << n;
    EXPECT_EQ(view.errors, std::vector<Bytes>{ kSpotTaken });
}

// 1,000 lines that each open a box, with another refusal among them: one box at a time, and the
// lines that waited behind a box do not open its text again, so the player closes one box per
// text, not one per line. A message whose box is open is not shown again; the line after them
// comes only once the last box is gone, and a refusal that arrives after the backlog shows again.
TEST_F(ClientBacklogTest, BoxesForLinesComeOneAtATimeAndHoldTheLinesAfterThem)
{
    constexpr int kBoxes = 1000;
    constexpr const char* kNoPlayers = "No players available, can't start game!";
    client.disconnectFromServer();
    connect();
    view.clear();
    view.holdBoxes = true;
    std::vector<Bytes> lines{ rosterRecord(2, "Bob") };
    lines.insert(lines.end(), kBoxes / 2, encode(toClient::SpotTaken{}));
    lines.push_back(encode(toClient::NoPlayers{}));
    lines.insert(lines.end(), kBoxes / 2, encode(toClient::SpotTaken{}));
    lines.push_back(encode(toClient::ChatLine{ PlayerIndex{ 2 }, "after" }));
    sendBeforeTheIndex(lines);
    settle();
    EXPECT_EQ(view.errors, std::vector<Bytes>{ kSpotTaken });

    // The same text asked again while its box is open (here by the join button) is not shown.
    client.rooms().joinRoom("");
    client.rooms().joinRoom("");
    EXPECT_EQ(view.errors, (std::vector<Bytes>{ kSpotTaken, "You need to enter a room to join!" }));
    ASSERT_TRUE(view.closeBox());
    ASSERT_TRUE(view.closeBox());
    view.errors.erase(view.errors.begin() + 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return view.errors.size() == 2; }, kEventWaitMs));
    EXPECT_EQ(view.errors, (std::vector<Bytes>{ kSpotTaken, kNoPlayers }));
    EXPECT_EQ(view.openBoxes.size(), 1u);
    EXPECT_EQ(view.chat.size(), 0u) << "the lines after the box wait";
    ASSERT_TRUE(view.closeBox());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.chat.empty(); }, kEventWaitMs));
    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "<Bob> after" });
    EXPECT_EQ(view.errors, (std::vector<Bytes>{ kSpotTaken, kNoPlayers }));
    EXPECT_TRUE(view.openBoxes.empty());

    server.sendLines({ encode(toClient::SpotTaken{}) });
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.errors.size() == 3; }, kEventWaitMs));
    EXPECT_EQ(view.errors.back(), kSpotTaken);
}

// The program ends: the quit goes out, the backlog is dropped, not shown, and what arrives after
// it is not read.
TEST_F(ClientBacklogTest, LeavingTheServerDropsTheBacklog)
{
    view.holdBoxes = true;
    std::vector<Bytes> lines{ encode(toClient::SpotTaken{}) };
    for (int n = 0; n < 5000; ++n)
        lines.push_back(floodLine(n));
    server.sendLines(lines);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.openBoxes.size() == 1; }, kEventWaitMs));

    client.leaveServer();
    EXPECT_LINE(&server, encode(toServer::Quit{}));
    ASSERT_TRUE(view.closeBox());
    // A line sent after the quit reaches the client's socket, behind the rest of the flood, and
    // stays there unread.
    const Bytes later = encode(toClient::SpotTaken{});
    server.sendLine(later);
    QTcpSocket* socket = client.findChild<QTcpSocket*>();
    ASSERT_NE(socket, nullptr);
    const QByteArray unread = QByteArray::fromStdString(later + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return socket->bytesAvailable() > 0 && socket->peek(socket->bytesAvailable()).endsWith(unread);
        },
        kEventWaitMs))
        << "the line sent after the quit was read, or never came";
    // Then turns of the event loop, each of which would handle a batch of what was received.
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    turn.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&turns] { return turns >= 3; }, kEventWaitMs));
    EXPECT_EQ(view.chat.size(), 0u);
    EXPECT_EQ(view.errors, std::vector<Bytes>{ kSpotTaken });
}

} // namespace
