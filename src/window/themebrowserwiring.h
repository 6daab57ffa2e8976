#pragma once
// The theme browser over the real program: the music, the TNP import and the opponents'
// boards. It also connects the controls: the themes page's
// buttons, animation boxes and preview timer, and the options page's theme Browse and
// Previewer buttons.

#include "render/themebrowser.h"

#include <filesystem>
#include <functional>

namespace kalvon {

class GameRenderer;
class GameSide;
class InternetPlay;
class MainWindow;
class ThemePreview;
struct Options;
struct PreviewPictures;

struct ThemeBrowserWiringParts {
    MainWindow& window;
    GameSide& game;
    Options& options;
    InternetPlay& internet;
    std::function<void(BytesView path)> importTnpTheme;
};

class ThemeBrowserWiring final : public ThemeBrowserWindow {
public:
    explicit ThemeBrowserWiring(ThemeBrowserWiringParts parts);

    // The controls call the browser, the preview and the renderer's preview animations.
    void connectControls(
        ThemeBrowser& browser, ThemePreview& preview, PreviewPictures& pictures, GameRenderer& renderer);

    void LoadGameMusic(BytesView file) override;
    void importTnpTheme(BytesView path) override;
    void DrawNetPlayerFields() override;

private:
    ThemeBrowserWiringParts m;
};

} // namespace kalvon
