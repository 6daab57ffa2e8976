#pragma once
// What the game's start and stop, its keys and its tick ask of internet play:
// the built-in server's game procedures, the client's connection and records, its in-game
// messages, and the opponents' five boards. The internet client (with the server) implements
// it; tests plug in a fake. Playing slots are 1..6, boards 1..5, client index -1 the host.

#include "common/bytes.h"

#include <cstdint>

namespace kalvon {

// The timed specials shown on an opponent's board (NetFlashActive/Start and so on), in the
// order the tick ends them.
enum class RemoteEffect { Flash, Tremor, Shield };
inline constexpr RemoteEffect kRemoteEffects[]
    = { RemoteEffect::Flash, RemoteEffect::Tremor, RemoteEffect::Shield };

class InternetPlay {
public:
    virtual ~InternetPlay() = default;

    // --- the built-in server and the connection ---
    // This program hosts the server (the server button reads "Stop Server").
    virtual bool IsHostingServer() const = 0;
    virtual bool Connected() const = 0;
    virtual void ServerStartGame(int client) = 0;
    virtual void ServerStopGame() = 0;
    // A client that does not host asks the server to start or stop the game.
    virtual void requestStartGame() = 0;
    virtual void requestStopGame() = 0;
    // The program ends: the quit message goes to the server, and what the server sends after it
    // is not handled. Failures are ignored.
    virtual void leaveServer() = 0;

    // --- client records ---
    // The player index in a playing slot, -1 when free.
    virtual int SpotPlayer(int slot) const = 0;
    virtual int MySpot() const = 0;
    // The opponent board showing a slot.
    virtual int SpotBoard(int slot) const = 0;
    virtual bool Spectating() const = 0;
    // The slot of the player who last used a special on this client.
    virtual int LastAttacker() const = 0;

    // --- in-game messages ---
    // The special at hand goes to the player in a slot.
    virtual void SendSpecial(int slot) = 0;

    // --- the opponents' boards ---
    virtual bool remoteEffectActive(int board, RemoteEffect effect) const = 0;
    virtual int64_t remoteEffectStart(int board, RemoteEffect effect) const = 0;
    virtual void endRemoteEffect(int board, RemoteEffect effect) = 0;
    virtual void DrawNetPlayerField(int board) = 0;
    virtual void UpdateNetBoardMarkers(int board) = 0;
};

} // namespace kalvon
