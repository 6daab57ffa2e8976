#pragma once
// The internet client's error boxes: one box per text (a server repeating a refusal does not
// stack its boxes), and while any is open the session handles no received line. The boxes never
// block; when one closes, `closed` lets the session go on.

#include "common/bytes.h"

#include <functional>
#include <memory>
#include <vector>

namespace kalvon {

class ChatView;

class ErrorBoxes {
public:
    ErrorBoxes(ChatView& view, std::function<void()> closed);

    // An error box with `text`, unless one with the same text is open.
    void showError(BytesView text);
    // A box is open.
    bool open() const { return !m_open->empty(); }

private:
    ChatView& m_view;
    std::function<void()> m_closed;
    // The texts of the boxes on screen; a box that closes after the client is gone finds none.
    std::shared_ptr<std::vector<Bytes>> m_open = std::make_shared<std::vector<Bytes>>();
};

} // namespace kalvon
