#pragma once
// What the engine asks of the program around it besides its ports (engine/engineports.h): the
// drawing interface, handed out, not forwarded. The game core implements it; tests plug in a
// recording fake.

#include "engine/enginedrawing.h"

namespace kalvon {

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The drawing of the fields and the windows beside them.
    virtual EngineDrawing& drawing() = 0;
};

} // namespace kalvon
