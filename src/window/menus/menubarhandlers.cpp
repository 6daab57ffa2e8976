/*
 * Turns pointer and click events on the menu bar into drawing steps. Each handler updates the
 * hovered-button number, then tells the MenuBarView which tile each button gets and which
 * drop-down shows. PaintToolbarButtons is the shared repaint, and with nothing hovered it also
 * closes every menu. So whether open menus survive depends on when m_hoverButton changes relative
 * to that repaint.
 */
#include "window/menus/menubarhandlers.h"

namespace kalvon {

namespace {

// The order in which the repaint resets the buttons.
constexpr MenuBarButton kRepaintOrder[]
    = { MenuBarButton::File, MenuBarButton::Options, MenuBarButton::Help, MenuBarButton::Fields,
          MenuBarButton::Server, MenuBarButton::Connect, MenuBarButton::Theme, MenuBarButton::Chat };

// Each page button paired with its page; File and Help have no entry, which is how pageOfButton
// tells them apart and why the current-page pass never marks them.
constexpr std::pair<MenuBarButton, Screen> kPageButtons[]
    = { { MenuBarButton::Fields, Screen::Fields }, { MenuBarButton::Options, Screen::Options },
          { MenuBarButton::Server, Screen::Server }, { MenuBarButton::Connect, Screen::Connect },
          { MenuBarButton::Theme, Screen::Themes }, { MenuBarButton::Chat, Screen::Chat } };

} // namespace

std::optional<Screen> pageOfButton(MenuBarButton button)
{
    for (const auto& [pageButton, screen] : kPageButtons) {
        if (pageButton == button)
            return screen;
    }
    return std::nullopt;
}

bool modeHasPage(GameMode mode, Screen page)
{
    // Internet play has every page; any other mode has all but Server, Connect and Chat, so
    // Options is true in every mode while Chat is true only for Internet.
    return mode == GameMode::Internet
        || (page != Screen::Server && page != Screen::Connect && page != Screen::Chat);
}

MenuBarHandlers::MenuBarHandlers(MenuBarView& view, MenuBarHost& host)
    : m_view(view)
    , m_host(host)
{
}

void MenuBarHandlers::focusFieldOnFieldsPage()
{
    if (m_host.CurrentScreen() == Screen::Fields)
        m_host.FocusField();
}

void MenuBarHandlers::PaintToolbarButtons()
{
    // Only with nothing hovered do the menus close; whether one was open is read before they are
    // hidden, since afterwards menuShown would report false and the field would never get the
    // keyboard back.
    if (m_hoverButton == 0) {
        if (m_view.menuShown(DropDown::File) || m_view.menuShown(DropDown::GameMode)
            || m_view.menuShown(DropDown::Help))
            focusFieldOnFieldsPage();
        m_view.showMenu(DropDown::File, false);
        m_view.showMenu(DropDown::GameMode, false);
        m_view.showMenu(DropDown::Help, false);
    }
    for (MenuBarButton button : kRepaintOrder) {
        if (static_cast<int>(button) != m_hoverButton)
            m_view.drawButton(button, ButtonTile::Normal);
    }
    for (const auto& [pageButton, screen] : kPageButtons) {
        if (screen == m_host.CurrentScreen())
            m_view.drawButton(pageButton, ButtonTile::Current);
    }
}

void MenuBarHandlers::pointerOnButton(MenuBarButton button)
{
    const int number = static_cast<int>(button);
    const auto drawHover = [this, button] {
        // File and Help map to nullopt, which never equals a screen, so they always get the hover
        // tile; a page button skips it only while its page shows, keeping its current-page tile.
        if (pageOfButton(button) != m_host.CurrentScreen())
            m_view.drawButton(button, ButtonTile::Hover);
    };
    switch (button) {
    case MenuBarButton::File:
        PaintToolbarButtons();
        drawHover();
        m_hoverButton = number;
        break;
    case MenuBarButton::Fields:
        m_hoverButton = number;
        PaintToolbarButtons();
        drawHover();
        break;
    default:
        PaintToolbarButtons();
        m_hoverButton = number;
        drawHover();
        break;
    }
}

void MenuBarHandlers::pointerOffBar()
{
    m_hoverButton = 0;
    PaintToolbarButtons();
}

void MenuBarHandlers::toggleFileMenu()
{
    m_view.raiseMenu(DropDown::File);
    // Read before the repaint, which with nothing hovered hides the File menu and would make an
    // open menu look closed.
    const bool opening = !m_view.menuShown(DropDown::File);
    PaintToolbarButtons();
    m_host.playClick();
    if (opening) {
        m_view.showMenu(DropDown::File, true);
        m_view.placeMenus();
        m_view.drawFileMenu();
    } else {
        m_view.showMenu(DropDown::File, false);
        m_view.showMenu(DropDown::GameMode, false);
    }
    focusFieldOnFieldsPage();
}

void MenuBarHandlers::toggleHelpMenu()
{
    m_view.raiseMenu(DropDown::Help);
    // No bar repaint here, unlike the File menu: the Help button alone takes its current-page tile
    // while the menu is open and its normal tile when it closes.
    if (!m_view.menuShown(DropDown::Help)) {
        m_view.drawButton(MenuBarButton::Help, ButtonTile::Current);
        m_host.playClick();
        // It shows what was last drawn into it.
        m_view.showMenu(DropDown::Help, true);
    } else {
        m_host.playClick();
        m_view.showMenu(DropDown::Help, false);
        m_view.drawButton(MenuBarButton::Help, ButtonTile::Normal);
        m_view.showMenu(DropDown::GameMode, false);
    }
    focusFieldOnFieldsPage();
}

void MenuBarHandlers::pointerOnHelpRow(int row)
{
    m_helpMenuHover = row;
    m_view.DrawHelpMenu(row);
}

void MenuBarHandlers::chooseHelpRow(int row)
{
    if (row == 0)
        m_host.ShowHelp();
    else
        m_host.showAbout();
    m_host.playClick();
    // Only the Help menu is hidden; the Help button keeps whatever tile it has.
    m_view.showMenu(DropDown::Help, false);
}

} // namespace kalvon
