#pragma once
// The boxes that received lines waited behind. While a box of the client is open the session
// handles no line; when it closes, the lines still unhandled waited behind it, and they are
// counted down as the session handles them. A box is not opened again for a line that waited
// behind one like it, so a server repeating a line does not make the player close one box per
// repeat.

#include "common/bytes.h"

#include <cstddef>
#include <vector>

namespace kalvon {

class LinesBehindBoxes {
public:
    // A box for `what` closed while `waitingLines` received lines waited unhandled.
    void boxClosed(BytesView what, std::size_t waitingLines);
    // The session handled one received line.
    void lineHandled();
    // Whether the line being handled waited behind a box for `what`.
    bool waitedBehind(BytesView what) const;
    // How many boxes the line being handled waited behind.
    std::size_t boxesWaitedBehind() const { return m_boxes.size(); }

private:
    // A closed box and how many of the lines that waited behind it are not handled yet.
    struct Box {
        Bytes what;
        std::size_t lines = 0;
    };
    std::vector<Box> m_boxes;
};

} // namespace kalvon
