/*
 * Draws the menu bar's button tiles and the drop-down menus from the theme's sheets. A button's
 * tile is found at its column in the tile sheet, offset down by the tile kind times the button
 * height. Each menu first copies its background from the tile sheet, then overlays a row highlight
 * from the menu sheet. The File menu also greys the rows that take no clicks. A missing sheet
 * skips only the steps that need it.
 */
#include "render/menubarskin.h"

#include "render/themeimages.h"

#include <algorithm>

namespace kalvon {

namespace {

// Where a button's normal tile sits in the tile sheet.
struct TileColumn {
    int x;
    int normalY; // hover and current follow 19 and 38 below
};

// The connect button's two faces sit side by side: x 0 while offline, else x 140. A value outside
// the enumerators falls through to (0, 0).
TileColumn tileColumn(MenuBarButton button, bool offline)
{
    switch (button) {
    case MenuBarButton::File: return { 504, 80 };
    case MenuBarButton::Help: return { 504, 137 };
    case MenuBarButton::Options: return { 504, 194 };
    case MenuBarButton::Server: return { 504, 251 };
    case MenuBarButton::Chat: return { 504, 308 };
    case MenuBarButton::Fields: return { 504, 365 };
    case MenuBarButton::Theme: return { 280, 413 };
    case MenuBarButton::Connect: return { offline ? 0 : kConnectButtonWidth, 413 };
    }
    return { 0, 0 };
}

struct MenuRow {
    int y;
    int width;
    int highlightX;
    int highlightY;
};

// Copies the highlight at (highlightX, highlightY) in the menu sheet to the row's place at x 0.
// With transparency on but no mask it falls back to a plain copy, and without a menu sheet nothing
// is drawn.
void drawRow(Surface& menu, const ThemeImages& images, bool transparent, const MenuRow& row)
{
    if (!images.menu)
        return;
    if (transparent && images.menuMask) {
        menu.drawMasked(0, row.y, row.width, kMenuRowHeight, *images.menu, *images.menuMask, row.highlightX,
            row.highlightY);
    } else {
        menu.bitBlt(0, row.y, row.width, kMenuRowHeight, *images.menu, row.highlightX, row.highlightY);
    }
}

// Fills the whole menu from the tile sheet, starting at (sx, sy).
void drawBackground(Surface& menu, const ThemeImages& images, int sx, int sy)
{
    if (images.interfaceMisc)
        menu.bitBlt(0, 0, menu.width(), menu.height(), *images.interfaceMisc, sx, sy);
}

constexpr int kFileMenuWidth = 149;
constexpr int kSubMenuWidth = 104;
// The light grey a row that takes no clicks is drawn towards.
constexpr int kGreyedRowTone = 192;

// Clamped to the menu's size, so a row reaching past the bottom or right edge greys only its
// visible part.
void greyRow(Surface& menu, int y, int width)
{
    for (int row = y; row < std::min(y + kMenuRowHeight, menu.height()); ++row) {
        for (int x = 0; x < std::min(width, menu.width()); ++x)
            menu.setPixel(x, row, greyedMenuPixel(menu.pixel(x, row)));
    }
}

} // namespace

int menuBarButtonWidth(MenuBarButton button)
{
    return button == MenuBarButton::Connect ? kConnectButtonWidth : kMenuBarButtonWidth;
}

void drawMenuBarButton(
    Surface& picture, const Surface* tileSheet, MenuBarButton button, ButtonTile tile, bool offline)
{
    if (!tileSheet || (button == MenuBarButton::File && tile == ButtonTile::Current))
        return;
    const TileColumn column = tileColumn(button, offline);
    // For example, Help's hover tile lies at y 137 + 1 * 19 = 156 and its current tile at 175.
    const int y = column.normalY + static_cast<int>(tile) * kMenuBarButtonHeight;
    picture.bitBlt(0, 0, menuBarButtonWidth(button), kMenuBarButtonHeight, *tileSheet, column.x, y);
}

QRgb greyedMenuPixel(QRgb pixel)
{
    // Weights red, green and blue 30/59/11 percent. White gives grey 255, shown (255 + 192) / 2 =
    // 223; black gives 96.
    const int grey = (qRed(pixel) * 30 + qGreen(pixel) * 59 + qBlue(pixel) * 11) / 100;
    const int shown = (grey + kGreyedRowTone) / 2;
    return qRgb(shown, shown, shown);
}

void DrawFileMenu(Surface& menu, const ThemeImages& images, bool menuTransparent, const FileMenuLook& look)
{
    drawBackground(menu, images, 355, 80);
    if (images.interfaceMisc) {
        // Overlays the tile sheet's stop and resume images over rows 0 and 1.
        if (look.stops)
            menu.bitBlt(0, kFileMenuRowY[0], kFileMenuWidth, kMenuRowHeight, *images.interfaceMisc, 198, 0);
        if (look.resumes)
            menu.bitBlt(0, kFileMenuRowY[1], kFileMenuWidth, kMenuRowHeight, *images.interfaceMisc, 198, 20);
    }
    // Highlights by row: start or stop, pause or resume, game mode, high scores, exit.
    const std::array<std::pair<int, int>, 5> highlights{ {
        { look.stops ? 149 : 0, 0 },
        { look.resumes ? 149 : 0, 20 },
        { 0, 60 },
        { 0, 40 },
        { 149, 40 },
    } };
    // A hover outside 0..4, including -1, draws no highlight.
    if (look.hover >= 0 && look.hover < int(highlights.size())) {
        const auto [x, y] = highlights[size_t(look.hover)];
        drawRow(menu, images, menuTransparent, { kFileMenuRowY[size_t(look.hover)], kFileMenuWidth, x, y });
    }
    // Greying runs after the highlight, so a hovered row that takes no clicks is greyed as well.
    for (size_t row = 0; row < look.enabled.size(); ++row) {
        if (!look.enabled[row])
            greyRow(menu, kFileMenuRowY[row], kFileMenuWidth);
    }
}

void DrawGameModeMenu(
    Surface& menu, const ThemeImages& images, bool menuTransparent, int currentRow, int hoverRow)
{
    drawBackground(menu, images, 459, 0);
    const auto valid = [](int row) { return row >= 0 && row < int(kGameModeMenuRowY.size()); };
    // The current row's highlight comes from x 104 and the hovered row's from x 0, both at y 80 +
    // 20 * row; row 2, for example, is at y 120.
    if (valid(currentRow)) {
        drawRow(menu, images, menuTransparent,
            { kGameModeMenuRowY[size_t(currentRow)], kSubMenuWidth, kSubMenuWidth, 80 + 20 * currentRow });
    }
    if (valid(hoverRow) && hoverRow != currentRow)
        drawRow(menu, images, menuTransparent,
            { kGameModeMenuRowY[size_t(hoverRow)], kSubMenuWidth, 0, 80 + 20 * hoverRow });
}

void DrawHelpMenu(Surface& menu, const ThemeImages& images, bool menuTransparent, int hoverRow)
{
    drawBackground(menu, images, 355, 0);
    // Row 0 takes its highlight from (0, 140) and row 1 from (104, 140); any other value draws
    // only the background.
    if (hoverRow == 0 || hoverRow == 1)
        drawRow(menu, images, menuTransparent,
            { kHelpMenuRowY[size_t(hoverRow)], kSubMenuWidth, 104 * hoverRow, 140 });
}

} // namespace kalvon
