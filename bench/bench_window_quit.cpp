// A quit signal to the real game (the build's bin/kalvon, offscreen, in a program folder of its
// own) while its start waits for an audio program that never answers (a script that sleeps
// stands in for it), to the game's end:
//  - QuitWhileTheStartWaits/<signal>: SIGTERM (15) or SIGINT (2) at eight delays from 0.4 to 2.5 s
//    after the start, each its own game; counters: the mean and the slowest end after the
//    signal, in milliseconds (the target is under 1000 for each), the games that ended through
//    their own exit (exit code 0), which should be all eight, and killed_by_the_signal: those
//    the signal's default action ended, as it came before the game had set up its quit handler
//    (about a second after the start on a busy machine). Any other end is a fault.
// The data folder is the build's bin/data.

#include "common/paths.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A program folder for the game: a copy of it, the build's data, a silent audio program and
// settings of a one-player game, and private home, configuration and runtime folders.
class GameFolder {
public:
    GameFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kalvon-bench-quit-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        const fs::path bin = kalvon::paths::executableDir().parent_path() / "bin";
        fs::copy_file(bin / "kalvon", m_path / "kalvon");
        fs::create_directory_symlink(bin / "data", m_path / "data");
        std::ofstream(m_path / "kalvon-audio") << "#!/bin/sh\nexec sleep 1000\n";
        fs::permissions(m_path / "kalvon-audio", fs::perms::owner_all);
        std::ofstream(m_path / "kalvon.ini", std::ios::binary) << "[General]\r\ngamemode=1\r\n";
        for (const char* folder : { "home", "config", "run" })
            fs::create_directory(m_path / folder);
        fs::permissions(m_path / "run", fs::perms::owner_all);
    }
    ~GameFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// How a game ended: the milliseconds from the signal to its end, and its wait status.
struct End {
    double ms = 0;
    int status = 0;
};

// Starts the game, signals it `after` its start and waits for its end; none when it could not
// be started.
std::optional<End> quitAfter(const GameFolder& folder, int signal, std::chrono::milliseconds after)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    for (const std::string& setting : { std::string("QT_QPA_PLATFORM=offscreen"),
             std::string("SDL_AUDIODRIVER=dummy"), "HOME=" + (folder.path() / "home").string(),
             "XDG_CONFIG_HOME=" + (folder.path() / "config").string(),
             "XDG_RUNTIME_DIR=" + (folder.path() / "run").string() })
        variables.push_back(setting);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::string program = (folder.path() / "kalvon").string();
    char* arguments[] = { const_cast<char*>(program.c_str()), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    pid_t game = 0;
    const Clock::time_point started = Clock::now();
    const int spawned = ::posix_spawn(&game, program.c_str(), &actions, nullptr, arguments, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    std::this_thread::sleep_until(started + after);
    const Clock::time_point signalled = Clock::now();
    ::kill(game, signal);
    End end;
    ::waitpid(game, &end.status, 0);
    end.ms = std::chrono::duration<double, std::milli>(Clock::now() - signalled).count();
    return end;
}

// The ends of a series of games after `signal`, as the counters tell them: those that ended
// through their own exit (exit code 0), and those the signal's default action ended, before the
// game had set up its handler; any other end is a fault.
class Ends {
public:
    explicit Ends(int signal)
        : m_signal(signal)
    {
    }
    void add(const End& end)
    {
        m_sum += end.ms;
        m_slowest = std::max(m_slowest, end.ms);
        m_clean += WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0 ? 1 : 0;
        m_killed += WIFSIGNALED(end.status) && WTERMSIG(end.status) == m_signal ? 1 : 0;
        ++m_count;
    }
    void report(benchmark::State& state) const
    {
        state.counters["mean_ms"] = m_count > 0 ? m_sum / m_count : 0;
        state.counters["slowest_ms"] = m_slowest;
        state.counters["ended_by_itself"] = m_clean;
        state.counters["killed_by_the_signal"] = m_killed;
    }

private:
    int m_signal;
    double m_sum = 0;
    double m_slowest = 0;
    int m_clean = 0;
    int m_killed = 0;
    int m_count = 0;
};

void BM_QuitWhileTheStartWaits(benchmark::State& state)
{
    const GameFolder folder;
    const int signal = int(state.range(0));
    for (auto _ : state) {
        Ends ends(signal);
        for (const int delay : { 400, 700, 1000, 1300, 1600, 1900, 2200, 2500 }) {
            const std::optional<End> end = quitAfter(folder, signal, std::chrono::milliseconds(delay));
            if (!end) {
                state.SkipWithError("the game could not be started");
                return;
            }
            ends.add(*end);
        }
        ends.report(state);
    }
}
BENCHMARK(BM_QuitWhileTheStartWaits)->Arg(SIGTERM)->Arg(SIGINT)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
