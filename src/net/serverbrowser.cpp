/*
 * Runs one refresh at a time, each replacing the last: RequestServerList starts Waiting and has
 * the host look up the master, and masterFound sends the list request. The first list datagram
 * moves the refresh to Listing, and runDueTimers ends it at the deadline, as a timeout when the
 * master never answered. Every listed server is asked once for its information, and its reply,
 * matched to that record, becomes a row with a ping. The phase, the request number and the
 * master's address decide which datagrams count.
 */
#include "net/serverbrowser.h"

#include "common/clock.h"

#include <algorithm>

namespace kalvon {

namespace {
constexpr BytesView kTimedOut = "Connection to server timed out!";
constexpr BytesView kRefused = "Connection Refused! (No Kalvon Server Running)";
} // namespace

ServerBrowser::ServerBrowser(
    BrowserViews views, BrowserHost& host, const Clock& clock, Bytes programCaption, Options options)
    : m_views(std::move(views))
    , m_host(host)
    , m_clock(clock)
    , m_programCaption(std::move(programCaption))
    , m_options(options)
{
}

void ServerBrowser::RequestServerList()
{
    m_views.page.clearServers();
    m_servers.clear();
    m_master.reset();
    m_phase = Phase::Waiting;
    // A new number makes masterFound ignore a lookup still running for an earlier refresh.
    // Emptying m_servers drops that refresh's unanswered servers.
    ++m_request;
    m_listEndsAt = m_clock.nowMs() + m_options.refreshMs;
    m_views.page.setRefreshEnabled(false);
    m_views.caption.setCaption(m_programCaption + " - Getting server list...");
    m_host.wakeAt(m_listEndsAt);
    m_host.lookUpMaster(m_request);
}

void ServerBrowser::masterFound(uint64_t request, std::optional<uint32_t> address)
{
    // An answer is also ignored after the refresh has left Waiting, for example through a timeout,
    // or when a master is already known for it.
    if (request != m_request || m_phase != Phase::Waiting || m_master)
        return;
    if (!address) {
        masterFailed(MasterError::HostNotFound);
        return;
    }
    m_master = address;
    m_host.sendDatagram(BrowserSocket::Master, *address, m_options.master, wire::encodeListRequest());
}

void ServerBrowser::masterDatagram(uint32_t from, uint16_t fromPort, BytesView datagram)
{
    // A datagram arriving after the deadline is dropped even before runDueTimers has moved the
    // phase to Idle.
    if (m_phase == Phase::Idle || m_clock.nowMs() >= m_listEndsAt || !m_master || from != *m_master
        || fromPort != m_options.master)
        return;
    for (const wire::ListEntry& entry : wire::decodeListDatagram(datagram))
        takeListEntry(entry);
    // Only the first list datagram ends the wait. Later ones add entries without touching the
    // caption or the button again.
    if (m_phase == Phase::Waiting) {
        m_phase = Phase::Listing;
        endWaiting();
    }
    m_views.page.selectFirstAddress();
}

void ServerBrowser::takeListEntry(const wire::ListEntry& entry)
{
    if (serverCount() >= kMaxServers)
        return;
    const std::optional<uint16_t> infoPort = wire::infoPortOf(entry.port, m_options.infoBase);
    if (!infoPort)
        return;
    // Duplicates are judged on the whole list entry, so a second copy is neither shown nor asked
    // again.
    const bool listed = std::any_of(
        m_servers.begin(), m_servers.end(), [&](const Server& server) { return server.entry == entry; });
    if (listed)
        return;
    m_views.page.addAddress(wire::serverAddressText(entry.address, entry.port));
    m_host.sendDatagram(BrowserSocket::Info, entry.address, *infoPort, wire::encodeInfoRequest());
    // The time is taken after the request left.
    m_servers.push_back(Server{ entry, *infoPort, m_clock.nowMs(), false });
}

void ServerBrowser::infoDatagram(uint32_t from, uint16_t fromPort, BytesView datagram)
{
    const auto asked = std::find_if(m_servers.begin(), m_servers.end(), [&](const Server& server) {
        // Only unanswered records match, so a second reply from the same server finds nothing and
        // is dropped.
        return !server.answered && server.entry.address == from && server.infoPort == fromPort;
    });
    if (asked == m_servers.end())
        return;
    const std::optional<wire::InfoReply> reply = wire::decodeInfoReply(datagram);
    if (!reply || reply->port != asked->entry.port)
        return;
    asked->answered = true;
    // Sent at 1000 ms and answered at 1042 ms gives a ping of 42. A clock that went back gives 0,
    // and anything over kMaxPing shows as 9999.
    const int64_t took = std::clamp<int64_t>(m_clock.nowMs() - asked->sentAt, 0, kMaxPing);
    m_views.page.addServerRow(ServerRow{ reply->name, wire::serverAddressText(from, reply->port),
        reply->clients, reply->clientLimit, reply->rooms, static_cast<int>(took) });
}

void ServerBrowser::masterFailed(MasterError error)
{
    // Outside Waiting a socket failure changes nothing, so an error after the list has begun to
    // arrive neither ends the refresh nor shows a box.
    if (m_phase != Phase::Waiting)
        return;
    m_phase = Phase::Idle;
    endWaiting();
    m_views.showError(error == MasterError::TimedOut ? kTimedOut : kRefused);
}

void ServerBrowser::runDueTimers()
{
    if (m_phase == Phase::Idle)
        return;
    if (m_clock.nowMs() < m_listEndsAt) {
        // Woken before the deadline (a timer may fire a little early): asked again for it, or
        // the refresh would never end.
        m_host.wakeAt(m_listEndsAt);
        return;
    }
    if (m_phase == Phase::Waiting) {
        masterFailed(MasterError::TimedOut);
        return;
    }
    // After the deadline a listing refresh goes Idle quietly, and information replies from servers
    // already asked still count.
    m_phase = Phase::Idle;
}

void ServerBrowser::endWaiting()
{
    m_views.page.setRefreshEnabled(true);
    m_views.caption.setCaption(m_programCaption);
}

} // namespace kalvon
