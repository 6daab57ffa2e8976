// Joining a server (the welcome, the room welcome, the index reply), the roster records and
// their leaving, spot changes, chat received, lost players, and the lobby's labels, lists and
// game buttons rebuilt from the tables.

#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "net/clientview.h"
#include "net/internetclient.h"
#include "net/peeraddress.h"
#include "net/usertext.h"
#include "net/wire/toserver.h"

#include <QTcpSocket>

namespace kalvon {

using namespace wire;

// Indices below 1 are refused. For example, index 0 sends RequestIndex and leaves MyIndex
// unchanged, while index 3 is stored.
void InternetClient::ClientMsgIndex(const toClient::YourIndex& message)
{
    if (message.index < 1) {
        send(toServer::RequestIndex{});
        return;
    }
    m_roster.MyIndex = message.index;
}

// The steps run in order: the connection line when a socket exists, the roster and spots taken
// from the welcome, the lists and the settings request, and then the chat screen.
void InternetClient::ClientMsgConnected(const toClient::Welcome& message)
{
    if (m_socket) {
        chat("\r\n*** Connected to server(" + dottedAddress(m_socket->peerAddress()) + ":"
                + vb::formatInt(m_socket->peerPort()) + ").",
            false, ChatColour::Server);
    }
    // The room browser comes with the welcome; "Start Vote" waits for the in-room notice of
    // servers with rooms: the built-in server would take a rule vote for a kick vote.
    takeWelcome(message.player, message.holders, message.gameRunning);
    // This runs after takeWelcome, so the lists are built from the roster the welcome just filled.
    finishWelcome();
    // The screen is switched only when the chat screen is not already showing.
    if (m_views.screen.currentScreen() != kChatScreen)
        m_views.screen.ShowChatScreen();
}

// A room welcome rebuilds the roster and spots in the same way as a server welcome, but it prints
// no connection line and does not change the screen.
void InternetClient::ClientMsgJoined(const toClient::WelcomeRoom& message)
{
    takeWelcome(message.player, message.holders, message.gameRunning);
    // A game of the room left behind ends here.
    if (!message.gameRunning)
        m_game.leaveRoomGame();
    finishWelcome();
}

// This resets this client to a watching, unplaced member of the lobby and fills its own record
// from MyName and MyTeam. It then copies the holders array for spots 1 to kPlayingSlots into the
// roster. A running game ends the function early; otherwise join and team are offered.
void InternetClient::takeWelcome(int index, const toClient::SlotHolders& holders, bool gameRunning)
{
    m_roster.MyIndex = index;
    // Until a SpotChanged names this client, it holds no spot and watches.
    m_roster.MySpot = -1;
    m_roster.Spectating = true;
    m_status.change([](ClientState& s) { s.phase = ClientPhase::Lobby; });
    if (PlayerInfo* me = m_roster.recordFor(index)) {
        me->Spectator = true;
        me->Connected = true;
        me->Name = m_roster.MyName;
        me->Team = m_roster.MyTeam;
    }
    // The spots are mapped to boards before the loop, so the boardOf lookups below use the mapping
    // of a spectator.
    m_roster.MapSpotsToBoards();
    for (int spot = 1; spot <= kPlayingSlots; ++spot) {
        const int holder = holders[static_cast<std::size_t>(spot)];
        // Holders below 1 mean an empty spot. For example, holders[3] == 0 sets spot 3 to
        // kNoPlayer and moves on to spot 4.
        m_roster.setSpotPlayer(spot, holder >= 1 ? holder : kNoPlayer);
        if (holder < 1)
            continue;
        // A holder with no known record still occupies the spot; only records that exist are
        // marked as connected players in that spot.
        if (PlayerInfo* info = m_roster.player(holder)) {
            info->Connected = true;
            info->Spectator = false;
            info->Slot = spot;
        }
        // For a watching client, spot 1 is the big engine field, which fades in. The other spots
        // have their opponent board's door animation reset.
        if (spot == 1)
            m_engine.FadeInField(1);
        else if (const std::optional<int> board = m_roster.boardOf(spot))
            m_views.boards.ResetLostFieldAnimation(*board);
    }
    // When a game is running, the client joins it as a watcher and the function returns before the
    // join and team offers below, so those offers stay as they were.
    if (gameRunning) {
        m_game.PrepareClientGame();
        chat("\r\n*** There is currently a game in progress.", true, ChatColour::Server);
        return;
    }
    // No game is running: joining and changing team are offered, and spectating is not offered
    // because the client already spectates.
    m_status.change([](ClientState& s) {
        s.joinOffered = true;
        s.teamOffered = true;
        s.spectateOffered = false;
    });
}

// The lists and labels are rebuilt first, and then the server is asked for the game settings.
void InternetClient::finishWelcome()
{
    RefreshPlayerList();
    RefreshSpotLabels();
    send(toServer::RequestSettings{});
}

// This stores a player's name and team under the index and marks the record as a spectator. Spots
// are set only by the welcome or by SpotChanged.
void InternetClient::ClientMsgPlayerRecord(int index, BytesView name, BytesView team, BytesView announcement)
{
    PlayerInfo* info = m_roster.recordFor(index);
    // An index with no record is ignored.
    if (!info)
        return;
    info->Name = Bytes(name);
    info->Team = Bytes(team);
    // A record without a name is a place a player left: it stays free.
    info->Connected = !name.empty();
    // Every record starts as a spectator, even one that replaces an earlier player.
    info->Spectator = true;
    RefreshPlayerList();
    // Nothing is printed for a silent record or for a freed place. Otherwise the output is the
    // name, the announcement, and then a team line, which repeats the name on a new line.
    if (announcement.empty() || name.empty())
        return;
    chat("\r\n" + Bytes(name), true, ChatColour::Player);
    chat(announcement, false, ChatColour::Normal);
    printTeamLine(name, team, ChatColour::Team);
}

// This announces the departure unless it is this client's own, frees each spot the player held,
// empties the record, and refreshes the lobby. The last spot held then gets its closing visuals.
void InternetClient::ClientMsgPlayerLeaves(int index, bool leftRoom)
{
    PlayerInfo* info = m_roster.player(index);
    if (!info)
        return;
    if (!m_roster.isMe(index)) {
        chat("\r\n" + info->Name, true, ChatColour::Player);
        chat(leftRoom ? " has left the room." : " has disconnected.", false, ChatColour::Normal);
    }
    // heldSpot ends as the last spot in spotsOf order; 0 means the player held none, and no board
    // is touched after the refresh.
    int heldSpot = 0;
    for (int spot : m_roster.spotsOf(index)) {
        m_roster.setSpotPlayer(spot, kNoPlayer);
        // For a watcher, spot 1 is the big field, so its game-over picture is hidden. Any other
        // spot clears its board's won flag.
        if (m_roster.Spectating && spot == 1)
            m_engine.hideGameOverPicture(1);
        else if (const std::optional<int> board = m_roster.boardOf(spot))
            m_game.boards().NetBoardWon[*board] = false;
        heldSpot = spot;
    }
    info->Name.clear();
    info->Team.clear();
    info->Connected = false;
    RefreshPlayerList();
    RefreshSpotLabels();
    if (heldSpot == 0)
        return;
    // The big field is redrawn and faded out only while a game is active; outside a game it is
    // left alone.
    if (m_roster.Spectating && heldSpot == 1) {
        if (m_engine.state().GameActive) {
            m_engine.RedrawField(1);
            m_engine.FadeOutField(1);
        }
    } else if (const std::optional<int> board = m_roster.boardOf(heldSpot)) {
        // The door animation starts before the board is cleared.
        m_views.boards.StartLostFieldAnimation(*board);
        m_game.ClearNetBoard(*board);
        // When the player disconnected rather than left the room, and this client is playing, the
        // animation is finished at once.
        if (!leftRoom && m_roster.isPlaying())
            m_views.boards.finishLostFieldAnimation(*board);
    }
}

// A change for an unknown player is ignored. Slot 0 moves the player to the spectators, and any
// other slot puts them in that spot.
void InternetClient::ClientMsgSpotChange(const toClient::SpotChanged& message)
{
    if (!m_roster.player(message.player))
        return;
    if (message.slot == 0)
        spotToSpectators(message.player);
    else
        spotTaken(message.player, message.slot);
}

void InternetClient::spotToSpectators(int index)
{
    const bool me = m_roster.isMe(index);
    // For this client's own move, a running game is ended as lost before the spots change, and
    // joining is offered again.
    if (me) {
        m_status.change([](ClientState& s) {
            s.joinOffered = true;
            s.spectateOffered = false;
        });
        m_roster.Spectating = true;
        m_roster.MySpot = 0;
        if (m_engine.state().GameActive) {
            m_engine.PlayerLost(1);
            m_engine.stopPlaying();
        }
    }
    m_roster.MapSpotsToBoards();
    for (int spot : m_roster.spotsOf(index)) {
        m_roster.setSpotPlayer(spot, kNoPlayer);
        // Other players' freed boards play the door animation; this client's own spots get none.
        if (const std::optional<int> board = m_roster.boardOf(spot); board && !me)
            m_views.boards.StartLostFieldAnimation(*board);
    }
    if (me) {
        // Spot 1 is skipped because a watcher sees it on the big field. Each other board is marked
        // in use by whether its spot has a holder.
        for (int spot = 2; spot <= kPlayingSlots; ++spot) {
            if (const std::optional<int> board = m_roster.boardOf(spot))
                m_views.boards.setBoardInUse(*board, m_roster.spotPlayer(spot) != kNoPlayer);
        }
    }
    // The player may be gone after the lost game's animation let other messages in.
    PlayerInfo* info = m_roster.player(index);
    if (!info)
        return;
    info->Spectator = true;
    info->Slot = 0;
    // Another player's move leaves this client's own game buttons as they are.
    if (me)
        UpdateGameButtons(false);
    RefreshSpotLabels();
    RefreshPlayerList();
    m_roster.MapSpotsToBoards();
    chat("\r\n" + info->Name, true, ChatColour::Player);
    chat(" is now ", false, ChatColour::Player);
    chat("Spectating", true, ChatColour::Player);
}

// This frees every spot the player held and then places the player in the given spot. For example,
// a move from spot 2 to spot 4 first clears spot 2, with its door animation for another player,
// and then sets spot 4.
void InternetClient::spotTaken(int index, int spot)
{
    const bool me = m_roster.isMe(index);
    m_roster.MapSpotsToBoards();
    for (int held : m_roster.spotsOf(index)) {
        if (const std::optional<int> board = m_roster.boardOf(held); board && !me)
            m_views.boards.StartLostFieldAnimation(*board);
        m_roster.setSpotPlayer(held, kNoPlayer);
    }
    // When the move is this client's own, it becomes a player: spectate is offered, and any game
    // still running on its field ends as lost.
    if (me) {
        m_status.change([](ClientState& s) {
            s.joinOffered = false;
            s.spectateOffered = true;
        });
        m_roster.MySpot = spot;
        m_roster.Spectating = false;
        if (m_engine.state().GameActive) {
            m_engine.PlayerLost(1);
            m_engine.stopPlaying();
        }
        // The game buttons are enabled for the host, an administrator, or the holder of spot 1.
        // UpdateGameButtons also enables them whenever the state marks an administrator.
        UpdateGameButtons(host().IsHostingServer() || IsAdmin() || spot == 1);
        // The mapping is rebuilt after MySpot changed and before the boards are looked up, so an
        // empty spot's board is marked unused and an occupied one has its animation reset.
        m_roster.MapSpotsToBoards();
        for (int other = 1; other <= kPlayingSlots; ++other) {
            const std::optional<int> board = m_roster.boardOf(other);
            if (!board)
                continue;
            if (m_roster.spotPlayer(other) == kNoPlayer)
                m_views.boards.setBoardInUse(*board, false);
            else
                m_views.boards.ResetLostFieldAnimation(*board);
        }
    }
    m_roster.MapSpotsToBoards();
    PlayerInfo* info = m_roster.player(index);
    if (!info)
        return;
    // A player who takes a spot during a game sits it out.
    if (m_engine.state().GameActive) {
        info->Dead = true;
        if (const std::optional<int> board = m_roster.boardOf(spot))
            m_views.boards.FillLostFieldRandom(*board);
    }
    // A playing client resets the animation on the board of another player's new spot.
    if (m_roster.isPlaying() && !me) {
        if (const std::optional<int> board = m_roster.boardOf(spot))
            m_views.boards.ResetLostFieldAnimation(*board);
    }
    // The spot is assigned only after the dead fill and the animation reset, which only look up
    // the board.
    m_roster.setSpotPlayer(spot, index);
    info->Spectator = false;
    info->Slot = spot;
    RefreshSpotLabels();
    RefreshPlayerList();
    chat("\r\n" + info->Name, true, ChatColour::Player);
    chat(" has joined the game as ", false, ChatColour::Player);
    chat("Player " + vb::formatInt(spot), true, ChatColour::Player);
}

// This prints a chat line as the name between the open and close characters, followed by the text,
// and plays the chat sound. Lines from unknown senders are dropped.
void InternetClient::printChatLine(int index, BytesView text, char open, char close)
{
    const PlayerInfo* info = m_roster.player(index);
    if (!info)
        return;
    // This client's own lines stand out by the colour of the name.
    const ChatColour nameColour = m_roster.isMe(index) ? ChatColour::Client : ChatColour::Other;
    chat("\r\n" + Bytes(1, open) + info->Name + Bytes(1, close) + " ", true, nameColour);
    chat(text, false, ChatColour::Normal);
    playSound(SoundSlot::Chat);
}

void InternetClient::ClientMsgChat(const toClient::ChatLine& message)
{
    // Public chat wraps the name in angle brackets, and team chat below uses parentheses.
    printChatLine(message.player, message.text, '<', '>');
}

void InternetClient::ClientMsgTeamChat(const toClient::TeamChatLine& message)
{
    printChatLine(message.player, message.text, '(', ')');
}

void InternetClient::ClientMsgAction(const toClient::ActionLine& message)
{
    const PlayerInfo* info = m_roster.player(message.player);
    if (!info)
        return;
    // An action line has no name brackets: an asterisk, then the name and the text, all in Action
    // colour.
    chat("\r\n*" + info->Name + " " + message.text, false, ChatColour::Action);
    playSound(SoundSlot::Chat);
}

void InternetClient::ClientMsgPrivate(const toClient::PrivateLine& message)
{
    const PlayerInfo* info = m_roster.player(message.player);
    if (!info)
        return;
    // A private message plays no sound, unlike chat and action lines.
    chat("\r\nMessage from " + info->Name + ": " + message.text, false, ChatColour::RecvMsg);
}

void InternetClient::printTeamLine(BytesView name, BytesView team, ChatColour teamColour)
{
    chat("\r\n" + Bytes(name), true, ChatColour::Player);
    // A player whose team isNoTeam accepts is shown as playing alone instead of showing a team
    // name.
    if (isNoTeam(team)) {
        chat(" is playing ", false, ChatColour::Normal);
        chat("alone.", true, teamColour);
    } else {
        chat(" is on team ", false, ChatColour::Normal);
        chat(team, true, teamColour);
    }
}

void InternetClient::RefreshSpotLabels()
{
    // Label 0 is the big field, built from this client's own name; the opponent boards follow from
    // boardLabels.
    m_views.lobby.setSpotLabel(0, m_roster.bigFieldLabel(m_roster.MyName));
    for (const auto& [board, text] : m_roster.boardLabels())
        m_views.lobby.setSpotLabel(board, text);
}

void InternetClient::RefreshPlayerList()
{
    m_views.lobby.setSpectatorList(m_roster.spectatorNames());
    m_views.lobby.setPlayerList(m_roster.playerListLines());
}

void InternetClient::UpdateGameButtons(bool enable)
{
    m_status.change([enable](ClientState& s) {
        // An administrator flag in the state enables the buttons even when enable is false. The
        // pause offers are added only while a game runs.
        if (enable || s.administrator) {
            s.startOffered = true;
            if (s.gameRuns()) {
                s.pauseOffered = true;
                s.pauseItemOffered = true;
            }
            return;
        }
        // Otherwise starting and both pause offers are withdrawn.
        s.startOffered = false;
        s.pauseOffered = false;
        s.pauseItemOffered = false;
    });
}

void InternetClient::joinGame()
{
    // This asks for the first spot whose player is -1. For example, with spots 1 and 2 taken and
    // spot 3 free, it sends TakeSpot{3}. With no free spot nothing is sent and join stays offered.
    for (int spot = 1; spot <= kPlayingSlots; ++spot) {
        if (m_roster.spotPlayer(spot) == -1) {
            send(toServer::TakeSpot{ spot });
            m_status.change([](ClientState& s) { s.joinOffered = false; });
            return;
        }
    }
}

void InternetClient::spectate()
{
    m_status.change([](ClientState& s) { s.spectateOffered = false; });
    // Spot 0 asks to spectate, matching the SpotChanged slot 0 that spotToSpectators handles. The
    // offer is hidden before the server answers.
    send(toServer::TakeSpot{ 0 });
}

void InternetClient::takeSpot(int spot)
{
    // Spot numbers that isSpot refuses are dropped without a request.
    if (ClientRoster::isSpot(spot))
        send(toServer::TakeSpot{ spot });
}

} // namespace kalvon
