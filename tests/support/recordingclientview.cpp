/*
 * Implements the recording view's helpers and the overrides that do more than store a value: chat
 * runs are joined and split for assertions, and error boxes, page switches and board use are
 * logged in `calls`.
 */
#include "support/recordingclientview.h"

#include <algorithm>

namespace kalvon::testing {

Bytes RecordingClientView::chatText() const
{
    Bytes text;
    for (const ChatRun& run : chat)
        text += run.text;
    return text;
}

// Empty entries are dropped and text after the last CR LF is kept, so "a\r\n\r\nb" gives "a" and
// "b".
std::vector<Bytes> RecordingClientView::chatLines() const
{
    std::vector<Bytes> lines;
    const Bytes text = chatText();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        const Bytes line = text.substr(start, end == Bytes::npos ? Bytes::npos : end - start);
        if (!line.empty())
            lines.push_back(line);
        if (end == Bytes::npos)
            return lines;
        // Skips both bytes of the CR LF, so the next search starts on the following entry.
        start = end + 2;
    }
}

int RecordingClientView::count(std::string_view call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Only chat, errors and calls are reset; state, labels, rooms and held boxes stay as they were.
void RecordingClientView::clear()
{
    chat.clear();
    errors.clear();
    calls.clear();
}

void RecordingClientView::clearRoomList()
{
    rooms.clear();
    selectedRoom = -1;
}

void RecordingClientView::AddChatText(BytesView text, bool bold, ChatColour colour)
{
    chat.push_back({ Bytes(text), bold, colour });
}

void RecordingClientView::showError(BytesView text, std::function<void()> closed)
{
    errors.emplace_back(text);
    calls.push_back("showError " + Bytes(text));
    // A box without a callback is still logged, but it is never held, so closeBox cannot close it.
    if (!closed)
        return;
    if (holdBoxes)
        openBoxes.push_back(std::move(closed));
    else
        closed();
}

bool RecordingClientView::closeBox()
{
    if (openBoxes.empty())
        return false;
    // Taking the callback out before running it means a box it opens queues behind the others.
    const std::function<void()> closed = std::move(openBoxes.front());
    openBoxes.erase(openBoxes.begin());
    closed();
    return true;
}

void RecordingClientView::showClientState(const ClientState& shown)
{
    // The state is stored first, so an `onState` that reads `state` sees the new value.
    state = shown;
    if (onState)
        onState(shown);
}

void RecordingClientView::ShowChatScreen()
{
    screen = kChatScreen;
    calls.push_back("ShowChatScreen");
}

void RecordingClientView::ShowFieldScreen()
{
    screen = kFieldScreen;
    calls.push_back("ShowFieldScreen");
}

void RecordingClientView::setBoardInUse(int board, bool inUse)
{
    // Logged as, for example, "setBoardInUse 3 on".
    calls.push_back("setBoardInUse " + std::to_string(board) + (inUse ? " on" : " off"));
}

} // namespace kalvon::testing
