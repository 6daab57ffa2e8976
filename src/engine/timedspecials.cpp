// Flash Screen, Tremor and Holy Shield: a flag and a start tick per player, ended by the tick.

#include "engine/specials.h"

namespace kalvon {

void GameSpecials::FlashScreen(int t)
{
    auto& s = state();
    // A running flash is neither restarted nor lengthened.
    if (!isPlayer(t) || s.Players[t].FlashActive)
        return;
    m_engine.fieldDrawing().ResetFieldPicture(t);
    s.Players[t].FlashStart = m_engine.clock().nowMs();
    s.Players[t].FlashActive = true;
    m_engine.network().SendFieldUpdate();
    m_engine.fieldDrawing().DrawField(t);
}

void GameSpecials::StartTremor(int t)
{
    auto& s = state();
    if (!isPlayer(t) || s.Players[t].TremorActive)
        return;
    s.Players[t].TremorActive = true;
    s.Players[t].TremorStart = m_engine.clock().nowMs();
}

void GameSpecials::HolyShield(int t)
{
    auto& s = state();
    if (!isPlayer(t))
        return;
    // A second shield starts the time again.
    s.Players[t].ShieldStart = m_engine.clock().nowMs();
    s.Players[t].ShieldActive = true;
    playSound(SoundSlot::HolyShield);
}

void GameEngine::endTimedEffects(int p, int64_t now)
{
    auto& s = m_state;
    if (!isPlayer(p))
        return;
    if (now - s.Players[p].TremorStart >= kTimedSpecialMs)
        s.Players[p].TremorActive = false;
    if (s.Players[p].ShieldActive && now - s.Players[p].ShieldStart > kTimedSpecialMs)
        s.Players[p].ShieldActive = false;
    if (s.Players[p].FlashActive && now - s.Players[p].FlashStart > kTimedSpecialMs)
        s.Players[p].FlashActive = false;
}

} // namespace kalvon
