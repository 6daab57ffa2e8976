/*
 * Keeps the File menu's look (overlays, enabled rows, hovered row) and redraws its skin surface
 * from it, then schedules a repaint.
 */
#include "window/menus/filemenu.h"

namespace kalvon {

namespace {

std::vector<QRect> fileMenuMarkers()
{
    std::vector<QRect> markers = menuRows(kFileMenuRowY, 149);
    // Appended after the row areas, these strips take the next indices, menumarker(5) and (6),
    // over the gaps above rows 0 and 1.
    markers.insert(markers.end(), { { 0, 0, 149, 7 }, { 0, 27, 149, 8 } });
    return markers;
}

} // namespace

FileMenu::FileMenu(QWidget* parent, Surface& picture, const ThemeImages& images, const Themes& themes)
    : DropDownMenu(
        parent, picture, images, themes, QStringLiteral("filemenu"), "menumarker", fileMenuMarkers())
{
}

void FileMenu::showItems(bool stops, bool resumes, const std::array<bool, kFileMenuRowY.size()>& enabled)
{
    m_look.stops = stops;
    m_look.resumes = resumes;
    m_look.enabled = enabled;
    // Redrawn with the stored hover row, so new items keep the highlight.
    DrawFileMenu(m_look.hover);
}

void FileMenu::DrawFileMenu(int hover)
{
    m_look.hover = hover;
    kalvon::DrawFileMenu(picture(), images(), menuTransparent(), m_look);
    update();
}

} // namespace kalvon
