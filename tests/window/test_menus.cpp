// The menu bar and its menus as the user meets them: real pointer moves and clicks on the
// window, the pixels grabbed from it compared with the rectangles of the theme's sheets, and the
// game session behind the File menu.

#include "menurig.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>

namespace kalvon {
namespace {

using namespace testing;

// Size of an ordinary button tile in the tile sheet. The tile rows in the cases below sit 19
// pixels apart (80, 99, 137, 156, …), one state per row.
constexpr QSize kButton(72, 19);
// The Connect button's tile is wider than the others. The connect face starts at x 0 and the
// disconnect face at x 140, so the two faces lie side by side in the same rows.
constexpr QSize kConnect(140, 19);

// What each case does to the button before its pixels are grabbed. Hover moves the pointer onto
// it. OpenHelp clicks it, which for the Help button opens its menu. GoOnline takes the window
// online and repaints the bar.
enum class Before { Nothing, Hover, OpenHelp, GoOnline };

// Each case compares the button as shown with one rectangle of the tile sheet. A hovered button on
// its own page keeps its current tile: "Options hovered on its page", "Chat current" and "Fields
// current" all expect the current row even after Hover.
TEST(MenusTest, EachButtonShowsItsTileForItsState)
{
    // One state of one button: the game mode, so the button is shown at all; the page shown; the
    // step taken before the grab; and the expected tile.
    const struct Case {
        const char* what;
        GameMode mode;
        Screen screen;
        Before before;
        MenuBarButton button;
        QRect tile; // in the tile sheet
    } cases[] = {
        { "File normal", GameMode::OnePlayer, Screen::Fields, Before::Nothing, MenuBarButton::File,
            { { 504, 80 }, kButton } },
        { "File hover", GameMode::OnePlayer, Screen::Fields, Before::Hover, MenuBarButton::File,
            { { 504, 99 }, kButton } },
        { "Help normal", GameMode::TwoPlayers, Screen::Fields, Before::Nothing, MenuBarButton::Help,
            { { 504, 137 }, kButton } },
        { "Help hover", GameMode::OnePlayer, Screen::Options, Before::Hover, MenuBarButton::Help,
            { { 504, 156 }, kButton } },
        { "Help with its menu open", GameMode::OnePlayer, Screen::Fields, Before::OpenHelp,
            MenuBarButton::Help, { { 504, 175 }, kButton } },
        { "Options normal", GameMode::OnePlayer, Screen::Fields, Before::Nothing, MenuBarButton::Options,
            { { 504, 194 }, kButton } },
        { "Options hover", GameMode::OnePlayer, Screen::Fields, Before::Hover, MenuBarButton::Options,
            { { 504, 213 }, kButton } },
        { "Options current", GameMode::OnePlayer, Screen::Options, Before::Nothing, MenuBarButton::Options,
            { { 504, 232 }, kButton } },
        { "Options hovered on its page", GameMode::OnePlayer, Screen::Options, Before::Hover,
            MenuBarButton::Options, { { 504, 232 }, kButton } },
        { "Server normal", GameMode::Internet, Screen::Fields, Before::Nothing, MenuBarButton::Server,
            { { 504, 251 }, kButton } },
        { "Server hover", GameMode::Internet, Screen::Chat, Before::Hover, MenuBarButton::Server,
            { { 504, 270 }, kButton } },
        { "Server current", GameMode::Internet, Screen::Server, Before::Nothing, MenuBarButton::Server,
            { { 504, 289 }, kButton } },
        { "Chat normal", GameMode::Internet, Screen::Fields, Before::Nothing, MenuBarButton::Chat,
            { { 504, 308 }, kButton } },
        { "Chat hover", GameMode::Internet, Screen::Fields, Before::Hover, MenuBarButton::Chat,
            { { 504, 327 }, kButton } },
        { "Chat current", GameMode::Internet, Screen::Chat, Before::Hover, MenuBarButton::Chat,
            { { 504, 346 }, kButton } },
        { "Fields normal", GameMode::OnePlayer, Screen::Themes, Before::Nothing, MenuBarButton::Fields,
            { { 504, 365 }, kButton } },
        { "Fields hover", GameMode::OnePlayer, Screen::Options, Before::Hover, MenuBarButton::Fields,
            { { 504, 384 }, kButton } },
        { "Fields current", GameMode::TwoPlayers, Screen::Fields, Before::Hover, MenuBarButton::Fields,
            { { 504, 403 }, kButton } },
        { "Theme normal", GameMode::OnePlayer, Screen::Fields, Before::Nothing, MenuBarButton::Theme,
            { { 280, 413 }, kButton } },
        { "Theme hover", GameMode::OnePlayer, Screen::Fields, Before::Hover, MenuBarButton::Theme,
            { { 280, 432 }, kButton } },
        { "Theme current", GameMode::OnePlayer, Screen::Themes, Before::Nothing, MenuBarButton::Theme,
            { { 280, 451 }, kButton } },
        { "Connect face normal", GameMode::Internet, Screen::Fields, Before::Nothing, MenuBarButton::Connect,
            { { 0, 413 }, kConnect } },
        { "Connect face hover", GameMode::Internet, Screen::Fields, Before::Hover, MenuBarButton::Connect,
            { { 0, 432 }, kConnect } },
        { "Connect face current", GameMode::Internet, Screen::Connect, Before::Hover, MenuBarButton::Connect,
            { { 0, 451 }, kConnect } },
        { "Disconnect face normal", GameMode::Internet, Screen::Fields, Before::GoOnline,
            MenuBarButton::Connect, { { 140, 413 }, kConnect } },
        { "Disconnect face current", GameMode::Internet, Screen::Connect, Before::GoOnline,
            MenuBarButton::Connect, { { 140, 451 }, kConnect } },
    };
    // A fresh rig per case, so no hover, open menu or online state carries over from the previous
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRig rig(c.mode);
        rig.window.showPage(c.screen);
        // The expected tile depends on which page is current, so the case stops here if the page
        // did not become current.
        ASSERT_EQ(rig.window.CurrentScreen(), c.screen);
        PictureView& button = rig.button(c.button);
        // Server, Chat and Connect are only checked in internet play, and Help only outside it,
        // because a hidden button would grab nothing useful.
        ASSERT_TRUE(button.isVisible());
        switch (c.before) {
        case Before::Nothing: break;
        // Hover ends with the pointer resting on the button, so the grab shows the tile of the
        // hovered state.
        case Before::Hover: MenuRig::moveTo(button); break;
        case Before::OpenHelp: MenuRig::click(button); break;
        // Going online alone is not what the case relies on; the explicit repaint that follows
        // draws the Connect button again with the face for the new state.
        case Before::GoOnline:
            rig.window.setOffline(false);
            rig.window.menuBar().PaintToolbarButtons();
            break;
        }
        // The grabbed pixels must match the sheet rectangle exactly, for example "File hover"
        // against the 72 x 19 tile at (504, 99).
        EXPECT_TRUE(samePixels(rig.shown(button), sheetPart(rig.images.interfaceMisc, c.tile)));
    }
}

// Hovered while online, the Connect button shows the disconnect face's hover tile, (140, 432).
// After going offline, the following repaints must draw the connect face again.
TEST(MenusTest, DisconnectFaceTurnsBackToTheConnectFaceOnTheNextRepaint)
{
    MenuRig rig(GameMode::Internet);
    rig.window.setOffline(false);
    PictureView& connect = rig.button(MenuBarButton::Connect);
    MenuRig::moveTo(connect);
    EXPECT_TRUE(
        samePixels(rig.shown(connect), sheetPart(rig.images.interfaceMisc, { { 140, 432 }, kConnect })));
    // Going offline leaves the hovered face as it is; only the repaints below are checked.
    rig.window.setOffline(true);
    // A move onto Options repaints the other buttons. Landing on the page area then ends the
    // hover, and that repaint resets every button, Connect included, to its normal tile (0, 413).
    MenuRig::moveTo(rig.button(MenuBarButton::Options));
    MenuRig::moveTo(rig.window.pageArea(), { 600, 496 });
    EXPECT_TRUE(
        samePixels(rig.shown(connect), sheetPart(rig.images.interfaceMisc, { { 0, 413 }, kConnect })));
}

// The File menu as the game leaves it: its background, the stop and resume overlays of a
// started and a paused game, the hovered row's highlight, for each hot area, and greyed the row
// that takes no clicks (the pause without a game, the game mode during one).
TEST(MenusTest, FileMenuShowsTheGamesOverlaysAndTheHoveredRowsHighlight)
{
    // The game state the File menu is grabbed in. Started and Paused are reached through the menu
    // itself, by clicking its rows.
    enum class Game { Idle, Started, Paused };
    // One grab of the File menu: the game state, the hot area the pointer rests on, the y of the
    // row that hot area highlights, and where that highlight sits in the menu sheet.
    const struct Case {
        Game game;
        const char* marker;
        int rowY;
        QPoint highlight; // in the menu sheet, 149 x 20
    } cases[] = {
        { Game::Idle, "menumarker(0)", 7, { 0, 0 } },
        { Game::Idle, "menumarker(5)", 7, { 0, 0 } },
        { Game::Idle, "menumarker(2)", 67, { 0, 60 } },
        { Game::Idle, "menumarker(3)", 97, { 0, 40 } },
        { Game::Idle, "menumarker(4)", 139, { 149, 40 } },
        { Game::Started, "menumarker(0)", 7, { 149, 0 } },
        { Game::Started, "menumarker(1)", 35, { 0, 20 } },
        { Game::Started, "menumarker(3)", 97, { 0, 40 } },
        { Game::Paused, "menumarker(0)", 7, { 149, 0 } },
        { Game::Paused, "menumarker(6)", 35, { 149, 20 } },
        { Game::Paused, "menumarker(4)", 139, { 149, 40 } },
    };
    // menumarker(0) and menumarker(5) both highlight the row at y 7, so one row can have two hot
    // areas. With a game started, that row's highlight comes from the second column (x 149)
    // instead of the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.game) << " " << c.marker);
        MenuRig rig;
        FileMenu& menu = rig.bar().fileMenu();
        PictureView& file = rig.button(MenuBarButton::File);
        // The game is started through the File menu's first row, and that click must also close
        // the menu, so it is reopened below.
        if (c.game != Game::Idle) {
            MenuRig::click(file);
            MenuRig::click(rig.marker("menumarker(0)"));
            ASSERT_TRUE(rig.state().GameStarted);
            EXPECT_FALSE(menu.isVisible()) << "starting closes the menu";
        }
        // The pointer goes onto the File button before the click that opens the menu, the same
        // path a user takes from the bar.
        MenuRig::moveTo(file);
        MenuRig::click(file);
        ASSERT_TRUE(menu.isVisible());
        // Pausing is also done through the menu, with the first pause hot area. It must set
        // GamePaused before the grab.
        if (c.game == Game::Paused) {
            MenuRig::click(rig.marker("menumarker(1)"));
            ASSERT_TRUE(rig.state().GamePaused);
        }
        // The pointer rests on the case's hot area when the menu is grabbed.
        MenuRig::moveTo(rig.marker(c.marker));

        // The menu's background: a 149 x 163 rectangle of the tile sheet.
        QImage expected = sheetPart(rig.images.interfaceMisc, { 355, 80, 149, 163 });
        // A started or paused game lays a 149 x 20 overlay over the first row, at y 7.
        if (c.game != Game::Idle)
            paste(expected, sheetPart(rig.images.interfaceMisc, { 198, 0, 149, 20 }), { 0, 7 });
        // A paused game adds a second overlay, taken from the sheet row below, over the pause row
        // at y 35.
        if (c.game == Game::Paused)
            paste(expected, sheetPart(rig.images.interfaceMisc, { 198, 20, 149, 20 }), { 0, 35 });
        // The highlight is pasted after the overlays, so on a row that has both, the highlight
        // shows.
        paste(expected, sheetPart(rig.images.menu, { c.highlight, QSize(149, 20) }), { 0, c.rowY });
        // Row 1 (pause) is greyed when no game runs, and row 2 (game mode) while one does. Each
        // state greys exactly one row.
        greyRows(expected, { c.game == Game::Idle ? 1 : 2 });
        EXPECT_TRUE(samePixels(rig.shown(menu), expected));
        // The File menu opens at (8, 24) in the window, whatever the game state.
        EXPECT_EQ(menu.pos(), QPoint(8, 24));
    }
}

// Before the pointer has been on the File menu, its first row is highlighted; afterwards it
// opens with the row last hovered.
TEST(MenusTest, FileMenuOpensWithTheRowLastHovered)
{
    // The expected images differ only in the highlighted row, so each is built from one shared
    // background.
    MenuRig rig;
    FileMenu& menu = rig.bar().fileMenu();
    PictureView& file = rig.button(MenuBarButton::File);
    const QImage background = sheetPart(rig.images.interfaceMisc, { 355, 80, 149, 163 });
    const auto withRow = [&](QPoint highlight, int y) {
        QImage image = background;
        paste(image, sheetPart(rig.images.menu, { highlight, QSize(149, 20) }), { 0, y });
        // Pause stays greyed throughout, because this test never starts a game.
        greyRows(image, { 1 }); // no game to pause
        return image;
    };
    MenuRig::click(file);
    // Opened for the first time, the menu highlights its first row, (0, 0) at y 7, although the
    // pointer was never on it.
    EXPECT_TRUE(samePixels(rig.shown(menu), withRow({ 0, 0 }, 7)));
    // Hovering High Scores and then going back to the button records that row. The second click
    // closes the menu and the third opens it again.
    MenuRig::moveTo(rig.marker("menumarker(3)"));
    MenuRig::moveTo(file);
    MenuRig::click(file);
    EXPECT_FALSE(menu.isVisible());
    MenuRig::click(file);
    // Reopened, the menu highlights the row last hovered, (0, 40) at y 97, not the first row.
    EXPECT_TRUE(samePixels(rig.shown(menu), withRow({ 0, 40 }, 97)));
    // Each of the three button clicks makes one click sound, and hovering makes none.
    EXPECT_EQ(rig.clicks(), 3);
}

// Hovering the File menu's game-mode row opens the submenu. The submenu marks the current mode and
// highlights a hovered row only when that row is not the marked one.
TEST(MenusTest, GameModeSubmenuMarksTheModeAndHighlightsAnotherHoveredRow)
{
    const struct Case {
        GameMode mode;
        // The existing note says -1 means no submenu row is hovered; in that case the pointer
        // stays on the File menu's game-mode row.
        int hovered; // GMmenumarker hovered, -1 none (only the File menu's game-mode row)
    } cases[] = {
        { GameMode::OnePlayer, -1 },
        { GameMode::OnePlayer, 2 },
        { GameMode::TwoPlayers, 0 },
        { GameMode::TwoPlayers, 1 },
        { GameMode::Internet, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << " " << c.hovered);
        MenuRig rig(c.mode);
        MenuRig::click(rig.button(MenuBarButton::File));
        MenuRig::moveTo(rig.marker("menumarker(2)"));
        GameModeMenu& submenu = rig.bar().gameModeMenu();
        ASSERT_TRUE(submenu.isVisible());
        // The submenu opens at (157, 64), to the right of the File menu, for every mode.
        EXPECT_EQ(submenu.pos(), QPoint(157, 64));
        if (c.hovered >= 0)
            MenuRig::moveTo(rig.marker(("GMmenumarker(" + std::to_string(c.hovered) + ")").c_str()));

        // The y of the submenu's three rows, one per game mode.
        const int rowY[] = { 0, 27, 56 };
        // Mode values start at 1, so the current mode's row is its value minus one. For example,
        // Internet gives row 2, at y 56.
        const int current = int(c.mode) - 1;
        QImage expected = sheetPart(rig.images.interfaceMisc, { 459, 0, 104, 80 });
        // The mark for the current mode comes from x 104 of the menu sheet, at y 80 + 20 × row.
        // For Internet that is (104, 120).
        paste(
            expected, sheetPart(rig.images.menu, { 104, 80 + 20 * current, 104, 20 }), { 0, rowY[current] });
        // A hovered row that is also the current one only shows its mark. This is the TwoPlayers
        // case with hovered 1, where nothing more is pasted.
        if (c.hovered >= 0 && c.hovered != current)
            paste(expected, sheetPart(rig.images.menu, { 0, 80 + 20 * c.hovered, 104, 20 }),
                { 0, rowY[c.hovered] });
        // The submenu's background is the 104 x 80 rectangle at (459, 0).
        EXPECT_TRUE(samePixels(rig.shown(submenu), expected));
        // On the submenu the File menu shows no highlight; on its game-mode row, that row's. No
        // game runs to pause, nor in internet play without a server one to start.
        QImage file = sheetPart(rig.images.interfaceMisc, { 355, 80, 149, 163 });
        // With the pointer on the submenu, the File menu loses its highlight. With the pointer on
        // the game-mode row, that row keeps its highlight at y 67.
        if (c.hovered < 0)
            paste(file, sheetPart(rig.images.menu, { 0, 60, 149, 20 }), { 0, 67 });
        // Internet play also greys the start row, row 0, because without hosting there is no game
        // to start there.
        if (c.mode == GameMode::Internet)
            greyRows(file, { 0, 1 });
        else
            greyRows(file, { 1 });
        EXPECT_TRUE(samePixels(rig.shown(rig.bar().fileMenu()), file));
    }
}

// Choosing internet play switches the bar's buttons (Connect shown, Help hidden) and closes both
// menus.
TEST(MenusTest, ChoosingAGameModeRelaysTheWindowAndClosesTheMenus)
{
    MenuRig rig(GameMode::OnePlayer);
    MenuRig::click(rig.button(MenuBarButton::File));
    MenuRig::moveTo(rig.marker("menumarker(2)"));
    MenuRig::click(rig.marker("GMmenumarker(2)"));
    EXPECT_EQ(rig.state().GameMode, GameMode::Internet);
    EXPECT_TRUE(rig.button(MenuBarButton::Connect).isVisible());
    EXPECT_FALSE(rig.button(MenuBarButton::Help).isVisible());
    EXPECT_FALSE(rig.bar().gameModeMenu().isVisible());
    EXPECT_FALSE(rig.bar().fileMenu().isVisible());
    // Two click sounds: one for the File button and one for the chosen mode. Hovering the
    // game-mode row adds none.
    EXPECT_EQ(rig.clicks(), 2);
    // Opened again, the submenu marks the new mode.
    MenuRig::click(rig.button(MenuBarButton::File));
    MenuRig::moveTo(rig.marker("menumarker(2)"));
    MenuRig::moveTo(rig.marker("GMmenumarker(2)"));
    QImage expected = sheetPart(rig.images.interfaceMisc, { 459, 0, 104, 80 });
    // Reopened over its own marked row, the submenu shows the Internet mark (104, 120) at y 56
    // with no separate highlight.
    paste(expected, sheetPart(rig.images.menu, { 104, 120, 104, 20 }), { 0, 56 });
    EXPECT_TRUE(samePixels(rig.shown(rig.bar().gameModeMenu()), expected));
}

// A game mode or High Scores chosen closes the File menu and its submenu at once. A page the new
// mode has no button for (server, connect, chat outside internet play) gives way to the fields
// page, whose button is lit; a page the mode keeps stays. The choice makes one click, no more.
TEST(MenusTest, ChoosingAGameModeOrHighScoresClosesTheMenuAndKeepsAPageWithAButton)
{
    // One choice from the File menu: the mode and page to start from, the hot area clicked, and
    // the page expected afterwards.
    const struct Case {
        GameMode mode;
        Screen page;
        const char* choice;
        Screen pageAfter;
    } cases[] = {
        { GameMode::Internet, Screen::Chat, "GMmenumarker(0)", Screen::Fields },
        { GameMode::Internet, Screen::Server, "GMmenumarker(1)", Screen::Fields },
        { GameMode::Internet, Screen::Connect, "GMmenumarker(0)", Screen::Fields },
        { GameMode::Internet, Screen::Options, "GMmenumarker(1)", Screen::Options },
        { GameMode::Internet, Screen::Themes, "GMmenumarker(0)", Screen::Themes },
        { GameMode::Internet, Screen::Chat, "GMmenumarker(2)", Screen::Chat },
        { GameMode::OnePlayer, Screen::Fields, "GMmenumarker(1)", Screen::Fields },
        { GameMode::TwoPlayers, Screen::Options, "GMmenumarker(2)", Screen::Options },
        { GameMode::OnePlayer, Screen::Fields, "menumarker(3)", Screen::Fields },
        { GameMode::Internet, Screen::Chat, "menumarker(3)", Screen::Chat },
    };
    // The current tiles of the pages this test can end on with a button drawn. Any other page
    // after the choice, such as Chat, is not pixel-checked.
    const struct {
        Screen page;
        MenuBarButton button;
        QRect tile;
    } currentTiles[] = { { Screen::Fields, MenuBarButton::Fields, { { 504, 403 }, kButton } },
        { Screen::Options, MenuBarButton::Options, { { 504, 232 }, kButton } },
        { Screen::Themes, MenuBarButton::Theme, { { 280, 451 }, kButton } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << " page " << int(c.page) << " " << c.choice);
        MenuRig rig(c.mode);
        rig.window.showPage(c.page);
        QSignalSpy highScores(&rig.window, &MainWindow::highScoresRequested);
        MenuRig::click(rig.button(MenuBarButton::File));
        // Submenu rows carry the GM prefix, and only those need the game-mode row hovered first so
        // that the submenu opens.
        const bool gameMode = std::string_view(c.choice).starts_with("GM");
        if (gameMode)
            MenuRig::moveTo(rig.marker("menumarker(2)"));
        // The count is taken after the File button's own click, so the choice must add exactly
        // one.
        const int clicks = rig.clicks();
        MenuRig::click(rig.marker(c.choice));

        EXPECT_FALSE(rig.bar().fileMenu().isVisible());
        EXPECT_FALSE(rig.bar().gameModeMenu().isVisible());
        EXPECT_EQ(rig.clicks(), clicks + 1);
        EXPECT_EQ(highScores.count(), gameMode ? 0 : 1);
        if (gameMode) {
            // Index 13 is the digit after "GMmenumarker(", and hot area n chooses mode n + 1. For
            // example, "GMmenumarker(2)" gives '2' − '0' + 1 = 3, Internet.
            EXPECT_EQ(int(rig.state().GameMode), c.choice[13] - '0' + 1);
        }
        EXPECT_EQ(rig.window.CurrentScreen(), c.pageAfter);
        // Player 1's field is visible exactly when the fields page ended up current.
        EXPECT_EQ(rig.window.fieldsPage().field(1).isVisible(), c.pageAfter == Screen::Fields);
        for (const auto& current : currentTiles) {
            if (current.page == c.pageAfter) {
                EXPECT_TRUE(samePixels(rig.shown(rig.button(current.button)),
                    sheetPart(rig.images.interfaceMisc, current.tile)));
            }
        }
    }
}

// The fields page raises player 1's side panel when it is laid out again (a game mode chosen, the
// page shown again); an open File menu stays in front of it.
TEST(MenusTest, OpenMenusStayInFrontOfTheFieldsPagesSidePanel)
{
    // Two ways the fields page is laid out again while the File menu is, or is reopened, open. In
    // both, the menu must be grabbed above player 1's raised side panel.
    enum class Then { ChooseInternet, ShowFieldsAgain };
    for (Then then : { Then::ChooseInternet, Then::ShowFieldsAgain }) {
        SCOPED_TRACE(int(then));
        MenuRig rig(GameMode::OnePlayer);
        MenuRig::click(rig.button(MenuBarButton::File));
        MenuRig::moveTo(rig.marker("menumarker(2)"));
        // The choice closes the menus, so they are reopened with the game-mode row hovered, as in
        // the other path.
        if (then == Then::ChooseInternet) {
            // The choice closes the menus; opened again they lie over the raised panel.
            MenuRig::click(rig.marker("GMmenumarker(2)"));
            MenuRig::click(rig.button(MenuBarButton::File));
            MenuRig::moveTo(rig.marker("menumarker(2)"));
        } else {
            // Straight up from the menu onto the fields button, which keeps the menus open.
            MenuRig::click(rig.button(MenuBarButton::Fields));
        }
        // In both paths the pointer rests on the game-mode row, so the File menu shows that row's
        // highlight at y 67 and its submenu is open.
        FileMenu& menu = rig.bar().fileMenu();
        ASSERT_TRUE(menu.isVisible());
        QImage expected = sheetPart(rig.images.interfaceMisc, { 355, 80, 149, 163 });
        paste(expected, sheetPart(rig.images.menu, { 0, 60, 149, 20 }), { 0, 67 });
        // After switching to internet play, start is greyed as well as pause.
        if (then == Then::ChooseInternet)
            greyRows(expected, { 0, 1 });
        else
            greyRows(expected, { 1 });
        EXPECT_TRUE(samePixels(rig.shown(menu), expected));
    }
}

// The Help menu highlights each of its two rows, opens the about or help window from them, and
// closes on a second click of its button.
TEST(MenusTest, HelpMenuRowsHighlightAndOpenTheHelpOrTheAboutWindow)
{
    MenuRig rig;
    HelpMenu& menu = rig.bar().helpMenu();
    PictureView& help = rig.button(MenuBarButton::Help);
    MenuRig::click(help);
    ASSERT_TRUE(menu.isVisible());
    // The Help menu opens at (328, 24) with its 104 x 80 background at (355, 0).
    EXPECT_EQ(menu.pos(), QPoint(328, 24));
    const QImage background = sheetPart(rig.images.interfaceMisc, { 355, 0, 104, 80 });
    EXPECT_TRUE(samePixels(rig.shown(menu), background)) << "it shows what was last drawn into it";

    // Each Help row: its hot area, its highlight in the menu sheet (same y, two columns), and the
    // row's y in the menu.
    const struct {
        const char* marker;
        QPoint highlight;
        int y;
    } rows[] = { { "HelpMenuMarker(0)", { 0, 140 }, 5 }, { "HelpMenuMarker(1)", { 104, 140 }, 48 } };
    for (const auto& row : rows) {
        MenuRig::moveTo(rig.marker(row.marker));
        QImage expected = background;
        paste(expected, sheetPart(rig.images.menu, { row.highlight, QSize(104, 20) }), { 0, row.y });
        EXPECT_TRUE(samePixels(rig.shown(menu), expected)) << row.marker;
    }

    // The spies are created after the hovering, so they count only the clicks that follow.
    QSignalSpy helpRequests(&rig.window, &MainWindow::helpRequested);
    QSignalSpy aboutRequests(&rig.window, &MainWindow::aboutRequested);
    MenuRig::click(rig.marker("HelpMenuMarker(1)"));
    EXPECT_EQ(aboutRequests.count(), 1);
    EXPECT_FALSE(menu.isVisible());
    // After a row is chosen, the Help button keeps its open-menu tile (504, 175) even though the
    // menu closed.
    EXPECT_TRUE(samePixels(rig.shown(help), sheetPart(rig.images.interfaceMisc, { { 504, 175 }, kButton })))
        << "choosing a row leaves the bar as it is";
    MenuRig::click(help);
    MenuRig::click(rig.marker("HelpMenuMarker(0)"));
    EXPECT_EQ(helpRequests.count(), 1);
    EXPECT_EQ(aboutRequests.count(), 1);
    // Four click sounds: two on the Help button and one on each chosen row.
    EXPECT_EQ(rig.clicks(), 4);

    // A second click on the button closes the menu and resets its tile.
    MenuRig::click(help);
    MenuRig::click(help);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(samePixels(rig.shown(help), sheetPart(rig.images.interfaceMisc, { { 504, 137 }, kButton })));
}

// In a transparent menu the white of a row's image lets the menu show through; elsewhere the
// row's image covers it. In an opaque menu the white is drawn.
TEST(MenusTest, TransparentMenusShowTheMenuThroughTheRowsWhite)
{
    // Each menu is checked with the rig's transparency turned on, and the File and Help menus also
    // with it off.
    enum class Menu { File, GameMode, Help };
    const struct Case {
        Menu menu;
        bool transparent;
    } cases[] = {
        { Menu::File, true },
        { Menu::File, false },
        { Menu::GameMode, true },
        { Menu::Help, true },
        { Menu::Help, false },
    };
    // The rig's second argument turns menu transparency on or off for the whole window.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.menu) << " " << c.transparent);
        MenuRig rig(GameMode::TwoPlayers, c.transparent);
        QWidget* menu = nullptr;
        QImage expected;
        // Each row image is pasted with the case's transparency, so white in a transparent menu
        // leaves the background beneath it.
        const auto row = [&](QRect highlight, int y) {
            paste(expected, sheetPart(rig.images.menu, highlight), { 0, y }, c.transparent);
        };
        // Each menu is opened and hovered the way a user would reach it, then its expected image
        // is built from its background.
        switch (c.menu) {
        case Menu::File:
            MenuRig::click(rig.button(MenuBarButton::File));
            MenuRig::moveTo(rig.marker("menumarker(4)"));
            menu = &rig.bar().fileMenu();
            expected = sheetPart(rig.images.interfaceMisc, { 355, 80, 149, 163 });
            row({ 149, 40, 149, 20 }, 139);
            // No game runs, so the pause row is greyed here as in the other File menu grabs.
            greyRows(expected, { 1 }); // no game to pause
            break;
        // In two-player play the current mode's mark is row 1, (104, 100) at y 27, and the hovered
        // row 2 adds (0, 120) at y 56.
        case Menu::GameMode:
            MenuRig::click(rig.button(MenuBarButton::File));
            MenuRig::moveTo(rig.marker("menumarker(2)"));
            MenuRig::moveTo(rig.marker("GMmenumarker(2)"));
            menu = &rig.bar().gameModeMenu();
            expected = sheetPart(rig.images.interfaceMisc, { 459, 0, 104, 80 });
            row({ 104, 100, 104, 20 }, 27);
            row({ 0, 120, 104, 20 }, 56);
            break;
        // Only the second Help row is hovered, so only its highlight at y 48 goes over the
        // background.
        case Menu::Help:
            MenuRig::click(rig.button(MenuBarButton::Help));
            MenuRig::moveTo(rig.marker("HelpMenuMarker(1)"));
            menu = &rig.bar().helpMenu();
            expected = sheetPart(rig.images.interfaceMisc, { 355, 0, 104, 80 });
            row({ 104, 140, 104, 20 }, 48);
            break;
        }
        EXPECT_TRUE(samePixels(rig.shown(*menu), expected));
    }
}

// Items the game has disabled take neither the pointer (no highlight, no submenu) nor clicks
// (no action, no click sound).
TEST(MenusTest, DisabledFileItemsIgnoreThePointerAndClicks)
{
    // A File menu item that takes no input in the given game state, reached by one of its hot
    // areas.
    const struct Case {
        const char* what;
        GameMode mode;
        bool started;
        const char* marker;
    } cases[] = {
        { "pause before a game", GameMode::OnePlayer, false, "menumarker(1)" },
        { "pause's second area", GameMode::TwoPlayers, false, "menumarker(6)" },
        { "start in internet play without hosting", GameMode::Internet, false, "menumarker(0)" },
        { "start's second area", GameMode::Internet, false, "menumarker(5)" },
        { "game mode while a game runs", GameMode::OnePlayer, true, "menumarker(2)" },
    };
    // Before the check, the pointer rests on High Scores (row 3), so a disabled item that took the
    // pointer would change the picture or the hover row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRig rig(c.mode);
        PictureView& file = rig.button(MenuBarButton::File);
        if (c.started) {
            MenuRig::click(file);
            MenuRig::click(rig.marker("menumarker(0)"));
            ASSERT_TRUE(rig.state().GameStarted);
        }
        MenuRig::click(file);
        MenuRig::moveTo(rig.marker("menumarker(3)"));
        const QImage before = rig.shown(rig.bar().fileMenu());
        const int clicks = rig.clicks();

        // Moving onto the disabled hot area must leave the image, the hover row 3 and the closed
        // submenu as they were.
        MenuRig::moveTo(rig.marker(c.marker));
        EXPECT_TRUE(samePixels(rig.shown(rig.bar().fileMenu()), before));
        EXPECT_EQ(rig.session().FileMenuHover(), 3);
        EXPECT_FALSE(rig.bar().gameModeMenu().isVisible());
        // The click goes straight into the hot area at (3, 3). It must neither make a click sound
        // nor start or pause a game, and the menu must stay open.
        QTest::mouseClick(&rig.marker(c.marker), Qt::LeftButton, {}, { 3, 3 });
        EXPECT_EQ(rig.clicks(), clicks);
        EXPECT_EQ(rig.state().GameStarted, c.started);
        EXPECT_FALSE(rig.state().GamePaused);
        EXPECT_TRUE(rig.bar().fileMenu().isVisible());
    }
}

// Moving from an open menu onto the caption, the title bar, the page area or a field closes
// every menu; on the fields page the keyboard goes back to player 1's field.
TEST(MenusTest, PointerOffTheBarClosesEveryMenu)
{
    // Places off the bar where the pointer lands from an open menu. Each is hit either by a window
    // coordinate or by a point inside the field.
    enum class Where { PageArea, TitleBar, Caption, Field, BarGap };
    const struct Case {
        Where where;
        Screen screen;
    } cases[] = {
        { Where::PageArea, Screen::Fields },
        { Where::TitleBar, Screen::Fields },
        { Where::Caption, Screen::Fields },
        { Where::Field, Screen::Fields },
        { Where::BarGap, Screen::Fields },
        { Where::PageArea, Screen::Options },
        { Where::Caption, Screen::Themes },
    };
    // Each case is a fresh rig with all three menus open at once: Help, then File, then its
    // submenu.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.where) << " on page " << int(c.screen));
        MenuRig rig;
        // The window is made active and waited for, so that the focus check on the field below
        // runs in an active window.
        rig.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
        rig.window.showPage(c.screen);
        MenuRig::click(rig.button(MenuBarButton::Help));
        MenuRig::click(rig.button(MenuBarButton::File));
        MenuRig::moveTo(rig.marker("menumarker(2)"));
        ASSERT_TRUE(rig.bar().fileMenu().isVisible() && rig.bar().gameModeMenu().isVisible()
            && rig.bar().helpMenu().isVisible());
        // Onto another button first: the menus stay open.
        MenuRig::moveTo(rig.button(MenuBarButton::Theme));
        ASSERT_TRUE(rig.bar().fileMenu().isVisible());
        FieldView& field = rig.window.fieldsPage().field(1);
        // The field's focus is dropped first, so any focus afterwards comes from leaving the bar.
        field.clearFocus();

        QWidget& window = rig.window;
        switch (c.where) {
        case Where::PageArea: QTest::mouseMove(&window, { 320, 517 }); break;
        case Where::TitleBar: QTest::mouseMove(&window, { 500, 10 }); break;
        case Where::Caption: QTest::mouseMove(&window, { 60, 8 }); break;
        case Where::Field: MenuRig::moveTo(field, { 100, 200 }); break;
        case Where::BarGap: QTest::mouseMove(&window, { 84, 30 }); break;
        }
        EXPECT_FALSE(rig.bar().fileMenu().isVisible());
        EXPECT_FALSE(rig.bar().gameModeMenu().isVisible());
        EXPECT_FALSE(rig.bar().helpMenu().isVisible());
        // The keyboard goes back to player 1's field only when the fields page is shown.
        EXPECT_EQ(field.hasFocus(), c.screen == Screen::Fields);
        // Leaving the bar clears the hover, and the repaint draws every button again: Theme with
        // its normal tile, or its current tile on the themes page.
        EXPECT_EQ(rig.bar().hoverButton(), 0);
        // Every button shows its normal tile again; the page's button its current tile.
        EXPECT_TRUE(samePixels(rig.shown(rig.button(MenuBarButton::Theme)),
            sheetPart(
                rig.images.interfaceMisc, { { 280, c.screen == Screen::Themes ? 451 : 413 }, kButton })));
        EXPECT_TRUE(samePixels(rig.shown(rig.button(MenuBarButton::Help)),
            sheetPart(rig.images.interfaceMisc, { { 504, 137 }, kButton })));
    }
}

// A pointer that jumps from a button straight onto the page (a fast flick) moves over no part of
// the window body; leaving the button for the page must still end its hover, or the button stays
// lit beside the next page's button. Leaving it for an open menu keeps the menu.
TEST(MenusTest, LeavingAButtonForThePageEndsItsHover)
{
    // Simulates a fast flick: the cursor is placed at the landing point and the button gets a
    // Leave event directly, with no mouse moves in between.
    MenuRig rig;
    const auto leave = [&rig](MenuBarButton id, QPoint landing) {
        QCursor::setPos(rig.window.mapToGlobal(landing));
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(&rig.button(id), &left);
    };
    // With the File menu open, leaving the button for the menu's first row must keep the menu
    // open.
    MenuRig::click(rig.button(MenuBarButton::File));
    const QWidget& firstRow = rig.marker("menumarker(0)");
    leave(MenuBarButton::File, firstRow.mapTo(&rig.window, QPoint(3, 3)));
    EXPECT_TRUE(rig.bar().fileMenu().isVisible());

    rig.window.showPage(Screen::Themes);
    MenuRig::moveTo(rig.button(MenuBarButton::Theme));
    ASSERT_EQ(rig.bar().hoverButton(), int(MenuBarButton::Theme));
    // Leaving Theme for a point on the page must reset the hover to 0. The next page's repaint
    // then draws Theme normal, (280, 413), and not lit.
    leave(MenuBarButton::Theme, { 320, 300 });
    rig.window.showPage(Screen::Fields);
    EXPECT_EQ(rig.bar().hoverButton(), 0);
    EXPECT_TRUE(samePixels(rig.shown(rig.button(MenuBarButton::Theme)),
        sheetPart(rig.images.interfaceMisc, { { 280, 413 }, kButton })));
}

// The File and Help buttons hand the keyboard back to player 1's field on the fields page, so
// F2 and F3 reach the game after the menu was used.
TEST(MenusTest, MenuButtonsLeaveTheKeyboardOnTheField)
{
    // The window is made active first so that the field's focus can be checked after each button
    // click.
    MenuRig rig;
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    FieldView& field = rig.window.fieldsPage().field(1);
    // Clicking File or Help on the fields page puts the keyboard on player 1's field, even while
    // the menu opens.
    for (MenuBarButton button : { MenuBarButton::File, MenuBarButton::Help }) {
        field.clearFocus();
        MenuRig::click(rig.button(button));
        EXPECT_TRUE(field.hasFocus());
    }
    // The menus' hot areas take no focus, so clicking a row cannot pull the keyboard away from the
    // field.
    for (const char* marker : { "menumarker(3)", "HelpMenuMarker(0)", "GMmenumarker(0)" })
        EXPECT_EQ(rig.marker(marker).focusPolicy(), Qt::NoFocus) << marker;
}

} // namespace
} // namespace kalvon
