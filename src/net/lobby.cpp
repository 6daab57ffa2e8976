// The lobby on the client: joining a server and a room, the roster records and their leaving,
// spot changes, chat received, the administrator's answer, the team applied, and the lobby's
// labels and lists rebuilt from the tables.

#include "net/lobby.h"

#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "engine/netboardsview.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/clientstate.h"
#include "net/clientview.h"
#include "net/netgame.h"
#include "net/wire/toserver.h"

namespace kalvon {

using namespace wire;

Lobby::Lobby(LobbyParts parts)
    : m(parts)
{
}

void Lobby::joinGame()
{
    for (const Spot spot : kPlayingSpots) {
        if (m.roster.spotPlayer(spot) == kNoPlayer) {
            send(m.sender, toServer::TakeSpot{ spot });
            m.status.change([](ClientState& s) { s.spotAsked = true; });
            return;
        }
    }
}

void Lobby::spectate()
{
    m.status.change([](ClientState& s) { s.spectateAsked = true; });
    send(m.sender, toServer::TakeSpot{ kSpectatorsSpot });
}

void Lobby::takeSpot(Spot spot)
{
    if (isPlayingSpot(spot))
        send(m.sender, toServer::TakeSpot{ spot });
}

void Lobby::applyTeam(BytesView team)
{
    m.roster.applyTeam(Bytes(Field::clean(team).bytes()));
    // Without a connection there is no own record to change.
    if (PlayerInfo* me = m.status.state().connected ? m.roster.player(m.roster.MyIndex()) : nullptr)
        me->Team = m.roster.TeamName();
    send(m.sender, toServer::SetTeam{ FieldOrNone::cleanOrNone(m.roster.TeamName()) });
}

void Lobby::setTeamName(BytesView teamName)
{
    m.roster.setTeamName(teamName);
}

void Lobby::ClientMsgConnected(const toClient::Welcome& message)
{
    // The room browser comes with the welcome; "Start Vote" waits for the in-room notice of
    // servers with rooms: the built-in server would take a rule vote for a kick vote.
    takeWelcome(message.player, message.holders, message.gameRunning);
    finishWelcome();
    if (m.pages.shownScreen() != kChatScreen)
        m.pages.ShowChatScreen();
}

void Lobby::ClientMsgJoined(const toClient::WelcomeRoom& message)
{
    takeWelcome(message.player, message.holders, message.gameRunning);
    // A game of the room left behind ends here.
    if (!message.gameRunning)
        m.game.leaveRoomGame();
    finishWelcome();
}

void Lobby::takeWelcome(PlayerIndex index, const toClient::SlotHolders& holders, bool gameRunning)
{
    m.roster.setMyIndex(index);
    m.roster.takeMySpot(kSpectatorsSpot); // until this client takes a spot
    m.status.change([gameRunning](ClientState& s) {
        s.phase = ClientPhase::Lobby;
        s.seat = gameRunning ? ClientSeat::Watching : ClientSeat::Welcomed;
        s.spotAsked = false;
        s.spectateAsked = false;
    });
    if (PlayerInfo* me = m.roster.recordFor(index)) {
        me->Spectator = true;
        me->Connected = true;
        me->Name = m.roster.MyName();
        me->Team = m.roster.MyTeam();
    }
    m.roster.MapSpotsToBoards();
    for (const Spot spot : kPlayingSpots) {
        const PlayerIndex holder = holders[spot.slot()];
        m.roster.setSpotPlayer(spot, isPlayerIndex(holder) ? holder : kNoPlayer);
        if (!isPlayerIndex(holder))
            continue;
        if (PlayerInfo* info = m.roster.player(holder)) {
            info->Connected = true;
            info->Spectator = false;
            info->Slot = spot;
        }
        if (spot == Spot{ 1 })
            m.engine.FadeInField(1);
        else if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.boards.ResetLostFieldAnimation(board->value());
    }
    if (gameRunning) {
        m.game.PrepareClientGame();
        m.chat.AddChatText("\r\n*** There is currently a game in progress.", true, ChatColour::Server);
    }
}

void Lobby::finishWelcome()
{
    RefreshPlayerList();
    RefreshSpotLabels();
    send(m.sender, toServer::RequestSettings{});
}

void Lobby::ClientMsgPlayerRecord(PlayerIndex index, BytesView name, BytesView team, BytesView announcement)
{
    PlayerInfo* info = m.roster.recordFor(index);
    if (!info)
        return;
    info->Name = Bytes(name);
    info->Team = Bytes(team);
    // A record without a name is a place a player left: it stays free.
    info->Connected = !name.empty();
    info->Spectator = true;
    RefreshPlayerList();
    if (announcement.empty() || name.empty())
        return;
    m.chat.AddChatText("\r\n" + Bytes(name), true, ChatColour::Player);
    m.chat.AddChatText(announcement, false, ChatColour::Normal);
    printTeamLine(name, team, ChatColour::Team);
}

void Lobby::ClientMsgPlayerLeaves(PlayerIndex index, bool leftRoom)
{
    PlayerInfo* info = m.roster.player(index);
    if (!info)
        return;
    if (!m.roster.isMe(index)) {
        m.chat.AddChatText("\r\n" + info->Name, true, ChatColour::Player);
        m.chat.AddChatText(
            leftRoom ? " has left the room." : " has disconnected.", false, ChatColour::Normal);
    }
    Spot heldSpot = kSpectatorsSpot;
    for (const Spot spot : m.roster.spotsOf(index)) {
        m.roster.setSpotPlayer(spot, kNoPlayer);
        if (m.roster.Spectating() && spot == Spot{ 1 })
            m.engine.hideGameOverPicture(1);
        else if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.game.boards().NetBoardWon[board->slot()] = false;
        heldSpot = spot;
    }
    info->Name.clear();
    info->Team.clear();
    info->Connected = false;
    RefreshPlayerList();
    RefreshSpotLabels();
    if (heldSpot == kSpectatorsSpot)
        return;
    if (m.roster.Spectating() && heldSpot == Spot{ 1 }) {
        if (m.engine.state().GameActive) {
            m.engine.RedrawField(1);
            m.engine.FadeOutField(1);
        }
    } else if (const std::optional<Board> board = m.roster.boardOf(heldSpot)) {
        m.boards.StartLostFieldAnimation(board->value());
        m.game.ClearNetBoard(*board);
        if (!leftRoom && m.roster.isPlaying())
            m.boards.finishLostFieldAnimation(board->value());
    }
}

void Lobby::ClientMsgSpotChange(const toClient::SpotChanged& message)
{
    if (!m.roster.player(message.player))
        return;
    if (message.slot == kSpectatorsSpot)
        spotToSpectators(message.player);
    else
        spotTaken(message.player, message.slot);
}

void Lobby::spotToSpectators(PlayerIndex index)
{
    const bool me = m.roster.isMe(index);
    if (me) {
        seatMe(kSpectatorsSpot);
        if (m.engine.state().GameActive) {
            m.engine.PlayerLost(1);
            m.engine.stopPlaying();
        }
    }
    m.roster.MapSpotsToBoards();
    for (const Spot spot : m.roster.spotsOf(index)) {
        m.roster.setSpotPlayer(spot, kNoPlayer);
        if (const std::optional<Board> board = m.roster.boardOf(spot); board && !me)
            m.boards.StartLostFieldAnimation(board->value());
    }
    if (me) {
        for (const Spot spot : IndexRange<Spot>{ 2, kPlayingSlots }) {
            if (const std::optional<Board> board = m.roster.boardOf(spot))
                m.boards.setBoardInUse(board->value(), m.roster.spotPlayer(spot) != kNoPlayer);
        }
    }
    // The player may be gone after the lost game's animation let other messages in.
    PlayerInfo* info = m.roster.player(index);
    if (!info)
        return;
    info->Spectator = true;
    info->Slot = kSpectatorsSpot;
    // Another player's move leaves this client's pause heed as it is.
    if (me)
        heedPauses(false);
    RefreshSpotLabels();
    RefreshPlayerList();
    m.roster.MapSpotsToBoards();
    m.chat.AddChatText("\r\n" + info->Name, true, ChatColour::Player);
    m.chat.AddChatText(" is now ", false, ChatColour::Player);
    m.chat.AddChatText("Spectating", true, ChatColour::Player);
}

void Lobby::spotTaken(PlayerIndex index, Spot spot)
{
    const bool me = m.roster.isMe(index);
    m.roster.MapSpotsToBoards();
    for (const Spot held : m.roster.spotsOf(index)) {
        if (const std::optional<Board> board = m.roster.boardOf(held); board && !me)
            m.boards.StartLostFieldAnimation(board->value());
        m.roster.setSpotPlayer(held, kNoPlayer);
    }
    if (me) {
        seatMe(spot);
        if (m.engine.state().GameActive) {
            m.engine.PlayerLost(1);
            m.engine.stopPlaying();
        }
        heedPauses(m.hosting() || spot == Spot{ 1 });
        m.roster.MapSpotsToBoards();
        for (const Spot other : kPlayingSpots) {
            const std::optional<Board> board = m.roster.boardOf(other);
            if (!board)
                continue;
            if (m.roster.spotPlayer(other) == kNoPlayer)
                m.boards.setBoardInUse(board->value(), false);
            else
                m.boards.ResetLostFieldAnimation(board->value());
        }
    }
    m.roster.MapSpotsToBoards();
    PlayerInfo* info = m.roster.player(index);
    if (!info)
        return;
    // A player who takes a spot during a game sits it out.
    if (m.engine.state().GameActive) {
        info->Dead = true;
        if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.boards.FillLostFieldRandom(board->value());
    }
    if (m.roster.isPlaying() && !me) {
        if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.boards.ResetLostFieldAnimation(board->value());
    }
    m.roster.setSpotPlayer(spot, index);
    info->Spectator = false;
    info->Slot = spot;
    RefreshSpotLabels();
    RefreshPlayerList();
    m.chat.AddChatText("\r\n" + info->Name, true, ChatColour::Player);
    m.chat.AddChatText(" has joined the game as ", false, ChatColour::Player);
    m.chat.AddChatText("Player " + vb::formatInt(spot.value()), true, ChatColour::Player);
}

void Lobby::ClientMsgTeamChanged(const toClient::TeamChanged& message)
{
    PlayerInfo* info = m.roster.player(message.player);
    if (!info)
        return;
    info->Team = message.team;
    printTeamLine(info->Name, info->Team, ChatColour::Player);
    RefreshPlayerList();
}

void Lobby::printChatLine(PlayerIndex index, BytesView text, char open, char close)
{
    const PlayerInfo* info = m.roster.player(index);
    if (!info)
        return;
    // This client's own lines stand out by the colour of the name.
    const ChatColour nameColour = m.roster.isMe(index) ? ChatColour::Client : ChatColour::Other;
    m.chat.AddChatText("\r\n" + Bytes(1, open) + info->Name + Bytes(1, close) + " ", true, nameColour);
    m.chat.AddChatText(text, false, ChatColour::Normal);
    playSound(SoundSlot::Chat);
}

void Lobby::ClientMsgChat(const toClient::ChatLine& message)
{
    printChatLine(message.player, message.text, '<', '>');
}

void Lobby::ClientMsgTeamChat(const toClient::TeamChatLine& message)
{
    printChatLine(message.player, message.text, '(', ')');
}

void Lobby::ClientMsgAction(const toClient::ActionLine& message)
{
    const PlayerInfo* info = m.roster.player(message.player);
    if (!info)
        return;
    m.chat.AddChatText("\r\n*" + info->Name + " " + message.text, false, ChatColour::Action);
    playSound(SoundSlot::Chat);
}

void Lobby::ClientMsgPrivate(const toClient::PrivateLine& message)
{
    const PlayerInfo* info = m.roster.player(message.player);
    if (!info)
        return;
    m.chat.AddChatText("\r\nMessage from " + info->Name + ": " + message.text, false, ChatColour::RecvMsg);
}

void Lobby::ClientMsgAdminReply(const toClient::AdminReply& message)
{
    if (!message.accepted) {
        m.chat.AddChatText("\r\n*** Invalid admin password.", false, ChatColour::Server);
        return;
    }
    m.chat.AddChatText("\r\n*** Password accepted, administrator status given.", false, ChatColour::Server);
    m.status.change([](ClientState& s) { s.administrator = true; });
    heedPauses(true);
}

void Lobby::signIn(BytesView name, BytesView team)
{
    m.roster.signIn(Bytes(Text::clean(name).bytes()), Bytes(Field::clean(team).bytes()));
}

void Lobby::enterRoom()
{
    m.roster.clear();
    m.roster.recordFor(PlayerIndex{ 1 });
    RefreshPlayerList();
    // Out of its spot in the room left behind.
    m.status.change([](ClientState& s) { s.seat = ClientSeat::Spectator; });
    heedPauses(false);
}

void Lobby::disconnected(bool hosting)
{
    m.status.change([](ClientState& s) {
        s.administrator = false;
        s.seat = ClientSeat::None;
        s.spotAsked = false;
        s.spectateAsked = false;
    });
    for (const Board board : kBoards) {
        m.game.ClearNetBoard(board);
        m.lobby.setSpotLabel(board, vb::formatInt(board.value() + 1) + ". (Not Playing)");
        m.boards.StartLostFieldAnimation(board.value());
        m.game.boards().NetBoardWon[board.slot()] = false;
    }
    m.lobby.setSpotLabel(kBigFieldLabel, "1. (Not Playing)");
    m.roster.clear();
    m.roster.clearSpots();
    m.game.endOnDisconnect(hosting);
    m.lobby.setPlayerList({});
}

void Lobby::printTeamLine(BytesView name, BytesView team, ChatColour teamColour)
{
    m.chat.AddChatText("\r\n" + Bytes(name), true, ChatColour::Player);
    if (isNoTeam(team)) {
        m.chat.AddChatText(" is playing ", false, ChatColour::Normal);
        m.chat.AddChatText("alone.", true, teamColour);
    } else {
        m.chat.AddChatText(" is on team ", false, ChatColour::Normal);
        m.chat.AddChatText(team, true, teamColour);
    }
}

void Lobby::RefreshSpotLabels()
{
    m.lobby.setSpotLabel(kBigFieldLabel, m.roster.bigFieldLabel(m.roster.MyName()));
    for (const auto& [board, text] : m.roster.boardLabels())
        m.lobby.setSpotLabel(board, text);
}

void Lobby::RefreshPlayerList()
{
    m.lobby.setSpectatorList(m.roster.spectatorNames());
    m.lobby.setPlayerList(m.roster.playerListLines());
}

void Lobby::seatMe(Spot spot)
{
    m.roster.takeMySpot(spot);
    const ClientSeat seat = spot == kSpectatorsSpot ? ClientSeat::Spectator
        : spot == Spot{ 1 }                         ? ClientSeat::SpotOne
                                                    : ClientSeat::OtherSpot;
    m.status.change([seat](ClientState& s) {
        s.seat = seat;
        s.spotAsked = false;
        s.spectateAsked = false;
    });
}

void Lobby::heedPauses(bool allowed)
{
    m.status.change([allowed](ClientState& s) {
        if (!allowed && !s.administrator)
            s.pauseHeeded = false;
        else if (s.gameRuns())
            s.pauseHeeded = true;
    });
}

void Lobby::playSound(SoundSlot slot)
{
    if (m.engine.state().Options.sounds)
        m.sounds.playSound(slot);
}

} // namespace kalvon
