// The options page bound to the options model: key capture, stealing, BackSpace, the swap and
// the clear through real key and mouse events, with the settings file's [Controls] section
// written after each; every option box changing its option and acting at once; the key-repeat
// bar's range; the theme box and the music section showing the settings; the theme in use and
// the music choice as the theme browser keeps and reads them.

#include "engine/store/defaultsettings.h"
#include "engine/store/settingsfile.h"
#include "platform/qtext.h"
#include "support/recordingmusic.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "window/options/musicoptions.h"
#include "window/options/optionspage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

using testing::readFile;
using testing::RecordingMusic;
using testing::ScratchFolder;
using testing::ScriptedDialogs;
using Calls = std::vector<std::string>;

// Records each effect with the option it depends on, as it stands when the effect runs.
class RecordingEffects final : public OptionsEffects, public OptionsFollower {
public:
    // Keeps a reference, not a copy, so each entry shows the option as it stands when the effect
    // runs, which proves the page stores the new value before acting.
    explicit RecordingEffects(const Options& options)
        : m_options(options)
    {
    }
    // Entries are kept in call order; tests clear the list between cases.
    Calls calls;

    // This is the follower side of the binding, and its "options" entry is expected first for each
    // box click.
    void optionsChanged() override { calls.emplace_back("options"); }
    void redrawAllFields() override
    {
        // Clicking chkDoor from the installed 1 records door=0, so the redraw sees the new value.
        calls.push_back("redrawAllFields door=" + value(m_options.graphics.door));
    }
    void showHeightLeds(bool shown) override
    {
        // The flag picks the entry's text, so unticking leds records clearHeightLeds.
        calls.push_back(shown ? "showHeightLeds" : "clearHeightLeds");
    }
    void applyStayOnTop() override
    {
        calls.push_back("applyStayOnTop " + value(m_options.general.stayOnTop));
    }
    void applyTrayIcon() override
    {
        calls.push_back("applyTrayIcon " + value(m_options.general.taskbarIcon));
    }
    // The colour is written in decimal, so 0x00FF00 is recorded as "GenerateTrail 65280".
    void GenerateTrail() override { calls.push_back("GenerateTrail " + value(m_options.graphics.dropColor)); }

private:
    static std::string value(int v) { return std::to_string(v); }
    const Options& m_options;
};

// The page on a window of its own, bound to a model holding the installed settings.
class OptionsPageTest : public ::testing::Test {
protected:
    // Sizes the window, binds and shows the page, and waits for the window to be active so that
    // keyboard events sent by QTest reach the focus widget.
    OptionsPageTest()
    {
        window.resize(640, 520);
        area->setGeometry(0, 20, 640, 500);
        // Keeps the last caption the page asks for, so tests can check the capture prompt and its
        // reset.
        QObject::connect(
            &page, &OptionsPage::captionRequested, [this](const QString& text) { caption = text; });
        // One recorder serves as both the effects and the follower; the music context reports no
        // game running.
        page.bind(OptionsPageBinding{ options, dialogs, effects, effects,
            MusicBoxesContext{ music, dialogs, themeMusic, [] { return false; }, [] { return true; }, {} } });
        page.SetupControls();
        page.ShowOptionsControls();
        window.show();
        window.activateWindow();
        // Key clicks go to the focused widget, which only works once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Looks a control up by object name anywhere under the window.
    template <class Control> Control& named(const char* name)
    {
        auto* control = window.findChild<Control*>(QLatin1String(name));
        EXPECT_TRUE(control) << name;
        return *control;
    }

    // The [Controls] section of the settings file, as the program writes it now.
    std::string savedControls()
    {
        // Writes the whole settings file and cuts from "[Controls]\r\n" up to the next "\r\n
        // \r\n", so comparisons cover the controls section alone.
        EXPECT_TRUE(SaveSettings(file, options));
        const std::string text = readFile(file);
        const size_t start = text.find("[Controls]\r\n");
        const size_t end = text.find("\r\n \r\n", start);
        EXPECT_NE(start, std::string::npos);
        return text.substr(start, end - start);
    }

    // The control set chosen with the keyboard, as a user does it.
    void chooseSet(int set)
    {
        // Presses Down or Up one step at a time until the index matches; going from set 0 to set 2
        // takes two Down presses.
        QComboBox& sets = page.controlSets();
        while (sets.currentIndex() != set)
            QTest::keyClick(&sets, sets.currentIndex() < set ? Qt::Key_Down : Qt::Key_Up);
    }

    // Members are built in declaration order, so file, effects and page each come after what they
    // use.
    ScratchFolder folder;
    std::filesystem::path file = folder / "kalvon.ini";
    // The installed defaults the tests rely on include a drop colour of 0xFFFFFF, the theme
    // "\data\default.kvx" and music ticked.
    Options options = defaultInstallOptions();
    ScriptedDialogs dialogs;
    RecordingEffects effects{ options };
    RecordingMusic music;
    Bytes themeMusic = "/themes/mine/music.ogg";
    QWidget window;
    // The window is the Qt parent of this widget, so the window's destruction frees it.
    QWidget* area = new QWidget(&window);
    // The page lays its controls on area, and window is the widget whose children named()
    // searches.
    OptionsPage page{ *area, window };
    QString caption;
};

// `section` with the values of the given keys replaced.
std::string withValues(std::string section, const std::vector<std::pair<const char*, int>>& values)
{
    // For each key, the text between "=" and the next "\r\n" becomes the decimal value; for
    // {"p1left", 65} the line reads "p1left=65".
    for (const auto& [key, value] : values) {
        // The leading "\r\n" makes the search match a whole key at the start of a line rather than
        // the end of a longer key; the "=" keeps "p1rotate" from matching "p1rotate2".
        const std::string line = std::string("\r\n") + key + "=";
        const size_t at = section.find(line);
        EXPECT_NE(at, std::string::npos) << key;
        if (at == std::string::npos)
            continue;
        const size_t from = at + line.size();
        // The section's last value has no "\r\n" after it, since savedControls cut it off; find
        // then gives npos, and replace clamps the count to the end of the string.
        section.replace(from, section.find("\r\n", from) - from, std::to_string(value));
    }
    return section;
}

TEST_F(OptionsPageTest, KeyCaptureStealSwapAndClearThroughRealEvents)
{
    // Each step picks a control set, clicks a button and may press a key; changed lists only the
    // values that differ from the previous step's file, and captions checks some button texts.
    const struct {
        const char* what;
        int set;
        const char* button;
        Qt::Key key; // 0: the button does its work itself
        std::vector<std::pair<const char*, int>> changed;
        std::vector<std::pair<const char*, const char*>> captions;
    } steps[] = {
        { "player 1's left takes player 2's key", 0, "cmdP1Left(1)", Qt::Key_A,
            { { "p1left", 65 }, { "p2left", 9999 } },
            { { "cmdP1Left(1)", "Left: A" }, { "cmdP1Left(2)", "Left: [None]" } } },
        { "an internet key takes player 2's rotate", 2, "cmdISpec(1)", Qt::Key_W,
            { { "Ispec1", 87 }, { "p2rotate", 9999 } },
            { { "cmdISpec(1)", "Use Special On Player 1: W" },
                { "cmdP1Rotate(2)", "Rotate Right: [None]" } } },
        { "BackSpace unbinds", 2, "cmdITalk", Qt::Key_Backspace, { { "Italk", 9999 } },
            { { "cmdITalk", "Talk: [None]" } } },
        { "Tab is bound like any key", 1, "cmdP1Discard(2)", Qt::Key_Tab, { { "p2discard", 9 } },
            { { "cmdP1Discard(2)", "Discard Special: Tab" } } },
        { "switch player controls", 0, "cmdP1Rotate(0)", Qt::Key(0),
            { { "p1rotate", 9999 }, { "p1rotate2", 81 }, { "p1left", 9999 }, { "p1right", 68 },
                { "p1drop", 69 }, { "p1down", 83 }, { "p1useself", 90 }, { "p1useother", 88 },
                { "p1discard", 9 }, { "p2rotate", 38 }, { "p2rotate2", 191 }, { "p2left", 65 },
                { "p2right", 39 }, { "p2drop", 32 }, { "p2down", 40 }, { "p2useself", 222 },
                { "p2useother", 13 }, { "p2discard", 46 } },
            { { "cmdP1Rotate(1)", "Rotate Right: [None]" }, { "cmdP1Discard(1)", "Discard Special: Tab" },
                { "cmdP1Left(2)", "Left: A" } } },
        { "clear answered No", 0, "cmdClearControls", Qt::Key(0), {},
            { { "cmdP1Down(1)", "Piece Down: S" } } },
        { "clear answered Yes", 0, "cmdClearControls", Qt::Key(0),
            { { "p1rotate2", 9999 }, { "p1right", 9999 }, { "p1drop", 9999 }, { "p1down", 9999 },
                { "p1useself", 9999 }, { "p1useother", 9999 }, { "p1discard", 9999 }, { "p2rotate", 9999 },
                { "p2rotate2", 9999 }, { "p2left", 9999 }, { "p2right", 9999 }, { "p2drop", 9999 },
                { "p2down", 9999 }, { "p2useself", 9999 }, { "p2useother", 9999 }, { "p2discard", 9999 },
                { "Italkteam", 9999 }, { "Irevenge", 9999 }, { "Ispec1", 9999 }, { "Ispec2", 9999 },
                { "Ispec3", 9999 }, { "Ispec4", 9999 }, { "Ispec5", 9999 }, { "Ispec6", 9999 } },
            { { "cmdP1Down(1)", "Piece Down: [None]" }, { "cmdISpec(0)", "Revenge Special: [None]" },
                { "cmdITeamTalk", "Team Talk: [None]" } } },
    };
    // The answers are used in order by the two clear steps: No leaves every key, and Yes unbinds
    // them.
    dialogs.messageAnswers = { MessageAnswer::No, MessageAnswer::Yes };
    // Each step compares against the file saved after the step before, so one step's changes are
    // checked in isolation.
    std::string before = savedControls();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        chooseSet(step.set);
        QPushButton& button = named<QPushButton>(step.button);
        ASSERT_TRUE(button.isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        // Only steps with a key start a capture; the others do all their work on the click.
        if (step.key != 0) {
            EXPECT_TRUE(page.capturing());
            EXPECT_EQ(QApplication::focusWidget(), &page.keyCaptureBox());
            EXPECT_EQ(caption, QStringLiteral("Press Desired Key(BackSpace For None)..."));
            // The whole area is disabled during a capture, so the click below must not reach the
            // clear button.
            EXPECT_FALSE(area->isEnabled());
            // The page takes no clicks meanwhile.
            QTest::mouseClick(&named<QPushButton>("cmdClearControls"), Qt::LeftButton);
            // The key goes to whatever holds focus, which was just checked to be the capture box.
            QTest::keyClick(QApplication::focusWidget(), step.key);
            EXPECT_FALSE(page.capturing());
            EXPECT_EQ(caption, QStringLiteral("Kalvon v1.91"));
            EXPECT_TRUE(area->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), &page.keyCaptureBox()) << "until the page gives it away";
            EXPECT_TRUE(page.keyCaptureBox().text().isEmpty());
        }
        const std::string after = savedControls();
        EXPECT_EQ(after, withValues(before, step.changed));
        for (const auto& [name, text] : step.captions)
            EXPECT_EQ(named<QPushButton>(name).text(), QLatin1String(text)) << name;
        before = after;
    }
    // Exactly two confirmations show that the clear clicks made during the three captures opened
    // no dialog and used no answer.
    ASSERT_EQ(dialogs.calls.size(), 2u);
    for (const auto& call : dialogs.calls) {
        EXPECT_EQ(call.text, "Are you sure you wish to clear all controls?");
        EXPECT_EQ(call.title, "Confirm");
        EXPECT_EQ(call.buttons, MessageButtons::YesNo);
    }
}

// While a capture runs the key box keeps the keyboard, and keys that have no code wait for one.
TEST_F(OptionsPageTest, CaptureKeepsTheKeyboardUntilAKeyArrives)
{
    // This button's caption reads "Rotate Right", as checked below.
    QTest::mouseClick(&page.playerKeyButton(1, 0), Qt::LeftButton);
    ASSERT_TRUE(page.capturing());
    // Another widget that can take focus grabs it; QTRY_COMPARE waits until the page has pulled
    // focus back to the capture box.
    QWidget other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &page.keyCaptureBox());

    // VolumeUp has no key code, so the capture goes on; Shift then binds 16.
    QTest::keyClick(&page.keyCaptureBox(), Qt::Key_VolumeUp);
    EXPECT_TRUE(page.capturing()) << "a key without a code binds nothing";
    QTest::keyClick(&page.keyCaptureBox(), Qt::Key_Shift);
    EXPECT_FALSE(page.capturing());
    EXPECT_EQ(options.controls.binding(1, KeyAction::Rotate), 16);
    EXPECT_EQ(page.playerKeyButton(1, 0).text(), QStringLiteral("Rotate Right: Shift"));
}

// Each option box stores its value at once, and the few that act do so with the new value.
TEST_F(OptionsPageTest, EveryOptionBoxChangesItsOptionAndActsAtOnce)
{
    // Each case names a box, gives a way to reach the option it stores, and lists the effects
    // expected after the "options" entry.
    const struct {
        const char* box;
        CheckValue& (*value)(Options&);
        Calls effects; // after "options"
    } cases[] = {
        { "chkSmoothBlock", [](Options& o) -> CheckValue& { return o.graphics.smoothBlock; }, {} },
        { "chkDropTrail", [](Options& o) -> CheckValue& { return o.graphics.dropTrail; }, {} },
        { "chkShadows", [](Options& o) -> CheckValue& { return o.graphics.shadows; }, {} },
        { "chkExplode", [](Options& o) -> CheckValue& { return o.graphics.explode; }, {} },
        { "chkBomb", [](Options& o) -> CheckValue& { return o.graphics.bombExplode; }, {} },
        { "chkDoor", [](Options& o) -> CheckValue& { return o.graphics.door; },
            { "redrawAllFields door=0" } },
        { "chkWarning", [](Options& o) -> CheckValue& { return o.graphics.warning; }, {} },
        { "chkLeds", [](Options& o) -> CheckValue& { return o.graphics.leds; }, { "clearHeightLeds" } },
        { "chkP1Guide", [](Options& o) -> CheckValue& { return o.graphics.p1Guide; }, {} },
        { "chkP2Guide", [](Options& o) -> CheckValue& { return o.graphics.p2Guide; }, {} },
        { "chkBGAni", [](Options& o) -> CheckValue& { return o.graphics.animateBg; }, {} },
        { "chkAniInetBG", [](Options& o) -> CheckValue& { return o.graphics.animateInetBg; }, {} },
        { "chkblkani", [](Options& o) -> CheckValue& { return o.graphics.animateBlocks; }, {} },
        { "chkAniSpec", [](Options& o) -> CheckValue& { return o.graphics.animateSpecials; }, {} },
        { "chkAniInetBlks", [](Options& o) -> CheckValue& { return o.graphics.animateInetBlocks; }, {} },
        { "chkInetSpec", [](Options& o) -> CheckValue& { return o.graphics.animateInetSpecials; }, {} },
        { "chkNextBlk", [](Options& o) -> CheckValue& { return o.graphics.animateNextBlock; }, {} },
        { "chkSpecWin", [](Options& o) -> CheckValue& { return o.graphics.animateSpecialWindow; }, {} },
        { "chkOnTop", [](Options& o) -> CheckValue& { return o.general.stayOnTop; }, { "applyStayOnTop 1" } },
        { "chkTaskbarIcon", [](Options& o) -> CheckValue& { return o.general.taskbarIcon; },
            { "applyTrayIcon 1" } },
        { "chkSounds", [](Options& o) -> CheckValue& { return o.sound.sounds; }, {} },
    };
    // Two clicks per box bring the option back to its installed value, so later cases start from
    // the installed options.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QCheckBox& box = named<QCheckBox>(c.box);
        const CheckValue start = c.value(options);
        // The installed values here are 0 or 1, so a greyed box would fail this check.
        EXPECT_EQ(box.checkState(), start == 1 ? Qt::Checked : Qt::Unchecked) << "shows the installed value";
        effects.calls.clear();
        QTest::mouseClick(&box, Qt::LeftButton);
        // Each click flips 0 and 1, so the option becomes 1 - start.
        EXPECT_EQ(c.value(options), 1 - start);
        Calls expected{ "options" };
        expected.insert(expected.end(), c.effects.begin(), c.effects.end());
        EXPECT_EQ(effects.calls, expected);
        QTest::mouseClick(&box, Qt::LeftButton);
        EXPECT_EQ(c.value(options), start);
    }

    // A stored 2 shows greyed and becomes an ordinary value with the first click.
    options.graphics.leds = 2;
    // Re-reads the options into the boxes, since setting the field alone does not change what the
    // page shows.
    page.showOptionValues();
    EXPECT_EQ(named<QCheckBox>("chkLeds").checkState(), Qt::PartiallyChecked);
    effects.calls.clear();
    QTest::mouseClick(&named<QCheckBox>("chkLeds"), Qt::LeftButton);
    EXPECT_EQ(options.graphics.leds, 1);
    // The first click turns the greyed 2 into 1, and the leds effect runs with the value shown.
    EXPECT_EQ(effects.calls, (Calls{ "options", "showHeightLeds" }));
    // None of the box clicks above touched the music.
    EXPECT_TRUE(music.calls.empty()) << "showing values acts on nothing";
}

TEST_F(OptionsPageTest, TrailColourAndMusicBoxesChangeTheirOptions)
{
    // The first colour dialog is cancelled and the second picks green.
    dialogs.colorAnswers = { std::nullopt, 0x00FF00u };
    QPushButton& trail = named<QPushButton>("cmdTrailColor");
    QTest::mouseClick(&trail, Qt::LeftButton);
    // A cancelled dialog leaves the colour as it was and runs no effect.
    EXPECT_EQ(options.graphics.dropColor, 0xFFFFFF) << "cancelled";
    EXPECT_TRUE(effects.calls.empty());
    QTest::mouseClick(&trail, Qt::LeftButton);
    EXPECT_EQ(options.graphics.dropColor, 0x00FF00);
    EXPECT_EQ(effects.calls, (Calls{ "GenerateTrail 65280" }));
    // Both clicks opened the colour dialog, the cancelled one included.
    EXPECT_EQ(dialogs.calls.size(), 2u);

    MusicOptionsSection& section = page.musicSection();
    EXPECT_EQ(section.musicBox().checkState(), Qt::Checked);
    // Unticking the installed, ticked theme music stores 0.
    QTest::mouseClick(&section.themeMusicBox(), Qt::LeftButton);
    EXPECT_EQ(options.sound.useThemeMusic, 0);
    QTest::mouseClick(&section.musicBox(), Qt::LeftButton);
    EXPECT_EQ(options.sound.playMusic, 0);
    section.fileBox().clear();
    QTest::keyClicks(&section.fileBox(), QStringLiteral("tune.mid"));
    EXPECT_EQ(options.sound.lastMusic.native(), "tune.mid");
    // The untick loads the file choice, shown here as [None], while music is on; turning music off
    // then stops and frees it; typing tune.mid adds no entry.
    EXPECT_EQ(music.calls, (Calls{ "load:[None]", "stop", "free" }));
}

// The key-repeat bar keeps its value to 1..200 whether it comes from the settings or the keyboard,
// and the option follows the bar.
TEST_F(OptionsPageTest, KeyRepeatBarKeepsItsRange)
{
    const struct {
        // A step with no key gives Qt::Key 0, so the test below takes the stored branch, and the
        // -1 of key steps is never used.
        int stored; // a value the settings gave, or
        Qt::Key key; // a key pressed on the bar
        int value;
    } steps[] = { { 100, {}, 100 }, { 0, {}, 1 }, { -5, {}, 1 }, { 1, {}, 1 }, { 200, {}, 200 },
        { 201, {}, 200 }, { 32767, {}, 200 }, { -1, Qt::Key_Right, 200 }, { -1, Qt::Key_Home, 1 },
        { -1, Qt::Key_Left, 1 }, { -1, Qt::Key_Right, 2 }, { -1, Qt::Key_End, 200 }, { 57, {}, 57 } };
    QScrollBar& bar = page.keyRepeatBar();
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.stored << " " << step.key);
        if (step.key) {
            QTest::keyClick(&bar, step.key);
        } else {
            options.controls.controlSensitivity = static_cast<int16_t>(step.stored);
            page.showOptionValues();
        }
        EXPECT_EQ(bar.value(), step.value);
        // The option follows the clamped bar value, so an out-of-range stored value is rewritten
        // too.
        EXPECT_EQ(options.controls.controlSensitivity, step.value);
    }
}

TEST_F(OptionsPageTest, ThemeBoxShowsTheSettingAndIsTheOption)
{
    EXPECT_EQ(page.themeBox().text(), QStringLiteral("\\data\\default.kvx"));
    // The UTF-8 bytes for ü are expected to show as Grün in the box.
    options.general.theme = "/home/ann/Gr\xC3\xBCn.kvx";
    page.showOptionValues();
    EXPECT_EQ(page.themeBox().text(), QStringLiteral("/home/ann/Grün.kvx"));
    page.themeBox().clear();
    // Each typed edit writes the option, so it ends as the full typed text.
    QTest::keyClicks(&page.themeBox(), QStringLiteral("data/neon.kvx"));
    EXPECT_EQ(options.general.theme.native(), "data/neon.kvx");
    // Whoever writes the box (the themes page) writes the option.
    page.themeBox().setText(QStringLiteral("\\data\\default.kvx"));
    EXPECT_EQ(options.general.theme.native(), "\\data\\default.kvx");
}

// What the theme browser keeps and reads: the theme in use as the option and the box, and the
// music choice, where only a ticked (1, not greyed 2) "Use Theme Music" picks the theme's music.
TEST_F(OptionsPageTest, ThemeBrowserSetsTheThemeAndReadsTheMusicChoice)
{
    // setThemeBoxText sets both the option and the box from one path.
    page.setThemeBoxText("/t/Gr\xC3\xBCn.kvx");
    EXPECT_EQ(options.general.theme.native(), "/t/Gr\xC3\xBCn.kvx");
    EXPECT_EQ(page.themeBox().text(), QStringLiteral("/t/Grün.kvx"));

    options.sound.lastMusic = "tune.mid";
    // Only 1 picks the theme's music, and the file choice is lastMusic whatever the value.
    for (const auto& [value, themeMusic] :
        { std::pair<int16_t, bool>{ 0, false }, { 1, true }, { 2, false } }) {
        SCOPED_TRACE(value);
        options.sound.useThemeMusic = value;
        const ThemeMusicChoice choice = page.musicChoice();
        EXPECT_EQ(choice.themeMusic, themeMusic);
        EXPECT_EQ(choice.musicFile.native(), "tune.mid");
    }
}

} // namespace
} // namespace kalvon
