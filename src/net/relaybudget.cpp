/*
 * Keeps the relay allowance as a token bucket counted in thousandths of a byte. Only spend stores
 * a new allowance and time; allows and readyAt work out the refilled value at the asked time
 * without changing anything. A rate of zero or less turns spend into a no-op and lets every read
 * through.
 */
#include "net/relaybudget.h"

#include <algorithm>
#include <limits>

namespace kalvon {

namespace {
constexpr int64_t kMilli = 1000;
} // namespace

RelayBudget::RelayBudget(RelayLimits limits, int64_t nowMs)
    : m_limits(limits)
    , m_allowance(limits.burstBytes * kMilli)
    , m_at(nowMs)
{
}

int64_t RelayBudget::allowanceAt(int64_t nowMs) const
{
    const int64_t full = m_limits.burstBytes * kMilli;
    const int64_t elapsed = std::max<int64_t>(nowMs - m_at, 0);
    // Compared before multiplying, so a long pause cannot overflow.
    if (elapsed >= (full - m_allowance) / m_limits.bytesPerSecond + 1)
        return full;
    return std::min(full, m_allowance + elapsed * m_limits.bytesPerSecond);
}

void RelayBudget::spend(std::size_t bytes, int64_t nowMs)
{
    if (m_limits.bytesPerSecond <= 0)
        return;
    const int64_t cost
        = static_cast<int64_t>(std::min<std::size_t>(bytes, std::numeric_limits<int32_t>::max()));
    m_allowance = allowanceAt(nowMs) - cost * kMilli;
    m_at = std::max(m_at, nowMs);
}

bool RelayBudget::allows(int64_t nowMs) const
{
    return m_limits.bytesPerSecond <= 0 || allowanceAt(nowMs) >= 0;
}

int64_t RelayBudget::readyAt(int64_t nowMs) const
{
    if (allows(nowMs))
        return nowMs;
    const int64_t debt = -allowanceAt(nowMs);
    // Rounds the debt up to whole milliseconds: a debt of 100000 thousandths at 65536 bytes per
    // second gives (100000 + 65535) / 65536 = 2 ms.
    return nowMs + (debt + m_limits.bytesPerSecond - 1) / m_limits.bytesPerSecond;
}

} // namespace kalvon
