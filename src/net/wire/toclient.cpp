/*
 * Turns the lines a game server sends into `Message` values and turns each message back into a
 * line. `decode(line)` splits a line into code and payload with `parseLine`, and `decode(code,
 * payload)` then sends the payload to a helper in the anonymous namespace. Each helper reads
 * PlayerChar values at fixed positions and returns nothing when a main index or count is out of
 * range or the layout is broken. The `encode` overloads write the same values back with
 * `PlayerChar` and hand the code and payload to `makeLine`, and `encode(const Message&)` picks the
 * overload from the variant's alternative. No state is shared between calls.
 */
#include "net/wire/toclient.h"

#include "net/wire/payload.h"

#include <algorithm>

namespace kalvon::wire::toClient {

namespace {

// The PlayerChar values at the start of a payload; nothing when it is shorter. Bytes after
// them are not looked at.
template <std::size_t N> std::optional<std::array<int, N>> leadingValues(BytesView payload)
{
    // A payload shorter than N yields nothing. For example, `leadingValues<2>` of a one-byte
    // payload returns nothing, so every decoder that needs two values refuses that line.
    if (payload.size() < N)
        return std::nullopt;
    std::array<int, N> values{};
    // The values are read but not range-checked here; each caller checks the positions it needs,
    // because the rules differ (player index, slot, count, flag).
    for (std::size_t i = 0; i < N; ++i)
        values[i] = playerValue(payload[i]);
    return values;
}

// Tallies and room counts are refused only when negative; no upper bound is applied.
bool isCount(int value)
{
    return value >= 0;
}

// PlayerChar(player) and the rest of the payload.
template <class M> std::optional<Message> playerAndText(BytesView payload)
{
    // Without a valid player index in byte 0 the whole line is refused. The rest is kept byte for
    // byte and may be empty.
    const std::optional<PlayerIndex> player = playerIndexAt(payload, 0);
    if (!player)
        return std::nullopt;
    return M{ *player, Bytes(payload.substr(1)) };
}

template <class M> std::optional<Message> playerOnly(BytesView payload)
{
    const std::optional<PlayerIndex> player = playerIndexAt(payload, 0);
    if (!player)
        return std::nullopt;
    return M{ *player };
}

// PlayerChar(player), name, TAB, team; without a TAB the rest is the name.
template <class M> std::optional<Message> playerRecord(BytesView payload)
{
    const std::optional<PlayerIndex> player = playerIndexAt(payload, 0);
    if (!player)
        return std::nullopt;
    // After the player byte, "Bob\tRed" gives name "Bob" and team "Red", and "Bob" alone gives an
    // empty team. Only the first TAB splits, so "a\tb\tc" gives team "b\tc". With no TAB,
    // `substr(0, npos)` takes the whole rest as the name.
    const BytesView rest = payload.substr(1);
    const auto tab = rest.find('\t');
    const Bytes team = tab == BytesView::npos ? Bytes() : Bytes(rest.substr(tab + 1));
    return M{ *player, Bytes(rest.substr(0, tab)), team };
}

// The welcome's own index, six slot holders (a holder below 1 is a free slot) and the
// running byte (a missing one means no game).
template <class M> std::optional<Message> welcome(BytesView payload, bool withComma)
{
    const std::optional<PlayerIndex> player = playerIndexAt(payload, 0);
    if (!player)
        return std::nullopt;
    std::size_t pos = 1;
    // In the comma form the holders start after the first comma in the payload. Without the comma
    // they start right after the player byte.
    if (withComma) {
        const auto comma = payload.find(',');
        if (comma == BytesView::npos)
            return std::nullopt;
        pos = comma + 1;
    }
    // All six holder bytes must be present; only the running byte after them may be missing.
    if (payload.size() < pos + kPlayingSlots)
        return std::nullopt;
    M message{ *player };
    // Slots whose byte names no player, and the unused [0], stay kNoPlayer.
    message.holders.fill(kNoPlayer);
    for (const Spot spot : kPlayingSpots) {
        // `pos` advances even when the byte is no player index, so a free slot still takes its
        // byte and the next holder stays aligned.
        if (const std::optional<PlayerIndex> holder = playerIndexAt(payload, pos++))
            message.holders[spot.slot()] = *holder;
    }
    // After the loop `pos` points past the sixth holder. The game counts as running only if a byte
    // is there and its value is exactly 1; a missing byte or any other value means no game.
    message.gameRunning = pos < payload.size() && playerValue(payload[pos]) == 1;
    return message;
}

template <class M> Bytes encodeWelcome(const M& message, bool withComma)
{
    Bytes payload(1, PlayerChar(message.player));
    if (withComma)
        payload += ',';
    for (const Spot spot : kPlayingSpots) {
        const PlayerIndex holder = message.holders[spot.slot()];
        // A free slot is written as kPlayerNone, which fails `playerIndexAt` on decode and so
        // stays free.
        payload += isPlayerIndex(holder) ? PlayerChar(holder) : kPlayerNone;
    }
    // The running byte is always written, although decoding accepts a line without it.
    payload += PlayerChar(message.gameRunning ? 1 : 0);
    return makeLine(M::code, payload);
}

template <class M> Bytes encodePlayer(const M& message)
{
    return makeLine(M::code, Bytes(1, PlayerChar(message.player)));
}

template <class M> Bytes encodePlayerText(const M& message, BytesView text)
{
    return makeLine(M::code, withPlayer(message.player, text));
}

template <class M> Bytes encodeRecord(const M& message)
{
    return encodePlayerText(message, joinedByTab(message.name, message.team));
}

// Each value becomes one PlayerChar byte, in the order given.
Bytes encodeValues(char code, std::initializer_list<int> values)
{
    Bytes payload;
    for (int value : values)
        payload += PlayerChar(value);
    return makeLine(code, payload);
}

std::optional<Message> decodeSpotChanged(BytesView payload)
{
    const auto values = leadingValues<2>(payload);
    // The first value must be a player index and the second a playing slot or the spectator spot;
    // otherwise the line is refused.
    if (!values || !isPlayerIndex((*values)[0]) || !isSlotOrSpectators((*values)[1]))
        return std::nullopt;
    return SpotChanged{ PlayerIndex{ (*values)[0] }, Spot{ (*values)[1] } };
}

std::optional<Message> decodeLinesRelay(BytesView payload)
{
    // A line clear sends 1, 2 or 4 lines.
    const auto values = leadingValues<2>(payload);
    // A line count below 1 or above 4 refuses the line.
    if (!values || !isPlayerIndex((*values)[0]) || (*values)[1] < 1 || (*values)[1] > 4)
        return std::nullopt;
    return LinesRelay{ PlayerIndex{ (*values)[0] }, (*values)[1] };
}

std::optional<Message> decodeCommonLevel(BytesView payload)
{
    const std::optional<int> level = playerAt(payload, 0);
    // A level below kMinLevel refuses the line. One above kMaxLevel is clamped, so it decodes as
    // kMaxLevel.
    if (!level || *level < kMinLevel)
        return std::nullopt;
    return CommonLevel{ std::min(*level, kMaxLevel) };
}

std::optional<Message> decodeFullField(BytesView payload)
{
    const std::optional<PlayerIndex> player = playerIndexAt(payload, 0);
    if (!player)
        return std::nullopt;
    // The dump follows the player byte; if it does not decode, the whole line is refused.
    const std::optional<FieldCells> field = decodeFieldDump(payload.substr(1));
    if (!field)
        return std::nullopt;
    return FullField{ *player, *field };
}

std::optional<Message> decodeFieldRelay(BytesView payload)
{
    const std::optional<PlayerIndex> player = playerIndexAt(payload, 0);
    if (!player)
        return std::nullopt;
    // Once the player index is valid the line is kept, and the changes are whatever
    // `validFieldChanges` returns for the rest.
    return FieldRelay{ *player, validFieldChanges(payload.substr(1)) };
}

// Elements that are not one byte naming a player are skipped.
GameOver decodeGameOver(BytesView list)
{
    GameOver message;
    // Elements that are not exactly one byte, including empty ones from ",," or a trailing comma,
    // are skipped rather than refusing the list. An empty list gives no winners.
    while (!list.empty()) {
        const auto comma = list.find(',');
        const BytesView element = list.substr(0, comma);
        if (element.size() == 1)
            if (const std::optional<PlayerIndex> winner = playerIndexAt(element, 0))
                message.winners.push_back(*winner);
        // The last element has no comma after it. Without this break, `comma + 1` would wrap
        // `npos` to 0, nothing would be removed, and the loop would never end.
        if (comma == BytesView::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return message;
}

std::optional<Message> decodeKickVoteStarted(BytesView payload)
{
    const auto values = leadingValues<2>(payload);
    if (!values || !isPlayerIndex((*values)[0]) || !isPlayerIndex((*values)[1]))
        return std::nullopt;
    return KickVoteStarted{ PlayerIndex{ (*values)[0] }, PlayerIndex{ (*values)[1] } };
}

template <class M> std::optional<Message> decodeTally(BytesView payload)
{
    const auto values = leadingValues<2>(payload);
    if (!values || !isCount((*values)[0]) || !isCount((*values)[1]))
        return std::nullopt;
    // The first value is the yes count and the second the no count, matching the `encode`
    // overloads for VoteTally and VoteResult.
    return M{ (*values)[0], (*values)[1] };
}

std::optional<Message> decodeRuleVoteStarted(BytesView payload)
{
    const auto values = leadingValues<3>(payload);
    if (!values || !isPlayerIndex((*values)[0]) || !isCount((*values)[1]) || !isCount((*values)[2]))
        return std::nullopt;
    return RuleVoteStarted{ PlayerIndex{ (*values)[0] }, (*values)[1], (*values)[2] };
}

std::optional<Message> decodeRuleVoteResult(BytesView payload)
{
    const auto values = leadingValues<3>(payload);
    // The first value is not range-checked; the vote passed only when it is exactly 1. The wire
    // puts no before yes, so values[2] fills `yes` and values[1] fills `no`.
    if (!values || !isCount((*values)[1]) || !isCount((*values)[2]))
        return std::nullopt;
    return RuleVoteResult{ (*values)[0] == 1, (*values)[2], (*values)[1] };
}

std::optional<Message> decodeRoomList(BytesView payload)
{
    const auto values = leadingValues<4>(payload);
    // The four leading bytes are clients, players, in-progress and passworded. Only the two counts
    // are checked, and either flag is set by any value but 0.
    if (!values || !isCount((*values)[0]) || !isCount((*values)[1]))
        return std::nullopt;
    // The name runs from byte 4 up to a TAB and the options follow it. A missing TAB or options
    // that fail to decode refuse the line.
    const auto nameAndOptions = splitAtTab(payload.substr(4));
    if (!nameAndOptions)
        return std::nullopt;
    const std::optional<RoomOptions> options = decodeRoomOptions(nameAndOptions->second);
    if (!options)
        return std::nullopt;
    return RoomList{ (*values)[0], (*values)[1], (*values)[2] != 0, (*values)[3] != 0,
        Bytes(nameAndOptions->first), *options };
}

} // namespace

std::optional<Message> decode(BytesView line)
{
    const std::optional<RawLine> raw = parseLine(line);
    if (!raw)
        return std::nullopt;
    return decode(raw->code, raw->payload);
}

std::optional<Message> decode(char code, BytesView payload)
{
    // Special codes are tested before the switch, since none of the cases below match them. Their
    // two indices are taken as they came, without a range check.
    if (const std::optional<SpecialType> special = specialFromCode(code)) {
        const auto values = leadingValues<2>(payload);
        if (!values)
            return std::nullopt;
        return SpecialRelay{ *special, PlayerIndex{ (*values)[0] }, PlayerIndex{ (*values)[1] } };
    }
    switch (code) {
    case MsgTeamChanged: return playerAndText<TeamChanged>(payload);
    case MsgYourIndex: {
        const std::optional<PlayerIndex> index = playerIndexAt(payload, 0);
        // This message is never refused: a missing byte or one that names no player gives kNobody.
        return YourIndex{ index.value_or(kNobody) };
    }
    case MsgChatLine: return playerAndText<ChatLine>(payload);
    // Messages without a payload ignore any bytes that follow the code.
    case MsgNameInUse: return NameInUse{};
    case MsgBanned: return Banned{};
    case MsgWelcome: return welcome<Welcome>(payload, true);
    case MsgGameSettings:
        // Settings whose options fail to decode refuse the line, while a game start
        // (MsgGameStarted below) is kept with empty options.
        if (const std::optional<HostRules> options = decodeGameOptions(payload))
            return GameSettings{ *options };
        return std::nullopt;
    case MsgInvalidProtocol: return InvalidProtocol{};
    case MsgServerFull: return ServerFull{};
    case MsgServerShutdown: return ServerShutdown{};
    case MsgPlayerLeft: return playerOnly<PlayerLeft>(payload);
    case MsgFieldRelay: return decodeFieldRelay(payload);
    case MsgLinesRelay: return decodeLinesRelay(payload);
    case MsgLostAck: return LostAck{};
    case MsgPlayerOut: return playerOnly<PlayerOut>(payload);
    case MsgGameOver: return decodeGameOver(payload);
    case MsgCommonLevel: return decodeCommonLevel(payload);
    case MsgFieldPoll: return FieldPoll{};
    case MsgGameStarted: return GameStarted{ decodeGameOptions(payload) };
    case MsgGameStopped: return GameStopped{};
    case MsgGamePaused: return GamePaused{};
    case MsgGameResumed: return GameResumed{};
    case MsgPlayerJoined: return playerRecord<PlayerJoined>(payload);
    case MsgKicked: return Kicked{};
    case MsgVersionRejected: return VersionRejected{};
    case MsgFullField: return decodeFullField(payload);
    case MsgSwapField:
        if (const std::optional<FieldCells> field = decodeFieldDump(payload))
            return SwapField{ *field };
        return std::nullopt;
    case MsgActionLine: return playerAndText<ActionLine>(payload);
    case MsgSpotChanged: return decodeSpotChanged(payload);
    case MsgSpotTaken: return SpotTaken{};
    case MsgPlayerInfo: return playerRecord<PlayerInfo>(payload);
    case MsgNoPlayers: return NoPlayers{};
    case MsgKickVoteStarted: return decodeKickVoteStarted(payload);
    case MsgAlreadyVoted: return AlreadyVoted{};
    case MsgVoteTally: return decodeTally<VoteTally>(payload);
    case MsgVoteResult: return decodeTally<VoteResult>(payload);
    case MsgTeamChatLine: return playerAndText<TeamChatLine>(payload);
    case MsgPrivateLine:
        // Only a payload of exactly "0" means undelivered. Any other payload is read as a sender
        // and text, so a "0" followed by more bytes goes the normal way.
        if (payload == "0")
            return PrivateUndelivered{};
        return playerAndText<PrivateLine>(payload);
    case MsgAdminReply:
        // Any value but 0 accepts; a missing byte refuses the line.
        if (const std::optional<int> flag = playerAt(payload, 0))
            return AdminReply{ *flag != 0 };
        return std::nullopt;
    // Room names and server texts are kept exactly as received.
    case MsgInRoom: return InRoom{ Bytes(payload) };
    case MsgPlayerEnteredRoom: return playerRecord<PlayerEnteredRoom>(payload);
    case MsgPlayerLeftRoom: return playerOnly<PlayerLeftRoom>(payload);
    case MsgBadRoomName: return BadRoomName{};
    case MsgAdminsOnly: return AdminsOnly{};
    case MsgServerText: return ServerText{ Bytes(payload) };
    case MsgWelcomeRoom: return welcome<WelcomeRoom>(payload, false);
    case MsgRoomList: return decodeRoomList(payload);
    case MsgRoomPassword: return RoomPassword{ Bytes(payload) };
    case MsgRuleVoteStarted: return decodeRuleVoteStarted(payload);
    case MsgRuleVoteResult: return decodeRuleVoteResult(payload);
    // Codes no server sends are refused.
    default: return std::nullopt;
    }
}

Bytes encode(const Welcome& message)
{
    return encodeWelcome(message, true);
}

Bytes encode(const WelcomeRoom& message)
{
    return encodeWelcome(message, false);
}

Bytes encode(const YourIndex& message)
{
    return makeLine(YourIndex::code, Bytes(1, PlayerChar(message.index)));
}

Bytes encode(const PlayerJoined& message)
{
    return encodeRecord(message);
}

Bytes encode(const PlayerInfo& message)
{
    return encodeRecord(message);
}

Bytes encode(const PlayerEnteredRoom& message)
{
    return encodeRecord(message);
}

Bytes encode(const PlayerLeft& message)
{
    return encodePlayer(message);
}

Bytes encode(const PlayerLeftRoom& message)
{
    return encodePlayer(message);
}

Bytes encode(const PlayerOut& message)
{
    return encodePlayer(message);
}

Bytes encode(const TeamChanged& message)
{
    return encodePlayerText(message, message.team);
}

Bytes encode(const SpotChanged& message)
{
    // The player index and the spot travel as two PlayerChar bytes.
    return encodeValues(SpotChanged::code, { message.player.value(), message.slot.value() });
}

Bytes encode(const ChatLine& message)
{
    return encodePlayerText(message, message.text);
}

Bytes encode(const TeamChatLine& message)
{
    return encodePlayerText(message, message.text);
}

Bytes encode(const ActionLine& message)
{
    return encodePlayerText(message, message.text);
}

Bytes encode(const PrivateLine& message)
{
    return encodePlayerText(message, message.text);
}

Bytes encode(const PrivateUndelivered&)
{
    // A fixed "0" payload, which decode tells apart from a private line by exact match.
    return makeLine(PrivateUndelivered::code, "0");
}

Bytes encode(const ServerText& message)
{
    return makeLine(ServerText::code, message.text);
}

Bytes encode(const GameSettings& message)
{
    return makeLine(GameSettings::code, BuildGameOptions(message.options));
}

Bytes encode(const GameStarted& message)
{
    // Without options the payload is empty.
    return makeLine(GameStarted::code, message.options ? BuildGameOptions(*message.options) : Bytes());
}

namespace {
// "5;" and the player, with room for a difference of `diffSize` bytes.
Bytes fieldRelayStart(PlayerIndex player, std::size_t diffSize)
{
    Bytes line;
    // Three bytes for the code, ';' and the player byte, plus the difference, so appending it does
    // not reallocate.
    line.reserve(3 + diffSize);
    line += FieldRelay::code;
    line += ';';
    line += PlayerChar(player);
    return line;
}
} // namespace

Bytes encode(const FieldRelay& message)
{
    // Three bytes are reserved for each change.
    Bytes line = fieldRelayStart(message.player, 3 * message.changes.size());
    appendFieldDiff(line, message.changes);
    return line;
}

Bytes relayFieldReport(PlayerIndex player, BytesView report)
{
    // Built in place: the server relays one for every field change a player reports.
    Bytes line = fieldRelayStart(player, report.size());
    // The report is appended as it arrived, not re-encoded from parsed changes.
    line += report;
    return line;
}

Bytes encode(const FullField& message)
{
    // The dump goes after the player byte, the same place from which `decodeFullField` reads it.
    return encodePlayerText(message, encodeFieldDump(message.field));
}

Bytes encode(const SwapField& message)
{
    return makeLine(SwapField::code, encodeFieldDump(message.field));
}

Bytes encode(const SpecialRelay& message)
{
    return encodeValues(specialCode(message.special), { message.sender.value(), message.target.value() });
}

Bytes encode(const LinesRelay& message)
{
    return encodeValues(LinesRelay::code, { message.sender.value(), message.lines });
}

Bytes encode(const CommonLevel& message)
{
    return encodeValues(CommonLevel::code, { message.level });
}

Bytes encode(const GameOver& message)
{
    Bytes list;
    // Commas go only between winners, so an empty list sends an empty payload and one winner sends
    // a single byte.
    for (std::size_t i = 0; i < message.winners.size(); ++i) {
        if (i > 0)
            list += ',';
        list += PlayerChar(message.winners[i]);
    }
    return makeLine(GameOver::code, list);
}

Bytes encode(const KickVoteStarted& message)
{
    return encodeValues(KickVoteStarted::code, { message.caller.value(), message.subject.value() });
}

Bytes encode(const VoteTally& message)
{
    return encodeValues(VoteTally::code, { message.yes, message.no });
}

Bytes encode(const VoteResult& message)
{
    return encodeValues(VoteResult::code, { message.yes, message.no });
}

Bytes encode(const RuleVoteStarted& message)
{
    return encodeValues(RuleVoteStarted::code, { message.caller.value(), message.rule, message.value });
}

Bytes encode(const RuleVoteResult& message)
{
    // Passed is written as 1 or 0, then no before yes, the order `decodeRuleVoteResult` reads.
    return encodeValues(RuleVoteResult::code, { message.passed ? 1 : 0, message.no, message.yes });
}

Bytes encode(const AdminReply& message)
{
    return encodeValues(AdminReply::code, { message.accepted ? 1 : 0 });
}

Bytes encode(const InRoom& message)
{
    return makeLine(InRoom::code, message.room);
}

Bytes encode(const RoomPassword& message)
{
    return makeLine(RoomPassword::code, message.room);
}

Bytes encode(const RoomList& message)
{
    // The counts and flags take one PlayerChar each, with the flags written as 1 or 0, before the
    // name and options that are joined by a TAB.
    Bytes payload{ PlayerChar(message.clients), PlayerChar(message.players),
        PlayerChar(message.inProgress ? 1 : 0), PlayerChar(message.passworded ? 1 : 0) };
    payload += joinedByTab(message.name, encodeRoomOptions(message.options));
    return makeLine(RoomList::code, payload);
}

Bytes encode(const Message& message)
{
    // The lambda calls the overload matching the alternative held. SpecialRelay has no static
    // code, so its overload takes the code from `specialCode`.
    return std::visit([](const auto& m) { return encode(m); }, message);
}

} // namespace kalvon::wire::toClient
