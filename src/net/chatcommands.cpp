/*
 * Turns a typed line into server requests or local output. commandOrChat sends plain chat, or
 * splits "/word rest" into a word and an argument. ParseChatCommand looks the lower-cased word up
 * in kCommands and switches on the row's Command. Messages go out through the sender as wire
 * encodings. Notices, the help and the echo of a private message go to the chat view. The help is
 * built from the same table as the lookup, so the two cannot drift apart.
 */
#include "net/chatcommands.h"

#include "common/vbconv.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/wire/toserver.h"

#include <array>

namespace kalvon {

using namespace wire;

namespace {

// What a command does.
enum class Command {
    Say,
    TeamChat,
    Action,
    Private,
    JoinRoom,
    Rooms,
    Help,
    Spot,
    Spectate,
    Admin,
    Kick,
    Ban,
    BanList,
    RemoveBan,
    CallVote,
    VoteYes,
    VoteNo,
};

// A command: the words that call it, whether it needs an argument ("/say " with nothing after
// the space does nothing), and its line of the help (none: the help leaves it out). The help
// lists the commands in this order.
struct CommandRow {
    Command command;
    std::array<const char*, 4> words;
    bool needsArgument;
    const char* help;
};

// Lookup scans the rows in order and returns the first match. A word listed in two rows would
// therefore reach only the earlier one.
constexpr CommandRow kCommands[] = {
    { Command::Say, { "say" }, true, "say <msg> - Prints out <msg> to chat room." },
    { Command::TeamChat, { "sayteam", "teamchat" }, true,
        "sayteam/teamchat <msg> - Prints out <msg> to teammates only." },
    { Command::Action, { "action", "me" }, true, "action/me <action> - Prints out <action> in chat room." },
    { Command::Private, { "msg", "m", "whisper", "w" }, true,
        "msg/m/whisper/w <person> <msg> - Sends private message <msg> to <person>" },
    { Command::JoinRoom, { "join", "j" }, false, "join/j <room name> - Joins a room" },
    { Command::Rooms, { "rooms" }, false, "rooms - Opens room browser." },
    { Command::Help, { "cmdlist", "help", "listcmds" }, false,
        "cmdlist/help/listcmds - Prints out this message" },
    { Command::Spot, { "spot", "play" }, false, "spot/play <number> - Moves player to player spot <number>" },
    { Command::Spectate, { "spectate" }, false, "spectate - Moves player to spectator mode" },
    { Command::Admin, { "admin" }, true,
        "admin <password> - Gives administrator access if <password> matches server password." },
    { Command::Kick, { "kick", "k" }, true, "kick/k - Kicks player <name> *ADMINS ONLY*" },
    { Command::Ban, { "ban", "b" }, true, "ban/b <name> - Bans player <name> *ADMINS ONLY*" },
    { Command::BanList, { "banlist" }, false, "banlist - Prints out list of bans *ADMINS ONLY*" },
    { Command::RemoveBan, { "removeban", "rban" }, true,
        "removeban <ip> - Removes ban on <ip> *ADMINS ONLY*" },
    { Command::CallVote, { "callvote" }, true, nullptr },
    { Command::VoteYes, { "yes" }, false, nullptr },
    { Command::VoteNo, { "no" }, false, nullptr },
};

constexpr const char* kHelpTitle = "--- List of available commands ---";

// The command a word (in lower case) calls, or none.
const CommandRow* commandCalled(BytesView word)
{
    for (const CommandRow& row : kCommands) {
        // Unused word slots are zero-initialised nulls and are skipped.
        for (const char* name : row.words) {
            if (name && word == name)
                return &row;
        }
    }
    return nullptr;
}

} // namespace

ChatCommands::ChatCommands(ChatCommandsParts parts)
    : m(std::move(parts))
{
}

template <class Message> void ChatCommands::send(const Message& message)
{
    m.sender.SendToServer(encode(message));
}

void ChatCommands::chatLineEntered(BytesView line, bool connected)
{
    if (line.empty())
        return;
    if (!connected) {
        m.chat.AddChatText("\r\n*** Not connected to a server.", false, ChatColour::Server);
        return;
    }
    commandOrChat(line);
}

bool ChatCommands::talkLineEntered(BytesView line, bool connected)
{
    if (line.empty())
        return false;
    chatLineEntered(line, connected);
    return true;
}

void ChatCommands::commandOrChat(BytesView line)
{
    // Any line not starting with "/", or a lone "/", goes out as chat, cleaned for the payload.
    if (line.size() < 2 || line.front() != '/') {
        send(toServer::Chat{ Text::clean(line) });
        return;
    }
    const BytesView rest = line.substr(1);
    const std::size_t space = rest.find(' ');
    // With no space, the argument is a single space, which passes the empty check. "/say" sends a
    // cleaned " ", and "/msg" reaches the insufficient-parameters notice. "/say " followed by
    // nothing gives an empty argument and does nothing.
    Bytes argument = space == BytesView::npos ? Bytes(" ") : Bytes(rest.substr(space + 1));
    ParseChatCommand(rest.substr(0, space), argument);
}

void ChatCommands::ParseChatCommand(BytesView command, Bytes& argument)
{
    const CommandRow* row = commandCalled(toLower(command));
    if (!row || (row->needsArgument && argument.empty()))
        return;
    // Cleaned once for the commands that send it whole. Private, JoinRoom, Spot and CallVote take
    // the raw argument instead.
    const Text text = Text::clean(argument);
    switch (row->command) {
    case Command::Say: send(toServer::Chat{ text }); break;
    case Command::TeamChat: send(toServer::TeamChat{ text }); break;
    case Command::Action: send(toServer::Action{ text }); break;
    case Command::Private: PrivateMessageCommand(argument); break;
    case Command::JoinRoom: m.rooms.JoinRoomCommand(argument); break;
    case Command::Rooms:
        // The callback may be empty, in which case "/rooms" does nothing.
        if (m.showRoomList)
            m.showRoomList();
        break;
    case Command::Help: printHelp(); break;
    case Command::Spot: spotCommand(argument); break;
    case Command::Spectate: send(toServer::TakeSpot{ kSpectatorsSpot }); break;
    case Command::Admin: send(toServer::AdminLogin{ text }); break;
    case Command::Kick: send(toServer::KickRequest{ text }); break;
    case Command::Ban: send(toServer::BanRequest{ text }); break;
    case Command::BanList: send(toServer::ListBans{}); break;
    case Command::RemoveBan: send(toServer::RemoveBan{ text }); break;
    case Command::CallVote: callVoteCommand(argument); break;
    case Command::VoteYes: send(toServer::VoteYes{}); break;
    case Command::VoteNo: send(toServer::VoteNo{}); break;
    }
}

void ChatCommands::spotCommand(BytesView argument)
{
    // The range is checked on the rounded number: "6.6" would otherwise ask for slot 7.
    const std::optional<double> number = vb::toNumber(argument);
    if (!number)
        return;
    // Half-even rounding sends "2.5" to slot 2 and "3.5" to slot 4. A non-number, or a result
    // outside 0..kPlayingSlots, sends nothing.
    const double slot = vb::roundHalfEven(*number);
    if (slot < 0 || slot > kPlayingSlots)
        return;
    send(toServer::TakeSpot{ Spot{ static_cast<int>(slot) } });
}

void ChatCommands::callVoteCommand(BytesView argument)
{
    const Bytes wanted = toLower(argument);
    // The first player in roster order whose name matches case-blind gets the vote. Players with
    // empty names never match, and no match sends nothing.
    for (const PlayerIndex index : m.roster.playerIndices()) {
        const PlayerInfo* info = m.roster.player(index);
        if (info && !info->Name.empty() && toLower(info->Name) == wanted) {
            send(toServer::CallKickVote{ index });
            return;
        }
    }
}

void ChatCommands::PrivateMessageCommand(Bytes& argument)
{
    const std::size_t space = argument.find(' ');
    // "Bob hi there" gives person "Bob" and message "hi there". With no space, both are empty and
    // only the notice is printed.
    const Bytes person = space == Bytes::npos ? Bytes() : argument.substr(0, space);
    argument = space == Bytes::npos ? Bytes() : argument.substr(space + 1);
    if (person.empty() || argument.empty()) {
        m.chat.AddChatText("\r\n***Insufficient parameters for private message.", false, ChatColour::SendMsg);
        return;
    }
    // The name is sent lower-cased, while the echo below shows it as typed.
    send(toServer::Private{ Field::clean(toLower(person)), Text::clean(argument) });
    m.chat.AddChatText("\r\n->" + person + "<- " + argument, false, ChatColour::SendMsg);
}

std::vector<Bytes> chatCommandsHelp()
{
    // The title comes first, then each non-null help line in table order. callvote, yes and no are
    // left out.
    std::vector<Bytes> lines{ kHelpTitle };
    for (const CommandRow& row : kCommands) {
        if (row.help)
            lines.emplace_back(row.help);
    }
    return lines;
}

void ChatCommands::printHelp()
{
    // Only the first line, the title, is printed bold.
    bool title = true;
    for (const Bytes& line : chatCommandsHelp()) {
        m.chat.AddChatText("\r\n" + line, title, ChatColour::Stat);
        title = false;
    }
}

} // namespace kalvon
