/*
 * Turns the values held in the editor's controls into the bytes of a theme file and saves them.
 * contentOf gathers the description, the type index, each key's value from its check box or text
 * box, the two kept skin picture keys and the include flags into one ThemeContent. ThemeFileBytes
 * passes that content to the common writer. WriteThemeFile then writes those bytes with
 * writeFileAtomically and reports any failure in a single message box.
 */
#include "editor/model/themewriter.h"

#include "common/atomicfile.h"
#include "common/dialogs.h"
#include "common/overloaded.h"
#include "common/themefile/themefilewriter.h"
#include "editor/model/editorpaths.h"
#include "editor/model/editorstate.h"
#include "editor/model/themecontrols.h"

#include <string>
#include <variant>

namespace kalvon::editor {

namespace {

// The theme as the controls hold it: each key's box text or check box value, the include
// boxes that are set (a grey box is not), and the type-0 keys no control shows.
themefile::ThemeContent contentOf(const EditorState& state)
{
    themefile::ThemeContent content;
    content.description = state.text(TextBox::Description);
    content.themetype = state.listIndex(ComboBox::Type);
    for (const themefile::KeyInfo& info : themefile::allKeys()) {
        // A flag key gets its check box value as decimal text, so a value of 1 becomes "1". A key
        // that has neither a check box nor a text box is not set here.
        if (info.kind == themefile::ValueKind::Flag) {
            if (const std::optional<CheckBox> box = checkBoxOf(info.key))
                content[info.key] = std::to_string(state.value(*box));
        } else if (const std::optional<TextBox> box = textBoxOf(info.key)) {
            // A word box gives its text, and a name box gives its file name as a native path
            // string.
            content[info.key] = std::visit(Overloaded{ [&](WordBox words) { return state.text(words); },
                                               [&](NameBox name) { return state.fileName(name).native(); } },
                typedBox(*box));
        }
    }
    const SkinPictureKeys& kept = state.skinPictureKeys();
    content[ThemeKey::SpecialWindowPic] = kept.specialwindowpic;
    content[ThemeKey::NextBlockPic] = kept.nextblockpic;
    for (size_t group = 0; group < themefile::kThemeGroupCount; ++group)
        content.included[group] = state.value(includeBoxOf(ThemeGroup(group))) == 1;
    return content;
}

} // namespace

std::optional<Bytes> ThemeFileBytes(const EditorState& state)
{
    return themefile::themeFileBytes(contentOf(state));
}

bool WriteThemeFile(const EditorState& state, const std::filesystem::path& path, Dialogs& dialogs)
{
    const std::optional<Bytes> bytes = ThemeFileBytes(state);
    const std::optional<std::filesystem::path> file = localPath(path);
    // The three conditions short-circuit, so nothing is written without both bytes and a local
    // path. Missing bytes, no local path and a failed write all fall through to the same message.
    if (bytes && file && writeFileAtomically(*file, *bytes).ok)
        return true;
    dialogs.messageBox("Could not save " + TextWithNames::name(path), "Error", MessageIcon::Critical);
    return false;
}

} // namespace kalvon::editor
