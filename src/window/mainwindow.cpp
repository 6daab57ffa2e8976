/*
 * Builds the frameless main window out of a title bar picture and a form picture that carries
 * every page and the menu bar. It switches pages by hiding the other pages' controls and painting
 * the chosen page's background onto the form's skin surface. The skin, pictures and theme records
 * are held by reference, not owned. Each switch records m_screen, which FocusField,
 * layOutFieldsPage and the connect button go by. Menu hovers and clicks leave as signals that
 * connectMenusToSession hands to the game session, and the close box and the close event only emit
 * unloadRequested.
 */
#include "window/mainwindow.h"

#include "game/enginetexts.h"
#include "game/gamesession.h"
#include "net/clientrequests.h"
#include "platform/qtext.h"
#include "platform/windowutils.h"
#include "render/themeimages.h"
#include "render/themeresources.h"
#include "render/windowskin.h"
#include "window/chat/chatpage.h"
#include "window/connect/connectpage.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"
#include "window/menus/filemenu.h"
#include "window/menus/gamemodemenu.h"
#include "window/options/optionspage.h"
#include "window/server/serverpage.h"
#include "window/themes/themespage.h"
#include "window/widgets/pictureview.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>

namespace kalvon {

MainWindow::MainWindow(WindowSkin& skin, const ThemeImages& images, const Themes& themes, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_skin(skin)
    , m_images(images)
    , m_themeRecords(themes)
{
    // Fixed size: every page and button is placed at absolute coordinates inside it.
    setFixedSize(kWindowWidth, kWindowHeight);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(QStringLiteral("Kalvon"));

    buildTitleBar();
    m_picForm = new PictureView(this);
    m_picForm->setObjectName(QStringLiteral("picForm"));
    // The form sits right below the title bar and fills the rest of the window.
    m_picForm->setGeometry(0, kTitleBarHeight, kWindowWidth, kFormHeight);
    // The view shows the skin's surface; whoever paints into that surface must call update() for
    // it to show.
    m_picForm->setSurface(&m_skin.picForm);
    // Any pointer movement over the form or the title bar tells the menu bar the pointer has left
    // its buttons.
    connect(m_picForm, &PictureView::mouseMoved, this, [this] { m_menuBar->pointerLeft(); });
    connect(m_picForm, &PictureView::pressed, this, &MainWindow::focusFieldOnFieldsPage);
    // Pages come before the menu bar: as the form's later child, the menu bar stacks above them.
    // SetupMenuButtons needs m_menuBar, so it follows buildMenuBar.
    buildPages();
    buildMenuBar();
    SetupMenuButtons();
}

MainWindow::~MainWindow() = default;

// --- construction ---

void MainWindow::buildTitleBar()
{
    m_picTitleBar = new PictureView(this);
    m_picTitleBar->setObjectName(QStringLiteral("picTitleBar"));
    m_picTitleBar->setGeometry(0, 0, kWindowWidth, kTitleBarHeight);
    m_picTitleBar->setSurface(&m_skin.picTitleBar);
    // A frameless window has no system title bar, so a press on the picture starts the window's
    // drag.
    connect(m_picTitleBar, &PictureView::pressed, this, [this] { DragForm(windowHandle()); });
    connect(m_picTitleBar, &PictureView::mouseMoved, this, [this] { m_menuBar->pointerLeft(); });

    m_imgIcon = new QLabel(m_picTitleBar);
    m_imgIcon->setObjectName(QStringLiteral("imgIcon"));
    m_imgIcon->setGeometry(4, 2, 16, 16);
    // Made after the icon label, the hit area stacks over it and takes its presses.
    auto* iconArea = new HitArea(m_picTitleBar);
    iconArea->setGeometry(m_imgIcon->geometry());
    connect(iconArea, &HitArea::pressed, this, &MainWindow::iconPressed);

    m_lblCaption = new QLabel(QStringLiteral("Kalvon v1.91"), m_picTitleBar);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setGeometry(24, 3, 360, 14);
    // The caption lets presses through to the hit area of the same geometry below it, which
    // focuses the field and then drags.
    m_lblCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* captionArea = new HitArea(m_picTitleBar);
    captionArea->setGeometry(m_lblCaption->geometry());
    connect(captionArea, &HitArea::pressed, this, [this] {
        focusFieldOnFieldsPage();
        DragForm(windowHandle());
    });
    connect(captionArea, &HitArea::mouseMoved, this, [this] { m_menuBar->pointerLeft(); });

    m_lblMinimize = new HitArea(m_picTitleBar);
    m_lblMinimize->setObjectName(QStringLiteral("lblMinimize"));
    m_lblMinimize->setGeometry(596, 2, 18, 16);
    connect(m_lblMinimize, &HitArea::clicked, this, &QWidget::showMinimized);
    m_lblExit = new HitArea(m_picTitleBar);
    m_lblExit->setObjectName(QStringLiteral("lblExit"));
    m_lblExit->setGeometry(618, 2, 18, 16);
    // The exit box only asks for the unload; the shut-down sequence ends the program.
    connect(m_lblExit, &HitArea::clicked, this, &MainWindow::unloadRequested);
}

void MainWindow::buildPages()
{
    m_fields = new FieldsPage(*m_picForm, m_skin.sidePanels, this);
    connect(m_fields, &FieldsPage::decorationPressed, this, &MainWindow::focusFieldOnFieldsPage);
    connect(m_fields, &FieldsPage::pointerOverField, this, [this] { m_menuBar->pointerLeft(); });
    connect(m_fields, &FieldsPage::secondFieldFocused, this, &MainWindow::FocusField);
    m_options = new OptionsPage(*m_picForm, *this, this);
    connect(m_options, &OptionsPage::captionRequested, this,
        [this](const QString& text) { setCaption(fromQString(text)); });
    m_server = new ServerPage(*m_picForm, this);
    m_connect = new ConnectPage(*m_picForm, this);
    m_themes = new ThemesPage(*m_picForm, this);
    m_chat = new ChatPage(*m_picForm, this);
}

void MainWindow::buildMenuBar()
{
    m_menuBar = new MenuBar(*m_picForm, m_skin, m_images, m_themeRecords, *this, this);
    connect(m_menuBar, &MenuBar::pageChosen, this, &MainWindow::showPage);
    connect(&m_menuBar->fileMenu(), &DropDownMenu::rowHovered, this, &MainWindow::fileMarkerMoved);
    connect(&m_menuBar->fileMenu(), &DropDownMenu::rowClicked, this, &MainWindow::fileMarkerClicked);
    connect(&m_menuBar->gameModeMenu(), &DropDownMenu::rowHovered, this, &MainWindow::gameModeMarkerMoved);
    connect(&m_menuBar->gameModeMenu(), &DropDownMenu::rowClicked, this, &MainWindow::gameModeMarkerClicked);
}

QWidget& MainWindow::pageArea()
{
    return *m_picForm;
}

// --- skin ---

void MainWindow::showSkin()
{
    m_picTitleBar->update();
    m_picForm->update();
    m_menuBar->showSkin();
    m_fields->showSkin();
}

void MainWindow::ApplyThemeLabelColors(const ColorTable& colors)
{
    setLabelColor(m_lblCaption, colors[kColorTitle]);
    m_fields->colorLabels(colors);
    m_options->colorLabels(colors);
    m_connect->colorLabels(colors);
    m_server->colorLabels(colors);
    m_themes->colorLabels(colors);
    m_fields->colorInternetNames(colors);
}

void MainWindow::setCaption(BytesView text)
{
    const QString caption = toQString(text);
    // Each is set only when it differs, so repeating a caption causes no relayout or title change.
    if (m_lblCaption->text() != caption)
        m_lblCaption->setText(caption);
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

QString MainWindow::caption() const
{
    return m_lblCaption->text();
}

Bytes MainWindow::captionText() const
{
    return fromQString(m_lblCaption->text());
}

QLabel& MainWindow::captionLabel()
{
    return *m_lblCaption;
}

void MainWindow::showStartupTexts(BytesView version)
{
    m_connect->showCredits();
    m_themes->showBrowserVersion(kThemeBrowserVersion);
    m_fields->showBanner(version);
    // The chat page starts with a copy of the fields page's specials log.
    m_chat->copyText(m_fields->specialsLog());
    m_themes->fillSoundList();
}

void MainWindow::setIcon(const QPixmap& icon)
{
    m_imgIcon->setPixmap(icon);
}

// --- menu bar ---

void MainWindow::SetupMenuButtons()
{
    // The buttons are laid out over the title bar's width.
    m_menuBar->SetupMenuButtons(m_picTitleBar->width());
}

void MainWindow::setOffline(bool offline)
{
    m_offline = offline;
}

void MainWindow::DrawFileMenu(int hover)
{
    m_menuBar->fileMenu().DrawFileMenu(hover);
}

void MainWindow::DrawGameModeMenu(int hover)
{
    // The current mode's row is its value minus one, as in SetGameOptions.
    m_menuBar->gameModeMenu().DrawGameModeMenu(static_cast<int>(m_flags.mode) - 1, hover);
}

void MainWindow::showFileMenu(bool shown)
{
    m_menuBar->fileMenu().setVisible(shown);
    // Raised so the open menu shows above the pages and the side panels.
    if (shown)
        m_menuBar->fileMenu().raise();
}

void MainWindow::showGameModeMenu(bool shown)
{
    m_menuBar->gameModeMenu().setVisible(shown);
    if (shown)
        m_menuBar->gameModeMenu().raise();
}

void MainWindow::playClick()
{
    if (m_playClick)
        m_playClick();
}

// --- the game's flags and the block occurrence window ---

void MainWindow::showGameFlags(const GameFlags& flags)
{
    // Kept for later reads of the mode and the active flag (FocusField on activation, page
    // switches), then announced.
    m_flags = flags;
    emit gameFlagsChanged(flags);
}

void MainWindow::setBlockRatioFramesEnabled(bool enabled)
{
    m_blockRatioEnabled = enabled;
    emit blockRatioFramesChanged(enabled);
}

// --- pages ---

void MainWindow::paintFieldsBackground(GameMode mode)
{
    paintFieldsPageBackground(m_skin.picForm, m_images, mode);
    m_picForm->update();
}

void MainWindow::paintBackground(Screen screen)
{
    // Indexed by the screen's distance from Screen::Options, so this order must match the enum's
    // from Options on. Fields and anything outside the range paint nothing here; the fields page
    // uses paintFieldsBackground.
    const Sheet* backgrounds[] = { &m_images.optionsPage, &m_images.serverPage, &m_images.connectPage,
        &m_images.themesPage, &m_images.chatPage };
    const int index = static_cast<int>(screen) - static_cast<int>(Screen::Options);
    if (index >= 0 && index < int(std::size(backgrounds)))
        paintPageBackground(m_skin.picForm, backgrounds[index]->get());
}

void MainWindow::showPage(Screen screen)
{
    switch (screen) {
    case Screen::Fields: ShowFieldScreen(); break;
    case Screen::Options: ShowOptionsScreen(); break;
    case Screen::Server: ShowServerScreen(); break;
    case Screen::Connect: ShowConnectScreen(); break;
    case Screen::Themes: ShowThemeScreen(); break;
    case Screen::Chat: ShowChatScreen(); break;
    }
}

void MainWindow::ShowFieldScreen()
{
    showFieldsPage(true);
}

// `click` is false when a mode change forces the fields page, so no click sound plays then.
void MainWindow::showFieldsPage(bool click)
{
    m_options->HideOptionsControls();
    m_connect->HideConnectControls();
    m_chat->HideChatControls();
    const GameMode mode = m_flags.mode;
    m_fields->ShowLocalFields(mode);
    m_themes->HideThemeControls();
    m_server->HideServerControls();
    if (click)
        playClick();
    // The main picture's page, and in internet play the opponents' backdrop over it.
    paintFieldsBackground(mode);
    // Set before the internet fields and side panels are laid out, and before FocusField, which
    // needs the fields page to be current.
    m_screen = Screen::Fields;
    if (mode == GameMode::Internet)
        m_fields->ShowInternetFields();
    else
        m_fields->HideInternetFields();
    m_picForm->update();
    showSidePanels(mode);
    // The menu bar shows the page at once.
    m_menuBar->PaintToolbarButtons();
    FocusField();
    emit fieldsPageShown();
}

void MainWindow::ShowOptionsScreen()
{
    playClick();
    paintBackground(Screen::Options);
    m_options->ShowOptionsControls();
    m_connect->HideConnectControls();
    m_chat->HideChatControls();
    m_fields->HideFieldControls();
    m_server->HideServerControls();
    m_themes->HideThemeControls();
    m_screen = Screen::Options;
    m_picForm->update();
    // The menu bar shows the page at once.
    m_menuBar->PaintToolbarButtons();
}

void MainWindow::ShowServerScreen()
{
    m_options->HideOptionsControls();
    m_chat->HideChatControls();
    m_connect->HideConnectControls();
    m_fields->HideFieldControls();
    m_themes->HideThemeControls();
    m_server->ShowServerControls();
    paintBackground(Screen::Server);
    m_picForm->update();
    playClick();
    m_screen = Screen::Server;
    // The menu bar shows the page at once.
    m_menuBar->PaintToolbarButtons();
}

void MainWindow::ShowConnectScreen()
{
    // Painted once before the branch and again inside it, after the page or the connection
    // changed.
    m_menuBar->PaintToolbarButtons();
    if (m_offline) {
        m_screen = Screen::Connect;
        m_options->HideOptionsControls();
        m_chat->HideChatControls();
        m_fields->HideFieldControls();
        m_connect->ShowConnectControls();
        m_server->HideServerControls();
        m_themes->HideThemeControls();
        paintBackground(Screen::Connect);
        m_picForm->update();
        // The menu bar shows the page at once.
        m_menuBar->PaintToolbarButtons();
    } else {
        // The page's button disconnects; the page shown stays.
        if (m_connection)
            m_connection->disconnectFromServer();
        m_connect->showConnectable();
        // Whatever the client did, the window ends disconnected.
        m_offline = true;
        m_menuBar->PaintToolbarButtons();
    }
    // In both cases the connect button ends drawn with its current-page tile.
    m_menuBar->drawButton(MenuBarButton::Connect, ButtonTile::Current);
}

void MainWindow::ShowThemeScreen()
{
    m_screen = Screen::Themes;
    m_connect->HideConnectControls();
    m_chat->HideChatControls();
    m_fields->HideFieldControls();
    m_options->HideOptionsControls();
    m_server->HideServerControls();
    m_themes->ShowThemeControls();
    playClick();
    paintBackground(Screen::Themes);
    m_picForm->update();
    // The theme list is refilled each time the page opens, from the program folder's theme files,
    // with the options page's theme box text as the one chosen.
    m_themes->fillThemeList(themePageFiles(m_programFolder), m_options->themeBox().text());
    // The menu bar shows the page at once.
    m_menuBar->PaintToolbarButtons();
}

void MainWindow::ShowChatScreen()
{
    m_chat->ShowChatControls();
    m_options->HideOptionsControls();
    m_connect->HideConnectControls();
    m_fields->HideFieldControls();
    m_server->HideServerControls();
    m_themes->HideThemeControls();
    paintBackground(Screen::Chat);
    m_picForm->update();
    playClick();
    m_screen = Screen::Chat;
    // The menu bar shows the page at once.
    m_menuBar->PaintToolbarButtons();
}

void MainWindow::layOutFieldsPage(GameMode mode)
{
    // The background is repainted only when the fields page is the one shown; on another page it
    // is painted when that page gives way.
    const bool fieldsShown = m_screen == Screen::Fields;
    m_fields->layOutForMode(mode, fieldsShown);
    if (fieldsShown)
        paintFieldsBackground(mode);
    m_menuBar->showButtonsForMode(mode);
    // A page the new mode has no button for gives way to the fields page (the mode's choice
    // made the click).
    if (!modeHasPage(mode, m_screen))
        showFieldsPage(false);
    // The side panel raised for internet play stays under a menu that is open.
    m_menuBar->raiseMenus();
}

void MainWindow::showSidePanels(GameMode mode)
{
    m_fields->showSidePanels(mode);
    m_menuBar->raiseMenus();
}

// --- the fields page ---

void MainWindow::attachPictures(WindowPictures& pictures)
{
    m_fields->attachPictures(pictures);
    m_themes->attachPictures(pictures);
}

void MainWindow::setLabel(LabelId id, int p, int64_t value)
{
    m_fields->setLabel(id, p, labelText(id, value));
}

// --- focus and chrome ---

GameWindowRoles MainWindow::gameRoles()
{
    // This window fills six of the seven roles; the fields page fills the second.
    return { *this, *m_fields, *this, *this, *this, *this, *this };
}

void MainWindow::FocusField()
{
    FieldView& field = m_fields->field(1);
    // Only field 1 takes focus, and only while the fields page is shown and the field is visible.
    if (m_screen == Screen::Fields && field.isVisible())
        field.setFocus(Qt::OtherFocusReason);
}

void MainWindow::openTalkBox(bool teamChat)
{
    m_fields->openTalkBox(teamChat);
}

void MainWindow::closeTalkBox()
{
    m_fields->closeTalkBox();
    FocusField();
}

void MainWindow::ClearTopmost()
{
    // With no callback set, nothing happens; the callback gets false here and true in
    // ApplyStayOnTop.
    if (m_aroundModal)
        m_aroundModal(false);
}

void MainWindow::ApplyStayOnTop()
{
    if (m_aroundModal)
        m_aroundModal(true);
}

void MainWindow::focusFieldOnFieldsPage()
{
    if (m_screen == Screen::Fields)
        FocusField();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The shut-down sequence ends the program itself.
    event->ignore();
    // Ignoring the event keeps the window open until the unload ends the program through its end
    // process.
    emit unloadRequested();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Regaining activation while a game is active gives the keyboard back to the player's field.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_flags.active)
        FocusField();
}

// The connections have no context object, so they last as long as the window; the session they
// capture by reference must outlive it.
void connectMenusToSession(MainWindow& window, GameSession& session)
{
    QObject::connect(
        &window, &MainWindow::fileMarkerMoved, [&session](int i) { session.fileMenuItemHovered(i); });
    QObject::connect(
        &window, &MainWindow::fileMarkerClicked, [&session](int i) { session.fileMenuItemClicked(i); });
    QObject::connect(
        &window, &MainWindow::gameModeMarkerMoved, [&session](int i) { session.gameModeItemHovered(i); });
    QObject::connect(
        &window, &MainWindow::gameModeMarkerClicked, [&session](int i) { session.gameModeChosen(i); });
}

} // namespace kalvon
