/*
 * Runs the room fixture's steps against a ServerRoom called directly. Connection ids come from one
 * running counter, and each RoomPeer reads its lines and its closed state from the shared
 * recording host. A peer keeps a reference to the room it was made for, and openRoom replaces that
 * room.
 */
#include "roomtest.h"

#include <algorithm>

namespace kalvon::testing {

RoomPeer::RoomPeer(ServerRoom& room, RecordingRoomHost& host, ConnectionId id)
    : m_room(room)
    , m_host(host)
    , m_id(id)
{
}

void RoomPeer::close()
{
    // Read before the room hears of the close: if the host already had this id closed, the server
    // ended it and closedByServer keeps saying so.
    m_closedByPeer = !m_host.isClosed(m_id);
    m_room.connectionClosed(m_id);
}

RoomTest::AGame RoomTest::startAGame(int bobSlot)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");
    // Ann gets slot 1 because startGame is sent by the slot-1 holder; Cy takes no slot and
    // watches.
    takeSlot(ann, 1);
    takeSlot(bob, bobSlot);
    startGame(ann);
    return { ann, bob, cy };
}

void RoomTest::openRoom(double maxClients, ServerRoom::Timing timing)
{
    players.clear();
    host = RecordingRoomHost{};
    room = std::make_unique<ServerRoom>(options, bans, dialogs, clock, host, timing);
    room->open(maxClients);
}

std::unique_ptr<RoomPeer> RoomTest::connect(BytesView address)
{
    // The first id is 1; tryConnect shares the counter, so a refused try still uses up an id.
    const ConnectionId id = ++lastConnection;
    EXPECT_TRUE(room->connectionOpened(id, address)) << "connection " << id << " refused";
    return std::make_unique<RoomPeer>(*room, host, id);
}

bool RoomTest::tryConnect(BytesView address)
{
    return room->connectionOpened(++lastConnection, address);
}

void RoomTest::advance(int64_t ms)
{
    clock.advance(ms);
    room->runDueTimers();
}

void RoomTest::expectClosedAfter(ServerPeer& peer, int64_t waitMs)
{
    // With waitMs 5000 the peer must still be open at 4999 ms and closed by the server at 5000.
    advance(waitMs - 1);
    EXPECT_TRUE(peer.isConnected()) << "closed before " << waitMs << " ms";
    advance(1);
    EXPECT_TRUE(peer.closedByServer()) << "not closed after " << waitMs << " ms";
}

int RoomTest::eventCount(const std::string& event) const
{
    return static_cast<int>(std::count(host.events.begin(), host.events.end(), event));
}

void RoomTest::expectQuiet()
{
    std::map<ConnectionId, Bytes> names;
    for (const auto& player : players)
        names[idOf(*player)] = player->name;
    // Each queue is named by its player, or by its id when no player has it, and only its first
    // unread line is shown.
    for (const auto& [id, queue] : host.lines) {
        EXPECT_TRUE(queue.empty()) << (names.contains(id) ? names[id] : "connection " + std::to_string(id))
                                   << " got " << show(queue.empty() ? "" : queue.front());
    }
}

} // namespace kalvon::testing
