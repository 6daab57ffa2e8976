#pragma once
// The effects of the specials, aimed at a target player t. Using a special (and, for Add Line,
// the lines that the classic rule sends to the other local player) reaches them through this
// interface. None of them waits: the timed ones set a flag and a start time, and the engine's
// tick ends them.

#include "engine/types.h"

namespace kalvon {

class SpecialEffects {
public:
    virtual ~SpecialEffects() = default;
    // The effect of `special` on target t (Switch Blocks swaps the two local fields whoever the
    // target; Drop Block is the engine's own HardDrop of the target's piece).
    virtual void applySpecial(SpecialType special, int t) = 0;
};

// Effects that do nothing, for an engine that has not been given any.
class NoSpecialEffects final : public SpecialEffects {
public:
    void applySpecial(SpecialType, int) override { }
};

} // namespace kalvon
