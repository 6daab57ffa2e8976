// The server's sockets: start and stop, accepting, receiving, sending, closing, and the
// wake-up timer of the room's deadlines.

#include "net/gameserver.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/vbconv.h"
#include "net/hostoptions.h"
#include "net/listenfailure.h"
#include "net/peeraddress.h"
#include "net/socketclose.h"
#include "net/wire/line.h"
#include "platform/qtext.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace kalvon {

namespace {

constexpr BytesView kErrorTitle = "Error";
constexpr BytesView kCouldNotStart
    = "Could Not Start Server!(Probably Due To IP Restrictions or Another Server Running On That Port)";
// Connections the kernel keeps for the server until it takes them: a burst of a crowd does not
// crowd a newcomer's connection out before the server has seen it.
constexpr int kListenBacklog = 1024;

// Raises the soft limit of open files to the hard one; the soft limit then.
rlim_t raisedOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur;
}

// The room's waits, with a waiting room no larger than the open files left for it.
ServerRoom::Timing withinOpenFileLimit(ServerRoom::Timing timing)
{
    const rlim_t limit = raisedOpenFileLimit();
    const rlim_t kept = GameServer::kOtherDescriptors + 1 + GameServer::kMaxClients;
    const rlim_t left = limit > kept ? limit - kept : 1;
    if (left < static_cast<rlim_t>(timing.waitingRoom))
        timing.waitingRoom = static_cast<int>(left);
    return timing;
}

// Hands the line and its CR LF to the kernel in one call without waiting; how many of the
// bytes it took (none on any error: the socket's own write then meets and reports it).
std::size_t sendWithoutWaiting(qintptr descriptor, BytesView line)
{
    iovec parts[2] = { { const_cast<char*>(line.data()), line.size() },
        { const_cast<char*>(wire::kLineEnd.data()), wire::kLineEnd.size() } };
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    for (;;) {
        const ssize_t sent = ::sendmsg(static_cast<int>(descriptor), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return static_cast<std::size_t>(sent);
        if (errno != EINTR)
            return 0;
    }
}

} // namespace

GameServer::GameServer(const HostOptions& options, BanList& bans, Dialogs& dialogs, const Clock& clock,
    ServerRoom::Timing timing, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_room(options, bans, dialogs, clock, *this, withinOpenFileLimit(timing))
{
    m_wakeTimer.setSingleShot(true);
    connect(&m_wakeTimer, &QTimer::timeout, this, &GameServer::runDueTimers);
    m_acceptRetry.setSingleShot(true);
    m_acceptRetry.setInterval(kAcceptRetryMs);
    connect(&m_acceptRetry, &QTimer::timeout, this, [this] {
        if (m_listener)
            m_listener->resumeAccepting();
    });
}

GameServer::~GameServer() = default;

bool GameServer::StartServer()
{
    return start(std::nullopt);
}

bool GameServer::startOnAnyPort()
{
    return start(0);
}

bool GameServer::start(std::optional<quint16> port)
{
    if (isRunning())
        return true;
    const auto fail = [this](BytesView text) {
        m_dialogs.messageBox(TextWithNames::words(text), kErrorTitle, MessageIcon::Critical);
        return false;
    };
    if (!port) {
        const std::optional<int> typed = parsePortText(m_options.port);
        if (!typed)
            return fail("You need to enter a number for the port!");
        port = static_cast<quint16>(*typed);
    }
    const std::optional<double> maxClients = vb::toNumber(m_options.maxClients);
    if (!maxClients)
        return fail("You need to enter a number for the max number of clients!");
    if (*maxClients > kMaxClients)
        return fail("You can't have more than 6 clients!");
    if (*maxClients < 2)
        return fail("The least number of clients you can have is 2!");

    auto listener = std::make_unique<QTcpServer>(this);
    listener->setListenBacklogSize(kListenBacklog);
    if (!listener->listen(QHostAddress::Any, *port)) {
        return fail(Bytes(kCouldNotStart) + "\r\n"
            + listenFailureReason(listener->serverError(), *port, unprivilegedPortStart(),
                fromQString(listener->errorString())));
    }
    m_listener = std::move(listener);
    m_room.open(*maxClients);
    connect(m_listener.get(), &QTcpServer::newConnection, this, &GameServer::onNewConnection);
    // Qt stops accepting after a failed accept; the server accepts again shortly after.
    connect(m_listener.get(), &QTcpServer::acceptError, this, [this] { m_acceptRetry.start(); });
    emit runningChanged(true);
    return true;
}

void GameServer::StopServer()
{
    if (!isRunning())
        return;
    m_listener->close();
    m_listener.reset();
    m_acceptRetry.stop();
    // The connections stay until the room closes them after its close wait.
    m_room.shutdown();
    emit runningChanged(false);
}

quint16 GameServer::listeningPort() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

void GameServer::onNewConnection()
{
    while (m_listener && m_listener->hasPendingConnections()) {
        QTcpSocket* socket = m_listener->nextPendingConnection();
        const ConnectionId id = ++m_lastConnection;
        socket->setParent(this);
        if (!m_room.connectionOpened(id, dottedAddress(socket->peerAddress()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_sockets.emplace(id, socket);
        // Lines are small and should leave at once, not wait for the previous one's ACK.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // A bounded buffer: while the room pauses the sender, the rest stays in the kernel.
        socket->setReadBufferSize(kReadBufferBytes);
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { onReadyRead(id); });
        connect(socket, &QAbstractSocket::disconnected, this, [this, id] { onSocketClosed(id); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(id);
    }
}

QTcpSocket* GameServer::socketOf(ConnectionId connection) const
{
    const auto it = m_sockets.find(connection);
    return it == m_sockets.end() ? nullptr : it->second.data();
}

QTcpSocket* GameServer::readableSocketOf(ConnectionId connection) const
{
    return m_paused.contains(connection) ? nullptr : socketOf(connection);
}

void GameServer::onReadyRead(ConnectionId connection)
{
    // The room may close or pause the connection while it handles a piece; that is looked up
    // again before the next one.
    for (QTcpSocket* socket = readableSocketOf(connection); socket && socket->bytesAvailable() > 0;
         socket = readableSocketOf(connection)) {
        const qint64 length = socket->read(m_readBuffer.data(), static_cast<qint64>(m_readBuffer.size()));
        if (length <= 0)
            return;
        m_room.bytesReceived(connection, BytesView(m_readBuffer.data(), static_cast<std::size_t>(length)));
    }
}

void GameServer::resumeReading(ConnectionId connection)
{
    m_paused.erase(connection);
    // What waits was announced before the pause: read it from the event loop, not from inside
    // the room's deadlines.
    QMetaObject::invokeMethod(
        this, [this, connection] { onReadyRead(connection); }, Qt::QueuedConnection);
}

void GameServer::onSocketClosed(ConnectionId connection)
{
    // Lines that came with the close are handled first.
    onReadyRead(connection);
    if (socketOf(connection))
        m_room.connectionClosed(connection);
}

bool GameServer::sendLine(ConnectionId connection, BytesView line)
{
    QTcpSocket* socket = socketOf(connection);
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return true; // its close is on its way
    // With nothing queued before it, the line goes to the kernel now, from the room's copy
    // (one line goes to every client: no copy per recipient, and no wait for the event loop's
    // next pass). What the kernel does not take now queues in the socket, and so does every
    // line after it until the queue has left.
    const std::size_t framedSize = line.size() + wire::kLineEnd.size();
    std::size_t sent = 0;
    if (socket->bytesToWrite() == 0)
        sent = sendWithoutWaiting(socket->socketDescriptor(), line);
    if (sent < line.size()) {
        socket->write(line.data() + sent, static_cast<qint64>(line.size() - sent));
        sent = line.size();
    }
    if (sent < framedSize)
        socket->write(wire::kLineEnd.data() + (sent - line.size()), static_cast<qint64>(framedSize - sent));
    return socket->bytesToWrite() <= kMaxUnsentBytes;
}

void GameServer::closeConnection(ConnectionId connection)
{
    const auto it = m_sockets.find(connection);
    if (it == m_sockets.end())
        return;
    QPointer<QTcpSocket> socket = it->second;
    m_sockets.erase(it);
    m_paused.erase(connection);
    if (!socket)
        return;
    disconnect(socket, nullptr, this, nullptr);
    closeGracefully(socket);
}

void GameServer::wakeAt(int64_t dueMs)
{
    if (m_wakeTimer.isActive() && m_wakeDue <= dueMs)
        return;
    m_wakeDue = dueMs;
    m_wakeTimer.start(static_cast<int>(std::clamp<int64_t>(dueMs - m_clock.nowMs(), 0, INT32_MAX)));
}

void GameServer::runDueTimers()
{
    m_wakeTimer.stop();
    m_room.runDueTimers();
    if (const std::optional<int64_t> next = m_room.nextDueMs())
        wakeAt(*next);
}

} // namespace kalvon
