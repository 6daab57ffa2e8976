#pragma once
// The internet client's state as one value of facts: where the session stands, the last game
// event the client saw, where the lobby placed this client, what it asked of the rooms and of
// the game that no answer settled yet, whether it is administrator, and whether the server
// heeds its pauses. The window derives every caption and enabled flag from it
// (window/controls/clientcontrols.h); the client shows every change through ClientStateView.
//
// The facts keep the history as the lobby lived it: a request sent stands until the server
// answers, and the pause heed is what was decided as the game started (the host, spot 1) or as
// the seat or administrator status changed during it.

namespace kalvon {

// The session: none; the connect form accepted (connecting, or connected and waiting for the
// welcome); welcomed by a server.
enum class ClientPhase { Offline, Connecting, Lobby };

// The last game event the client saw: none since it last left a server (or ever), a game that
// started while it was there, a running game it came into, a game the server stopped, a game
// over, the game of a room it left behind.
enum class ClientGame { None, Started, Watched, Stopped, Over, Left };

// Where the lobby last placed this client: nowhere (no server welcomed it, or the connection
// ended); welcomed while a game ran, or with none running, and not moved since; moved to the
// spectators (or out of its spot into another room); in playing spot 1, whose game requests
// the server obeys; in another playing spot.
enum class ClientSeat { None, Watching, Welcomed, Spectator, SpotOne, OtherSpot };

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
    ClientSeat seat = ClientSeat::None;
    // The join button asked for a spot, the spectate button for the spectators: until the
    // server moves this client (or welcomes it anew).
    bool spotAsked = false;
    bool spectateAsked = false;
    // This program asked for a game start (of its own server or through the connection): it
    // stands until the client sees a game end. It asked to stop the game: that stands until the
    // next game starts or a new connection is made.
    bool startAsked = false;
    bool stopAsked = false;
    // The server heeds this client's pauses in the game that runs: decided as it started (this
    // program hosts, or holds spot 1) and again as the seat or the administrator status changed
    // during it.
    bool pauseHeeded = false;

    // A game runs that the client started with or came into, not ended since.
    bool gameRuns() const { return game == ClientGame::Started || game == ClientGame::Watched; }
    bool inPlayingSpot() const { return seat == ClientSeat::SpotOne || seat == ClientSeat::OtherSpot; }
    bool operator==(const ClientState&) const = default;
};

class ClientStateView {
public:
    virtual ~ClientStateView() = default;
    // The state changed to `state` (once per change, as it happens).
    virtual void showClientState(const ClientState& state) = 0;
};

// The state and its showing: a change reaches the view once, and only when the value differs.
class ClientStatus {
public:
    explicit ClientStatus(ClientStateView& view)
        : m_view(view)
    {
    }
    const ClientState& state() const { return m_state; }
    // Applies `edit` to a copy of the state and shows the result when it differs.
    template <class Edit> void change(Edit&& edit)
    {
        ClientState next = m_state;
        edit(next);
        if (next == m_state)
            return;
        m_state = next;
        m_view.showClientState(m_state);
    }

private:
    ClientStateView& m_view;
    ClientState m_state;
};

} // namespace kalvon
