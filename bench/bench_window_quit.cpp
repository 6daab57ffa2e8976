// A quit signal to the real game (the build's bin/kalvon, offscreen, in a program folder of its
// own) while its start waits, to the game's end:
//  - QuitWhileTheStartWaits/<signal>: for an audio program that never answers (a script that
//    sleeps stands in for it); SIGTERM (15) or SIGINT (2) at eight delays from 0.4 to 2.5 s
//    after the start, each its own game; counters: the mean and the slowest end after the
//    signal, in milliseconds (the target is under 1000 for each), the games that ended through
//    their own exit (exit code 0), which should be all eight, and killed_by_the_signal: those
//    the signal's default action ended, as it came before the game had set up its quit handler
//    (about a second after the start on a busy machine). Any other end is a fault.
//  - QuitWhileTheMusicStalls/<ms>: with the build's real audio program (bin/kalvon-audio, on
//    SDL's silent driver) and Play Music on, for a music file whose every open waits 20 s, as
//    one on a share whose server went away does (the tests' file shim, preloaded); SIGTERM <ms>
//    after the start, five games each: at 500 ms mostly while the game loads, at 1000 and 2000
//    mostly while the open waits and the start waits for it (3 s at most), at 4000 about when
//    that wait ends, at 8000 with the window up; the same counters, and open_begun: the games
//    whose open of the music had begun when the signal came.
// The data folder is the build's bin/data.

#include "common/paths.h"
#include "support/fileshim.h"
#include "support/musicfiles.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// What stands in the game's folder as its audio program.
enum class AudioProgram {
    Sleeping, // a script that never answers
    Real, // the build's bin/kalvon-audio
};

// A program folder for the game: a copy of it, the build's data, its audio program, and
// private home, configuration and runtime folders; the caller writes its settings.
class GameFolder {
public:
    explicit GameFolder(AudioProgram audio)
    {
        std::string pattern = (fs::temp_directory_path() / "kalvon-bench-quit-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        const fs::path bin = kalvon::paths::executableDir().parent_path() / "bin";
        fs::copy_file(bin / "kalvon", m_path / "kalvon");
        fs::create_directory_symlink(bin / "data", m_path / "data");
        if (audio == AudioProgram::Real) {
            fs::create_symlink(bin / "kalvon-audio", m_path / "kalvon-audio");
        } else {
            write("kalvon-audio", "#!/bin/sh\nexec sleep 1000\n");
            fs::permissions(m_path / "kalvon-audio", fs::perms::owner_all);
        }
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
    void write(const fs::path& name, const std::string& bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

private:
    fs::path m_path;
};

using Variables = std::vector<std::pair<std::string, std::string>>;

// How a game ended: the milliseconds from the signal to its end, and its wait status.
struct End {
    double ms = 0;
    int status = 0;
};

// Starts the game with `more` variables in its environment, signals it `after` its start and
// waits for its end; none when it could not be started. `atSignal` is given the game's process
// just before the signal.
std::optional<End> quitAfter(const GameFolder& folder, int signal, std::chrono::milliseconds after,
    const Variables& more = {}, const std::function<void(pid_t)>& atSignal = {})
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    for (const std::string& setting : { std::string("QT_QPA_PLATFORM=offscreen"),
             std::string("SDL_AUDIODRIVER=dummy"), "HOME=" + (folder.path() / "home").string(),
             "XDG_CONFIG_HOME=" + (folder.path() / "config").string(),
             "XDG_RUNTIME_DIR=" + (folder.path() / "run").string() })
        variables.push_back(setting);
    for (const auto& [name, value] : more)
        variables.push_back(name + "=" + value);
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
    if (atSignal)
        atSignal(game);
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
    const GameFolder folder(AudioProgram::Sleeping);
    folder.write("kalvon.ini", "[General]\r\ngamemode=1\r\n");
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

void BM_QuitWhileTheMusicStalls(benchmark::State& state)
{
    constexpr int kGames = 5;
    const GameFolder folder(AudioProgram::Real);
    const fs::path music = folder.path() / "stalled.wav";
    folder.write(music.filename(), kalvon::testing::waveFile(kalvon::testing::squareWave(44100, 100, 8000)));
    folder.write("kalvon.ini",
        "[General]\r\ngamemode=1\r\n[Sound]\r\nplaymusic=1\r\nusethememusic=0\r\nlastmusic=" + music.string()
            + "\r\n");
    const kalvon::testing::FileShim shim{ .file = music, .openMs = 20000, .log = folder.path() / "shim.log" };
    const std::chrono::milliseconds after(state.range(0));
    for (auto _ : state) {
        Ends ends(SIGTERM);
        int openBegun = 0;
        for (int game = 0; game < kGames; ++game) {
            const std::optional<End> end = quitAfter(folder, SIGTERM, after, shim.environment(),
                [&](pid_t pid) { openBegun += shim.openBegunBy(pid) ? 1 : 0; });
            if (!end) {
                state.SkipWithError("the game could not be started");
                return;
            }
            ends.add(*end);
        }
        ends.report(state);
        state.counters["open_begun"] = openBegun;
    }
}
BENCHMARK(BM_QuitWhileTheMusicStalls)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
