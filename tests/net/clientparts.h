#pragma once
// The client's parts without a session, wired as the session wires them: the state, the
// roster and the error boxes they share, the network game, the lobby, the rooms and the votes,
// over a recording sender, a recording view and an engine in internet mode.

#include "clienttest.h"
#include "net/clientstate.h"
#include "net/errorboxes.h"
#include "net/lobby.h"
#include "net/netgame.h"
#include "net/rooms.h"
#include "net/votes.h"
#include "recordingsender.h"

namespace kalvon::testing {

struct ClientParts {
    FakeClock clock;
    NetEngineRig rig{ clock };
    RecordingSender sender;
    RecordingClientView view;
    ClientRoster roster;
    ClientStatus status{ view, roster };
    ErrorBoxes boxes{ view, {} };
    // Whether this program hosts the built-in server, as the window's controls read it.
    bool hosting = false;
    OpponentBoards boards;
    NetGame game{ NetGameParts{ sender, status, roster, rig.engine, netGamePorts(rig), clock, view, view,
        view, view, view, boards } };
    Lobby lobby{ LobbyParts{
        sender, status, roster, game, rig.engine, rig.ports.sounds, view, view, view, view } };
    Rooms rooms{ RoomsParts{ sender, status, boxes, view, view, view, lobby, {}, {} } };
    Votes votes{ sender, view, boxes, roster };

    const ClientState& state() const { return status.state(); }
};

// A welcome to `index` with no spot held.
inline wire::toClient::Welcome welcomeOf(int index, bool running = false)
{
    wire::toClient::Welcome welcome{ PlayerIndex{ index }, {}, running };
    welcome.holders.fill(kNoPlayer);
    return welcome;
}

// An offer as a table shows it: "on" or "off".
inline std::string shownOffer(bool offer)
{
    return offer ? "on" : "off";
}

} // namespace kalvon::testing
