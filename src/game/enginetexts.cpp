/*
 * Words the engine's label numbers for the fields page: counts get their caption, the score stays
 * a bare number, and the special at hand is looked up by its code in a table of bracketed names.
 */
#include "game/enginetexts.h"

#include "engine/types.h"

#include <array>
#include <string>

namespace kalvon {

namespace {
// Index is the code minus kFirstSpecialCode, so the entries follow the SpecialType order.
constexpr std::array<BytesView, kSpecialTypes> kSpecialNames = {
    "(Add Line)",
    "(Clear Line)",
    "(Nuke Field)",
    "(Random Clear)",
    "(Switch Blocks)",
    "(Clear Specials)",
    "(Block Gravity)",
    "(Block Quake)",
    "(Push Field)",
    "(Flash Screen)",
    "(Drop Block)",
    "(Give Line)",
    "(Tremor)",
    "(Vertical Clear)",
    "(Block Bomb)",
    "(Holy Shield)",
};

BytesView specialName(int64_t code)
{
    // The "none" code is tested before the range, so it gets its own text; kFirstSpecialCode + 2
    // gives "(Nuke Field)".
    if (code == kNoSpecialAtHand)
        return "(None)";
    if (code < kFirstSpecialCode || code > kLastSpecialCode)
        return "";
    return kSpecialNames[static_cast<size_t>(code - kFirstSpecialCode)];
}
} // namespace

Bytes labelText(LabelId label, int64_t value)
{
    const std::string number = std::to_string(value);
    switch (label) {
    case LabelId::Lines: return "Lines: " + number;
    case LabelId::Quads: return "Quads: " + number;
    case LabelId::Score: return number;
    case LabelId::Spec: return Bytes(specialName(value));
    case LabelId::Level: return "Level: " + number;
    case LabelId::ActiveLevel: return "Active Level: " + number;
    }
    // Reached only for a label value outside the listed ones.
    return number;
}

} // namespace kalvon
