#pragma once
// A Dialogs fake: records every box the code under test shows and answers from a script.
// Unscripted boxes answer Ok / cancel; once abandoned, every box is still recorded but answers
// Cancel / nothing, as the real ones do unseen.

#include "common/dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kalvon::testing {

struct DialogCall {
    std::string kind; // "message", "input", "open", "save", "color", "font"
    Bytes text; // message text (the bytes of its words and names), prompt, or file dialog filter
    Bytes title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    FileDialogRequest file;
    TextWithNames message; // a message box's text with its names told apart
};

class ScriptedDialogs final : public Dialogs {
public:
    std::vector<DialogCall> calls;

    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<Bytes>> inputAnswers;
    std::deque<std::optional<std::filesystem::path>> fileAnswers;
    std::deque<std::optional<uint32_t>> colorAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    // Runs while a message box is shown, as the events a real box lets run would.
    std::function<void()> whileMessageShown;

    MessageAnswer messageBox(
        const TextWithNames& text, BytesView title, MessageIcon icon, MessageButtons buttons) override;
    // Recorded as a message box with an OK button, and closed at once.
    void showWithoutWaiting(
        const TextWithNames& text, BytesView title, MessageIcon icon, std::function<void()> closed) override;
    std::optional<Bytes> inputBox(BytesView prompt, BytesView title, BytesView defaultAnswer) override;
    std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) override;
    std::optional<uint32_t> chooseColor(uint32_t initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    void abandonBoxes() override { abandoned = true; }
    bool abandoned = false;

    // The texts of the message boxes shown, in order.
    std::vector<Bytes> messages() const;
};

} // namespace kalvon::testing
