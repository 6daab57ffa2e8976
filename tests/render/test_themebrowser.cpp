// The theme browser's handlers over recording roles and scripted dialogs, with real theme
// files: which theme is loaded where, the messages, the preview's start and end, the shared
// ending's music and redraws, the sounds, the tests, and buttons pressed while a test
// animation runs.

#include "platform/soundeffects.h"
#include "previewthemefiles.h"
#include "recordingthemewindow.h"
#include "render/loadingscreen.h"
#include "render/themebrowser.h"
#include "render/themeimagesrebuild.h"
#include "render/themepagecontrols.h"
#include "render/themepages.h"
#include "render/themepaths.h"
#include "render/themepreview.h"
#include "render/themesettings.h"
#include "renderrig.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::RenderRig;
using testing::ScratchFolder;
using testing::ThemePicture;
using testing::themePixel;

// All the browser's roles in one, so that their calls are recorded in one order: the controls'
// values, and every call. A switch of the page is recorded as the control it sets; the loading
// window and the sound effects under what the browser asks of them (showLoadingWindow,
// closeLoadingWindow, playSoundNow, themeFilesReplaced).
class RecordingBrowserRoles final : public ThemePageControls,
                                    public ThemeSettings,
                                    public ThemePages,
                                    public LoadingScreen,
                                    public ThemeImagesRebuild,
                                    public SoundEffects,
                                    public ThemeProgram {
public:
    // Every role call in the order it happened, as "name value" strings that the tests compare
    // whole.
    std::vector<std::string> calls;
    // listText stands for the theme list and boxText for the theme box. The caption starts as the
    // program's caption, so restoring it can be checked.
    Bytes listText, boxText, shownCaption = "Kalvon v1.91";
    // With themeMusic off, the tests expect LoadGameMusic to receive the music box's file,
    // tune.mid.
    bool themeMusic = false;
    Bytes musicBox = "tune.mid";
    // The chosen sound row; -1 is no row, which previewSoundSlot maps to nothing.
    int sound = -1;
    // Runs inside importTnpTheme, so a test can act as an import would, for example by showing the
    // loading window or renaming the box.
    std::function<void()> onImportTnp;
    // The loading window starts shown, as the start-up or a TNP import may leave it.
    bool loadingShown = true;

    // The browser reads the list text and the sound row through this one call.
    ThemePageInputs themePageInputs() const override { return { std::filesystem::path(listText), sound }; }
    void setThemeListText(const std::filesystem::path& path) override
    {
        listText = path.native();
        log("setThemeListText", listText);
    }
    void showThemeDescription(const ThemeDescription& d) override
    {
        log("showThemeDescription", d.title + "|" + d.author + "|" + d.version + "|" + d.type);
    }
    // Each switch is logged only when set, one entry per switch, in this fixed order, so an unset
    // switch leaves no trace in the call list.
    void switchThemePage(const ThemePageSwitches& switches) override
    {
        const std::pair<const char*, std::optional<bool>> set[] = {
            { "setPreviewBoxesEnabled", switches.previewBoxes },
            { "setGeneratePreviewEnabled", switches.generatePreview },
            { "setPreviewTimerRunning", switches.previewTimer },
            { "setTestButtonsEnabled", switches.testButtons },
            { "setExplodeEnabled", switches.explode },
        };
        for (const auto& [name, on] : set) {
            if (on)
                log(name, *on);
        }
    }
    void setThemeBoxText(const std::filesystem::path& path) override
    {
        boxText = path.native();
        log("setThemeBoxText", boxText);
    }
    ThemeMusicChoice musicChoice() const override { return { themeMusic, std::filesystem::path(musicBox) }; }
    Bytes captionText() const override { return shownCaption; }
    // The new caption is kept so captionText returns it, as a real caption would.
    void setCaption(BytesView text) override
    {
        shownCaption = Bytes(text);
        log("setCaption", text);
    }
    void ShowFieldScreen() override { calls.push_back("ShowFieldScreen"); }
    void ShowOptionsScreen() override { calls.push_back("ShowOptionsScreen"); }
    void ShowThemeScreen() override { calls.push_back("ShowThemeScreen"); }
    // Visibility follows these calls, so loadingVisible answers what the browser last asked for,
    // and a test can start it hidden.
    void showLoading() override
    {
        loadingShown = true;
        calls.push_back("showLoadingWindow");
    }
    bool loadingVisible() const override { return loadingShown; }
    void setFileText(const TextWithNames& text) override { log("setFileText", text.bytes()); }
    void setProgress(int percent) override { log("setProgress", std::to_string(percent)); }
    void closeLoading() override
    {
        loadingShown = false;
        calls.push_back("closeLoadingWindow");
    }
    void loadimages() override { calls.push_back("loadimages"); }
    void LoadGameMusic(const std::filesystem::path& file) override { log("LoadGameMusic", file.native()); }
    // Logs first and then runs the test's hook, so anything the hook does appears after the import
    // in the call list.
    void importTnpTheme(const std::filesystem::path& path) override
    {
        log("importTnpTheme", path.native());
        if (onImportTnp)
            onImportTnp();
    }
    // Sound effects are logged under the browser's wording: play as playSoundNow and flush as
    // themeFilesReplaced.
    void play(const std::filesystem::path& file) override { log("playSoundNow", file.native()); }
    void flush() override { calls.push_back("themeFilesReplaced"); }
    void DrawNetPlayerFields() override { calls.push_back("DrawNetPlayerFields"); }

private:
    // Joins the name and value with a space, as in "setThemeBoxText /t/a.tnp". An empty value
    // leaves a trailing space, as the expected "setThemeBoxText " shows.
    void log(const char* name, BytesView value) { calls.push_back(std::string(name) + " " + Bytes(value)); }
    // A bool is logged as "on" or "off" after the name.
    void log(const char* name, bool on) { calls.push_back(std::string(name) + (on ? " on" : " off")); }
};

class ThemeBrowserTest : public ::testing::Test {
protected:
    // Names the current theme so a test can tell when it is replaced, and records what fields 1
    // and 3 show. It also makes the rig's preview requests draw into field 3, the preview field.
    ThemeBrowserTest()
    {
        rig.themes.CurrentTheme.name = "Current";
        rig.pictures.picField[1].setViewer(&fieldOne);
        rig.pictures.picField[3].setViewer(&previewShown);
        rig.hooks.onPreview = [this] { preview.GenerateThemePreview(3); };
    }

    std::vector<Bytes> messages() const { return dialogs.messages(); }
    std::string previewPixel(int x, int y)
    {
        return themePixel(rig.pictures.picField[3].canvas().pixel(x, y));
    }

    // files is the program folder the browser is given. temp is its temporary folder, where the
    // preview's sounds and the chosen theme's music are placed.
    ScratchFolder files, temp;
    testing::ScriptedDialogs dialogs;
    testing::RecordingThemeWindow themeWindow;
    RenderRig rig;
    ThemePreview preview{ ThemePreviewContext{
        rig.animations, rig.themes, rig.preview, rig.pictures, rig.renderer, rig.game.clock } };
    RecordingBrowserRoles roles;
    // The browser's parts for a program in `programDir`.
    ThemeBrowserParts partsIn(const std::filesystem::path& programDir)
    {
        // Every role is the same recorder, so all their calls interleave in one list. The caption
        // matches the recorder's starting caption.
        return ThemeBrowserParts{ .themes = rig.themes,
            .images = rig.images,
            .dialogs = dialogs,
            .themeWindow = themeWindow,
            .folders = ThemeFolders{ temp.path(), programDir },
            .state = rig.state(),
            .renderer = rig.renderer,
            .preview = preview,
            .page = roles,
            .settings = roles,
            .pages = roles,
            .loading = roles,
            .rebuild = roles,
            .effects = roles,
            .program = roles,
            .programCaption = "Kalvon v1.91" };
    }
    // Declared after preview and roles because it is built from them.
    ThemeBrowser browser{ partsIn(files.path()) };
    testing::FrameRecorder fieldOne, previewShown;
};

TEST(ThemeFileType, IsTheLastThreeCharactersInAnyCase)
{
    // Only the last three characters count, in any case. "kvx" alone qualifies, "vx" is too short,
    // and ".kvx.bak" ends in "bak".
    const std::pair<const char*, ThemeFileType> cases[] = {
        { "/x/a.kvx", ThemeFileType::Kvx },
        { "C:\\THEMES\\A.KVX", ThemeFileType::Kvx },
        { "a.kVx", ThemeFileType::Kvx },
        { "kvx", ThemeFileType::Kvx },
        { "/x/old.tnp", ThemeFileType::Tnp },
        { "OLD.TnP", ThemeFileType::Tnp },
        { "a.kvx.bak", ThemeFileType::Unsupported },
        { "a.zip", ThemeFileType::Unsupported },
        { "vx", ThemeFileType::Unsupported },
        { "", ThemeFileType::Unsupported },
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(themeFileType(path), type) << path;
}

TEST(PreviewSoundSlot, RowsOfTheSoundListPickTheThemesSounds)
{
    // Rows 0 to 10 of the sound list pick the slots in this order; -1 (no row) and 11 pick none.
    const std::pair<int, std::optional<size_t>> cases[] = {
        { -1, std::nullopt },
        { 0, size_t(SoundSlot::StartGame) },
        { 1, size_t(SoundSlot::Lose) },
        { 2, size_t(SoundSlot::Win) },
        { 3, size_t(SoundSlot::LineClear) },
        { 4, size_t(SoundSlot::Quad) },
        { 5, size_t(SoundSlot::Drop) },
        { 6, size_t(SoundSlot::Rotate) },
        { 7, size_t(SoundSlot::Explode) },
        { 8, size_t(SoundSlot::Chat) },
        { 9, size_t(SoundSlot::Click) },
        { 10, size_t(SoundSlot::HolyShield) },
        { 11, std::nullopt },
    };
    for (const auto& [row, slot] : cases)
        EXPECT_EQ(previewSoundSlot(row), slot) << row;
}

TEST_F(ThemeBrowserTest, GeneratePreviewLoadsThePreviewThemeAndStartsThePreview)
{
    const auto theme = testing::writeTypeOneTheme(files, 1);
    // The list names the theme file just written.
    roles.listText = theme.kvx;
    browser.generatePreview();

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(rig.themes.PreviewTheme.name, "Theme 1");
    EXPECT_EQ(rig.themes.CurrentTheme.name, "Current") << "the current theme stays";
    // The sound paths lie in the preview folder, a folder of this system.
    EXPECT_EQ(rig.themes.PreviewSounds[size_t(SoundSlot::StartGame)].native(),
        namePrefix(temp.path()).native() + "preview/start1.wav");
    // themeFilesReplaced comes first, then the description. While the preview is built, the
    // caption reads "- Generating Preview" and the timer is off. Afterwards the caption, the
    // button, the timer and the test buttons are restored.
    EXPECT_EQ(roles.calls,
        (std::vector<std::string>{ "themeFilesReplaced",
            "showThemeDescription Theme Name: Theme 1|Theme Author: Author 1|Theme Version: 1.0|Theme Type: "
            "1",
            "setPreviewBoxesEnabled on", "setGeneratePreviewEnabled off",
            "setCaption Kalvon v1.91 - Generating Preview", "setPreviewTimerRunning off",
            "setCaption Kalvon v1.91", "setGeneratePreviewEnabled on", "setPreviewTimerRunning on",
            "setTestButtonsEnabled on" }));
    EXPECT_TRUE(browser.previewing());
    // Exactly one frame is drawn, and it shows the right door because the preview starts with shut
    // doors.
    ASSERT_EQ(previewShown.frames.size(), 1u) << "the first picture is drawn";
    EXPECT_EQ(themePixel(previewShown.frames[0].pixel(100, 100)), "1 RightDoor") << "behind shut doors";
    // The windows show their still frames before any box animates them.
    EXPECT_EQ(themePixel(rig.pictures.picNextPiece[3].canvas().pixel(40, 40)), "1 NextWindow 2");
    EXPECT_EQ(themePixel(rig.pictures.picSpecials[0].canvas().pixel(40, 8)), "1 SpecialWindow 2");

    // A type-0 theme turns the four animation boxes off.
    roles.calls.clear();
    roles.listText = testing::writeTypeZeroTheme(files, 2).kvx;
    browser.generatePreview();
    // Entries 0 and 1 are themeFilesReplaced and the description, so the third entry is the boxes
    // switch.
    EXPECT_EQ(roles.calls[2], "setPreviewBoxesEnabled off");
    EXPECT_EQ(rig.themes.PreviewTheme.name, "Skin 2");
    EXPECT_TRUE(rig.preview.picBack.empty()) << "the first preview's pictures are gone";
}

TEST_F(ThemeBrowserTest, OnlyKvxFilesArePreviewed)
{
    // An empty text, a TNP file and a picture all fail the type check, with no role call and no
    // preview started.
    for (const char* text : { "", "/themes/old.tnp", "/themes/picture.bmp" }) {
        SCOPED_TRACE(text);
        dialogs.calls.clear();
        roles.listText = text;
        browser.generatePreview();
        EXPECT_EQ(messages(), std::vector<Bytes>{ "File is not a supported format!" });
        EXPECT_EQ(dialogs.calls[0].title, "Error");
        EXPECT_EQ(dialogs.calls[0].icon, MessageIcon::Critical);
        EXPECT_TRUE(roles.calls.empty());
        EXPECT_FALSE(browser.previewing());
    }
}

TEST_F(ThemeBrowserTest, UseThisThemeMakesTheChosenFileTheCurrentThemeAndEndsThePreview)
{
    roles.listText = testing::writeTypeOneTheme(files, 1).kvx;
    browser.generatePreview();
    ASSERT_TRUE(rig.preview.picDoor);
    // A blocks sheet set by hand shows whether useTheme releases the sheets before reloading.
    rig.images.blocks = std::make_shared<Surface>(8, 8);
    roles.calls.clear();
    // With theme music on, the music comes from the new theme and lies in temp as music3.ogg.
    roles.themeMusic = true;
    roles.listText = testing::writeTypeOneTheme(files, 3).kvx;

    browser.useTheme();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(rig.themes.CurrentTheme.name, "Theme 3");
    // The preview theme is left alone; only the current theme changes.
    EXPECT_EQ(rig.themes.PreviewTheme.name, "Theme 1");
    EXPECT_EQ(roles.boxText, roles.listText);
    EXPECT_FALSE(rig.images.blocks) << "the sheets were released for the rebuild";
    // The box is named first, then the sound files are flushed and the images reloaded. The
    // preview ends after the music, with the timer and test buttons off. The loading window, shown
    // from the start, closes before the field screen.
    EXPECT_EQ(roles.calls,
        (std::vector<std::string>{ "setThemeBoxText " + roles.listText, "themeFilesReplaced", "loadimages",
            "ShowThemeScreen", "LoadGameMusic " + rig.themes.ThemeMusic.native(),
            "setPreviewTimerRunning off", "setTestButtonsEnabled off", "closeLoadingWindow",
            "ShowFieldScreen" }));
    EXPECT_EQ(rig.themes.ThemeMusic.native(), (temp / "music3.ogg").native());
    EXPECT_FALSE(browser.previewing());
    EXPECT_FALSE(rig.preview.picDoor) << "the preview's pictures are dropped";
    EXPECT_FALSE(fieldOne.frames.empty()) << "the fields are drawn again";
}

TEST_F(ThemeBrowserTest, UseThisThemeImportsTnpAndRefusesShortOrOtherTexts)
{
    // An empty text and "a.kv" get a different message from the unsupported picture, so these
    // short texts are refused before the type is checked. Every case names the box first.
    const struct {
        const char* text;
        std::vector<Bytes> messages;
        std::vector<std::string> calls;
    } cases[] = {
        { "", { "Cannot Load This Theme File" }, { "setThemeBoxText " } },
        { "a.kv", { "Cannot Load This Theme File" }, { "setThemeBoxText a.kv" } },
        { "/t/picture.bmp", { "File is not a supported format!" }, { "setThemeBoxText /t/picture.bmp" } },
        { "/t/Old.TNP", {},
            { "setThemeBoxText /t/Old.TNP", "importTnpTheme /t/Old.TNP", "LoadGameMusic tune.mid",
                "setPreviewTimerRunning off", "setTestButtonsEnabled off", "closeLoadingWindow",
                "ShowFieldScreen" } },
    };
    // Each case starts with empty call and dialog lists. Only the TNP case imports, and with
    // themeMusic off it loads the music box's tune.mid.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.calls.clear();
        roles.calls.clear();
        roles.listText = c.text;
        browser.useTheme();
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(roles.calls, c.calls);
        // The import is the recorder's, so no case changes the current theme.
        EXPECT_EQ(rig.themes.CurrentTheme.name, "Current");
    }
}

TEST_F(ThemeBrowserTest, UseThisThemeClosesTheLoadingWindowOnlyWhenItIsShown)
{
    // Whether the window is closed depends on its visibility after the import, not before it.
    const struct {
        const char* name;
        bool shownBefore;
        bool importShows;
        std::vector<std::string> calls;
    } cases[] = {
        { "hidden throughout", false, false,
            { "setThemeBoxText /t/a.tnp", "importTnpTheme /t/a.tnp", "LoadGameMusic tune.mid",
                "setPreviewTimerRunning off", "setTestButtonsEnabled off", "ShowFieldScreen" } },
        { "shown by the import", false, true,
            { "setThemeBoxText /t/a.tnp", "importTnpTheme /t/a.tnp", "showLoadingWindow",
                "LoadGameMusic tune.mid", "setPreviewTimerRunning off", "setTestButtonsEnabled off",
                "closeLoadingWindow", "ShowFieldScreen" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        roles.calls.clear();
        roles.loadingShown = c.shownBefore;
        roles.onImportTnp = [&] {
            if (c.importShows)
                roles.showLoading();
        };
        roles.listText = "/t/a.tnp";
        browser.useTheme();
        EXPECT_EQ(roles.calls, c.calls);
        // Either way the window ends hidden.
        EXPECT_FALSE(roles.loadingShown);
    }
}

TEST_F(ThemeBrowserTest, OptionsBrowseLoadsTheChosenFileThenMusicAndRedraws)
{
    const auto theme = testing::writeTypeOneTheme(files, 4);
    // The import converting the TNP theme names the converted file in the theme box, as the
    // program's wiring does.
    const auto converting = [this] { roles.setThemeBoxText("/t/a.kvx"); };
    // Each case answers the file dialog once. The cancelled and rejected cases change nothing and
    // leave the box as "before". In internet play a TNP import ends with DrawNetPlayerFields.
    const struct {
        const char* name;
        std::optional<Bytes> chosen;
        GameMode mode;
        bool themeMusic;
        std::function<void()> onImportTnp;
        std::vector<Bytes> messages;
        std::vector<std::string> calls;
        Bytes themeBox;
    } cases[] = {
        { "cancelled", std::nullopt, GameMode::OnePlayer, false, {}, {}, {}, "before" },
        { "not a theme", Bytes("/t/a.txt"), GameMode::OnePlayer, false, {},
            { "File is not a supported format!" }, {}, "before" },
        { "tnp, internet play", Bytes("/t/a.tnp"), GameMode::Internet, false, {}, {},
            { "setThemeBoxText /t/a.tnp", "importTnpTheme /t/a.tnp", "LoadGameMusic tune.mid",
                "DrawNetPlayerFields" },
            "/t/a.tnp" },
        { "tnp converted", Bytes("/t/a.tnp"), GameMode::OnePlayer, false, converting, {},
            { "setThemeBoxText /t/a.tnp", "importTnpTheme /t/a.tnp", "setThemeBoxText /t/a.kvx",
                "LoadGameMusic tune.mid" },
            "/t/a.kvx" },
        { "kvx with theme music", Bytes(theme.kvx), GameMode::TwoPlayers, true, {}, {},
            { "themeFilesReplaced", "showLoadingWindow", "loadimages", "closeLoadingWindow",
                "ShowOptionsScreen", "setThemeBoxText " + theme.kvx,
                "LoadGameMusic " + (temp / "music4.ogg").native() },
            theme.kvx },
    };
    // Cases share the browser, rig and recorder, so the lists, box text, dialog answer, game mode
    // and music choice are set again each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.calls.clear();
        roles.calls.clear();
        roles.boxText = "before";
        roles.onImportTnp = c.onImportTnp;
        dialogs.fileAnswers = { c.chosen };
        rig.state().GameMode = c.mode;
        roles.themeMusic = c.themeMusic;
        browser.browseTheme();
        // One dialog for the file choice plus one per message.
        ASSERT_EQ(dialogs.calls.size(), 1 + c.messages.size());
        // The options dialog offers both theme types; the preview's dialog offers KVX only.
        EXPECT_EQ(dialogs.calls[0].text, "Kalvon Theme File (*.KVX)|*.KVX|TNP Theme File (*.TNP)|*.TNP|");
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(roles.calls, c.calls);
        EXPECT_EQ(roles.boxText, c.themeBox);
    }
    // Only the KVX case loads a theme file, so Theme 4 is current afterwards.
    EXPECT_EQ(rig.themes.CurrentTheme.name, "Theme 4");
    EXPECT_FALSE(browser.previewing()) << "the preview is left as it was";
}

// Both Browse buttons open where the themes are: an installed copy's user themes folder (made
// for the dialog; the installed folders are no user's to write in), another copy's data/.
TEST_F(ThemeBrowserTest, BothBrowseDialogsStartWhereTheThemesAre)
{
    ScratchFolder home;
    // XDG_DATA_HOME points into a scratch home, so the installed copy's user themes folder is made
    // there.
    testing::ScopedEnv dataHome("XDG_DATA_HOME", (home / "data").string());
    // An installed program folder with a data subfolder; its dialogs are expected to open in
    // XDG_DATA_HOME/kalvon/themes instead.
    const std::filesystem::path installed = home / "usr/share/games/kalvon";
    std::filesystem::create_directories(installed / "data");
    const struct {
        const char* label;
        std::filesystem::path programDir;
        std::filesystem::path start;
    } cases[] = {
        { "unpacked", files.path(), files / "data" },
        { "installed", installed, home / "data/kalvon/themes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A browser of its own per case, built for that program folder.
        ThemeBrowser inProgram(partsIn(c.programDir));
        dialogs.calls.clear();
        inProgram.browsePreview();
        inProgram.browseTheme();
        ASSERT_EQ(dialogs.calls.size(), 2u);
        for (const testing::DialogCall& call : dialogs.calls)
            EXPECT_EQ(call.file.initialDir, c.start);
    }
    // The user themes folder exists afterwards, made for the dialog.
    EXPECT_TRUE(std::filesystem::is_directory(home / "data/kalvon/themes"));
}

TEST_F(ThemeBrowserTest, BrowsePreviewOnlyFillsTheThemeList)
{
    // The first dialog is cancelled; the second chooses a file.
    dialogs.fileAnswers = { std::nullopt, Bytes("/t/b.kvx") };
    browser.browsePreview();
    EXPECT_TRUE(roles.calls.empty());
    browser.browsePreview();
    EXPECT_EQ(roles.calls, std::vector<std::string>{ "setThemeListText /t/b.kvx" });
    // The cancelled dialog was call 0, so call 1 is the second dialog, with a KVX-only filter.
    EXPECT_EQ(dialogs.calls[1].text, "Kalvon Theme File (*.KVX)|*.KVX|");
    // Choosing a file only fills the list; no preview theme is loaded.
    EXPECT_EQ(rig.themes.PreviewTheme.name, "");
}

TEST_F(ThemeBrowserTest, PlaySoundPlaysThePreviewThemesSoundOfTheChosenRow)
{
    // The current theme's drop sound differs, to show that the preview theme's sound is the one
    // played.
    rig.themes.PreviewSounds[size_t(SoundSlot::Drop)] = "/p/drop.wav";
    rig.themes.ThemeSounds[size_t(SoundSlot::Drop)] = "/c/drop.wav";
    // A relative path starts in the program folder (a file that is not there is named as the theme
    // names it); a drive-letter path names no file here.
    rig.themes.PreviewSounds[size_t(SoundSlot::Lose)] = "sounds\\lose.wav";
    rig.themes.PreviewSounds[size_t(SoundSlot::Win)] = "C:\\win.wav";
    // Rows -1 and 11 pick no slot, row 0's StartGame slot has no path, and row 2's drive-letter
    // path names no file, so only rows 1 and 5 play.
    for (int row : { -1, 0, 1, 2, 5, 11 }) {
        roles.sound = row;
        browser.playSound();
    }
    EXPECT_EQ(roles.calls,
        (std::vector<std::string>{
            "playSoundNow " + (files / "sounds\\lose.wav").native(), "playSoundNow /p/drop.wav" }))
        << "row 0 has no sound";
}

TEST_F(ThemeBrowserTest, ExplodeRunsOnlyBehindOpenDoorsAndLeavesTheButtonOffOnceThePreviewEnded)
{
    roles.listText = testing::writeTypeOneTheme(files, 1).kvx;
    browser.generatePreview();
    roles.calls.clear();
    // The preview starts behind shut doors, so explode does nothing.
    browser.explode();
    EXPECT_TRUE(roles.calls.empty()) << "the doors are shut";

    rig.renderer.AnimateOpenDoor();
    ASSERT_TRUE(rig.animations[3].Doors.Open);
    browser.explode();
    // The button is off while the explosion runs and on again afterwards. The first hook call
    // plays the preview theme's explosion sound.
    EXPECT_EQ(roles.calls, (std::vector<std::string>{ "setExplodeEnabled off", "setExplodeEnabled on" }));
    EXPECT_EQ(rig.hooks.calls.front(),
        "PlaySoundFile " + rig.themes.PreviewSounds[size_t(SoundSlot::Explode)].native());

    // Use This Theme pressed while the explosion runs.
    roles.calls.clear();
    roles.listText = "/t/a.tnp";
    int waits = 0;
    // The third wait inside the explosion presses Use This Theme with a TNP file, ending the
    // preview mid-animation.
    rig.pump.duringYield = [&] {
        if (++waits == 3)
            browser.useTheme();
    };
    browser.explode();
    EXPECT_EQ(roles.calls.front(), "setExplodeEnabled off");
    EXPECT_EQ(roles.calls.back(), "ShowFieldScreen") << "the button stays off";
    // The explosion is stopped, and the button is not turned back on once the preview has ended.
    EXPECT_FALSE(rig.animations[3].ExplodeRunning);
}

TEST_F(ThemeBrowserTest, GeneratePreviewDuringATestAnimationNeverShowsTheOldPictures)
{
    roles.listText = testing::writeTypeOneTheme(files, 1).kvx;
    browser.generatePreview();
    rig.renderer.AnimateOpenDoor();
    // A second theme, whose pictures must replace theme 1's as soon as it is generated.
    const Bytes second = testing::writeTypeOneTheme(files, 2).kvx;

    struct Animation {
        const char* name;
        std::function<void()> start;
        std::function<void()> prepare;
    };
    // Three animations that yield while they run. The internet door is first marked open so that
    // closing it animates.
    const Animation animations[] = {
        { "closing doors", [this] { rig.renderer.AnimateCloseDoor(); }, [] {} },
        { "explosion", [this] { browser.explode(); }, [] {} },
        { "internet door", [this] { rig.renderer.AnimateInternetCloseDoor(); },
            [this] { rig.preview.InetDoorOpen = true; } },
    };
    for (const Animation& a : animations) {
        SCOPED_TRACE(a.name);
        // Each round rewrites theme 1 and starts from a fresh preview of it with the doors open.
        roles.listText = testing::writeTypeOneTheme(files, 1).kvx;
        browser.generatePreview();
        if (!rig.animations[3].Doors.Open)
            rig.renderer.AnimateOpenDoor();
        a.prepare();
        previewShown.frames.clear();
        int yields = 0;
        size_t framesBefore = 0;
        // At the second yield the second theme is previewed. Frames drawn before that point are
        // not checked.
        rig.pump.duringYield = [&] {
            if (++yields == 2) {
                roles.listText = second;
                browser.generatePreview();
                framesBefore = previewShown.frames.size();
            }
        };
        a.start();
        // Cleared so that the next round's previews do not trigger the hook again.
        rig.pump.duringYield = nullptr;
        // Everything the preview field showed after the second theme came is the second's.
        for (size_t i = framesBefore; i < previewShown.frames.size(); ++i) {
            // themePixel names begin with the theme number, so "1 " at any of three heights would
            // mean a theme-1 picture.
            for (int y : { 10, 200, 300 })
                EXPECT_NE(themePixel(previewShown.frames[i].pixel(100, y)).substr(0, 2), "1 ") << i;
        }
        EXPECT_EQ(rig.themes.PreviewTheme.name, "Theme 2");
    }
}

} // namespace
} // namespace kalvon
