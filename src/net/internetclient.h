#pragma once
// The client side of internet play, as a session with its parts: the connection to a game
// server, its receive queue, the line splitter, the own index and the decoding visitor, which
// hands every server message to the part that owns it: the Lobby (roster, spots, chat, teams),
// the Rooms of outside servers, the Votes and the NetGame (the game, the fields, the specials).
// The parts send through the session (ClientSender) and show through the client's views; the
// client's state (ClientState) is the session's and its parts', shown on every change.
//
// It runs on the UI thread. Arrivals only queue lines; the queue is drained by a 10 ms timer
// and the drain never runs inside itself, so a handler that waits (a field animation) finds
// later lines still queued when it returns. A backlog is handled kLinesPerTurn lines per turn
// of the event loop, so the window keeps answering a flooding server; what waits unhandled is
// bounded by kMaxUnreadBytes, past which the server is dropped. While a box the client opened
// (or the room password box) is open no line is handled: later lines wait, in order, for it.

#include "common/bytes.h"
#include "net/clientrequests.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/clientstate.h"
#include "net/clientview.h"
#include "net/errorboxes.h"
#include "net/hostedgame.h"
#include "net/lobby.h"
#include "net/netgame.h"
#include "net/rooms.h"
#include "net/votes.h"
#include "net/wire/linesplitter.h"
#include "net/wire/toclient.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

class QTcpSocket;

namespace kalvon {

class Clock;
class GameEngine;
struct OpponentBoards;

class InternetClient final : public QObject,
                             public ClientSender,
                             public ClientSession,
                             public ClientConnection {
    Q_OBJECT
public:
    struct Timing {
        int connectTimeoutMs = 20000; // a server that never answers the connect
        int queueIntervalMs = 10; // the receive queue's drain
    };
    static constexpr int kDefaultPort = 90;
    // Received lines handled per turn of the event loop.
    static constexpr int kLinesPerTurn = 100;
    // What the received lines not handled yet may take: their bytes and each line's record. A
    // server that sends past it is disconnected once the lines before are handled.
    static constexpr std::size_t kMaxUnreadBytes = std::size_t(8) << 20;

    // `ports`: what the network game calls of the game around it (the lobby its sounds);
    // `boards`: the opponents' boards the client fills (the renderer draws them too).
    InternetClient(ClientViews views, GameEngine& engine, const NetGamePorts& ports, OpponentBoards& boards,
        const Clock& clock, Timing timing, QObject* parent = nullptr);
    InternetClient(ClientViews views, GameEngine& engine, const NetGamePorts& ports, OpponentBoards& boards,
        const Clock& clock, QObject* parent = nullptr)
        : InternetClient(views, engine, ports, boards, clock, Timing{}, parent)
    {
    }
    ~InternetClient() override;
    // The built-in server this program may host: while it runs, the game buttons stay the
    // host's. None: this program never hosts.
    void setBuiltInServer(const HostedGame* server) { m_server = server; }

    // --- the connect page ---
    // The connect button: offline it checks the form and connects; otherwise it leaves the
    // server.
    void connectButtonClicked(BytesView name, BytesView team, BytesView address);
    // Sends the quit message and resets everything to "not connected".
    void disconnectFromServer() override;
    // The program ends: the quit message is sent, and nothing the server sends after it is
    // handled (a backlog is dropped, not shown).
    void leaveServer() override;
    void SendToServer(BytesView line) override;

    bool Connected() const override { return m_status.state().connected; }
    bool IsAdmin() const { return m_status.state().administrator; }
    // The session, the last game seen, the seat, the requests awaiting an answer and the other
    // facts of the client; every change goes to the state view.
    const ClientState& state() const { return m_status.state(); }
    // The players, their spots and this client's own place (the lobby keeps it).
    const ClientRoster& roster() const { return m_roster; }
    PlayerIndex MyIndex() const { return m_roster.MyIndex(); }

    // --- the client's parts ---
    Lobby& lobby() { return m_lobby; }
    Rooms& rooms() { return m_rooms; }
    Votes& votes() { return m_votes; }
    NetGame& game() { return m_game; }
    const NetGame& game() const { return m_game; }

private:
    // Drives the connection without a socket (the fuzz target of the dispatcher).
    friend struct InternetClientAccess;

    // Connection and queue (clientconnection.cpp).
    void ConnectOrDisconnect(BytesView name, BytesView team, BytesView address);
    void ClientConnected();
    void ClientDataArrival(BytesView data);
    void ClientDisconnected();
    void onSocketError();
    void onSocketClosed();
    void onConnectTimeout();
    void failConnection(BytesView message);
    void drainQueue();
    // The drain's pace: every turn of the event loop while a backlog can be handled, else the
    // queue interval.
    void paceDrain();
    // Lines wait while a box of the client is open.
    bool linesHeld() const { return m_boxes.open() || m_rooms.roomPasswordAsked(); }
    // A server that sent past kMaxUnreadBytes: its socket goes, the lines before are handled.
    void dropFloodingServer();
    void releaseSocket();

    // The decoding visitor and the session's own messages (clientdispatcher.cpp).
    void dispatch(const wire::toClient::Message& message);
    void rejected(BytesView message);
    void ClientMsgIndex(const wire::toClient::YourIndex& message);
    void ClientMsgConnected(const wire::toClient::Welcome& message);
    bool IsHostingServer() const { return m_server && m_server->isRunning(); }

    ClientViews m_views;
    Timing m_timing;
    const HostedGame* m_server = nullptr;

    // Connection.
    QPointer<QTcpSocket> m_socket;
    QTimer m_queueTimer;
    QTimer m_connectTimer;
    wire::LineSplitter m_splitter;
    std::deque<Bytes> m_queue; // received lines not yet handled
    std::size_t m_unreadBytes = 0; // what m_queue takes, as kMaxUnreadBytes counts it
    bool m_draining = false;
    bool m_closePending = false; // the server closed while lines were being handled
    Bytes m_address;

    // What the parts share: the roster, the state (whose seat is the roster's) and the error
    // boxes; then the parts.
    ClientRoster m_roster;
    ClientStatus m_status;
    ErrorBoxes m_boxes;
    Votes m_votes;
    NetGame m_game;
    Lobby m_lobby;
    Rooms m_rooms;
};

} // namespace kalvon
