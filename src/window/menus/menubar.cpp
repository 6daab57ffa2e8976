/*
 * Creates the eight menu-bar buttons and the three drop-down menus as children of the page area
 * and lays them out. Each button draws into its own Surface, which its PictureView shows. Pointer
 * moves, leaves and Help rows go to the handlers built with the host; File and Help clicks toggle
 * their menus, and page buttons emit pageChosen. Buttons are found by id through entry(), and
 * menus through menu().
 */
#include "window/menus/menubar.h"

#include "engine/engineports.h"
#include "render/themeimages.h"
#include "render/windowskin.h"
#include "window/menus/filemenu.h"
#include "window/menus/gamemodemenu.h"
#include "window/menus/helpmenu.h"
#include "window/widgets/pictureview.h"

#include <QApplication>
#include <QCursor>

namespace kalvon {

namespace {

// The buttons sit 5 pixels below the body's top, 8 pixels apart.
constexpr int kMenuGap = 8;
constexpr int kMenuBarTop = 5;

const char* buttonName(MenuBarButton id)
{
    switch (id) {
    case MenuBarButton::File: return "FileButton";
    case MenuBarButton::Options: return "OptionsButton";
    case MenuBarButton::Help: return "HelpButton";
    case MenuBarButton::Fields: return "fieldsbutton";
    case MenuBarButton::Server: return "Serverbutton";
    case MenuBarButton::Connect: return "ConnectButton";
    case MenuBarButton::Theme: return "ThemeButton";
    case MenuBarButton::Chat: return "ChatButton";
    }
    return "";
}

} // namespace

MenuBar::MenuBar(QWidget& form, WindowSkin& skin, const ThemeImages& images, const Themes& themes,
    MenuBarHost& host, QObject* parent)
    : QObject(parent)
    , m_form(form)
    , m_host(host)
    , m_images(images)
    , m_handlers(*this, host)
{
    // One id per slot of m_buttons, in order; the loop reads ids by the same index.
    const MenuBarButton ids[]
        = { MenuBarButton::File, MenuBarButton::Options, MenuBarButton::Help, MenuBarButton::Fields,
              MenuBarButton::Server, MenuBarButton::Connect, MenuBarButton::Theme, MenuBarButton::Chat };
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        ButtonView& button = m_buttons[i];
        button.id = ids[i];
        button.picture = Surface(menuBarButtonWidth(button.id), kMenuBarButtonHeight);
        button.view = new PictureView(&form);
        button.view->setObjectName(QLatin1String(buttonName(button.id)));
        button.view->resize(button.picture.width(), button.picture.height());
        button.view->setSurface(&button.picture);
        const MenuBarButton id = button.id;
        // The id is copied into each lambda, so the handlers get the id of the button that sent
        // the signal.
        connect(button.view, &PictureView::mouseMoved, this, [this, id] { m_handlers.pointerOnButton(id); });
        connect(button.view, &PictureView::clicked, this, [this, id] { onButtonClick(id); });
        connect(button.view, &PictureView::pointerLeft, this, &MenuBar::pointerLeftButton);
    }
    // Sets button visibility for one-player mode until a mode is told.
    showButtonsForMode(GameMode::OnePlayer);

    // Made after the pages, so they lie above them.
    m_fileMenu = new FileMenu(&form, skin.filemenu, images, themes);
    m_gameModeMenu = new GameModeMenu(&form, skin.GameModeSubMenu, images, themes);
    m_helpMenu = new HelpMenu(&form, skin.HelpMenu, images, themes);
    connect(
        m_helpMenu, &DropDownMenu::rowHovered, this, [this](int row) { m_handlers.pointerOnHelpRow(row); });
    connect(m_helpMenu, &DropDownMenu::rowClicked, this, [this](int row) { m_handlers.chooseHelpRow(row); });
}

void MenuBar::pointerLeftButton()
{
    // The widget now under the cursor decides. Moving onto another button or into a menu keeps the
    // bar active. Nothing under the cursor, or another window, also returns early. Only another
    // widget of this window tells the handlers the pointer left the bar.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under == nullptr || under->window() != m_form.window() || onBarOrMenu(under))
        return;
    m_handlers.pointerOffBar();
}

bool MenuBar::onBarOrMenu(const QWidget* widget) const
{
    for (const ButtonView& button : m_buttons) {
        if (widget == button.view)
            return true;
    }
    for (const QWidget* menu : { static_cast<const QWidget*>(m_fileMenu),
             static_cast<const QWidget*>(m_gameModeMenu), static_cast<const QWidget*>(m_helpMenu) }) {
        // isAncestorOf also catches the hit areas, which are the menus' children.
        if (widget == menu || menu->isAncestorOf(widget))
            return true;
    }
    return false;
}

MenuBar::ButtonView& MenuBar::entry(MenuBarButton id)
{
    for (ButtonView& button : m_buttons) {
        if (button.id == id)
            return button;
    }
    // An id not in the list falls back to the first button, File.
    return m_buttons.front();
}

PictureView& MenuBar::button(MenuBarButton id)
{
    return *entry(id).view;
}

DropDownMenu& MenuBar::menu(DropDown which) const
{
    switch (which) {
    case DropDown::File: return *m_fileMenu;
    case DropDown::GameMode: return *m_gameModeMenu;
    case DropDown::Help: return *m_helpMenu;
    }
    // Reached only by a value outside the enum; it yields the File menu.
    return *m_fileMenu;
}

void MenuBar::SetupMenuButtons(int barWidth)
{
    // Each call returns the next free x: this button's left plus its width plus the 8-pixel gap.
    const auto place = [this](MenuBarButton id, int left) {
        button(id).move(left, kMenuBarTop);
        return left + button(id).width() + kMenuGap;
    };
    int left = place(MenuBarButton::File, kMenuGap);
    left = place(MenuBarButton::Fields, left);
    left = place(MenuBarButton::Options, left);
    left = place(MenuBarButton::Theme, left);
    // Help and Server share the x after Theme, and Chat follows Server; the mode decides which of
    // these are visible.
    place(MenuBarButton::Help, left);
    place(MenuBarButton::Chat, place(MenuBarButton::Server, left));
    // Right-aligned: with a bar 640 wide and a button 100 wide, Connect sits at 640 - 8 - 100 =
    // 532.
    place(MenuBarButton::Connect, barWidth - kMenuGap - button(MenuBarButton::Connect).width());
    placeMenus();
}

void MenuBar::placeMenus()
{
    const QRect file = button(MenuBarButton::File).geometry();
    // QRect::bottom() is top + height - 1, so +1 puts the menu flush under the File button.
    m_fileMenu->move(kMenuGap, file.bottom() + 1);
    // The game-mode submenu opens at the File menu's right edge, 40 pixels below its top.
    m_gameModeMenu->move(m_fileMenu->x() + m_fileMenu->width(), m_fileMenu->y() + 40);
    const QRect help = button(MenuBarButton::Help).geometry();
    m_helpMenu->move(help.left(), help.bottom() + 1);
}

void MenuBar::drawButton(MenuBarButton id, ButtonTile tile)
{
    ButtonView& button = entry(id);
    // The host's offline state goes to the drawing routine along with the tile, then the view is
    // asked to repaint.
    drawMenuBarButton(button.picture, m_images.interfaceMisc.get(), id, tile, m_host.offline());
    button.view->update();
}

void MenuBar::onButtonClick(MenuBarButton id)
{
    // A button that is neither File nor Help and has no page does nothing.
    if (id == MenuBarButton::File)
        m_handlers.toggleFileMenu();
    else if (id == MenuBarButton::Help)
        m_handlers.toggleHelpMenu();
    else if (const std::optional<Screen> page = pageOfButton(id))
        emit pageChosen(*page);
}

bool MenuBar::menuShown(DropDown which) const
{
    return menu(which).isVisible();
}

void MenuBar::showMenu(DropDown which, bool shown)
{
    menu(which).setVisible(shown);
}

void MenuBar::raiseMenu(DropDown which)
{
    menu(which).raise();
}

void MenuBar::drawFileMenu()
{
    // Redraws with the hover row the menu last drew, so only the items' state changes.
    m_fileMenu->DrawFileMenu(m_fileMenu->hoverRow());
}

void MenuBar::DrawHelpMenu(int row)
{
    m_helpMenu->DrawHelpMenu(row);
}

void MenuBar::showButtonsForMode(GameMode mode)
{
    for (MenuBarButton page : { MenuBarButton::Connect, MenuBarButton::Server, MenuBarButton::Chat })
        button(page).setVisible(modeHasPage(mode, *pageOfButton(page)));
    button(MenuBarButton::Help).setVisible(mode != GameMode::Internet);
}

void MenuBar::raiseMenus()
{
    m_fileMenu->raise();
    m_gameModeMenu->raise();
    m_helpMenu->raise();
}

void MenuBar::showSkin()
{
    // Only schedules repaints of the menus' current surfaces; nothing is redrawn into them.
    m_fileMenu->update();
    m_gameModeMenu->update();
    m_helpMenu->update();
}

} // namespace kalvon
