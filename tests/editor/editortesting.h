#pragma once
// Helpers of the editor tests: fixture files, every control of the catalogue, and the controls
// of the themes the fixtures hold.

#include "common/overloaded.h"
#include "editor/model/editorstate.h"
#include "support/scratchfolder.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kalvon::editor::testing {

inline std::string fixtureBytes(const std::string& name)
{
    return kalvon::testing::readFile(std::string(KALVON_FIXTURES_DIR) + "/editor/" + name);
}

// Every control of the catalogue, each element of an array on its own.
inline std::vector<Control> everyCatalogueControl()
{
    std::vector<Control> all;
    const auto add = [&]<ControlHandle Handle>(Handle) {
        for (Handle handle : everyControl<Handle>())
            all.push_back(handle);
    };
    add(TextBox{});
    add(CheckBox{});
    add(ComboBox{});
    add(Frame{});
    add(Button{});
    add(Page{});
    add(Picture{});
    add(Swatch{});
    add(Timer{});
    add(MenuEntry{});
    add(TabStrip{});
    return all;
}

// A box's value as bytes, whichever kind it holds (a name as the system's bytes), for tables of
// boxes of both kinds; ControlValue sets one so.
inline Bytes heldBytes(const EditorState& state, TextBox box)
{
    return std::visit(Overloaded{ [&](WordBox words) { return state.text(words); },
                          [&](NameBox name) { return state.fileName(name).native(); } },
        typedBox(box));
}

// Sets text boxes, check boxes and lists, in order.
inline void fill(EditorState& state, const std::vector<ControlValue>& values)
{
    for (const ControlValue& value : values)
        state.set(value);
}

// The theme of type1-all-parts.kvx, on top of a new theme.
void fillAllPartsTheme(EditorState& state);
// The theme of type0-skin.kvx, on top of a new theme.
void fillSkinTheme(EditorState& state);

} // namespace kalvon::editor::testing
