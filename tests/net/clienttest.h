#pragma once
// The fixture of the internet client's tests: a client with a recording view and an engine
// with recording fakes (in internet mode, no game running), wired as the window wires them,
// and a scripted fake server on loopback.

#include "boardcells.h"
#include "fakeserver.h"
#include "net/internetclient.h"
#include "net/wire/field.h"
#include "net/wire/gameoptions.h"
#include "net/wire/names.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "support/enginefakes.h"
#include "support/fakeclock.h"
#include "support/recordingclientview.h"
#include "testlines.h"
#include "window/controls/clientcontrols.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace kalvon::testing {

// The built-in server as the client asks it (whether it runs), and as the window's controls
// read it (whether its game runs).
struct BuiltInServerFlag final : HostedGame {
    bool running = false;
    bool gameRunning = false;
    bool isRunning() const override { return running; }
    void ServerStartGame(PlayerIndex) override { }
    void ServerStopGame() override { }
    void ServerMsgPause(PlayerIndex) override { }
    void ServerMsgResume(PlayerIndex) override { }
};

// The engine's pause requests of a program that does not host: the client asks the server.
class PauseThroughClient final : public PauseRequests {
public:
    explicit PauseThroughClient(InternetClient& client)
        : m_client(client)
    {
    }
    void requestPause() override { m_client.game().sendPauseGame(); }
    void requestResume() override { m_client.game().sendResumeGame(); }

private:
    InternetClient& m_client;
};

// The engine reports to the client's game and asks it for pauses, as the program wires them
// (recorded on the way).
void connectToClient(RecordingPorts& ports, PauseThroughClient& pause, InternetClient& client);
// The view's toolbar connect button follows the states shown as the window's does: each change
// is a call, "connectButtonIdle on" or "connectButtonIdle off".
void followToolbar(RecordingClientView& view);
// A flag of the window's controls; `fallback` for one the client leaves as it is.
inline bool isOn(const std::optional<bool>& flag, bool fallback = false)
{
    return flag.value_or(fallback);
}

// The welcome: own index, the holders of spots 1..6 (0 for empty), running.
Bytes welcomeLine(int index, const std::array<int, kPlayingSlots>& holders = {}, bool running = false);
// A record of the roster a newcomer gets, for a player with a team (CR for none).
Bytes rosterRecord(int index, BytesView name, BytesView team = wire::kNoTeam);

// Player 1's falling piece replaced by the given one, as if the next piece had been this one.
void placeFalling(EngineState& s, PieceType type, int orientation, int column, int row);

// An engine in internet mode with no game running, recording ports and recording effects;
// its random numbers are a fixed sequence (the game-over fills draw hundreds).
struct NetEngineRig {
    EngineLog log;
    RecordingPorts ports{ log };
    StandardRandom random;
    RecordingEffects effects;
    GameEngine engine;

    explicit NetEngineRig(const Clock& clock);
    EngineState& state() { return writableState(engine); }
};

// What the client's network game calls of the game around it, answered by the rig's recording
// ports and effects.
inline NetGamePorts netGamePorts(NetEngineRig& rig)
{
    RecordingPorts& ports = rig.ports;
    return { ports.fieldDrawing, ports.sideWindows, ports.sounds, ports.pump, ports.session, rig.effects };
}

class ClientTest : public ::testing::Test {
protected:
    ClientTest();

    // Connects to the fake server with the connect form's texts; the hello must arrive.
    void connect(BytesView name = "Ann", BytesView team = "");
    // Connects as myName and myTeam, sends the roster records and the welcome; the client asks
    // for the settings.
    void join(int index, const std::array<int, kPlayingSlots>& holders = {}, bool running = false,
        const std::vector<Bytes>& records = {});
    // The table of the game tests: Ann (this client, index 1, team "red") plays in `mySpot`
    // (0 watches), Bob (2, team "red") in spot 2, Cy (3, no team) in spot 4. Playing in spot
    // 1, Bob is on board 1 and Cy on board 3.
    void seat(int mySpot);
    // Sends the lines and waits until the client has handled them (after the welcome: an index
    // reply it must answer comes last); the lines the client sent meanwhile.
    std::vector<Bytes> deliver(const std::vector<Bytes>& lines);
    // Starts a network game with the rules; the client's own lines while it starts.
    std::vector<Bytes> startGame(const wire::HostRules& rules = {});

    EngineState& state() { return rig.state(); }
    // The window's controls as the engine's flags told to the window, the client's state and
    // the built-in server decide them.
    ClientControls controls() const
    {
        return controlsFor({ rig.ports.window.flags, client.state(),
            HostingState{ builtInServer.running, builtInServer.gameRunning } });
    }
    // Runs the events already waiting, so a report the client queued would show now.
    static void settle();

    Bytes myName = "Ann";
    Bytes myTeam;
    FakeClock clock;
    RecordingClientView view;
    NetEngineRig rig{ clock };
    FakeServer server;
    OpponentBoards boards;
    InternetClient client{ view.views(), rig.engine, netGamePorts(rig), boards, clock };
    PauseThroughClient pause{ client };
    BuiltInServerFlag builtInServer;
};

} // namespace kalvon::testing
