/*
 * Fills MixWatch from the mixer's post-mix hook, which runs on the audio thread after each block,
 * while the reading methods load the same atomics from other threads. Music ends are counted by a
 * separate finished hook.
 */
#include "audio/mixwatch.h"

#include "audio/audiodevice.h"
#include "audio/sdlaudio.h"

#include <pthread.h>
#include <time.h>

namespace kalvon {

namespace {

// The mixer's output: 16-bit samples, two channels (AudioDevice opens it so).
constexpr int kBytesPerFrame = 4;

int64_t microsecondsOf(clockid_t clock)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0)
        return 0;
    // Seconds and nanoseconds are folded into microseconds; a failed clock read gives 0.
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The mixer's music-finished hook takes no argument: one count for the process, whose one device
// has one music stream.
std::atomic<uint64_t> g_musicEnds{ 0 };

void musicEnded()
{
    g_musicEnds.fetch_add(1, std::memory_order_release);
}

} // namespace

int64_t monotonicMicroseconds()
{
    return microsecondsOf(CLOCK_MONOTONIC);
}

MixWatch::MixWatch(const AudioDevice& device)
    : m_device(device)
    , m_frequency(device.format().frequency)
{
    // The hook gets this watch as its argument, so the hook must be removed, as the destructor
    // does, before the watch goes.
    m_device.sdl()->SetPostMix(&MixWatch::blockMixed, this);
    m_device.sdl()->HookMusicFinished(&musicEnded);
}

MixWatch::~MixWatch()
{
    // The hook is changed under the audio lock: no block is being noted once this returns.
    if (m_device.isOpen()) {
        m_device.sdl()->SetPostMix(nullptr, nullptr);
        m_device.sdl()->HookMusicFinished(nullptr);
    }
}

void MixWatch::blockMixed(void* watch, uint8_t*, int bytes)
{
    auto& self = *static_cast<MixWatch*>(watch);
    // Only the audio thread can name its own CPU clock, so it is found on the first block; the
    // flag is stored after the clock, with release.
    if (!self.m_threadKnown.load(std::memory_order_relaxed)) {
        clockid_t clock{};
        if (pthread_getcpuclockid(pthread_self(), &clock) == 0) {
            self.m_threadClock.store(int(clock), std::memory_order_relaxed);
            self.m_threadKnown.store(true, std::memory_order_release);
        }
    }
    self.m_frames.fetch_add(uint64_t(bytes / kBytesPerFrame), std::memory_order_relaxed);
    const uint64_t block = self.m_blocks.load(std::memory_order_relaxed) + 1;
    // The stamp is written before the count is published with release, so a reader that sees block
    // n finds its time; the slot is reused 256 blocks later.
    self.m_doneAt[block % kRemembered].store(monotonicMicroseconds(), std::memory_order_relaxed);
    self.m_blocks.store(block, std::memory_order_release);
}

int64_t MixWatch::soundMicroseconds() const
{
    // E.g. 44100 frames at 44100 Hz give 1000000 µs.
    return int64_t(m_frames.load(std::memory_order_relaxed) * 1000000 / uint64_t(m_frequency));
}

std::optional<int64_t> MixWatch::blockDoneAt(uint64_t block) const
{
    const uint64_t mixed = blocks();
    // Block 0 is never mixed, and one kRemembered or more behind the count has had its slot
    // reused.
    if (block == 0 || block > mixed || mixed - block >= kRemembered)
        return std::nullopt;
    return m_doneAt[block % kRemembered].load(std::memory_order_relaxed);
}

uint64_t MixWatch::musicEnds() const
{
    return g_musicEnds.load(std::memory_order_acquire);
}

std::optional<int64_t> MixWatch::mixingProcessorMicroseconds() const
{
    if (!m_threadKnown.load(std::memory_order_acquire))
        return std::nullopt;
    return microsecondsOf(clockid_t(m_threadClock.load(std::memory_order_relaxed)));
}

} // namespace kalvon
