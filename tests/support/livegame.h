#pragma once
// The real game program (or the editor) as a child, driven through plain pipes so that one test can drive
// several at once from a single loop (poll over all of them): it runs in a program folder of its
// own (childprogram.h), its scripted keyboard prints on standard output and, once told to
// "listen", takes commands on standard input ("ping N", "key KEY", "answer TEXT"). What it
// writes on standard error is counted, and its lines kept when asked for. Its audio program is
// found among its children; its memory map tells which libraries it has loaded. Nothing here
// waits: the caller's loop polls.

#include "support/childprogram.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace kalvon::testing {

// kalvon.ini of a one-player game with sounds on, the arrow keys and the space bar for player 1,
// and `music` (a file beside the program) as its music, played unless `playMusic` is false.
inline std::string oneGameSettings(const std::string& music, bool playMusic = true)
{
    return "[General]\r\ngamemode=1\r\n[Sound]\r\nsounds=1\r\nplaymusic=" + std::string(playMusic ? "1" : "0")
        + "\r\nusethememusic=0\r\nlastmusic=" + music
        + "\r\n[Controls]\r\np1rotate=38\r\np1left=37\r\np1right=39\r\np1down=40\r\np1drop=32\r\n";
}

// The scripted keyboard's script that says "ready" once the game's window is up and loaded, its
// boxes told and closed, and its commands taken from standard input ("key" ones to the field).
inline constexpr const char* kReadyScript
    = "closeboxes|listen|keysto picField(1)|shown kalvon::MainWindow|title "
      "Kalvon v|hidden kalvon::LoadingWindow|say ready";

class LiveGame {
public:
#ifdef KALVON_GAME_PROGRAM
    // A program folder for the game; `settings` is its kalvon.ini.
    explicit LiveGame(const std::string& settings)
        : LiveGame(KALVON_GAME_PROGRAM, "kalvon.ini", settings)
    {
    }
#endif
    // A program folder for `program` (the game or the editor), with `settings` as its settings
    // file `settingsFile`.
    LiveGame(const std::filesystem::path& program, const std::filesystem::path& settingsFile,
        const std::string& settings)
        : m_program(makeProgramFolder(folder, folder.path(), program, KALVON_DATA_DIR))
    {
        folder.write(settingsFile, settings);
    }
    ~LiveGame()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        closePipes();
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Standard error's lines are kept for errorLines() (a flood is not, unless asked for).
    bool keepErrorLines = false;

    // The game started next leads a process group of its own, which its audio program joins, as
    // a shell's job does: a signal to the group (signalGroup) reaches both, as Ctrl+Z does.
    bool ownProcessGroup = false;

    // Starts the game with the scripted keyboard's `script`, over SDL's `audioDriver` and the
    // given variables. False when it could not be started.
    bool start(const std::string& script, const std::string& audioDriver = "dummy",
        const std::vector<std::pair<std::string, std::string>>& more = {})
    {
        // A game that ended leaves its standard input closed: writing to it must not end the test.
        ::signal(SIGPIPE, SIG_IGN);
        std::vector<std::string> variables;
        std::vector<std::pair<std::string, std::string>> settings
            = childSettings(folder, script, audioDriver);
        settings.insert(settings.end(), more.begin(), more.end());
        for (char** variable = environ; *variable; ++variable) {
            const std::string text(*variable);
            const std::string name = text.substr(0, text.find('='));
            if (std::none_of(
                    settings.begin(), settings.end(), [&](const auto& s) { return s.first == name; }))
                variables.push_back(text);
        }
        for (const auto& [name, value] : settings)
            variables.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (ownProcessGroup) {
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&attributes, 0);
        }
        std::string program = m_program.string();
        char* arguments[] = { program.data(), nullptr };
        const int spawned
            = ::posix_spawn(&m_pid, program.c_str(), &actions, &attributes, arguments, envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        m_in = in[1];
        m_out = out[0];
        m_err = err[0];
        for (int fd : { m_in, m_out, m_err })
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_exit.reset();
        if (spawned != 0)
            m_pid = 0;
        return spawned == 0;
    }

    // Starts the game as start() does, its audio program recording what it mixes through SDL's
    // disk driver to recording() (mixedrecording.h reads it).
    bool startRecorded(const std::string& script)
    {
        return start(script, "disk", { { "SDL_DISKAUDIOFILE", recording().string() } });
    }
    std::filesystem::path recording() const
    {
        return folder / "mixed.raw";
    }

    pid_t pid() const
    {
        return m_pid;
    }
    // The descriptors worth polling for input.
    std::vector<int> inputs() const
    {
        std::vector<int> fds;
        for (int fd : { m_out, m_err }) {
            if (fd >= 0)
                fds.push_back(fd);
        }
        return fds;
    }

    // Reads what is there; the whole lines of standard output since the last call.
    std::vector<std::string> lines()
    {
        char buffer[65536];
        for (ssize_t got; m_err >= 0 && (got = ::read(m_err, buffer, sizeof buffer)) != 0;) {
            if (got < 0)
                break;
            m_errorBytes += size_t(got);
            if (m_errorStart.size() < 4096)
                m_errorStart.append(buffer, size_t(std::min<ssize_t>(got, 4096)));
            if (keepErrorLines)
                m_errorPartial.append(buffer, size_t(got));
        }
        for (size_t end; (end = m_errorPartial.find('\n')) != std::string::npos;
             m_errorPartial.erase(0, end + 1))
            m_errorLines.push_back(m_errorPartial.substr(0, end));
        for (ssize_t got; m_out >= 0 && (got = ::read(m_out, buffer, sizeof buffer)) != 0;) {
            if (got < 0)
                break;
            m_partial.append(buffer, size_t(got));
        }
        std::vector<std::string> whole;
        for (size_t end; (end = m_partial.find('\n')) != std::string::npos; m_partial.erase(0, end + 1))
            whole.push_back(m_partial.substr(0, end));
        return whole;
    }

    // A command line for the scripted keyboard.
    void send(const std::string& line)
    {
        const std::string text = line + "\n";
        if (m_in >= 0 && ::write(m_in, text.data(), text.size()) < 0 && errno == EPIPE)
            closeFd(m_in);
    }

    void signal(int number)
    {
        if (m_pid > 0)
            ::kill(m_pid, number);
    }
    // To the game's own process group (ownProcessGroup).
    void signalGroup(int number)
    {
        if (m_pid > 0 && ownProcessGroup)
            ::killpg(m_pid, number);
    }

    // True once the game has ended (reaped here); how, from exitStatus().
    bool ended()
    {
        if (!m_exit && m_pid > 0) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exit = status;
                m_pid = 0;
                lines();
                closePipes();
            }
        }
        return m_exit.has_value();
    }
    // Ended by itself with exit code 0.
    bool endedCleanly() const
    {
        return m_exit && WIFEXITED(*m_exit) && WEXITSTATUS(*m_exit) == 0;
    }
    std::string howItEnded() const
    {
        if (!m_exit)
            return "running";
        return WIFSIGNALED(*m_exit) ? "signal " + std::to_string(WTERMSIG(*m_exit))
                                    : "exit " + std::to_string(WEXITSTATUS(*m_exit));
    }

    size_t errorBytes() const
    {
        return m_errorBytes;
    }
    // The whole lines of standard error read since the last call (keepErrorLines).
    std::vector<std::string> errorLines()
    {
        return std::exchange(m_errorLines, {});
    }
    const std::string& errorStart() const
    {
        return m_errorStart;
    }

    // The audio program it runs now, found among its children.
    std::optional<pid_t> audioProgram() const
    {
        std::ifstream children(
            "/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid) + "/children");
        for (pid_t child = 0; children >> child;) {
            std::ifstream name("/proc/" + std::to_string(child) + "/comm");
            std::string comm;
            if (std::getline(name, comm) && comm == "kalvon-audio")
                return child;
        }
        return std::nullopt;
    }

    // True when a library whose file name holds `name` is mapped into the game.
    bool hasLoaded(const std::string& name) const
    {
        std::ifstream maps("/proc/" + std::to_string(m_pid) + "/maps");
        std::stringstream text;
        text << maps.rdbuf();
        return text.str().find(name) != std::string::npos;
    }

    ScratchFolder folder;

private:
    static void closeFd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    void closePipes()
    {
        closeFd(m_in);
        closeFd(m_out);
        closeFd(m_err);
    }

    std::filesystem::path m_program;
    pid_t m_pid = 0;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    std::string m_partial;
    size_t m_errorBytes = 0;
    std::string m_errorStart;
    std::string m_errorPartial;
    std::vector<std::string> m_errorLines;
    std::optional<int> m_exit;
};

// True once the process `pid` has ended (gone, or a zombie no parent has reaped yet), waiting
// for it under the generous bound: a program's audio program after the program's end.
inline bool processEndsSoon(pid_t pid)
{
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(ChildProgram::kGenerousMs);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t state = text.rfind(") ");
        if (!stat || state == std::string::npos || state + 2 >= text.size() || text[state + 2] == 'Z')
            return true;
        ::usleep(10000);
    }
    return false;
}

// Steps each of `games` (anything with inputs(), step() and done()) until all are done, waiting
// between the steps for input from any of them (5 ms at most): several games driven side by
// side from one loop.
template <typename Game> void stepTogether(const std::vector<std::unique_ptr<Game>>& games)
{
    while (std::any_of(games.begin(), games.end(), [](const auto& game) { return !game->done(); })) {
        std::vector<pollfd> fds;
        for (const auto& game : games) {
            for (int fd : game->inputs())
                fds.push_back({ fd, POLLIN, 0 });
        }
        ::poll(fds.data(), fds.size(), 5);
        for (const auto& game : games) {
            if (!game->done())
                game->step();
        }
    }
}

} // namespace kalvon::testing
