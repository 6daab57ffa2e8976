#pragma once
// The internet client's state as one value: where the session stands, the last game event the
// client saw, what it asked of the rooms, and what it offers the player now (joining,
// watching, setting a team, starting and pausing the game). The window derives its captions
// and enabled flags from it (window/controls/clientcontrols.h); the client shows every change
// through ClientStateView.
//
// An offer is empty until the client first decides it: the window keeps what its controls show
// until then. Offers are history as the lobby lived it: a request sent withdraws its offer
// until the server answers, and the start and pause offers keep what was decided when the spot
// was taken or the game started (who hosted, who held spot 1 then).

#include <optional>

namespace kalvon {

// The session: none; the connect form accepted (connecting, or connected and waiting for the
// welcome); welcomed by a server.
enum class ClientPhase { Offline, Connecting, Lobby };

// The last game event the client saw: none since it last left a server (or ever), a game that
// started while it was there, a running game it came into, a game the server stopped, a game
// over, the game of a room it left behind.
enum class ClientGame { None, Started, Watched, Stopped, Over, Left };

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
    std::optional<bool> joinOffered;
    std::optional<bool> spectateOffered;
    std::optional<bool> teamOffered;
    std::optional<bool> startOffered;
    std::optional<bool> pauseOffered;
    std::optional<bool> pauseItemOffered; // the File menu's pause item

    // The game buttons offer to stop a game: one started or came into, not ended since.
    bool gameRuns() const { return game == ClientGame::Started || game == ClientGame::Watched; }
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
