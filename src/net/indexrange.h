#pragma once
// The indices first..last of one index space, in order, for a range-for over a table that grows
// (the server's clients, the client's roster) without building a list.

#include "engine/indices.h"

namespace kalvon {

template <class Space> class IndexRange {
public:
    class Iterator {
    public:
        constexpr explicit Iterator(int value)
            : m_value(value)
        {
        }
        constexpr Index<Space> operator*() const { return Index<Space>{ m_value }; }
        constexpr Iterator& operator++()
        {
            ++m_value;
            return *this;
        }
        constexpr bool operator==(const Iterator&) const = default;

    private:
        int m_value;
    };

    // Empty when last is below first.
    constexpr IndexRange(int first, int last)
        : m_first(first)
        , m_end(last < first ? first : last + 1)
    {
    }
    constexpr Iterator begin() const { return Iterator{ m_first }; }
    constexpr Iterator end() const { return Iterator{ m_end }; }

private:
    int m_first;
    int m_end;
};

} // namespace kalvon
