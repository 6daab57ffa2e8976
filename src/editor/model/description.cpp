/*
 * Builds the theme's description text from the editor state, one CR LF-ended line at a time, and
 * GenerateDescription writes it into the Description box. A fixed header and a placeholder line
 * come first, then the contents. For type index 1 the contents are per-part check box lines, with
 * sub-lines only when the parent box is 1. For any other index the contents report the skin file
 * instead. Misc images, colors, sounds and music follow for every type.
 */
#include "editor/model/description.h"

#include "editor/model/editorstate.h"

#include <string>

namespace kalvon::editor {

BytesView YesNoFromText(BytesView text)
{
    // Looks only at whether the text is empty; any non-empty name, even an unusable one, gives
    // "Yes".
    return text.empty() ? "No" : "Yes";
}

BytesView YesNoFromValue(int value)
{
    // Any nonzero value counts as Yes; the sub-line tests below still require exactly 1.
    return value != 0 ? "Yes" : "No";
}

Bytes DescriptionText(const EditorState& state)
{
    Bytes out;
    // The value defaults to empty, so rule and heading lines are written as the label alone.
    auto line = [&](BytesView label, BytesView value = {}) {
        out += label;
        out += value;
        out += "\r\n";
    };
    auto box
        = [&](BytesView label, CheckBox checkBox) { line(label, YesNoFromValue(state.value(checkBox))); };
    constexpr BytesView rule = "//---------------------------";

    line("//Theme Name: ", state.text(TextBox::ThemeName));
    line("//Developer: ", state.text(TextBox::Author));
    line("//Version: ", state.text(TextBox::Version));
    line("//Theme Type: ", std::to_string(state.listIndex(ComboBox::Type)));
    line(rule);
    line("//!!!!ENTER YOUR DESCRIPTION HERE!!!!");
    line(rule);
    line("//Theme Contents:");
    box("//Interface: ", CheckBox::Iface);

    // Only index 1 lists the parts one by one; index 0 and any other index take the skin branch.
    if (state.listIndex(ComboBox::Type) == 1) {
        box("//Background: ", CheckBox::BG);
        if (state.value(CheckBox::BG) == 1)
            box("//Background Animated: ", CheckBox::BGAni);
        box("//Internet Background: ", CheckBox::IBG);
        if (state.value(CheckBox::IBG) == 1)
            box("//Internet Background Animated: ", CheckBox::IBGAni);
        box("//Blocks: ", CheckBox::Blk);
        if (state.value(CheckBox::Blk) == 1) {
            box("//Animated Blocks: ", CheckBox::BlkAni);
            box("//Animated Specials: ", CheckBox::SpecAni);
            box("//Animated Internet Blocks: ", CheckBox::InetBlkAni);
            box("//Animated Internet Specials: ", CheckBox::InetSpecAni);
        }
        box("//Next Window: ", CheckBox::Next);
        box("//Special Window: ", CheckBox::SW);
        box("//Explosion: ", CheckBox::Explosion);
        box("//Block Bomb: ", CheckBox::Bomb);
    } else {
        const std::filesystem::path& skin = state.fileName(TextBox::SkinFile);
        line("//Skin File: ", YesNoFromText(skin.native()));
        // These four lines are fixed "Yes" lines and check no box.
        if (!skin.empty()) {
            line("//Background: Yes");
            line("//Blocks: Yes");
            line("//Special Window Image: Yes");
            line("//Next Block Image: Yes");
        }
    }

    if (state.value(CheckBox::MImg) == 1) {
        // The first door image (element 0) has no line of its own.
        constexpr BytesView labels[] = { "//Game Door: ", "//Internet Door: ", "//Win Game Image: ",
            "//Internet Win Game Image: ", "//Height Led: ", "//Warning Image: ", "//Team Font: " };
        // Label i is paired with image box i + 1, so i = 0 gives "Game Door" for element 1 and i =
        // 6 reads element 7; kMiscImageBoxes needs at least eight elements.
        for (int i = 0; i < 7; ++i)
            line(labels[i], YesNoFromText(state.fileName(nameBox(kMiscImageBoxes[i + 1])).native()));
    } else {
        line("//Miscellaenous Images: No");
    }
    box("//Colors: ", CheckBox::Color);
    box("//Sounds: ", CheckBox::Sounds);
    box("//Music: ", CheckBox::Music);
    line(rule);
    return out;
}

void GenerateDescription(EditorState& state)
{
    // Replaces the whole Description text, including anything the user typed there.
    state.setText(TextBox::Description, DescriptionText(state));
}

} // namespace kalvon::editor
