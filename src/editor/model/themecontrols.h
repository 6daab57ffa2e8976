#pragma once
// Which control of the editing window shows each key of the theme file, and the include box of
// each group. The keys themselves (names, kinds, groups, defaults) are the theme file's own
// table (common/themefile/themekeys.h); the writer and the loader both go through this one.

#include "common/themefile/themekeys.h"
#include "editor/model/controlcatalogue.h"

#include <optional>

namespace kalvon::editor {

using themefile::ThemeGroup;
using themefile::ThemeKey;

// The text box that shows a key's value, and the check box of a flag key; nothing for a key of
// the other kind, for `themetype` (the type list) and for the type-0 picture flags that no
// control shows (SkinPictureKeys).
std::optional<TextBox> textBoxOf(ThemeKey key);
std::optional<CheckBox> checkBoxOf(ThemeKey key);

// The check box that says whether a group is part of the theme.
CheckBox includeBoxOf(ThemeGroup group);

// The box the loader composes a frame set's first frame in, from the set's file-name and
// extension keys ("bg" and "bmp" give "bg1.bmp"); nothing for groups that are no frame set.
struct FirstFrameBox {
    TextBox box;
    ThemeKey root;
    ThemeKey extension;
};
std::optional<FirstFrameBox> firstFrameBoxOf(ThemeGroup group);

// Whether a box holds a file name or a part of one (the box of a key that names a file, or a
// frame set's first-frame box): the system's bytes, which its widget shows as the system spells
// them. The other boxes hold the theme's Windows-1252 texts.
bool holdsFileName(TextBox box);

} // namespace kalvon::editor
