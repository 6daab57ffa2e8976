/*
 * Passes the audio program's standard error on to this program's with a prefix, showing at most
 * kLinesPerMusic lines for each music and counting the rest. take splits pieces of any size into
 * lines, line shows or counts each one, and nextMusic flushes an unended line and the count, then
 * starts a fresh quota.
 */
#include "platform/audiolog.h"

#include <algorithm>

namespace kalvon {

namespace {

constexpr BytesView kPrefix = "kalvon-audio: ";

} // namespace

AudioLog::AudioLog(std::function<void(BytesView line)> write)
    : m_write(std::move(write))
{
}

void AudioLog::take(BytesView bytes)
{
    // Once the music's few lines are shown, the rest is only counted: a flood costs a scan.
    if (m_shown >= kLinesPerMusic) {
        // Past the quota, every ended line in the piece is counted at once, with no copying; only
        // the unended tail goes on.
        const size_t lastEnd = bytes.rfind('\n');
        if (lastEnd != BytesView::npos) {
            m_held += uint64_t(std::count(bytes.begin(), bytes.end(), '\n'));
            m_partial.clear();
            m_cut = false;
            bytes.remove_prefix(lastEnd + 1);
        }
    }
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const BytesView piece = bytes.substr(0, end);
        if (!m_cut)
            m_partial += piece.substr(0, kLongestLine - std::min(kLongestLine, m_partial.size()));
        if (end == BytesView::npos) {
            // A line reaching kLongestLine without an end is shown now; its rest is skipped until
            // its newline.
            if (!m_cut && m_partial.size() >= kLongestLine) {
                line(m_partial);
                m_cut = true;
            }
            return;
        }
        if (!m_cut)
            line(m_partial);
        m_partial.clear();
        m_cut = false;
        bytes.remove_prefix(end + 1);
    }
}

void AudioLog::line(BytesView text)
{
    if (m_shown >= kLinesPerMusic) {
        ++m_held;
        return;
    }
    ++m_shown;
    m_write(Bytes(kPrefix) + Bytes(text) + "\n");
}

void AudioLog::nextMusic()
{
    if (!m_partial.empty() && !m_cut)
        line(m_partial);
    m_partial.clear();
    m_cut = false;
    if (m_held > 0)
        m_write(Bytes(kPrefix) + std::to_string(m_held) + " more lines not shown\n");
    m_held = 0;
    m_shown = 0;
}

} // namespace kalvon
