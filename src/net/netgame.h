#pragma once
// A network game on the client: the requests of its start, stop, pause and resume; its start
// with the server's rules and start heights, watching one already running, its stop and game
// over with the winners and the statistics; the common level, pause and resume the server
// orders, and the level steps the player's lines earn; the opponents' fields written into their
// boards and the own field's changes reported (SentField); the lines added to all and the
// sixteen specials between the players, with their statistics. The engine reports its own
// player's loss, lines, field changes and level steps here (the methods of the same names).
//
// It reads and marks the players of the lobby's roster, changes the game only through the
// engine's operations, and shows through the chat, page, caption, game and board views and the
// game's own ports (NetGamePorts).

#include "common/bytes.h"
#include "engine/enginenetwork.h"
#include "engine/indices.h"
#include "engine/opponentboards.h"
#include "engine/specials.h"
#include "engine/types.h"
#include "net/clientrequests.h"
#include "net/gamesettings.h"
#include "net/gamestats.h"
#include "net/sentfield.h"
#include "net/wire/toclient.h"

#include <cstdint>

namespace kalvon {

class ChatView;
class ClientRoster;
class ClientSender;
class ClientStatus;
class Clock;
class EngineSession;
class EngineSounds;
class EventPump;
class FieldDrawing;
class GameEngine;
class NetBoardsView;
class ClientPages;
class NetGameView;
class SideWindowDrawing;
class SpecialEffects;
class WindowCaption;
enum class ChatColour;
enum class ClientGame;

// What the network game calls of the game around it, beside the engine's operations: the
// local field's drawing, the theme's sounds, the waits, the session's timer and music, and the
// specials' effects on the own field (the lines and specials others send).
struct NetGamePorts {
    FieldDrawing& fieldDrawing;
    SideWindowDrawing& sideWindows;
    EngineSounds& sounds;
    EventPump& pump;
    EngineSession& session;
    SpecialEffects& effects;
};

struct NetGameParts {
    ClientSender& sender;
    ClientStatus& status;
    // The lobby's: the players, their spots and boards, and this client's own place.
    ClientRoster& roster;
    GameEngine& engine;
    NetGamePorts ports;
    const Clock& clock;
    ChatView& chat;
    ClientPages& pages;
    WindowCaption& caption;
    NetGameView& view;
    NetBoardsView& boards;
    // The opponents' boards with their effect markers, which the renderer draws too.
    OpponentBoards& opponents;
};

class NetGame final : public EngineNetwork, public ClientRequests {
public:
    explicit NetGame(NetGameParts parts);

    // --- the game's requests ---
    // The File menu's start and stop of a game the server runs; its pause and resume.
    void requestStartGame() override;
    void requestStopGame() override;
    void askedToStart() override;
    void askedToStop() override;
    void sendPauseGame() override;
    void sendResumeGame() override;
    // Uses the special at hand on the player in spot 1..6 (the Ispec keys); refused without
    // change for an empty spot, a dead player, a shielded opponent, no running game or an
    // empty inventory.
    void SendSpecial(Spot targetSpot) override;
    // The spot of the player who last hit this client with a revenge special (Irevenge).
    Spot RevengeSlot() const override { return m_revengeSlot; }

    // --- the engine's reports ---
    // The own player lost.
    void sendPlayerLost() override;
    // The own player's record is marked dead (the engine's PlayerLost in internet play).
    void MarkMyPlayerDead() override;
    // The lines a line clear adds to all: sent to the server, which relays them to the others
    // only, and logged here as relayed.
    void addLinesToAll(int lines) override;
    // "5;" with the changes of field 1 since the last report, or "5;S".
    void SendFieldUpdate() override;
    // The copy last reported is forgotten (field 1 was emptied).
    void ResetSentField() override;
    // The level step of internet play over the engine's LevelLineCount.
    void CheckLevelUp() override;

    // --- the server's messages ---
    void ClientMsgGameSettings(const wire::toClient::GameSettings& message);
    void ClientMsgCommonLevel(const wire::toClient::CommonLevel& message);
    // The server paused or resumed the game this client is in: every program shows it paused
    // (or running), and the time played leaves the pause out. Outside a game only the notice
    // is printed.
    void ClientMsgPaused();
    void ClientMsgResumed();
    void ClientMsgLinesAdded(const wire::toClient::LinesRelay& message);
    void ClientMsgSpecial(const wire::toClient::SpecialRelay& message);
    void ClientMsgFullField(const wire::toClient::FullField& message);
    void ClientMsgFieldRelay(const wire::toClient::FieldRelay& message);
    // The field a Switch Blocks exchange brings replaces the own field.
    void ApplyFieldString(const wire::FieldCells& field);
    void ClientMsgGameStarted(const wire::toClient::GameStarted& message);
    void ClientMsgGameStopped();
    // Only a game that runs and is not paused ends here.
    void ClientMsgGameOver(const wire::toClient::GameOver& message);
    // Another player lost: its board (or, for a spectator, the big field showing spot 1) fills.
    void ClientMsgPlayerLost(const wire::toClient::PlayerOut& message);
    // The server took the own loss: the own game stops playing.
    void lossAcknowledged();

    // --- what the lobby and the session ask ---
    // A welcome into a running game: watched from its current state.
    void PrepareClientGame();
    // A room welcome without a game: the game of the room left behind ends here.
    void leaveRoomGame();
    // The connection ended: a game still running or waiting ends here, and (unless this program
    // hosts, whose server goes on) the game counts as not started.
    void endOnDisconnect(bool hosting);
    // The game of this program's own server ended: a client away from it (the host's own client
    // left while it ran) lets go of the start it asked for, as the server's messages would have
    // told it.
    void hostedGameEnded();
    // A board's cells emptied and redrawn; nothing for a number that is no board.
    void ClearNetBoard(Board board);

    OpponentBoards& boards() { return m.opponents; }
    const OpponentBoards& boards() const { return m.opponents; }
    const GameStats& stats() const { return m_stats; }
    // The rules of the current game, as the settings list shows them.
    SettingValues ruleValues() const;

private:
    // Writes cells into the field that shows the spot and redraws it.
    void writeSpotField(Spot spot, const std::vector<wire::CellChange>& changes);
    void redrawBoard(Board board);
    void markTargetBoard(SpecialType special, PlayerIndex target);
    void applySpecialHere(SpecialType special);
    void printStatistics(BytesView winners);
    // The game tick: while connected only the client starts and stops it.
    void setGameTimer(bool running);
    // At the end of a game: every door still closing shuts.
    void shutClosingDoors();
    // The client's state at the end of a game: no start asked stands.
    void endGame(ClientGame end);
    void playSound(SoundSlot slot);

    NetGameParts m;
    GameStats m_stats;
    SentField m_sentField; // field 1 as last reported
    Spot m_revengeSlot = kSpectatorsSpot;
    bool m_gameTimerOn = false;
};

} // namespace kalvon
