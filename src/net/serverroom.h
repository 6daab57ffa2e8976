#pragma once
// The built-in server's rules, without sockets: its connections, the login with its
// rejections and the client limit, the clients' records, the six playing slots and the
// server's copy of every slot's field, and every message of the protocol the built-in server
// answers or relays: chat, teams, private messages, slots, specials and lines, field changes,
// game start, stop, pause and resume, game over, the field switch and kick votes.
//
// Connections reach it as bytes and closes from its owner (RoomHost); what it decides goes
// back through the same interface. It never lets other events run: each line is handled to
// the end before the next. Everything timed (waits before a close, the login time-out, the
// vote time-out, the end of a sender's pause) is a deadline on the injected clock, run by
// runDueTimers; a deadline belongs to a connection number, never to a reusable index.
// Broadcasts go to logged-in clients only.
//
// Each connection has a relay budget (RelayBudget, limits in Timing): once what it sent is
// past it, the owner stops reading it until the budget has refilled, so one flooding sender
// is slowed and the readers it would swamp are not.
// Client indices are 1..socketCount(), given at login; kHostSender is the host itself.
//
// The waiting room. A connection that has not said hello yet waits: at most
// kMaxWaitingPerGroup from one address group (AddressGroup: an IPv4 address, an IPv6 /64) and
// Timing::waitingRoom in all. One that sends more than kMaxBytesBeforeHello without a hello is
// closed, so what a waiting connection costs is bounded.
// A waiting connection may have a grace after it connects: loginGraceMs in which it is not
// replaced and holds a player's place for its hello (when there was one as it came). Graces are
// a shared budget, not a right of each fresh address: at most kGraceBudget are spent at once,
// and a grace stays spent until its connection says hello or, when it never does, for
// silentEndMemoryMs after it was given. A connection that comes while the budget is spent gets
// no grace, and neither does one from a group whose waiting connection ended without a hello
// (it timed out, was replaced or hung up) within silentEndMemoryMs. While the budget is spent no
// waiting connection holds a place: a crowd of silent connections spends it at once, and the
// places then go to the first hellos, whatever the crowd's addresses.
// A newcomer that finds the waiting room full (in all, or for its group) is taken in place of
// the oldest waiting connection past its grace, which is closed: one of its own group, when its
// group has connections waiting, else one of any group. When every one it may replace is in
// its grace, it is refused at once. A hello that finds every place held is answered "server
// full".
//
// What a crowd costs the room, whatever it does: Timing::waitingRoom connections (each with at
// most kMaxBytesBeforeHello of an unfinished line), kGraceBudget graces and SilentEnds::kKept
// remembered groups.

#include "common/bytes.h"
#include "engine/indices.h"
#include "net/addressgroup.h"
#include "net/hostedgame.h"
#include "net/playerinfo.h"
#include "net/relaybudget.h"
#include "net/roomhost.h"
#include "net/silentends.h"
#include "net/wire/field.h"
#include "net/wire/linesplitter.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kalvon {

class BanList;
class Clock;
class Dialogs;
struct HostOptions;

// The room's waits, in milliseconds, and the size of its waiting room.
struct RoomTiming {
    int closeWaitMs = 1000; // after a rejection, "server full", a vote kick, the shutdown
    int kickWaitMs = 100; // the host's kick
    // A new connection given a grace keeps its place, and is not replaced, this long without a
    // hello.
    int loginGraceMs = 3000;
    int loginTimeoutMs = 30000; // a connection that sends no hello is closed
    // How long a group whose waiting connection ended without a hello gets no grace, and how
    // long a grace given to a connection that never says hello stays spent.
    int silentEndMemoryMs = 30000;
    // Connections waiting for their hello at most; the socket owner lowers it to what its open
    // files allow.
    int waitingRoom = 1024;
    RelayLimits relay; // what one sender may make the room relay
};

class ServerRoom {
public:
    using Timing = RoomTiming;
    static constexpr int64_t kVoteTimeoutMs = 30000;
    static constexpr int kMaxWaitingPerGroup = 3;
    static constexpr int kMaxWaiting = RoomTiming{}.waitingRoom;
    static constexpr std::size_t kGraceBudget = 8;
    static constexpr std::size_t kMaxBytesBeforeHello = 4096;

    ServerRoom(const HostOptions& options, BanList& bans, Dialogs& dialogs, const Clock& clock,
        RoomHost& host, Timing timing = {});

    // The server's start and stop. Opening begins with fresh records; the shutdown sends
    // "2" to every client and closes every connection after the close wait.
    void open(double maxClients);
    void shutdown();
    bool isOpen() const { return m_open; }

    // Connections, as their owner sees them. connectionOpened is false when the connection
    // is refused at once (too many waiting, all in their grace); the owner drops it and
    // reports nothing more. Taking it may close the waiting connection it replaces.
    bool connectionOpened(ConnectionId connection, BytesView address);
    void bytesReceived(ConnectionId connection, BytesView bytes);
    // The peer closed; what it sent before has been reported.
    void connectionClosed(ConnectionId connection);

    // Runs every deadline that is due on the clock, earliest first.
    void runDueTimers();
    // The earliest deadline still to come, if any.
    std::optional<int64_t> nextDueMs() const;

    // Game flow, for client messages and the host's own commands (kHostSender).
    void ServerStartGame(PlayerIndex sender);
    void ServerStopGame();
    void ServerMsgPause(PlayerIndex sender);
    void ServerMsgResume(PlayerIndex sender);
    // Moves client `idx` to slot 1..6, or to the spectators for 0; another number is ignored.
    void ServerMsgTakeSlot(PlayerIndex idx, Spot slot);
    // Removes a client; safe to call for a client that is gone already.
    void DisconnectClient(PlayerIndex idx);
    // Sends the current game settings to every client (a rule check box was clicked).
    void broadcastGameSettings();
    // The host's administration: "U" then a close after the kick wait; the ban adds the
    // client's address to the ban list, sends "," and closes after `waitMs`.
    void kickClient(PlayerIndex idx);
    void banClient(PlayerIndex idx, int waitMs);

    // Reading the records (the host's menus and lists).
    int socketCount() const { return static_cast<int>(m_clients.size()) - 1; }
    // Every client index 1..socketCount(), in order.
    IndexRange<PlayerIndex> clientIndices() const { return { 1, socketCount() }; }
    const PlayerInfo& client(PlayerIndex idx) const { return m_clients.at(idx.slot()).info; }
    // The dotted address of client `idx`, empty when there is none.
    Bytes clientAddress(PlayerIndex idx) const;
    // The logged-in client of that name, compared ignoring case; kNobody when none.
    PlayerIndex findClient(BytesView name) const;
    // The client holding slot 1..6, kNoPlayer when free: the one record of who sits where.
    PlayerIndex PlayerSlot(Spot slot) const { return m_playerSlot.at(slot.slot()); }
    // The slot the client holds; kSpectatorsSpot when none.
    Spot heldSlot(PlayerIndex idx) const;
    bool GameRunning() const { return m_gameRunning; }
    bool VoteRunning() const { return m_voteRunning; }

private:
    struct Connection {
        Bytes address;
        AddressGroup group;
        wire::LineSplitter splitter;
        PlayerIndex index = kNobody; // the client index once logged in
        bool loggedIn = false; // has been, even after a shutdown took its index
        int64_t openedAt = 0;
        int64_t graceEndsAt = 0; // it holds a place only until then, and is not replaced
        bool holdsPlace = false; // it has a grace, and there was a place for it when it connected
        std::size_t bytesBeforeHello = 0; // what it sent while waiting
        std::optional<int64_t> closeAt; // closing: its lines are no longer handled
        RelayBudget budget;
        std::optional<int64_t> resumeAt; // its reading is paused until then
    };
    struct Record {
        PlayerInfo info;
        ConnectionId connection = kNoConnection; // none: the index is free for the next login
    };
    // A grace given, spent until its connection logs in or the memory of silent ends has passed.
    struct SpentGrace {
        ConnectionId connection;
        int64_t givenAt;
    };
    // The waiting connections as a newcomer from `group` finds them.
    struct WaitingCensus {
        int inAll = 0;
        int inGroup = 0;
        std::optional<ConnectionId> oldestPastGrace; // of any group
        std::optional<ConnectionId> oldestOfGroupPastGrace;
    };

    // Connections and timers (serverroom.cpp).
    Connection* find(ConnectionId id);
    const Connection* find(ConnectionId id) const;
    bool isWaiting(const Connection& connection) const;
    bool inGrace(const Connection& connection) const;
    WaitingCensus waitingCensus(const AddressGroup& group) const;
    // Forgets the graces that are no longer spent; whether kGraceBudget still are.
    bool graceBudgetSpent();
    // Whether a grace is still spent: its connection has not logged in, and it is younger than
    // the memory of silent ends.
    bool isSpent(const SpentGrace& grace) const;
    // Closes a waiting connection that ended without a hello, and notes its group's end.
    void forgetSilent(ConnectionId id);
    // Logged-in clients, and waiting connections that hold a place in their grace while the
    // grace budget is not spent.
    int placesHeld(ConnectionId except = kNoConnection) const;
    PlayerIndex freeIndex();
    void closeLater(ConnectionId id, int waitMs);
    // The sender is past its relay budget: its reading pauses until the budget allows it.
    void pauseIfOverBudget(ConnectionId id);
    void disconnectLater(PlayerIndex idx, int waitMs);
    // Sends the rejection line and closes after the close wait.
    void reject(ConnectionId id, BytesView line);
    void forget(ConnectionId id);
    std::optional<int64_t> dueOf(const Connection& connection) const;
    void runDue(ConnectionId id);

    void send(ConnectionId id, BytesView line);
    void SendToClient(PlayerIndex idx, BytesView line);
    // To every logged-in client but `except` (kNobody: to all).
    void sendToAll(BytesView line, PlayerIndex except = kNobody);
    // An index 1..socketCount(), whether or not it is logged in now.
    bool isClientIndex(PlayerIndex idx) const;
    bool isLoggedIn(PlayerIndex idx) const;

    // Messages (servermessages.cpp).
    void dispatchLine(ConnectionId id, BytesView line);
    void ServerDispatchMessage(PlayerIndex idx, const wire::toServer::Message& message);
    void ServerMsgJoin(ConnectionId id, const wire::toServer::Hello& hello);
    void ServerMsgTeamChat(PlayerIndex idx, BytesView text);
    void ServerMsgSetTeam(PlayerIndex idx, BytesView team);
    void ServerMsgPrivate(PlayerIndex idx, const wire::toServer::Private& message);
    void ServerMsgSpecial(PlayerIndex idx, const wire::toServer::Special& special);
    void ServerMsgSwitchSpecial(PlayerIndex idx, PlayerIndex target);
    void ServerStartKickVote(PlayerIndex idx, PlayerIndex subject);
    void castVote(PlayerIndex idx, bool yes);
    void EndKickVote();
    // A vote ends once it is older than kVoteTimeoutMs.
    int64_t voteEndsAt() const { return m_voteStart + kVoteTimeoutMs + 1; }
    bool mayControlGame(PlayerIndex sender) const;

    // Fields and game over (serverfields.cpp).
    void ServerMsgFieldUpdate(PlayerIndex idx, const wire::toServer::FieldUpdate& update);
    void ServerMsgPlayerLost(PlayerIndex idx);
    void SendFullField(PlayerIndex idx, Spot slot);
    // The winners when the game is over: at most one alive slot holder, or all alive holders
    // on one team (exact comparison).
    std::optional<std::vector<PlayerIndex>> CheckGameOver() const;
    void ServerGameOver(const std::vector<PlayerIndex>& winners);
    void freeSlotsOf(PlayerIndex idx);

    void resetRecords();

    const HostOptions& m_options;
    BanList& m_bans;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    RoomHost& m_host;
    Timing m_timing;

    bool m_open = false;
    double m_maxClients = 0;
    std::map<ConnectionId, Connection> m_connections;
    std::vector<SpentGrace> m_spentGraces; // at most kGraceBudget
    SilentEnds m_silentEnds;
    // The lines of the arrival being handled; kept for the next arrival, so a steady stream of
    // short lines is cut without allocating.
    std::vector<Bytes> m_lines;
    std::vector<Record> m_clients; // [0] unused

    wire::toClient::SlotHolders m_playerSlot{}; // [1..6]
    std::array<wire::FieldCells, 7> m_fields{}; // [1..6]
    bool m_gameRunning = false;

    bool m_voteRunning = false;
    PlayerIndex m_voteSubject = kNobody;
    int m_voteYes = 0;
    int m_voteNo = 0;
    int64_t m_voteStart = 0;
};

} // namespace kalvon
