#pragma once
// One of our programs run for real as a child process, in a scratch copy of its program folder
// (the program, links to its audio program and to the data folder, the stored files the test
// writes) with a private
// home, configuration and runtime folder, offscreen, with SDL's silent audio driver and the
// scripted keyboard plug-in pressing its keys. Every wait is for an event (a line of the
// script, the child's end) with a generous upper bound.

#include "support/scratchfolder.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kalvon::testing {

// Makes `programFolder` (inside `folder`; its name may be in any script, or no UTF-8) a program
// folder of `program`: a copy of it, links to its audio program and to `dataDir`; and in `folder`
// the home, configuration and runtime folders of its environment. The copy's path.
inline std::filesystem::path makeProgramFolder(const ScratchFolder& folder,
    const std::filesystem::path& programFolder, const std::filesystem::path& program,
    const std::filesystem::path& dataDir)
{
    const std::filesystem::path copy = programFolder / program.filename();
    std::filesystem::create_directories(programFolder);
    std::filesystem::copy_file(program, copy);
    std::filesystem::create_symlink(KALVON_AUDIO_PROGRAM, programFolder / "kalvon-audio");
    std::filesystem::create_directory_symlink(dataDir, programFolder / "data");
    std::filesystem::create_directories(folder / "home");
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_directories(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    return copy;
}

// The environment a child runs in, over the test's own: offscreen, SDL's `audioDriver`, the
// scripted keyboard running `script`, and nothing of the user's own folders.
inline std::vector<std::pair<std::string, std::string>> childSettings(
    const ScratchFolder& folder, const std::string& script, const std::string& audioDriver)
{
    return { { "QT_QPA_PLATFORM", "offscreen" }, { "SDL_AUDIODRIVER", audioDriver },
        { "QT_PLUGIN_PATH", KALVON_TEST_PLUGIN_DIR },
        { "QT_QPA_GENERIC_PLUGINS", "kalvonscriptedinput:" + script }, { "HOME", (folder / "home").string() },
        { "XDG_CONFIG_HOME", (folder / "config").string() },
        { "XDG_RUNTIME_DIR", (folder / "run").string() } };
}

// Every file below a child's scratch folder with its bytes, by its path inside it; the data
// folder's link is not followed, and the runtime folder (the private temporary folder) is left
// out.
inline std::map<std::string, std::string> filesBelow(const ScratchFolder& folder)
{
    std::map<std::string, std::string> found;
    auto walk = std::filesystem::recursive_directory_iterator(folder.path());
    for (auto entry = begin(walk); entry != end(walk); ++entry) {
        if (entry->path() == folder / "run")
            entry.disable_recursion_pending();
        else if (entry->is_regular_file() && !entry->is_symlink())
            found[entry->path().lexically_relative(folder.path()).string()] = readFile(entry->path());
    }
    return found;
}

class ChildProgram {
public:
    // Far above a start-up on a loaded machine or under a sanitizer: only a fault reaches it.
    static constexpr int kGenerousMs = 120000;

    // The program folder is `inside` the scratch folder (the scratch folder itself by default).
    ChildProgram(const std::filesystem::path& program, const std::filesystem::path& dataDir,
        const std::filesystem::path& inside = {})
        : m_programFolder(inside.empty() ? folder.path() : folder / inside)
        , m_program(makeProgramFolder(folder, m_programFolder, program, dataDir))
        // Started through a link of plain letters, which a process can always be given: the
        // program finds its own folder from the file it runs.
        , m_launcher(inside.empty() ? m_program : folder / program.filename())
    {
        if (m_launcher != m_program)
            std::filesystem::create_symlink(m_program, m_launcher);
    }

    ~ChildProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kGenerousMs);
        }
    }

    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Starts the program; `script` is the scripted keyboard's (tests/support/scriptedinput).
    // `audioDriver` is SDL's: a name SDL does not know leaves the program without a sound device.
    void start(const QString& script, const QString& audioDriver = QStringLiteral("dummy"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] :
            childSettings(folder, script.toStdString(), audioDriver.toStdString()))
            env.insert(QString::fromStdString(name), QString::fromStdString(value));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(QString::fromStdString(folder.path().string()));
        m_process.start(QString::fromStdString(m_launcher.string()), {});
    }

    // Waits for the line `line` on the child's standard output.
    bool waitForLine(const QByteArray& line)
    {
        const QDeadlineTimer deadline(kGenerousMs);
        while (!m_out.contains(line + '\n')) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            m_out += m_process.readAllStandardOutput();
        }
        return true;
    }

    void sendSignal(int number) { ::kill(pid_t(m_process.processId()), number); }

    // True when the child ended by itself with exit code 0, not by a signal.
    bool waitForCleanEnd()
    {
        if (!m_process.waitForFinished(kGenerousMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // Every file below the scratch folder with its bytes (filesBelow).
    std::map<std::string, std::string> files() const { return filesBelow(folder); }

    // What the child printed, for a failure's message.
    std::string output()
    {
        m_out += m_process.readAllStandardOutput();
        return "stdout:\n" + m_out.toStdString() + "\nstderr:\n"
            + m_process.readAllStandardError().toStdString();
    }

    // Where the program and its stored files are.
    const std::filesystem::path& programFolder() const { return m_programFolder; }

    ScratchFolder folder;

private:
    std::filesystem::path m_programFolder;
    std::filesystem::path m_program;
    std::filesystem::path m_launcher;
    QProcess m_process;
    QByteArray m_out;
};

} // namespace kalvon::testing
