/*
 * Plays a dedicated server over a single loopback TCP connection so the client's online screens
 * can be tested without a real one. Incoming bytes pass through the line splitter, each whole line
 * is recorded, answered by handle, then announced through lineReceived. handle decodes the line as
 * a message to the server and replies with lines built by the wire encoders; a room join or
 * creation ends in enterRoom's fixed sequence. The game controls send their message only when a
 * test calls them, and every send goes to the current peer, if any.
 */
#include "outsideserver.h"

#include "common/overloaded.h"
#include "common/vbconv.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"

#include <utility>

namespace kalvon::testing {

namespace {

namespace toClient = wire::toClient;
namespace toServer = wire::toServer;

// The client's own seat: the welcomes, the index reply, the started vote and the echoed chat all
// name this player.
constexpr PlayerIndex kMe{ 1 };

// The rules of a room in the options string's layout (switches 1 on, 0 off, as a server lists
// them): the room-creation defaults with the changes given.
wire::RoomOptions roomRules(std::initializer_list<std::pair<int, int>> changes)
{
    // Positions in `changes` count from 1, so { 3, 2 } sets options[2] to 2 and leaves every other
    // default in place.
    wire::RoomOptions options = { 0, 1, 1, 1, 1, 16, 1, 1, 1, 1, 1, //
        14, 14, 15, 14, 15, 14, 14, //
        13, 13, 12, 2, 6, 3, 6, 2, 2, 6, 9, 3, 5, 5, 7, 3, //
        0, 0, 0, 0, 0, 0 };
    for (const auto& [position, value] : changes)
        options[static_cast<std::size_t>(position - 1)] = value;
    return options;
}

// The rules that GameStarted and GameSettings carry, got by passing room options through the wire
// encoding and decoding them back.
wire::HostRules hostRules(const wire::RoomOptions& options)
{
    return *wire::decodeGameOptions(wire::encodeRoomOptions(options));
}

} // namespace

OutsideServer::OutsideServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_listener, &QTcpServer::newConnection, this, &OutsideServer::onConnection);
}

bool OutsideServer::listen(quint16 port)
{
    return m_listener.listen(QHostAddress::LocalHost, port);
}

void OutsideServer::onConnection()
{
    // One client at a time: a newer connection aborts the peer before it, and the splitter is
    // reset so a partial line from the old peer cannot start the new one's first line.
    while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
        if (m_peer)
            m_peer->abort();
        m_peer = socket;
        m_splitter.reset();
        m_indexSent = false;
        connect(socket, &QTcpSocket::readyRead, this, &OutsideServer::onReadyRead);
        // m_peer is a QPointer, so once the socket is deleted it reads as null and sendLine and
        // onReadyRead do nothing.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void OutsideServer::onReadyRead()
{
    if (!m_peer)
        return;
    const QByteArray data = m_peer->readAll();
    // The splitter keeps a trailing partial line until later bytes complete it, so a line split
    // across reads is handled once.
    for (const Bytes& line :
        m_splitter.feed(BytesView(data.constData(), static_cast<std::size_t>(data.size())))) {
        m_received.push_back(line);
        // Replies are written before lineReceived is emitted, so a slot reacting to the signal
        // finds the answers already sent.
        handle(line);
        emit lineReceived(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    }
}

void OutsideServer::sendLine(BytesView line)
{
    if (!m_peer)
        return;
    m_peer->write(line.data(), static_cast<qint64>(line.size()));
    // Each line ends with CRLF, which the client's splitter expects; `line` itself carries no
    // terminator.
    m_peer->write("\r\n", 2);
}

void OutsideServer::startGame()
{
    sendLine(encode(toClient::GameStarted{ hostRules(roomRules({})) }));
}

void OutsideServer::pauseGame()
{
    sendLine(encode(toClient::GamePaused{}));
}

void OutsideServer::resumeGame()
{
    sendLine(encode(toClient::GameResumed{}));
}

void OutsideServer::stopGame()
{
    sendLine(encode(toClient::GameStopped{}));
}

void OutsideServer::enterRoom(BytesView room)
{
    // Order matters to the client: the room, then its roster, then the welcome that seats those
    // players, then the room's rules (position 3 set to 2, position 8 set to 0).
    sendLine(encode(toClient::InRoom{ Bytes(room) }));
    // The room's roster comes before the welcome that seats its players.
    sendLine(encode(toClient::PlayerEnteredRoom{ PlayerIndex{ 4 }, "Dora", "blue" }));
    toClient::WelcomeRoom welcome{ kMe, {}, false };
    welcome.holders.fill(kNoPlayer);
    welcome.holders[1] = PlayerIndex{ 4 };
    sendLine(encode(welcome));
    sendLine(encode(toClient::GameSettings{ hostRules(roomRules({ { 3, 2 }, { 8, 0 } })) }));
}

void OutsideServer::handle(BytesView line)
{
    const std::optional<toServer::Message> message = toServer::decode(line);
    // An undecodable line gets no reply, though onReadyRead has already recorded it.
    if (!message)
        return;
    std::visit(
        Overloaded{
            [this](const toServer::Hello& m) {
                sendLine(encode(toClient::PlayerInfo{ PlayerIndex{ 2 }, "Bob", "\r" }));
                sendLine(encode(toClient::PlayerInfo{ PlayerIndex{ 3 }, "Cy", "red" }));
                // Seats the client and the player with index 2; all other seats are empty.
                toClient::Welcome welcome{ kMe, {}, false };
                welcome.holders.fill(kNoPlayer);
                welcome.holders[2] = PlayerIndex{ 2 };
                sendLine(encode(welcome));
                sendLine(encode(toClient::ServerText{ "Welcome, " + Bytes(m.name.bytes())
                    + ". This server has rooms: type /rooms or use the Room Browser." }));
            },
            [this](const toServer::RequestIndex&) {
                sendLine(encode(toClient::YourIndex{ PlayerIndex{ kMe } }));
            },
            [this](const toServer::ListRooms&) {
                sendLine(encode(toClient::RoomList{ 3, 2, false, false, "lobby", roomRules({}) }));
                sendLine(encode(toClient::RoomList{ 4, 4, true, false, "den", roomRules({ { 8, 0 } }) }));
                sendLine(encode(toClient::RoomList{ 1, 0, false, true, "vault", roomRules({ { 33, 0 } }) }));
                sendLine(encode(toClient::RoomList{
                    6, 6, true, false, "speedway", roomRules({ { 1, 20 }, { 9, 10 }, { 7, 0 } }) }));
            },
            [this](const toServer::JoinRoom& m) {
                const Bytes room(m.room.bytes());
                // Only "vault" checks a password; any other room is entered whatever password came
                // with the request.
                if (room == "vault" && m.password.isNone())
                    sendLine(encode(toClient::RoomPassword{ room }));
                else if (room == "vault" && m.password.bytes() != "open")
                    sendLine(encode(toClient::ServerText{ "Wrong password for room vault." }));
                else
                    enterRoom(room);
            },
            [this](const toServer::CreateRoom& m) {
                Bytes codes;
                // Echoes each option as its value plus 100, space-separated, so options 0 and 16
                // read "100 116".
                for (int value : m.options)
                    codes += (codes.empty() ? "" : " ") + vb::formatInt(value + 100);
                const Bytes room(m.room.bytes());
                sendLine(encode(toClient::ServerText{ "Room " + room + " created with options " + codes }));
                enterRoom(room);
            },
            [this](const toServer::AdminLogin& m) {
                sendLine(encode(toClient::AdminReply{ m.password.bytes() == "secret" }));
            },
            [this](const toServer::CallRuleVote& m) {
                m_voteRunning = true;
                sendLine(encode(toClient::RuleVoteStarted{ PlayerIndex{ kMe }, m.rule, m.value }));
            },
            [this](const toServer::VoteYes&) {
                // std::exchange clears the flag and returns its old value, so only the first
                // answer to a vote gets a result and a later one is ignored.
                if (!std::exchange(m_voteRunning, false))
                    return;
                sendLine(encode(toClient::VoteTally{ 2, 1 }));
                sendLine(encode(toClient::RuleVoteResult{ true, 2, 1 }));
            },
            [this](const toServer::VoteNo&) {
                if (!std::exchange(m_voteRunning, false))
                    return;
                sendLine(encode(toClient::RuleVoteResult{ false, 1, 2 }));
            },
            [this](const toServer::Chat& m) {
                sendLine(encode(toClient::ChatLine{ PlayerIndex{ kMe }, Bytes(m.text.bytes()) }));
            },
            [this](const toServer::Quit&) {
                // After the disconnect, the deleteLater connected in onConnection frees the
                // socket.
                if (m_peer)
                    m_peer->disconnectFromHost();
            },
            [](const auto&) {},
        },
        *message);
}

} // namespace kalvon::testing
