// The server's dispatcher and its message handlers: login, chat, teams, private messages,
// slots, relays, game flow and kick votes. Each line is decoded once; a line the decoder
// refuses is dropped without an answer, and each handler takes its decoded message.

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/overloaded.h"
#include "common/vbconv.h"
#include "net/banlist.h"
#include "net/gamecontrol.h"
#include "net/hostoptions.h"
#include "net/serverroom.h"
#include "net/wire/toclient.h"
#include "net/wire/toserver.h"

namespace kalvon {

using namespace wire;

// Called for each line of an arrival; the caller has just checked that the connection exists and
// is not closing, so find(id) is expected to succeed here.
void ServerRoom::dispatchLine(ConnectionId id, BytesView line)
{
    const std::optional<RawLine> raw = parseLine(line);
    if (!raw)
        return;
    // Decoding comes before the login check so that a hello whose layout fails decoding yields no
    // message and is answered below as a rejected version.
    const std::optional<toServer::Message> message = toServer::decode(raw->code, raw->payload);
    // Before login only the hello counts; one that breaks its layout is turned away like a
    // version too old. After login a second hello is ignored.
    const PlayerIndex idx = find(id)->index;
    // A connection's index stays kNobody until ServerMsgJoin gives it one, so this branch is the
    // not-yet-logged-in path.
    if (idx == kNobody) {
        if (raw->code != toServer::MsgHello)
            return;
        if (const auto* hello = message ? std::get_if<toServer::Hello>(&*message) : nullptr)
            ServerMsgJoin(id, *hello);
        else
            reject(id, encode(toClient::VersionRejected{}));
        return;
    }
    // A logged-in client's line that fails to decode is dropped without an answer.
    if (message)
        ServerDispatchMessage(idx, *message);
}

void ServerRoom::ServerDispatchMessage(PlayerIndex idx, const toServer::Message& message)
{
    // std::visit needs a callable for every alternative of toServer::Message, so a new message
    // type must get a lambda here, even an empty one.
    std::visit(
        Overloaded{
            [this, idx](const toServer::Quit&) { DisconnectClient(idx); },
            [this, idx](const toServer::SetTeam& m) { ServerMsgSetTeam(idx, m.team.bytes()); },
            [this, idx](
                const toServer::RequestIndex&) { SendToClient(idx, encode(toClient::YourIndex{ idx })); },
            [this, idx](const toServer::Chat& m) {
                // Chat and action lines go to every logged-in client, the sender included, as its
                // own echo.
                sendToAll(encode(toClient::ChatLine{ idx, Bytes(m.text.bytes()) }));
            },
            [this, idx](const toServer::Action& m) {
                sendToAll(encode(toClient::ActionLine{ idx, Bytes(m.text.bytes()) }));
            },
            [this, idx](const toServer::TeamChat& m) { ServerMsgTeamChat(idx, m.text.bytes()); },
            [this, idx](const toServer::Private& m) { ServerMsgPrivate(idx, m); },
            [this, idx](const toServer::RequestSettings&) {
                // Only the asker gets the rules; broadcastGameSettings sends the same message to
                // all.
                SendToClient(idx, encode(toClient::GameSettings{ m_options.rules }));
            },
            [this, idx](const toServer::FieldUpdate& m) { ServerMsgFieldUpdate(idx, m); },
            [this, idx](const toServer::Special& m) { ServerMsgSpecial(idx, m); },
            [this, idx](const toServer::LinesToAll& m) {
                // Unlike chat, relayed lines skip the sender, which already applied them.
                sendToAll(encode(toClient::LinesRelay{ idx, m.lines }), idx);
            },
            [this, idx](const toServer::PlayerLost&) { ServerMsgPlayerLost(idx); },
            [this](const toServer::CommonLevel& m) { sendToAll(encode(toClient::CommonLevel{ m.level })); },
            [this, idx](const toServer::StartGame&) { ServerStartGame(idx); },
            [this](const toServer::StopGame&) { ServerStopGame(); },
            [this, idx](const toServer::PauseGame&) { ServerMsgPause(idx); },
            [this, idx](const toServer::ResumeGame&) { ServerMsgResume(idx); },
            [this, idx](const toServer::TakeSpot& m) { ServerMsgTakeSlot(idx, m.slot); },
            [this, idx](const toServer::CallKickVote& m) { ServerStartKickVote(idx, m.subject); },
            [this, idx](const toServer::VoteYes&) { castVote(idx, true); },
            [this, idx](const toServer::VoteNo&) { castVote(idx, false); },
            // A second hello; rule votes, rooms, administration and field requests are for
            // outside servers.
            [](const toServer::Hello&) {},
            [](const toServer::CallRuleVote&) {},
            [](const toServer::BanRequest&) {},
            [](const toServer::KickRequest&) {},
            [](const toServer::AdminLogin&) {},
            [](const toServer::JoinRoom&) {},
            [](const toServer::CreateRoom&) {},
            [](const toServer::ListRooms&) {},
            [](const toServer::ListBans&) {},
            [](const toServer::RemoveBan&) {},
            [](const toServer::RequestField&) {},
            [](const toServer::MovePlayer&) {},
        },
        message);
}

// The checks run in a fixed order: full, version, ban, then name. A banned client on a full server
// is therefore told ServerFull.
void ServerRoom::ServerMsgJoin(ConnectionId id, const toServer::Hello& hello)
{
    Connection& connection = *find(id);
    // placesHeld(id) leaves out this connection's own grace place, so it does not count against
    // itself. Example: limit 4, three logged in, this one holding a place gives 3, and 4 > 3
    // admits it.
    if (!(m_maxClients > placesHeld(id))) {
        reject(id, encode(toClient::ServerFull{}));
        return;
    }
    // A version that is not a number is treated like one too old.
    const std::optional<double> version = vb::toNumber(hello.version.bytes());
    if (!version || *version < kMinClientVersion) {
        reject(id, encode(toClient::VersionRejected{}));
        return;
    }
    if (m_bans.contains(connection.address)) {
        reject(id, encode(toClient::Banned{}));
        return;
    }
    // Names clash case-insensitively, since findClient compares with equalsNoCase against
    // logged-in clients only.
    if (!isAcceptableName(hello.name.bytes()) || findClient(hello.name.bytes()) != kNobody) {
        reject(id, encode(toClient::NameInUse{}));
        return;
    }

    // freeIndex reuses the first record without a connection before growing m_clients.
    const PlayerIndex idx = freeIndex();
    Record& record = m_clients[idx.slot()];
    record.connection = id;
    connection.index = idx;
    connection.loggedIn = true;
    PlayerInfo& info = record.info;
    info = PlayerInfo{};
    info.Name = hello.name.bytes();
    info.Team = teamOnWire(hello.team.bytes());
    info.Connected = true;
    info.index = idx;
    // Marked dead so CheckGameOver never counts the newcomer alive; ServerStartGame sets Dead to
    // false only for slot holders.
    info.Dead = true;

    // The others hear of the newcomer. The loop below then sends the newcomer a PlayerInfo for
    // every index, its own included.
    sendToAll(encode(toClient::PlayerJoined{ idx, info.Name, info.Team }), idx);
    for (const PlayerIndex i : clientIndices()) {
        const PlayerInfo& other = client(i);
        SendToClient(idx, encode(toClient::PlayerInfo{ i, other.Name, teamOnWire(other.Team) }));
    }
    // A joiner during a game also needs every held slot's field copy to draw the running game.
    SendToClient(idx, encode(toClient::Welcome{ idx, m_playerSlot, m_gameRunning }));
    if (m_gameRunning) {
        for (const Spot slot : kPlayingSpots) {
            if (PlayerSlot(slot) != kNoPlayer)
                SendFullField(idx, slot);
        }
    }
    m_host.userJoinedRoom(info.Name);
}

// The sender always gets its own line back; with no team, that echo is all that is sent.
void ServerRoom::ServerMsgTeamChat(PlayerIndex idx, BytesView text)
{
    const Bytes line = encode(toClient::ChatLine{ idx, Bytes(text) });
    SendToClient(idx, line);
    const Bytes& team = client(idx).Team;
    if (isNoTeam(team))
        return;
    for (const PlayerIndex i : clientIndices()) {
        // Team membership is matched case-insensitively, and only logged-in clients hear it.
        if (i != idx && isLoggedIn(i) && equalsNoCase(client(i).Team, team))
            SendToClient(i, line);
    }
}

// Stored and broadcast as received, without the teamOnWire conversion that login applies.
void ServerRoom::ServerMsgSetTeam(PlayerIndex idx, BytesView team)
{
    m_clients[idx.slot()].info.Team = Bytes(team);
    sendToAll(encode(toClient::TeamChanged{ idx, Bytes(team) }));
}

// The addressee is compared with each lowercased name byte for byte, so it matches only when sent
// in lowercase. If several match, the last one wins. The sender gets no echo and no answer when
// nobody matches.
void ServerRoom::ServerMsgPrivate(PlayerIndex idx, const toServer::Private& message)
{
    PlayerIndex target = kNobody;
    for (const PlayerIndex i : clientIndices()) {
        if (isLoggedIn(i) && toLower(client(i).Name) == message.addressee.bytes())
            target = i;
    }
    if (target != kNobody)
        SendToClient(target, encode(toClient::PrivateLine{ idx, Bytes(message.text.bytes()) }));
}

void ServerRoom::ServerMsgTakeSlot(PlayerIndex idx, Spot slot)
{
    if (!isLoggedIn(idx) || !isSpotOrSpectators(slot))
        return;
    PlayerInfo& info = m_clients[idx.slot()].info;
    if (slot == kSpectatorsSpot) {
        info.Dead = true;
        freeSlotsOf(idx);
        sendToAll(encode(toClient::SpotChanged{ idx, kSpectatorsSpot }));
        return;
    }
    // Checked before the sender's own slot is freed, so asking for the slot one already holds is
    // answered SpotTaken.
    if (PlayerSlot(slot) != kNoPlayer) {
        SendToClient(idx, encode(toClient::SpotTaken{}));
        return;
    }
    // Freeing first keeps each player in at most one playing slot.
    freeSlotsOf(idx);
    info.Dead = true; // a player taking a slot during a game sits it out
    m_playerSlot[slot.slot()] = idx;
    sendToAll(encode(toClient::SpotChanged{ idx, slot }));
}

void ServerRoom::ServerMsgSpecial(PlayerIndex idx, const toServer::Special& special)
{
    // Relayed to the others only: the sender applies its own special itself.
    sendToAll(encode(toClient::SpecialRelay{ special.special, idx, special.target }), idx);
    // A block switch is also answered by the server: each side gets the other's stored field copy.
    if (special.special == SpecialType::SwitchBlocks)
        ServerMsgSwitchSpecial(idx, special.target);
}

void ServerRoom::ServerMsgSwitchSpecial(PlayerIndex idx, PlayerIndex target)
{
    // Both sides must be distinct, logged-in players holding playing slots; otherwise only the
    // relay above happens.
    if (target == idx || !isLoggedIn(target))
        return;
    const Spot senderSlot = heldSlot(idx);
    const Spot targetSlot = heldSlot(target);
    if (senderSlot == kSpectatorsSpot || targetSlot == kSpectatorsSpot)
        return;
    // The copies stay as they are; they follow the clients' next field differences.
    SendToClient(target, encode(toClient::SwapField{ m_fields[senderSlot.slot()] }));
    SendToClient(idx, encode(toClient::SwapField{ m_fields[targetSlot.slot()] }));
}

// The host is judged as a spectator with host rights, and a player by the slot it holds;
// kalvon::mayControlGame makes the decision.
bool ServerRoom::mayControlGame(PlayerIndex sender) const
{
    // The host's own commands come as kHostSender; the built-in server has no administrators.
    if (sender == kHostSender)
        return kalvon::mayControlGame(kSpectatorsSpot, true, false);
    return isPlayerIndex(sender) && kalvon::mayControlGame(heldSlot(sender), false, false);
}

void ServerRoom::ServerStartGame(PlayerIndex sender)
{
    if (!mayControlGame(sender))
        return;
    // At least one playing slot must be held. Spectators stay dead and so never count in
    // CheckGameOver.
    bool anyHeld = false;
    for (const Spot slot : kPlayingSpots)
        anyHeld = anyHeld || PlayerSlot(slot) != kNoPlayer;
    if (!anyHeld) {
        if (sender == kHostSender)
            m_dialogs.messageBox("No players available, can't start game!", "Error", MessageIcon::Critical);
        else
            SendToClient(sender, encode(toClient::NoPlayers{}));
        return;
    }
    for (const Spot slot : kPlayingSpots) {
        const PlayerIndex holder = PlayerSlot(slot);
        if (holder == kNoPlayer)
            continue;
        // Field copies are cleared so the differences of the new game start from empty fields.
        m_fields[slot.slot()].clear();
        m_clients[holder.slot()].info.Dead = false;
    }
    sendToAll(encode(toClient::GameStarted{ m_options.rules }));
    m_gameRunning = true;
    m_host.roomGameStarted();
}

// No permission check here; the host is told before the clients.
void ServerRoom::ServerStopGame()
{
    m_gameRunning = false;
    m_host.roomGameEnded();
    sendToAll(encode(toClient::GameStopped{}));
}

void ServerRoom::ServerMsgPause(PlayerIndex sender)
{
    if (mayControlGame(sender))
        sendToAll(encode(toClient::GamePaused{}));
}

void ServerRoom::ServerMsgResume(PlayerIndex sender)
{
    if (mayControlGame(sender))
        sendToAll(encode(toClient::GameResumed{}));
}

void ServerRoom::broadcastGameSettings()
{
    sendToAll(encode(toClient::GameSettings{ m_options.rules }));
}

void ServerRoom::ServerStartKickVote(PlayerIndex idx, PlayerIndex subject)
{
    // Only one vote runs at a time, and its subject must be logged in.
    if (m_voteRunning || !isLoggedIn(subject))
        return;
    m_voteYes = 0;
    m_voteNo = 0;
    m_voteStart = m_clock.nowMs();
    m_voteRunning = true;
    m_voteSubject = subject;
    // The host's timer lets runDueTimers end the vote at voteEndsAt even if not everyone votes.
    m_host.wakeAt(voteEndsAt());
    // The subject is pre-marked as voted, so it cannot vote and does not hold back the all-voted
    // check. The subject is also left out of the vote messages.
    for (const PlayerIndex i : clientIndices())
        m_clients[i.slot()].info.HasVoted = (i == subject);
    sendToAll(encode(toClient::KickVoteStarted{ idx, subject }), subject);
}

void ServerRoom::castVote(PlayerIndex idx, bool yes)
{
    if (!m_voteRunning)
        return;
    PlayerInfo& info = m_clients[idx.slot()].info;
    if (info.HasVoted) {
        SendToClient(idx, encode(toClient::AlreadyVoted{}));
        return;
    }
    info.HasVoted = true;
    // count is the tally of the side just voted for, so either side reaching a majority ends the
    // vote.
    const int count = yes ? ++m_voteYes : ++m_voteNo;
    // Closed sockets count towards the majority and, never voting, keep "all voted" false.
    bool allVoted = true;
    for (const PlayerIndex i : clientIndices())
        allVoted = allVoted && (i == m_voteSubject || client(i).HasVoted);
    // Majority is over socketCount(), not over voters. Example: socketCount 5 gives 2.5, so the
    // third yes or the third no ends it.
    if (count > socketCount() / 2.0 || allVoted) {
        EndKickVote();
        return;
    }
    sendToAll(encode(toClient::VoteTally{ m_voteYes, m_voteNo }), m_voteSubject);
}

void ServerRoom::EndKickVote()
{
    m_voteRunning = false;
    sendToAll(encode(toClient::VoteResult{ m_voteYes, m_voteNo }), m_voteSubject);
    // A tie or a no majority keeps the subject. A subject that left during the vote gets nothing.
    if (m_voteYes > m_voteNo && isLoggedIn(m_voteSubject)) {
        SendToClient(m_voteSubject, encode(toClient::Kicked{}));
        // The close waits closeWaitMs so the Kicked line can be delivered first.
        disconnectLater(m_voteSubject, m_timing.closeWaitMs);
    }
}

} // namespace kalvon
