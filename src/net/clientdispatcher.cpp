// The client's dispatcher: every decoded server message to its handler, the rejections, the
// server's notices, team changes and game settings, the common level, pause and resume, and
// lines added to all (the own ones sent and logged).

#include "common/clock.h"
#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "net/clientview.h"
#include "net/internetclient.h"
#include "net/overloaded.h"
#include "net/wire/gameoptions.h"
#include "net/wire/toserver.h"

#include <algorithm>

namespace kalvon {

using namespace wire;

void InternetClient::dispatch(const toClient::Message& message)
{
    using namespace toClient;
    std::visit(
        Overloaded{
            [this](const SpecialRelay& m) { m_game.ClientMsgSpecial(m); },
            [this](const TeamChanged& m) { ClientMsgTeamChanged(m); },
            [this](const YourIndex& m) { ClientMsgIndex(m); },
            [this](const ChatLine& m) { ClientMsgChat(m); },
            [this](const TeamChatLine& m) { ClientMsgTeamChat(m); },
            [this](const ActionLine& m) { ClientMsgAction(m); },
            [this](const PrivateLine& m) { ClientMsgPrivate(m); },
            [this](const PrivateUndelivered&) {
                chat("\r\n***User is not connected to server.", false, ChatColour::SendMsg);
            },
            [this](const NameInUse&) { rejected("That name is already in use!"); },
            [this](const Banned&) { rejected("You are banned from this server!"); },
            [this](const InvalidProtocol&) { rejected("Invalid Protocol!"); },
            [this](const ServerFull&) { rejected("The server is full!"); },
            [this](const ServerShutdown&) { rejected("Server has shut down!"); },
            [this](const Kicked&) { rejected("You have been kicked from the server!"); },
            [this](const VersionRejected&) { rejected("Server version is higher than client."); },
            [this](const Welcome& m) { ClientMsgConnected(m); },
            [this](const WelcomeRoom& m) { ClientMsgJoined(m); },
            [this](const GameSettings& m) { m_game.ClientMsgGameSettings(m); },
            [this](const PlayerLeft& m) { ClientMsgPlayerLeaves(m.player, false); },
            [this](const PlayerLeftRoom& m) { ClientMsgPlayerLeaves(m.player, true); },
            [this](
                const PlayerJoined& m) { ClientMsgPlayerRecord(m.player, m.name, m.team, " has connected"); },
            [this](const toClient::PlayerInfo& m) { ClientMsgPlayerRecord(m.player, m.name, m.team, {}); },
            [this](const PlayerEnteredRoom& m) {
                ClientMsgPlayerRecord(m.player, m.name, m.team, " has entered the room.");
            },
            [this](const SpotChanged& m) { ClientMsgSpotChange(m); },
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
            [this](const SpotTaken&) { showError("That player spot is not available!"); },
            [this](const NoPlayers&) { showError("No players available, can't start game!"); },
            [this](const BadRoomName&) {
                showError("Room name must be alpha-numeric and no longer than 12 characters!");
            },
            [this](const AlreadyVoted&) { m_votes.alreadyVoted(); },
            [this](const AdminsOnly&) {
                chat("\r\n*** Only server administrators may use that command!", true, ChatColour::Server);
            },
            [this](const ServerText& m) {
                chat("\r\n*<Server>* ", true, ChatColour::Server);
                chat(m.text, false, ChatColour::Normal);
            },
            [this](const KickVoteStarted& m) { m_votes.ClientMsgVoteKickCalled(m); },
            [this](const VoteTally& m) { m_votes.ClientMsgVoteUpdate(m); },
            [this](const VoteResult& m) { m_votes.ClientMsgKickVoteResult(m); },
            [this](const RuleVoteStarted& m) { m_votes.ClientMsgVoteChangeCalled(m); },
            [this](const RuleVoteResult& m) { m_votes.ClientMsgChangeVoteResult(m); },
            [this](const InRoom& m) { ClientMsgInRoom(m); },
            [this](const AdminReply& m) { ClientMsgAdminReply(m); },
            [this](const RoomList& m) { ClientMsgRoomList(m); },
            [this](const RoomPassword& m) { ClientMsgRoomPassword(m); },
        },
        message);
}

void InternetClient::rejected(BytesView message)
{
    ClientDisconnected();
    showError(message);
}

void InternetClient::ClientMsgTeamChanged(const toClient::TeamChanged& message)
{
    PlayerInfo* info = m_roster.player(message.player);
    if (!info)
        return;
    info->Team = message.team;
    printTeamLine(info->Name, info->Team, ChatColour::Player);
    RefreshPlayerList();
}

// --- small helpers shared by the client's parts ---

void InternetClient::chat(BytesView text, bool bold, ChatColour colour)
{
    m_views.chat.AddChatText(text, bold, colour);
}

void InternetClient::playSound(SoundSlot slot)
{
    if (m_engine.state().Options.sounds)
        host().playSound(slot);
}

EngineHost& InternetClient::host()
{
    return m_engine.host();
}

} // namespace kalvon
