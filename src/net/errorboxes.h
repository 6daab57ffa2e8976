#pragma once
// The internet client's error boxes: one box per text (a server repeating a refusal does not
// stack its boxes, nor reopen one after the other: the lines that waited behind a box do not
// show its text again), and while any is open the session handles no received line. The boxes
// never block; when one closes, `closed` lets the session go on.

#include "common/bytes.h"
#include "net/linesbehindboxes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace kalvon {

class ChatView;

class ErrorBoxes {
public:
    // `waitingLines` tells how many received lines wait unhandled (none without it).
    ErrorBoxes(ChatView& view, std::function<void()> closed, std::function<std::size_t()> waitingLines = {});

    // An error box with `text`, unless one with the same text is open or closed while the
    // line being handled waited behind it.
    void showError(BytesView text);
    // The session handled one received line.
    void lineHandled();
    // A box is open.
    bool open() const { return !m_state->open.empty(); }

private:
    struct State {
        std::vector<Bytes> open; // the texts of the boxes on screen
        LinesBehindBoxes behind; // the closed boxes, by their texts
    };

    ChatView& m_view;
    std::function<void()> m_closed;
    std::function<std::size_t()> m_waitingLines;
    // Shared with the boxes on screen: a box that closes after the client is gone finds none.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace kalvon
