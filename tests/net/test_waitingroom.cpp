// The server's waiting room, on the fake clock: connections that have not said hello yet, the
// places they hold through their grace, the limits per address group and in all, the grace
// budget, the newcomer that takes the place of a waiting connection, the memory of groups whose
// connection ended without a hello, and what a waiting connection may send.

#include "net/wire/line.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "roomtest.h"

#include <array>
#include <functional>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

Bytes hello(BytesView name, BytesView version = wire::kGameVersion)
{
    return encode(
        toServer::Hello{ teamAsWritten("\r"), wire::Text::clean(name), wire::Text::clean(version) });
}

// The welcome of a newcomer while no game runs.
Bytes welcome(int index)
{
    return encode(toClient::Welcome{ PlayerIndex{ index },
        { kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer, kNoPlayer }, false });
}

// The first line a newcomer gets when it is welcomed as client `index` of `index`.
Bytes rosterLine(int index, BytesView name)
{
    return encode(toClient::PlayerInfo{ PlayerIndex{ index }, Bytes(name), "\r" });
}

// A host of its own, one for each number.
Bytes hostAddress(int i)
{
    return "10.1." + std::to_string(i / 256) + "." + std::to_string(i % 256);
}

const ServerRoom::Timing kTiming;
constexpr int kGraceBudget = static_cast<int>(ServerRoom::kGraceBudget);

} // namespace

TEST_F(RoomTest, SilentConnectionsHoldAPlaceOnlyThroughTheGrace)
{
    openRoom(2);
    // Two connections that found a place say nothing; a third found none.
    auto first = connect("10.0.0.2");
    auto second = connect("10.0.0.3");
    auto third = connect("10.0.0.4");

    // Within the grace a newcomer's hello finds every place held.
    advance(kTiming.loginGraceMs - 1);
    auto early = connect("10.0.0.5");
    early->sendLine(hello("Early"));
    EXPECT_LINE(early, encode(toClient::ServerFull{}));
    // A connection that found a place keeps it through its grace: its late hello is served.
    second->sendLine(hello("Second"));
    EXPECT_LINE(second, rosterLine(1, "Second"));
    EXPECT_LINE(second, welcome(1));

    // After the grace the silent ones hold nothing: a newcomer who says hello is served while
    // they wait, and the last place goes to the first hello.
    advance(1);
    Player& ann = join("Ann");
    EXPECT_EQ(ann.index, 2);
    EXPECT_LINE(second, encode(toClient::PlayerJoined{ PlayerIndex{ 2 }, "Ann", "\r" }));
    EXPECT_TRUE(first->isConnected());
    EXPECT_TRUE(third->isConnected());
    third->sendLine(hello("Third"));
    EXPECT_LINE(third, encode(toClient::ServerFull{})); // real players hold their places
    first->sendLine(hello("First"));
    EXPECT_LINE(first, encode(toClient::ServerFull{}));
    expectQuiet();
}

TEST_F(RoomTest, SilentConnectionsAreClosedAtTheLoginTimeout)
{
    openRoom();
    auto silent = connect("10.0.0.2");
    EXPECT_EQ(host.wakes, std::vector<int64_t>{ clock.nowMs() + kTiming.loginTimeoutMs });
    advance(kTiming.loginGraceMs);
    auto later = connect("10.0.0.3");
    Player& ann = join("Ann");
    expectClosedAfter(*silent, kTiming.loginTimeoutMs - kTiming.loginGraceMs);
    EXPECT_TRUE(later->isConnected());
    expectClosedAfter(*later, kTiming.loginGraceMs);
    EXPECT_TRUE(ann->isConnected());
    EXPECT_EQ(room->nextDueMs(), std::nullopt); // nothing waits any more
    expectQuiet();
}

// Three connections wait at most per group: an IPv4 address (also as the IPv4-mapped IPv6
// address a dual-stack listener reports), or any address of one IPv6 /64.
TEST_F(RoomTest, OnlyAFewConnectionsWaitPerAddressGroup)
{
    static_assert(ServerRoom::kMaxWaitingPerGroup == 3, "four addresses of a group below: one too many");
    struct Case {
        const char* name;
        std::array<const char*, 4> group; // addresses of one group
        const char* neighbour; // an address next to them, of another group
    };
    const Case cases[] = {
        { "an IPv4 address", { "10.0.0.2", "10.0.0.2", "::ffff:10.0.0.2", "10.0.0.2" }, "10.0.0.3" },
        { "an IPv6 /64",
            { "2001:db8:1::1", "2001:db8:1::2", "2001:db8:1:0:8000::3", "2001:db8:1:0:ffff:ffff:ffff:ffff" },
            "2001:db8:1:1::1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom();
        std::vector<std::unique_ptr<RoomPeer>> waiting;
        for (int i = 0; i < 3; ++i)
            waiting.push_back(connect(c.group[size_t(i)]));
        EXPECT_FALSE(tryConnect(c.group[3]));
        auto neighbour = connect(c.neighbour); // another group is not affected

        // A waiting connection that logs in no longer waits; one that is rejected waits until
        // its close.
        waiting[0]->sendLine(hello("Ann"));
        EXPECT_LINE(waiting[0], rosterLine(1, "Ann"));
        EXPECT_LINE(waiting[0], welcome(1));
        waiting[1]->sendLine(hello("Ann", "1.0"));
        EXPECT_LINE(waiting[1], encode(toClient::VersionRejected{}));
        waiting.push_back(connect(c.group[3]));
        EXPECT_FALSE(tryConnect(c.group[0]));
        advance(kTiming.closeWaitMs);
        EXPECT_TRUE(waiting[1]->closedByServer());
        waiting.push_back(connect(c.group[1]));
        EXPECT_FALSE(tryConnect(c.group[2]));
        // A connection that leaves no longer waits.
        waiting[2]->close();
        waiting.push_back(connect(c.group[2]));
        expectQuiet();
    }
}

TEST_F(RoomTest, TheWaitingRoomIsLimitedInAll)
{
    // A room no larger than the grace budget, every one in it in its grace: a newcomer is
    // refused until one leaves.
    ServerRoom::Timing small;
    small.waitingRoom = kGraceBudget;
    openRoom(6, small);
    std::vector<std::unique_ptr<RoomPeer>> waiting;
    for (int i = 0; i < small.waitingRoom; ++i)
        waiting.push_back(connect(hostAddress(i)));
    EXPECT_FALSE(tryConnect("10.2.0.1"));
    waiting.front()->close();
    auto ann = connect("10.2.0.1");
    ann->sendLine(hello("Ann"));
    EXPECT_LINE(ann, rosterLine(1, "Ann"));
    // Logged-in clients do not count: one more may wait beside the others; the next takes its
    // place, as it came when the graces were spent.
    auto extra = connect("10.2.0.2");
    EXPECT_TRUE(tryConnect("10.2.0.3"));
    EXPECT_TRUE(extra->closedByServer());
    for (std::size_t i = 1; i < waiting.size(); ++i)
        EXPECT_TRUE(waiting[i]->isConnected()) << i;

    // The room as it ships holds kMaxWaiting; the next newcomer takes the place of the first
    // that came without a grace.
    openRoom();
    const ConnectionId first = lastConnection + 1;
    for (int i = 0; i < ServerRoom::kMaxWaiting; ++i)
        ASSERT_TRUE(tryConnect(hostAddress(i))) << i;
    EXPECT_TRUE(host.closed.empty());
    EXPECT_TRUE(tryConnect("10.2.0.1"));
    EXPECT_EQ(host.closed, std::set<ConnectionId>{ first + ServerRoom::kGraceBudget });
}

// A newcomer who finds the waiting room full is taken in place of the oldest waiting connection
// past its grace, which the owner is told to close; one from a group that waits already
// replaces only one of its own. When none it may replace is past its grace, it is refused.
TEST_F(RoomTest, AFullWaitingRoomTakesANewcomerInPlaceOfTheOldestPastItsGrace)
{
    // Every case's waiting room, a millisecond apart: "old" from 10.0.0.1; three from 10.0.0.2
    // ("own 1" to "own 3"), as many as one group may have waiting; when full in all, then
    // others from groups of their own ("other 1" first), up to the room's size. The first
    // kGraceBudget (8) of them have a grace: those after "other 4" have none.
    const int64_t grace = kTiming.loginGraceMs;
    static_assert(ServerRoom::kGraceBudget == 8, "the cases name the first without a grace");
    struct Case {
        const char* name;
        int room; // the waiting room's size; 0: filled only up to the full group
        int64_t age; // of "old" when the newcomer comes
        const char* from; // the newcomer's address
        const char* replaced; // closed for the newcomer; "" none, nullptr: the newcomer is refused
    };
    const Case cases[] = {
        { "full in all, past their grace", 12, grace + 10, "10.9.9.9", "old" },
        { "full in all, the oldest past its grace", 12, grace, "10.9.9.9", "old" },
        { "full in all, the graces spent", 12, grace - 1, "10.9.9.9", "other 5" },
        { "full in all, every one in its grace", 8, grace - 1, "10.9.9.9", nullptr },
        { "full in all, its group waits", 12, grace + 10, "10.1.0.1", "other 1" },
        { "full in all, its group waits in its grace", 12, grace + 2, "10.1.0.1", nullptr },
        { "full in all, its group waits without a grace", 12, grace - 1, "10.1.0.6", "other 6" },
        { "full for its group, past their grace", 0, grace + 10, "10.0.0.2", "own 1" },
        { "full for its group, its own in their grace", 0, grace, "10.0.0.2", nullptr },
        { "full for another group", 0, grace - 1, "10.9.9.9", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerRoom::Timing timing;
        if (c.room > 0)
            timing.waitingRoom = c.room;
        openRoom(6, timing);
        const int64_t start = clock.nowMs();
        std::map<std::string, ConnectionId> waiting;
        const auto wait = [&](const std::string& name, BytesView address) {
            waiting[name] = connect(address)->id();
            clock.advance(1);
        };
        wait("old", "10.0.0.1");
        for (int i = 1; i <= ServerRoom::kMaxWaitingPerGroup; ++i)
            wait("own " + std::to_string(i), "10.0.0.2");
        for (int i = 1; int(waiting.size()) < c.room; ++i)
            wait("other " + std::to_string(i), hostAddress(i));
        advance(start + c.age - clock.nowMs());

        const bool taken = tryConnect(c.from);
        EXPECT_EQ(taken, c.replaced != nullptr);
        const bool replaces = c.replaced && *c.replaced;
        EXPECT_EQ(host.closed, replaces ? std::set{ waiting.at(c.replaced) } : std::set<ConnectionId>{});
        expectQuiet(); // nothing is said to the one replaced
    }
}

// One that replaces a connection of its own group has no grace (its group's connection has just
// ended without a hello): it holds no place and is replaced in turn as soon as the group comes
// again.
TEST_F(RoomTest, AConnectionInPlaceOfOneOfItsOwnGroupHasNoGrace)
{
    openRoom(2);
    std::vector<std::unique_ptr<RoomPeer>> own;
    for (int i = 0; i < ServerRoom::kMaxWaitingPerGroup; ++i)
        own.push_back(connect("10.0.0.2"));
    advance(kTiming.loginGraceMs);
    for (std::size_t i = 0; i < 2 * ServerRoom::kMaxWaitingPerGroup; ++i) {
        own.push_back(connect("10.0.0.2"));
        EXPECT_TRUE(own[i]->closedByServer()) << i;
    }
    for (std::size_t i = 2 * ServerRoom::kMaxWaitingPerGroup; i < own.size(); ++i)
        EXPECT_TRUE(own[i]->isConnected()) << i;
    // Both places go to the newcomers who say hello, though the last three came first.
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    EXPECT_EQ(bob.index, 2);
    EXPECT_TRUE(ann->isConnected());
    expectQuiet();
}

// A group whose waiting connection ended without a hello gets no grace for the memory of silent
// ends, a time of its own: its next connection holds no place, so connections that keep coming
// back never hold the waiting room in their grace. A player who logged in and left keeps the
// grace.
TEST_F(RoomTest, AGroupWhoseSilentConnectionEndedLatelyHasNoGrace)
{
    const auto timingWithMemory = [](int memoryMs) {
        ServerRoom::Timing timing;
        timing.silentEndMemoryMs = memoryMs;
        return timing;
    };
    struct Case {
        const char* name;
        std::function<void(BytesView)> end; // ends a connection from the address in its own way
        const char* endedFrom;
        const char* next; // the address of the next connection
        bool graced; // the next connection holds a place
        ServerRoom::Timing timing = kTiming;
    };
    const auto silent = [this](BytesView address) { return connect(address); };
    const auto timedOut = [&](BytesView address) {
        auto peer = silent(address);
        advance(kTiming.loginTimeoutMs);
        EXPECT_TRUE(peer->closedByServer());
    };
    const auto timedOutAgo = [&](int64_t ago) {
        return [&, ago](BytesView address) {
            timedOut(address);
            advance(ago);
        };
    };
    const int memory = kTiming.silentEndMemoryMs;
    const Case cases[] = {
        { "timed out", timedOut, "10.0.0.2", "10.0.0.2", false },
        { "hung up", [&](BytesView address) { silent(address)->close(); }, "10.0.0.2", "10.0.0.2", false },
        { "replaced by its own group",
            [&](BytesView address) {
                std::vector<std::unique_ptr<RoomPeer>> own;
                for (int i = 0; i < ServerRoom::kMaxWaitingPerGroup; ++i)
                    own.push_back(silent(address));
                advance(kTiming.loginGraceMs);
                own.push_back(silent(address)); // takes the place of the first
                for (auto& peer : own)
                    peer->close();
            },
            "10.0.0.2", "10.0.0.2", false },
        { "another address of its /64 timed out", timedOut, "2001:db8:1::1", "2001:db8:1::2", false },
        { "another /64 timed out", timedOut, "2001:db8:1::1", "2001:db8:2::1", true },
        { "timed out a memory ago", timedOutAgo(memory), "10.0.0.2", "10.0.0.2", true },
        { "timed out just within the memory", timedOutAgo(memory - 1), "10.0.0.2", "10.0.0.2", false },
        { "timed out a login time-out ago, remembered twice as long", timedOutAgo(kTiming.loginTimeoutMs),
            "10.0.0.2", "10.0.0.2", false, timingWithMemory(2 * kTiming.loginTimeoutMs) },
        { "timed out a third of a login time-out ago, remembered as long",
            timedOutAgo(kTiming.loginTimeoutMs / 3), "10.0.0.2", "10.0.0.2", true,
            timingWithMemory(kTiming.loginTimeoutMs / 3) },
        { "logged in and left",
            [&](BytesView address) {
                auto peer = silent(address);
                peer->sendLine(hello("Left"));
                peer->close();
            },
            "10.0.0.2", "10.0.0.2", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom(1, c.timing);
        c.end(c.endedFrom);
        auto next = connect(c.next);
        auto newcomer = connect("10.0.0.3");
        newcomer->sendLine(hello("Ann"));
        if (c.graced) {
            EXPECT_LINE(newcomer, encode(toClient::ServerFull{}));
        } else {
            EXPECT_LINE(newcomer, rosterLine(1, "Ann"));
        }
        EXPECT_TRUE(next->isConnected());
    }
}

// Graces are a shared budget: kGraceBudget connections that say nothing spend it, whatever their
// groups, and while it is spent no waiting connection holds a place, so a crowd from fresh
// addresses cannot keep a newcomer's hello out. A grace that became a login is given back; one
// that never did, once the memory of silent ends has passed.
TEST_F(RoomTest, GracesAreASharedBudget)
{
    struct Case {
        const char* name;
        int silent; // connections from groups of their own that say nothing; the first two hold
                    // the two places while their graces count
        std::function<void(std::vector<std::unique_ptr<RoomPeer>>&)> then;
        bool spent; // when the newcomer has come: its hello then finds the places free
    };
    const auto nothing = [](std::vector<std::unique_ptr<RoomPeer>>&) {};
    const Case cases[] = {
        { "short of the budget with the newcomer's", kGraceBudget - 2, nothing, false },
        { "spent with the newcomer's", kGraceBudget - 1, nothing, true },
        { "spent before the newcomer", 3 * kGraceBudget, nothing, true },
        { "one that said hello gives it back", kGraceBudget - 1,
            [](auto& waiting) {
                waiting.front()->sendLine(hello("Early"));
                EXPECT_LINE(waiting.front(), rosterLine(1, "Early"));
            },
            false },
        { "one that said hello and left gives it back", kGraceBudget - 2,
            [this](auto& waiting) {
                waiting.front()->sendLine(hello("Early"));
                EXPECT_LINE(waiting.front(), rosterLine(1, "Early"));
                waiting.front()->close();
                waiting.push_back(connect("10.3.0.1")); // in its grace, in the place left
            },
            false },
        { "one that hung up keeps it spent", kGraceBudget - 1, [](auto& waiting) { waiting.back()->close(); },
            true },
        { "given back after the memory of silent ends", kGraceBudget - 1,
            [this](auto& waiting) {
                advance(kTiming.silentEndMemoryMs);
                // Two new connections in their grace take both places.
                waiting.push_back(connect("10.3.0.1"));
                waiting.push_back(connect("10.3.0.2"));
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom(2);
        std::vector<std::unique_ptr<RoomPeer>> waiting;
        for (int i = 0; i < c.silent; ++i)
            waiting.push_back(connect(hostAddress(i)));
        c.then(waiting);
        auto newcomer = connect("10.2.0.1");
        newcomer->sendLine(hello("Ann"));
        if (c.spent) {
            EXPECT_LINE(newcomer, rosterLine(1, "Ann"));
        } else {
            EXPECT_LINE(newcomer, encode(toClient::ServerFull{}));
        }
    }
}

// A waiting connection may send kMaxBytesBeforeHello bytes (unfinished lines, lines it is not
// yet served) before its hello, counted over all its arrivals; past that it is let go, so a
// crowd's connections cost little each. A logged-in client is not held to it.
TEST_F(RoomTest, AWaitingConnectionThatSendsTooMuchWithoutAHelloIsLetGo)
{
    const std::size_t bound = ServerRoom::kMaxBytesBeforeHello;
    const Bytes line = wire::framed(encode(toServer::Chat{ "before my hello" }));
    Bytes lines;
    while (lines.size() + line.size() <= bound)
        lines += line;
    struct Case {
        const char* name;
        Bytes before; // sent before the hello
        std::size_t piece; // in arrivals of this many bytes; 0: in one
        bool letGo;
    };
    const Case cases[] = {
        { "an unfinished line of the bound", Bytes(bound, 'x'), 0, false },
        { "an unfinished line past the bound", Bytes(bound + 1, 'x'), 0, true },
        { "lines up to the bound", lines, 0, false },
        { "lines past the bound", lines + line, 0, true },
        { "an unfinished line of the bound, a byte at a time", Bytes(bound, 'x'), 1, false },
        { "an unfinished line past the bound, a byte at a time", Bytes(bound + 1, 'x'), 1, true },
        { "lines up to the bound in pieces", lines, 16, false },
        { "lines past the bound in pieces", lines + line, 16, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom();
        Player& bob = join("Bob");
        auto peer = connect("10.0.0.2");
        const std::size_t piece = c.piece == 0 ? c.before.size() : c.piece;
        for (std::size_t at = 0; at < c.before.size() && peer->isConnected(); at += piece)
            peer->send(BytesView(c.before).substr(at, piece));
        EXPECT_EQ(peer->closedByServer(), c.letGo);
        if (c.letGo)
            continue;
        // The hello ends what was unfinished (one line the room does not serve yet) and is served.
        peer->send(Bytes(wire::kLineEnd) + wire::framed(hello("Ann")));
        EXPECT_LINE(peer, rosterLine(1, "Bob"));
        EXPECT_LINE(peer, rosterLine(2, "Ann"));
        EXPECT_LINE(peer, welcome(2));
        EXPECT_LINE(bob, encode(toClient::PlayerJoined{ PlayerIndex{ 2 }, "Ann", "\r" }));
        // Logged in, it is held to its relay budget only.
        const Bytes chat(2 * bound, 'c');
        peer->sendLine(encode(toServer::Chat{ wire::Text::clean(chat) }));
        EXPECT_LINE(bob, encode(toClient::ChatLine{ PlayerIndex{ 2 }, chat }));
        EXPECT_TRUE(peer->isConnected());
    }
}
