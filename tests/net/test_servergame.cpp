// Game flow on the server: permissions of start, stop, pause and resume; the field relay
// and whole fields; game over with the team rule; kick votes and their time-out.

#include "net/wire/toclient.h"
#include "net/wire/toserver.h"
#include "roomtest.h"

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

// Ann holds slot 1 and Bob slot 2, while Cy holds none. Start, pause and resume work from Ann or
// the host only. The same lines from Bob or Cy are dropped without any answer.
TEST_F(RoomTest, OnlyTheFirstSlotOrTheHostControlsTheGame)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");

    // With no slot held, the host is told in a box and nothing is sent.
    room->ServerStartGame(kHostSender);
    // The host's refusal goes only to the dialogs. The list holds exactly this one box, and
    // expectQuiet shows that no line went out to any player.
    EXPECT_EQ(dialogs.messages(), std::vector<Bytes>{ "No players available, can't start game!" });
    expectQuiet();

    takeSlot(ann, 1);
    takeSlot(bob, 2);
    // Each of the three commands comes once from Bob in slot 2 and once from Cy with no slot. One
    // expectQuiet after the loop covers all six lines.
    for (const Bytes& command :
        { encode(toServer::StartGame{}), encode(toServer::PauseGame{}), encode(toServer::ResumeGame{}) }) {
        bob->sendLine(command);
        cy->sendLine(command);
    }
    expectQuiet();
    EXPECT_FALSE(room->GameRunning());

    // Once Ann in slot 1 has started the game, her pause and resume each go to every player, her
    // own socket included.
    startGame(ann);
    EXPECT_TRUE(room->GameRunning());
    ann->sendLine(encode(toServer::PauseGame{}));
    expectAllGet(encode(toClient::GamePaused{}));
    ann->sendLine(encode(toServer::ResumeGame{}));
    expectAllGet(encode(toClient::GameResumed{}));

    // Anyone stops, spectators included.
    cy->sendLine(encode(toServer::StopGame{}));
    expectAllGet(encode(toClient::GameStopped{}));
    EXPECT_FALSE(room->GameRunning());
    // Exactly one start and one end are counted. This proves the refused starts above left no
    // event behind.
    EXPECT_EQ(eventCount("game started"), 1);
    EXPECT_EQ(eventCount("game ended"), 1);

    // The host resumes even with slot 1 empty.
    ann->sendLine(encode(toServer::TakeSpot{ Spot{ 0 } }));
    // Ann moving to spot 0 empties slot 1. The change goes to everyone under her index, 1, since
    // she joined first.
    expectAllGet(encode(toClient::SpotChanged{ PlayerIndex{ 1 }, Spot{ 0 } }));
    room->ServerMsgResume(kHostSender);
    expectAllGet(encode(toClient::GameResumed{}));
    // Bob still holds slot 2, so this time a player is available. The host's start succeeds and is
    // sent to all, unlike the first attempt with no slots held.
    room->ServerStartGame(kHostSender);
    expectAllGet(gameStartedLine());
}

// startAGame(3) gives Ann, Bob and Cy, with Cy as the spectator. Each accepted update reaches the
// other players as a relay under the sender's index, and nothing goes back to the sender.
TEST_F(RoomTest, FieldChangesAreRelayedAndSentWholeToLateJoiners)
{
    auto [ann, bob, cy] = startAGame(3);

    // Each change is a column, row and colour triple. Here they sit at the largest values
    // accepted: column 11, row 21, colour 21. The refused cases below are one past each of these.
    const std::vector<wire::CellChange> changes = { { 0, 21, 3 }, { 11, 0, 21 } };
    const Bytes update = encode(toServer::FieldUpdate{ changes });
    ann->sendLine(update);
    EXPECT_LINE(bob, encode(toClient::FieldRelay{ PlayerIndex{ 1 }, changes }));
    EXPECT_LINE(cy, encode(toClient::FieldRelay{ PlayerIndex{ 1 }, changes }));
    // An update with no changes is still relayed, as an empty relay, to Bob and Cy.
    ann->sendLine(encode(toServer::FieldUpdate{}));
    EXPECT_LINE(bob, encode(toClient::FieldRelay{ PlayerIndex{ 1 }, {} }));
    EXPECT_LINE(cy, encode(toClient::FieldRelay{ PlayerIndex{ 1 }, {} }));

    cy->sendLine(update); // a spectator has no field
    // A short triple, a column 12, a row 22, a colour 22, nothing, and a byte too many.
    for (const Bytes& bad : { msg(toServer::MsgFieldUpdate, Bytes{ wire::CoordChar(0), wire::CoordChar(0) }),
             encode(toServer::FieldUpdate{ { { 12, 0, 0 } } }),
             encode(toServer::FieldUpdate{ { { 0, 22, 0 } } }),
             encode(toServer::FieldUpdate{ { { 0, 0, 22 } } }), msg(toServer::MsgFieldUpdate, ""),
             update + wire::CoordChar(0) })
        bob->sendLine(bad);
    // None of Cy's or Bob's refused lines is relayed or answered.
    expectQuiet();

    // A late joiner gets one whole field per slot holder. Ann's field has both her changes
    // applied. Bob's is empty, because every update he sent was refused. Cy, as a spectator, gets
    // none.
    Player& dee = join("Dee");
    wire::FieldCells annField;
    annField.set(0, 21, 3);
    annField.set(11, 0, 21);
    EXPECT_EQ(dee.fullFields,
        (std::vector<Bytes>{ encode(toClient::FullField{ PlayerIndex{ 1 }, annField }),
            encode(toClient::FullField{ PlayerIndex{ 2 }, wire::FieldCells{} }) }));
    expectQuiet();
}

// Bob's raw report goes out byte for byte, after "5;" and pc(2). No relay is sent back to Bob
// himself.
TEST_F(RoomTest, AFieldReportIsRelayedAsTheSenderWroteIt)
{
    auto [ann, bob, cy] = startAGame(2);

    // Every form a report takes: the two "no change" letters, one triple, and several with
    // the corners of the field, the empty cell, a plain colour and the highest special.
    const struct {
        const char* form;
        Bytes report;
    } cases[] = {
        { "no change, S", "S" },
        { "no change, T", "T" },
        { "one triple", "\x96\x96\x5a" },
        { "several triples",
            "\x96\xab\x5f"
            "\xa1\x96\x6f"
            "\xa1\xab\xaa"
            "\x9a\x9f\xaa" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        bob->sendLine(msg(toServer::MsgFieldUpdate, c.report));
        const Bytes relayed = "5;" + pc(2) + c.report;
        EXPECT_LINE(ann, relayed);
        EXPECT_LINE(cy, relayed);
        // Checking quiet after each case keeps one form's relay from being mistaken for the next.
        expectQuiet();
    }
}

// Ann, Bob and Cy hold slots 1 to 3, and Dee watches.
TEST_F(RoomTest, LostPlayersEndTheGameWhenOneIsLeft)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");
    Player& dee = join("Dee");
    takeSlot(ann, 1);
    takeSlot(bob, 2);
    takeSlot(cy, 3);
    startGame(ann);

    const Bytes lost = encode(toServer::PlayerLost{});
    const Bytes lostAck = encode(toClient::LostAck{});
    dee->sendLine(lost); // a spectator is answered, nothing else
    EXPECT_LINE(dee, lostAck);
    bob->sendLine(lost);
    EXPECT_LINE(bob, lostAck);
    // After Bob's loss two players remain, so only his elimination is broadcast.
    expectAllGet(encode(toClient::PlayerOut{ PlayerIndex{ 2 } }));
    cy->sendLine(lost);
    EXPECT_LINE(cy, lostAck);
    // Cy's loss leaves Ann alone. The game ends with her as the only winner.
    expectAllGet(encode(toClient::GameOver{ { PlayerIndex{ 1 } } }));
    EXPECT_FALSE(room->GameRunning());
    EXPECT_EQ(eventCount("game ended"), 1);

    // After the game: updates are answered with the winners to the sender alone, a lost
    // message with "H" alone.
    ann->sendLine(encode(toServer::FieldUpdate{}));
    EXPECT_LINE(ann, encode(toClient::GameOver{ { PlayerIndex{ 1 } } }));
    ann->sendLine(lost);
    EXPECT_LINE(ann, lostAck);
    expectQuiet();
}

// Cy is on a team of her own, so her loss leaves Ann and Bob. The team names are compared as
// written, so "red" and "Red" count as two teams and the game goes on. Players who joined with
// "\r" as their team are not grouped together.
TEST_F(RoomTest, GameOverFollowsTheTeamRule)
{
    struct Case {
        const char* name;
        Bytes annTeam, bobTeam;
        Bytes expected; // after Cy loses
    };
    const Case cases[] = {
        { "same team", "red", "red", encode(toClient::GameOver{ { PlayerIndex{ 1 }, PlayerIndex{ 2 } } }) },
        { "team differing in case", "red", "Red", encode(toClient::PlayerOut{ PlayerIndex{ 3 } }) },
        { "no teams", "\r", "\r", encode(toClient::PlayerOut{ PlayerIndex{ 3 } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens the room again before it joins its three players and takes its slots.
        openRoom();
        Player& ann = join("Ann", c.annTeam);
        Player& bob = join("Bob", c.bobTeam);
        Player& cy = join("Cy", "blue");
        takeSlot(ann, 1);
        takeSlot(bob, 2);
        takeSlot(cy, 3);
        startGame(ann);
        cy->sendLine(encode(toServer::PlayerLost{}));
        EXPECT_LINE(cy, encode(toClient::LostAck{}));
        expectAllGet(c.expected);
        expectQuiet();
    }
}

// Only Ann holds a slot, and Bob only watches. Her first field update ends the game at once, with
// her as the winner, and the change is not relayed.
TEST_F(RoomTest, SinglePlayerGameEndsAtItsFirstFieldUpdate)
{
    openRoom();
    Player& ann = join("Ann");
    join("Bob");
    takeSlot(ann, 1);
    startGame(ann);
    ann->sendLine(encode(toServer::FieldUpdate{ { { 4, 4, 1 } } }));
    expectAllGet(encode(toClient::GameOver{ { PlayerIndex{ 1 } } }));
    expectQuiet();
}

TEST_F(RoomTest, KickVotePassesByMajorityAndKicks)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");

    const Bytes yes = encode(toServer::VoteYes{});
    const Bytes alreadyVoted = encode(toClient::AlreadyVoted{});
    callKickVote(ann, cy);
    // Bob's call is dropped without an answer, because Ann's vote against Cy is still running.
    bob->sendLine(encode(toServer::CallKickVote{ PlayerIndex{ ann.index } })); // one vote at a time
    ann->sendLine(yes);
    EXPECT_LINE(ann, encode(toClient::VoteTally{ 1, 0 }));
    EXPECT_LINE(bob, encode(toClient::VoteTally{ 1, 0 }));
    ann->sendLine(yes);
    EXPECT_LINE(ann, alreadyVoted);
    cy->sendLine(encode(toServer::VoteNo{})); // the subject does not vote
    EXPECT_LINE(cy, alreadyVoted);
    // The majority is counted over all three sockets, the subject's included. Two yes votes out of
    // three decide the vote before Cy can take part.
    bob->sendLine(yes); // 2 of 3 sockets
    EXPECT_LINE(ann, encode(toClient::VoteResult{ 2, 0 }));
    EXPECT_LINE(bob, encode(toClient::VoteResult{ 2, 0 }));
    EXPECT_LINE(cy, encode(toClient::Kicked{}));
    expectQuiet(); // the subject stays a second, and leaves with its close
    // Cy's socket is expected to close within 1000 ms of the kick. Only then do the others learn
    // that index 3 has left.
    expectClosedAfter(*cy.peer, 1000);
    EXPECT_LINE(ann, encode(toClient::PlayerLeft{ PlayerIndex{ 3 } }));
    EXPECT_LINE(bob, encode(toClient::PlayerLeft{ PlayerIndex{ 3 } }));
    EXPECT_FALSE(room->VoteRunning());

    ann->sendLine(yes); // no vote runs: not counted, not answered
    expectQuiet();
}

// The subject joins last and cannot vote, so the vote ends when every other player has voted. A
// result with more yes than no kicks the subject. The 1 to 1 tie and the 1 to 2 loss kick nobody.
TEST_F(RoomTest, KickVoteEndsWhenAllHaveVotedAndATieKicksNobody)
{
    struct Case {
        const char* name;
        std::vector<bool> votes; // yes or no, one voter per vote; the subject joins last
        Bytes result;
        bool kicked;
    };
    const Case cases[] = {
        { "yes no yes", { true, false, true }, encode(toClient::VoteResult{ 2, 1 }), true },
        { "yes no no", { true, false, false }, encode(toClient::VoteResult{ 1, 2 }), false },
        { "yes no", { true, false }, encode(toClient::VoteResult{ 1, 1 }), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRoom();
        const std::size_t voters = c.votes.size();
        for (std::size_t i = 0; i < voters; ++i)
            join("Voter" + std::to_string(i));
        Player& subject = join("Subject");
        // The caller is also the first voter, and its vote counts like any other.
        callKickVote(*players[0], subject);
        for (std::size_t i = 0; i < voters; ++i) {
            players[i]->peer->sendLine(c.votes[i] ? encode(toServer::VoteYes{}) : encode(toServer::VoteNo{}));
        }
        for (std::size_t i = 0; i < voters; ++i) {
            // Every vote but the last brings each voter a tally. The last brings the result
            // instead. With three voters, each reads two tallies and then the result.
            for (std::size_t tally = 1; tally < voters; ++tally) {
                const auto message = wire::toClient::decode(players[i]->peer->nextLine().value_or(""));
                EXPECT_TRUE(message && std::holds_alternative<toClient::VoteTally>(*message));
            }
            EXPECT_LINE(players[i]->peer, c.result);
        }
        if (c.kicked) {
            EXPECT_LINE(subject, encode(toClient::Kicked{}));
            expectClosedAfter(*subject.peer, 1000);
            for (std::size_t i = 0; i < voters; ++i)
                EXPECT_LINE(players[i]->peer, encode(toClient::PlayerLeft{ PlayerIndex{ subject.index } }));
        } else {
            // A minute after a failed vote the subject is still connected, so the failed vote
            // leaves nothing behind that kicks later.
            advance(60000);
            EXPECT_TRUE(subject->isConnected());
        }
        expectQuiet();
        EXPECT_FALSE(room->VoteRunning());
    }
}

TEST_F(RoomTest, KickVoteTimesOutAfterThirtySeconds)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");
    callKickVote(ann, cy);
    // The owner is asked to wake the room when the vote has run its time.
    const int64_t voteEnds = clock.nowMs() + ServerRoom::kVoteTimeoutMs + 1;
    EXPECT_EQ(room->nextDueMs(), voteEnds);
    EXPECT_EQ(host.wakes.back(), voteEnds);
    ann->sendLine(encode(toServer::VoteYes{}));
    EXPECT_LINE(ann, encode(toClient::VoteTally{ 1, 0 }));
    EXPECT_LINE(bob, encode(toClient::VoteTally{ 1, 0 }));

    // Advancing by exactly the timeout leaves the vote running. Only the next millisecond ends it.
    advance(ServerRoom::kVoteTimeoutMs);
    expectQuiet(); // not older than 30 s yet
    advance(1);
    const Bytes result = encode(toClient::VoteResult{ 1, 0 });
    EXPECT_LINE(ann, result);
    EXPECT_LINE(bob, result);
    // 1 yes, 0 no: passed.
    EXPECT_LINE(cy, encode(toClient::Kicked{}));
    // Bob never voted, yet one yes against no no votes passes the vote when time runs out.
    expectClosedAfter(*cy.peer, 1000);
}

TEST_F(RoomTest, KickVoteEndsWhenItsSubjectLeaves)
{
    openRoom();
    Player& ann = join("Ann");
    Player& bob = join("Bob");
    Player& cy = join("Cy");
    Player& dee = join("Dee");
    callKickVote(ann, dee);
    dee->sendLine(encode(toServer::Quit{}));
    for (const Player* stayer : { &ann, &bob, &cy })
        EXPECT_LINE(*stayer, encode(toClient::PlayerLeft{ PlayerIndex{ dee.index } }));
    // Dee's quit ends the vote against her. Bob's later yes is neither counted nor answered.
    EXPECT_FALSE(room->VoteRunning());
    bob->sendLine(encode(toServer::VoteYes{}));
    expectQuiet();

    // A new vote can start; calls that name nobody, a closed index or a rule are ignored.
    for (const Bytes& call : { msg(toServer::MsgCallVote, ""), Bytes(1, toServer::MsgCallVote),
             encode(toServer::CallKickVote{ PlayerIndex{ dee.index } }),
             encode(toServer::CallKickVote{ PlayerIndex{ 9 } }), encode(toServer::CallRuleVote{ 2, 40 }) })
        ann->sendLine(call);
    expectQuiet();
    // Bob is still connected, so this call starts a new vote. The start names Ann, the caller, as
    // index 1 and Bob, the subject, as index 2.
    ann->sendLine(encode(toServer::CallKickVote{ PlayerIndex{ bob.index } }));
    EXPECT_LINE(ann, encode(toClient::KickVoteStarted{ PlayerIndex{ 1 }, PlayerIndex{ 2 } }));
    EXPECT_LINE(cy, encode(toClient::KickVoteStarted{ PlayerIndex{ 1 }, PlayerIndex{ 2 } }));
}
