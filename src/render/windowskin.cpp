/*
 * Builds the window's skin surfaces from the current theme. DrawInterface loads the theme's main
 * picture into the skin's buffer and cuts the window frame and title bar from it. It then loads
 * the interface images and cuts the menus and side panels from their tile sheet. The page painters
 * copy a page picture, or the main window picture and the internet backdrop, into the form.
 */
#include "render/windowskin.h"

#include "common/themefile/resourcepath.h"
#include "render/sheetloaders.h"
#include "render/themeimages.h"
#include "render/themepaths.h"

namespace kalvon {

void DrawInterface(WindowSkin& skin, SheetLoading& loading)
{
    const std::filesystem::path& folder = loading.theme.themefolder;
    const std::filesystem::path mainPicture
        = themeFilePath(themefile::resourceFilePath(folder, loading.theme.ifacemain), loading.programDir);
    // An empty resolved path skips the load, so picBuffer keeps whatever it held before and the
    // frame is cut from that.
    if (!mainPicture.empty())
        skin.picBuffer.load(mainPicture);
    composeWindowFrame(skin, skin.picBuffer.picture());

    LoadInterfaceImages(loading, folder);
    composeMenusAndPanels(skin, loading.images.interfaceMisc.get());
}

void composeWindowFrame(WindowSkin& skin, const Surface& mainPicture)
{
    // The form starts kTitleBarHeight rows down the main picture, below the title bar that the
    // next line takes from row 0; the title bar is 644 wide, four more than the form.
    skin.picForm.bitBlt(0, 0, 640, 503, mainPicture, 0, kTitleBarHeight);
    skin.picTitleBar.bitBlt(0, 0, 644, 21, mainPicture, 0, 0);
}

void composeMenusAndPanels(WindowSkin& skin, const Surface* tileSheet)
{
    // Without a tile sheet the menus and side panels keep their previous pixels.
    if (!tileSheet)
        return;
    skin.HelpMenu.bitBlt(0, 0, 104, 80, *tileSheet, 355, 0);
    skin.GameModeSubMenu.bitBlt(0, 0, 104, 80, *tileSheet, 459, 0);
    skin.filemenu.bitBlt(0, 0, 149, 163, *tileSheet, 355, 80);
    skin.sidePanels[0].bitBlt(0, 0, kSidePanelWidth, kSidePanelHeight, *tileSheet, 0, 0);
    skin.sidePanels[1].bitBlt(0, 0, kSidePanelWidth, kSidePanelHeight, *tileSheet, kSidePanelWidth, 0);
}

void paintPageBackground(Surface& form, const Surface* page)
{
    if (page)
        form.bitBlt(kPageX, kPageY, kPageWidth, kPageHeight, *page, 0, 0);
}

void paintFieldsPageBackground(Surface& form, const ThemeImages& images, GameMode mode)
{
    // The main picture includes the title bar, so the page area is read kTitleBarHeight rows lower
    // than where it is drawn on the form.
    if (images.mainWindow)
        form.bitBlt(
            kPageX, kPageY, kPageWidth, kPageHeight, *images.mainWindow, kPageX, kPageY + kTitleBarHeight);
    if (mode == GameMode::Internet && images.internetPage) {
        form.bitBlt(kInternetBackdropX, kInternetBackdropY, kInternetBackdropWidth, kInternetBackdropHeight,
            *images.internetPage, 0, 0);
    }
}

} // namespace kalvon
