// The game program: the application, the program object that makes and wires every subsystem,
// the main window's load handler run from the event loop, and the quit signals (a logout, a
// kill, Ctrl+C), which end the program through the main window's unload, as File > Exit does
// (during the load, at once and writing nothing).

#include "common/paths.h"
#include "common/tempdir.h"
#include "platform/quitsignals.h"
#include "window/gameprogram.h"
#include "window/mainform.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application name is the class of the window (WM_CLASS) and the desktop file name the
    // entry's id: the menu entry's StartupWMClass and a Wayland shell tie the window to it.
    QApplication::setApplicationName(QStringLiteral("Kalvon"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kalvon.Kalvon"));
    // Settings that store the font "MS Sans Serif" show in a font this system has.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));

    const std::filesystem::path programDir = kalvon::paths::programDir();
    // By the system's bytes: the folder's name may be in any script, or no UTF-8 at all.
    std::error_code ignored;
    std::filesystem::current_path(programDir, ignored);
    kalvon::GameProgram program(programDir, kalvon::GetTempDir());
    kalvon::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &kalvon::QuitSignals::quitRequested,
        [&program] { program.form().unloadFromOutside(); });
    QTimer::singleShot(0, [&program] { program.start(); });
    return QApplication::exec();
}
