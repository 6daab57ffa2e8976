// The theme editor program: the application and the editor, started behind its splash window,
// with the theme file named on its command line (its menu entry's "%f") loaded once it opens.
// The quit signals (a logout, a kill, Ctrl+C) end it without the save question.

#include "common/paths.h"
#include "common/tempdir.h"
#include "editor/editorprogram.h"
#include "platform/quitsignals.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application name is the class of the windows (WM_CLASS) and the desktop file name
    // the entry's id: the menu entry's StartupWMClass and a Wayland shell tie the windows to it.
    QApplication::setApplicationName(QStringLiteral("KalvonThemeMaker"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kalvon.KalvonThemeMaker"));

    // A relative file name is taken from the folder the editor was started in, before the
    // program folder becomes the current one. The name is the system's bytes as given.
    std::error_code ignored;
    const std::string themeFile = argc > 1 && argv[1][0] != '\0'
        ? std::filesystem::absolute(argv[1], ignored).lexically_normal().native()
        : std::string();
    const std::filesystem::path programDir = kalvon::paths::programDir();
    std::filesystem::current_path(programDir, ignored);
    kalvon::editor::EditorProgram program(programDir, kalvon::GetTempDir());
    kalvon::QuitSignals quitSignals;
    QObject::connect(
        &quitSignals, &kalvon::QuitSignals::quitRequested, [&program] { program.endWithoutQuestion(); });
    // Started from the event loop, as everything it shows runs there: an end from outside then
    // leaves the loop, even when it comes while the splash shows.
    QTimer::singleShot(0, [&program, &themeFile] { program.start(themeFile); });
    return QApplication::exec();
}
