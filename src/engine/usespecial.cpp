// Spending the special at hand in a two-player game, and throwing it away; and each special's
// effect reached by its type. The special leaves the inventory before its effect starts, so it
// is never spent twice.

#include "engine/gameengine.h"
#include "engine/specials.h"

namespace kalvon {

void GameSpecials::applySpecial(SpecialType special, int t)
{
    switch (special) {
    case SpecialType::AddLine: AddLine(t); break;
    case SpecialType::ClearLine: ClearLine(t); break;
    case SpecialType::NukeField: NukeField(t); break;
    case SpecialType::RandomClear: RandomClear(t); break;
    case SpecialType::SwitchBlocks: SwitchBlocks(); break;
    case SpecialType::ClearSpecials: ClearSpecials(t); break;
    case SpecialType::BlockGravity: BlockGravity(t); break;
    case SpecialType::BlockQuake: BlockQuake(t); break;
    case SpecialType::PushField: PushField(t); break;
    case SpecialType::FlashScreen: FlashScreen(t); break;
    case SpecialType::DropBlock: m_engine.HardDrop(t); break;
    case SpecialType::GiveLine: GiveLine(t); break;
    case SpecialType::Tremor: StartTremor(t); break;
    case SpecialType::VerticalClear: VerticalClear(t); break;
    case SpecialType::BlockBomb: ExplodeBombBlocks(t); break;
    case SpecialType::HolyShield: HolyShield(t); break;
    }
}

void GameEngine::UseSpecial(int p, int t)
{
    auto& s = m_state;
    if (s.GameMode != GameMode::TwoPlayers || !isPlayer(p) || !isPlayer(t))
        return;
    const auto& inventory = s.Players[p].lstSpecials;
    if (inventory.empty())
        return;
    // A Holy Shield refuses the other player's specials; the special stays where it was.
    if (s.Players[t].ShieldActive && t != p)
        return;
    const int code = inventory.back();
    RefreshSpecialBar(p);

    if (code < kFirstSpecialCode || code > kLastSpecialCode)
        return; // not a special: spent without effect
    const auto special = SpecialType(code - kFirstSpecialCode);
    switch (special) {
    case SpecialType::SwitchBlocks:
        // Used on oneself it is spent without effect.
        if (t != p)
            effects().applySpecial(special, t);
        break;
    case SpecialType::BlockGravity:
        playSound(SoundSlot::LineClear);
        effects().applySpecial(special, t);
        break;
    case SpecialType::PushField:
        playSound(SoundSlot::StartGame);
        effects().applySpecial(special, t);
        break;
    case SpecialType::DropBlock: HardDrop(t); break;
    case SpecialType::BlockBomb:
        playSound(SoundSlot::Explode);
        effects().applySpecial(special, t);
        break;
    default: effects().applySpecial(special, t); break;
    }
}

void GameEngine::RefreshSpecialBar(int p)
{
    if (!isPlayer(p) || m_state.Players[p].lstSpecials.empty())
        return;
    m_state.Players[p].lstSpecials.pop_back();
    sideWindows().UpdateSpecialsWindow(p);
    labels().setLabel(LabelId::Spec, p, SpecialAtHand(p));
    sideWindows().DrawSpecialWindow(p);
}

} // namespace kalvon
