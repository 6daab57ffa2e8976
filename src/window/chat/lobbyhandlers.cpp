/*
 * Connects the chat page's lobby buttons to the client's lobby, the game session and the engine.
 * It also keeps the team typed in the network settings. bindOptions belongs after the settings are
 * read, so that the box and the client start from the stored team.
 */
#include "window/chat/lobbyhandlers.h"

#include "engine/gameengine.h"
#include "engine/store/options.h"
#include "game/gamesession.h"
#include "game/gamewindow.h"
#include "net/internetclient.h"
#include "platform/qtext.h"
#include "window/chat/chatpage.h"

#include <QLineEdit>

namespace kalvon {

LobbyHandlers::LobbyHandlers(LobbyHandlersParts parts, QObject* parent)
    : QObject(parent)
    , m(parts)
{
    ChatPage& chat = m.page;
    connect(&chat, &ChatPage::startGameClicked, this, &LobbyHandlers::startOrStopGame);
    connect(&chat, &ChatPage::pauseGameClicked, this, &LobbyHandlers::pauseOrResumeGame);
    connect(&chat, &ChatPage::teamClicked, this, &LobbyHandlers::applyTeam);
    connect(&chat, &ChatPage::joinGameClicked, this, [this] { m.client.lobby().joinGame(); });
    connect(&chat, &ChatPage::spectateClicked, this, [this] { m.client.lobby().spectate(); });
    // Each edit of the team box is written to the settings' team at once, applied or not.
    connect(&chat.teamBox(), &QLineEdit::textChanged, this,
        [this](const QString& text) { m.network.team = fromQString(text); });
}

void LobbyHandlers::bindOptions()
{
    // Filling the box fires textChanged, whose handler writes the same text back into
    // network.team.
    m.page.teamBox().setText(toQString(m.network.team));
    m.client.lobby().setTeamName(m.network.teamName);
}

void LobbyHandlers::startOrStopGame()
{
    // The controls' offer settles what the click means at this moment, so the button's label and
    // its action follow the same game facts.
    if (m.controls.offers().startStops)
        m.session.StopGame();
    else
        m.session.StartGame();
}

void LobbyHandlers::pauseOrResumeGame()
{
    if (m.controls.offers().pauseResumes)
        m.engine.ResumeGame();
    else
        m.engine.PauseGame();
}

void LobbyHandlers::applyTeam()
{
    // The typed text goes to the lobby as bytes; the roster then gives back the team actually in
    // use.
    m.client.lobby().applyTeam(fromQString(m.page.teamBox().text()));
    // The team in use is what the settings keep.
    m.network.teamName = m.client.roster().TeamName();
}

} // namespace kalvon
