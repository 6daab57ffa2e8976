// The room's connections: opening and the shutdown, new connections and the waiting rules,
// received bytes, deadlines, sending, delayed closes and the removal of a client.

#include "net/serverroom.h"

#include "common/clock.h"
#include "net/banlist.h"
#include "net/wire/toclient.h"

#include <algorithm>
#include <cstdint>

namespace kalvon {

namespace {

// The line strings kept between arrivals: enough for a burst of ordinary messages.
constexpr std::size_t kKeptLines = 32;
constexpr std::size_t kKeptLineCapacity = 1024;

} // namespace

ServerRoom::ServerRoom(const HostOptions& options, BanList& bans, Dialogs& dialogs, const Clock& clock,
    RoomHost& host, Timing timing)
    : m_options(options)
    , m_bans(bans)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_host(host)
    , m_timing(timing)
    , m_silentEnds(timing.silentEndMemoryMs)
{
    resetRecords();
}

void ServerRoom::resetRecords()
{
    m_clients.assign(1, Record{});
    m_playerSlot.fill(kNoPlayer);
    m_gameRunning = false;
    m_voteRunning = false;
}

void ServerRoom::open(double maxClients)
{
    shutdown(); // a room opened again lets its clients go first
    m_open = true;
    m_maxClients = maxClients;
    m_silentEnds.clear();
    m_spentGraces.clear();
    resetRecords();
}

void ServerRoom::shutdown()
{
    if (!m_open)
        return;
    m_open = false;
    sendToAll(encode(wire::toClient::ServerShutdown{}));
    const int64_t closeAt = m_clock.nowMs() + m_timing.closeWaitMs;
    for (auto& [id, connection] : m_connections) {
        connection.index = kNobody;
        if (!connection.closeAt || *connection.closeAt > closeAt)
            connection.closeAt = closeAt;
    }
    resetRecords();
    if (!m_connections.empty())
        m_host.wakeAt(closeAt);
}

ServerRoom::Connection* ServerRoom::find(ConnectionId id)
{
    const auto it = m_connections.find(id);
    return it == m_connections.end() ? nullptr : &it->second;
}

const ServerRoom::Connection* ServerRoom::find(ConnectionId id) const
{
    const auto it = m_connections.find(id);
    return it == m_connections.end() ? nullptr : &it->second;
}

bool ServerRoom::isWaiting(const Connection& connection) const
{
    return !connection.loggedIn;
}

bool ServerRoom::inGrace(const Connection& connection) const
{
    return m_clock.nowMs() < connection.graceEndsAt;
}

ServerRoom::WaitingCensus ServerRoom::waitingCensus(const AddressGroup& group) const
{
    WaitingCensus census;
    int64_t oldestAt = 0;
    int64_t oldestOfGroupAt = 0;
    const auto takeIfOlder
        = [](std::optional<ConnectionId>& oldest, int64_t& oldestAt, ConnectionId id, int64_t openedAt) {
              if (!oldest || openedAt < oldestAt) {
                  oldest = id;
                  oldestAt = openedAt;
              }
          };
    for (const auto& [id, connection] : m_connections) {
        if (!isWaiting(connection))
            continue;
        const bool ofGroup = connection.group == group;
        ++census.inAll;
        census.inGroup += ofGroup;
        if (inGrace(connection))
            continue;
        takeIfOlder(census.oldestPastGrace, oldestAt, id, connection.openedAt);
        if (ofGroup)
            takeIfOlder(census.oldestOfGroupPastGrace, oldestOfGroupAt, id, connection.openedAt);
    }
    return census;
}

bool ServerRoom::isSpent(const SpentGrace& grace) const
{
    const Connection* connection = find(grace.connection);
    return !(connection && connection->loggedIn)
        && m_clock.nowMs() - grace.givenAt < m_timing.silentEndMemoryMs;
}

bool ServerRoom::graceBudgetSpent()
{
    std::erase_if(m_spentGraces, [this](const SpentGrace& grace) { return !isSpent(grace); });
    return m_spentGraces.size() >= kGraceBudget;
}

int ServerRoom::placesHeld(ConnectionId except) const
{
    int held = 0;
    for (const PlayerIndex i : clientIndices())
        held += m_clients[i.slot()].connection != kNoConnection;
    const auto spent = std::count_if(m_spentGraces.begin(), m_spentGraces.end(),
        [this](const SpentGrace& grace) { return isSpent(grace); });
    if (static_cast<std::size_t>(spent) >= kGraceBudget)
        return held;
    for (const auto& [id, connection] : m_connections) {
        held += id != except && isWaiting(connection) && !connection.closeAt && connection.holdsPlace
            && inGrace(connection);
    }
    return held;
}

bool ServerRoom::connectionOpened(ConnectionId id, BytesView address)
{
    if (!m_open || id == kNoConnection || m_connections.contains(id))
        return false;
    const AddressGroup group = AddressGroup::of(address);
    const WaitingCensus waiting = waitingCensus(group);
    // A full waiting room takes the newcomer in place of the oldest connection past its grace.
    // A group that waits already may only replace its own, so connections that keep coming back
    // from one group only ever replace each other.
    if (waiting.inAll >= m_timing.waitingRoom || waiting.inGroup >= kMaxWaitingPerGroup) {
        const std::optional<ConnectionId> replaced
            = waiting.inGroup > 0 ? waiting.oldestOfGroupPastGrace : waiting.oldestPastGrace;
        if (!replaced)
            return false;
        forgetSilent(*replaced);
    }
    Connection connection;
    connection.address = Bytes(address);
    connection.group = group;
    connection.openedAt = m_clock.nowMs();
    // One that replaced a connection of its own group finds that group's silent end just noted.
    if (!m_silentEnds.endedLately(group, connection.openedAt) && !graceBudgetSpent()) {
        connection.graceEndsAt = connection.openedAt + m_timing.loginGraceMs;
        connection.holdsPlace = m_maxClients > placesHeld();
        m_spentGraces.push_back({ id, connection.openedAt });
    }
    connection.budget = RelayBudget(m_timing.relay, connection.openedAt);
    m_connections.emplace(id, std::move(connection));
    m_host.wakeAt(m_clock.nowMs() + m_timing.loginTimeoutMs);
    return true;
}

void ServerRoom::bytesReceived(ConnectionId id, BytesView bytes)
{
    Connection* connection = find(id);
    if (!connection || connection->closeAt)
        return;
    connection->budget.spend(bytes.size(), m_clock.nowMs());
    // Taken out while in use: an arrival handled inside this one would cut into a vector of
    // its own.
    std::vector<Bytes> lines = std::move(m_lines);
    const std::size_t count = connection->splitter.feed(bytes, lines);
    for (std::size_t i = 0; i < count; ++i) {
        connection = find(id);
        if (!connection || connection->closeAt)
            break;
        dispatchLine(id, lines[i]);
    }
    // What a burst of many or long lines grew is not kept.
    if (lines.size() > kKeptLines)
        lines.resize(kKeptLines);
    for (Bytes& line : lines) {
        if (line.capacity() > kKeptLineCapacity)
            Bytes().swap(line);
    }
    m_lines = std::move(lines);
    connection = find(id);
    if (connection && !connection->closeAt && isWaiting(*connection)) {
        // A client's hello is a few dozen bytes: a connection that sends far more without one
        // is let go before it costs more.
        connection->bytesBeforeHello += bytes.size();
        if (connection->bytesBeforeHello > kMaxBytesBeforeHello) {
            forgetSilent(id);
            return;
        }
    }
    pauseIfOverBudget(id);
}

void ServerRoom::pauseIfOverBudget(ConnectionId id)
{
    Connection* connection = find(id);
    const int64_t now = m_clock.nowMs();
    if (!connection || connection->closeAt || connection->resumeAt || connection->budget.allows(now))
        return;
    connection->resumeAt = connection->budget.readyAt(now);
    m_host.pauseReading(id);
    m_host.wakeAt(*connection->resumeAt);
}

void ServerRoom::connectionClosed(ConnectionId id)
{
    const Connection* connection = find(id);
    if (!connection)
        return;
    if (connection->index != kNobody)
        DisconnectClient(connection->index);
    else if (isWaiting(*connection) && !connection->closeAt)
        forgetSilent(id); // hung up without a hello
    else
        forget(id);
}

void ServerRoom::forget(ConnectionId id)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end())
        return;
    // A grace that became a login is no longer spent once its connection is gone either.
    if (it->second.loggedIn)
        std::erase_if(m_spentGraces, [id](const SpentGrace& grace) { return grace.connection == id; });
    m_connections.erase(it);
    m_host.closeConnection(id);
}

void ServerRoom::forgetSilent(ConnectionId id)
{
    const Connection* connection = find(id);
    if (!connection)
        return;
    m_silentEnds.note(connection->group, m_clock.nowMs());
    forget(id);
}

std::optional<int64_t> ServerRoom::dueOf(const Connection& connection) const
{
    if (connection.closeAt)
        return connection.closeAt;
    std::optional<int64_t> due = connection.resumeAt;
    if (!connection.loggedIn)
        due = std::min(due.value_or(INT64_MAX), connection.openedAt + m_timing.loginTimeoutMs);
    return due;
}

std::optional<int64_t> ServerRoom::nextDueMs() const
{
    std::optional<int64_t> next;
    if (m_voteRunning)
        next = voteEndsAt();
    for (const auto& [id, connection] : m_connections) {
        const std::optional<int64_t> due = dueOf(connection);
        if (due && (!next || *due < *next))
            next = due;
    }
    return next;
}

void ServerRoom::runDueTimers()
{
    // Each pass ends a vote or a connection, so the loop ends; a pass may add a deadline that
    // is due at once (a client let go while a result was sent), which the next pass runs.
    for (;;) {
        const int64_t now = m_clock.nowMs();
        std::optional<int64_t> earliest;
        ConnectionId due = kNoConnection;
        for (const auto& [id, connection] : m_connections) {
            const std::optional<int64_t> at = dueOf(connection);
            if (at && *at <= now && (!earliest || *at < *earliest)) {
                earliest = at;
                due = id;
            }
        }
        if (m_voteRunning && voteEndsAt() <= now && (!earliest || voteEndsAt() < *earliest)) {
            EndKickVote();
            continue;
        }
        if (!earliest)
            return;
        runDue(due);
    }
}

void ServerRoom::runDue(ConnectionId id)
{
    Connection* connection = find(id);
    if (connection && !connection->closeAt && connection->resumeAt
        && *connection->resumeAt <= m_clock.nowMs()) {
        connection->resumeAt.reset();
        m_host.resumeReading(id);
        return;
    }
    if (connection && connection->closeAt && connection->index != kNobody)
        DisconnectClient(connection->index);
    else if (connection && !connection->closeAt)
        forgetSilent(id); // the login time-out
    else
        forget(id); // closing without a record
}

void ServerRoom::closeLater(ConnectionId id, int waitMs)
{
    Connection* connection = find(id);
    if (!connection)
        return;
    // A connection already closing keeps the earlier of its two closes.
    const int64_t closeAt = m_clock.nowMs() + waitMs;
    if (connection->closeAt && *connection->closeAt <= closeAt)
        return;
    connection->closeAt = closeAt;
    m_host.wakeAt(closeAt);
}

void ServerRoom::disconnectLater(PlayerIndex idx, int waitMs)
{
    closeLater(m_clients[idx.slot()].connection, waitMs);
}

void ServerRoom::reject(ConnectionId id, BytesView line)
{
    send(id, line);
    closeLater(id, m_timing.closeWaitMs);
}

PlayerIndex ServerRoom::freeIndex()
{
    for (const PlayerIndex i : clientIndices()) {
        if (m_clients[i.slot()].connection == kNoConnection)
            return i;
    }
    m_clients.emplace_back();
    return PlayerIndex{ socketCount() };
}

bool ServerRoom::isClientIndex(PlayerIndex idx) const
{
    return isPlayerIndex(idx) && idx.value() <= socketCount();
}

bool ServerRoom::isLoggedIn(PlayerIndex idx) const
{
    return isClientIndex(idx) && m_clients[idx.slot()].info.Connected;
}

void ServerRoom::DisconnectClient(PlayerIndex idx)
{
    if (!isClientIndex(idx))
        return;
    Record& record = m_clients[idx.slot()];
    if (record.connection == kNoConnection && !record.info.Connected)
        return;
    const bool wasLoggedIn = record.info.Connected;
    const Bytes name = record.info.Name;
    // Marked first, so nothing below can find this client still logged in.
    record.info.Connected = false;
    if (wasLoggedIn)
        sendToAll(encode(wire::toClient::PlayerLeft{ idx }), idx);
    freeSlotsOf(idx);
    record.info.Name.clear();
    record.info.Team = Bytes(wire::kNoTeam);
    record.info.index = kNoPlayer;
    if (m_voteRunning && m_voteSubject == idx)
        m_voteRunning = false;
    const ConnectionId id = record.connection;
    record.connection = kNoConnection;
    forget(id);
    if (wasLoggedIn)
        m_host.userLeftRoom(name);
}

void ServerRoom::send(ConnectionId id, BytesView line)
{
    // A connection that no longer takes what it is sent is let go at once.
    if (!m_host.sendLine(id, line))
        closeLater(id, 0);
}

void ServerRoom::SendToClient(PlayerIndex idx, BytesView line)
{
    if (!isClientIndex(idx))
        return;
    const ConnectionId id = m_clients[idx.slot()].connection;
    if (id != kNoConnection)
        send(id, line);
}

void ServerRoom::sendToAll(BytesView line, PlayerIndex except)
{
    for (const PlayerIndex i : clientIndices()) {
        if (i != except && isLoggedIn(i))
            SendToClient(i, line);
    }
}

Bytes ServerRoom::clientAddress(PlayerIndex idx) const
{
    if (!isClientIndex(idx))
        return {};
    const auto it = m_connections.find(m_clients[idx.slot()].connection);
    return it == m_connections.end() ? Bytes{} : it->second.address;
}

PlayerIndex ServerRoom::findClient(BytesView name) const
{
    for (const PlayerIndex i : clientIndices()) {
        if (isLoggedIn(i) && equalsNoCase(client(i).Name, name))
            return i;
    }
    return kNobody;
}

void ServerRoom::kickClient(PlayerIndex idx)
{
    if (!isLoggedIn(idx))
        return;
    SendToClient(idx, encode(wire::toClient::Kicked{}));
    disconnectLater(idx, m_timing.kickWaitMs);
}

void ServerRoom::banClient(PlayerIndex idx, int waitMs)
{
    if (!isLoggedIn(idx))
        return;
    m_bans.add(clientAddress(idx));
    SendToClient(idx, encode(wire::toClient::Banned{}));
    disconnectLater(idx, waitMs);
}

} // namespace kalvon
