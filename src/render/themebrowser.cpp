/*
 * Runs the theme page's buttons and the options page's theme Browse. Generate Preview loads a .kvx
 * into the preview theme and sounds, shows its description, rebuilds the preview pictures and
 * starts the timer and test buttons. Use This Theme and Browse make a file the current theme: a
 * .kvx goes through LoadTheme and the image rebuild, a .tnp through the TNP import. Each load
 * flushes the sound effects. `m_previewing` is set by a built preview and cleared by Use This
 * Theme; `explode` reads it again after its animation.
 */
#include "render/themebrowser.h"

#include "common/dialogs.h"
#include "common/paths.h"
#include "common/vbconv.h"
#include "engine/state.h"
#include "platform/soundeffects.h"
#include "render/gamerenderer.h"
#include "render/loadingscreen.h"
#include "render/themeimages.h"
#include "render/themeimagesrebuild.h"
#include "render/themeloader.h"
#include "render/themepagecontrols.h"
#include "render/themepages.h"
#include "render/themepaths.h"
#include "render/themepreview.h"
#include "render/themerecord.h"
#include "render/themesettings.h"

#include <array>

namespace kalvon {

namespace {

// The field number handed to GenerateThemePreview.
constexpr int kPreviewField = 3;
// useTheme refuses shorter paths before checking their type: "a.kvx" (5 characters) passes, "x.kv"
// (4) gets the error.
constexpr size_t kShortestThemePath = 5;

// The file the theme list names: a path listed or chosen in a dialog is the file it names; a name
// typed there is the theme setting's (themeFilePath), kept as typed when it names no file here.
std::filesystem::path themeListFile(
    const std::filesystem::path& text, const std::filesystem::path& programDir)
{
    std::filesystem::path file = themeFilePath(text, programDir);
    // themeFilePath returns an empty path when it finds no file, so the text itself is used then.
    return file.empty() ? text : file;
}

constexpr char kUnsupported[] = "File is not a supported format!";
constexpr char kKvxFilter[] = "Kalvon Theme File (*.KVX)|*.KVX|";
constexpr char kThemeFilter[] = "Kalvon Theme File (*.KVX)|*.KVX|TNP Theme File (*.TNP)|*.TNP|";

// The sound list's rows: Start Game, Lose Game, Win Game, Clear Line, Quad, Drop Block, Rotate
// Block, Explosion, Chat Message, GUI Click, Holy Shield.
constexpr std::array<SoundSlot, 11> kSoundRows = { SoundSlot::StartGame, SoundSlot::Lose, SoundSlot::Win,
    SoundSlot::LineClear, SoundSlot::Quad, SoundSlot::Drop, SoundSlot::Rotate, SoundSlot::Explode,
    SoundSlot::Chat, SoundSlot::Click, SoundSlot::HolyShield };

} // namespace

ThemeFileType themeFileType(const std::filesystem::path& file)
{
    // Only the last three bytes count, lowercased, and no dot is required: "Theme.KVX" and
    // "abckvx" are both Kvx.
    const BytesView path = file.native();
    if (path.size() < 3)
        return ThemeFileType::Unsupported;
    const Bytes type = toLower(path.substr(path.size() - 3));
    if (type == "kvx")
        return ThemeFileType::Kvx;
    if (type == "tnp")
        return ThemeFileType::Tnp;
    return ThemeFileType::Unsupported;
}

std::optional<size_t> previewSoundSlot(int row)
{
    // Row -1 (nothing chosen) and rows 11 and up give nothing; row 4 gives the slot number of
    // SoundSlot::Quad.
    if (row < 0 || size_t(row) >= kSoundRows.size())
        return std::nullopt;
    return size_t(kSoundRows[size_t(row)]);
}

ThemeBrowser::ThemeBrowser(const ThemeBrowserParts& parts)
    : m(parts)
{
}

void ThemeBrowser::unsupported()
{
    m.dialogs.messageBox(kUnsupported, "Error", MessageIcon::Critical);
}

void ThemeBrowser::closeLoadingWindow()
{
    // Closing is skipped when the window is not shown.
    if (m.loading.loadingVisible())
        m.loading.closeLoading();
}

void ThemeBrowser::browsePreview()
{
    FileDialogRequest request;
    request.filter = kKvxFilter;
    request.initialDir = paths::themeDialogStart(m.folders.programDir);
    if (const std::optional<std::filesystem::path> file = m.dialogs.openFile(request))
        m.page.setThemeListText(*file);
}

void ThemeBrowser::generatePreview()
{
    const std::filesystem::path path = m.page.themePageInputs().themeList;
    // Only a .kvx can be previewed; a .tnp gets the unsupported message too.
    if (themeFileType(path) != ThemeFileType::Kvx) {
        unsupported();
        return;
    }
    Themes& themes = m.themes;
    ThemeLoading loading{ themes, m.dialogs, m.themeWindow, m.folders };
    // Its archive is unpacked under the temp folder's "preview" sub-folder. LoadTheme still writes
    // the interface keys into the current theme.
    LoadTheme(loading, themeListFile(path, m.folders.programDir), themes.PreviewTheme, themes.PreviewSounds,
        "preview\\");
    // Called after each LoadTheme, because the files the effects played from may have been
    // replaced.
    m.effects.flush();

    const ThemeRecord& theme = themes.PreviewTheme;
    m.page.showThemeDescription({ "Theme Name: " + theme.name, "Theme Author: " + theme.developer,
        "Theme Version: " + theme.version, "Theme Type: " + vb::formatInt(theme.themetype) });
    // The preview boxes are shown only for a theme type other than 0, and the Generate button
    // stays off while the preview is built.
    m.page.switchThemePage({ .previewBoxes = theme.themetype != 0, .generatePreview = false });

    // The caption shows the build until it is set back to the program caption below.
    m.pages.setCaption(m.pages.captionText() + " - Generating Preview");
    // The timer is stopped before the old pictures are unloaded and is started again only once the
    // new ones are drawn.
    m.page.switchThemePage({ .previewTimer = false });
    // The new pictures replace the old ones whole; a test animation still drawing from the old
    // ones sees them go and stops.
    m.preview.unloadPreview();
    m.preview.loadpreview(m.themeWindow, m.folders.programDir);
    m.pages.setCaption(m.programCaption);
    m.preview.GenerateThemePreview(kPreviewField);
    // The two windows show their still frames at once, not only once their boxes animate them.
    m.preview.DrawNextPieceBackground();
    m.preview.DrawSpecialWindowBackground();

    m.page.switchThemePage({ .generatePreview = true, .previewTimer = true, .testButtons = true });
    m_previewing = true;
}

void ThemeBrowser::useTheme()
{
    const std::filesystem::path path = m.page.themePageInputs().themeList;
    // The theme box takes the path even when it is refused below.
    m.settings.setThemeBoxText(path);
    if (path.native().size() < kShortestThemePath) {
        m.dialogs.messageBox("Cannot Load This Theme File", "Error", MessageIcon::Critical);
        return;
    }
    switch (themeFileType(path)) {
    case ThemeFileType::Kvx: {
        // The old sheets are released before the load, and loadimages builds them again
        // afterwards.
        FreeAllImages(m.images);
        ThemeLoading loading{ m.themes, m.dialogs, m.themeWindow, m.folders };
        LoadTheme(loading, themeListFile(path, m.folders.programDir), m.themes.CurrentTheme,
            m.themes.ThemeSounds, "");
        m.effects.flush();
        m.rebuild.loadimages();
        m.pages.ShowThemeScreen();
        break;
    }
    case ThemeFileType::Tnp: m.program.importTnpTheme(themeListFile(path, m.folders.programDir)); break;
    // An unsupported file returns here, leaving the music, the preview and the pages as they were.
    case ThemeFileType::Unsupported: unsupported(); return;
    }
    // Reloaded after either kind of load, since the theme music may have changed.
    loadGameMusic();

    // The preview ends.
    m.page.switchThemePage({ .previewTimer = false, .testButtons = false });
    m_previewing = false;
    m.preview.unloadPreview();
    closeLoadingWindow();

    // The fields page is shown before the redraws, so they draw onto it.
    m.pages.ShowFieldScreen();
    m.renderer.DrawField(1);
    m.renderer.DrawField(2);
    redrawNetFields();
}

void ThemeBrowser::playSound()
{
    const std::optional<size_t> slot = previewSoundSlot(m.page.themePageInputs().chosenSound);
    if (!slot)
        return;
    // A sound the preview theme does not name, or one that names no file, plays nothing.
    const std::filesystem::path file = themeFilePath(m.themes.PreviewSounds[*slot], m.folders.programDir);
    if (!file.empty())
        m.effects.play(file);
}

void ThemeBrowser::explode()
{
    // The explosion is refused while the preview's doors are shut.
    if (!m.preview.fieldDoorsOpen())
        return;
    // The button stays off for the whole PreviewExplode call.
    m.page.switchThemePage({ .explode = false });
    m.renderer.PreviewExplode();
    // Use This Theme, pressed while the explosion ran, ended the preview and its tests.
    if (m_previewing)
        m.page.switchThemePage({ .explode = true });
}

void ThemeBrowser::browseTheme()
{
    FileDialogRequest request;
    request.filter = kThemeFilter;
    request.initialDir = paths::themeDialogStart(m.folders.programDir);
    const std::optional<std::filesystem::path> chosen = m.dialogs.openFile(request);
    // A cancelled dialog changes nothing.
    if (!chosen)
        return;
    const std::filesystem::path& file = *chosen;
    switch (themeFileType(file)) {
    case ThemeFileType::Tnp:
        // Named first: a conversion that the import goes on to makes the new theme file the theme.
        m.settings.setThemeBoxText(file);
        m.program.importTnpTheme(file);
        break;
    case ThemeFileType::Kvx: {
        ThemeLoading loading{ m.themes, m.dialogs, m.themeWindow, m.folders };
        LoadTheme(loading, file, m.themes.CurrentTheme, m.themes.ThemeSounds, "");
        m.effects.flush();
        // The loading window is visible while the sheets are freed and rebuilt, and closed after.
        m.loading.showLoading();
        FreeAllImages(m.images);
        m.rebuild.loadimages();
        closeLoadingWindow();
        m.pages.ShowOptionsScreen();
        // A .kvx is named in the theme box only after it has loaded.
        m.settings.setThemeBoxText(file);
        break;
    }
    case ThemeFileType::Unsupported: unsupported(); return;
    }
    // Unlike useTheme, this also redraws both next-piece windows.
    musicAndRedraw(true);
}

void ThemeBrowser::musicAndRedraw(bool nextPieces)
{
    loadGameMusic();
    if (nextPieces) {
        m.renderer.DrawNextPiece(1);
        m.renderer.DrawNextPiece(2);
    }
    m.renderer.DrawField(1);
    m.renderer.DrawField(2);
    redrawNetFields();
}

void ThemeBrowser::loadGameMusic()
{
    const ThemeMusicChoice music = m.settings.musicChoice();
    // The theme's own music when the theme-music option is on; otherwise the music file from the
    // options.
    m.program.LoadGameMusic(music.themeMusic ? m.themes.ThemeMusic : music.musicFile);
}

void ThemeBrowser::redrawNetFields()
{
    // Opponents' boards exist only in internet play.
    if (m.state.GameMode == GameMode::Internet)
        m.program.DrawNetPlayerFields();
}

} // namespace kalvon
