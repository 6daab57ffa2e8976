#include "window/gameprogram.h"

#include "common/clock.h"
#include "common/music/handlesoundlibrary.h"
#include "common/music/musicplayer.h"
#include "common/paths.h"
#include "engine/highscores.h"
#include "engine/store/defaultsettings.h"
#include "engine/store/options.h"
#include "engine/store/scoresfile.h"
#include "engine/store/settingsfile.h"
#include "game/coregameside.h"
#include "game/corerenderhooks.h"
#include "game/gamecore.h"
#include "game/gametick.h"
#include "game/internetpause.h"
#include "net/banlist.h"
#include "net/gameserver.h"
#include "net/hostoptions.h"
#include "net/internetclient.h"
#include "net/playeradministration.h"
#include "platform/audioprocess.h"
#include "platform/picturefile.h"
#include "platform/qteventpump.h"
#include "platform/qtext.h"
#include "platform/soundeffects.h"
#include "platform/ui/qtdialogs.h"
#include "platform/windowutils.h"
#include "render/drawinglibrary.h"
#include "render/drawoptions.h"
#include "render/gamerenderer.h"
#include "render/internetview.h"
#include "render/opponentboardview.h"
#include "render/previewpictures.h"
#include "render/themebrowser.h"
#include "render/themeimages.h"
#include "render/themepaths.h"
#include "render/themepreview.h"
#include "render/themerecord.h"
#include "render/tnpimport.h"
#include "render/windowpictures.h"
#include "render/windowskin.h"
#include "window/chat/chatinput.h"
#include "window/chat/chatoptionspanel.h"
#include "window/chat/chatpage.h"
#include "window/chat/chatpagemenus.h"
#include "window/chat/chatroomsview.h"
#include "window/chat/lobbyhandlers.h"
#include "window/chat/roombrowserpanel.h"
#include "window/chat/roombrowsing.h"
#include "window/chat/windowchatview.h"
#include "window/connect/connectbutton.h"
#include "window/connect/connectpage.h"
#include "window/connect/serverlisthandlers.h"
#include "window/dialogs/aboutwindow.h"
#include "window/dialogs/helpwindow.h"
#include "window/dialogs/highscorewindow.h"
#include "window/dialogs/loadingwindow.h"
#include "window/fields/fieldkeyfilter.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"
#include "window/fields/windowclientview.h"
#include "window/mainform.h"
#include "window/mainwindow.h"
#include "window/options/optionseffects.h"
#include "window/server/serverhosting.h"
#include "window/themes/themebrowserwiring.h"
#include "window/themes/themespage.h"
#include "window/trayicon.h"
#include "window/widgets/panelcontrols.h"
#include "window/windowcontrols.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>
#include <QWindow>
#include <chrono>

namespace kalvon {

namespace {

QIcon programIcon(const std::filesystem::path& images)
{
    QIcon icon;
    for (const char* name : { "icon16.png", "icon22.png", "icon32.png", "icon48.png" })
        icon.addPixmap(QPixmap::fromImage(loadProgramImage(images / name)));
    return icon;
}

uint64_t clockSeed()
{
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The loading window at its first step, on screen.
std::unique_ptr<LoadingWindow> shownLoadingWindow(const std::filesystem::path& imagesFolder)
{
    auto window = std::make_unique<LoadingWindow>(imagesFolder);
    window->setFileText(kFirstLoadingStep);
    window->showAtOnce();
    return window;
}

} // namespace

// The parts in the order they are made, each from parts made before it. What a part calls of
// one made after it is handed over by the constructor below, once everything is made (the
// renderer's drawing, the client's network game, the pause, internet play, the ticker, the
// client to the window, the room browsing and chat menus to the controls); a callback that
// reaches a later part runs only after that.
struct GameProgram::Parts {
    Parts(std::filesystem::path programDir, std::filesystem::path tempDir, Dialogs* testDialogs,
        std::filesystem::path audioProgram)
        : programDir(std::move(programDir))
        , tempDir(std::move(tempDir))
        , audioProgram(std::move(audioProgram))
        , dialogs(testDialogs ? *testDialogs : qtDialogs)
    {
    }

    std::filesystem::path programDir;
    std::filesystem::path tempDir;
    std::filesystem::path audioProgram;
    std::filesystem::path settingsFile = settingsFilePath(programDir);
    std::filesystem::path banListFile = paths::settingsDir(programDir) / "banlist.txt";
    // Made and painted first: the user sees the loading window while the rest is made.
    std::unique_ptr<LoadingWindow> loadingWindow = shownLoadingWindow(programDir / "data" / "images");
    LoadingWindow& loading = *loadingWindow;

    SteadyClock clock;
    QtEventPump pump{ clock };
    Options options;
    Themes themes;
    ThemeImages images;
    WindowSkin skin;
    WindowPictures pictures;
    PreviewPictures preview;
    DrawOptions drawOptions;
    HostOptions hostOptions;

    // The game's rules and state first, so every later part may keep them; the window does not
    // read them, the core wires the engine to tell it the game's flags (showGameFlags).
    StandardRandom gameRandom{ clockSeed() };
    GameEngine engine{ gameRandom, clock };
    MainWindow window{ skin, images, themes };
    // A stay-on-top window steps back while a modal window shows, and comes back after it.
    std::function<void(bool)> aroundModal = [this](bool after) {
        if (after)
            ApplyStayOnTop(window.windowHandle(), options.general.stayOnTop);
        else
            ClearTopmost(window.windowHandle());
    };
    QtDialogs qtDialogs{ &window, QStringLiteral("Kalvon"), aroundModal };
    Dialogs& dialogs;
    // A critical box titled "Error" that is shown and left to the user: the event loop goes on
    // meanwhile, and `closed` runs once it is closed.
    std::function<void(BytesView, std::function<void()>)> clientErrors
        = [this](BytesView text, std::function<void()> closed) {
              dialogs.showWithoutWaiting(
                  TextWithNames::words(text), "Error", MessageIcon::Critical, std::move(closed));
          };
    // The music and sound effects play in the audio program, a process of its own.
    AudioProcess audio{ audioProgram, clock, dialogs };
    AudioClient& sound = audio.client();
    // The music module's stream and song calls, with files of this system (a stored name was
    // resolved where it was read).
    HandleSoundLibrary musicLibrary{ sound };
    MusicPlayer music{ musicLibrary, musicLibrary, musicLibrary, dialogs };

    ScoresFile scores{ scoresFilePath(programDir) };
    HighScoreWindow highScoreWindow{ themes, options, programDir };
    HighScores highScores{ dialogs, scores, highScoreWindow };
    BanList bans;

    HelpWindow help{ programDir / "data" / "help" };
    GameCore core{ engine,
        GameServices{ clock, pump, options, themes, images.frames, window.gameRoles(), music, sound, dialogs,
            highScores, programDir } };
    DrawingLibrary library{ clock };
    CoreRenderHooks renderHooks{ core };
    StandardRandom drawRandom{ clockSeed() + 1 };
    // The opponents' boards with their effect markers: the client fills them, the renderer and
    // the board view draw them.
    OpponentBoards opponentBoards;
    InternetView internetView{ opponentBoards, core.fieldTeams() };
    GameRenderer renderer{ RenderContext{ core.engine(), core.fieldAnimations(), themes, images, library,
        pictures, preview, drawOptions, internetView, renderHooks, pump, clock, drawRandom } };

    GameServer server{ hostOptions, bans, dialogs, clock };
    OpponentBoardView netBoards{ OpponentBoardParts{ opponentBoards, renderer, core.netDoors(), themes,
        images, library, pictures, drawOptions, clock, drawRandom,
        [this] { return window.CurrentScreen() == Screen::Fields; },
        [this] { return window.gameFlags().active; } } };
    WindowControls controls{ window, server };
    WindowChatView chatView{ WindowChatViewParts{ window.chatPage().chatBox(),
        window.fieldsPage().specialsLog(), options,
        [this](BytesView text, std::function<void()> closed) { clientErrors(text, std::move(closed)); } } };
    WindowClientView clientView{ WindowClientViewParts{ window.fieldsPage(), window.chatPage().playerList(),
        window.chatPage().spectatorList(), options, themes, music } };
    // The client's views of rooms: the room browser's list, the chat box and the password box.
    RoomBrowserPanel& roomBrowser = panel::fill<RoomBrowserPanel>(window.chatPage().roomListPanel());
    ChatRoomsView roomsView{ ChatRoomsViewParts{ window.chatPage(), window,
        [this](const std::optional<Bytes>& answer) { client.rooms().answerRoomPassword(answer); } } };
    // The window shows the client's pages and caption itself.
    InternetClient client{ ClientViews{ chatView, clientView, roomBrowser, roomsView, window, window,
                               clientView, netBoards, controls },
        core.engine(),
        NetGamePorts{ renderer, renderer, core.sounds(), pump, core.session(), core.specials() },
        opponentBoards, clock };
    // The engine's pause in internet play: to the server this program hosts, else through the client.
    InternetPause internetPause{ server, client.game() };
    PlayerAdministration administration{ PlayerAdministration::Parts{ client.roster(),
        [this]() -> ServerRoom* { return server.isRunning() ? &server.room() : nullptr; },
        [this] { return client.IsAdmin(); }, [this](BytesView line) { client.SendToServer(line); },
        [this](BytesView text) {
            dialogs.messageBox(
                TextWithNames::words(text), "Error", MessageIcon::Critical, MessageButtons::Ok);
        },
        [this] { serverHosting.showBans(); } } };
    ServerHosting serverHosting{ ServerHostingParts{ window.serverPage(), window,
        [this] { return window.blockRatioFramesEnabled(); }, server, hostOptions, options, themes, images,
        dialogs, bans, administration } };
    ConnectButton connectButton{ ConnectButtonParts{
        window.connectPage(), window.chatPage().teamBox(), client } };
    LobbyHandlers lobby{ LobbyHandlersParts{
        window.chatPage(), client, core.session(), core.engine(), options.network, controls } };
    ChatInput chatInput{ ChatInputParts{ window.chatPage(), client, chatView, core.keyboard(),
        [this] { roomBrowsing.openRoomBrowser(true); } } };
    ServerListHandlers serverList{ ServerListParts{ window.connectPage(), window, clock, options.network,
        [this](BytesView text) { clientErrors(text, {}); } } };
    ChatPageMenus chatMenus{ ChatPageMenusParts{ window.chatPage(), client, administration, chatView, dialogs,
        options.chat, [this] { openChatOptions(); }, [this] { roomBrowsing.openRoomBrowser(true); },
        [this] { roomBrowsing.openVotePanel(); } } };
    RoomBrowsing roomBrowsing{ RoomBrowsingParts{ window.chatPage(), roomBrowser, client.rooms(),
        client.votes(), chatMenus, chatView, client.game() } };
    ChatOptionsPanel* chatOptions = nullptr;
    // The chat menu's "Chat Options": the panel in the chat box's place.
    void openChatOptions()
    {
        if (!chatOptions)
            return;
        window.chatPage().chatBox().hide();
        window.chatPage().chatOptionsPanel().show();
        chatOptions->openPanel(QFontDatabase::families());
    }

    TrayIcon tray{ window, programIcon(programDir / "data" / "images"), toQString(kProgramCaption) };
    CoreGameSide gameSide{ CoreGameSideParts{
        core, renderer, library, drawOptions, netBoards, music, sound, options, clock, pump } };
    ProgramOptionsEffects optionsEffects{ OptionsEffectsParts{ options, renderer, renderer, netBoards, window,
        highScoreWindow, [this](int value) { tray.applyOption(value); } } };
    TnpImport tnpImport{ themes, images, dialogs, loadSpecialIcons(programDir / "data" / "images"),
        programDir, tempDir, [this] { optionsEffects.redrawAllFields(); },
        [this](const std::filesystem::path& converted) { window.optionsPage().setThemeBoxText(converted); },
        {} };
    MainForm form{ MainFormParts{ options, settingsFile, themes, images, skin,
        ThemeFolders{ tempDir, programDir }, dialogs, pump, highScores, scores, bans, banListFile, window,
        loading, tray, gameSide, core.session(), gameSide, gameSide, core.bot(), client } };
    FieldKeyFilter keyFilter{ core.keyboard(), &window.fieldsPage().field(1) };
    ThemePreview themePreview{ ThemePreviewContext{
        core.fieldAnimations(), themes, preview, pictures, renderer, clock } };
    ThemeBrowserWiring themeBrowserWiring{ ThemeBrowserWiringParts{ window.themesPage(),
        window.optionsPage().themeBrowseButton(), window.optionsPage().previewButton(),
        [this] { window.ShowThemeScreen(); }, gameSide, options, netBoards,
        [this](const std::filesystem::path& path) { ImportTnpTheme(tnpImport, path); } } };
    ThemeBrowser themeBrowser{ ThemeBrowserParts{ themes, images, dialogs, form,
        ThemeFolders{ tempDir, programDir }, core.engine().state(), renderer, themePreview,
        window.themesPage(), window.optionsPage(), window, loading, form, sound, themeBrowserWiring,
        kProgramCaption } };
    QPointer<AboutWindow> about;
};

GameProgram::GameProgram(std::filesystem::path programDir, std::filesystem::path tempDir, Dialogs* dialogs,
    std::filesystem::path audioProgram)
    : m(std::make_unique<Parts>(std::move(programDir), std::move(tempDir), dialogs,
        audioProgram.empty() ? paths::audioProgramFor(paths::executableDir()) : std::move(audioProgram)))
{
    installDefaultSettings(m->settingsFile);
    const QIcon icon = programIcon(m->programDir / "data" / "images");
    MainWindow& window = m->window;
    window.setWindowIcon(icon);
    window.setIcon(icon.pixmap(16, 16));
    m->highScoreWindow.setWindowIcon(icon);
    window.attachPictures(m->pictures);
    window.setAroundModal(m->aroundModal);
    window.setProgramFolder(m->programDir);
    window.optionsPage().bind(OptionsPageBinding{ m->options, m->dialogs, m->gameSide, m->optionsEffects,
        MusicBoxesContext{ m->music, m->dialogs, m->themes.ThemeMusic,
            [this] { return m->window.gameFlags().active; }, [this] { return m->window.isVisible(); },
            [this] { return m->options.mixer.output != 0; } } });
    // The renderer and the client read the engine and the core, so they are wired once they are made.
    m->sound.setMusicListener(&m->music);
    m->music.setFileNaming(
        [this](const std::filesystem::path& file) { return themeFileName(m->themes, file); });
    m->core.drawWith(m->renderer, m->renderer, m->renderer);
    m->core.engine().wire({ .network = &m->client.game(), .pause = &m->internetPause });
    m->client.setBuiltInServer(&m->server);
    QObject::connect(
        &m->server, &GameServer::gameEnded, &m->client, [this] { m->client.game().hostedGameEnded(); });
    // The connect page's toolbar button disconnects the client while online.
    window.setClientConnection(&m->client);
    m->core.internet().connect({ m->server, m->client.game(), m->client, m->client.roster(),
        m->opponentBoards, m->netBoards, m->renderer });
    m->pump.setTickSource(&m->core.ticker());
    window.fieldsPage().field(1).installEventFilter(&m->keyFilter);
    window.installEventFilter(&m->keyFilter);
    m->controls.attachRooms(m->roomBrowsing, m->chatMenus);
    // F2, F3 and the File menu act by what the game's controls offer.
    m->core.session().followControls(m->controls);
    window.fieldsPage().specialsLog().document()->setMaximumBlockCount(kChatLineLimit);
    // The talk line over the field sends through the chat page's commands; Escape in it gives the
    // keyboard back to the field.
    QObject::connect(
        &window.fieldsPage(), &FieldsPage::talkLineEntered, &m->chatInput, &ChatInput::talkLineEntered);
    QObject::connect(&window.fieldsPage(), &FieldsPage::talkLineEscaped, &m->chatInput,
        [this] { m->core.keyboard().closeTalkLine(); });

    // The chat options panel waits in its place on the chat page for the menu that opens it.
    m->chatOptions
        = &panel::fill<ChatOptionsPanel>(window.chatPage().chatOptionsPanel(), m->options.chat, m->dialogs);
    QObject::connect(
        m->chatOptions, &ChatOptionsPanel::applied, [this] { m->chatView.ApplyChatBackColor(); });
    QObject::connect(m->chatOptions, &ChatOptionsPanel::closed, [this] {
        m->window.chatPage().chatOptionsPanel().hide();
        m->window.chatPage().chatBox().show();
    });

    QObject::connect(&window, &MainWindow::blockRatioFramesChanged, &m->serverHosting,
        &ServerHosting::blockRatioFramesChanged);
    window.setClickSound([this] { m->core.sounds().playSound(SoundSlot::Click); });
    connectMenusToSession(window, m->core.session());
    QObject::connect(&window, &MainWindow::fieldsPageShown, [this] {
        for (int board = 1; board <= kInternetFields; ++board)
            m->netBoards.DrawNetPlayerField(board);
    });
    QObject::connect(&window, &MainWindow::helpRequested, [this] { m->help.ShowHelp(); });
    QObject::connect(
        &window, &MainWindow::highScoresRequested, [this] { m->highScoreWindow.showHighScoreWindow(); });
    QObject::connect(&window, &MainWindow::aboutRequested, [this] {
        if (!m->about) {
            m->about = new AboutWindow(
                kProgramVersion, m->programDir / "data" / "images",
                [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); }, &m->window);
            m->about->setAttribute(Qt::WA_DeleteOnClose);
            m->about->setWindowIcon(m->window.windowIcon());
        }
        m->about->show();
        ApplyStayOnTop(m->about->windowHandle(), m->options.general.stayOnTop);
        m->about->raise();
    });
    QObject::connect(
        &window, &MainWindow::iconPressed, [this](Qt::MouseButton button, Qt::KeyboardModifiers keys) {
            m->core.bot().iconPressed(button, keys, m->dialogs);
        });
    QObject::connect(&window, &MainWindow::unloadRequested, [this] { m->form.unload(); });
    m->form.setTnpImport([this](const std::filesystem::path& path) { ImportTnpTheme(m->tnpImport, path); });
    m->renderHooks.setThemePreview(
        [this](LocalField field) { m->themePreview.GenerateThemePreview(field.value()); });
    m->themeBrowserWiring.connectControls(m->themeBrowser, m->themePreview, m->preview, m->renderer);
    setEndProcess([] { QCoreApplication::exit(0); });
}

GameProgram::~GameProgram() = default;

void GameProgram::start()
{
    m->form.load();
    if (m->form.unloading())
        return; // ended during the load
    // The pages of internet play show the settings just read.
    m->serverHosting.bindOptions();
    m->window.connectPage().bindOptions(m->options.network);
    m->lobby.bindOptions();
    m->chatOptions->paintSwatches();
    m->chatView.ApplyChatBackColor();
}

void GameProgram::setEndProcess(std::function<void()> end)
{
    m->form.setEndProcess(std::move(end));
}

MainWindow& GameProgram::window()
{
    return m->window;
}

MainForm& GameProgram::form()
{
    return m->form;
}

GameCore& GameProgram::core()
{
    return m->core;
}

Options& GameProgram::options()
{
    return m->options;
}

const Themes& GameProgram::themes() const
{
    return m->themes;
}

GameServer& GameProgram::server()
{
    return m->server;
}

InternetClient& GameProgram::client()
{
    return m->client;
}

WindowClientView& GameProgram::clientView()
{
    return m->clientView;
}

WindowChatView& GameProgram::chatView()
{
    return m->chatView;
}

OpponentBoardView& GameProgram::netBoards()
{
    return m->netBoards;
}

WindowControls& GameProgram::controls()
{
    return m->controls;
}

ChatPageMenus& GameProgram::chatMenus()
{
    return m->chatMenus;
}

RoomBrowsing& GameProgram::roomBrowsing()
{
    return m->roomBrowsing;
}

ChatRoomsView& GameProgram::roomsView()
{
    return m->roomsView;
}

} // namespace kalvon
