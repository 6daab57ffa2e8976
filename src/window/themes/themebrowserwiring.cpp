/*
 * Implements the theme browser's program side by handing each call to the parts it was built with:
 * music reaches the game audio only when the music option is 1, a TNP import goes to a callback
 * that may be empty, and the opponent boards redraw their net fields. connectControls needs the
 * themes page's buttons to exist already, because it looks each one up by its design name. Its
 * lambdas hold the browser, preview and renderer by reference, so those objects must outlive the
 * page's connections.
 */
#include "window/themes/themebrowserwiring.h"

#include "engine/store/options.h"
#include "game/gameside.h"
#include "render/boarddrawing.h"
#include "render/gamerenderer.h"
#include "render/previewpictures.h"
#include "render/themepreview.h"
#include "window/themes/themespage.h"

#include <QPushButton>

namespace kalvon {

ThemeBrowserWiring::ThemeBrowserWiring(ThemeBrowserWiringParts parts)
    : m(std::move(parts))
{
}

void ThemeBrowserWiring::connectControls(
    ThemeBrowser& browser, ThemePreview& preview, PreviewPictures& pictures, GameRenderer& renderer)
{
    ThemesPage& page = m.page;
    // The browser's buttons, and the animation tests the renderer runs on the preview itself.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        { "cmdBrowsePreview", [&browser] { browser.browsePreview(); } },
        { "cmdGeneratePreview", [&browser] { browser.generatePreview(); } },
        { "cmdUseTheme", [&browser] { browser.useTheme(); } },
        { "cmdPlaySound", [&browser] { browser.playSound(); } },
        { "cmdOpenDoor", [&renderer] { renderer.AnimateOpenDoor(); } },
        { "cmdCloseDoor", [&renderer] { renderer.AnimateCloseDoor(); } },
        { "cmdExplode", [&browser] { browser.explode(); } },
        { "cmdBomb", [&renderer] { renderer.StartPreviewBomb(); } },
        { "cmdInetOpenDoor", [&renderer] { renderer.AnimateInternetOpenDoor(); } },
        { "cmdInetCloseDoor", [&renderer] { renderer.AnimateInternetCloseDoor(); } },
    };
    // page.button dereferences the control it finds, so every name in the table must be a button
    // this page made. The page is each connection's context, so the connections end when the page
    // is destroyed.
    for (const auto& [name, handler] : buttons)
        QObject::connect(&page.button(name), &QPushButton::clicked, &page, handler);
    // The checks first take each box's current state, then follow every toggle.
    page.bindPreviewChecks(pictures.checks);
    QObject::connect(&page, &ThemesPage::previewTick, &page, [&preview] { preview.stepPreview(); });

    QObject::connect(
        &m.themeBrowseButton, &QPushButton::clicked, &page, [&browser] { browser.browseTheme(); });
    // "Previewer": the theme page.
    QObject::connect(&m.previewButton, &QPushButton::clicked, &page, [this] { m.showThemeScreen(); });
}

void ThemeBrowserWiring::LoadGameMusic(const std::filesystem::path& file)
{
    // The browser has chosen between the theme's music and the music box; nothing while music
    // is off.
    if (m.options.sound.playMusic == 1)
        m.audio.LoadGameMusic(file);
}

void ThemeBrowserWiring::importTnpTheme(const std::filesystem::path& path)
{
    // With an empty callback, an import does nothing.
    if (m.importTnpTheme)
        m.importTnpTheme(path);
}

void ThemeBrowserWiring::DrawNetPlayerFields()
{
    // Boards 1 to 5 inclusive, which is five calls.
    for (int board = 1; board <= 5; ++board)
        m.boards.DrawNetPlayerField(board);
}

} // namespace kalvon
