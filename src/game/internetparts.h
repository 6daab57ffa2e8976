#pragma once
// Internet play as the game core reaches it, each part by its role: the built-in server's game
// procedures, the network game's requests, the client's connection and its roster (read only), the opponents'
// boards with their effect markers, and the boards' drawing. The program connects the real parts once they
// are made (they read the core's engine); until then, and in tests without internet play, the
// core plays offline: no server runs, no client is connected, nobody holds a spot.

#include "engine/opponentboards.h"
#include "net/clientrequests.h"
#include "net/clientroster.h"
#include "net/hostedgame.h"
#include "render/boarddrawing.h"

#include <optional>

namespace kalvon {

struct InternetParts {
    HostedGame& server;
    ClientRequests& client;
    ClientSession& session;
    const ClientRoster& roster;
    OpponentBoards& boards;
    OpponentBoardDrawing& boardDrawing;
    OpponentBoardMarkers& boardMarkers;
};

// Where the game core's tick, session and keys find internet play: offline until connected.
class InternetLink {
public:
    InternetLink() = default;
    InternetLink(const InternetLink&) = delete;
    InternetLink& operator=(const InternetLink&) = delete;

    const InternetParts& parts() const { return m_connected ? *m_connected : m_offlineParts; }
    void connect(const InternetParts& parts) { m_connected.emplace(parts); }

private:
    class Offline final : public HostedGame,
                          public ClientRequests,
                          public ClientSession,
                          public OpponentBoardDrawing,
                          public OpponentBoardMarkers {
    public:
        bool isRunning() const override { return false; }
        void ServerStartGame(PlayerIndex) override { }
        void ServerStopGame() override { }
        void ServerMsgPause(PlayerIndex) override { }
        void ServerMsgResume(PlayerIndex) override { }
        bool Connected() const override { return false; }
        void requestStartGame() override { }
        void requestStopGame() override { }
        void askedToStart() override { }
        void askedToStop() override { }
        void sendPauseGame() override { }
        void sendResumeGame() override { }
        void SendSpecial(Spot) override { }
        Spot RevengeSlot() const override { return kSpectatorsSpot; }
        void leaveServer() override { }
        void DrawNetPlayerField(int) override { }
        void UpdateNetBoardMarkers(int) override { }
    };

    Offline m_offline;
    ClientRoster m_roster;
    OpponentBoards m_boards;
    InternetParts m_offlineParts{ m_offline, m_offline, m_offline, m_roster, m_boards, m_offline, m_offline };
    std::optional<InternetParts> m_connected;
};

} // namespace kalvon
