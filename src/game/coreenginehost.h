#pragma once
// The game core's side of the engine: the drawing it hands out is the renderer's.

#include "engine/enginehost.h"

namespace kalvon {

class CoreEngineHost final : public EngineHost {
public:
    // The renderer reads the engine the host belongs to, so it is made afterwards and handed in
    // here; until then nothing is drawn.
    void setDrawing(EngineDrawing& drawing) { m_drawing = &drawing; }
    EngineDrawing& drawing() override;

private:
    NoDrawing m_noDrawing;
    EngineDrawing* m_drawing = &m_noDrawing;
};

} // namespace kalvon
