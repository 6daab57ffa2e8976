#pragma once
// The lobby on the client: the welcomes of a server and of a room, the roster's records as
// players connect, change team and leave, the playing spots taken and given up (with the board
// doors and this client's seat), the chat received, the administrator
// login's answer, the team applied, and the spot labels and player lists rebuilt from the
// roster. A welcome into a running game, a room without one and the end of the connection reach
// the network game.

#include "common/bytes.h"
#include "engine/indices.h"
#include "engine/types.h"
#include "net/wire/toclient.h"

namespace kalvon {

class ChatView;
class ClientRoster;
class ClientSender;
class ClientStatus;
class EngineSounds;
class GameEngine;
class LobbyView;
class NetBoardsView;
class NetGame;
class ClientPages;
enum class ChatColour;

struct LobbyParts {
    ClientSender& sender;
    ClientStatus& status;
    // The session's table of players and spots, which the lobby keeps.
    ClientRoster& roster;
    NetGame& game;
    GameEngine& engine;
    // The theme's sounds (a chat line's).
    EngineSounds& sounds;
    ChatView& chat;
    LobbyView& lobby;
    ClientPages& pages;
    NetBoardsView& boards;
};

class Lobby {
public:
    explicit Lobby(LobbyParts parts);

    // --- the chat page ---
    // cmdJoinGame: asks for the first free playing spot (nothing when all six are held).
    void joinGame();
    // cmdSpectate: asks to watch.
    void spectate();
    // The player menu's "Join Game": asks for spot 1..6 (anything else asks nothing).
    void takeSpot(Spot spot);
    // The team button: the team in use becomes `team` (none when empty) and the server is told.
    void applyTeam(BytesView team);
    // The team in use (the roster's TeamName), as [Network] team= keeps it: the single CR for
    // none.
    void setTeamName(BytesView teamName);

    // --- the server's messages ---
    void ClientMsgConnected(const wire::toClient::Welcome& message);
    void ClientMsgJoined(const wire::toClient::WelcomeRoom& message);
    // Stores a roster record; a record that joins the roster later is announced with
    // `announcement` (" has connected"), the roster a newcomer gets (no announcement) is not.
    void ClientMsgPlayerRecord(PlayerIndex index, BytesView name, BytesView team, BytesView announcement);
    // A player left the server, or (`leftRoom`) only this room.
    void ClientMsgPlayerLeaves(PlayerIndex index, bool leftRoom);
    void ClientMsgSpotChange(const wire::toClient::SpotChanged& message);
    void ClientMsgTeamChanged(const wire::toClient::TeamChanged& message);
    void ClientMsgChat(const wire::toClient::ChatLine& message);
    void ClientMsgTeamChat(const wire::toClient::TeamChatLine& message);
    void ClientMsgAction(const wire::toClient::ActionLine& message);
    void ClientMsgPrivate(const wire::toClient::PrivateLine& message);
    void ClientMsgAdminReply(const wire::toClient::AdminReply& message);

    // --- what the session and the rooms ask ---
    // The connect form's name and team, before the connection is made.
    void signIn(BytesView name, BytesView team);
    // A room of an outside server placed this client: its server announces the players anew,
    // and this client holds no spot of the room it left.
    void enterRoom();
    // The connection ended: the boards shut and unnamed, the roster emptied, the game ended.
    void disconnected(bool hosting);
    void RefreshSpotLabels();
    void RefreshPlayerList();

private:
    // The own record, the spots and their boards, then watching a running game or being free
    // to join it; finishWelcome asks for the settings.
    void takeWelcome(PlayerIndex index, const wire::toClient::SlotHolders& holders, bool gameRunning);
    void finishWelcome();
    void spotToSpectators(PlayerIndex index);
    void spotTaken(PlayerIndex index, Spot spot);
    // This client moves to a playing spot, or (kSpectatorsSpot) to the spectators: the roster
    // seats it and the state takes the seat, its requests of a spot answered.
    void seatMe(Spot spot);
    // "<Bob> hi" (or "(Bob) hi" for team chat) with the chat sound; nothing for an unknown index.
    void printChatLine(PlayerIndex index, BytesView text, char open, char close);
    // "Bob is playing alone." or "Bob is on team red", the team in `teamColour`.
    void printTeamLine(BytesView name, BytesView team, ChatColour teamColour);
    void playSound(SoundSlot slot);

    LobbyParts m;
};

} // namespace kalvon
