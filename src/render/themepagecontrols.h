#pragma once
// The theme page's boxes and buttons as the theme browser sees them: what it reads of the page,
// once per button, and what it shows and switches there. The theme page implements it; tests
// record the calls.

#include "common/bytes.h"

#include <filesystem>
#include <optional>

namespace kalvon {

// What the page's boxes hold when a button is pressed.
struct ThemePageInputs {
    std::filesystem::path themeList; // the theme list's text (cboThemes), a name
    int chosenSound = -1; // the row chosen in the sound list (cmbSounds), -1 for none
};

// The description labels' texts (lblThemeTitle, lblThemeAuthor, lblThemeVersion, lblThemeType).
struct ThemeDescription {
    Bytes title, author, version, type;
};

// The page's switches to change, in this order; a switch left unset stays as it is.
struct ThemePageSwitches {
    // The four animation boxes a type-0 theme has nothing for (next piece, background, blocks,
    // internet background).
    std::optional<bool> previewBoxes{};
    std::optional<bool> generatePreview{}; // cmdGeneratePreview
    std::optional<bool> previewTimer{}; // tmrPreview running, every 10 ms
    std::optional<bool> testButtons{}; // the six animation test buttons
    std::optional<bool> explode{}; // cmdExplode alone
};

class ThemePageControls {
public:
    virtual ~ThemePageControls() = default;
    virtual ThemePageInputs themePageInputs() const = 0;
    virtual void setThemeListText(const std::filesystem::path& path) = 0;
    virtual void showThemeDescription(const ThemeDescription& description) = 0;
    virtual void switchThemePage(const ThemePageSwitches& switches) = 0;
};

} // namespace kalvon
