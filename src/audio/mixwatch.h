#pragma once
// What the audio thread has mixed, noted at the end of every block it mixes (SDL2_mixer's
// post-mix hook) and read from any other thread without the audio lock: how many blocks and how
// much sound, when each of the recent blocks was done, how much processor time the thread has
// used, and how many times music came to its end. The audio program tells from it when an
// effect was first heard, when music ended, and whether the music is mixed in time.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace kalvon {

class AudioDevice;

// The monotonic clock in microseconds, the same in every process.
int64_t monotonicMicroseconds();

class MixWatch {
public:
    // Hooks into the device's mixing; the device must be open, and stay so while this lives.
    explicit MixWatch(const AudioDevice& device);
    ~MixWatch();
    MixWatch(const MixWatch&) = delete;
    MixWatch& operator=(const MixWatch&) = delete;

    // Blocks mixed so far.
    uint64_t blocks() const { return m_blocks.load(std::memory_order_acquire); }
    // The sound mixed so far, in microseconds.
    int64_t soundMicroseconds() const;
    // When block `block` (counted from 1) was done on the monotonic clock; nothing for one not
    // mixed yet or too long ago to be remembered.
    std::optional<int64_t> blockDoneAt(uint64_t block) const;
    // The processor time the audio thread has used, in microseconds; nothing before its first
    // block.
    std::optional<int64_t> mixingProcessorMicroseconds() const;
    // How many times music has come to its end by itself (or was halted) so far.
    uint64_t musicEnds() const;

private:
    static void blockMixed(void* watch, uint8_t* stream, int bytes);

    static constexpr size_t kRemembered = 256;
    const AudioDevice& m_device;
    int m_frequency;
    std::atomic<uint64_t> m_blocks{ 0 };
    std::atomic<uint64_t> m_frames{ 0 };
    std::array<std::atomic<int64_t>, kRemembered> m_doneAt{};
    std::atomic<bool> m_threadKnown{ false };
    std::atomic<int> m_threadClock{ 0 };
};

} // namespace kalvon
