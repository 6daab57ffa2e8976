// What the compiler checks of the tables of themecontrols.h.

#include "editor/model/themecontrols.h"

#include <iterator>

namespace kalvon::editor {

namespace {

using detail::kControls;
using detail::KeyControl;
using detail::kGroupBoxes;
using K = ThemeKey;

// Every key a control can show has one control, a flag a check box and anything else a text
// box; every group has its include box, listed in the group order.
constexpr bool bindingIsWhole()
{
    for (const themefile::KeyInfo& info : themefile::allKeys()) {
        size_t controls = 0;
        for (const KeyControl& entry : kControls) {
            if (entry.key != info.key)
                continue;
            ++controls;
            const bool checkBox = entry.control.is<CheckBox>();
            if (checkBox != (info.kind == themefile::ValueKind::Flag))
                return false;
        }
        const bool shown
            = info.key != K::ThemeType && info.key != K::SpecialWindowPic && info.key != K::NextBlockPic;
        if (controls != (shown ? 1u : 0u))
            return false;
    }
    for (size_t i = 0; i < std::size(kGroupBoxes); ++i) {
        if (kGroupBoxes[i].group != ThemeGroup(i))
            return false;
    }
    return std::size(kGroupBoxes) == themefile::kThemeGroupCount;
}
static_assert(bindingIsWhole(), "every key and group of the theme file has its control");

} // namespace

} // namespace kalvon::editor
