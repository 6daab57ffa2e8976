// Votes on the client: what the server's vote messages print and what the client sends.

#include "net/votes.h"

#include "common/vbconv.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/clientview.h"
#include "net/errorboxes.h"
#include "net/gamesettings.h"
#include "net/wire/toserver.h"

namespace kalvon {

using namespace wire;

Votes::Votes(ClientSender& sender, ChatView& chat, ErrorBoxes& boxes, const ClientRoster& roster)
    : m_sender(sender)
    , m_chat(chat)
    , m_boxes(boxes)
    , m_roster(roster)
{
}

// Sends the answer at once; nothing here checks whether a vote is running or was already answered.
void Votes::answerVote(bool yes)
{
    if (yes)
        send(m_sender, toServer::VoteYes{});
    else
        send(m_sender, toServer::VoteNo{});
}

void Votes::startRuleVote(int rule, BytesView valueText)
{
    const GameSetting* setting = gameSetting(rule);
    if (!setting) {
        m_boxes.showError("Choose a rule to vote on!");
        return;
    }
    const std::optional<int> value = settingValue(rule, valueText);
    if (!value) {
        // The error names the setting's own bounds, e.g. low 0 and high 10 give "from 0 to 10".
        m_boxes.showError("The value of a rule vote must be from " + vb::formatInt(setting->low) + " to "
            + vb::formatInt(setting->high) + "!");
        return;
    }
    send(m_sender, toServer::CallRuleVote{ rule, *value });
}

void Votes::printVoteHowTo()
{
    // Prints two lines, each with the command in bold: "Type /yes to vote yes." and "Type /no to
    // vote no."; the second character of the command picks the word.
    for (const char* answer : { "/yes", "/no" }) {
        chat("\r\nType ", false);
        chat(answer, true);
        chat(Bytes(" to vote ") + (answer[1] == 'y' ? "yes." : "no."), false);
    }
}

void Votes::printVoteCounts(BytesView title, int yes, int no)
{
    // Title and labels are plain and counts bold, on a new line: title "Vote Update" with 3 and 1
    // reads "Vote Update - Yes: 3 No: 1".
    chat("\r\n" + Bytes(title) + " - Yes: ", false);
    chat(vb::formatInt(yes), true);
    chat(" No: ", false);
    chat(vb::formatInt(no), true);
}

void Votes::ClientMsgVoteKickCalled(const toClient::KickVoteStarted& message)
{
    // Unknown players print as empty names: the vote runs all the same.
    chat("\r\n" + m_roster.nameOf(message.caller), true);
    chat(" has called a vote to kick ", false);
    chat(m_roster.nameOf(message.subject), true);
    chat(".", false);
    printVoteHowTo();
}

void Votes::ClientMsgVoteChangeCalled(const toClient::RuleVoteStarted& message)
{
    const std::optional<Bytes> rule = gameSettingName(message.rule);
    if (!rule)
        return;
    // Stored before printing and kept until the next known announcement; an unknown one leaves the
    // earlier rule and value in place.
    m_ruleVoteSetting = message.rule;
    m_ruleVoteValue = message.value;
    chat("\r\n" + m_roster.nameOf(message.caller), true);
    chat(" has called a vote to change ", false);
    chat(*rule, true);
    chat(" to ", false);
    chat(vb::formatInt(message.value), true);
    chat(".", false);
    printVoteHowTo();
}

void Votes::ClientMsgVoteUpdate(const toClient::VoteTally& message)
{
    printVoteCounts("Vote Update", message.yes, message.no);
}

void Votes::ClientMsgKickVoteResult(const toClient::VoteResult& message)
{
    printVoteCounts("Voting Result", message.yes, message.no);
    // The kick outcome is judged here from the tally: yes 4, no 3 passes; 3 and 3 ties; 2 and 3
    // fails.
    const char* outcome = message.yes > message.no ? "Vote Passed!"
        : message.yes == message.no                ? "Vote Tied!"
                                                   : "Vote Failed!";
    chat("\r\n" + Bytes(outcome), true);
}

void Votes::ClientMsgChangeVoteResult(const toClient::RuleVoteResult& message)
{
    printVoteCounts("Voting Result", message.yes, message.no);
    // A rule vote's outcome comes from the server's passed flag, not from the tally, so there is
    // no tied case here.
    if (!message.passed) {
        chat("\r\nVote Failed!", true);
        return;
    }
    chat("\r\nVote Passed!", true);
    // Without an announced rule there is nothing to name.
    const std::optional<Bytes> rule = gameSettingName(m_ruleVoteSetting);
    if (!rule)
        return;
    chat("\r\n" + *rule, true);
    chat(" changed to ", false);
    chat(vb::formatInt(m_ruleVoteValue), true);
    chat(".", false);
}

void Votes::alreadyVoted()
{
    // Printed plain, not bold, unlike the vote results.
    chat("\r\nYou have already voted!", false);
}

void Votes::chat(BytesView text, bool bold)
{
    // Every vote message goes to the chat in the vote colour; only the bold flag varies between
    // pieces.
    m_chat.AddChatText(text, bold, ChatColour::Vote);
}

} // namespace kalvon
