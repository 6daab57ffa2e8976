/*
 * Builds the internet client's test fixture and its scripting helpers. The rig wires an engine in
 * internet mode to recording ports; the fixture's constructor routes the engine's reports and
 * pause requests to the client and makes the view's connect button follow the client's state.
 * connect, join and seat build on one another to script the fake server; join and seat clear the
 * recordings at their end, so a test sees only what follows. deliver marks the end of a batch with
 * an index request the client must answer, and returns what the client sent before that answer.
 */
#include "clienttest.h"

#include "engine/shapes.h"
#include "testlines.h"

#include <QCoreApplication>

namespace kalvon::testing {

void connectToClient(RecordingPorts& ports, PauseThroughClient& pause, InternetClient& client)
{
    ports.network.passTo = &client.game();
    ports.pause.passTo = &pause;
}

void followToolbar(RecordingClientView& view)
{
    // Records only changes. A state whose idle flag matches the view's current connectButtonIdle
    // adds no call.
    view.onState = [&view](const ClientState& state) {
        const bool idle = controlsFor(ControlFacts{ {}, state, {} }).connect.connectIdle;
        if (idle == view.connectButtonIdle)
            return;
        view.connectButtonIdle = idle;
        view.calls.push_back(idle ? "connectButtonIdle on" : "connectButtonIdle off");
    };
}

Bytes welcomeLine(int index, const std::array<int, kPlayingSlots>& holders, bool running)
{
    wire::toClient::Welcome welcome{ PlayerIndex{ index }, {}, running };
    welcome.holders.fill(kNoPlayer);
    // The argument's entries 0..5 fill spots 1..6, and spot 0 stays kNoPlayer. For example, { 0,
    // 2, 0, 3, 0, 0 } puts player 2 in spot 2 and player 3 in spot 4.
    for (int spot = 1; spot <= kPlayingSlots; ++spot) {
        const int holder = holders[static_cast<std::size_t>(spot - 1)];
        welcome.holders[static_cast<std::size_t>(spot)] = holder == 0 ? kNoPlayer : PlayerIndex{ holder };
    }
    return encode(welcome);
}

Bytes rosterRecord(int index, BytesView name, BytesView team)
{
    return encode(wire::toClient::PlayerInfo{ PlayerIndex{ index }, Bytes(name), Bytes(team) });
}

// The falling piece replaced, as if the next piece had been this one.
void placeFalling(EngineState& s, PieceType type, int orientation, int column, int row)
{
    // Clears player 1's cells coloured at or above kFallingCodeOffset, which are the old falling
    // piece's cells. Settled cells are left as they are.
    for (int x = 0; x < kFieldColumns; ++x) {
        for (int y = 0; y < kFieldRows; ++y) {
            if (s.FieldOccupied[1][x][y] != kCellEmpty && s.FieldColor[1][x][y] >= kFallingCodeOffset)
                s.FieldOccupied[1][x][y] = kCellEmpty;
        }
    }
    const int t = static_cast<int>(type);
    s.Players[1].FallingPiece = { static_cast<int16_t>(t), static_cast<int16_t>(orientation),
        static_cast<int16_t>(column), static_cast<int16_t>(row) };
    s.Players[1].PieceInPlay = true;
    // No bounds are checked, so every cell of the given type, orientation, column and row must
    // fall inside the field.
    for (const CellOffset& c : *pieceCells(t, orientation)) {
        s.FieldOccupied[1][column + c.dx][row + c.dy] = kCellOccupied;
        s.FieldColor[1][column + c.dx][row + c.dy] = fallingColor(t);
    }
}

NetEngineRig::NetEngineRig(const Clock& clock)
    : engine(random, clock)
{
    // Wires the recording ports before the effects. The game mode is set last.
    ports.wire(engine);
    engine.wire({ .effects = &effects });
    engine.setGameMode(GameMode::Internet);
}

ClientTest::ClientTest()
{
    connectToClient(rig.ports, pause, client);
    client.setBuiltInServer(&builtInServer);
    followToolbar(view);
}

void ClientTest::settle()
{
    // Posted events are sent first, so a report the client queued is delivered within this same
    // call.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void ClientTest::connect(BytesView name, BytesView team)
{
    client.connectButtonClicked(name, team, server.address());
    ASSERT_TRUE(server.accept());
    const std::optional<Bytes> hello = server.nextLine();
    // A line that does not decode yields nullopt, and the assertion below reports it as a missing
    // hello.
    const auto message = hello ? wire::toServer::decode(*hello) : std::nullopt;
    // A failed assertion returns from this helper only. The message shows the line received, or
    // "<nothing>".
    ASSERT_TRUE(message && std::holds_alternative<wire::toServer::Hello>(*message))
        << show(hello.value_or("<nothing>"));
}

void ClientTest::join(
    int index, const std::array<int, kPlayingSlots>& holders, bool running, const std::vector<Bytes>& records)
{
    connect(myName, myTeam);
    std::vector<Bytes> lines = records;
    lines.push_back(welcomeLine(index, holders, running));
    server.sendLines(lines);
    // Every line before the welcome is answered with an index request; the welcome with a
    // request for the settings.
    ASSERT_TRUE(server.linesUntil(encode(wire::toServer::RequestSettings{})));
    server.clear();
    view.clear();
    rig.log.clear();
}

void ClientTest::seat(int mySpot)
{
    myTeam = "red";
    // Ann gets index 1 in the welcome. Bob (2) holds spot 2 and Cy (3, no team) holds spot 4. The
    // records come before the welcome, as a newcomer receives them.
    join(1, { 0, 2, 0, 3, 0, 0 }, false, { rosterRecord(2, "Bob", "red"), rosterRecord(3, "Cy") });
    if (mySpot > 0)
        deliver({ encode(wire::toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ mySpot } }) });
    view.clear();
    rig.log.clear();
    rig.effects.calls.clear();
}

std::vector<Bytes> ClientTest::deliver(const std::vector<Bytes>& lines)
{
    std::vector<Bytes> all = lines;
    // The client must answer this last line with RequestIndex. Since the lines are handled in
    // order, that answer proves every earlier line was handled.
    all.push_back(encode(wire::toClient::YourIndex{ PlayerIndex{ 0 } }));
    server.sendLines(all);
    std::optional<std::vector<Bytes>> sent = server.linesUntil(encode(wire::toServer::RequestIndex{}));
    EXPECT_TRUE(sent) << "the client did not handle the lines";
    // On a timeout the test fails, and the caller gets no lines.
    if (!sent)
        return {};
    // Drops the client's RequestIndex answer to the marker, which is the last line returned.
    sent->pop_back();
    return *sent;
}

std::vector<Bytes> ClientTest::startGame(const wire::HostRules& rules)
{
    return deliver({ encode(wire::toClient::GameStarted{ rules }) });
}

} // namespace kalvon::testing
