#pragma once
// The File menu (filemenu): start or stop, pause or resume, the game-mode submenu, high scores
// and exit. Its hit areas menumarker(0..4) lie over the rows; menumarker(5) and (6) over the
// gaps above rows 0 and 1, which act as those rows.

#include "render/menubarskin.h"
#include "window/menus/dropdownmenu.h"

#include <array>

namespace kalvon {

class FileMenu final : public DropDownMenu {
    Q_OBJECT
public:
    FileMenu(QWidget* parent, Surface& picture, const ThemeImages& images, const Themes& themes);

    // What the rows offer, as the window's controls decide it (the stop and resume overlays,
    // the rows greyed that take no clicks): redrawn at once, open or not, with the row last
    // hovered.
    void showItems(bool stops, bool resumes, const std::array<bool, kFileMenuRowY.size()>& enabled);
    // Redrawn with the hovered row (-1 none).
    void DrawFileMenu(int hover);
    // The hovered row last drawn; the first row until the pointer has been on the menu.
    int hoverRow() const { return m_look.hover; }
    const FileMenuLook& look() const { return m_look; }

private:
    FileMenuLook m_look{ .hover = 0 };
};

} // namespace kalvon
