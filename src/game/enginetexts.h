#pragma once
// The texts the player reads for what the engine reports: the fields page's labels from their
// numbers. The engine composes no text; the window words its reports with these.

#include "common/bytes.h"
#include "engine/engineports.h"

#include <cstdint>

namespace kalvon {

// A label's text for its value: "Lines: N", "Quads: N", "Level: N", "Active Level: N", the score
// in decimal, and for the special at hand its name in brackets, "(None)" for none and nothing
// for a code that names no special.
Bytes labelText(LabelId label, int64_t value);

} // namespace kalvon
