// Levels: the level step after each landing of a local game, and level to fall speed.

#include "engine/levels.h"

#include "common/vbconv.h"
#include "engine/gameengine.h"

#include <algorithm>

namespace kalvon {

// Clamps in int64_t, so a sum such as a level plus raiselevel is bounded before it is narrowed to
// int.
int clampLevel(int64_t level)
{
    return static_cast<int>(std::clamp<int64_t>(level, kMinLevel, kMaxLevel));
}

int FallIntervalMs(int level)
{
    // A level inside the range, such as 50, gives (101 − 50) × 10 = 510 ms per row.
    return (101 - clampLevel(level)) * 10;
}

double FallSpeedFor(int level)
{
    return 16.0 / FallIntervalMs(level);
}

int GameEngine::gravityLevel(int p) const
{
    const auto& s = m_state;
    const bool shared
        = s.GameMode == GameMode::Internet || (s.GameMode == GameMode::TwoPlayers && s.Rules.samelevel);
    // An index that is not a player falls back to player 1's level.
    return shared ? s.ActiveLevel : s.Players[isPlayer(p) ? p : 1].Level;
}

void GameEngine::UpdateLevel(int p)
{
    auto& s = m_state;
    if (!isPlayer(p))
        return;
    const int lines = s.Players[p].Lines;
    // The level does not change until more than 10 lines are cleared.
    if (lines <= 10)
        return;
    const bool onePlayer = s.GameMode == GameMode::OnePlayer;
    // A lines-per-level rule of 0 (or below) means the level never rises.
    if (!onePlayer && s.Rules.linelevel <= 0)
        return;
    // At 110 lines or more, both levels jump straight to kMaxLevel.
    if (lines >= 110) {
        s.Players[p].Level = kMaxLevel;
        labels().setLabel(LabelId::Level, p, s.Players[p].Level);
        s.ActiveLevel = kMaxLevel;
        showActiveLevel();
    } else {
        if (onePlayer) {
            s.Players[p].Level = lines - 10;
        } else {
            // For example, 35 lines with linelevel 5 and raiselevel 2 gives (25 / 5) × 2 = 10.
            const double steps = double(lines - 10) / s.Rules.linelevel * s.Rules.raiselevel;
            s.Players[p].Level = clampLevel(static_cast<int64_t>(vb::roundHalfEven(steps)));
        }
        labels().setLabel(LabelId::Level, p, s.Players[p].Level);
        // ActiveLevel only rises, so it tracks the highest level reached.
        if (s.Players[p].Level > s.ActiveLevel) {
            s.ActiveLevel = s.Players[p].Level;
            showActiveLevel();
        }
    }
    // With a shared level, both players fall at the ActiveLevel speed.
    const bool shared = s.GameMode == GameMode::TwoPlayers && s.Rules.samelevel;
    s.Players[p].FallSpeed = FallSpeedFor(shared ? s.ActiveLevel : s.Players[p].Level);
    if (shared)
        s.Players[OtherPlayer(p)].FallSpeed = s.Players[p].FallSpeed;
}

} // namespace kalvon
