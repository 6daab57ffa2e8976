#pragma once
// Internet play's pause route: the engine asks to pause or resume, and a program that hosts
// the server pauses it itself, as the host; otherwise the client asks the server.

#include "engine/engineports.h"

namespace kalvon {

class ClientRequests;
class HostedGame;

class InternetPause final : public PauseRequests {
public:
    InternetPause(HostedGame& server, ClientRequests& client);

    void requestPause() override;
    void requestResume() override;

private:
    HostedGame& m_server;
    ClientRequests& m_client;
};

} // namespace kalvon
