/*
 * Keeps the last MixLook and a running debt of processor time worked beyond sound mixed; lag()
 * returns the larger of that debt and the wait since the last block.
 */
#include "audio/lagmeter.h"

#include <algorithm>

namespace kalvon {

void LagMeter::restart(const MixLook& look)
{
    m_last = look;
    m_debt = 0;
    m_startedAt = look.now;
}

int64_t LagMeter::lag(const MixLook& look)
{
    if (look.now - m_last.now > kHeldGapMicroseconds) {
        restart(look);
        return 0;
    }
    if (look.processorUsed && m_last.processorUsed) {
        const int64_t worked = *look.processorUsed - *m_last.processorUsed;
        const int64_t made = look.soundMixed - m_last.soundMixed;
        // E.g. 120000 µs worked for 100000 µs mixed adds 20000 to the debt; lighter looks pay it
        // down, but never below zero.
        m_debt = std::max<int64_t>(0, m_debt + worked - made);
    }
    m_last = look;
    // Before the first block since the restart, the time since the restart.
    const int64_t since = std::max(look.lastBlockAt.value_or(m_startedAt), m_startedAt);
    return std::max(m_debt, look.now - since);
}

} // namespace kalvon
