#pragma once
// The chat page's lobby buttons: join, watch, set the team, start, stop, pause and resume the
// game; the team typed is kept for the settings.

#include <QObject>

namespace kalvon {

class ChatPage;
class GameControlOffers;
class GameEngine;
class GameSession;
class InternetClient;
struct NetworkSettings;

struct LobbyHandlersParts {
    ChatPage& page;
    InternetClient& client;
    GameSession& session;
    GameEngine& engine;
    NetworkSettings& network;
    // What a click on the start button does now (stop the game, else start one), and on the
    // pause button (resume, else pause): the window's controls decide it from the game's facts,
    // as they do for F2, F3 and the File menu.
    const GameControlOffers& controls;
};

class LobbyHandlers final : public QObject {
    Q_OBJECT
public:
    explicit LobbyHandlers(LobbyHandlersParts parts, QObject* parent = nullptr);

    // The page shows the options model's team (after the settings were read), and the client
    // takes the team in use.
    void bindOptions();

    // The start and pause buttons, by what the game's facts make a click mean now.
    void startOrStopGame();
    void pauseOrResumeGame();
    // The team button: the team typed applied, and kept for the settings.
    void applyTeam();

private:
    LobbyHandlersParts m;
};

} // namespace kalvon
