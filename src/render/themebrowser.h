#pragma once
// The theme browser: what the buttons of the theme page (and the options page's theme Browse
// button) do. It chooses which theme file goes where: Generate Preview loads the chosen .kvx
// into the preview theme (its archive into the "preview\" folder) and builds and starts the
// preview; Use This Theme makes the chosen theme the current one (a .kvx through the theme
// loader and the image rebuild, a .tnp through the TNP import) and ends the preview; the options
// page's Browse loads a chosen file as the current theme at once. Both end by loading the game
// music again and redrawing the fields. Of the animation tests only the explosion has a rule
// here; the others start the renderer's preview animations directly.
//
// It reaches what it works on through one role each: the theme page's controls
// (ThemePageControls), the theme in use and the music options (ThemeSettings), the main window's
// caption and pages (ThemePages), the loading window (LoadingScreen), the image rebuild
// (ThemeImagesRebuild), the sound effects (SoundEffects) and the program's music, TNP import and
// opponents' boards (ThemeProgram). Messages and file dialogs go through Dialogs, the loads
// through LoadTheme with the current theme window (ThemeWindow).

#include "common/bytes.h"
#include "render/themeresources.h"

#include <filesystem>
#include <optional>

namespace kalvon {

class Dialogs;
class GameRenderer;
class LoadingScreen;
class SoundEffects;
class ThemeImagesRebuild;
class ThemePageControls;
class ThemePages;
class ThemePreview;
class ThemeSettings;
class ThemeWindow;
struct EngineState;
struct ThemeImages;
struct Themes;

// The type of a theme path: its last three characters in any case.
enum class ThemeFileType { Kvx, Tnp, Unsupported };
ThemeFileType themeFileType(const std::filesystem::path& path);

// The theme sound a row of the theme page's sound list plays (0 "Start Game" .. 10 "Holy
// Shield"); nothing for no row (-1) or a row past the list.
std::optional<size_t> previewSoundSlot(int row);

// What the program does for the theme browser beyond the theme's files and the window: the game
// music loaded again, a TNP theme imported, the opponents' boards redrawn. The wiring implements
// it over the game side, the TNP import and internet play; tests record the calls.
class ThemeProgram {
public:
    virtual ~ThemeProgram() = default;
    // LoadGameMusic: the music loaded when music is on.
    virtual void LoadGameMusic(const std::filesystem::path& file) = 0;
    // ImportTnpTheme of a .tnp path; a conversion it leads to names the new file in the theme
    // box.
    virtual void importTnpTheme(const std::filesystem::path& path) = 0;
    // The five opponents' boards redrawn (internet play).
    virtual void DrawNetPlayerFields() = 0;
};

struct ThemeBrowserParts {
    Themes& themes;
    ThemeImages& images;
    Dialogs& dialogs;
    ThemeWindow& themeWindow; // the options page's animation boxes, the loading window's label
    ThemeFolders folders;
    const EngineState& state; // the game mode
    GameRenderer& renderer;
    ThemePreview& preview;
    ThemePageControls& page;
    ThemeSettings& settings; // the options page's theme box and music options
    ThemePages& pages; // the main window's caption and pages
    LoadingScreen& loading;
    ThemeImagesRebuild& rebuild; // the current theme's sheets and the skin
    // The preview's sounds, played at once whether or not sounds are switched on; forgotten
    // whenever a theme's files are replaced.
    SoundEffects& effects;
    ThemeProgram& program;
    Bytes programCaption; // "Kalvon v" and the version
};

class ThemeBrowser {
public:
    explicit ThemeBrowser(const ThemeBrowserParts& parts);

    // cmdBrowsePreview: a .kvx chosen in the file dialog becomes the theme list's text. Both
    // Browse dialogs start where the theme dialogs do (paths::themeDialogStart).
    void browsePreview();
    // cmdGeneratePreview: the theme list's .kvx loaded as the preview theme, its description
    // shown, the preview built and drawn, its timer and test buttons started.
    void generatePreview();
    // cmdUseTheme: the theme list's file made the current theme, the preview ended, the
    // fields page shown.
    void useTheme();
    // cmdPlaySound: the preview theme's sound of the sound list's row.
    void playSound();
    // cmdExplode: the preview's explosion, behind open doors only, its button off while it runs.
    void explode();
    // The options page's cmdThemeBrowse: a .kvx or .tnp chosen in the file dialog becomes the
    // current theme at once (a TNP theme that is then converted: the converted file).
    void browseTheme();

    // A preview is built and its tests can be used.
    bool previewing() const { return m_previewing; }

private:
    void unsupported();
    // The loading window closed if it is shown.
    void closeLoadingWindow();
    // Music again, then the local fields (with their next-piece windows first when asked) and
    // in internet play the opponents' boards.
    void musicAndRedraw(bool nextPieces);
    void loadGameMusic();
    void redrawNetFields();

    ThemeBrowserParts m;
    bool m_previewing = false;
};

} // namespace kalvon
