#pragma once
// The main window's life: its load handler brings the program up in a fixed order while the
// loading window shows the step and a progress bar (settings, the default theme and then the
// configured one, the theme's pictures and the skin, the game options, music and ban list), and
// its unload handler takes everything down, writes the settings and the ban list and ends the
// program. An end from outside during the load stops it and ends the program writing nothing.

#include "common/bytes.h"
#include "common/textwithnames.h"
#include "render/themeimagesrebuild.h"
#include "render/themeresources.h"
#include "render/themewindow.h"

#include <filesystem>
#include <functional>

namespace kalvon {

class BanList;
class Dialogs;
class EventPump;
class ClientSession;
class GameAudio;
class GameModeChoice;
class BotShutdown;
class GameShutdown;
class GameStartup;
class HighScores;
class LoadingScreen;
class MainWindow;
class ScoresFile;
class TrayIcon;
struct Options;
struct ThemeImages;
struct Themes;
struct WindowSkin;

// The file of the configured theme (txtTheme, `theme=` in kalvon.ini), resolved here, where the
// setting is read, as a stored name (themeFilePath): a full path this program wrote is the file
// it names; a relative name ("\data\default.kvx") lies below the program folder. A name that
// names no file of this system (a drive letter) stays as written, for the box that names it.
std::filesystem::path configuredThemePath(
    const std::filesystem::path& theme, const std::filesystem::path& programDir);

// Everything the load and unload handlers work on.
struct MainFormParts {
    Options& options;
    std::filesystem::path settingsFile;
    Themes& themes;
    ThemeImages& images;
    WindowSkin& skin;
    ThemeFolders folders; // the private temporary folder and the program folder
    Dialogs& dialogs;
    EventPump& pump;
    HighScores& highScores;
    ScoresFile& scores;
    BanList& bans;
    std::filesystem::path banListFile;
    MainWindow& window;
    LoadingScreen& loading;
    TrayIcon& tray;
    GameStartup& startup;
    GameModeChoice& modes;
    GameAudio& audio;
    GameShutdown& shutdown;
    BotShutdown& bot;
    // Internet play at shut-down: a connected client leaves its server.
    ClientSession& client;
};

class MainForm final : public ThemeWindow, public ThemeImagesRebuild {
public:
    explicit MainForm(const MainFormParts& parts);

    // The import of a configured TNP theme, run once the default theme's pictures are built.
    void setTnpImport(std::function<void(const std::filesystem::path& path)> import)
    {
        m_importTnpTheme = std::move(import);
    }
    // How the program ends once the unload handler is done (the application's exit).
    void setEndProcess(std::function<void()> end) { m_endProcess = std::move(end); }
    // Told the name of each step of the unload as it begins, and "end process" last: where the
    // time of an end goes (the exit benchmark).
    void setUnloadSteps(std::function<void(const char* step)> steps) { m_unloadSteps = std::move(steps); }

    // --- load ---
    // The program comes up: settings, themes, the skin, the game options, the first page.
    void load();
    void startupimages();
    // Rebuilds the current theme's pictures and composes the skin (also after a theme change).
    void loadimages() override;
    void LoadingSetText();
    // The load's last steps: the background's frame set back at its starting frame, the high
    // scores read, the game options set and the window laid out for the game mode, then the
    // music and the ban list.
    void SetGameOptions();
    // DrawInterface with the label colours: the skin composed from the theme and shown.
    void DrawInterface();

    // --- unload ---
    // Everything taken down, the settings and the ban list written, the program ended. Runs
    // once; a second request (a second click on the close box during the quit message's
    // wait) returns at once. Asked while the load runs, it waits for the load's end, since the
    // stored files are not all read yet; asked before the load, the program ends writing nothing.
    void unload();
    // The same asked from outside (a logout, a kill): a box open then closes unanswered and no
    // later one is shown, and a file that cannot be written is told on standard error, since
    // nobody may be there to close a box. Asked while the load runs, the load stops at once and
    // the program ends writing nothing, since the stored files are not all read (a logout waits
    // for no one).
    void unloadFromOutside();
    bool unloading() const { return m_phase == Phase::Unloading; }

    // --- ThemeWindow ---
    void setAnimationBoxEnabled(AnimationBox box, bool enabled) override;
    void showLoadingFile(const std::filesystem::path& path) override;

private:
    enum class StoredFiles { Written, Untouched };
    // The window's life: not loaded yet, loading, loaded, and unloading from its first step on
    // (a load stopped from outside unloads too).
    enum class Phase { New, Loading, Loaded, Unloading };
    // Who asked the program to end: nobody yet; the user during the load (the unload follows
    // the load); the system from outside (a quit signal: it stops a load that runs, and a file
    // the unload cannot write is told on standard error).
    enum class EndRequest { None, User, FromOutside };

    bool endedFromOutside() const { return m_end == EndRequest::FromOutside; }
    // When an end from outside came while the load let events run, the load stops: everything
    // is taken down, nothing written, the program ended. True then.
    bool stopIfEndedFromOutside();
    // The shut-down's steps after the quit message: timers, tray, music and pictures taken down,
    // the files written when asked, the bot and the sound closed, the program ended.
    void closeDown(StoredFiles files);
    void writeStoredFiles();
    // The audio program's answer (its device, the music) awaited, so that what it tells comes at
    // this step; an end asked, by the user or from outside, ends the wait at once. True when the
    // audio program answered.
    bool awaitSound();
    void unloadStep(const char* step);
    // Whether two theme paths name one file: the configured theme is most often the default
    // theme, which the load has just read and unpacked; reading it again would unpack the same
    // archive a second time and show any error it has twice.
    bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) const;
    void step(const TextWithNames& text);

    MainFormParts m_parts;
    std::function<void(const std::filesystem::path&)> m_importTnpTheme;
    std::function<void()> m_endProcess;
    std::function<void(const char*)> m_unloadSteps;
    Phase m_phase = Phase::New;
    EndRequest m_end = EndRequest::None;
};

} // namespace kalvon
