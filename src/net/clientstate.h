#pragma once
// The internet client's state as one value of facts: where the session stands, the last game
// event the client saw, where this client sits (the roster's, see ClientStatus), what it asked
// of the rooms and of the game that no answer settled yet, and whether it is administrator. The
// window derives every caption and enabled flag from it (window/controls/clientcontrols.h); the
// client shows every change through ClientStateView.
//
// The facts keep the history as the lobby lived it: a request sent stands until the server
// answers.

#include "engine/indices.h"
#include "net/clientroster.h"

namespace kalvon {

// The session: none; the connect form accepted (connecting, or connected and waiting for the
// welcome); welcomed by a server.
enum class ClientPhase { Offline, Connecting, Lobby };

// The last game event the client saw: none since it last left a server (or ever), a game that
// started while it was there, a running game it came into, a game the server stopped, a game
// over, the game of a room it left behind.
enum class ClientGame { None, Started, Watched, Stopped, Over, Left };

// Where this client sits: outside any server's lobby (none welcomed it, or the connection
// ended); among the spectators; in playing spot 1; in another playing spot.
enum class ClientSeat { OutsideLobby, Spectators, SpotOne, OtherSpot };

struct ClientState {
    ClientPhase phase = ClientPhase::Offline;
    bool connected = false; // the connection to the server is up
    bool administrator = false;
    bool inRoom = false; // an outside server placed the client in a room
    bool roomsListed = false; // a room list arrived
    // The client asked the rooms for something (the list, to join or create one, by the browser,
    // the chat command or a password) and no room placed it since; the browser's join and the
    // quick create that await their answer.
    bool roomAsked = false;
    bool joinRoomAsked = false;
    bool createRoomAsked = false;
    ClientGame game = ClientGame::None;
    // The spot the roster gives this client while it is in a server's lobby (kSpectatorsSpot
    // while it watches, and outside the lobby). ClientStatus alone writes it, from the roster.
    Spot spot = kSpectatorsSpot;
    // The welcome came while a game ran and no spot change moved this client since: it watches
    // that game, and the join button waits.
    bool welcomedIntoGame = false;
    // The join button asked for a spot, the spectate button for the spectators: until the
    // server moves this client (or welcomes it anew).
    bool spotAsked = false;
    bool spectateAsked = false;
    // This program asked for a game start (of its own server or through the connection): it
    // stands until the client sees a game end. It asked to stop the game: that stands until the
    // next game starts or a new connection is made.
    bool startAsked = false;
    bool stopAsked = false;

    ClientSeat seat() const
    {
        if (phase != ClientPhase::Lobby)
            return ClientSeat::OutsideLobby;
        if (spot == Spot{ 1 })
            return ClientSeat::SpotOne;
        return isPlayingSpot(spot) ? ClientSeat::OtherSpot : ClientSeat::Spectators;
    }
    // A game runs that the client started with or came into, not ended since.
    bool gameRuns() const { return game == ClientGame::Started || game == ClientGame::Watched; }
    bool inPlayingSpot() const { return phase == ClientPhase::Lobby && isPlayingSpot(spot); }
    bool operator==(const ClientState&) const = default;
};

class ClientStateView {
public:
    virtual ~ClientStateView() = default;
    // The state changed to `state` (once per change, as it happens).
    virtual void showClientState(const ClientState& state) = 0;
};

// The state and its showing: a change reaches the view once, and only when the value differs.
// The state's spot is the roster's (the lobby's own place): each change takes it afresh, and
// the lobby asks for a change (seatMoved) whenever the roster moved this client.
class ClientStatus {
public:
    ClientStatus(ClientStateView& view, const ClientRoster& roster)
        : m_view(view)
        , m_roster(roster)
    {
    }
    const ClientState& state() const { return m_state; }
    // Applies `edit` to a copy of the state and shows the result when it differs.
    template <class Edit> void change(Edit&& edit)
    {
        ClientState next = m_state;
        edit(next);
        next.spot = next.phase == ClientPhase::Lobby ? m_roster.MySpot() : kSpectatorsSpot;
        if (next == m_state)
            return;
        m_state = next;
        m_view.showClientState(m_state);
    }
    // The roster may have moved this client: the state takes its spot afresh.
    void seatMoved()
    {
        change([](ClientState&) {});
    }

private:
    ClientStateView& m_view;
    const ClientRoster& m_roster;
    ClientState m_state;
};

} // namespace kalvon
