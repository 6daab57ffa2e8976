#pragma once
// The theme browser's program side (ThemeProgram) over the game side, the TNP import and internet
// play, with the music option that decides whether music loads at all. It also connects the
// controls: the themes page's buttons, animation boxes and preview timer, and the options page's
// theme Browse and Previewer buttons.

#include "render/themebrowser.h"

#include <functional>

class QPushButton;

namespace kalvon {

class GameAudio;
class GameRenderer;
class OpponentBoardDrawing;
class ThemePreview;
class ThemesPage;
struct Options;
struct PreviewPictures;

struct ThemeBrowserWiringParts {
    ThemesPage& page;
    // The options page's theme Browse and Previewer buttons, and the theme page shown.
    QPushButton& themeBrowseButton;
    QPushButton& previewButton;
    std::function<void()> showThemeScreen;
    GameAudio& audio;
    Options& options;
    OpponentBoardDrawing& boards;
    std::function<void(const std::filesystem::path& path)> importTnpTheme;
};

class ThemeBrowserWiring final : public ThemeProgram {
public:
    explicit ThemeBrowserWiring(ThemeBrowserWiringParts parts);

    // The controls call the browser, the preview and the renderer's preview animations.
    void connectControls(
        ThemeBrowser& browser, ThemePreview& preview, PreviewPictures& pictures, GameRenderer& renderer);

    void LoadGameMusic(const std::filesystem::path& file) override;
    void importTnpTheme(const std::filesystem::path& path) override;
    void DrawNetPlayerFields() override;

private:
    ThemeBrowserWiringParts m;
};

} // namespace kalvon
