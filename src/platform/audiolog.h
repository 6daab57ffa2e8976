#pragma once
// What the audio program writes on its standard error, passed on to this program's own: a few
// lines for each music at most, then one line that counts the rest, so that a decoder that
// complains once for every note cannot flood the session's log. A line is cut at kLongestLine.

#include "common/bytes.h"

#include <cstdint>
#include <functional>

namespace kalvon {

class AudioLog {
public:
    static constexpr int kLinesPerMusic = 5;
    static constexpr size_t kLongestLine = 300;

    // `write` is given each line to pass on, with its line end.
    explicit AudioLog(std::function<void(BytesView line)> write);

    // Bytes as the program wrote them, in pieces of any size.
    void take(BytesView bytes);
    // Another music was sent, or the program ended: the lines held back so far are counted in one
    // line, and the next music may show its own few.
    void nextMusic();

private:
    void line(BytesView text);

    std::function<void(BytesView)> m_write;
    Bytes m_partial; // the start of a line not ended yet
    bool m_cut = false; // the line being read was cut: its rest is skipped
    int m_shown = 0;
    uint64_t m_held = 0;
};

} // namespace kalvon
