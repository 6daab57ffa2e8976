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
    , m_page(parts.page)
    , m_sockets(new ServerBrowserSockets(
          BrowserViews{ *this, parts.caption, std::move(parts.showError) }, parts.clock, kProgramCaption,
          [&network = parts.network] { return network.masterServer; }, parts.browser, this))
{
    ConnectPage& page = m_page;
    connect(&page.serverListButton(), &QPushButton::clicked, this,
        [this] { m_sockets->browser().RequestServerList(); });
    connect(&page.serverList(), &ServerGrid::serverChosen, this,
        [&page](const QString& address) { page.addressBox().setEditText(address); });
    connect(&page.serverList(), &ServerGrid::serverOpened, this, [&page](const QString& address) {
        page.addressBox().setEditText(address);
        page.connectButton().click();
    });
}

ServerListHandlers::~ServerListHandlers() = default;

void ServerListHandlers::clearServers()
{
    ConnectPage& page = m_page;
    page.serverList().clearServers();
    page.serverList().setupHeader();
    // The typed address stays, as the list's only entry.
    QComboBox& box = page.addressBox();
    const QString typed = box.currentText();
    box.clear();
    if (!typed.isEmpty())
        box.addItem(typed);
    box.setEditText(typed);
}

void ServerListHandlers::setRefreshEnabled(bool enabled)
{
    m_page.serverListButton().setEnabled(enabled);
}

void ServerListHandlers::addAddress(BytesView address)
{
    m_page.addressBox().addItem(toQString(address));
}

void ServerListHandlers::selectFirstAddress()
{
    QComboBox& box = m_page.addressBox();
    if (box.count() > 0)
        box.setCurrentIndex(0);
}

void ServerListHandlers::addServerRow(const ServerRow& row)
{
    m_page.serverList().addServer(row);
}

} // namespace kalvon
