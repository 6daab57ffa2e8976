#pragma once
// Dialogs for the fuzz targets: message boxes are recorded and answered Ok, every other box
// is cancelled (an encrypted archive member finds no password).

#include "common/dialogs.h"

#include <vector>

namespace kalvon::fuzz {

class QuietDialogs final : public Dialogs {
public:
    std::vector<Bytes> messages;

    MessageAnswer messageBox(const TextWithNames& text, BytesView, MessageIcon, MessageButtons) override
    {
        messages.push_back(text.bytes());
        return MessageAnswer::Ok;
    }
    void showWithoutWaiting(const TextWithNames& text, BytesView, MessageIcon, std::function<void()>) override
    {
        messages.push_back(text.bytes());
    }
    std::optional<Bytes> inputBox(BytesView, BytesView, BytesView) override { return std::nullopt; }
    std::optional<std::filesystem::path> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColor(uint32_t) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
    void abandonBoxes() override { }
};

} // namespace kalvon::fuzz
