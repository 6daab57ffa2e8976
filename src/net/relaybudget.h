#pragma once
// What one sender may make the server relay: an allowance of bytes that refills at a steady
// rate up to a burst. Everything a sender sends is spent from it as it is read; what was read
// is handled even when that takes the allowance below zero, and the owner then stops reading
// the sender until the allowance is back to zero. A flooding sender is so slowed to the rate
// (TCP holds back the rest on its side), while the readers get no more from it than that, so
// no reader falls behind because of one sender. Plain rules on the times it is given.

#include <cstddef>
#include <cstdint>

namespace kalvon {

struct RelayLimits {
    int64_t bytesPerSecond = 64 * 1024; // 0: no limit
    int64_t burstBytes = 256 * 1024;
};

class RelayBudget {
public:
    // A full allowance at `nowMs`.
    explicit RelayBudget(RelayLimits limits = {}, int64_t nowMs = 0);

    // The bytes of an arrival read at `nowMs`.
    void spend(std::size_t bytes, int64_t nowMs);
    // Whether the sender may be read at `nowMs`: the allowance is not below zero.
    bool allows(int64_t nowMs) const;
    // The first time at or after `nowMs` when the sender may be read again.
    int64_t readyAt(int64_t nowMs) const;

private:
    // The allowance at `nowMs`, in thousandths of a byte (a rate in bytes per second adds
    // that many each millisecond).
    int64_t allowanceAt(int64_t nowMs) const;

    RelayLimits m_limits;
    int64_t m_allowance = 0; // thousandths of a byte, at m_at
    int64_t m_at = 0;
};

} // namespace kalvon
