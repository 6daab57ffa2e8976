/*
 * Implements the ThemeBrowserWindow interface by forwarding each request to the main window's
 * themes and options pages, the options model, the loading screen, the main form, the audio, the
 * sound effects and the opponent boards held in its parts. connectControls wires the page buttons
 * to ThemeBrowser member functions and the preview timer to ThemePreview. The browser and the
 * preview it receives are captured by reference, so they must outlive the themes page. Theme and
 * music texts are read from the options model rather than from the widgets, and a write of the
 * theme path updates both the model and the options page's box.
 */
#include "window/themebrowserwiring.h"

#include "engine/store/options.h"
#include "game/gameside.h"
#include "platform/qtext.h"
#include "platform/soundeffects.h"
#include "render/boarddrawing.h"
#include "render/previewpictures.h"
#include "render/themepaths.h"
#include "render/themepreview.h"
#include "window/loadingscreen.h"
#include "window/mainform.h"
#include "window/mainwindow.h"
#include "window/pages/optionspage.h"
#include "window/pages/themespage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kalvon {

ThemeBrowserWiring::ThemeBrowserWiring(ThemeBrowserWiringParts parts)
    : m(std::move(parts))
{
}

void ThemeBrowserWiring::connectControls(
    ThemeBrowser& browser, ThemePreview& preview, PreviewPictures& pictures)
{
    ThemesPage& page = m.window.themesPage();
    // Pairs each button's object name with the browser method it runs; a new button needs only a
    // new row here.
    const std::pair<const char*, void (ThemeBrowser::*)()> buttons[] = {
        { "cmdBrowsePreview", &ThemeBrowser::browsePreview },
        { "cmdGeneratePreview", &ThemeBrowser::generatePreview },
        { "cmdUseTheme", &ThemeBrowser::useTheme },
        { "cmdPlaySound", &ThemeBrowser::playSound },
        { "cmdOpenDoor", &ThemeBrowser::openDoor },
        { "cmdCloseDoor", &ThemeBrowser::closeDoor },
        { "cmdExplode", &ThemeBrowser::explode },
        { "cmdBomb", &ThemeBrowser::startBomb },
        { "cmdInetOpenDoor", &ThemeBrowser::openInternetDoor },
        { "cmdInetCloseDoor", &ThemeBrowser::closeInternetDoor },
    };
    // The init-capture copies the member pointer, because a structured binding cannot be captured
    // by name before C++20. The page is the context, so the connections end with the page.
    for (const auto& [name, handler] : buttons)
        QObject::connect(&page.button(name), &QPushButton::clicked, &page,
            [&browser, handler = handler] { (browser.*handler)(); });
    page.bindPreviewChecks(pictures.checks);
    // Each timer tick advances the preview by one step.
    QObject::connect(&page, &ThemesPage::previewTick, &page, [&preview] { preview.stepPreview(); });

    const OptionsPage& options = m.window.optionsPage();
    // The options page's buttons also use the themes page as their context object.
    QObject::connect(options.control<QPushButton>(QStringLiteral("cmdThemeBrowse")), &QPushButton::clicked,
        &page, [&browser] { browser.browseTheme(); });
    QObject::connect(options.control<QPushButton>(QStringLiteral("cmdPreview")), &QPushButton::clicked, &page,
        [&browser] { browser.showPreviewer(); });
}

Bytes ThemeBrowserWiring::themeListText() const
{
    return fromQString(m.window.themesPage().themeList().currentText());
}

void ThemeBrowserWiring::setThemeListText(BytesView path)
{
    // setEditText sets the combo box's edit text without choosing a list item.
    m.window.themesPage().themeList().setEditText(toQString(path));
}

void ThemeBrowserWiring::showThemeDescription(
    BytesView title, BytesView author, BytesView version, BytesView type)
{
    m.window.themesPage().showThemeDescription(
        toQString(title), toQString(author), toQString(version), toQString(type));
}

void ThemeBrowserWiring::setPreviewBoxesEnabled(bool enabled)
{
    m.window.themesPage().setPreviewBoxesEnabled(enabled);
}

void ThemeBrowserWiring::setGeneratePreviewEnabled(bool enabled)
{
    m.window.themesPage().button("cmdGeneratePreview").setEnabled(enabled);
}

void ThemeBrowserWiring::setTestButtonsEnabled(bool enabled)
{
    m.window.themesPage().setTestButtonsEnabled(enabled);
}

void ThemeBrowserWiring::setExplodeEnabled(bool enabled)
{
    m.window.themesPage().button("cmdExplode").setEnabled(enabled);
}

void ThemeBrowserWiring::setPreviewTimerRunning(bool running)
{
    m.window.themesPage().setPreviewTimerRunning(running);
}

int ThemeBrowserWiring::chosenSound() const
{
    return m.window.themesPage().soundList().currentIndex();
}

Bytes ThemeBrowserWiring::themeBoxText() const
{
    // Read from the options model, which setThemeBoxText keeps in step with the options page's
    // box.
    return m.options.general.theme;
}

void ThemeBrowserWiring::setThemeBoxText(BytesView path)
{
    // The model is written first and then the visible box, so both hold the same path.
    m.options.general.theme = Bytes(path);
    m.window.optionsPage().themeBox().setText(toQString(path));
}

bool ThemeBrowserWiring::themeMusicChecked() const
{
    // Only the stored value 1 counts as checked.
    return m.options.sound.useThemeMusic == 1;
}

Bytes ThemeBrowserWiring::musicBoxText() const
{
    return m.options.sound.lastMusic;
}

Bytes ThemeBrowserWiring::caption() const
{
    return fromQString(m.window.caption());
}

void ThemeBrowserWiring::setCaption(BytesView text)
{
    m.window.setCaption(text);
}

void ThemeBrowserWiring::ShowFieldScreen()
{
    m.window.ShowFieldScreen();
}

void ThemeBrowserWiring::ShowOptionsScreen()
{
    m.window.ShowOptionsScreen();
}

void ThemeBrowserWiring::ShowThemeScreen()
{
    m.window.ShowThemeScreen();
}

void ThemeBrowserWiring::showLoadingWindow()
{
    m.loading.showLoading();
}

void ThemeBrowserWiring::closeLoadingWindow()
{
    // The visibility check lets callers close the loading window whether or not it is shown.
    if (m.loading.loadingVisible())
        m.loading.closeLoading();
}

void ThemeBrowserWiring::loadimages()
{
    m.form.loadimages();
}

void ThemeBrowserWiring::LoadGameMusic(BytesView file)
{
    // The browser has chosen between the theme's music and the music box; nothing while music
    // is off.
    if (m.options.sound.playMusic == 1)
        m.audio.LoadGameMusic(file);
}

void ThemeBrowserWiring::importTnpTheme(BytesView path)
{
    // An empty function leaves the import undone without error.
    if (m.importTnpTheme)
        m.importTnpTheme(path);
}

void ThemeBrowserWiring::playSoundNow(BytesView file)
{
    // The file is resolved against programDir, and an empty resolved path plays nothing.
    const std::filesystem::path path = themeFilePath(file, m.programDir);
    if (!path.empty())
        m.effects.play(path);
}

void ThemeBrowserWiring::themeFilesReplaced()
{
    m.effects.flush();
}

void ThemeBrowserWiring::DrawNetPlayerFields()
{
    // Boards numbered 1 through 5 are each redrawn.
    for (int board = 1; board <= 5; ++board)
        m.boards.DrawNetPlayerField(board);
}

} // namespace kalvon
