// A sound effect from the request to the first mixed block that holds it, on SDL's silent
// driver (blocks of 1024 frames at 44.1 kHz, 23 ms each):
//  - InProcess: the audio layer in this program's own process, as the game played its effects
//    before the audio program (AudioDevice, SdlSoundEffects): play(), then the block after it;
//  - AudioProgram: the game's path now, the request sent by AudioClient through AudioProcess to
//    the real audio program (build/bin/kalvon-audio), which tells when the block was mixed.
// Both wait for the next block boundary, a uniform 0 to 23 ms; the difference of their means is
// what the process apart adds. Counters: the mean and the slowest, in milliseconds.
//  - AudioProgramIdleCpu: the share of one core the audio program uses over 10 s with its device
//    open and nothing playing (the game's own share is bench_window_startup's IdleCpu).

#include "audio/audiodevice.h"
#include "audio/mixwatch.h"
#include "audio/sdlsoundeffects.h"
#include "common/clock.h"
#include "common/paths.h"
#include "harness/quietdialogs.h"
#include "platform/audioprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kalvon;
namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 500;

// A tenth of a second of a square wave, written once beside the benchmark's other files.
fs::path beepFile()
{
    static const fs::path file = [] {
        const fs::path path
            = fs::temp_directory_path() / ("kalvon-bench-beep-" + std::to_string(::getpid()) + ".wav");
        std::string samples;
        for (int i = 0; i < 4410; ++i) {
            const int16_t sample = (i % 100) < 50 ? 8000 : -8000;
            samples += char(sample & 0xFF);
            samples += char((sample >> 8) & 0xFF);
        }
        std::ofstream out(path, std::ios::binary);
        const auto word = [&out](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.put(char((value >> (8 * i)) & 0xFF));
        };
        out << "RIFF";
        word(uint32_t(36 + samples.size()), 4);
        out << "WAVEfmt ";
        for (const auto& [value, bytes] : std::vector<std::pair<uint32_t, int>>{
                 { 16, 4 }, { 1, 2 }, { 1, 2 }, { 44100, 4 }, { 88200, 4 }, { 2, 2 }, { 16, 2 } })
            word(value, bytes);
        out << "data";
        word(uint32_t(samples.size()), 4);
        out << samples;
        return path;
    }();
    return file;
}

void report(benchmark::State& state, std::vector<double> latencies)
{
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double ms : latencies)
        sum += ms;
    state.counters["mean_ms"] = sum / double(latencies.size());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["slowest_ms"] = latencies.back();
}

// A pause between effects that lands each request at another point of the block.
void between(int round)
{
    std::this_thread::sleep_for(std::chrono::microseconds(30000 + (round * 7919) % 23000));
}

void BM_InProcess(benchmark::State& state)
{
    AudioDevice device;
    if (!device.open({})) {
        state.SkipWithError(device.lastError().c_str());
        return;
    }
    SdlSoundEffects effects(device);
    MixWatch watch(device);
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const int64_t asked = monotonicMicroseconds();
            effects.play(beepFile());
            const uint64_t block = watch.blocks() + 1;
            std::optional<int64_t> mixed;
            while (!(mixed = watch.blockDoneAt(block)))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            latencies.push_back(double(*mixed - asked) / 1000);
            between(round);
        }
    }
    report(state, latencies);
}
BENCHMARK(BM_InProcess)->Iterations(1)->Unit(benchmark::kSecond);

// The build's audio program, in bin/ beside this program's folder.
fs::path audioProgram()
{
    return paths::executableDir().parent_path() / "bin" / "kalvon-audio";
}

// Runs the event loop until `done` holds (or a minute passes); false then. It sleeps until an
// event comes, so the measuring takes no processor time from the audio program.
template <typename Done> bool runUntil(Done done)
{
    bool late = false;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&late] { late = true; });
    bound.start(60000);
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

struct ProgramRig {
    SteadyClock clock;
    fuzz::QuietDialogs dialogs; // the device failing would be told here
    AudioProcess process{ audioProgram(), clock, dialogs };
    AudioClient& client = process.client();

    // True once the device is open and an effect was mixed.
    bool start()
    {
        client.start(44100, 8);
        client.play(beepFile());
        return runUntil([this] { return client.effectsMixed() > 0; });
    }
};

void BM_AudioProgram(benchmark::State& state)
{
    ProgramRig rig;
    if (!rig.start()) {
        state.SkipWithError("the audio program mixed no effect");
        return;
    }
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const uint64_t before = rig.client.effectsMixed();
            const int64_t asked = monotonicMicroseconds();
            rig.client.play(beepFile());
            if (!runUntil([&] { return rig.client.effectsMixed() > before; })) {
                state.SkipWithError("an effect was not mixed");
                return;
            }
            latencies.push_back(double(rig.client.lastEffectMixed()->mixedAtMicroseconds - asked) / 1000);
            between(round);
        }
    }
    report(state, latencies);
    rig.client.close();
}
BENCHMARK(BM_AudioProgram)->Iterations(1)->Unit(benchmark::kSecond);

// The processor time a process has used, in seconds, from /proc.
double processSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 14 || i == 15)
            ticks += std::stod(field);
    }
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

void BM_AudioProgramIdleCpu(benchmark::State& state)
{
    ProgramRig rig;
    if (!rig.start()) {
        state.SkipWithError("the audio program mixed no effect");
        return;
    }
    for (auto _ : state) {
        const pid_t child = rig.process.childId();
        const double before = processSeconds(child);
        QElapsedTimer wall;
        wall.start();
        runUntil([&] { return wall.elapsed() >= 10000; });
        state.counters["cpu_percent"]
            = 100.0 * (processSeconds(child) - before) / (double(wall.elapsed()) / 1000);
    }
    rig.client.close();
}
BENCHMARK(BM_AudioProgramIdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove(beepFile(), ignored);
    return 0;
}
