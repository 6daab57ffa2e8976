// A quit signal to the real game (the build's bin/kalvon, offscreen, in a program folder of its
// own) while its start waits for an audio program that never answers (a script that sleeps
// stands in for it), to the game's end:
//  - QuitWhileTheStartWaits/<signal>: SIGTERM (15) or SIGINT (2) at eight delays from 0.4 to 2.5 s
//    after the start, each its own game; counters: the mean and the slowest end after the
//    signal, in milliseconds (the target is under 1000 for each), and the games that ended
//    through their own exit (exit code 0), which should be all eight.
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

// Starts the game, signals it `after` its start and waits for its end: the milliseconds from
// the signal to the end, negative when it could not be started; `clean` when it ended by itself
// with exit code 0.
double quitAfter(const GameFolder& folder, int signal, std::chrono::milliseconds after, bool& clean)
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
        return -1;
    std::this_thread::sleep_until(started + after);
    const Clock::time_point signalled = Clock::now();
    ::kill(game, signal);
    int status = 0;
    ::waitpid(game, &status, 0);
    clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return std::chrono::duration<double, std::milli>(Clock::now() - signalled).count();
}

void BM_QuitWhileTheStartWaits(benchmark::State& state)
{
    const GameFolder folder;
    const int signal = int(state.range(0));
    for (auto _ : state) {
        double sum = 0;
        double slowest = 0;
        int clean = 0;
        const int delays[] = { 400, 700, 1000, 1300, 1600, 1900, 2200, 2500 };
        for (const int delay : delays) {
            bool ended = false;
            const double ms = quitAfter(folder, signal, std::chrono::milliseconds(delay), ended);
            if (ms < 0) {
                state.SkipWithError("the game could not be started");
                return;
            }
            sum += ms;
            slowest = std::max(slowest, ms);
            clean += ended ? 1 : 0;
        }
        state.counters["mean_ms"] = sum / double(std::size(delays));
        state.counters["slowest_ms"] = slowest;
        state.counters["ended_by_itself"] = clean;
    }
}
BENCHMARK(BM_QuitWhileTheStartWaits)->Arg(SIGTERM)->Arg(SIGINT)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
