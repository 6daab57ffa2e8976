/*
 * Hands the engine whichever drawing setDrawing last set, else the no-op drawing.
 */
#include "game/coreenginehost.h"

namespace kalvon {

EngineDrawing& CoreEngineHost::drawing()
{
    return *m_drawing;
}

} // namespace kalvon
