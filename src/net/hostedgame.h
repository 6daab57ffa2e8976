#pragma once
// The built-in server's game procedures as the game session and the pause route call them, as
// the host (kHostSender) or for a client's index. GameServer implements it; tests record the calls.

#include "engine/indices.h"

namespace kalvon {

// The sender of the host's own game commands.
inline constexpr PlayerIndex kHostSender{ -1 };

class HostedGame {
public:
    virtual ~HostedGame() = default;
    // This program hosts the server (it listens).
    virtual bool isRunning() const = 0;
    // The game starts for everyone, when the sender may start it and somebody plays.
    virtual void ServerStartGame(PlayerIndex sender) = 0;
    virtual void ServerStopGame() = 0;
    // Every player's game pauses, or goes on, when the sender may do so.
    virtual void ServerMsgPause(PlayerIndex sender) = 0;
    virtual void ServerMsgResume(PlayerIndex sender) = 0;
};

} // namespace kalvon
