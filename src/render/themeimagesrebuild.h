#pragma once
// The main window's pictures made again for the current theme (loadimages): its sheets and the
// skin. The main window's load sequence (MainForm) implements it; tests record the calls.

namespace kalvon {

class ThemeImagesRebuild {
public:
    virtual ~ThemeImagesRebuild() = default;
    virtual void loadimages() = 0;
};

} // namespace kalvon
