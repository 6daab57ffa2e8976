/*
 * Opens error boxes through the chat view, skipping repeated texts, and on each close updates the
 * shared state and calls the close callback.
 */
#include "net/errorboxes.h"

#include "net/clientview.h"

#include <algorithm>

namespace kalvon {

ErrorBoxes::ErrorBoxes(
    ChatView& view, std::function<void()> closed, std::function<std::size_t()> waitingLines)
    : m_view(view)
    , m_closed(std::move(closed))
    , m_waitingLines(std::move(waitingLines))
{
}

void ErrorBoxes::showError(BytesView text)
{
    State& state = *m_state;
    if (std::find(state.open.begin(), state.open.end(), text) != state.open.end())
        return;
    if (state.behind.waitedBehind(text))
        return;
    state.open.emplace_back(text);
    m_view.showError(text,
        [weakState = std::weak_ptr<State>(m_state), closed = m_closed, waiting = m_waitingLines,
            closedText = Bytes(text)] {
            const std::shared_ptr<State> shared = weakState.lock();
            if (!shared)
                return;
            const auto box = std::find(shared->open.begin(), shared->open.end(), closedText);
            if (box != shared->open.end())
                shared->open.erase(box);
            // The record learns how many lines were waiting at the close; a missing counter counts
            // as none.
            shared->behind.boxClosed(closedText, waiting ? waiting() : 0);
            if (closed)
                closed();
        });
}

void ErrorBoxes::lineHandled()
{
    m_state->behind.lineHandled();
}

} // namespace kalvon
