/*
 * Implements the Dialogs fake: each box is first appended to `calls`, then answered from the front
 * of its own queue. Once `abandoned` is set, the queues are left untouched and every box takes its
 * fallback: Cancel for a message box, nothing for the rest.
 */
#include "support/scripteddialogs.h"

namespace kalvon::testing {

namespace {
// The next scripted answer; the fallback when none is left or the boxes were abandoned.
template <typename T> T next(std::deque<T>& script, T fallback, bool abandoned)
{
    // Checking `abandoned` first keeps the scripted answers queued instead of spending them on
    // boxes nobody sees.
    if (abandoned || script.empty())
        return fallback;
    T value = std::move(script.front());
    script.pop_front();
    return value;
}
} // namespace

MessageAnswer ScriptedDialogs::messageBox(
    const TextWithNames& text, BytesView title, MessageIcon icon, MessageButtons buttons)
{
    calls.push_back({ "message", text.bytes(), Bytes(title), icon, buttons, {}, text });
    // The hook runs after the box is logged and before its answer is taken, so a hook that calls
    // abandonBoxes makes this box answer Cancel even when answers are queued.
    if (whileMessageShown)
        whileMessageShown();
    return next(messageAnswers, abandoned ? MessageAnswer::Cancel : MessageAnswer::Ok, abandoned);
}

void ScriptedDialogs::showWithoutWaiting(
    const TextWithNames& text, BytesView title, MessageIcon icon, std::function<void()> closed)
{
    // The callback runs at once, and no scripted message answer is spent on this box.
    calls.push_back({ "message", text.bytes(), Bytes(title), icon, MessageButtons::Ok, {}, text });
    if (closed)
        closed();
}

std::optional<Bytes> ScriptedDialogs::inputBox(BytesView prompt, BytesView title, BytesView)
{
    // The prompt goes in the text field, with None and Ok filling the icon and button fields.
    calls.push_back({ "input", Bytes(prompt), Bytes(title), MessageIcon::None, MessageButtons::Ok, {}, {} });
    return next<std::optional<Bytes>>(inputAnswers, std::nullopt, abandoned);
}

std::optional<std::filesystem::path> ScriptedDialogs::openFile(const FileDialogRequest& request)
{
    calls.push_back(
        { "open", request.filter, request.title, MessageIcon::None, MessageButtons::Ok, request, {} });
    // Open and save dialogs share `fileAnswers`: with two paths queued, an open followed by a save
    // gets the first path, then the second.
    return next<std::optional<std::filesystem::path>>(fileAnswers, std::nullopt, abandoned);
}

std::optional<std::filesystem::path> ScriptedDialogs::saveFile(const FileDialogRequest& request)
{
    calls.push_back(
        { "save", request.filter, request.title, MessageIcon::None, MessageButtons::Ok, request, {} });
    return next<std::optional<std::filesystem::path>>(fileAnswers, std::nullopt, abandoned);
}

std::optional<uint32_t> ScriptedDialogs::chooseColor(uint32_t)
{
    // Colour and font boxes record only their kind, not the starting value they are given.
    calls.push_back({ "color", {}, {}, MessageIcon::None, MessageButtons::Ok, {}, {} });
    return next<std::optional<uint32_t>>(colorAnswers, std::nullopt, abandoned);
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice&)
{
    calls.push_back({ "font", {}, {}, MessageIcon::None, MessageButtons::Ok, {}, {} });
    return next<std::optional<FontChoice>>(fontAnswers, std::nullopt, abandoned);
}

std::vector<Bytes> ScriptedDialogs::messages() const
{
    std::vector<Bytes> texts;
    for (const DialogCall& call : calls) {
        // Boxes shown without waiting are logged as "message" too, so their texts are included.
        if (call.kind == "message")
            texts.push_back(call.text);
    }
    return texts;
}

} // namespace kalvon::testing
