/*
 * Turns the connect and chat pages' signals into calls on the internet client and its lobby, the
 * game session and the engine, and keeps the network settings' team fields in step with what is
 * typed. The constructor wires every signal once. bindOptions, run after the settings are read,
 * pushes the stored name, address and team back into the pages and the lobby.
 */
#include "window/lobbyhandlers.h"

#include "engine/gameengine.h"
#include "engine/store/options.h"
#include "game/gamesession.h"
#include "net/internetclient.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"
#include "window/connect/connectpage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kalvon {

LobbyHandlers::LobbyHandlers(LobbyHandlersParts parts, QObject* parent)
    : QObject(parent)
    , m(parts)
{
    ConnectPage& connectPage = m.window.connectPage();
    ChatPage& chat = m.window.chatPage();
    connect(&connectPage, &ConnectPage::connectClicked, this, &LobbyHandlers::connectToServer);
    connect(&chat, &ChatPage::startGameClicked, this, &LobbyHandlers::startOrStopGame);
    connect(&chat, &ChatPage::pauseGameClicked, this, &LobbyHandlers::pauseOrResumeGame);
    connect(&chat, &ChatPage::teamClicked, this, &LobbyHandlers::applyTeam);
    connect(&chat, &ChatPage::joinGameClicked, this, [this] { m.client.lobby().joinGame(); });
    connect(&chat, &ChatPage::spectateClicked, this, [this] { m.client.lobby().spectate(); });
    // Each keystroke lands in the settings' `team`, so the box and that setting never differ;
    // `teamName`, the team in use, changes only in applyTeam.
    connect(&chat.teamBox(), &QLineEdit::textChanged, this,
        [this](const QString& text) { m.network.team = fromQString(text); });
}

void LobbyHandlers::bindOptions()
{
    m.window.connectPage().bindOptions(m.network);
    m.window.chatPage().teamBox().setText(toQString(m.network.team));
    m.client.lobby().setTeamName(m.network.teamName);
}

void LobbyHandlers::connectToServer()
{
    ConnectPage& page = m.window.connectPage();
    // The name and address come from the connect page, the team from the chat page's box.
    m.client.connectButtonClicked(fromQString(page.nameBox().text()),
        fromQString(m.window.chatPage().teamBox().text()), fromQString(page.addressBox().currentText()));
    // The toolbar is repainted once the client has acted on the click.
    m.window.menuBar().PaintToolbarButtons();
}

void LobbyHandlers::startOrStopGame()
{
    // The caption alone decides: "Start Game" starts, any other caption stops.
    if (m.window.chatPage().startGameButton().text() == QStringLiteral("Start Game"))
        m.session.StartGame();
    else
        m.session.StopGame();
}

void LobbyHandlers::pauseOrResumeGame()
{
    if (m.window.chatPage().pauseGameButton().text() == QStringLiteral("Pause Game"))
        m.engine.PauseGame();
    else
        m.engine.ResumeGame();
}

void LobbyHandlers::applyTeam()
{
    m.client.lobby().applyTeam(fromQString(m.window.chatPage().teamBox().text()));
    // The team in use is what the settings keep.
    m.network.teamName = m.client.lobby().TeamName();
}

} // namespace kalvon
