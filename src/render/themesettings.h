#pragma once
// The options the theme browser reads and writes: the theme in use (the theme box, whose path
// the settings file stores) and the choice of game music. The options page implements it over
// the options model; tests record the calls.

#include <filesystem>

namespace kalvon {

// The music options as the browser reads them, once per load of the game music.
struct ThemeMusicChoice {
    bool themeMusic = false; // "Use Theme Music" (chkThemeMusic) is on
    std::filesystem::path musicFile; // the music file box (txtMidi)
};

class ThemeSettings {
public:
    virtual ~ThemeSettings() = default;
    // The theme in use: stored as its option and shown in the theme box (txtTheme).
    virtual void setThemeBoxText(const std::filesystem::path& path) = 0;
    virtual ThemeMusicChoice musicChoice() const = 0;
};

} // namespace kalvon
