// The small windows and the chrome of the main window: the loading bar, the label colours, the
// title bar's boxes and focus rules, the help window and the tray icon.

#include "game/enginetexts.h"
#include "platform/qtext.h"
#include "render/windowskin.h"
#include "skinfixture.h"
#include "window/chat/chatpage.h"
#include "window/dialogs/helpwindow.h"
#include "window/dialogs/loadingwindow.h"
#include "window/fields/fieldspage.h"
#include "window/fields/fieldview.h"
#include "window/mainwindow.h"
#include "window/trayicon.h"
#include "window/widgets/pictureview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::bmpOf;
using testing::ScratchFolder;

TEST(LoadingWindowTest, BarGrowsFromTheLeftByTheRoundedPerCent)
{
    ScratchFolder folder;
    // The bar picture is 433 by 17 pixels of one green, so 100 % means all 433 columns and every
    // column can be checked against that single colour.
    QImage bar(433, 17, QImage::Format_RGB32);
    bar.fill(0xff00ff00);
    bar.save(QString::fromStdString((folder / "loadingbar.png").string()));
    LoadingWindow window(folder.path());

    // 45 % is 194.85 pixels; 50 % is 216.5, which rounds to the even 216.
    const std::pair<int, int> cases[] = { { 0, 0 }, { 45, 195 }, { 50, 216 }, { 100, 433 } };
    // Each case checks the width loadingBarWidth gives, then the drawn bar at row 8, near the
    // middle of its 17 rows: the last column inside the width must be green and the first column
    // past it must not be.
    for (const auto& [percent, width] : cases) {
        SCOPED_TRACE(percent);
        EXPECT_EQ(loadingBarWidth(percent), width);
        window.setProgress(percent);
        const Surface& drawn = window.progressPicture();
        // At 0 % there is no column inside the bar to check, and at 100 % column 433 lies past the
        // picture's right edge, so each check runs only where its column exists.
        if (width > 0) {
            EXPECT_EQ(drawn.pixel(width - 1, 8), 0xff00ff00u);
        }
        if (width < 433) {
            EXPECT_NE(drawn.pixel(width, 8), 0xff00ff00u);
        }
    }
    // A smaller value after a larger one shrinks the bar again.
    window.setProgress(45);
    // 20 % of 433 is 86.6, so column 100, which 45 % (195 columns) had filled, must lose its
    // green.
    window.setProgress(20);
    EXPECT_NE(window.progressPicture().pixel(100, 8), 0xff00ff00u);
}

// Builds one main window on a skin drawn from the fixture's theme and shows it on the fields
// screen; the tests below reach its title-bar boxes by position and drive it through the
// interfaces it converts to.
class ChromeTest : public ::testing::Test {
protected:
    ChromeTest()
    {
        // Members are built before this body runs, so the window already exists when DrawInterface
        // fills the skin it was given; showing it and switching to the fields screen give the
        // focus tests a visible field 1.
        DrawInterface(skin, fixture.loading);
        window.show();
        window.ShowFieldScreen();
    }

    // Returns the first HitArea child whose top-left, mapped into window coordinates, equals
    // topLeft, passing over any that is also a PictureView; it returns nullptr when none matches,
    // which the callers assert against.
    HitArea* hitAreaAt(QPoint topLeft)
    {
        for (HitArea* area : window.findChildren<HitArea*>()) {
            if (area->mapTo(&window, QPoint(0, 0)) == topLeft && !qobject_cast<PictureView*>(area))
                return area;
        }
        return nullptr;
    }

    testing::SkinFixture fixture;
    WindowSkin skin;
    Themes themes;
    MainWindow window{ skin, fixture.images, themes };
};

TEST_F(ChromeTest, LabelsTakeTheThemesColours)
{
    ColorTable colors{};
    // Entry i gets red 0x10 * (i + 1) in its low byte and green 0x80 in the next, so each expected
    // red names the entry that coloured a label: 0x10 is entry 0, 0x30 entry 2, 0x70 entry 6.
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = int32_t(0x10 * (i + 1)) | int32_t(0x80) << 8; // R varies, G 128, B 0
    window.ApplyThemeLabelColors(colors);
    const auto textColor = [](const QLabel& label) { return label.palette().color(QPalette::WindowText); };
    const QColor title(0x10, 0x80, 0), fields(0x30, 0x80, 0), internet(0x70, 0x80, 0);
    EXPECT_EQ(textColor(window.captionLabel()), title);
    EXPECT_EQ(textColor(window.fieldsPage().label(LabelId::Lines, 2)), fields);
    EXPECT_EQ(textColor(window.fieldsPage().label(LabelId::Spec, 1)), fields);
    EXPECT_EQ(textColor(window.fieldsPage().label(LabelId::Score, 1)), fields);
    EXPECT_EQ(textColor(window.fieldsPage().linesPerMinute(2)), fields);
    EXPECT_EQ(textColor(window.fieldsPage().nameLabel(2)), fields);
    EXPECT_EQ(textColor(window.fieldsPage().internetName(4)), internet);
    // The pages' captions, each page by its own colour.
    const struct {
        const char* label;
        QColor color;
    } pageLabels[] = {
        { "lblOptionMenu(0)", QColor(0x40, 0x80, 0) },
        { "lblOptionMenu(28)", QColor(0x40, 0x80, 0) },
        { "lblClient(0)", QColor(0x60, 0x80, 0) },
        { "lblCredits", QColor(0x60, 0x80, 0) },
        { "lblServerMenu(14)", QColor(0x50, 0x80, 0) },
        { "lblHeight(5)", QColor(0x50, 0x80, 0) },
        { "lblThemeMenu(10)", QColor(0x20, 0x80, 0) },
        { "lblThemeView", QColor(0x20, 0x80, 0) },
        { "lblThemeAuthor", QColor(0x20, 0x80, 0) },
    };
    // Page captions are found by object name, and a name checked at two indices, such as
    // lblOptionMenu(0) and (28), checks more than one member of its set; the reds map to entries
    // as above: 0x40 entry 3, 0x50 entry 4, 0x60 entry 5, 0x20 entry 1.
    for (const auto& pageLabel : pageLabels) {
        const auto* label = window.findChild<QLabel*>(QLatin1String(pageLabel.label));
        ASSERT_TRUE(label) << pageLabel.label;
        EXPECT_EQ(textColor(*label), pageLabel.color) << pageLabel.label;
    }

    // A theme without colours (white) replaces them all.
    ColorTable white;
    white.fill(0xFFFFFF);
    window.ApplyThemeLabelColors(white);
    EXPECT_EQ(textColor(window.fieldsPage().label(LabelId::Level, 1)), QColor(Qt::white));
    EXPECT_EQ(textColor(window.fieldsPage().internetName(1)), QColor(Qt::white));
    EXPECT_EQ(textColor(*window.findChild<QLabel*>(QStringLiteral("lblServerMenu(0)"))), QColor(Qt::white));
}

TEST_F(ChromeTest, CloseBoxAndTheSystemsCloseAskForTheUnloadMinimiseBoxMinimises)
{
    QSignalSpy unload(&window, &MainWindow::unloadRequested);
    HitArea* exitBox = hitAreaAt({ 618, 2 });
    HitArea* minimiseBox = hitAreaAt({ 596, 2 });
    ASSERT_TRUE(exitBox && minimiseBox);

    QTest::mouseClick(exitBox, Qt::LeftButton);
    EXPECT_EQ(unload.count(), 1);
    // The close is refused: the shut-down sequence ends the program itself.
    EXPECT_FALSE(window.close());
    // Refusing the close still emits unloadRequested, so the system's close and the exit box both
    // end in the same request.
    EXPECT_EQ(unload.count(), 2);
    EXPECT_TRUE(window.isVisible());

    QTest::mouseClick(minimiseBox, Qt::LeftButton);
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(ChromeTest, DecorationsGiveTheFieldTheKeyboardOnlyOnTheFieldsPage)
{
    // Keyboard focus as hasFocus reports it needs an active window, so the test waits for the
    // platform to activate it first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    HitArea* caption = hitAreaAt({ 24, 3 });
    ASSERT_TRUE(caption);
    const struct {
        const char* what;
        QWidget* target;
    } decorations[] = {
        { "caption", caption },
        { "player 1's panel", &window.fieldsPage().sidePanel(1) },
        { "player 1's LEDs", &window.fieldsPage().leds(1) },
        { "next-piece window", &window.fieldsPage().nextPiece(1) },
    };
    // Each round clears field 1's focus first, so only the right-button press and release on that
    // decoration can give it back.
    for (const auto& d : decorations) {
        SCOPED_TRACE(d.what);
        window.fieldsPage().field(1).clearFocus();
        ASSERT_FALSE(window.fieldsPage().field(1).hasFocus());
        QTest::mousePress(d.target, Qt::RightButton, {}, QPoint(1, 1));
        QTest::mouseRelease(d.target, Qt::RightButton, {}, QPoint(1, 1));
        EXPECT_TRUE(window.fieldsPage().field(1).hasFocus());
    }

    // On the options screen field 1 is hidden, and a click on the caption there must leave the
    // keyboard where it is.
    window.ShowOptionsScreen();
    EXPECT_EQ(window.CurrentScreen(), Screen::Options);
    EXPECT_FALSE(window.fieldsPage().field(1).isVisible());
    window.fieldsPage().field(1).clearFocus();
    QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(window.fieldsPage().field(1).hasFocus());
}

TEST_F(ChromeTest, AsTheGamesWindowTheTalkBoxAndTheMenusExitAndHelpReachTheWindow)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Each part of this test drives MainWindow through one of the interfaces it converts to:
    // TalkBox, then StayOnTop, then GamePages.
    TalkBox& game = window;
    QLineEdit& talk = window.fieldsPage().talkBox();

    // openTalkBox(true) fills in "/sayteam ", nine characters, so a caret at 9 sits at the end of
    // the command.
    game.openTalkBox(true);
    EXPECT_TRUE(talk.isVisible());
    EXPECT_EQ(talk.text(), QStringLiteral("/sayteam "));
    EXPECT_EQ(talk.cursorPosition(), 9) << "the caret after the command";
    EXPECT_TRUE(talk.hasFocus());
    game.closeTalkBox();
    EXPECT_FALSE(talk.isVisible());
    EXPECT_TRUE(talk.text().isEmpty());
    EXPECT_TRUE(window.fieldsPage().field(1).hasFocus()) << "the field takes the keyboard back";

    // The around-modal hook records each call's flag; clearing the topmost state reports false and
    // applying it again reports true, in that order.
    std::vector<bool> modal;
    window.setAroundModal([&modal](bool after) { modal.push_back(after); });
    StayOnTop& stayOnTop = window;
    stayOnTop.ClearTopmost();
    stayOnTop.ApplyStayOnTop();
    EXPECT_EQ(modal, (std::vector<bool>{ false, true }));

    QSignalSpy unload(&window, &MainWindow::unloadRequested);
    QSignalSpy help(&window, &MainWindow::helpRequested);
    GamePages& pages = window;
    pages.closeWindow();
    pages.ShowHelp();
    EXPECT_EQ(unload.count(), 1);
    EXPECT_EQ(help.count(), 1);
}

// The engine's reports as the window takes them: every label of both players shows its value's
// text (the active level on both players' labels at once; the preview field has none here), and
// the game's flags are kept and told on to the window's controls.
TEST_F(ChromeTest, TheEnginesLabelValuesAreWordedAndItsFlagsKept)
{
    EngineLabels& labels = window;
    FieldsPage& page = window.fieldsPage();
    const LabelId ids[] = { LabelId::Lines, LabelId::Quads, LabelId::Score, LabelId::Spec, LabelId::Level,
        LabelId::ActiveLevel };
    // Each label and player writes a value of its own.
    const auto valueOf = [](LabelId label, int p) { return kFirstSpecialCode + int(label) * 3 + p - 1; };
    for (LabelId id : ids) {
        for (int p = 1; p <= 2; ++p) {
            SCOPED_TRACE(std::to_string(int(id)) + " / " + std::to_string(p));
            labels.setLabel(id, p, valueOf(id, p));
            const QString text = toQString(labelText(id, valueOf(id, p)));
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(page.label(id, p).text(), text);
            // ActiveLevel writes both players' labels at once; 3 - p picks the other player, 2 for
            // 1 and 1 for 2.
            if (id == LabelId::ActiveLevel) {
                EXPECT_EQ(page.label(id, 3 - p).text(), text);
            }
        }
    }
    const QString lines = page.label(LabelId::Lines, 1).text();
    // Player 3 names no label here: player 1 keeps the text it had and player 2 the one the loop
    // wrote.
    labels.setLabel(LabelId::Lines, 3, 99);
    EXPECT_EQ(page.label(LabelId::Lines, 1).text(), lines);
    EXPECT_EQ(page.label(LabelId::Lines, 2).text(),
        toQString(labelText(LabelId::Lines, valueOf(LabelId::Lines, 2))));

    EngineWindow& game = window;
    QSignalSpy told(&window, &MainWindow::gameFlagsChanged);
    const GameFlags paused{ .mode = GameMode::Internet, .started = true, .paused = true };
    game.showGameFlags(paused);
    EXPECT_EQ(window.gameFlags(), paused);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.front().front().value<GameFlags>(), paused);
}

// --- help ---

TEST(HelpWindowTest, OpensAtTheIndexWhoseLinksAllReachAPage)
{
    const std::filesystem::path help = std::filesystem::path(KALVON_DATA_DIR) / "help";
    HelpWindow window(help);
    window.ShowHelp();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.browser().source().fileName(), QStringLiteral("index.html"));
    EXPECT_EQ(window.browser().documentTitle(), QStringLiteral("Kalvon Help"));

    // Every page named by a link of any page exists, and every page leads back to the index.
    for (const auto& entry : std::filesystem::directory_iterator(help)) {
        if (entry.path().extension() != ".html")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const QString page = QString::fromStdString(testing::readFile(entry.path()));
        // The pattern takes href values holding no quote, '#' or ':', so in-page anchors and links
        // with a scheme are passed over and only relative file names are checked against the
        // folder.
        const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
        for (auto match = link.globalMatch(page); match.hasNext();) {
            const std::string target = match.next().captured(1).toStdString();
            EXPECT_TRUE(std::filesystem::is_regular_file(help / target)) << target;
        }
        if (entry.path().filename() != "index.html") {
            EXPECT_TRUE(page.contains(QStringLiteral("href=\"index.html\"")));
        }
    }
}

// The help is read by the program from its folder's own bytes: a folder named in Japanese or in
// no UTF-8 at all shows it, and its links between pages work there.
TEST(HelpWindowTest, AHelpFolderOfAnyNameShowsItsPagesAndFollowsTheirLinks)
{
    ScratchFolder folder;
    for (const char* name : { "\xE3\x83\x98\xE3\x83\xAB\xE3\x83\x97", "x\xFF\xFE" }) {
        SCOPED_TRACE(name);
        const std::filesystem::path help = folder / name / "help";
        std::filesystem::create_directories(help);
        // With default options std::filesystem::copy copies the help folder's top-level files into
        // the new one.
        std::filesystem::copy(std::filesystem::path(KALVON_DATA_DIR) / "help", help);
        HelpWindow window(help);
        window.ShowHelp();
        EXPECT_EQ(window.browser().documentTitle(), QStringLiteral("Kalvon Help"));
        // The relative URL is resolved against the page shown, so keys.html is looked up beside
        // the index in this folder.
        window.browser().setSource(QUrl(QStringLiteral("keys.html")));
        EXPECT_EQ(window.browser().documentTitle(), QStringLiteral("The keys"));
    }
}

TEST(HelpWindowTest, MissingHelpIsSaidInTheWindow)
{
    ScratchFolder folder;
    // The folder is never created, so index.html can't be found; the window still opens and its
    // text names the path it tried.
    HelpWindow window(folder / "nohelp");
    window.ShowHelp();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.browser().toPlainText().contains(QStringLiteral("nohelp/index.html")));
}

// Escape closes the window, wherever its focus is; it opens again at the index.
TEST(HelpWindowTest, EscapeClosesIt)
{
    HelpWindow window(std::filesystem::path(KALVON_DATA_DIR) / "help");
    // A second round checks the window can be shown and closed again after Escape hid it.
    for (int round = 0; round < 2; ++round) {
        window.ShowHelp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus is put on the browser so Escape arrives at a child, not at the window itself.
        window.browser().setFocus();
        QTest::keyClick(&window.browser(), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
}

// --- tray ---

TEST(TrayIconTest, WithoutATrayNothingIsAddedAndAClickRestoresTheWindow)
{
    QWidget mainWindow;
    TrayIcon tray(mainWindow, QIcon(), QStringLiteral("Kalvon v1.91"));
    // Option 1 shows the icon only when the platform offers a system tray; option 0 removes it
    // either way.
    tray.applyOption(1);
    EXPECT_EQ(tray.isShown(), QSystemTrayIcon::isSystemTrayAvailable());
    tray.applyOption(0);
    EXPECT_FALSE(tray.isShown());
    tray.remove(); // removing what is not there is harmless

    // The main window was never shown, so being visible afterwards comes from restoreWindow.
    tray.restoreWindow();
    EXPECT_TRUE(mainWindow.isVisible());
}

} // namespace
} // namespace kalvon
