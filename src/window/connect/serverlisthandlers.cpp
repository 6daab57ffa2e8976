/*
 * Creates the server browser's sockets with the connect page as their view and wires the page's
 * controls to them. The master server name is read through a lambda at each request, so later
 * option edits take effect. That lambda holds a reference, so the NetworkSettings must outlive
 * this object.
 */
#include "window/connect/serverlisthandlers.h"

#include "engine/store/options.h"
#include "game/gametick.h"
#include "platform/qtext.h"
#include "window/connect/connectpage.h"
#include "window/connect/servergrid.h"

#include <QComboBox>
#include <QPushButton>

namespace kalvon {

ServerListHandlers::ServerListHandlers(ServerListParts parts, QObject* parent)
    : QObject(parent)
    , m_sockets(new ServerBrowserSockets(
          BrowserViews{ parts.page, parts.caption, std::move(parts.showError) }, parts.clock, kProgramCaption,
          [&network = parts.network] { return network.masterServer; }, parts.browser, this))
{
    ConnectPage& page = parts.page;
    connect(&page.serverListButton(), &QPushButton::clicked, this,
        [this] { m_sockets->browser().RequestServerList(); });
    connect(&page.serverList(), &ServerGrid::serverChosen, this,
        [&page](const QString& address) { page.addressBox().setEditText(address); });
    connect(&page.serverList(), &ServerGrid::serverOpened, this, [&page](const QString& address) {
        // The address is set before the click so that the connect it triggers reads the chosen
        // server.
        page.addressBox().setEditText(address);
        page.connectButton().click();
    });
}

ServerListHandlers::~ServerListHandlers() = default;

} // namespace kalvon
