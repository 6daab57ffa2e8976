// The new-theme defaults and the start-up of the model. The default values that a saved file
// shows are checked byte for byte in the writer's tests (a new theme with every part included).

#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editortesting.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::editor::testing::fill;
using kalvon::editor::testing::fillAllPartsTheme;

// The expectations pin what StartEditor leaves behind: type 1 in the list, every other list at its
// first entry, page 1 with the General menu entry checked, and the type-1 controls in force,
// meaning the Resource box is enabled and the Theme0 frame is disabled.
TEST(NewTheme, StartUpLeavesAnUnchangedTypeOneThemeOnTheFirstPage)
{
    EditorState state;
    StartEditor(state);
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(state.listIndex(ComboBox::Type), 1);
    EXPECT_EQ(state.listIndex(ComboBox::Fields), 0);
    EXPECT_EQ(state.listIndex(ComboBox::Blocks), 0);
    EXPECT_EQ(state.listIndex(ComboBox::Misc), 0);
    EXPECT_EQ(state.shownPage(), 1);
    EXPECT_TRUE(state.menuChecked(MenuEntry::General));
    EXPECT_TRUE(state.visible(Frame::Background));
    EXPECT_FALSE(state.visible(Frame::IBG));
    EXPECT_TRUE(state.enabled(TextBox::Resource));
    EXPECT_FALSE(state.enabled(Frame::Theme0));
}

// Before the reset the fill switches the type to 0 and sets the skin, a swatch colour, all four
// file paths and a running timer. Each of these is then checked afterwards, so the test shows
// which survive ApplyNewTheme and which are cleared.
TEST(NewTheme, ResetsTheThemeButKeepsSkinDescriptionSwatchesAndMusicPath)
{
    EditorState state;
    StartEditor(state);
    fillAllPartsTheme(state);
    fill(state,
        { { ComboBox::Type, 0 }, { TextBox::SkinFile, "skin.bmp" }, { CheckBox::SkinTransparent, 1 } });
    state.setSwatchColor(0, 0x0000FF);
    EditorFiles& files = state.files();
    // The brace list fills CurrentFile, ResourceDir, ResourceRelDir and MusicPath in that order,
    // as the checks below read them back.
    files = { "/themes/neon.kvx", "/tmp/k/kalvon/neon/", "kalvon/neon/", "/tmp/k/kalvon/neon/" };
    // The bomb preview timer is started here so that the later check can only pass if
    // ApplyNewTheme stops it.
    state.setTimerEnabled(Timer::PreviewBomb, true);

    ApplyNewTheme(state);

    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(files.CurrentFile.native(), "");
    EXPECT_EQ(files.ResourceDir.native(), "");
    EXPECT_EQ(files.ResourceRelDir.native(), "");
    EXPECT_EQ(files.MusicPath.native(), "/tmp/k/kalvon/neon/");
    EXPECT_EQ(state.fileName(TextBox::SkinFile).native(), "skin.bmp");
    EXPECT_EQ(state.value(CheckBox::SkinTransparent), 1);
    // This description comes from fillAllPartsTheme and outlives the new theme.
    EXPECT_EQ(state.text(TextBox::Description), "//Our own test theme\n//Second line");
    EXPECT_EQ(state.swatchColor(0), 0x0000FFu);
    EXPECT_EQ(state.text(kColorBoxes[0]), "");

    // The type was set to 0 above, so this check shows the new theme returns it to 1 and its
    // controls follow.
    EXPECT_EQ(state.listIndex(ComboBox::Type), 1);
    EXPECT_TRUE(state.enabled(TextBox::Resource));
    EXPECT_FALSE(state.enabled(Frame::Theme0));
    EXPECT_FALSE(state.timerEnabled(Timer::PreviewBomb));
    // Every frame that fillAllPartsTheme switched on is off again after the reset.
    for (Frame frame : { Frame::Iface, Frame::Background, Frame::BGAni, Frame::BlkAni, Frame::IBG,
             Frame::Color, Frame::MImg, Frame::Music, Frame::Sound, Frame::Explosion, Frame::Bomb })
        EXPECT_FALSE(state.enabled(frame)) << controlName(frame);
}

// NewThemeDefaults on its own marks the theme changed. ApplyNewTheme, whose result is unchanged in
// the tests above, is the caller that clears the flag.
TEST(NewTheme, TheDefaultsCountAsChangedUntilTheCallerClearsTheFlag)
{
    EditorState state;
    StartEditor(state);
    state.setText(TextBox::Author, "Someone");
    // The flag is cleared first, so a true result afterwards can only come from NewThemeDefaults.
    state.setChanged(false);
    NewThemeDefaults(state);
    EXPECT_TRUE(state.Changed());
}

TEST(NewTheme, NewAppliesTheTypeControlsEvenWhenTypeOneWasSelected)
{
    EditorState state;
    StartEditor(state);
    // A window whose type controls went out of step with the list (as after a failed load).
    state.setEnabled(TextBox::Resource, false);
    state.setEnabled(Frame::Theme0, true);
    // Type 1 is already selected, so this shows the type controls are re-applied even when the
    // list index does not move.
    ApplyNewTheme(state);
    EXPECT_TRUE(state.enabled(TextBox::Resource));
    EXPECT_FALSE(state.enabled(Frame::Theme0));
    EXPECT_FALSE(state.Changed());
}
