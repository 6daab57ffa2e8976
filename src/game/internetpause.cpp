/*
 * Sends the engine's pause and resume requests either to this program's own server or through the
 * client's connection.
 */
#include "game/internetpause.h"

#include "net/clientrequests.h"
#include "net/hostedgame.h"

namespace kalvon {

InternetPause::InternetPause(HostedGame& server, ClientRequests& client)
    : m_server(server)
    , m_client(client)
{
}

void InternetPause::requestPause()
{
    // The route is chosen on each call, so a server started or stopped during a game changes where
    // the next request goes.
    if (m_server.isRunning())
        m_server.ServerMsgPause(kHostSender);
    else
        m_client.sendPauseGame();
}

void InternetPause::requestResume()
{
    if (m_server.isRunning())
        m_server.ServerMsgResume(kHostSender);
    else
        m_client.sendResumeGame();
}

} // namespace kalvon
