#pragma once
// What the options page's boxes do to the running program (OptionsEffects) over its real parts:
// the field and LED drawing, the opponents' boards, the windows' stay-on-top state and the tray
// icon. The display options, the engine's options and the trail are the game side's.

#include "window/options/optionspage.h"

#include <functional>

class QWidget;

namespace kalvon {

class FieldDrawing;
class OpponentBoardDrawing;
class SideWindowDrawing;
struct Options;

struct OptionsEffectsParts {
    const Options& options;
    FieldDrawing& fields;
    SideWindowDrawing& sideWindows;
    OpponentBoardDrawing& boards;
    QWidget& mainWindow;
    QWidget& highScoreWindow;
    // The tray icon shown or hidden by the option's value.
    std::function<void(int value)> applyTrayOption;
};

class ProgramOptionsEffects final : public OptionsEffects {
public:
    explicit ProgramOptionsEffects(const OptionsEffectsParts& parts);

    void redrawAllFields() override;
    void showHeightLeds(bool shown) override;
    void applyStayOnTop() override;
    void applyTrayIcon() override;

private:
    OptionsEffectsParts m;
};

} // namespace kalvon
