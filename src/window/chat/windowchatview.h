#pragma once
// The client's chat and error boxes: its runs in the chat page's chat box and the fields page's
// specials log, in the chat font and colours of [Chat Options], kept in the buffer the chat
// menu saves. The error boxes never block: they are handed to `showError`, which opens them and
// returns.

#include "net/chatbuffer.h"
#include "net/clientview.h"

#include <functional>

class QPlainTextEdit;

namespace kalvon {

struct Options;

struct WindowChatViewParts {
    // The chat page's box and the fields page's specials log: both show every run.
    QPlainTextEdit& chatBox;
    QPlainTextEdit& specialsLog;
    const Options& options;
    // A critical box titled "Error" that does not wait for its answer; `closed` runs once it
    // is gone.
    std::function<void(BytesView text, std::function<void()> closed)> showError;
};

class WindowChatView final : public ChatView {
public:
    explicit WindowChatView(WindowChatViewParts parts);

    // ApplyChatBackColor: the chat box and the specials log take the chat's background colour.
    void ApplyChatBackColor();

    void AddChatText(BytesView text, bool bold, ChatColour colour) override;
    // Every run the chat box was given since it was last cleared, for the chat menu's save.
    const ChatBuffer& chatBuffer() const { return m_buffer; }
    // "Clear Buffer": the chat box and the buffer emptied.
    void clearChat();
    void scrollChatToEnd() override;
    void showError(BytesView text, std::function<void()> closed) override;

private:
    WindowChatViewParts m;
    ChatBuffer m_buffer;
};

} // namespace kalvon
