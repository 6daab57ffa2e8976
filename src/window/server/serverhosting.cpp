/*
 * Connects the server page's signals to the built-in server, the ban list, the player
 * administration and the block occurrence dialog, and turns the server's running and user reports
 * into page updates. Page edits land in the options model first. updateHostOptions then copies the
 * port, the client limit and the rules from the model into HostOptions, so that struct always
 * follows the model. The dialog is built on demand and watched through a QPointer.
 */
#include "window/server/serverhosting.h"

#include "game/gameoptions.h"
#include "net/banlist.h"
#include "net/gameserver.h"
#include "net/hostoptions.h"
#include "net/playeradministration.h"
#include "platform/qtext.h"
#include "window/server/blockratiodialog.h"
#include "window/server/serverpage.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace kalvon {

namespace {

// The address others reach this machine at: its first IPv4 address off the loopback, else the
// loopback itself.
QString serverAddress()
{
    // QNetworkInterface::allAddresses lists the addresses of every interface, and IPv6 and
    // loopback addresses are skipped. A machine with nothing else falls through to the IPv4
    // loopback address.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString();
}

} // namespace

ServerHosting::ServerHosting(ServerHostingParts parts, QObject* parent)
    : QObject(parent)
    , m(parts)
{
    ServerPage& page = m.page;
    // Page edits have already reached the options model; this copies them on into HostOptions.
    connect(&page, &ServerPage::settingsEdited, this, &ServerHosting::updateHostOptions);
    connect(&page, &ServerPage::ruleBoxClicked, this, [this] {
        // Without a server nothing leaves the program.
        if (m.server.isRunning())
            m.server.room().broadcastGameSettings();
    });
    connect(&page, &ServerPage::startServerClicked, this, &ServerHosting::startOrStopServer);
    connect(&page, &ServerPage::changeRatioClicked, this, &ServerHosting::openBlockRatioDialog);
    connect(&page, &ServerPage::kickUserClicked, this,
        [this](const QString& user) { m.administration.kickUser(fromQString(user)); });
    connect(&page, &ServerPage::banUserClicked, this,
        [this](const QString& user) { m.administration.banUser(fromQString(user)); });
    connect(&page, &ServerPage::banTyped, this, [this](const QString& entry) {
        // Stored as the list file reads it back: without blanks around it.
        const Bytes address(trimBlanks(fromQString(entry)));
        // An entry made only of blanks is dropped without touching the list or the page.
        if (address.empty())
            return;
        m.bans.add(address);
        showBans();
    });
    connect(&page, &ServerPage::banRemoved, this, [this](int row) {
        // The row comes from the page's list, which showBans rebuilt in the entries' order, so it
        // indexes the ban list directly. A row of -1 removes nothing but still redraws.
        if (row >= 0)
            m.bans.removeAt(size_t(row));
        showBans();
    });
    // The page's running state follows this signal, not the start button's click.
    connect(&m.server, &GameServer::runningChanged, this, &ServerHosting::serverRunningChanged);
    // The page is the context of both connections, so they end when the page is destroyed.
    connect(&m.server, &GameServer::userJoined, &page, [&page](const Bytes& name) { page.addUser(name); });
    connect(&m.server, &GameServer::userLeft, &page, [&page](const Bytes& name) { page.removeUser(name); });
    // Fills HostOptions from the options model before any edit arrives.
    updateHostOptions();
}

void ServerHosting::bindOptions()
{
    m.page.bindOptions(m.options.gameOptions, m.options.network);
    // Rebinding sets the boxes' texts, and a text equal to the one shown emits no change, so
    // HostOptions is refreshed here as well.
    updateHostOptions();
    showBans();
}

void ServerHosting::showBans()
{
    m.page.showBans(m.bans.entries());
}

void ServerHosting::updateHostOptions()
{
    m.hostOptions.port = m.options.network.port;
    m.hostOptions.maxClients = m.options.network.maxClients;
    m.hostOptions.rules = hostRulesFrom(m.options);
}

void ServerHosting::startOrStopServer()
{
    if (m.server.isRunning()) {
        m.server.StopServer();
        return;
    }
    // Copies the model once more right before the start, so the server starts with the values the
    // page shows.
    updateHostOptions();
    m.server.StartServer();
}

void ServerHosting::serverRunningChanged(bool running)
{
    // When stopped, an empty string clears the address box.
    m.page.showServerRunning(running, running ? serverAddress() : QString());
}

void ServerHosting::openBlockRatioDialog()
{
    // m_blockRatio is a QPointer, so it reads null again once the dialog is deleted after closing,
    // and the next click builds a fresh dialog.
    if (!m_blockRatio) {
        m_blockRatio = new BlockRatioDialog(m.options.blockOccurancy, m.themes, m.images, m.dialogs,
            m.blockRatioFramesEnabled, &m.dialogParent);
        m_blockRatio->setAttribute(Qt::WA_DeleteOnClose);
        // A stored table refreshes HostOptions from the options model.
        connect(m_blockRatio, &BlockRatioDialog::stored, this, &ServerHosting::updateHostOptions);
        // OK and Cancel only hide the dialog: the next opening reads the table anew.
        connect(m_blockRatio, &QDialog::finished, m_blockRatio, &QObject::deleteLater);
    }
    // The samples are redrawn on every opening. raise and activateWindow bring a dialog that is
    // already open to the front.
    m_blockRatio->drawSamples();
    m_blockRatio->show();
    m_blockRatio->raise();
    m_blockRatio->activateWindow();
}

void ServerHosting::blockRatioFramesChanged(bool enabled)
{
    // A dialog made later reads the flag through blockRatioFramesEnabled when it is built.
    if (m_blockRatio)
        m_blockRatio->setBoxesEnabled(enabled);
}

} // namespace kalvon
