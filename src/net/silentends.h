#pragma once
// The address groups whose waiting connection ended without a hello lately (it timed out, was
// replaced or hung up), as the waiting room keeps them: each for a given time after its last
// such end, and at most kKept at once, the oldest end forgotten first, so a crowd of fresh
// addresses costs a bounded memory. Notes and lookups take logarithmic time.

#include "net/addressgroup.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace kalvon {

class SilentEnds {
public:
    static constexpr std::size_t kKept = 4096;
    // What one remembered group costs at most: a node of the map and of the set, each with the
    // group's key, which needs no allocation of its own.
    static constexpr std::size_t kBytesPerGroup = 256;

    explicit SilentEnds(int64_t memoryMs)
        : m_memoryMs(memoryMs)
    {
    }

    // The group's waiting connection ended without a hello at `nowMs`.
    void note(const AddressGroup& group, int64_t nowMs);
    // Whether the group's last silent end is less than the memory's time before `nowMs`.
    bool endedLately(const AddressGroup& group, int64_t nowMs) const;
    void clear();
    std::size_t size() const { return m_lastEnd.size(); }

private:
    void erase(std::map<AddressGroup, int64_t>::iterator ended);

    int64_t m_memoryMs;
    std::map<AddressGroup, int64_t> m_lastEnd;
    // The same ends by time, the oldest first.
    std::set<std::pair<int64_t, AddressGroup>> m_byTime;
};

} // namespace kalvon
