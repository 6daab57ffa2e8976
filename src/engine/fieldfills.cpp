// What a finished field shows: the random fill, the striped picture of the surviving field, and
// the doors that close over a field at the end of its game and open at the start of the next,
// whose state the drawing keeps (FieldAnimationState).

#include "engine/doorgeometry.h"
#include "engine/gameengine.h"

#include <array>

namespace kalvon {

namespace {

// The striped picture, by pairs of rows; rows 10 and 11 have colour 0 at both edges.
constexpr std::array<int16_t, kFieldRows / 2> kStripeColors = { 4, 5, 1, 2, 0, 3, 0, 2, 1, 5, 4 };
constexpr int16_t kStripeEdgeColor = 0;

// The opening's pace between its frames (the closing is paced by drawing alone).
constexpr int64_t kDoorOpenWaitMs = 20;

} // namespace

void GameEngine::FillFieldRandom(int p)
{
    auto& s = m_state;
    if (p < 1 || p > kLocalFields)
        return;
    // Fields filled in the same millisecond still differ.
    m_random.reseed(static_cast<uint64_t>(m_clock.nowMs()) * kLocalFields + static_cast<uint64_t>(p));
    fieldDrawing().ClearTrails();
    // Behind closed doors the cells change without drawing.
    const bool visible = fieldAnimations().doorsOpen(p) || !s.Options.doors;
    if (visible)
        fieldDrawing().ClearFieldPicture(p);
    for (int x = 0; x < kFieldColumns; ++x) {
        for (int y = 0; y < kFieldRows; ++y) {
            s.FieldOccupied[p][x][y] = kCellOccupied;
            s.FieldColor[p][x][y] = static_cast<int16_t>(randomBelow(m_random, 6));
        }
    }
    animations().ResetBlockFrame();
    if (visible) {
        fieldDrawing().DrawField(p);
        fieldDrawing().RefreshField(p);
    }
}

void GameEngine::FillFieldPicture(int p)
{
    auto& s = m_state;
    if (!isPlayer(p))
        return;
    fieldDrawing().ClearTrails();
    s.Players[p].ShieldActive = false;
    RedrawField(p);
    animations().ResetBlockFrame();
    for (int y = 0; y < kFieldRows; ++y) {
        const int16_t color = kStripeColors[static_cast<size_t>(y / 2)];
        const bool middle = y == 10 || y == 11;
        for (int x = 0; x < kFieldColumns; ++x) {
            const bool edge = x == 0 || x == kFieldColumns - 1;
            s.FieldOccupied[p][x][y] = kCellOccupied;
            s.FieldColor[p][x][y] = middle && edge ? kStripeEdgeColor : color;
        }
    }
    s.Players[p].GameOverShown = true;
    fieldDrawing().DrawField(p);
}

void GameEngine::FadeOutField(int p)
{
    auto& s = m_state;
    if (p < 1 || p > kLocalFields)
        return;
    if (!s.Options.doors) {
        fieldAnimations().setDoorsOpen(p, false);
        return;
    }
    if (!fieldAnimations().beginDoorClose(p))
        return;
    for (int i = 1; i <= kFieldDoorFrames; ++i)
        animations().DrawDoorFrame(p, kFieldDoorStep * i);
    fieldAnimations().doorClosed(p);
}

void GameEngine::FadeInField(int p)
{
    auto& s = m_state;
    if (p < 1 || p > kLocalFields)
        return;
    if (!s.Options.doors) {
        fieldAnimations().setDoorsOpen(p, true);
        return;
    }
    if (!fieldAnimations().beginDoorOpening(p))
        return;
    for (int i = 1; i <= kFieldDoorFrames; ++i) {
        if (s.GameMode != GameMode::TwoPlayers) {
            pump().Wait(kDoorOpenWaitMs);
            // The doors were closed again while the opening waited (the game ended): they stay
            // closed.
            if (!fieldAnimations().doorsOpen(p)) {
                fieldAnimations().doorOpeningEnded(p, false);
                return;
            }
        }
        animations().DrawDoorFrame(p, kFieldDoorStep * (kFieldDoorFrames - i));
    }
    fieldAnimations().doorOpeningEnded(p, true);
}

} // namespace kalvon
