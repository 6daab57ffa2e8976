// The chat and talk lines: every command to the exact line it sends and the texts it prints.

#include "net/chatcommands.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "testlines.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::pc;

// What the commands reach, in one: the server, the chat box, the rooms and the room browser.
class RecordingCommandHost final : public ClientSender, public ChatView, public RoomCommand {
public:
    // One entry per SendToServer call, in order.
    std::vector<Bytes> sent;
    std::vector<Bytes> printed; // "text" with a leading "B:" when bold, and the colour's number
    // Scrolls, errors, room joins and the room-browser request, recorded by name so that their
    // order can be compared.
    std::vector<Bytes> other;

    void SendToServer(BytesView line) override { sent.emplace_back(line); }
    void AddChatText(BytesView text, bool bold, ChatColour colour) override
    {
        printed.push_back((bold ? "B:" : "") + Bytes(text) + "|" + std::to_string(int(colour)));
    }
    void scrollChatToEnd() override { other.push_back("scrollChatToEnd"); }
    // The callback is not kept or called; only the text is recorded.
    void showError(BytesView text, std::function<void()>) override
    {
        other.push_back("error " + Bytes(text));
    }
    void JoinRoomCommand(BytesView argument) override { other.push_back("join[" + Bytes(argument) + "]"); }
    // This one object stands in for the sender, the chat view and the room command; the last part
    // records "rooms" each time the room browser is asked for.
    ChatCommandsParts parts(const ClientRoster& roster)
    {
        return { *this, *this, *this, roster, [this] { other.push_back("rooms"); } };
    }
};

struct ChatCommandsTest : ::testing::Test {
    ClientRoster roster;
    RecordingCommandHost host;
    // Declared after roster and host, so both exist when the commands are built from them.
    ChatCommands commands{ host.parts(roster) };

    ChatCommandsTest()
    {
        // Names differ in case from some typed ones: "/callvote BOB" must still find player 2.
        roster.storeRecord(PlayerIndex{ 2 }, "bob", wire::kNoTeam);
        // An empty name must match nobody; "/callvote " sends nothing.
        roster.storeRecord(PlayerIndex{ 3 }, "", wire::kNoTeam); // a departed player's record
        roster.storeRecord(PlayerIndex{ 4 }, "Cy", wire::kNoTeam);
    }
};

// The suffix that ends a line printed in the private-message colour.
const Bytes kSendMsg = "|" + std::to_string(int(ChatColour::SendMsg));

TEST_F(ChatCommandsTest, EveryCommandSendsItsBytesOrPrintsItsText)
{
    struct Case {
        Bytes line;
        std::vector<Bytes> sent;
        std::vector<Bytes> printed = {};
        std::vector<Bytes> other = {};
    };
    // Each case: the typed line, then what goes to the server, what is printed and the other
    // calls, each empty when nothing is expected. The slot cases show how numbers round: 2.5 gives
    // slot 2 and 3.5 gives slot 4, so a half goes to the even slot, and only 0 to 6 is sent.
    const std::vector<Case> cases = {
        { "hello", { "*;hello" } },
        { "/", { "*;/" } },
        { "/SAY Hello", { "*;Hello" } },
        { "/say", { "*; " } },
        { "/say ", {} },
        { "/me waves", { "Y;waves" } },
        { "/action waves", { "Y;waves" } },
        { "/spectate", { "Z;" + pc(0) + "" } },
        { "/spot 0", { "Z;" + pc(0) + "" } },
        { "/play 6", { "Z;" + pc(6) + "" } },
        { "/spot 2.5", { "Z;" + pc(2) + "" } },
        { "/spot 3.5", { "Z;" + pc(4) + "" } },
        // The rounded number decides: 6.6 would be slot 7, -0.6 slot -1.
        { "/spot 6.6", {} },
        { "/spot -0.6", {} },
        { "/spot -0.4", { "Z;" + pc(0) + "" } },
        { "/spot 7", {} },
        { "/spot -1", {} },
        { "/spot x", {} },
        { "/spot", {} },
        { "/yes", { "_" } },
        { "/no", { "`" } },
        { "/callvote BOB", { "^;" + pc(2) + "" } },
        { "/callvote cy", { "^;" + pc(4) + "" } },
        { "/callvote nobody", {} },
        { "/callvote ", {} },
        { "/sayteam hi all", { "d;hi all" } },
        { "/teamchat hi", { "d;hi" } },
        { "/msg Bob hi there", { "f;bob\thi there" }, { "\r\n->Bob<- hi there" + kSendMsg } },
        { "/w Bob hi", { "f;bob\thi" }, { "\r\n->Bob<- hi" + kSendMsg } },
        { "/msg bob", {}, { "\r\n***Insufficient parameters for private message." + kSendMsg } },
        { "/msg  bob hi", {}, { "\r\n***Insufficient parameters for private message." + kSendMsg } },
        { "/admin secret", { "g;secret" } },
        { "/join lobby", {}, {}, { "join[lobby]" } },
        { "/j", {}, {}, { "join[ ]" } },
        { "/rooms", {}, {}, { "rooms" } },
        { "/kick Bob", { "U;Bob" } },
        { "/k Bob", { "U;Bob" } },
        { "/ban Bob", { ",;Bob" } },
        { "/b Bob", { ",;Bob" } },
        { "/banlist", { "p" } },
        { "/removeban 10.0.0.1", { "q;10.0.0.1" } },
        { "/rban 10.0.0.1", { "q;10.0.0.1" } },
        { "/unknown thing", {} },
        // Typed or pasted line ends never reach the wire: they would end the line early.
        { "hi\r\nM", { "*;hiM" } },
        { "/msg Bo\tb hi\r\n", { "f;bob\thi" }, { "\r\n->Bo\tb<- hi\r\n" + kSendMsg } },
        // Bytes above 127 travel as they are.
        { "/say caf\xe9", { "*;caf\xe9" } },
    };
    for (const Case& c : cases) {
        // Assigning a fresh host empties its records, while commands keeps referring to the same
        // object, so each case starts from nothing.
        host = RecordingCommandHost();
        // Every case is entered as connected, so no not-connected notice appears.
        commands.chatLineEntered(c.line, true);
        EXPECT_EQ(host.sent, c.sent) << c.line;
        EXPECT_EQ(host.printed, c.printed) << c.line;
        EXPECT_EQ(host.other, c.other) << c.line;
    }
}

// The help is made from the command table: every word that asks for it prints the same lines,
// the title bold, each in the statistics colour, exactly as written here.
TEST_F(ChatCommandsTest, HelpPrintsTheTitleAndEachListedCommandsLine)
{
    // The exact text the help must contain, title first, in this order.
    const std::vector<Bytes> help = {
        "--- List of available commands ---",
        "say <msg> - Prints out <msg> to chat room.",
        "sayteam/teamchat <msg> - Prints out <msg> to teammates only.",
        "action/me <action> - Prints out <action> in chat room.",
        "msg/m/whisper/w <person> <msg> - Sends private message <msg> to <person>",
        "join/j <room name> - Joins a room",
        "rooms - Opens room browser.",
        "cmdlist/help/listcmds - Prints out this message",
        "spot/play <number> - Moves player to player spot <number>",
        "spectate - Moves player to spectator mode",
        "admin <password> - Gives administrator access if <password> matches server password.",
        "kick/k - Kicks player <name> *ADMINS ONLY*",
        "ban/b <name> - Bans player <name> *ADMINS ONLY*",
        "banlist - Prints out list of bans *ADMINS ONLY*",
        "removeban <ip> - Removes ban on <ip> *ADMINS ONLY*",
    };
    EXPECT_EQ(chatCommandsHelp(), help);
    const Bytes stat = "|" + std::to_string(int(ChatColour::Stat));
    std::vector<Bytes> printed;
    // Every line starts with CR LF and ends with the Stat colour's number, and only the first
    // carries the bold mark, e.g. "B:\r\n--- List of available commands ---" followed by "|" and
    // that number.
    for (const Bytes& line : chatCommandsHelp())
        printed.push_back((printed.empty() ? "B:\r\n" : "\r\n") + line + stat);
    // Three words, one in capitals, must all print the same lines and send nothing.
    for (const char* word : { "/HELP", "/cmdlist", "/listcmds" }) {
        host = RecordingCommandHost();
        commands.chatLineEntered(word, true);
        EXPECT_EQ(host.printed, printed) << word;
        EXPECT_TRUE(host.sent.empty()) << word;
    }
}

TEST_F(ChatCommandsTest, ChatLineWithoutConnectionPrintsTheNoticeAndSendsNothing)
{
    // Neither line reaches the server, and the two together print only one notice, in the Server
    // colour.
    commands.chatLineEntered("/say hi", false);
    commands.chatLineEntered("", false);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.printed,
        (std::vector<Bytes>{
            "\r\n*** Not connected to a server.|" + std::to_string(int(ChatColour::Server)) }));
}

TEST_F(ChatCommandsTest, TalkLineStaysOpenWhenEmptyAndTakesTheRestAsTheChatLine)
{
    // An empty talk line returns false, which keeps it open, and neither sends nor prints, with or
    // without a connection.
    EXPECT_FALSE(commands.talkLineEntered("", true));
    EXPECT_FALSE(commands.talkLineEntered("", false));
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(host.printed.empty());
    // A non-empty talk line returns true and is handled as a chat line: "/sayteam go" sends "d;go"
    // and plain "gg" sends "*;gg".
    EXPECT_TRUE(commands.talkLineEntered("/sayteam go", true));
    EXPECT_TRUE(commands.talkLineEntered("gg", true));
    EXPECT_EQ(host.sent, (std::vector<Bytes>{ "d;go", "*;gg" }));

    // A connection that dropped during the game: the line is closed with the notice, not lost
    // without a word.
    host.sent.clear();
    // Without a connection the line still returns true and closes, and the only output is the
    // notice in the Server colour.
    EXPECT_TRUE(commands.talkLineEntered("gg", false));
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.printed,
        (std::vector<Bytes>{
            "\r\n*** Not connected to a server.|" + std::to_string(int(ChatColour::Server)) }));
}

} // namespace
} // namespace kalvon
