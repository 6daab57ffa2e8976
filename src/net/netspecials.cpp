// The sixteen specials between clients: one used by this client goes to the server and
// here as relayed; one received acts on the local field when this client is its
// target, marks the target's board for Flash Screen, Tremor and Holy Shield, counts for the
// statistics and is logged.

#include "common/clock.h"
#include "engine/gameengine.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/clientview.h"
#include "net/netgame.h"
#include "net/wire/toserver.h"

#include <array>

namespace kalvon {

using namespace wire;

namespace {

// When a special makes the receiving client report its field.
enum class FieldUpdate { None, WhenTarget, Always };

struct SpecialRule {
    BytesView word; // the log line's first word
    ChatColour colour; // its colour; the good specials are the ones in specialgood
    bool revenge; // hitting this client makes the sender the revenge target
    FieldUpdate update;
};

// In SpecialType order.
constexpr std::array<SpecialRule, kSpecialTypes> kSpecialRules = { {
    { "Addline", ChatColour::SpecialBad, false, FieldUpdate::Always },
    { "Clear Line", ChatColour::SpecialGood, false, FieldUpdate::Always },
    { "Nuke Field", ChatColour::SpecialGood, false, FieldUpdate::Always },
    { "Random Blocks Clear", ChatColour::SpecialBad, true, FieldUpdate::Always },
    { "Switch Field", ChatColour::SpecialBad, false, FieldUpdate::None },
    { "Clear Special Blocks", ChatColour::SpecialBad, true, FieldUpdate::WhenTarget },
    { "Gravity", ChatColour::SpecialGood, false, FieldUpdate::WhenTarget },
    { "Block Quake", ChatColour::SpecialBad, true, FieldUpdate::WhenTarget },
    { "Push Field", ChatColour::SpecialGood, false, FieldUpdate::WhenTarget },
    { "Flash Screen", ChatColour::SpecialBad, true, FieldUpdate::WhenTarget },
    { "Drop Block", ChatColour::SpecialBad, true, FieldUpdate::WhenTarget },
    { "Give Line", ChatColour::SpecialGood, false, FieldUpdate::WhenTarget },
    { "Tremor", ChatColour::SpecialBad, true, FieldUpdate::WhenTarget },
    { "Vertical Line Clear", ChatColour::SpecialBad, true, FieldUpdate::WhenTarget },
    { "Block Bomb", ChatColour::SpecialBad, true, FieldUpdate::Always },
    { "Holy Shield", ChatColour::SpecialGood, true, FieldUpdate::None },
} };

const SpecialRule& ruleOf(SpecialType special)
{
    return kSpecialRules[static_cast<std::size_t>(special)];
}

bool isGoodSpecial(SpecialType special)
{
    return ruleOf(special).colour == ChatColour::SpecialGood;
}

} // namespace

void NetGame::SendSpecial(Spot targetSpot)
{
    const PlayerInfo* target = m.roster.player(m.roster.spotPlayer(targetSpot));
    if (!target || target->Dead)
        return;
    if (targetSpot != m.roster.MySpot()) {
        const std::optional<Board> board = m.roster.boardOf(targetSpot);
        if (board && m.opponents.NetShieldActive[board->slot()])
            return;
    }
    if (!m.engine.state().GameActive)
        return;
    m.ports.pump.Yield();
    // Events may have changed the spot or the inventory meanwhile.
    const PlayerIndex targetIndex = m.roster.spotPlayer(targetSpot);
    target = m.roster.player(targetIndex);
    const std::vector<int16_t>& inventory = m.engine.state().Players[1].lstSpecials;
    if (!target || inventory.empty())
        return;
    const int code = inventory.back();
    if (code < kFirstSpecialCode || code > kLastSpecialCode)
        return;
    const auto special = static_cast<SpecialType>(code - kFirstSpecialCode);

    if (sameTeam(target->Team, m.roster.MyTeam()))
        ++m_stats.SpecialsOnTeammates;
    ++m_stats.SpecialsUsed;
    if (targetSpot == m.roster.MySpot())
        ++m_stats.SpecialsOnSelf;
    send(m.sender, toServer::Special{ special, targetIndex });
    ++(isGoodSpecial(special) ? m_stats.GoodSpecialsUsed : m_stats.BadSpecialsUsed);

    m.engine.RefreshSpecialBar(1);
    // The server relays it to the others only: it is applied and logged here as relayed.
    ClientMsgSpecial(toClient::SpecialRelay{ special, m.roster.MyIndex(), targetIndex });
}

void NetGame::ClientMsgSpecial(const toClient::SpecialRelay& message)
{
    const SpecialType special = message.special;
    const PlayerIndex sender = message.sender;
    const PlayerIndex target = message.target;
    const SpecialRule& rule = ruleOf(special);
    if (m.roster.isMe(target)) {
        const RosterPlayer* from = m.roster.player(sender);
        if (rule.revenge && from)
            m_revengeSlot = from->Slot;
        if (special != SpecialType::AddLine && from && !m.roster.isMe(sender)
            && sameTeam(from->Team, m.roster.MyTeam()))
            ++m_stats.TeamSpecialsReceived;
        ++m_stats.SpecialsReceived;
        // A spectator's field shows spot 1: nothing lands on it.
        if (m.roster.isPlaying())
            applySpecialHere(special);
        if (rule.update == FieldUpdate::WhenTarget)
            SendFieldUpdate();
    } else {
        markTargetBoard(special, target);
    }
    m.chat.AddChatText("\r\n" + Bytes(rule.word), true, rule.colour);
    m.chat.AddChatText(" on ", false, ChatColour::Normal);
    m.chat.AddChatText(m.roster.nameOf(target), true, ChatColour::SpecialTarget);
    m.chat.AddChatText(" from ", false, ChatColour::Normal);
    m.chat.AddChatText(m.roster.nameOf(sender), true, ChatColour::SpecialUser);
    if (rule.update == FieldUpdate::Always)
        SendFieldUpdate();
}

void NetGame::applySpecialHere(SpecialType special)
{
    switch (special) {
    case SpecialType::SwitchBlocks: return; // the server swaps the fields ("X")
    case SpecialType::DropBlock: m.engine.HardDrop(1); return;
    case SpecialType::BlockGravity:
    case SpecialType::PushField: playSound(SoundSlot::LineClear); break;
    default: break;
    }
    m.ports.effects.applySpecial(special, 1);
}

void NetGame::markTargetBoard(SpecialType special, PlayerIndex target)
{
    const bool flash = special == SpecialType::FlashScreen;
    const bool tremor = special == SpecialType::Tremor;
    const bool shield = special == SpecialType::HolyShield;
    if (!flash && !tremor && !shield)
        return;
    const RosterPlayer* info = m.roster.player(target);
    const std::optional<Board> board = info ? m.roster.boardOf(info->Slot) : std::nullopt;
    if (!board)
        return;
    const std::size_t b = board->slot();
    if (shield) {
        // Drawn by the next tick.
        if (!m.roster.Spectating()) {
            m.opponents.NetShieldStart[b] = m.clock.nowMs();
            m.opponents.NetShieldActive[b] = true;
        }
        return;
    }
    (flash ? m.opponents.NetFlashStart : m.opponents.NetTremorStart)[b] = m.clock.nowMs();
    (flash ? m.opponents.NetFlashActive : m.opponents.NetTremorActive)[b] = true;
    redrawBoard(*board);
}

} // namespace kalvon
