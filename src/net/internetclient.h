#pragma once
// The client side of internet play: the connection to a game server and its receive queue,
// the dispatcher of every server message, joining, the roster and playing spots, chat
// received, the opponents' fields, network game start, stop and game over with the
// statistics, and the in-game senders (specials, field differences, level steps).
//
// It runs on the UI thread. Arrivals only queue lines; the queue is drained by a 10 ms timer
// and the drain never runs inside itself, so a handler that waits (a field animation) finds
// later lines still queued when it returns. A backlog is handled kLinesPerTurn lines per turn
// of the event loop, so the window keeps answering a flooding server; what waits unhandled is
// bounded by kMaxUnreadBytes, past which the server is dropped. While a box the client opened
// (or the room password box) is open no line is handled: later lines wait, in order, for it. The window
// reaches the player through the view interface; the client changes the game only through the engine's
// operations. The engine host's network calls and the game session's start and stop requests forward to the
// methods of the same names here, which build their lines with the wire encoders.

#include "common/bytes.h"
#include "engine/enginehost.h"
#include "engine/opponentboards.h"
#include "engine/types.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/clientstate.h"
#include "net/clientview.h"
#include "net/errorboxes.h"
#include "net/gamesettings.h"
#include "net/netgame.h"
#include "net/votes.h"
#include "net/wire/field.h"
#include "net/wire/linesplitter.h"
#include "net/wire/toclient.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <optional>

class QTcpSocket;

namespace kalvon {

class Clock;
class GameEngine;

class InternetClient final : public QObject, public ClientSender {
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
    // The room list keeps at most this many rooms; further ones are ignored.
    static constexpr int kMaxRooms = 1000;
    // The longest room name a room command takes.
    static constexpr std::size_t kMaxRoomName = 12;

    InternetClient(
        ClientViews views, GameEngine& engine, const Clock& clock, Timing timing, QObject* parent = nullptr);
    InternetClient(ClientViews views, GameEngine& engine, const Clock& clock, QObject* parent = nullptr)
        : InternetClient(views, engine, clock, Timing{}, parent)
    {
    }
    ~InternetClient() override;

    // --- the connect page ---
    // The connect button: offline it checks the form and connects; otherwise it leaves the
    // server.
    void connectButtonClicked(BytesView name, BytesView team, BytesView address);
    // Sends the quit message and resets everything to "not connected".
    void disconnectFromServer();
    // The team button: the team in use becomes `team` (none when empty) and the server is told.
    void applyTeam(BytesView team);
    // The team in use, sent in the hello and kept as [Network] team=: the single CR for none.
    const Bytes& TeamName() const { return m_roster.TeamName; }
    void setTeamName(BytesView teamName) { m_roster.TeamName = Bytes(teamName); }
    // The team typed at connect time or applied since; empty for none.
    const Bytes& MyTeam() const { return m_roster.MyTeam; }
    bool Connected() const { return m_status.state().connected; }
    bool IsAdmin() const { return m_status.state().administrator; }
    // The session, the last game seen and what the client offers the player; every change
    // goes to the view's showClientState.
    const ClientState& state() const { return m_status.state(); }

    // --- the chat page ---
    // cmdJoinGame: asks for the first free playing spot (nothing when all six are held).
    void joinGame();
    // cmdSpectate: asks to watch.
    void spectate();
    // The player menu's "Join Game": asks for spot 1..6 (anything else asks nothing).
    void takeSpot(int spot);

    void SendToServer(BytesView line) override;
    // The program ends: the quit message is sent, and nothing the server sends after it is
    // handled (a backlog is dropped, not shown).
    void leaveServer();

    int MyIndex() const { return m_roster.MyIndex; }

    // --- the client's parts ---
    Votes& votes() { return m_votes; }
    NetGame& game() { return m_game; }
    const NetGame& game() const { return m_game; }

    // --- rooms of outside servers ---
    // The room list emptied (no room shown) and asked for again.
    void RequestRoomList();
    // The rooms of the last list, in the order they came (at most kMaxRooms).
    const std::vector<wire::toClient::RoomList>& rooms() const { return m_Rooms; }
    // The room information of the first room of that name (exact match); the no-room state
    // when there is none.
    void ShowRoomInfo(BytesView room);
    // "/join room [password]": a name over 12 characters is refused with a message.
    void JoinRoomCommand(BytesView argument);
    // The join button: asks for the room without a password; an empty name is refused. False
    // when nothing was sent.
    bool joinRoom(BytesView room);
    // The quick create and the room-creation panel's "Create Room": the name must be 1 to 12
    // characters; an empty password travels as CR. The quick create asks to join the room with
    // its password, the panel sends the room's options too. False when nothing was sent.
    bool createRoom(BytesView room, BytesView password);
    bool createRoomWithOptions(BytesView room, BytesView password);
    // The room to be created, edited by the room-creation panel.
    RoomCreateOptions& roomCreateOptions() { return m_RoomCreateOptions; }
    // The room password box's answer; nothing for a cancelled box. An empty answer sends
    // nothing either.
    void answerRoomPassword(const std::optional<Bytes>& answer);
    bool roomPasswordAsked() const { return m_passwordRoom.has_value(); }

    // --- state the window and the renderer read ---
    const ClientRoster& roster() const { return m_roster; }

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
    bool linesHeld() const { return m_boxes.open() || m_passwordRoom.has_value(); }
    // A server that sent past kMaxUnreadBytes: its socket goes, the lines before are handled.
    void dropFloodingServer();
    void releaseSocket();

    // Dispatcher and notices (clientdispatcher.cpp).
    void dispatch(const wire::toClient::Message& message);
    void rejected(BytesView message);
    void ClientMsgTeamChanged(const wire::toClient::TeamChanged& message);

    // Rooms and administrator status (clientrooms.cpp).
    void ClientMsgRoomList(const wire::toClient::RoomList& message);
    void ClientMsgInRoom(const wire::toClient::InRoom& message);
    void ClientMsgRoomPassword(const wire::toClient::RoomPassword& message);
    void ClientMsgAdminReply(const wire::toClient::AdminReply& message);
    // Checks a room name typed for creating a room; false (and the message shown) when refused.
    bool roomNameAccepted(BytesView room);

    // Joining, roster, spots and chat (clientlobby.cpp).
    void ClientMsgIndex(const wire::toClient::YourIndex& message);
    void ClientMsgConnected(const wire::toClient::Welcome& message);
    void ClientMsgJoined(const wire::toClient::WelcomeRoom& message);
    // The own record, the spots and their boards, then watching a running game or being free
    // to join it; finishWelcome makes the lobby's menus available and asks for the settings.
    void takeWelcome(int index, const wire::toClient::SlotHolders& holders, bool gameRunning);
    void finishWelcome();
    // Stores a roster record; a record that joins the roster later is announced with
    // `announcement` (" has connected"), the roster a newcomer gets (no announcement) is not.
    void ClientMsgPlayerRecord(int index, BytesView name, BytesView team, BytesView announcement);
    // A player left the server, or (`leftRoom`) only this room.
    void ClientMsgPlayerLeaves(int index, bool leftRoom);
    void ClientMsgSpotChange(const wire::toClient::SpotChanged& message);
    void spotToSpectators(int index);
    void spotTaken(int index, int spot);
    // "<Bob> hi" (or "(Bob) hi" for team chat) with the chat sound; nothing for an unknown index.
    void printChatLine(int index, BytesView text, char open, char close);
    void ClientMsgChat(const wire::toClient::ChatLine& message);
    void ClientMsgTeamChat(const wire::toClient::TeamChatLine& message);
    void ClientMsgAction(const wire::toClient::ActionLine& message);
    void ClientMsgPrivate(const wire::toClient::PrivateLine& message);
    void RefreshSpotLabels();
    void RefreshPlayerList();
    // The start and pause offers after a change of spot, room or administrator status: given
    // with `enable` or to an administrator (pausing only while a game runs), else withdrawn.
    void UpdateGameButtons(bool enable);
    // "Bob is playing alone." or "Bob is on team red", the team in `teamColour`.
    void printTeamLine(BytesView name, BytesView team, ChatColour teamColour);

    // Helpers.
    // Encodes a message to the server and sends it.
    template <class Message> void send(const Message& message) { SendToServer(encode(message)); }
    void chat(BytesView text, bool bold, ChatColour colour);
    // An error box, unless one with the same text is open; lines wait until it closes.
    void showError(BytesView text) { m_boxes.showError(text); }
    void playSound(SoundSlot slot);
    EngineHost& host();

    ClientViews m_views;
    GameEngine& m_engine;
    const Clock& m_clock;
    Timing m_timing;

    // Connection.
    QPointer<QTcpSocket> m_socket;
    QTimer m_queueTimer;
    QTimer m_connectTimer;
    wire::LineSplitter m_splitter;
    std::deque<Bytes> m_queue; // received lines not yet handled
    std::size_t m_unreadBytes = 0; // what m_queue takes, as kMaxUnreadBytes counts it
    bool m_draining = false;
    bool m_closePending = false; // the server closed while lines were being handled
    ClientStatus m_status;
    Bytes m_address;

    // Game.
    ClientRoster m_roster;
    std::vector<wire::toClient::RoomList> m_Rooms;
    RoomCreateOptions m_RoomCreateOptions;
    std::optional<Bytes> m_passwordRoom; // the room whose password box is open

    // The parts, made after the state they share.
    ErrorBoxes m_boxes;
    Votes m_votes;
    NetGame m_game;
};

} // namespace kalvon
