/*
 * Brings the program up and takes it down in a fixed order, with a phase (New, Loading, Loaded,
 * Unloading) and an end request deciding what each shut-down may do. load runs startupimages,
 * loadimages and SetGameOptions in turn. It lets events run between steps through step(), so an
 * end can arrive mid-load; stopIfEndedFromOutside checks at those points and closes down writing
 * nothing. unload and unloadFromOutside both lead to closeDown, and the settings and ban list are
 * written only after a full load. The ThemeWindow overrides let theme loading report its files on
 * the loading screen.
 */
#include "window/mainform.h"

#include "common/atomicfile.h"
#include "common/dialogs.h"
#include "common/eventpump.h"
#include "common/themefile/resourcepath.h"
#include "engine/store/scoresfile.h"
#include "engine/store/settingsfile.h"
#include "game/gameside.h"
#include "game/gametick.h"
#include "game/highscores.h"
#include "net/banlist.h"
#include "net/clientrequests.h"
#include "platform/windowutils.h"
#include "render/loadingscreen.h"
#include "render/sheetloaders.h"
#include "render/themeimages.h"
#include "render/themeloader.h"
#include "render/themepaths.h"
#include "render/windowskin.h"
#include "window/mainwindow.h"
#include "window/options/optionspage.h"
#include "window/trayicon.h"

#include <QWindow>
#include <cstdio>

namespace kalvon {

std::filesystem::path configuredThemePath(
    const std::filesystem::path& theme, const std::filesystem::path& programDir)
{
    std::filesystem::path file = themeFilePath(theme, programDir);
    // An empty result means the stored name maps to no file here, so the name itself is kept for
    // the error box.
    return file.empty() ? theme : file;
}

bool MainForm::sameFile(const std::filesystem::path& a, const std::filesystem::path& b) const
{
    std::error_code ignored; // a path that names no file is not the same file
    // With the error_code overload, a path that does not exist gives false instead of an
    // exception.
    return std::filesystem::equivalent(a, b, ignored);
}

MainForm::MainForm(const MainFormParts& parts)
    : m_parts(parts)
{
}

void MainForm::step(const TextWithNames& text)
{
    m_parts.loading.setFileText(text);
    // Yield lets events run; this is where a close or an end from outside reaches the form during
    // the load.
    m_parts.pump.Yield();
}

// --- load ---

void MainForm::load()
{
    // Only the first call loads; any later call returns at once.
    if (m_phase != Phase::New)
        return;
    m_phase = Phase::Loading;
    m_parts.loading.showLoading();
    m_parts.window.show();
    m_parts.loading.setFileText(kFirstLoadingStep);
    m_parts.pump.Yield();
    if (stopIfEndedFromOutside())
        return;
    m_parts.window.SetupMenuButtons();

    // The bar runs 0, 20, 30, then 40 to 65 inside startupimages and loadimages, then 70, 80, 90
    // and 100.
    m_parts.loading.setProgress(0);
    m_parts.startup.KalvonGenerateFontTable();
    m_parts.loading.setProgress(20);
    LoadingSetText();
    m_parts.loading.setProgress(30);
    ResetGraphicsState(m_parts.images);
    startupimages();
    if (stopIfEndedFromOutside())
        return;
    m_parts.loading.setProgress(70);
    m_parts.startup.GenerateTrail();
    m_parts.loading.setProgress(80);
    m_parts.window.SetupMenuButtons();
    m_parts.loading.setProgress(90);
    SetGameOptions();
    if (stopIfEndedFromOutside())
        return;
    m_parts.loading.setProgress(100);

    m_parts.loading.closeLoading();
    m_parts.window.menuBar().PaintToolbarButtons();
    m_parts.window.ShowFieldScreen();
    m_parts.tray.applyOption(m_parts.options.general.taskbarIcon);
    CreateBackBuffer(m_parts.images);
    ClearTopmost(m_parts.window.windowHandle());
    ApplyStayOnTop(m_parts.window.windowHandle(), m_parts.options.general.stayOnTop);
    m_phase = Phase::Loaded;
    // An end asked past the load's last step finds every file read: the usual unload.
    if (m_end != EndRequest::None)
        unload();
}

bool MainForm::stopIfEndedFromOutside()
{
    if (!endedFromOutside())
        return false;
    // Set before closeDown, so an unload asked while it runs returns at once.
    m_phase = Phase::Unloading;
    closeDown(StoredFiles::Untouched);
    return true;
}

void MainForm::startupimages()
{
    step("Loading Options");
    if (endedFromOutside())
        return;
    // A save killed mid-way leaves its temporary file beside the file it was replacing.
    for (const std::filesystem::path& file :
        { m_parts.settingsFile, m_parts.scores.file(), m_parts.banListFile })
        removeStaleTemporaries(file);
    LoadSettings(m_parts.settingsFile, m_parts.options);
    m_parts.window.optionsPage().showOptionValues();
    m_parts.startup.setGameMode(m_parts.options.general.gameMode);

    // The default theme is always read first, into the current theme and its sounds. A configured
    // .kvx is then read into the same records over it.
    const std::filesystem::path defaultTheme = m_parts.folders.programDir / "data" / "default.kvx";
    step("Loading " + TextWithNames::name(defaultTheme));
    ThemeLoading loading{ m_parts.themes, m_parts.dialogs, *this, m_parts.folders };
    Themes& themes = m_parts.themes;
    LoadTheme(loading, defaultTheme, themes.CurrentTheme, themes.ThemeSounds, "");
    if (endedFromOutside())
        return;
    m_parts.window.menuBar().PaintToolbarButtons();

    const std::filesystem::path& theme = m_parts.options.general.theme;
    const std::filesystem::path path = configuredThemePath(theme, m_parts.folders.programDir);
    const BytesView text = theme.native();
    // The last three bytes, lowercased: "Ice.TNP" gives "tnp". A name shorter than three bytes is
    // taken whole, so "ab" matches neither branch and reaches the error box.
    const Bytes extension = toLower(text.substr(text.size() < 3 ? 0 : text.size() - 3));
    if (extension == "tnp") {
        // With no import set, a .tnp setting leaves the default theme's pictures in use.
        loadimages();
        if (m_importTnpTheme && !endedFromOutside())
            m_importTnpTheme(path);
    } else if (extension == "kvx") {
        if (!sameFile(path, defaultTheme))
            LoadTheme(loading, path, themes.CurrentTheme, themes.ThemeSounds, "");
        if (endedFromOutside())
            return;
        // 40 marks the themes as read, before their pictures are built.
        m_parts.loading.setProgress(40);
        loadimages();
    } else {
        // Any other extension: the box names the setting, then the default theme's pictures are
        // built so the window still gets its skin.
        m_parts.dialogs.messageBox(
            "Could Not Load " + TextWithNames::name(theme), "Error", MessageIcon::Critical);
        if (endedFromOutside())
            return;
        loadimages();
    }
}

void MainForm::loadimages()
{
    SheetLoading sheets{ m_parts.images, m_parts.themes.CurrentTheme, m_parts.images.frames, *this,
        m_parts.folders.programDir };
    // The steps move the bar 45, 50, 60; it was at 40 (or 30 on the .tnp and error paths) and goes
    // to 65 below.
    BuildThemeImages(sheets, [this](ThemeImagesStep reached) {
        switch (reached) {
        case ThemeImagesStep::DoorsLoaded: m_parts.loading.setProgress(45); break;
        case ThemeImagesStep::MiscLoaded: m_parts.loading.setProgress(50); break;
        case ThemeImagesStep::BlocksLoaded: m_parts.loading.setProgress(60); break;
        }
    });
    // During a rebuild after a theme change the loading window is hidden, so no text is shown and
    // no events run here.
    if (m_parts.loading.loadingVisible())
        step("Loading GUI");
    m_parts.loading.setProgress(65);
    DrawInterface();
}

void MainForm::DrawInterface()
{
    SheetLoading sheets{ m_parts.images, m_parts.themes.CurrentTheme, m_parts.images.frames, *this,
        m_parts.folders.programDir };
    // The qualified name calls the free function; unqualified it would name this member and
    // recurse.
    kalvon::DrawInterface(m_parts.skin, sheets);
    m_parts.window.ApplyThemeLabelColors(m_parts.themes.ThemeColors);
    m_parts.window.showSkin();
}

void MainForm::LoadingSetText()
{
    MainWindow& window = m_parts.window;
    window.showStartupTexts(kProgramVersion);
    window.resize(kWindowWidth, kWindowHeight);
    // The window starts offline: ShowConnectScreen shows the connect controls only while offline.
    window.setOffline(true);
}

void MainForm::SetGameOptions()
{
    m_parts.images.frames.background.restart(m_parts.themes.CurrentTheme.background);
    m_parts.highScores.setTable(m_parts.scores.load());
    m_parts.startup.resetGameOptions();

    m_parts.window.optionsPage().SetupControls();
    m_parts.window.setCaption(kProgramCaption);
    const GameMode mode = m_parts.window.gameFlags().mode;
    // The mode's value minus one is the choice's row: a mode of value 1 picks row 0.
    m_parts.modes.gameModeChosen(static_cast<int>(mode) - 1);
    m_parts.window.showSidePanels(mode);

    step("Loading Music");
    if (endedFromOutside())
        return;
    // awaitSound returns false without waiting when an end was already asked.
    m_parts.audio.InitSound();
    // A program that did not say whether its device opened will not load a music in time either:
    // its music is not waited for.
    const bool deviceAnswered = awaitSound();
    if (endedFromOutside())
        return;
    const SoundSettings& sound = m_parts.options.sound;
    // Only a value of 1 turns on the music and the theme's music; any other value plays nothing or
    // the last music.
    if (sound.playMusic == 1) {
        m_parts.audio.LoadGameMusic(sound.useThemeMusic == 1 ? m_parts.themes.ThemeMusic : sound.lastMusic);
        // The second wait runs only if the device answered the first.
        if (deviceAnswered)
            awaitSound();
        if (endedFromOutside())
            return;
    }
    m_parts.bans.LoadBanList(m_parts.banListFile);
    step("Loading Complete!");
}

bool MainForm::awaitSound()
{
    // The predicate ends the wait as soon as an end is asked while the wait lets events run.
    return m_end == EndRequest::None
        && m_parts.audio.awaitAnswer([this] { return m_end != EndRequest::None; });
}

// --- unload ---

void MainForm::unloadFromOutside()
{
    // Remembered before anything else, so a load that is running sees it at its next check point.
    m_end = EndRequest::FromOutside;
    // Nobody may be there to answer a box: the one open now closes, and no later one waits (the
    // loss of the music, told while the quit message's wait lets events run, kept the program
    // from ending).
    m_parts.dialogs.abandonBoxes();
    // During the load, it stops at its next step.
    if (m_phase != Phase::Loading)
        unload();
}

void MainForm::unload()
{
    // A second request, e.g. a second close click during the quit message's wait, returns here.
    if (m_phase == Phase::Unloading)
        return;
    // Written now, the files would lose what the load has not read yet.
    if (m_phase == Phase::Loading) {
        // A user request keeps an earlier end from outside as it is; load() calls unload at its
        // end when either was asked.
        if (m_end == EndRequest::None)
            m_end = EndRequest::User;
        return;
    }
    const bool loaded = m_phase == Phase::Loaded;
    m_phase = Phase::Unloading;
    // From New nothing was opened or read, so only the end runs.
    if (!loaded) {
        if (m_endProcess)
            m_endProcess();
        return;
    }
    const GameMode mode = m_parts.window.gameFlags().mode;
    // Only a connected internet client sends the quit message; the 100 ms wait lets events run, so
    // a repeated request may arrive and is turned away above.
    if (mode == GameMode::Internet && m_parts.client.Connected()) {
        unloadStep("quit message");
        m_parts.client.leaveServer();
        m_parts.pump.Wait(100);
    }
    closeDown(StoredFiles::Written);
}

// Timers stop and music ends before the pictures are freed. The files are written before the bot
// is unlinked and the sound is closed, and the end process is the last call.
void MainForm::closeDown(StoredFiles files)
{
    unloadStep("timers, tray and music");
    m_parts.shutdown.stopTimers();
    m_parts.tray.remove();
    m_parts.audio.StopGameMusic();
    unloadStep("pictures");
    FreeBackBuffer(m_parts.images);
    FreeAllImages(m_parts.images);
    if (files == StoredFiles::Written) {
        unloadStep("stored files");
        writeStoredFiles();
    }
    unloadStep("bot");
    m_parts.bot.BotUnlink();
    unloadStep("sound");
    m_parts.audio.CloseSound();
    unloadStep("end process");
    if (m_endProcess)
        m_endProcess();
}

void MainForm::unloadStep(const char* step)
{
    if (m_unloadSteps)
        m_unloadSteps(step);
}

void MainForm::writeStoredFiles()
{
    // The mode shown in the window is copied into the settings so the next start opens in it.
    m_parts.options.general.gameMode = m_parts.window.gameFlags().mode;
    // A file that cannot be written is reported, and the shut-down goes on. Ended from outside,
    // the report goes to standard error: a box would keep the program waiting for nobody.
    const auto saveFailed = [this](const TextWithNames& text) {
        if (m_end == EndRequest::FromOutside) {
            const std::string bytes = text.bytes();
            std::fprintf(stderr, "%s\n", bytes.c_str());
        } else {
            m_parts.dialogs.messageBox(text, "Error", MessageIcon::Critical);
        }
    };
    // scores.ini is not among them: only a new entry writes it (HighScores), so a file that
    // did not load stays as it is.
    if (!SaveSettings(m_parts.settingsFile, m_parts.options))
        saveFailed("Could not save the settings to " + TextWithNames::name(m_parts.settingsFile) + "!");
    // The ban list is tried even when the settings failed; each failure gets its own report.
    if (m_parts.bans.SaveBanList(m_parts.banListFile).failed())
        saveFailed("Could not save the ban list to " + TextWithNames::name(m_parts.banListFile) + "!");
}

// --- ThemeWindow ---

void MainForm::setAnimationBoxEnabled(AnimationBox box, bool enabled)
{
    m_parts.window.optionsPage().setAnimationBoxEnabled(box, enabled);
}

void MainForm::showLoadingFile(const std::filesystem::path& path)
{
    // Shown only while the loading window is up, so later theme loads show no file names.
    if (m_parts.loading.loadingVisible())
        step(TextWithNames::name(path));
}

} // namespace kalvon
