#pragma once
// What the game's menus, keys, pause and shut-down ask of the internet client, one role each:
// the network game's requests (NetGame implements them) and the connection itself
// (InternetClient), and what the connect page's toolbar button asks of it (InternetClient).
// Tests record the calls. Spots are 1..6.

#include "engine/indices.h"

namespace kalvon {

class ClientRequests {
public:
    virtual ~ClientRequests() = default;
    // The server is asked to start, stop, pause or resume the game it runs.
    virtual void requestStartGame() = 0;
    virtual void requestStopGame() = 0;
    // This program asked for a game start or stop, of its own server or through the
    // connection: the client's state keeps it until the server answers.
    virtual void askedToStart() = 0;
    virtual void askedToStop() = 0;
    virtual void sendPauseGame() = 0;
    virtual void sendResumeGame() = 0;
    // The special at hand goes to the player in the target spot.
    virtual void SendSpecial(Spot targetSpot) = 0;
    // The spot of the player who last hit this client with a special (kSpectatorsSpot for none
    // yet).
    virtual Spot RevengeSlot() const = 0;
};

class ClientSession {
public:
    virtual ~ClientSession() = default;
    // The client is connected to a server.
    virtual bool Connected() const = 0;
    // The program ends: the quit message goes to the server, and what the server sends after it
    // is not handled. Failures are ignored.
    virtual void leaveServer() = 0;
};

class ClientConnection {
public:
    virtual ~ClientConnection() = default;
    // The server is told that this client quits, the connect form takes input again and the
    // connection ends (the client's records cleared, the socket closed).
    virtual void disconnectFromServer() = 0;
};

} // namespace kalvon
