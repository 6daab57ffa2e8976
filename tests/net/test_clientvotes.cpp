// Votes on the client: the vote lines printed from the server's messages, answers, and the
// rule-vote request with its refusals.

#include "clienttest.h"

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;

TEST_F(ClientTest, VoteMessagesPrintTheirLinesInTheVoteColour)
{
    // Ann joins as player 1 next to the records for Bob (2) and Cy (3), so the vote lines below
    // can put names to the indices the kick vote carries.
    join(1, {}, false, { rosterRecord(2, "Bob"), rosterRecord(3, "Cy") });
    // The three results pick the verdict from the counts: yes 1 and no 1 ties, yes 2 and no 1
    // passes, yes 0 and no 3 fails. The rule vote on rule 40 prints nothing, and the one on rule 7
    // with value 3 prints its three lines.
    deliver({ encode(toClient::KickVoteStarted{ 2, 3 }), encode(toClient::VoteTally{ 2, 1 }),
        encode(toClient::VoteResult{ 1, 1 }), encode(toClient::VoteResult{ 2, 1 }),
        encode(toClient::VoteResult{ 0, 3 }),
        // A rule outside the settings list is no vote at all.
        wire::makeLine(wire::toClient::MsgRuleVoteStarted, pc(2) + pc(40) + pc(3)),
        wire::makeLine(wire::toClient::MsgRuleVoteStarted, pc(2) + pc(7) + pc(3)),
        // Passed, then the no count, then the yes count.
        wire::makeLine(wire::toClient::MsgRuleVoteResult, pc(1) + pc(3) + pc(5)),
        wire::makeLine(wire::toClient::MsgRuleVoteResult, pc(0) + pc(4) + pc(1)) });
    // A result message carries only the verdict and the two counts, so the rule and the value 3 in
    // "Levels raised changed to 3." come from the rule vote started before it. The failed result
    // that follows adds no such line.
    EXPECT_EQ(view.chatLines(),
        (std::vector<Bytes>{ "Bob has called a vote to kick Cy.", "Type /yes to vote yes.",
            "Type /no to vote no.", "Vote Update - Yes: 2 No: 1", "Voting Result - Yes: 1 No: 1",
            "Vote Tied!", "Voting Result - Yes: 2 No: 1", "Vote Passed!", "Voting Result - Yes: 0 No: 3",
            "Vote Failed!", "Bob has called a vote to change Levels raised to 3.", "Type /yes to vote yes.",
            "Type /no to vote no.", "Voting Result - Yes: 5 No: 3", "Vote Passed!",
            "Levels raised changed to 3.", "Voting Result - Yes: 1 No: 4", "Vote Failed!" }));
    // Every run is checked against the vote colour. The names, the command words and the rule's
    // name are bold runs of their own; the tie verdict keeps its leading line break within the
    // run.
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

// Each refused request adds one error and sends nothing. Each accepted request is read back from
// the server in the order it was made.
TEST_F(ClientTest, RuleVoteRequestsSendTwoBytesAndRefuseValuesOutsideTheRulesRange)
{
    join(1);
    struct Case {
        int rule;
        const char* value;
        const char* error; // nothing sent when set
    };
    // The ranges depend on the rule: rule 7 allows 0..50, rule 6 allows 1..50, rule 4 allows
    // 0..100 and rule 0 allows 0..1. Rules 34 and -1 lie outside the list, so they are refused
    // before any value is checked.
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
    // All the refusals run first and their errors are then compared as one list, so a missing,
    // doubled or reordered error fails the test.
    for (const Case& c : refused)
        client.startRuleVote(c.rule, c.value);
    std::vector<Bytes> errors;
    for (const Case& c : refused)
        errors.emplace_back(c.error);
    EXPECT_EQ(view.errors, errors);
    // The upper ends of the ranges, 100 and 50, are accepted. The words "Enabled" and "Disabled"
    // become the values 1 and 0, as the third and fourth expected lines show.
    client.startRuleVote(4, "100");
    client.startRuleVote(7, "50");
    client.startRuleVote(0, "Enabled");
    client.startRuleVote(1, "Disabled");
    // An answer is a single-byte line, with a different byte for yes and for no.
    client.answerVote(true);
    client.answerVote(false);
    EXPECT_LINE(&server, "^;" + pc(4) + pc(100));
    EXPECT_LINE(&server, "^;" + pc(7) + pc(50));
    EXPECT_LINE(&server, "^;" + pc(0) + pc(1));
    EXPECT_LINE(&server, "^;" + pc(1) + pc(0));
    EXPECT_LINE(&server, Bytes("_"));
    EXPECT_LINE(&server, Bytes("`"));
}

TEST_F(ClientTest, StartVoteIsOfferedOnlyInsideARoom)
{
    join(1);
    // Right after the welcome the client is in no room, so it offers no "Start Vote". The InRoom
    // message alone turns the offer on.
    EXPECT_FALSE(isOn(controls().menuStartVote));
    deliver({ encode(toClient::InRoom{ "lobby" }) });
    EXPECT_TRUE(isOn(controls().menuStartVote));
}
