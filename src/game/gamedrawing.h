#pragma once
// The drawing the game tick and the session call, in its three roles: the renderer's, which the
// program makes after the core and wires once it is made (GameCore::drawWith). Until then
// nothing is drawn.

#include "engine/enginedrawing.h"

namespace kalvon {

class GameDrawing {
public:
    void wire(FieldDrawing& field, SideWindowDrawing& sideWindows, AnimationDrawing& animations)
    {
        m_field = &field;
        m_sideWindows = &sideWindows;
        m_animations = &animations;
    }
    FieldDrawing& field() const { return *m_field; }
    SideWindowDrawing& sideWindows() const { return *m_sideWindows; }
    AnimationDrawing& animations() const { return *m_animations; }

private:
    NoDrawing m_none;
    FieldDrawing* m_field = &m_none;
    SideWindowDrawing* m_sideWindows = &m_none;
    AnimationDrawing* m_animations = &m_none;
};

} // namespace kalvon
