// The client's decoding visitor: every decoded server message to the part that owns it; the
// rejections, the own index, the welcome's line and the server's notices are the session's.

#include "common/overloaded.h"
#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "net/clientview.h"
#include "net/internetclient.h"
#include "net/peeraddress.h"
#include "net/wire/toserver.h"

#include <QTcpSocket>

namespace kalvon {

using namespace wire;

// Each alternative of the decoded message is sent to its handler by std::visit over the Overloaded
// lambdas. Game traffic goes to m_game, lobby and chat traffic to m_lobby, votes to m_votes and
// rooms to m_rooms. There is no catch-all lambda, so adding an alternative to toClient::Message
// without adding a lambda here stops the build.
void InternetClient::dispatch(const toClient::Message& message)
{
    using namespace toClient;
    // The seven refusal messages (name in use, banned, bad protocol, full, shutdown, kicked,
    // version) all go through rejected(), so each one ends the session as well as showing its
    // text. The other errors below only show a box or a chat line and keep the connection.
    std::visit(Overloaded{
                   [this](const SpecialRelay& m) { m_game.ClientMsgSpecial(m); },
                   [this](const TeamChanged& m) { m_lobby.ClientMsgTeamChanged(m); },
                   [this](const YourIndex& m) { ClientMsgIndex(m); },
                   [this](const ChatLine& m) { m_lobby.ClientMsgChat(m); },
                   [this](const TeamChatLine& m) { m_lobby.ClientMsgTeamChat(m); },
                   [this](const ActionLine& m) { m_lobby.ClientMsgAction(m); },
                   [this](const PrivateLine& m) { m_lobby.ClientMsgPrivate(m); },
                   [this](const PrivateUndelivered&) {
                       // The leading "\r\n" starts the notice on its own chat line. No player
                       // lookup is done, because the message names nobody.
                       m_views.chat.AddChatText(
                           "\r\n***User is not connected to server.", false, ChatColour::SendMsg);
                   },
                   [this](const NameInUse&) { rejected("That name is already in use!"); },
                   [this](const Banned&) { rejected("You are banned from this server!"); },
                   [this](const InvalidProtocol&) { rejected("Invalid Protocol!"); },
                   [this](const ServerFull&) { rejected("The server is full!"); },
                   [this](const ServerShutdown&) { rejected("Server has shut down!"); },
                   [this](const Kicked&) { rejected("You have been kicked from the server!"); },
                   [this](const VersionRejected&) { rejected("Server version is higher than client."); },
                   [this](const Welcome& m) { ClientMsgConnected(m); },
                   [this](const WelcomeRoom& m) { m_lobby.ClientMsgJoined(m); },
                   [this](const GameSettings& m) { m_game.ClientMsgGameSettings(m); },
                   [this](const PlayerLeft& m) { m_lobby.ClientMsgPlayerLeaves(m.player, false); },
                   [this](const PlayerLeftRoom& m) { m_lobby.ClientMsgPlayerLeaves(m.player, true); },
                   [this](const PlayerJoined& m) {
                       // All three player-record messages share one handler and differ only in the
                       // announcement text that follows the name in chat.
                       m_lobby.ClientMsgPlayerRecord(m.player, m.name, m.team, " has connected");
                   },
                   [this](const toClient::PlayerInfo& m) {
                       // The record is qualified with toClient:: to tell it apart from the
                       // roster's PlayerInfo record. Its empty announcement means the handler only
                       // stores the record and refreshes the list, and prints nothing.
                       m_lobby.ClientMsgPlayerRecord(m.player, m.name, m.team, {});
                   },
                   [this](const PlayerEnteredRoom& m) {
                       // This message uses the same handler as a connection, but the text says the
                       // player entered the room rather than connected.
                       m_lobby.ClientMsgPlayerRecord(m.player, m.name, m.team, " has entered the room.");
                   },
                   [this](const SpotChanged& m) { m_lobby.ClientMsgSpotChange(m); },
                   [this](const FieldRelay& m) { m_game.ClientMsgFieldRelay(m); },
                   [this](const FullField& m) { m_game.ClientMsgFullField(m); },
                   [this](const SwapField& m) { m_game.ApplyFieldString(m.field); },
                   [this](const LinesRelay& m) { m_game.ClientMsgLinesAdded(m); },
                   [this](const LostAck&) { m_game.lossAcknowledged(); },
                   [this](const PlayerOut& m) { m_game.ClientMsgPlayerLost(m); },
                   [this](const GameOver& m) { m_game.ClientMsgGameOver(m); },
                   [this](const CommonLevel& m) { m_game.ClientMsgCommonLevel(m); },
                   [this](const FieldPoll&) { m_game.SendFieldUpdate(); },
                   [this](const GameStarted& m) { m_game.ClientMsgGameStarted(m); },
                   [this](const GameStopped&) { m_game.ClientMsgGameStopped(); },
                   [this](const GamePaused&) { m_game.ClientMsgPaused(); },
                   [this](const GameResumed&) { m_game.ClientMsgResumed(); },
                   [this](const SpotTaken&) { m_boxes.showError("That player spot is not available!"); },
                   [this](const NoPlayers&) { m_boxes.showError("No players available, can't start game!"); },
                   [this](const BadRoomName&) {
                       // This is shown as an error box rather than a chat line, and the session
                       // stays open.
                       m_boxes.showError("Room name must be alpha-numeric and no longer than 12 characters!");
                   },
                   [this](const AlreadyVoted&) { m_votes.alreadyVoted(); },
                   [this](const AdminsOnly&) {
                       // An administrator-only refusal is a server notice in chat, not a box and
                       // not a disconnect.
                       m_views.chat.AddChatText("\r\n*** Only server administrators may use that command!",
                           true, ChatColour::Server);
                   },
                   [this](const ServerText& m) {
                       // The prefix and the server's text are written by two calls, so the prefix
                       // takes the Server colour and flag while the body takes Normal.
                       m_views.chat.AddChatText("\r\n*<Server>* ", true, ChatColour::Server);
                       // m.text is appended directly after the prefix, on the same chat line.
                       m_views.chat.AddChatText(m.text, false, ChatColour::Normal);
                   },
                   [this](const KickVoteStarted& m) { m_votes.ClientMsgVoteKickCalled(m); },
                   [this](const VoteTally& m) { m_votes.ClientMsgVoteUpdate(m); },
                   [this](const VoteResult& m) { m_votes.ClientMsgKickVoteResult(m); },
                   [this](const RuleVoteStarted& m) { m_votes.ClientMsgVoteChangeCalled(m); },
                   [this](const RuleVoteResult& m) { m_votes.ClientMsgChangeVoteResult(m); },
                   [this](const InRoom& m) { m_rooms.ClientMsgInRoom(m); },
                   [this](const AdminReply& m) { m_lobby.ClientMsgAdminReply(m); },
                   [this](const RoomList& m) { m_rooms.ClientMsgRoomList(m); },
                   [this](const RoomPassword& m) { m_rooms.ClientMsgRoomPassword(m); },
               },
        message);
}

// This is shared by every refusal that ends the session.
void InternetClient::rejected(BytesView message)
{
    // The session is torn down before the box is shown, so the box appears with the client already
    // disconnected.
    ClientDisconnected();
    m_boxes.showError(message);
}

// The index is stored only when isPlayerIndex accepts it; any other value triggers a new request.
void InternetClient::ClientMsgIndex(const toClient::YourIndex& message)
{
    if (!isPlayerIndex(message.index)) {
        // The stored index is left as it was. Every invalid reply sends another RequestIndex, so
        // asking repeats until a valid index arrives.
        send(*this, toServer::RequestIndex{});
        return;
    }
    m_roster.setMyIndex(message.index);
}

// The connection line is printed here, and the rest of the welcome is left to the lobby part.
void InternetClient::ClientMsgConnected(const toClient::Welcome& message)
{
    // Without a socket there is no peer address or port to print, so the line is skipped while the
    // welcome is still passed on.
    if (m_socket) {
        m_views.chat.AddChatText("\r\n*** Connected to server(" + dottedAddress(m_socket->peerAddress()) + ":"
                + vb::formatInt(m_socket->peerPort()) + ").",
            false, ChatColour::Server);
    }
    // This runs whether or not the connection line was printed.
    m_lobby.ClientMsgConnected(message);
}

// --- the session's helpers ---

} // namespace kalvon
