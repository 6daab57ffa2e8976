#include "net/errorboxes.h"

#include "net/clientview.h"

#include <algorithm>

namespace kalvon {

ErrorBoxes::ErrorBoxes(ChatView& view, std::function<void()> closed)
    : m_view(view)
    , m_closed(std::move(closed))
{
}

void ErrorBoxes::showError(BytesView text)
{
    std::vector<Bytes>& open = *m_open;
    if (std::find(open.begin(), open.end(), text) != open.end())
        return;
    open.emplace_back(text);
    m_view.showError(text,
        [weakOpen = std::weak_ptr<std::vector<Bytes>>(m_open), closed = m_closed, closedText = Bytes(text)] {
            const std::shared_ptr<std::vector<Bytes>> texts = weakOpen.lock();
            if (!texts)
                return;
            const auto box = std::find(texts->begin(), texts->end(), closedText);
            if (box != texts->end())
                texts->erase(box);
            if (closed)
                closed();
        });
}

} // namespace kalvon
