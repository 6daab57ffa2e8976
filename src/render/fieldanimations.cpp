/*
 * Holds the rules behind each local field's door flags, bomb slots and warning pulse, and
 * FieldAnimations checks the field number before forwarding to that field's FieldAnimation and its
 * FieldDoors. Each door move starts with a begin call that may refuse, and only closed(), opened()
 * or openingStopped() clear Closing or Opening. Bombs take the first inactive slot and are stepped
 * against a time the caller passes in, with each frame and end reported to an AnimationDrawing.
 */
#include "render/fieldanimations.h"

#include <algorithm>

namespace kalvon {

namespace {

// With these, a full rise from 0 to 250 takes 25 pulse steps, and so does the fall back.
constexpr int kWarningStep = 10;
constexpr int kWarningTop = 250;

} // namespace

bool FieldDoors::beginClose()
{
    if (Closing || !Open)
        return false;
    Closing = true;
    return true;
}

void FieldDoors::closed()
{
    Open = false;
    Closing = false;
}

bool FieldDoors::beginOpen()
{
    if (Opening || Open)
        return false;
    Opening = true;
    return true;
}

bool FieldDoors::beginGameOpening()
{
    if (!beginOpen())
        return false;
    // Open is set at once while Opening stays true, so the field counts as open during the
    // animation; opened() later clears Opening.
    Open = true;
    return true;
}

void FieldDoors::opened()
{
    Opening = false;
    Open = true;
}

void FieldDoors::openingStopped()
{
    Opening = false;
}

void FieldAnimation::startBombSlot(int slot, int column, int row)
{
    if (slot < 0 || slot >= kBombSlots)
        return;
    Bombs[static_cast<size_t>(slot)] = { .Active = true,
        .Frame = 0,
        .LastTick = 0,
        .Column = static_cast<int16_t>(column),
        .Row = static_cast<int16_t>(row) };
}

std::optional<int> FieldAnimation::startBomb(int column, int row)
{
    for (int slot = 0; slot < kBombSlots; ++slot) {
        if (Bombs[static_cast<size_t>(slot)].Active)
            continue;
        startBombSlot(slot, column, row);
        return slot;
    }
    return std::nullopt;
}

void FieldAnimation::stepBombs(int p, int64_t now, const BombPace& pace, AnimationDrawing& drawing)
{
    for (int slot = 0; slot < kBombSlots; ++slot) {
        BombAnimation& bomb = Bombs[static_cast<size_t>(slot)];
        // A slot steps only once frameDelay has passed since its last frame: with a delay of 50, a
        // frame shown at 100 allows the next at 150 or later. Because LastTick starts at 0, a new
        // bomb's first step follows as soon as now reaches frameDelay.
        if (!bomb.Active || now - bomb.LastTick < pace.frameDelay)
            continue;
        // A theme changed to fewer frames mid-animation ends the bomb too.
        if (bomb.Frame >= pace.frameCount) {
            // Frames shown run 1..frameCount. The step after the last one ends the bomb, and
            // past-last-frame pacing bumps Frame once more: a 6-frame strip ends at 7 instead of
            // 6.
            if (pace.end == BombEnd::PastLastFrame)
                ++bomb.Frame;
            bomb.Active = false;
            drawing.BombKill(p, slot);
        } else {
            ++bomb.Frame;
            drawing.BombFrame(p, slot, bomb.Frame);
            bomb.LastTick = now;
        }
    }
}

void FieldAnimation::pulseWarning()
{
    if (!WarningFalling) {
        // Clamping keeps the alpha inside 0..250 even if it starts off a multiple of 10, for
        // example 245 becomes 250.
        WarningAlpha = std::min(WarningAlpha + kWarningStep, kWarningTop);
        if (WarningAlpha >= kWarningTop)
            WarningFalling = true;
    } else {
        WarningAlpha = std::max(WarningAlpha - kWarningStep, 0);
        if (WarningAlpha <= 0)
            WarningFalling = false;
    }
}

bool FieldAnimations::doorsOpen(int p) const
{
    return isField(p) && (*this)[p].Doors.Open;
}

void FieldAnimations::setDoorsOpen(int p, bool open)
{
    if (isField(p))
        (*this)[p].Doors.Open = open;
}

bool FieldAnimations::beginDoorClose(int p)
{
    return isField(p) && (*this)[p].Doors.beginClose();
}

void FieldAnimations::doorClosed(int p)
{
    if (isField(p))
        (*this)[p].Doors.closed();
}

bool FieldAnimations::beginDoorOpening(int p)
{
    return isField(p) && (*this)[p].Doors.beginGameOpening();
}

// A stopped opening leaves Open as it now stands.
void FieldAnimations::doorOpeningEnded(int p, bool opened)
{
    if (!isField(p))
        return;
    if (opened)
        (*this)[p].Doors.opened();
    else
        (*this)[p].Doors.openingStopped();
}

std::optional<int> FieldAnimations::startBomb(int p, int column, int row)
{
    if (!isField(p))
        return std::nullopt;
    return (*this)[p].startBomb(column, row);
}

} // namespace kalvon
