// How far the music's mixing falls behind real time, from looks at the audio thread ten times a
// second: work that outruns the sound it makes adds up and pays itself off, and a thread that
// stops mixing lags by the time since its last block. A busy machine that merely does not run
// the thread (no work, the blocks a little late) is no lag, and neither is the time the process
// was held (stopped) between two looks.

#include "audio/lagmeter.h"

#include <gtest/gtest.h>

using namespace kalvon;

namespace {

// What the audio thread did in one tenth of a second: processor time used, sound mixed and
// whether it finished a block at the end of it.
struct Tenth {
    int64_t worked = 0;
    int64_t mixed = 100000;
    bool block = true;
    int64_t held = 0; // before it, the process was held this long: nothing ran
};

// The lag after each tenth, in milliseconds.
std::vector<int64_t> lags(const std::vector<Tenth>& tenths)
{
    LagMeter meter;
    MixLook look{ 1000000, 0, 0, 1000000 };
    meter.restart(look);
    std::vector<int64_t> out;
    for (const Tenth& t : tenths) {
        look.now += 100000 + t.held;
        *look.processorUsed += t.worked;
        look.soundMixed += t.mixed;
        if (t.block)
            look.lastBlockAt = look.now;
        out.push_back(meter.lag(look) / 1000);
    }
    return out;
}

std::vector<Tenth> times(int count, Tenth tenth)
{
    return std::vector<Tenth>(size_t(count), tenth);
}

std::vector<Tenth> operator+(std::vector<Tenth> a, const std::vector<Tenth>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(LagMeter, WorkBeyondTheSoundAddsUpAndAStoppedThreadLagsByItsSilence)
{
    const struct {
        const char* what;
        std::vector<Tenth> tenths;
        std::vector<int64_t> lags;
    } cases[] = {
        { "light work", times(5, { 5000 }), { 0, 0, 0, 0, 0 } },
        { "work twice the sound", times(5, { 100000, 50000 }), { 50, 100, 150, 200, 250 } },
        { "busy without making sound", times(3, { 100000, 0, false }), { 100, 200, 300 } },
        { "a slow stretch paid off by light work", times(3, { 150000 }) + times(3, { 50000 }),
            { 50, 100, 150, 100, 50, 0 } },
        { "light work does not save up for later", times(3, { 0 }) + times(2, { 150000 }),
            { 0, 0, 0, 50, 100 } },
        { "stopped, not working", times(4, { 0, 0, false }), { 100, 200, 300, 400 } },
        { "late blocks of a busy machine", times(4, { 1000, 90000 }), { 0, 0, 0, 0 } },
        { "a block again after a stop", times(3, { 0, 0, false }) + times(1, { 1000 }),
            { 100, 200, 300, 0 } },
        { "held for 2 s, then mixing on",
            times(2, { 1000 }) + times(1, { 0, 0, false, 2000000 }) + times(2, { 1000 }), { 0, 0, 0, 0, 0 } },
        { "held for 10 s in a slow stretch, which goes on",
            times(3, { 150000 }) + times(1, { 0, 0, false, 10000000 }) + times(3, { 150000 }),
            { 50, 100, 150, 0, 50, 100, 150 } },
        { "held, and the thread does not mix again",
            times(1, { 1000 }) + times(1, { 0, 0, false, 3000000 }) + times(3, { 0, 0, false }),
            { 0, 0, 100, 200, 300 } },
        { "a short hold counts", times(1, { 1000 }) + times(1, { 0, 0, false, 400000 }), { 0, 500 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lags(c.tenths), c.lags) << c.what;
}

TEST(LagMeter, WithoutTheThreadsTimeOnlyItsSilenceCounts)
{
    LagMeter meter;
    meter.restart({ 1000000, 0, std::nullopt, std::nullopt });
    EXPECT_EQ(meter.lag({ 1500000, 0, std::nullopt, std::nullopt }), 500000) << "no block since the start";
    EXPECT_EQ(meter.lag({ 1600000, 100000, std::nullopt, 1600000 }), 0);
    // A block from before the start does not count against it.
    meter.restart({ 2000000, 100000, std::nullopt, 1600000 });
    EXPECT_EQ(meter.lag({ 2100000, 200000, std::nullopt, 1600000 }), 100000);
}
