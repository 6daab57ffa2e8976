// The client's connection: the connect form, the TCP connection with its own time-out, the
// hello, cutting arrivals into queued lines (asking for the own index once per line while it
// is unknown) up to the unread bound, the drain into the dispatcher a batch per turn of the
// event loop, and the reset to "not connected".

#include "common/clock.h"
#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "net/clientview.h"
#include "net/hostoptions.h"
#include "net/internetclient.h"
#include "net/socketclose.h"
#include "net/wire/line.h"
#include "net/wire/toserver.h"
#include "platform/qtext.h"

#include <QTcpSocket>
#include <utility>

namespace kalvon {

using namespace wire;

namespace {

constexpr BytesView kRefused = "Connection Refused! (No Kalvon Server Running)";
constexpr BytesView kTimedOut = "Connection to server timed out!";
constexpr BytesView kConnectError = "Error connecting to server at IP: ";

// Host and port of an address text: "host" alone is port 90, "host:port" needs a port of
// 1..65535.
std::optional<std::pair<Bytes, int>> splitAddress(BytesView address)
{
    const auto colon = address.find(':');
    if (colon == BytesView::npos)
        return std::pair{ Bytes(address), InternetClient::kDefaultPort };
    const std::optional<int> port = parsePortText(address.substr(colon + 1));
    if (!port)
        return std::nullopt;
    return std::pair{ Bytes(address.substr(0, colon)), *port };
}

} // namespace

InternetClient::InternetClient(ClientViews views, GameEngine& engine, const NetGamePorts& ports,
    OpponentBoards& boards, const Clock& clock, Timing timing, QObject* parent)
    : QObject(parent)
    , m_views(views)
    , m_timing(timing)
    , m_status(views.state, m_roster)
    , m_boxes(
          views.chat, [this] { paceDrain(); }, [this] { return m_queue.size(); })
    , m_votes(*this, views.chat, m_boxes, m_roster)
    , m_game(NetGameParts{ *this, m_status, m_roster, engine, ports, clock, views.chat, views.pages,
          views.caption, views.game, views.boards, boards })
    , m_lobby(LobbyParts{ *this, m_status, m_roster, m_game, engine, ports.sounds, views.chat, views.lobby,
          views.pages, views.boards })
    , m_rooms(RoomsParts{ *this, m_status, m_boxes, views.chat, views.roomList, views.rooms, m_lobby,
          [this] { paceDrain(); }, [this] { return m_queue.size(); } })
{
    m_queueTimer.setInterval(m_timing.queueIntervalMs);
    connect(&m_queueTimer, &QTimer::timeout, this, &InternetClient::drainQueue);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(m_timing.connectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &InternetClient::onConnectTimeout);
}

InternetClient::~InternetClient()
{
    releaseSocket();
}

void InternetClient::connectButtonClicked(BytesView name, BytesView team, BytesView address)
{
    if (state().phase != ClientPhase::Offline) {
        disconnectFromServer();
        return;
    }
    // A form that was refused leaves the client offline.
    ConnectOrDisconnect(name, team, address);
}

void InternetClient::disconnectFromServer()
{
    send(*this, toServer::Quit{});
    ClientDisconnected();
}

void InternetClient::ConnectOrDisconnect(BytesView name, BytesView team, BytesView address)
{
    if (name.find_first_of(";\t,") != BytesView::npos) {
        m_boxes.showError("Names cannot contain tabs, commas, or semicolons!");
        return;
    }
    if (name.empty()) {
        m_boxes.showError("You have to enter a name!");
        return;
    }
    if (address.empty()) {
        m_boxes.showError("You have to enter a IP Address!");
        return;
    }
    // A stop asked of the last server gives the game mode back no more.
    m_status.change([](ClientState& s) {
        s.phase = ClientPhase::Connecting;
        s.connected = false;
        s.stopAsked = false;
    });
    m_lobby.signIn(name, team);
    m_address = Bytes(address);

    // A bad address leaves the button at "Disconnect": its next press resets the form.
    const auto hostAndPort = splitAddress(address);
    if (!hostAndPort || hostAndPort->first.empty()) {
        m_boxes.showError(Bytes(kConnectError) + m_address);
        return;
    }
    releaseSocket();
    m_splitter.reset();
    m_socket = new QTcpSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::connected, this, &InternetClient::ClientConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray data = m_socket->readAll();
        ClientDataArrival(BytesView(data.constData(), static_cast<std::size_t>(data.size())));
    });
    connect(m_socket, &QAbstractSocket::disconnected, this, &InternetClient::onSocketClosed);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &InternetClient::onSocketError);
    m_connectTimer.start();
    m_socket->connectToHost(toQString(hostAndPort->first), static_cast<quint16>(hostAndPort->second));
}

void InternetClient::ClientConnected()
{
    m_connectTimer.stop();
    m_queueTimer.start();
    // A new connection has no index yet, whatever the last one had.
    m_roster.setMyIndex(kNobody);
    send(*this,
        toServer::Hello{ FieldOrNone::cleanOrNone(m_roster.TeamName()), Text::clean(m_roster.MyName()) });
    m_roster.clearSpots();
    m_status.change([](ClientState& s) { s.connected = true; });
}

void InternetClient::ClientDataArrival(BytesView data)
{
    for (Bytes& line : m_splitter.feed(data)) {
        const std::size_t cost = line.size() + sizeof(Bytes);
        if (m_unreadBytes + cost > kMaxUnreadBytes) {
            dropFloodingServer();
            return;
        }
        if (Connected() && !isPlayerIndex(m_roster.MyIndex()))
            send(*this, toServer::RequestIndex{});
        m_unreadBytes += cost;
        m_queue.push_back(std::move(line));
    }
    paceDrain();
}

void InternetClient::drainQueue()
{
    if (m_draining)
        return;
    m_draining = true;
    for (int handled = 0; handled < kLinesPerTurn && !m_queue.empty() && !linesHeld(); ++handled) {
        const Bytes line = std::move(m_queue.front());
        m_queue.pop_front();
        m_unreadBytes -= line.size() + sizeof(Bytes);
        if (const std::optional<toClient::Message> message = toClient::decode(line))
            dispatch(*message);
        m_boxes.lineHandled();
        m_rooms.lineHandled();
    }
    m_draining = false;
    // The close comes after every line received before it.
    if (m_closePending && m_queue.empty()) {
        m_closePending = false;
        ClientDisconnected();
    }
    paceDrain();
}

void InternetClient::paceDrain()
{
    const bool due = m_queue.empty() ? m_closePending : !linesHeld();
    const int interval = due ? 0 : m_timing.queueIntervalMs;
    if (m_queueTimer.interval() != interval)
        m_queueTimer.setInterval(interval);
}

void InternetClient::dropFloodingServer()
{
    // Cut at once: a graceful close would go on taking what the server sends.
    if (QTcpSocket* socket = m_socket) {
        m_socket = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    m_splitter.reset();
    m_closePending = true;
    paceDrain();
}

void InternetClient::leaveServer()
{
    send(*this, toServer::Quit{});
    m_queueTimer.stop();
    m_queue.clear();
    m_unreadBytes = 0;
    // The socket stays to send the quit; what it receives is no longer read.
    if (m_socket)
        disconnect(m_socket, nullptr, this, nullptr);
}

void InternetClient::onSocketClosed()
{
    // What the server sent before it closed is handled first: its last words are often the
    // reason (a rejection, the shutdown, a kick).
    if (m_socket && m_socket->bytesAvailable() > 0) {
        const QByteArray data = m_socket->readAll();
        ClientDataArrival(BytesView(data.constData(), static_cast<std::size_t>(data.size())));
    }
    m_closePending = true;
    drainQueue();
}

void InternetClient::onSocketError()
{
    if (!m_socket || Connected())
        return; // a failure of a live connection ends in its close
    switch (m_socket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError: failConnection(kRefused); break;
    case QAbstractSocket::SocketTimeoutError: failConnection(kTimedOut); break;
    default: failConnection(Bytes(kConnectError) + m_address); break;
    }
}

void InternetClient::onConnectTimeout()
{
    if (m_socket && !Connected())
        failConnection(kTimedOut);
}

void InternetClient::failConnection(BytesView message)
{
    m_connectTimer.stop();
    releaseSocket();
    m_boxes.showError(message);
    if (state().phase != ClientPhase::Offline)
        disconnectFromServer();
}

void InternetClient::releaseSocket()
{
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->setParent(nullptr);
    closeGracefully(socket);
}

void InternetClient::SendToServer(BytesView line)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    const Bytes data = framed(line);
    m_socket->write(data.data(), static_cast<qint64>(data.size()));
}

void InternetClient::ClientDisconnected()
{
    if (state().phase == ClientPhase::Offline)
        return;
    m_status.change([](ClientState& s) {
        s.phase = ClientPhase::Offline;
        s.connected = false;
    });
    // A hosting copy keeps its game: its own server still runs.
    const bool hosting = IsHostingServer();
    m_connectTimer.stop();
    releaseSocket();
    m_queueTimer.stop();
    m_queue.clear();
    m_unreadBytes = 0;
    m_splitter.reset();
    m_closePending = false;
    paceDrain();

    m_lobby.disconnected(hosting);
    m_rooms.disconnected();
    m_views.chat.AddChatText("\r\n*** Disconnected from server.", false, ChatColour::Server);
    m_lobby.RefreshPlayerList();
}

} // namespace kalvon
