/*
 * Keeps closed boxes, each with a count of the lines still waiting behind it. Every handled line
 * counts all of them down, and a box is dropped once its count reaches zero.
 */
#include "net/linesbehindboxes.h"

#include <algorithm>

namespace kalvon {

void LinesBehindBoxes::boxClosed(BytesView what, std::size_t waitingLines)
{
    if (waitingLines > 0)
        m_boxes.push_back({ Bytes(what), waitingLines });
}

void LinesBehindBoxes::lineHandled()
{
    for (Box& box : m_boxes)
        --box.lines;
    std::erase_if(m_boxes, [](const Box& box) { return box.lines == 0; });
}

bool LinesBehindBoxes::waitedBehind(BytesView what) const
{
    return std::any_of(m_boxes.begin(), m_boxes.end(), [what](const Box& box) { return box.what == what; });
}

} // namespace kalvon
