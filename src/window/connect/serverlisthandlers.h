#pragma once
// The connect page's server list in use: the "Get Server List" button refreshes it through the
// server browser, whose answers fill the grid and the address box's list (the caption is the
// window's and the error box the one given); a click
// on a row puts its address in the address box, a double click also presses Connect.

#include "net/serverbrowsersockets.h"

#include <QObject>
#include <functional>

namespace kalvon {

class Clock;
class ConnectPage;
class WindowCaption;
struct NetworkSettings;

struct ServerListParts {
    ConnectPage& page;
    WindowCaption& caption;
    const Clock& clock;
    // The master list server's host name is read from here at every refresh.
    const NetworkSettings& network;
    // A critical box titled "Error" with the text.
    std::function<void(BytesView)> showError;
    ServerBrowser::Options browser = {};
};

class ServerListHandlers final : public QObject {
    Q_OBJECT
public:
    explicit ServerListHandlers(ServerListParts parts, QObject* parent = nullptr);
    ~ServerListHandlers() override;

    ServerBrowserSockets& sockets() { return *m_sockets; }

private:
    ServerBrowserSockets* m_sockets = nullptr;
};

} // namespace kalvon
