#pragma once
// How far the mixing of the music falls behind real time, judged from looks at what the audio
// thread did (MixWatch) a few times a second. Two ways of falling behind are caught: the thread
// works longer than the sound it makes lasts (it spends more processor time than it mixes
// sound: a synthesiser flooded with notes), and the thread stops mixing at all (a decoder that
// never returns, or waits for ever). The first adds up, look after look, for as long as the work
// outruns the sound, and pays itself off when the work is lighter again; the second is the time
// since the last block. Only time this process ran counts: looks further apart than
// kHeldGapMicroseconds (they come ten times a second) find it was stopped (with its group, a
// debugger, the machine), when neither thread ran, and the meter starts again from there.

#include <cstdint>
#include <optional>

namespace kalvon {

struct MixLook {
    int64_t now = 0; // microseconds, monotonic
    int64_t soundMixed = 0; // microseconds of sound mixed so far
    std::optional<int64_t> processorUsed; // microseconds the audio thread has worked so far
    std::optional<int64_t> lastBlockAt; // when its last block was done
};

class LagMeter {
public:
    static constexpr int64_t kHeldGapMicroseconds = 500000;

    // Starts over from this look (the music started).
    void restart(const MixLook& look);
    // The lag after this look, in microseconds.
    int64_t lag(const MixLook& look);

private:
    MixLook m_last;
    int64_t m_debt = 0;
    int64_t m_startedAt = 0;
};

} // namespace kalvon
