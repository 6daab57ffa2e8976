// The specials inventory of a local player: a stack of special codes, the last one at hand.

#include "engine/gameengine.h"

#include <algorithm>

namespace kalvon {

int16_t GameEngine::SpecialAtHand(int p) const
{
    if (!isPlayer(p) || m_state.Players[p].lstSpecials.empty())
        return kNoSpecialAtHand;
    const int16_t code = m_state.Players[p].lstSpecials.back();
    // A code that names no special is told as one that cannot be mistaken for "none".
    return code >= kFirstSpecialCode && code <= kLastSpecialCode ? code : int16_t(-1);
}

bool GameEngine::inventoryFull(int p) const
{
    const auto size = static_cast<int64_t>(m_state.Players[p].lstSpecials.size());
    return size >= std::max<int64_t>(0, m_state.Rules.maxspecials);
}

void GameEngine::collectSpecial(int p, int16_t code)
{
    if (!isPlayer(p))
        return;
    m_state.Players[p].lstSpecials.push_back(code);
    if (m_state.GameMode == GameMode::Internet)
        ++m_state.SpecialsGained;
    sideWindows().UpdateSpecialsWindow(p);
    sideWindows().DrawSpecialWindow(p);
    labels().setLabel(LabelId::Spec, p, SpecialAtHand(p));
}

} // namespace kalvon
