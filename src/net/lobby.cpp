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
    // Asks for the first spot in kPlayingSpots order that has no holder. When every spot is held,
    // nothing is sent and spotAsked stays as it was.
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
    // The request flag is raised whatever this client's seat is now; seatMe or a welcome clears
    // it.
    m.status.change([](ClientState& s) { s.spectateAsked = true; });
    send(m.sender, toServer::TakeSpot{ kSpectatorsSpot });
}

void Lobby::takeSpot(Spot spot)
{
    // Filters out kSpectatorsSpot and any value outside the playing spots, so the player menu can
    // only ask for a seat.
    if (isPlayingSpot(spot))
        send(m.sender, toServer::TakeSpot{ spot });
}

void Lobby::applyTeam(BytesView team)
{
    // The server is sent the team the roster holds after applying the cleaned input, not the raw
    // text; an empty team goes out as none.
    m.roster.applyTeam(Bytes(Field::clean(team).bytes()));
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
    // The settings request goes out only after the player list and spot labels reflect the new
    // roster.
    finishWelcome();
    // Only the server welcome switches pages; a room welcome leaves the shown page alone.
    if (m.pages.shownScreen() != kChatScreen)
        m.pages.ShowChatScreen();
}

void Lobby::ClientMsgJoined(const toClient::WelcomeRoom& message)
{
    // Unlike a server welcome, entering a room may leave a game behind, which is ended only when
    // the new room has none running.
    takeWelcome(message.player, message.holders, message.gameRunning);
    // A game of the room left behind ends here.
    if (!message.gameRunning)
        m.game.leaveRoomGame();
    finishWelcome();
}

void Lobby::takeWelcome(PlayerIndex index, const toClient::SlotHolders& holders, bool gameRunning)
{
    // This client comes in watching, whatever spot it held on the last server or in the last
    // room.
    m.roster.welcome(index, holders);
    // Any spot or spectate request from before is dropped, because the welcome seats this client
    // afresh.
    m.status.change([gameRunning](ClientState& s) {
        s.phase = ClientPhase::Lobby;
        s.welcomedIntoGame = gameRunning;
        s.spotAsked = false;
        s.spectateAsked = false;
    });
    // Boards depend on who holds which spot, so the mapping is rebuilt before any boardOf lookup
    // below.
    m.roster.MapSpotsToBoards();
    for (const Spot spot : kPlayingSpots) {
        // Only held spots are touched. Spot 1 fades in on the engine's own field, and every other
        // spot resets its board's door.
        if (!isPlayerIndex(holders[spot.slot()]))
            continue;
        if (spot == Spot{ 1 })
            m.engine.FadeInField(1);
        else if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.boards.ResetLostFieldAnimation(board->value());
    }
    // Joining a running game sets up watching, which asks the server for each spot's field.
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
    // A record the roster refuses changes nothing. The same storeRecord call fills both the
    // initial roster and later arrivals.
    if (!m.roster.storeRecord(index, name, team))
        return;
    // A record of this client's own index places it among the spectators too.
    m.status.seatMoved();
    RefreshPlayerList();
    // The roster sent to a newcomer comes without an announcement, so it prints no chat; a
    // nameless record prints nothing either.
    if (announcement.empty() || name.empty())
        return;
    m.chat.AddChatText("\r\n" + Bytes(name), true, ChatColour::Player);
    m.chat.AddChatText(announcement, false, ChatColour::Normal);
    printTeamLine(name, team, ChatColour::Team);
}

void Lobby::ClientMsgPlayerLeaves(PlayerIndex index, bool leftRoom)
{
    const PlayerInfo* info = m.roster.player(index);
    // An index the roster doesn't know is ignored entirely, with no chat and no board changes.
    if (!info)
        return;
    if (!m.roster.isMe(index)) {
        m.chat.AddChatText("\r\n" + info->Name, true, ChatColour::Player);
        m.chat.AddChatText(
            leftRoom ? " has left the room." : " has disconnected.", false, ChatColour::Normal);
    }
    // Where the spots it held show, as this client saw them before the player left.
    const bool spectating = m.roster.Spectating();
    Spot heldSpot = kSpectatorsSpot;
    for (const Spot spot : m.roster.spotsOf(index)) {
        // For a spectator, spot 1 is drawn on the big field, so its game-over picture is hidden
        // instead of a board's win flag being cleared.
        if (spectating && spot == Spot{ 1 })
            m.engine.hideGameOverPicture(1);
        else if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.game.boards().NetBoardWon[board->slot()] = false;
        // If the player held several spots, the last one listed by spotsOf is the one animated
        // below.
        heldSpot = spot;
    }
    // The board is looked up while the leaving player still holds the spot, since the mapping may
    // differ afterwards.
    const std::optional<Board> heldBoard = m.roster.boardOf(heldSpot);
    m.roster.playerLeft(index);
    m.status.seatMoved();
    RefreshPlayerList();
    RefreshSpotLabels();
    // A player who only watched needs just the refreshed lists.
    if (heldSpot == kSpectatorsSpot)
        return;
    if (spectating && heldSpot == Spot{ 1 }) {
        // The big field is redrawn and faded only while a game is active.
        if (m.engine.state().GameActive) {
            m.engine.RedrawField(1);
            m.engine.FadeOutField(1);
        }
    } else if (heldBoard) {
        m.boards.StartLostFieldAnimation(heldBoard->value());
        m.game.ClearNetBoard(*heldBoard);
        // On a disconnect seen by a playing client, the door is finished at once; a room leave or
        // a spectator sees it close.
        if (!leftRoom && !spectating)
            m.boards.finishLostFieldAnimation(heldBoard->value());
    }
}

void Lobby::ClientMsgSpotChange(const toClient::SpotChanged& message)
{
    // Spot changes for players not in the roster are dropped before either branch runs.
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
    // When this client leaves its spot during a game, the engine counts it as lost and stops its
    // play before the board mapping changes.
    if (me) {
        seatMe(kSpectatorsSpot);
        if (m.engine.state().GameActive) {
            m.engine.PlayerLost(1);
            m.engine.stopPlaying();
        }
    }
    m.roster.MapSpotsToBoards();
    if (me) {
        // As a spectator, spot 1 sits on the big field, so only spots from 2 up map to boards;
        // each board is marked in use by whether its spot is held.
        for (const Spot spot : IndexRange<Spot>{ 2, kPlayingSlots }) {
            if (const std::optional<Board> board = m.roster.boardOf(spot))
                m.boards.setBoardInUse(board->value(), m.roster.spotPlayer(spot) != kNoPlayer);
        }
    } else {
        // Another player's doors start closing on the boards it held, and only then is it seated
        // among the spectators.
        for (const Spot spot : m.roster.spotsOf(index)) {
            if (const std::optional<Board> board = m.roster.boardOf(spot))
                m.boards.StartLostFieldAnimation(board->value());
        }
        m.roster.seat(index, kSpectatorsSpot);
    }
    // The player may be gone after the lost game's animation let other messages in.
    const PlayerInfo* info = m.roster.player(index);
    if (!info)
        return;
    RefreshSpotLabels();
    RefreshPlayerList();
    // Mapped again so the boards follow the seat just taken.
    m.roster.MapSpotsToBoards();
    m.chat.AddChatText("\r\n" + info->Name, true, ChatColour::Player);
    m.chat.AddChatText(" is now ", false, ChatColour::Player);
    m.chat.AddChatText("Spectating", true, ChatColour::Player);
}

void Lobby::spotTaken(PlayerIndex index, Spot spot)
{
    const bool me = m.roster.isMe(index);
    // Mapped first so the spots another player held before moving still find their boards.
    m.roster.MapSpotsToBoards();
    if (!me) {
        for (const Spot held : m.roster.spotsOf(index)) {
            if (const std::optional<Board> board = m.roster.boardOf(held))
                m.boards.StartLostFieldAnimation(board->value());
        }
    }
    if (me) {
        // This client's own move goes through seatMe; any running game counts as lost for it
        // before the boards are remapped.
        seatMe(spot);
        if (m.engine.state().GameActive) {
            m.engine.PlayerLost(1);
            m.engine.stopPlaying();
        }
        m.roster.MapSpotsToBoards();
        // After remapping, empty spots' boards are taken out of use and held ones have their doors
        // reset.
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
    const PlayerInfo* info = m.roster.player(index);
    if (!info)
        return;
    // A player who takes a spot during a game sits it out.
    if (m.engine.state().GameActive) {
        m.roster.setDead(index, true);
        if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.boards.FillLostFieldRandom(board->value());
    }
    if (m.roster.isPlaying() && !me) {
        if (const std::optional<Board> board = m.roster.boardOf(spot))
            m.boards.ResetLostFieldAnimation(board->value());
    }
    // Another player is seated only after the board work above, since that work used its old
    // spots.
    if (!me) {
        m.roster.seat(index, spot);
        // A spot this client held is its no more.
        m.status.seatMoved();
    }
    RefreshSpotLabels();
    RefreshPlayerList();
    m.chat.AddChatText("\r\n" + info->Name, true, ChatColour::Player);
    m.chat.AddChatText(" has joined the game as ", false, ChatColour::Player);
    // For example, spot 3 prints "Player 3".
    m.chat.AddChatText("Player " + vb::formatInt(spot.value()), true, ChatColour::Player);
}

void Lobby::ClientMsgTeamChanged(const toClient::TeamChanged& message)
{
    const PlayerInfo* info = m.roster.player(message.player);
    if (!info)
        return;
    // The team line is printed from the record after setTeam has stored the new team.
    m.roster.setTeam(message.player, message.team);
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
    // For example, Bob with '<' and '>' gives "\r\n<Bob> " in the name colour, followed by the
    // text in the normal colour.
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
    // An action prints as one line in one colour, such as "*Bob waves", with the chat sound.
    m.chat.AddChatText("\r\n*" + info->Name + " " + message.text, false, ChatColour::Action);
    playSound(SoundSlot::Chat);
}

void Lobby::ClientMsgPrivate(const toClient::PrivateLine& message)
{
    const PlayerInfo* info = m.roster.player(message.player);
    if (!info)
        return;
    // Private lines play no sound, unlike public chat and actions.
    m.chat.AddChatText("\r\nMessage from " + info->Name + ": " + message.text, false, ChatColour::RecvMsg);
}

void Lobby::ClientMsgAdminReply(const toClient::AdminReply& message)
{
    // A refusal leaves any administrator status already held untouched.
    if (!message.accepted) {
        m.chat.AddChatText("\r\n*** Invalid admin password.", false, ChatColour::Server);
        return;
    }
    m.chat.AddChatText("\r\n*** Password accepted, administrator status given.", false, ChatColour::Server);
    m.status.change([](ClientState& s) { s.administrator = true; });
}

void Lobby::signIn(BytesView name, BytesView team)
{
    // The name is cleaned with the Text rules and the team with the Field rules, and both go to
    // the roster before any connection exists.
    m.roster.signIn(Bytes(Text::clean(name).bytes()), Bytes(Field::clean(team).bytes()));
}

void Lobby::enterRoom()
{
    // The table holds entries 0 and 1, both free, until the room's players are announced; this
    // client holds no spot of the room it left.
    m.roster.clear();
    // Entry 1 is stored nameless with kNoTeam; the clear above leaves the roster empty until then.
    m.roster.storeRecord(PlayerIndex{ 1 }, {}, kNoTeam);
    RefreshPlayerList();
    m.status.change([](ClientState& s) { s.welcomedIntoGame = false; });
}

void Lobby::disconnected(bool hosting)
{
    // The phase and startAsked are left alone here; endOnDisconnect decides about startAsked.
    m.status.change([](ClientState& s) {
        s.administrator = false;
        s.welcomedIntoGame = false;
        s.spotAsked = false;
        s.spectateAsked = false;
    });
    for (const Board board : kBoards) {
        m.game.ClearNetBoard(board);
        // The big field is label 1, so boards are numbered one higher; the board of value 1 reads
        // "2. (Not Playing)".
        m.lobby.setSpotLabel(board, vb::formatInt(board.value() + 1) + ". (Not Playing)");
        m.boards.StartLostFieldAnimation(board.value());
        m.game.boards().NetBoardWon[board.slot()] = false;
    }
    m.lobby.setSpotLabel(kBigFieldLabel, "1. (Not Playing)");
    m.roster.clear();
    // Called after the roster is cleared, with hosting telling whether this copy's own server
    // still runs the game.
    m.game.endOnDisconnect(hosting);
    m.lobby.setPlayerList({});
}

void Lobby::printTeamLine(BytesView name, BytesView team, ChatColour teamColour)
{
    m.chat.AddChatText("\r\n" + Bytes(name), true, ChatColour::Player);
    // With no team the line ends "alone." in the team colour; otherwise the team name takes that
    // colour.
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
    // The big field's label is built with this client's own name, and every board's label comes
    // from the roster.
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
    // The seat uses MyIndex, so this only ever moves this client.
    m.roster.seat(m.roster.MyIndex(), spot);
    // Taking any seat answers whatever spot or spectate request was pending and ends a watched-in
    // welcome.
    m.status.change([](ClientState& s) {
        s.welcomedIntoGame = false;
        s.spotAsked = false;
        s.spectateAsked = false;
    });
}

void Lobby::playSound(SoundSlot slot)
{
    // Sounds play only when the player's options allow them.
    if (m.engine.state().Options.sounds)
        m.sounds.playSound(slot);
}

} // namespace kalvon
