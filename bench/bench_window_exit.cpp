// The game's answers while it plays, and its end on SIGTERM, side by side on an idle machine and
// on one busy with other work: three busy loops for each processor, or a program writing a large
// file over and over (as a build or a test run writes its files). The game runs in a process of
// its own, made as the game's main() makes it (the application, the game program over a scratch
// program folder, the quit signals), with a MIDI music and its sounds on SDL's silent driver.
//
// PlayThenSigterm/load:L/game:G/files:F (L: 0 idle, 1 busy loops, 2 a writing program): for 10 s
// the window is pinged every 50 ms (a round trip through its event loop) while, with G=1, a
// one-player game is played: a key every 200 ms, a new game every 3 s (G=0: the window idles).
// Counters answer_p50_ms, answer_p99_ms (the goal: within 200 ms) and answer_max_ms, over every
// iteration. Then SIGTERM; the time to the end of the process is the benchmark's time (the goal:
// within 1 s), also end_ms (the mean) and end_max_ms. The end_NN_* counters split the mean into
// its phases, in order: the signal to the quit handler; each step of the unload (timers, tray and
// music; pictures; the stored files; the bot; the sound, which ends the audio program; the end of
// the event loop); the game program's and the application's destruction; and what follows main
// until the process is gone. With F=0 the stored files hold what the end writes (an end that
// changed nothing, as most are); with F=1 the settings are a short file of a few keys, as a
// first start finds them, so that the end writes kalvon.ini and banlist.txt.

#include "engine/store/options.h"
#include "engine/store/settingsfile.h"
#include "harness/quietdialogs.h"
#include "platform/quitsignals.h"
#include "scratchprogram.h"
#include "support/musicfiles.h"
#include "window/gameprogram.h"
#include "window/mainform.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QKeySequence>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <numeric>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kalvon;
using namespace kalvon::bench;

namespace {

constexpr const char* kGameChild = "--game-child";
constexpr double kPlayMs = 10000;
constexpr double kPingEveryMs = 50;
constexpr double kKeyEveryMs = 200;
// Far above a start or an end on a loaded machine: only a fault reaches it.
constexpr double kGenerousMs = 120000;

// A key every 200 ms: a new game, then moves and drops, round and round (F2 starts the next).
const char* const kKeys[] = { "F2", "Space", "Left", "Left", "Space", "Right", "Right", "Space", "Up", "Left",
    "Left", "Left", "Space", "Right", "Space" };

std::string settings()
{
    return "[General]\r\ngamemode=1\r\n[Sound]\r\nsounds=1\r\nplaymusic=1\r\nusethememusic=0\r\nlastmusic="
           "tune.mid\r\n[Controls]\r\np1rotate=38\r\np1left=37\r\np1right=39\r\np1down=40\r\np1drop=32\r\n";
}

// --- the game's process ---

// The moments of its end, named, on the monotonic clock; printed once main's objects are gone.
std::vector<std::pair<std::string, double>> g_marks;

void mark(const std::string& name)
{
    g_marks.emplace_back(name, monotonicMs());
}

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Commands on standard input, run from the event loop: "ping N" answers "pong N", "key KEY"
// presses KEY on the first player's field.
class Commands final : public QObject {
public:
    explicit Commands(MainWindow& window)
        : m_window(window)
        , m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_input, &QSocketNotifier::activated, this, &Commands::read);
    }

private:
    void read()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_pending.append(buffer, size_t(got));
        for (size_t end; (end = m_pending.find('\n')) != std::string::npos; m_pending.erase(0, end + 1)) {
            const std::string command = m_pending.substr(0, end);
            if (command.starts_with("ping ")) {
                say("pong " + command.substr(5));
            } else if (command.starts_with("key ")) {
                const QKeyCombination key
                    = QKeySequence::fromString(QString::fromStdString(command.substr(4)))[0];
                if (QWidget* field = m_window.findChild<QWidget*>(QStringLiteral("picField(1)")))
                    QTest::keyClick(field, key.key(), key.keyboardModifiers());
            }
        }
    }

    MainWindow& m_window;
    QSocketNotifier m_input;
    std::string m_pending;
};

// The game as main() runs it, in `folder`, with its end marked; says "ready" once loaded.
int runGameChild(int argc, char** argv, const std::filesystem::path& folder)
{
    {
        QApplication app(argc, argv);
        {
            fuzz::QuietDialogs dialogs;
            GameProgram program(folder, folder / "tmp", &dialogs, audioProgram());
            program.form().setUnloadSteps([](const char* step) { mark(step); });
            program.setEndProcess([] { QCoreApplication::exit(0); });
            QuitSignals quitSignals;
            QObject::connect(&quitSignals, &QuitSignals::quitRequested, [&program] {
                mark("unload");
                program.form().unloadFromOutside();
            });
            Commands commands(program.window());
            QTimer::singleShot(0, [&program] {
                program.start();
                say("ready");
            });
            QApplication::exec();
            mark("destroy game program");
        }
        mark("destroy application");
    }
    mark("after main");
    for (const auto& [name, at] : g_marks)
        std::printf("mark %.4f %s\n", at, name.c_str());
    std::fflush(stdout);
    return 0;
}

// --- the benchmark's side ---

// Busy loops, `count` processes that spin until this is destroyed.
class BusyLoops {
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyLoops()
    {
        for (pid_t pid : m_pids) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> m_pids;
};

// A program that writes to disk all the time, in the temporary folder where the game's program
// folder is, until this is destroyed: a file of 1.5 GiB written over and over, 1 MiB at a time,
// left to the system to flush (as a build writes its objects): more than the system holds back
// unwritten, so its flushes go on all the while.
class BusyDisk {
public:
    explicit BusyDisk(bool on)
    {
        if (!on)
            return;
        m_file = std::filesystem::temp_directory_path() / ("kalvon-bench-disk-" + std::to_string(::getpid()));
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        const std::string block(1 << 20, 'x');
        for (;;) {
            const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            for (int i = 0; fd >= 0 && i < 1536; ++i) {
                if (::write(fd, block.data(), block.size()) < 0)
                    break;
            }
            ::close(fd);
        }
    }
    ~BusyDisk()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            ::unlink(m_file.c_str());
        }
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;

private:
    std::filesystem::path m_file;
    pid_t m_pid = 0;
};

// The game's process from this side: its standard input and output, read without waiting.
class GameChild {
public:
    explicit GameChild(const std::filesystem::path& folder)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string folderArgument = folder.string();
        char* arguments[] = { const_cast<char*>(self.c_str()), const_cast<char*>(kGameChild),
            const_cast<char*>(folderArgument.c_str()), nullptr };
        if (posix_spawn(&m_pid, self.c_str(), &actions, nullptr, arguments, environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
        ::fcntl(m_out, F_SETFL, ::fcntl(m_out, F_GETFL) | O_NONBLOCK);
    }
    ~GameChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_in);
        ::close(m_out);
    }
    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;

    bool started() const { return m_pid > 0; }
    void send(const std::string& line)
    {
        const std::string text = line + "\n";
        [[maybe_unused]] const ssize_t written = ::write(m_in, text.data(), text.size());
    }
    // The whole lines it printed since the last call, after a wait of at most `waitMs` for them;
    // `ended` once its output is closed.
    std::vector<std::string> lines(int waitMs, bool& ended)
    {
        pollfd readable{ m_out, POLLIN, 0 };
        ::poll(&readable, 1, waitMs);
        char buffer[65536];
        ssize_t got = 0;
        while ((got = ::read(m_out, buffer, sizeof buffer)) > 0)
            m_partial.append(buffer, size_t(got));
        ended = got == 0;
        std::vector<std::string> whole;
        for (size_t end; (end = m_partial.find('\n')) != std::string::npos; m_partial.erase(0, end + 1))
            whole.push_back(m_partial.substr(0, end));
        return whole;
    }
    void signal(int number) const { ::kill(m_pid, number); }
    // Waits for its end; true when it ended by itself with status 0.
    bool reap()
    {
        int status = 0;
        const bool reaped = ::waitpid(m_pid, &status, 0) == m_pid;
        m_pid = 0;
        return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t m_pid = 0;
    int m_in = -1;
    int m_out = -1;
    std::string m_partial;
};

struct Run {
    std::vector<double> answers;
    double endMs = 0;
    std::vector<std::pair<std::string, double>> phases; // the end's, in order
    std::string failure;
};

Run playThenSigterm(bool game, bool filesChange)
{
    Run run;
    ScratchProgramFolder folder(settings());
    folder.write("tune.mid", testing::midiFile());
    if (!filesChange) {
        // The stored files as the game writes them.
        Options options;
        LoadSettings(folder.path() / "kalvon.ini", options);
        if (!SaveSettings(folder.path() / "kalvon.ini", options)) {
            run.failure = "the settings could not be written";
            return run;
        }
        folder.write("banlist.txt", "");
    }
    GameChild child(folder.path());
    if (!child.started()) {
        run.failure = "the game could not be started";
        return run;
    }
    bool ended = false;
    bool ready = false;
    for (const double since = monotonicMs(); !ready;) {
        for (const std::string& line : child.lines(5, ended))
            ready = ready || line == "ready";
        if (ended || monotonicMs() - since > kGenerousMs) {
            run.failure = "the game was never ready";
            return run;
        }
    }

    std::map<int, double> pings;
    const double start = monotonicMs();
    double nextPing = start;
    double nextKey = start;
    int serial = 0;
    size_t key = 0;
    for (double now = start; now - start < kPlayMs; now = monotonicMs()) {
        if (now >= nextPing) {
            pings[serial] = now;
            child.send("ping " + std::to_string(serial++));
            nextPing += kPingEveryMs;
        }
        if (game && now >= nextKey) {
            child.send(std::string("key ") + kKeys[key++ % std::size(kKeys)]);
            nextKey += kKeyEveryMs;
        }
        for (const std::string& line : child.lines(5, ended)) {
            if (!line.starts_with("pong "))
                continue;
            const auto sent = pings.find(std::stoi(line.substr(5)));
            if (sent != pings.end()) {
                run.answers.push_back(monotonicMs() - sent->second);
                pings.erase(sent);
            }
        }
        if (ended) {
            run.failure = "the game ended while it played";
            return run;
        }
    }
    // A ping not answered by now counts as the time it has waited.
    for (const auto& [number, sent] : pings)
        run.answers.push_back(monotonicMs() - sent);

    const double signalled = monotonicMs();
    child.signal(SIGTERM);
    std::vector<std::pair<std::string, double>> marks;
    while (!ended && monotonicMs() - signalled < kGenerousMs) {
        for (const std::string& line : child.lines(5, ended)) {
            double at = 0;
            int name = 0;
            if (std::sscanf(line.c_str(), "mark %lf %n", &at, &name) == 1 && name > 0)
                marks.emplace_back(line.substr(size_t(name)), at);
        }
    }
    const bool clean = child.reap();
    const double gone = monotonicMs();
    if (!ended || !clean) {
        run.failure = "SIGTERM did not end the game cleanly";
        return run;
    }
    run.endMs = gone - signalled;
    double from = signalled;
    std::string phase = "signal";
    for (const auto& [name, at] : marks) {
        run.phases.emplace_back(phase, at - from);
        phase = name;
        from = at;
    }
    run.phases.emplace_back(phase, gone - from);
    return run;
}

double percentile(std::vector<double> values, int percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * size_t(percent) / 100];
}

// A counter's name: its place in the end and its phase, in words joined by "_".
std::string phaseCounter(size_t place, const std::string& phase)
{
    std::string name = std::string("end_") + (place < 10 ? "0" : "") + std::to_string(place) + "_";
    for (const char c : phase)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    name.erase(std::unique(name.begin(), name.end(), [](char a, char b) { return a == '_' && b == '_'; }),
        name.end());
    return name + "_ms";
}

void BM_PlayThenSigterm(benchmark::State& state)
{
    const int64_t load = state.range(0);
    const bool game = state.range(1) != 0;
    const bool filesChange = state.range(2) != 0;
    BusyLoops busy(load == 1 ? 3 * int(std::thread::hardware_concurrency()) : 0);
    BusyDisk disk(load == 2);
    std::vector<double> answers;
    std::vector<double> ends;
    std::vector<std::pair<std::string, double>> phases;
    for (auto _ : state) {
        const Run run = playThenSigterm(game, filesChange);
        if (!run.failure.empty()) {
            state.SkipWithError(run.failure.c_str());
            return;
        }
        state.SetIterationTime(run.endMs / 1e3);
        answers.insert(answers.end(), run.answers.begin(), run.answers.end());
        ends.push_back(run.endMs);
        for (size_t i = 0; i < run.phases.size(); ++i) {
            if (i < phases.size())
                phases[i].second += run.phases[i].second;
            else
                phases.push_back(run.phases[i]);
        }
    }
    const double iterations = double(ends.size());
    state.counters["answer_p50_ms"] = percentile(answers, 50);
    state.counters["answer_p99_ms"] = percentile(answers, 99);
    state.counters["answer_max_ms"] = percentile(answers, 100);
    state.counters["end_ms"] = std::accumulate(ends.begin(), ends.end(), 0.0) / iterations;
    state.counters["end_max_ms"] = percentile(ends, 100);
    for (size_t i = 0; i < phases.size(); ++i)
        state.counters[phaseCounter(i + 1, phases[i].first)] = phases[i].second / iterations;
}
// Every load after a game, with and without stored files to write; the idle window beside them.
BENCHMARK(BM_PlayThenSigterm)
    ->ArgNames({ "load", "game", "files" })
    ->ArgsProduct({ { 0, 1, 2 }, { 1 }, { 0, 1 } })
    ->Args({ 0, 0, 0 })
    ->Args({ 1, 0, 0 })
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    if (argc == 3 && std::strcmp(argv[1], kGameChild) == 0)
        return runGameChild(argc, argv, argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
