#include "net/silentends.h"

namespace kalvon {

void SilentEnds::note(const AddressGroup& group, int64_t nowMs)
{
    if (const auto ended = m_lastEnd.find(group); ended != m_lastEnd.end())
        erase(ended);
    // Ends past the memory go first; when the memory is full of recent ones, the oldest.
    while (!m_byTime.empty() && (nowMs - m_byTime.begin()->first >= m_memoryMs || m_lastEnd.size() >= kKept))
        erase(m_lastEnd.find(m_byTime.begin()->second));
    m_lastEnd.emplace(group, nowMs);
    m_byTime.emplace(nowMs, group);
}

bool SilentEnds::endedLately(const AddressGroup& group, int64_t nowMs) const
{
    const auto ended = m_lastEnd.find(group);
    return ended != m_lastEnd.end() && nowMs - ended->second < m_memoryMs;
}

void SilentEnds::clear()
{
    m_lastEnd.clear();
    m_byTime.clear();
}

void SilentEnds::erase(std::map<AddressGroup, int64_t>::iterator ended)
{
    m_byTime.erase({ ended->second, ended->first });
    m_lastEnd.erase(ended);
}

} // namespace kalvon
