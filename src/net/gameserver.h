#pragma once
// The built-in game server's sockets: listens on the host's port, hands every connection's
// bytes and close to the room (ServerRoom), which holds every rule, and carries out what the
// room decides: lines to send, connections to close, and when to wake it for its deadlines.
// A line leaves at once, straight from the room's copy, when nothing waits before it.
//
// Connections are numbered as they arrive and never renumbered, so a close the room decides
// for a connection that is gone never reaches another. A client that stops reading is let go
// once kMaxUnsentBytes wait to be sent to it. A sender the room pauses (past its relay budget)
// is not read; at most kReadBufferBytes of what it sent wait here, the rest waits in the
// kernel and then on the sender's side.
//
// Under any crowd the server holds at most kMaxDescriptors open files (the listener, the six
// clients and the room's waiting room, which is sized at construction to what the open-file
// limit allows once its soft limit is raised to the hard one), besides clients closing, each
// for at most kCloseLingerMs; and a waiting connection costs at most kWaitingConnectionBytes.
// An accept that fails (no descriptor left, a connection reset before it was taken) pauses the
// listener for kAcceptRetryMs only.

#include "net/hostedgame.h"
#include "net/roomhost.h"
#include "net/serverroom.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QTcpServer;
class QTcpSocket;

namespace kalvon {

class BanList;
class Clock;
class Dialogs;
struct HostOptions;

class GameServer final : public QObject, public HostedGame, private RoomHost {
    Q_OBJECT
public:
    static constexpr qint64 kMaxUnsentBytes = 4 * 1024 * 1024;
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr int kMaxClients = 6;
    // What the rest of the program may keep open beside the server (its window, sound, files).
    static constexpr int kOtherDescriptors = 256;
    static constexpr int kMaxDescriptors = 1 + kMaxClients + ServerRoom::kMaxWaiting;
    // A silent socket with its notifiers, the room's record and what the connection may send
    // before its hello.
    static constexpr std::size_t kWaitingConnectionBytes = 16 * 1024;
    static constexpr int kAcceptRetryMs = 100;

    GameServer(const HostOptions& options, BanList& bans, Dialogs& dialogs, const Clock& clock,
        ServerRoom::Timing timing, QObject* parent = nullptr);
    GameServer(const HostOptions& options, BanList& bans, Dialogs& dialogs, const Clock& clock,
        QObject* parent = nullptr)
        : GameServer(options, bans, dialogs, clock, ServerRoom::Timing{}, parent)
    {
    }
    ~GameServer() override;

    // The server page's start and stop. StartServer checks the port and the client limit
    // (showing the message of the first check that fails) and listens; false when it did not.
    // A failed listen's message says why and what to do.
    bool StartServer();
    // As StartServer, on a port the system picks (listeningPort() tells which), so a test's
    // server never fails for a port another program took meanwhile.
    bool startOnAnyPort();
    void StopServer();
    bool isRunning() const override { return m_listener != nullptr; }
    quint16 listeningPort() const;

    // The room's rules and records (the host's commands, menus and lists).
    ServerRoom& room() { return m_room; }
    const ServerRoom& room() const { return m_room; }

    // The host's own game commands (sender -1) and the game's state, as the window uses them.
    void ServerStartGame(PlayerIndex sender) override { m_room.ServerStartGame(sender); }
    void ServerStopGame() override { m_room.ServerStopGame(); }
    void ServerMsgPause(PlayerIndex sender) override { m_room.ServerMsgPause(sender); }
    void ServerMsgResume(PlayerIndex sender) override { m_room.ServerMsgResume(sender); }
    bool GameRunning() const { return m_room.GameRunning(); }

    // Runs the room's deadlines that are due on the clock; the wake-up timer calls it, and a
    // test calls it after moving its clock.
    void runDueTimers();

signals:
    void runningChanged(bool running);
    // A client logged in or left (the server page's user box).
    void userJoined(const kalvon::Bytes& name);
    void userLeft(const kalvon::Bytes& name);
    // The host's game buttons: a game stopped or ended.
    void gameEnded();

private:
    // Starts on `port`, or on the typed port when none is given.
    bool start(std::optional<quint16> port);
    // RoomHost.
    bool sendLine(ConnectionId connection, BytesView line) override;
    void closeConnection(ConnectionId connection) override;
    void wakeAt(int64_t dueMs) override;
    void pauseReading(ConnectionId connection) override { m_paused.insert(connection); }
    void resumeReading(ConnectionId connection) override;
    void userJoinedRoom(const Bytes& name) override { emit userJoined(name); }
    void userLeftRoom(const Bytes& name) override { emit userLeft(name); }
    // Nothing on the server page follows a start.
    void roomGameStarted() override { }
    void roomGameEnded() override { emit gameEnded(); }

    void onNewConnection();
    void onReadyRead(ConnectionId connection);
    void onSocketClosed(ConnectionId connection);
    QTcpSocket* socketOf(ConnectionId connection) const;
    // The socket while the room takes what it receives; none while it is paused or gone.
    QTcpSocket* readableSocketOf(ConnectionId connection) const;

    const HostOptions& m_options;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    ServerRoom m_room;

    std::unique_ptr<QTcpServer> m_listener;
    // What a socket has received is read through here, a piece at a time.
    std::array<char, 65536> m_readBuffer;
    std::map<ConnectionId, QPointer<QTcpSocket>> m_sockets;
    std::set<ConnectionId> m_paused;
    ConnectionId m_lastConnection = kNoConnection;
    QTimer m_wakeTimer;
    int64_t m_wakeDue = 0;
    QTimer m_acceptRetry;
};

} // namespace kalvon
