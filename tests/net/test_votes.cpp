// Votes on the client: the vote lines printed from the server's messages, answers, and the
// rule-vote request with its refusals, through the whole client; and the votes alone, on a
// recording sender.

#include "clienttest.h"
#include "net/votes.h"
#include "recordingsender.h"

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;

TEST_F(ClientTest, VoteMessagesPrintTheirLinesInTheVoteColour)
{
    // Player 1 joins with Bob as index 2 and Cy as index 3 in the roster, so the kick vote below
    // names them.
    join(1, {}, false, { rosterRecord(2, "Bob"), rosterRecord(3, "Cy") });
    // The plain results run yes then no: equal counts print a tie, more yes a pass, more no a
    // fail. The rule-vote lines carry the caller's index, the rule number and the value.
    deliver({ encode(toClient::KickVoteStarted{ PlayerIndex{ 2 }, PlayerIndex{ 3 } }),
        encode(toClient::VoteTally{ 2, 1 }), encode(toClient::VoteResult{ 1, 1 }),
        encode(toClient::VoteResult{ 2, 1 }), encode(toClient::VoteResult{ 0, 3 }),
        // A rule outside the settings list is no vote at all.
        wire::makeLine(wire::toClient::MsgRuleVoteStarted, pc(2) + pc(40) + pc(3)),
        wire::makeLine(wire::toClient::MsgRuleVoteStarted, pc(2) + pc(7) + pc(3)),
        // Passed, then the no count, then the yes count.
        wire::makeLine(wire::toClient::MsgRuleVoteResult, pc(1) + pc(3) + pc(5)),
        wire::makeLine(wire::toClient::MsgRuleVoteResult, pc(0) + pc(4) + pc(1)) });
    // The rule 40 announcement adds no lines, and only the passed rule vote adds the line naming
    // its rule and value (rule 7, value 3).
    EXPECT_EQ(view.chatLines(),
        (std::vector<Bytes>{ "Bob has called a vote to kick Cy.", "Type /yes to vote yes.",
            "Type /no to vote no.", "Vote Update - Yes: 2 No: 1", "Voting Result - Yes: 1 No: 1",
            "Vote Tied!", "Voting Result - Yes: 2 No: 1", "Vote Passed!", "Voting Result - Yes: 0 No: 3",
            "Vote Failed!", "Bob has called a vote to change Levels raised to 3.", "Type /yes to vote yes.",
            "Type /no to vote no.", "Voting Result - Yes: 5 No: 3", "Vote Passed!",
            "Levels raised changed to 3.", "Voting Result - Yes: 1 No: 4", "Vote Failed!" }));
    // Every run, names included, is in the vote colour. Names, the command, the rule's name and
    // the tie verdict are bold, and the surrounding text is not.
    for (const ChatRun& run : view.chat) {
        EXPECT_EQ(run.colour, ChatColour::Vote) << run.text;
        if (run.text == "Cy" || run.text == "/no" || run.text == "Levels raised"
            || run.text == "\r\nVote Tied!") {
            EXPECT_TRUE(run.bold) << run.text;
        }
        if (run.text == " has called a vote to kick ") {
            EXPECT_FALSE(run.bold);
        }
    }
}

// Rule 7 takes 0 to 50, rule 6 takes 1 to 50, rule 4 takes 0 to 100 and rule 0 takes 0 to 1. Rules
// 34 and -1 fall outside the settings list.
TEST_F(ClientTest, RuleVoteRequestsSendTwoBytesAndRefuseValuesOutsideTheRulesRange)
{
    join(1);
    struct Case {
        int rule;
        const char* value;
        const char* error; // nothing sent when set
    };
    const Case refused[] = {
        { 7, "51", "The value of a rule vote must be from 0 to 50!" }, // Levels raised
        { 7, "-1", "The value of a rule vote must be from 0 to 50!" },
        { 6, "0", "The value of a rule vote must be from 1 to 50!" }, // Lines needed to raise level
        { 4, "101", "The value of a rule vote must be from 0 to 100!" },
        { 4, "300", "The value of a rule vote must be from 0 to 100!" }, // no PlayerChar at all
        { 0, "2", "The value of a rule vote must be from 0 to 1!" },
        { 34, "5", "Choose a rule to vote on!" },
        { -1, "5", "Choose a rule to vote on!" },
    };
    // Each refusal adds exactly one error, in call order, and sends nothing. The first lines the
    // server gets are the accepted requests below.
    for (const Case& c : refused)
        client.votes().startRuleVote(c.rule, c.value);
    std::vector<Bytes> errors;
    for (const Case& c : refused)
        errors.emplace_back(c.error);
    EXPECT_EQ(view.errors, errors);
    client.votes().startRuleVote(4, "100");
    client.votes().startRuleVote(7, "50");
    // For rules 0 and 1 the words Enabled and Disabled stand for 1 and 0, as the lines sent below
    // show.
    client.votes().startRuleVote(0, "Enabled");
    client.votes().startRuleVote(1, "Disabled");
    // A yes answer sends "_" and a no answer sends "`", each as a line of its own.
    client.votes().answerVote(true);
    client.votes().answerVote(false);
    // A rule-vote request is "^;" followed by the rule and the value, one byte each.
    EXPECT_LINE(&server, "^;" + pc(4) + pc(100));
    EXPECT_LINE(&server, "^;" + pc(7) + pc(50));
    EXPECT_LINE(&server, "^;" + pc(0) + pc(1));
    EXPECT_LINE(&server, "^;" + pc(1) + pc(0));
    EXPECT_LINE(&server, Bytes("_"));
    EXPECT_LINE(&server, Bytes("`"));
}

// Votes alone: what they send goes to a recording sender, what they print to a recording view.
struct VotesTest : ::testing::Test {
    RecordingSender sender;
    RecordingClientView view;
    ErrorBoxes boxes{ view, {} };
    ClientRoster roster;
    // Votes is built last because it takes the sender, view, error boxes and roster declared above
    // it.
    Votes votes{ sender, view, boxes, roster };
};

TEST_F(VotesTest, APassedRuleVoteNamesTheRuleLastAnnouncedAndNoOther)
{
    roster.storeRecord(PlayerIndex{ 2 }, "Bob", wire::kNoTeam);
    struct Case {
        const char* what;
        std::vector<toClient::RuleVoteStarted> announced;
        std::vector<Bytes> named; // the lines after "Vote Passed!"
    };
    const Case cases[] = {
        { "none announced", {}, {} },
        { "one announced", { { PlayerIndex{ 2 }, 7, 3 } }, { "Levels raised changed to 3." } },
        { "a later unknown rule is no vote", { { PlayerIndex{ 2 }, 7, 3 }, { PlayerIndex{ 2 }, 40, 9 } },
            { "Levels raised changed to 3." } },
        { "the last one counts", { { PlayerIndex{ 2 }, 7, 3 }, { PlayerIndex{ 2 }, 6, 12 } },
            { "Lines needed to raise level changed to 12." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Votes per case keeps one case's announcements from carrying into the next, while
        // the sender and view are shared.
        Votes fresh{ sender, view, boxes, roster };
        for (const toClient::RuleVoteStarted& started : c.announced)
            fresh.ClientMsgVoteChangeCalled(started);
        // Clearing the view leaves only the result lines to compare.
        view.clear();
        // The struct takes the yes count before the no count, unlike the order of the wire line.
        fresh.ClientMsgChangeVoteResult({ true, 2, 1 });
        std::vector<Bytes> expected = { "Voting Result - Yes: 2 No: 1", "Vote Passed!" };
        expected.insert(expected.end(), c.named.begin(), c.named.end());
        EXPECT_EQ(view.chatLines(), expected);
    }
    // Neither announcements nor results send anything to the server.
    EXPECT_TRUE(sender.lines.empty());
}

// An unknown player prints as an empty name: the vote runs all the same.
TEST_F(VotesTest, AKickVoteOfUnknownPlayersIsStillAnnounced)
{
    votes.ClientMsgVoteKickCalled({ PlayerIndex{ 5 }, PlayerIndex{ 9 } });
    EXPECT_EQ(view.chatLines(),
        (std::vector<Bytes>{
            " has called a vote to kick .", "Type /yes to vote yes.", "Type /no to vote no." }));
}

TEST_F(VotesTest, AnswersAndARefusedRuleGoOnlyWhereTheyBelong)
{
    // Only the answer reaches the sender. The refused rule goes only to the errors, and the
    // already-voted notice goes only to the chat, in the vote colour, not bold, with a leading
    // line break.
    votes.answerVote(true);
    votes.startRuleVote(34, "5");
    votes.alreadyVoted();
    EXPECT_EQ(sender.lines, std::vector<Bytes>{ "_" });
    EXPECT_EQ(view.errors, std::vector<Bytes>{ "Choose a rule to vote on!" });
    ASSERT_EQ(view.chat.size(), 1u);
    EXPECT_EQ(view.chat[0], (ChatRun{ "\r\nYou have already voted!", false, ChatColour::Vote }));
}
