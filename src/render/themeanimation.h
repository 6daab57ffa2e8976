#pragma once
// Where the animated sets of a theme stand while the drawing shows them: one cursor per frame
// set of the theme record, which holds what the theme file says and never how far a set has
// played. The current theme's cursors are kept with its sheets (ThemeImages::frames), the theme
// page preview's with its pictures (PreviewPictures::frames). The sheet loaders set them to
// their still or starting frames as a theme's pictures are built, the game tick and the
// preview timer step them, and the drawing reads them.

#include "common/themefile/framecursor.h"

namespace kalvon {

using themefile::FrameCursor;

struct ThemeAnimation {
    FrameCursor background;
    FrameCursor internetBackground;
    FrameCursor blocks;
    FrameCursor nextBlocks;
    FrameCursor specialWindow;
};

} // namespace kalvon
