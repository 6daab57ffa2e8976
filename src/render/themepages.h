#pragma once
// The main window as the theme browser moves about it: the caption, which tells that a preview
// is being made, and the pages a change of theme ends on. The main window implements it; tests
// record the calls.

#include "common/bytes.h"

namespace kalvon {

class ThemePages {
public:
    virtual ~ThemePages() = default;
    virtual Bytes captionText() const = 0; // lblCaption
    virtual void setCaption(BytesView text) = 0;
    virtual void ShowFieldScreen() = 0;
    virtual void ShowOptionsScreen() = 0;
    virtual void ShowThemeScreen() = 0;
};

} // namespace kalvon
