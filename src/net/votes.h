#pragma once
// Votes on the client: the kick and rule votes announced, their tallies and results printed in
// the vote colour, answering a vote, and asking an outside server for a rule vote.

#include "common/bytes.h"
#include "net/wire/toclient.h"

namespace kalvon {

class ChatView;
class ClientRoster;
class ClientSender;
class ErrorBoxes;
enum class ChatColour;

class Votes {
public:
    Votes(ClientSender& sender, ChatView& chat, ErrorBoxes& boxes, const ClientRoster& roster);

    // "/yes" and "/no" to the running kick vote.
    void answerVote(bool yes);
    // The rule-vote panel's start: the rule's position in the settings list and the value box's
    // text ("Enabled", "Disabled" or a number). A value outside the rule's range or a rule
    // outside the list is refused with a message and nothing is sent.
    void startRuleVote(int rule, BytesView valueText);

    void ClientMsgVoteKickCalled(const wire::toClient::KickVoteStarted& message);
    // A rule outside the settings list is no vote at all; a known one is kept for its result.
    void ClientMsgVoteChangeCalled(const wire::toClient::RuleVoteStarted& message);
    void ClientMsgVoteUpdate(const wire::toClient::VoteTally& message);
    void ClientMsgKickVoteResult(const wire::toClient::VoteResult& message);
    // A passed rule vote names the rule and value last announced, when there was one.
    void ClientMsgChangeVoteResult(const wire::toClient::RuleVoteResult& message);
    // The server's answer to a second vote of this client.
    void alreadyVoted();

private:
    void printVoteHowTo();
    void printVoteCounts(BytesView title, int yes, int no);
    void chat(BytesView text, bool bold);

    ClientSender& m_sender;
    ChatView& m_chat;
    ErrorBoxes& m_boxes;
    const ClientRoster& m_roster;
    int m_ruleVoteSetting = -1; // the rule and value of the last rule vote announced
    int m_ruleVoteValue = 0;
};

} // namespace kalvon
