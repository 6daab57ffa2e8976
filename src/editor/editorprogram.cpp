/*
 * Builds the whole editor and wires it together. Parts holds the model, the services, the
 * commands, the previews, the binder, the windows and the preview timer in one block. Its members
 * are built in declaration order, so each reference handed to a later member already exists.
 * Services the caller leaves null are made here and owned by Parts. Control goes from start (the
 * splash) to openEditor when the splash is dismissed, and then to shutDown or endWithoutQuestion;
 * both of these reach end, and the ended flag makes end run only once.
 */
#include "editor/editorprogram.h"

#include "common/atomicfile.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/paths.h"
#include "editor/aboutwindow.h"
#include "editor/controlbinder.h"
#include "editor/editoraudio.h"
#include "editor/editorwindow.h"
#include "editor/model/animationpreview.h"
#include "editor/model/editorconfig.h"
#include "editor/model/editorstate.h"
#include "editor/model/filecommands.h"
#include "editor/model/newtheme.h"
#include "editor/model/soundtryout.h"
#include "editor/pagecontext.h"
#include "editor/previewpictures.h"
#include "editor/programinfo.h"
#include "editor/splashwindow.h"
#include "platform/picturefile.h"
#include "platform/qtext.h"
#include "platform/ui/qtdialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace kalvon::editor {

namespace {

// Adds the 16, 32 and 48 pixel icon images to one QIcon, so Qt can choose the size that fits each
// place it is drawn.
QIcon programIcon(const std::filesystem::path& imagesDir)
{
    QIcon icon;
    for (const char* size : { "16", "32", "48" })
        icon.addPixmap(
            QPixmap::fromImage(loadProgramImage(imagesDir / ("icon" + std::string(size) + ".png"))));
    return icon;
}

// Puts a window in the middle of its screen (no window manager does it under a bare X server).
void centre(QWidget& window)
{
    // The size is fixed first so rect() is final before centring. With a screen whose available
    // centre is (960,540) and a 400x300 window, whose rect centre is (199,149), the window moves
    // to (761,391). A window with no screen is not moved.
    window.adjustSize();
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

// Returns the supplied service when there is one. Otherwise it calls make, keeps the result in own
// and returns it, so the reference lasts as long as own does.
template <typename T>
T& given(T* service, std::unique_ptr<T>& own, const std::function<std::unique_ptr<T>()>& make)
{
    if (service)
        return *service;
    own = make();
    return *own;
}

} // namespace

struct EditorProgram::Parts {
    Parts(std::filesystem::path programFolder, std::filesystem::path temp, EditorServices services)
        : programDir(std::move(programFolder))
        , tempDir(std::move(temp))
        , imagesDir(programDir / "data" / "images")
        , dialogs(given<Dialogs>(services.dialogs, ownDialogs,
              [this] {
                  // Saving a theme replaces an existing file without asking, as Save As always did.
                  auto made = std::make_unique<QtDialogs>(nullptr, toQString(kProgramTitle),
                      std::function<void(bool)>(), QtDialogs::Overwrite::Replace);
                  // Recorded so the constructor can give this dialog helper the editing window as
                  // parent; it stays null when a caller supplied the dialogs.
                  qtDialogs = made.get();
                  return made;
              }))
        , clock(services.clock ? *services.clock : steadyClock)
        , sound(given<EditorSound>(services.sound, ownSound,
              [this, &services] {
                  // The sound plays in services.audioProgram when that path is set, and otherwise
                  // in the program that paths::audioProgramFor finds beside this executable.
                  return std::make_unique<EditorAudio>(dialogs, clock,
                      services.audioProgram.empty() ? paths::audioProgramFor(paths::executableDir())
                                                    : services.audioProgram);
              }))
        , openLink(services.openLink ? std::move(services.openLink)
                                     : std::function<void(const QString&)>(
                                         [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); }))
        , commands(state, dialogs, programDir, tempDir)
        , tryout(state, sound)
        , previews(state, dialogs, clock)
        , binder(state)
        , context{ state, binder, dialogs, previews, tryout, tempDir, imagesDir }
        , window(context, commands)
        , icon(programIcon(imagesDir))
    {
    }

    std::filesystem::path programDir;
    std::filesystem::path tempDir;
    std::filesystem::path imagesDir;
    EditorState state;
    std::unique_ptr<Dialogs> ownDialogs;
    // Set only when the dialogs were made here; it points into ownDialogs.
    QtDialogs* qtDialogs = nullptr;
    Dialogs& dialogs;
    SteadyClock steadyClock;
    // Refers to steadyClock unless a clock was supplied.
    const Clock& clock;
    std::unique_ptr<EditorSound> ownSound;
    EditorSound& sound;
    std::function<void(const QString&)> openLink;
    FileCommands commands;
    SoundTryout tryout;
    PreviewPictures previews;
    ControlBinder binder;
    PageContext context;
    EditorWindow window;
    QIcon icon;
    std::unique_ptr<SplashWindow> splash;
    // A guarded pointer: it becomes null once the About window is destroyed, so showAbout makes a
    // new one.
    QPointer<AboutWindow> about;
    QTimer previewTimer;
    SoundMixer mixer;
    // Empty until openEditor runs; configFile() computes the same path before then.
    std::filesystem::path configFile;
    std::function<void()> endProcess = [] { QCoreApplication::quit(); };
    Bytes startFile;
    bool opened = false;
    bool ended = false;
};

EditorProgram::EditorProgram(
    std::filesystem::path programDir, std::filesystem::path tempDir, EditorServices services)
    : m(std::make_unique<Parts>(std::move(programDir), std::move(tempDir), std::move(services)))
{
    // Only the program's own dialogs are parented here; a supplied Dialogs is left as it was
    // given.
    if (m->qtDialogs)
        m->qtDialogs->setParentWindow(&m->window);
    m->window.setWindowIcon(m->icon);
    // Closing the window runs shutDown, and a false result (the user kept the editor open) cancels
    // the close. Exit calls shutDown too and ignores its result.
    m->window.setCloseGuard([this] { return shutDown(); });
    QObject::connect(&m->window, &EditorWindow::exitChosen, &m->window, [this] { shutDown(); });
    QObject::connect(&m->window, &EditorWindow::aboutChosen, &m->window, [this] { showAbout(); });

    // One 1 ms timer serves the seven preview timers of the model: it runs while any of them does.
    m->previewTimer.setTimerType(Qt::PreciseTimer);
    m->previewTimer.setInterval(1);
    QObject::connect(&m->previewTimer, &QTimer::timeout, &m->window, [this] { m->previews.tickRunning(); });
    // Runs on each state change but acts only on Timer controls. The shared timer runs while any
    // preview part's timer is enabled, and it is never restarted once the program has ended.
    m->state.addListener([this](Control control) {
        if (!control.is<Timer>())
            return;
        bool running = false;
        for (const PreviewPart& part : previewParts())
            running = running || m->state.timerEnabled(part.timer);
        if (running && !m->ended)
            m->previewTimer.start();
        else
            m->previewTimer.stop();
    });
}

EditorProgram::~EditorProgram() = default;

void EditorProgram::start(Bytes themeFile)
{
    m->startFile = std::move(themeFile);
    m->splash = std::make_unique<SplashWindow>(m->imagesDir);
    m->splash->setWindowIcon(m->icon);
    centre(*m->splash);
    QObject::connect(m->splash.get(), &SplashWindow::dismissed, &m->window, [this] { openEditor(); });
    m->splash->show();
}

void EditorProgram::openEditor()
{
    // Keeps the start-up to a single run, and never lets it run after an end.
    if (m->opened || m->ended)
        return;
    m->opened = true;
    StartEditor(m->state);
    m->configFile = paths::settingsDir(m->programDir) / kEditorConfigName;
    // A save killed mid-way leaves its temporary file beside kvm.ini.
    removeStaleTemporaries(m->configFile);
    m->mixer = LoadEditorConfig(m->configFile);
    // The settings are read before the sound starts so InitSound gets the stored mixer.
    m->sound.InitSound(m->mixer);
    // Ended from outside while the sound's failure was shown: the box is closed, no window opens.
    if (m->ended)
        return;
    centre(m->window);
    m->window.show();
    // The command-line theme is loaded only after the window shows; with no file given, the editor
    // keeps the new theme that StartEditor made.
    if (!m->startFile.empty())
        m->commands.loadThemeFrom(m->startFile);
}

bool EditorProgram::shutDown()
{
    // An editor that has already ended may close at once: end's own window.close() comes back here
    // through the close guard and must be accepted.
    if (m->ended)
        return true;
    if (!m->commands.mayEnd())
        return false;
    // The question's dialog lets events run: an end from outside may have come meanwhile.
    if (!m->ended)
        end(false);
    return true;
}

void EditorProgram::endWithoutQuestion()
{
    if (!m->ended)
        end(true);
}

void EditorProgram::end(bool fromOutside)
{
    // Set first, so that re-entry through the window's close guard and the state listener both see
    // the end.
    m->ended = true;
    // A box left open would keep its own event loop, and the program, running.
    if (fromOutside)
        m->dialogs.abandonBoxes();
    // Nothing is closed or saved when the editing window never opened, since no settings were
    // read.
    if (m->opened) {
        m->state.setChanged(false);
        // The sound library is closed before the settings are written.
        m->sound.CloseSound();
        // The program ends whether or not the file could be written. A failure is reported; on
        // standard error when the end came from outside, as nobody may be there to close a box.
        if (!SaveConfig(configFile(), m->mixer)) {
            const TextWithNames text
                = "Could not save the settings to " + TextWithNames::name(configFile()) + "!";
            if (fromOutside)
                std::fprintf(stderr, "%s\n", text.bytes().c_str());
            else
                m->dialogs.messageBox(text, "Error", MessageIcon::Critical);
        }
    }
    // The timer is stopped here; the listener will not start it again because ended is set.
    m->previewTimer.stop();
    if (m->about)
        m->about->close();
    if (m->splash)
        m->splash->close();
    m->window.close();
    // Runs last, after every window is closed; by default it quits the Qt application.
    m->endProcess();
}

void EditorProgram::showAbout()
{
    // The About window is made once, as a child of the editing window; later calls only bring it
    // to the front.
    if (!m->about)
        m->about = new AboutWindow(m->window.windowIcon(), m->openLink, &m->window);
    m->about->show();
    m->about->raise();
    m->about->activateWindow();
}

void EditorProgram::setEndProcess(std::function<void()> end)
{
    m->endProcess = std::move(end);
}

std::filesystem::path EditorProgram::configFile() const
{
    // Before openEditor has stored the path, the same path is built from programDir.
    return m->configFile.empty() ? paths::settingsDir(m->programDir) / kEditorConfigName : m->configFile;
}

EditorState& EditorProgram::state()
{
    return m->state;
}

EditorWindow& EditorProgram::window()
{
    return m->window;
}

SplashWindow* EditorProgram::splash()
{
    return m->splash.get();
}

AboutWindow* EditorProgram::about()
{
    return m->about;
}

FileCommands& EditorProgram::commands()
{
    return m->commands;
}

PreviewPictures& EditorProgram::previews()
{
    return m->previews;
}

SoundTryout& EditorProgram::tryout()
{
    return m->tryout;
}

} // namespace kalvon::editor
