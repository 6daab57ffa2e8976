/*
 * Turns the lines a client sends to a server into typed messages, and those messages back into
 * lines. decode(line) splits a line into its code and payload with parseLine, then decode(code,
 * payload) picks the message: special codes first, then a switch that hands layouts with
 * separators or one-byte values to the helpers here. A payload that breaks its layout yields
 * nothing. Received wraps received bytes into Text, Field or FieldOrNone without change, so a
 * relayed text keeps its bytes. Each encode overload builds its payload and wraps it with
 * makeLine; encode(Message) reaches them through std::visit.
 */
#include "net/wire/toserver.h"

#include "net/wire/payload.h"

namespace kalvon::wire::toServer {

// The texts of a received line, kept as they came so that the server relays a peer's text as it
// was sent (see text.h). Only the decoder makes them.
class Received {
public:
    // Wraps the received bytes as they are; nothing is checked or rewritten here.
    static Text text(BytesView bytes) { return Text(Bytes(bytes)); }
    static Field field(BytesView bytes) { return Field(Bytes(bytes)); }
    // A lone CR is none; anything else, the empty text too, is a Field.
    static FieldOrNone fieldOrNone(BytesView bytes)
    {
        // Only a payload equal to kNone is none: "\r" gives none, while "" gives an empty Field.
        if (bytes == FieldOrNone::kNone)
            return FieldOrNone::none();
        return field(bytes);
    }
};

namespace {

// team TAB name CR version: split at the first TAB, then at the first CR after it.
std::optional<Hello> decodeHello(BytesView payload)
{
    // The team is everything before the first TAB, so a team never holds a TAB, while the name
    // may. Example: "red\tann\r1.0" gives team "red", name "ann" and version "1.0". A line without
    // a TAB, or without a CR after it, is refused.
    const auto teamAndRest = splitAtTab(payload);
    if (!teamAndRest)
        return std::nullopt;
    const auto [team, rest] = *teamAndRest;
    const auto cr = rest.find('\r');
    if (cr == BytesView::npos)
        return std::nullopt;
    // Only the first CR splits, so any later CR stays in the version.
    return Hello{ Received::fieldOrNone(team), Received::text(rest.substr(0, cr)),
        Received::text(rest.substr(cr + 1)) };
}

// The payload length picks the vote: one byte is a kick vote and must be a player index; two bytes
// are a rule vote, rule then value, each refused when playerValue gives a negative number; any
// other length is refused.
std::optional<Message> decodeCallVote(BytesView payload)
{
    if (payload.size() == 1) {
        const std::optional<PlayerIndex> subject = playerIndexAt(payload, 0);
        if (!subject)
            return std::nullopt;
        return CallKickVote{ *subject };
    }
    if (payload.size() == 2) {
        const int rule = playerValue(payload[0]);
        const int value = playerValue(payload[1]);
        if (rule < 0 || value < 0)
            return std::nullopt;
        return CallRuleVote{ rule, value };
    }
    return std::nullopt;
}

std::optional<Message> decodeRoom(char code, BytesView payload)
{
    // Both room messages start with the room name up to the first TAB, so a join without a TAB is
    // refused too.
    const auto roomAndRest = splitAtTab(payload);
    if (!roomAndRest)
        return std::nullopt;
    const auto [room, rest] = *roomAndRest;
    // A join keeps the whole rest as the password, TABs included; only MsgJoinRoom and
    // MsgCreateRoom reach this function.
    if (code == MsgJoinRoom)
        return JoinRoom{ Received::field(room), Received::fieldOrNone(rest) };
    // A create needs a second TAB: the password comes before it and the room options after it.
    const auto passwordAndOptions = splitAtTab(rest);
    if (!passwordAndOptions)
        return std::nullopt;
    const std::optional<RoomOptions> options = decodeRoomOptions(passwordAndOptions->second);
    if (!options)
        return std::nullopt;
    return CreateRoom{ Received::field(room), Received::fieldOrNone(passwordAndOptions->first), *options };
}

std::optional<Message> decodeMovePlayer(BytesView payload)
{
    // The first byte is the slot, which must be a playing slot or the spectators; the bytes after
    // it are the name.
    const std::optional<int> slot = playerAt(payload, 0);
    if (!slot || !isSlotOrSpectators(*slot))
        return std::nullopt;
    return MovePlayer{ Spot{ *slot }, Received::text(payload.substr(1)) };
}

// The one PlayerChar of a message, nothing unless the payload is exactly one byte that
// `accept` takes; the message holds it as a `Value` (a number or an index).
template <class M, class Value = int>
std::optional<Message> onePlayerChar(BytesView payload, bool (*accept)(int))
{
    // onlyPlayerChar gives the byte's value; `accept` then filters it, and Value wraps it for the
    // message, as with Spot or PlayerIndex.
    const std::optional<int> value = onlyPlayerChar(payload);
    if (!value || !accept(*value))
        return std::nullopt;
    return M{ Value{ *value } };
}

bool isLineCount(int value)
{
    // Classic line clears send 4, 2 or 1 lines; this admits 1 through 4.
    return value >= 1 && value <= 4;
}

bool isLevel(int value)
{
    return value >= kMinLevel;
}

bool isFieldHolder(int value)
{
    // kNoPlayer stands for an empty slot, so it passes beside every player index.
    return value == kNoPlayer.value() || isPlayerIndex(value);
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
    // Each special has its own code, so it is tested before the switch; the target must be exactly
    // one byte, but its value is not checked.
    if (const std::optional<SpecialType> special = specialFromCode(code)) {
        const std::optional<int> target = onlyPlayerChar(payload);
        if (!target)
            return std::nullopt;
        return Special{ *special, PlayerIndex{ *target } };
    }
    switch (code) {
    case MsgHello: return decodeHello(payload);
    case MsgQuit: return Quit{};
    case MsgSetTeam: return SetTeam{ Received::fieldOrNone(payload) };
    case MsgRequestIndex: return RequestIndex{};
    case MsgChat: return Chat{ Received::text(payload) };
    case MsgBanRequest: return BanRequest{ Received::text(payload) };
    case MsgRequestSettings: return RequestSettings{};
    case MsgFieldUpdate:
        // The checked changes and the payload as it came are both kept, so encode can relay the
        // sender's spelling.
        if (std::optional<std::vector<CellChange>> changes = decodeFieldDiff(payload))
            return FieldUpdate{ std::move(*changes), Bytes(payload) };
        return std::nullopt;
    case MsgLinesToAll: return onePlayerChar<LinesToAll>(payload, isLineCount);
    case MsgPlayerLost: return PlayerLost{};
    case MsgCommonLevel: return onePlayerChar<CommonLevel>(payload, isLevel);
    case MsgStartGame: return StartGame{};
    case MsgStopGame: return StopGame{};
    case MsgPauseGame: return PauseGame{};
    case MsgResumeGame: return ResumeGame{};
    case MsgKickRequest: return KickRequest{ Received::text(payload) };
    case MsgAction: return Action{ Received::text(payload) };
    case MsgTakeSpot: return onePlayerChar<TakeSpot, Spot>(payload, isSlotOrSpectators);
    case MsgCallVote: return decodeCallVote(payload);
    case MsgVoteYes: return VoteYes{};
    case MsgVoteNo: return VoteNo{};
    case MsgTeamChat: return TeamChat{ Received::text(payload) };
    case MsgPrivate:
        // Only the first TAB splits: the addressee comes before it, and any later TABs stay in the
        // text.
        if (const auto parts = splitAtTab(payload))
            return Private{ Received::field(parts->first), Received::text(parts->second) };
        return std::nullopt;
    case MsgAdminLogin: return AdminLogin{ Received::text(payload) };
    case MsgJoinRoom:
    case MsgCreateRoom: return decodeRoom(code, payload);
    case MsgListRooms: return ListRooms{};
    case MsgListBans: return ListBans{};
    case MsgRemoveBan: return RemoveBan{ Received::text(payload) };
    case MsgRequestField: return onePlayerChar<RequestField, PlayerIndex>(payload, isFieldHolder);
    case MsgMovePlayer: return decodeMovePlayer(payload);
    // A code that no client sends refuses the line.
    default: return std::nullopt;
    }
}

Bytes encode(const Hello& message)
{
    // Mirrors decodeHello: team, TAB, name, CR, version.
    Bytes payload = joinedByTab(message.team.bytes(), message.name.bytes());
    payload += '\r';
    payload += message.version.bytes();
    return makeLine(Hello::code, payload);
}

Bytes encode(const SetTeam& message)
{
    return makeLine(SetTeam::code, message.team.bytes());
}

Bytes encode(const Chat& message)
{
    return makeLine(Chat::code, message.text.bytes());
}

Bytes encode(const Action& message)
{
    return makeLine(Action::code, message.text.bytes());
}

Bytes encode(const TeamChat& message)
{
    return makeLine(TeamChat::code, message.text.bytes());
}

Bytes encode(const Private& message)
{
    return makeLine(Private::code, joinedByTab(message.addressee.bytes(), message.text.bytes()));
}

Bytes encode(const FieldUpdate& message)
{
    // A decoded report goes out byte for byte; a report built locally has an empty `report` and is
    // encoded from `changes`.
    if (!message.report.empty())
        return makeLine(FieldUpdate::code, message.report);
    return makeLine(FieldUpdate::code, encodeFieldDiff(message.changes));
}

Bytes encode(const Special& message)
{
    // specialCode gives the wire code of the special's type, followed by the target as one byte.
    return makeLine(specialCode(message.special), Bytes(1, PlayerChar(message.target)));
}

Bytes encode(const LinesToAll& message)
{
    return makeLine(LinesToAll::code, Bytes(1, PlayerChar(message.lines)));
}

Bytes encode(const CommonLevel& message)
{
    return makeLine(CommonLevel::code, Bytes(1, PlayerChar(message.level)));
}

Bytes encode(const TakeSpot& message)
{
    return makeLine(TakeSpot::code, Bytes(1, PlayerChar(message.slot)));
}

Bytes encode(const CallKickVote& message)
{
    return makeLine(CallKickVote::code, Bytes(1, PlayerChar(message.subject)));
}

Bytes encode(const CallRuleVote& message)
{
    // Two bytes, rule then value, match decodeCallVote's two-byte branch; CallKickVote's one byte
    // matches its other branch.
    return makeLine(CallRuleVote::code, Bytes{ PlayerChar(message.rule), PlayerChar(message.value) });
}

Bytes encode(const BanRequest& message)
{
    return makeLine(BanRequest::code, message.name.bytes());
}

Bytes encode(const KickRequest& message)
{
    return makeLine(KickRequest::code, message.name.bytes());
}

Bytes encode(const AdminLogin& message)
{
    return makeLine(AdminLogin::code, message.password.bytes());
}

Bytes encode(const RemoveBan& message)
{
    return makeLine(RemoveBan::code, message.address.bytes());
}

Bytes encode(const MovePlayer& message)
{
    // withPlayer puts the slot byte before the name, which is the layout decodeMovePlayer reads
    // back.
    return makeLine(MovePlayer::code, withPlayer(message.slot, message.name.bytes()));
}

Bytes encode(const JoinRoom& message)
{
    return makeLine(JoinRoom::code, joinedByTab(message.room.bytes(), message.password.bytes()));
}

Bytes encode(const CreateRoom& message)
{
    // Room, TAB, password, TAB, options: decodeRoom tells a create from a join by this second TAB.
    Bytes payload = joinedByTab(message.room.bytes(), message.password.bytes());
    payload += '\t';
    payload += encodeRoomOptions(message.options);
    return makeLine(CreateRoom::code, payload);
}

Bytes encode(const RequestField& message)
{
    return makeLine(RequestField::code, Bytes(1, PlayerChar(message.player)));
}

Bytes encode(const Message& message)
{
    // Resolves to the overload for whichever alternative the message holds.
    return std::visit([](const auto& m) { return encode(m); }, message);
}

} // namespace kalvon::wire::toServer
