// The client's connection: the connect form, the hello bytes, index requests per received
// line, lines split across arrivals, refused and silent servers, the server's last words
// before it closes, and the reset to "not connected".

#include "clienttest.h"

#include <QTcpServer>
#include <QTest>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

namespace {

// A listener whose backlog is full, so a further connect is never answered.
class StalledListener {
public:
    // Binds a plain socket that nothing ever accepts on, then starts three connects to it and
    // waits until any of them reports connected; the outcome of that wait is ignored, so
    // construction finishes after kEventWaitMs at most even if none connects.
    StalledListener()
    {
        // A raw BSD socket is used because connections the kernel queues for it are never taken
        // off the backlog, so with a backlog of 0 a later connect gets no answer.
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0 in the zeroed address, so bind picks a free port; getsockname below
        // reads back which one.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 0);
        // getsockname reads the length in and writes it back, so it must start as the size of the
        // buffer passed.
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The kernel reports the port in network byte order; ntohs turns it back so address() can
        // print it as a number.
        m_port = ntohs(address.sin_port);
        for (auto& filler : m_fillers) {
            filler = std::make_unique<QTcpSocket>();
            filler->connectToHost(QHostAddress::LocalHost, m_port);
        }
        // The one connection the queue takes fills it; the others wait for ever.
        (void)QTest::qWaitFor(
            [this] {
                // Waits for any filler, not all of them, since only the one connection the queue
                // holds can complete.
                return std::any_of(m_fillers.begin(), m_fillers.end(),
                    [](const auto& filler) { return filler->state() == QAbstractSocket::ConnectedState; });
            },
            kEventWaitMs);
    }
    ~StalledListener() { ::close(m_fd); }
    // Host and port in the "host:port" form the connect form takes.
    Bytes address() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    // Members, so the filler connections stay open, and the backlog stays full, for as long as the
    // listener lives.
    std::array<std::unique_ptr<QTcpSocket>, 3> m_fillers;
};

} // namespace

// Each case fails a form check, so exactly one error is shown and nothing else changes. The first
// case has both a bad name and an empty address, yet only the name error is expected, so the name
// is checked before the address.
TEST_F(ClientTest, ConnectFormIsCheckedBeforeAnythingHappens)
{
    struct Case {
        const char* name;
        const char* address;
        const char* error;
    };
    for (const Case& c : { Case{ "a,b", "", "Names cannot contain tabs, commas, or semicolons!" },
             Case{ "a;b", "host", "Names cannot contain tabs, commas, or semicolons!" },
             Case{ "a\tb", "host", "Names cannot contain tabs, commas, or semicolons!" },
             Case{ "", "host", "You have to enter a name!" },
             Case{ "Ann", "", "You have to enter a IP Address!" } }) {
        SCOPED_TRACE(c.name);
        // The recording view keeps every error, so it is emptied for each case to let the
        // one-error check see only this case.
        view.errors.clear();
        client.connectButtonClicked(c.name, "", c.address);
        EXPECT_EQ(view.errors, std::vector<Bytes>{ c.error });
        // A default ClientState is the never-connected state, so this shows no connection was
        // started.
        EXPECT_EQ(client.state(), ClientState{}) << "the connect button keeps its caption";
        EXPECT_TRUE(view.connectButtonIdle);
    }
}

// Each address fails only after the form checks pass: "abc" is not a number, "myhost:" has no
// port, 70000 does not fit in 16 bits, 0 is not a usable port and ":90" has no host. The button
// has already turned to "Disconnect", so a second press is needed to reset the form.
TEST_F(ClientTest, BadAddressLeavesTheButtonToDisconnect)
{
    for (const char* address : { "host:abc", "myhost:", "myhost:70000", "myhost:0", ":90" }) {
        SCOPED_TRACE(address);
        // Cleared whole, chat included, because each case expects exactly one disconnect line.
        view.clear();
        client.connectButtonClicked("Ann", "", address);
        EXPECT_EQ(view.errors, std::vector<Bytes>{ "Error connecting to server at IP: " + Bytes(address) });
        EXPECT_EQ(controls().connect.connectCaption, "Disconnect");
        EXPECT_FALSE(isOn(controls().connect.nameBox, true));
        EXPECT_FALSE(view.connectButtonIdle);

        // The next press is the disconnect: the form is usable again.
        client.connectButtonClicked("Ann", "", address);
        EXPECT_EQ(controls().connect.connectCaption, "Connect");
        EXPECT_TRUE(isOn(controls().connect.nameBox));
        EXPECT_TRUE(isOn(controls().connect.addressBox));
        EXPECT_TRUE(view.connectButtonIdle);
        EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "*** Disconnected from server." });
    }
}

// The team name comes from the lobby and the player name from the form. A lone "\r" team is sent
// as it is, while the tab, CR and LF inside longer text are dropped, as in "re\td\r\n" becoming
// "red".
TEST_F(ClientTest, HelloCarriesTeamNameAndVersion)
{
    struct Case {
        const char* teamName; // the team in use ([Network] team)
        const char* name;
        toServer::Hello hello;
    };
    for (const Case& c : { Case{ "\r", "Ann", { "\r", "Ann" } }, Case{ "red", "Ann", { "red", "Ann" } },
             // Typed text never brings a line break or a TAB into the payload.
             Case{ "re\td\r\n", "An\r\nn", { "red", "Ann" } } }) {
        SCOPED_TRACE(c.teamName);
        client.lobby().setTeamName(c.teamName);
        client.connectButtonClicked(c.name, "", server.address());
        ASSERT_TRUE(server.accept());
        EXPECT_LINE(&server, encode(c.hello));
        EXPECT_TRUE(client.Connected());
        // Each round must end with the server seeing Quit and the close, or the next round's
        // accept would find the old connection.
        client.disconnectFromServer();
        EXPECT_LINE(&server, encode(toServer::Quit{}));
        ASSERT_TRUE(server.waitClosed());
    }
}

// Before the index is known, each complete received line brings one index request. Trace of the
// first part: three lines in one arrival give 3, the split line gives 1 only once it is whole, and
// the YourIndex line gives 1, making requests(5); the "again" and welcome lines after it add none.
TEST_F(ClientTest, AsksForItsIndexOncePerLineUntilItKnowsIt)
{
    // A welcome ends each step: the client asks for the settings once it has handled it, so
    // the lines before that request are all the client sent for the step.
    const Bytes indexRequest = encode(toServer::RequestIndex{});
    const Bytes settingsRequest = encode(toServer::RequestSettings{});
    // Builds the expected lines for a step: the given number of index requests followed by the
    // settings request that ends it.
    const auto requests = [&](std::size_t indexRequests) {
        std::vector<Bytes> lines(indexRequests, indexRequest);
        lines.push_back(settingsRequest);
        return lines;
    };
    connect();
    // Three lines in one arrival, then a line split over three arrivals (CR and LF apart), then
    // the index reply: each is asked for on arrival.
    server.send(wire::framed(rosterRecord(2, "Bob")) + wire::framed(rosterRecord(3, "Cy"))
        + wire::framed(encode(toClient::ChatLine{ PlayerIndex{ 2 }, "hi" })));
    const Bytes there = wire::framed(encode(toClient::ChatLine{ PlayerIndex{ 2 }, "there" }));
    // The framed line is cut into 3 bytes, then all but its last byte, then its last byte alone;
    // for a 20-byte line that is 3, 16 and 1 bytes.
    server.send(there.substr(0, 3));
    server.send(there.substr(3, there.size() - 4));
    server.send(there.substr(there.size() - 1));
    server.sendLine(encode(toClient::YourIndex{ PlayerIndex{ 4 } }));
    // The wait ends only once YourIndex has been handled, so the chat lines checked next have all
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([this] { return client.MyIndex().value() == 4; }, kEventWaitMs));
    EXPECT_EQ(view.chatLines(), (std::vector<Bytes>{ "<Bob> hi", "<Bob> there" }));
    // Once it knows its index it asks no more.
    server.sendLines({ encode(toClient::ChatLine{ PlayerIndex{ 2 }, "again" }), welcomeLine(4) });
    EXPECT_EQ(server.linesUntil(settingsRequest), requests(5));

    // An index reply naming no player is asked again.
    client.disconnectFromServer();
    connect();
    EXPECT_EQ(client.MyIndex().value(), 0);
    // An index of 0 names no player, so the client stays in the asking state and sends a request
    // per line again.
    server.sendLines({ encode(toClient::YourIndex{ PlayerIndex{ 0 } }), welcomeLine(1) });
    EXPECT_EQ(server.linesUntil(settingsRequest), requests(3));
}

TEST_F(ClientTest, RefusedConnectionShowsItsTextAndResetsTheForm)
{
    // Listening on port 0 finds a free port; closing the probe right away leaves that port with no
    // listener, so the connect is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const Bytes address = "127.0.0.1:" + std::to_string(probe.serverPort());
    probe.close();

    client.connectButtonClicked("Ann", "", address);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.errors.empty(); }, kEventWaitMs));
    // Lets any events that follow the first error run, so the one-error check also covers them.
    settle();
    EXPECT_EQ(view.errors, std::vector<Bytes>{ "Connection Refused! (No Kalvon Server Running)" });
    EXPECT_EQ(controls().connect.connectCaption, "Connect");
    EXPECT_TRUE(isOn(controls().connect.nameBox));
    EXPECT_TRUE(view.connectButtonIdle);
    EXPECT_FALSE(client.Connected());
}

TEST_F(ClientTest, SilentServerTimesOut)
{
    StalledListener silent;
    // The timeout is a constructor argument, so a second client with its own view and boards is
    // built with a short one.
    InternetClient::Timing timing;
    timing.connectTimeoutMs = 200;
    RecordingClientView otherView;
    followToolbar(otherView);
    OpponentBoards otherBoards;
    InternetClient impatient(otherView.views(), rig.engine, netGamePorts(rig), otherBoards, clock, timing);

    impatient.connectButtonClicked("Ann", "", silent.address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !otherView.errors.empty(); }, kEventWaitMs));
    EXPECT_EQ(otherView.errors, std::vector<Bytes>{ "Connection to server timed out!" });
    // controls() describes the fixture's client, so the controls are computed from this client's
    // state instead.
    EXPECT_EQ(controlsFor(ControlFacts{ {}, impatient.state(), {} }).connect.connectCaption, "Connect");
    EXPECT_TRUE(otherView.connectButtonIdle);
}

// The server sends the rejection and closes at once; the client must show the rejection's text and
// treat the close as part of the same disconnect.
TEST_F(ClientTest, RejectionBeforeTheServerClosesIsShownAfterTheDisconnect)
{
    connect();
    server.sendLine(encode(toClient::NameInUse{}));
    server.close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.errors.empty(); }, kEventWaitMs));
    settle();
    EXPECT_EQ(view.errors, std::vector<Bytes>{ "That name is already in use!" });
    // One disconnect line: the close that follows the rejection is not a second one.
    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "*** Disconnected from server." });
    EXPECT_EQ(controls().connect.connectCaption, "Connect");
}

// For each rejection the first recorded call is the form reset and the last is the error, so the
// disconnect always comes before the message, and only one error is shown.
TEST_F(ClientTest, EveryRejectionDisconnectsFirst)
{
    struct Case {
        Bytes line;
        const char* text;
    };
    for (const Case& c : { Case{ encode(toClient::NameInUse{}), "That name is already in use!" },
             Case{ encode(toClient::Banned{}), "You are banned from this server!" },
             Case{ encode(toClient::InvalidProtocol{}), "Invalid Protocol!" },
             Case{ encode(toClient::ServerFull{}), "The server is full!" },
             Case{ encode(toClient::ServerShutdown{}), "Server has shut down!" },
             Case{ encode(toClient::Kicked{}), "You have been kicked from the server!" },
             Case{ encode(toClient::VersionRejected{}), "Server version is higher than client." } }) {
        SCOPED_TRACE(c.text);
        view.clear();
        // Each previous case left the client disconnected, so every round joins anew on a cleared
        // view.
        join(1);
        server.sendLine(c.line);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.errors.empty(); }, kEventWaitMs));
        ASSERT_FALSE(view.calls.empty());
        EXPECT_EQ(view.calls.front(), "connectButtonIdle on");
        EXPECT_EQ(view.calls.back(), "showError " + std::string(c.text));
        EXPECT_EQ(view.errors.size(), 1u);
        EXPECT_FALSE(client.Connected());
        EXPECT_TRUE(server.waitClosed());
    }
}

TEST_F(ClientTest, DisconnectResetsTheLobbyOnce)
{
    // Joins as player 2 with a spot taken and Bob in the roster, takes spot 2 and starts a game,
    // so the disconnect has a running game and a filled lobby to undo.
    join(2, { 1, 0, 0, 0, 0, 0 }, false, { rosterRecord(1, "Bob") });
    deliver({ encode(toClient::SpotChanged{ PlayerIndex{ 2 }, Spot{ 2 } }) });
    startGame();
    ASSERT_TRUE(state().GameActive);
    // The view and the engine log are cleared so the counts below measure only what the disconnect
    // did.
    view.clear();
    rig.log.clear();

    client.disconnectFromServer();
    EXPECT_LINE(&server, encode(toServer::Quit{}));
    ASSERT_TRUE(server.waitClosed());
    settle();

    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "*** Disconnected from server." });
    EXPECT_EQ(view.spotLabels,
        (std::map<int, Bytes>{ { 0, "1. (Not Playing)" }, { 1, "2. (Not Playing)" },
            { 2, "3. (Not Playing)" }, { 3, "4. (Not Playing)" }, { 4, "5. (Not Playing)" },
            { 5, "6. (Not Playing)" } }));
    EXPECT_EQ(view.spectatorList, std::vector<Bytes>{});
    EXPECT_EQ(view.playerList[0], "1. (Not Playing)");
    // Boards run from 1 to kInternetFields inclusive; each gets its lost-field animation exactly
    // once, not once per reset step.
    for (int board = 1; board <= kInternetFields; ++board)
        EXPECT_EQ(view.count("StartLostFieldAnimation " + std::to_string(board)), 1) << board;
    EXPECT_EQ(client.roster().HighestPlayerIndex(), 0);
    EXPECT_FALSE(state().GameActive);
    EXPECT_FALSE(state().GameStarted);
    // Exactly one timer stop and one music stop: the disconnect resets once even though it has
    // both a Quit and a close behind it.
    EXPECT_EQ(rig.log.count("GameTimer off"), 1);
    EXPECT_EQ(view.count("StopMusic"), 1);
    EXPECT_EQ(controls().game.startCaption, "Start Game");
    const ClientControls shown = controls();
    for (const auto& [name, flag] : std::initializer_list<std::pair<const char*, std::optional<bool>>>{
             { "JoinGame", shown.lobby.joinGame }, { "Spectate", shown.lobby.spectate },
             { "TeamButton", shown.lobby.teamButton }, { "StartGame", shown.game.startGame },
             { "PauseGame", shown.game.pauseGame }, { "MenuSpec", shown.lobby.menuSpec } })
        EXPECT_FALSE(isOn(flag, true)) << name;
    EXPECT_TRUE(view.connectButtonIdle);
}

// With the built-in server running and still running the game, the disconnect leaves the game
// caption, the start and pause controls and GameStarted as they were.
TEST_F(ClientTest, HostingCopyKeepsItsGameButtonsOnDisconnect)
{
    builtInServer.running = true;
    join(1, { 1, 0, 0, 0, 0, 0 });
    startGame();
    builtInServer.gameRunning = true; // its own server runs the game on
    const ClientControls before = controls();
    client.disconnectFromServer();
    EXPECT_EQ(controls().game.startCaption, "Stop Game");
    EXPECT_EQ(controls().game.startGame, before.game.startGame);
    EXPECT_EQ(controls().game.pauseGame, before.game.pauseGame);
    EXPECT_TRUE(state().GameStarted);
}
