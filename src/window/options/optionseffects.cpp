/*
 * Carries out each options-page effect directly on the drawing objects, windows and tray callback
 * handed in through OptionsEffectsParts, reading current values from the shared Options.
 */
#include "window/options/optionseffects.h"

#include "engine/enginedrawing.h"
#include "engine/state.h"
#include "engine/store/options.h"
#include "platform/windowutils.h"
#include "render/boarddrawing.h"

#include <QWidget>

namespace kalvon {

ProgramOptionsEffects::ProgramOptionsEffects(const OptionsEffectsParts& parts)
    : m(parts)
{
}

void ProgramOptionsEffects::redrawAllFields()
{
    // Numbering starts at 1: local fields 1 to kLocalPlayers, then the opponents' boards 1 to
    // kInternetFields.
    for (int p = 1; p <= kLocalPlayers; ++p)
        m.fields.DrawField(p);
    for (int board = 1; board <= kInternetFields; ++board)
        m.boards.DrawNetPlayerField(board);
}

void ProgramOptionsEffects::showHeightLeds(bool shown)
{
    for (int p = 1; p <= kLocalPlayers; ++p) {
        if (shown)
            m.sideWindows.DrawHeightLed(p);
        else
            m.sideWindows.ClearHeightLed(p);
    }
}

void ProgramOptionsEffects::applyStayOnTop()
{
    ApplyStayOnTop(m.mainWindow.windowHandle(), m.options.general.stayOnTop);
    // Both windows take the same stayOnTop value.
    ApplyStayOnTop(m.highScoreWindow.windowHandle(), m.options.general.stayOnTop);
}

void ProgramOptionsEffects::applyTrayIcon()
{
    m.applyTrayOption(m.options.general.taskbarIcon);
}

} // namespace kalvon
