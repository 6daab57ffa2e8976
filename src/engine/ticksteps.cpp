// What the 10 ms game tick asks of the rules for each player: the landing test the smooth fall
// is drawn by, the held down key, and gravity with the smooth fall.

#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "engine/levels.h"

#include <algorithm>

namespace kalvon {

namespace {

constexpr int kRowPixels = 16;

int32_t smoothPixels(double value)
{
    return static_cast<int32_t>(std::clamp(vb::roundHalfEven(value), 0.0, double(kRowPixels)));
}

} // namespace

int GameEngine::fallInterval(int p) const
{
    return FallIntervalMs(gravityLevel(p));
}

void GameEngine::updateResting(int p)
{
    if (isPlayer(p))
        m_state.Players[p].PieceResting = IsPieceBlockedBelow(p);
}

void GameEngine::heldDownRestart(int p, int64_t now, int repeatDelay, int fallInterval)
{
    if (isPlayer(p) && repeatDelay < fallInterval)
        m_state.Players[p].LastFallTime = now;
}

bool GameEngine::fallStep(int p, int64_t now, const SmoothFall& smooth)
{
    auto& s = m_state;
    if (!isPlayer(p))
        return false;
    const bool falling = s.Players[p].PieceInPlay;
    if (gravityStep(p, now)) {
        s.Players[p].SmoothOffset = 0;
        return falling;
    }
    if (!smooth.enabled)
        return false;
    if (!smooth.downHeld) {
        s.Players[p].SmoothOffset
            = smoothPixels(double(now - s.Players[p].LastFallTime) * s.Players[p].FallSpeed);
        return false;
    }
    s.Players[p].SmoothOffset
        = smoothPixels(double(now - smooth.downLastFired) / smooth.repeatDelay * kRowPixels);
    // Gravity's own offset then continues from where the key's offset stands.
    if (smooth.repeatDelay < smooth.fallInterval && s.Players[p].FallSpeed > 0)
        s.Players[p].LastFallTime = now
            - static_cast<int64_t>(vb::roundHalfEven(s.Players[p].SmoothOffset / s.Players[p].FallSpeed));
    return false;
}

} // namespace kalvon
