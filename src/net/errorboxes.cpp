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
    if (std::any_of(
            state.quiet.begin(), state.quiet.end(), [text](const Quiet& q) { return q.text == text; }))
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
            if (const std::size_t lines = waiting ? waiting() : 0; lines > 0)
                shared->quiet.push_back({ closedText, lines });
            if (closed)
                closed();
        });
}

void ErrorBoxes::lineHandled()
{
    std::vector<Quiet>& quiet = m_state->quiet;
    for (Quiet& q : quiet)
        --q.lines;
    std::erase_if(quiet, [](const Quiet& q) { return q.lines == 0; });
}

} // namespace kalvon
