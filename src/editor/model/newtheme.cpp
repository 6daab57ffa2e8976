/*
 * Resets the editor model to a new theme. NewThemeDefaults clears the file paths and feeds each
 * default through EditorState::set, so every value that differs runs its change handler exactly as
 * a user edit would. It then disables a fixed set of frames and stops the preview timers.
 * ApplyNewTheme adds the type handler and clears the changed flag. StartEditor prepares the first
 * window by choosing initial list entries, applying the defaults and showing the selected tab's
 * page.
 */
#include "editor/model/newtheme.h"

#include "editor/model/editorstate.h"

namespace kalvon::editor {

namespace {

// In the order the defaults are set.
constexpr ControlValue kDefaults[] = {
    { TextBox::ThemeName, "Kalvon Theme" },
    { TextBox::Author, "Author" },
    { TextBox::Version, "1.0" },
    { TextBox::Resource, "KalvonTheme.zip" },
    { CheckBox::Iface, 0 },
    { TextBox::IMain, "" },
    { TextBox::IOptions, "" },
    { TextBox::IChat, "" },
    { TextBox::IClient, "" },
    { TextBox::IServer, "" },
    { TextBox::ITheme, "" },
    { TextBox::IMisc, "" },
    { TextBox::IHighScore, "" },
    { TextBox::IMenu, "" },
    { CheckBox::IMenuTransparent, 0 },
    { TextBox::IInternet, "" },
    { ComboBox::Type, 1 },
    { CheckBox::BG, 0 },
    { CheckBox::BGAni, 0 },
    { TextBox::BGRoot, "" },
    { TextBox::BGExt, "" },
    { TextBox::BStart, "" },
    { TextBox::BGNum, "" },
    { TextBox::BGStart, "1" },
    { TextBox::BGStill, "1" },
    { CheckBox::BGReverse, 0 },
    { TextBox::BGDelay, "10" },
    { CheckBox::SW, 0 },
    { CheckBox::SWAni, 0 },
    { TextBox::SWRoot, "" },
    { TextBox::SWExt, "" },
    { TextBox::SWImage, "" },
    { TextBox::SWNum, "" },
    { TextBox::SWStart, "1" },
    { TextBox::SWStill, "1" },
    { TextBox::SWDelay, "10" },
    { CheckBox::SWReverse, 0 },
    { CheckBox::IBG, 0 },
    { CheckBox::IBGAni, 0 },
    { TextBox::IBGRoot, "" },
    { TextBox::IBGExt, "" },
    { TextBox::IBGImage, "" },
    { TextBox::IBGNum, "" },
    { TextBox::IBGStart, "" },
    { TextBox::IBGStill, "" },
    { CheckBox::IBGReverse, 0 },
    { TextBox::IBGDelay, "" },
    { CheckBox::Blk, 0 },
    { CheckBox::BlkAni, 0 },
    { CheckBox::SpecAni, 0 },
    { CheckBox::InetBlkAni, 0 },
    { CheckBox::InetSpecAni, 0 },
    { TextBox::BlkRoot, "" },
    { TextBox::BlkExt, "" },
    { TextBox::BlkStart, "" },
    { TextBox::BlkNum, "" },
    { TextBox::BlkStartImage, "1" },
    { TextBox::BlkStill, "1" },
    { CheckBox::BlkReverse, 0 },
    { TextBox::BlkDelay, "10" },
    { CheckBox::BlkTrans, 0 },
    { CheckBox::Next, 0 },
    { CheckBox::NextAni, 0 },
    { TextBox::NextRoot, "" },
    { TextBox::NextExt, "" },
    { TextBox::NextImage, "" },
    { TextBox::NextNum, "" },
    { TextBox::NextStart, "1" },
    { TextBox::NextStill, "1" },
    { CheckBox::NextReverse, 0 },
    { TextBox::NextDelay, "10" },
    { CheckBox::Explosion, 0 },
    { TextBox::ExplosionImage, "" },
    { TextBox::ExplosionRoot, "" },
    { TextBox::ExplosionExt, "" },
    { TextBox::ExplosionNum, "" },
    { TextBox::ExplosionDelay, "10" },
    { CheckBox::ExplosionTrans, 0 },
    { CheckBox::Bomb, 0 },
    { TextBox::BombImage, "" },
    { TextBox::BombRoot, "" },
    { TextBox::BombExt, "" },
    { TextBox::BombNum, "" },
    { TextBox::BombDelay, "10" },
    { CheckBox::BombTrans, 0 },
    { CheckBox::MImg, 0 },
    { kMiscImageBoxes[0], "" },
    { kMiscImageBoxes[1], "" },
    { kMiscImageBoxes[2], "" },
    { kMiscImageBoxes[3], "" },
    { kMiscImageBoxes[4], "" },
    { kMiscImageBoxes[5], "" },
    { kMiscImageBoxes[6], "" },
    { kMiscImageBoxes[7], "" },
    { CheckBox::WinTrans, 0 },
    { CheckBox::WinInetTrans, 0 },
    { CheckBox::Color, 0 },
    { CheckBox::Sounds, 0 },
    { CheckBox::Music, 0 },
    { TextBox::Music, "" },
    { TextBox::Start, "" },
    { TextBox::Rotate, "" },
    { TextBox::Drop, "" },
    { TextBox::Line, "" },
    { TextBox::ExplosionSound, "" },
    { TextBox::QuadSound, "" },
    { TextBox::WinGame, "" },
    { TextBox::Lose, "" },
    { TextBox::ChatSound, "" },
    { TextBox::Click, "" },
    { TextBox::ShieldSound, "" },
    { kColorBoxes[0], "" },
    { kColorBoxes[1], "" },
    { kColorBoxes[2], "" },
    { kColorBoxes[3], "" },
    { kColorBoxes[4], "" },
    { kColorBoxes[5], "" },
    { kColorBoxes[6], "" },
    { kColorBoxes[7], "" },
    { kColorBoxes[8], "" },
    { kColorBoxes[9], "" },
    { kColorBoxes[10], "" },
    { kColorBoxes[11], "" },
};

// These frames are disabled after the defaults have been set, whatever the handlers did. A check
// box that already held 0 runs no handler, so its frame would otherwise keep its previous enabled
// state.
constexpr Frame kFramesDisabled[] = {
    Frame::Blocks,
    Frame::MImg,
    Frame::Background,
    Frame::BGAni,
    Frame::SW,
    Frame::SWAni,
    Frame::Next,
    Frame::NextAni,
    Frame::Explosion,
    Frame::Bomb,
    Frame::Sound,
    Frame::Music,
    Frame::IBG,
    Frame::IBGAni,
    Frame::Iface,
    Frame::Color,
    Frame::BlkAni,
};

} // namespace

void NewThemeDefaults(EditorState& state)
{
    EditorFiles& files = state.files();
    // With no current file, a later Save goes through the Save As dialog. MusicPath is left as it
    // is here.
    files.CurrentFile.clear();
    files.ResourceDir.clear();
    files.ResourceRelDir.clear();
    // The defaults are applied in table order. Each value that differs from the current one
    // triggers its control's handler, and handlers that set the changed flag leave the theme
    // marked changed until it is cleared below.
    for (const ControlValue& entry : kDefaults)
        state.set(entry);
    for (Frame frame : kFramesDisabled)
        state.setEnabled(frame, false);
    for (Timer timer : previewTimers())
        state.setTimerEnabled(timer, false);
}

void ApplyNewTheme(EditorState& state)
{
    NewThemeDefaults(state);
    // This is called directly because a type list that already held 1 ran no handler when it was
    // set. Calling it here brings the resource box, its browse button and Frame::Theme0 in line
    // with type 1 either way.
    state.themeTypeChosen();
    // This must come after themeTypeChosen, which marks the theme changed.
    state.setChanged(false);
}

void StartEditor(EditorState& state)
{
    // The constructor left every list at -1, so each of these is a change and runs the handler of
    // its list before the defaults are applied. Index 0 must exist in each list, or setListIndex
    // throws.
    state.setListIndex(ComboBox::Type, 1);
    state.setListIndex(ComboBox::Fields, 0);
    state.setListIndex(ComboBox::Blocks, 0);
    state.setListIndex(ComboBox::Misc, 0);
    NewThemeDefaults(state);
    // The handlers run by the lists and the defaults have marked the theme changed; a freshly
    // started editor starts unchanged.
    state.setChanged(false);
    state.files().ResourceRelDir.clear();
    state.files().MusicPath.clear();
    // Selecting the current tab again (1 unless changed) applies its page. The constructor left
    // every page visible, no page shown and zero heights.
    state.selectTab(state.selectedTab());
}

} // namespace kalvon::editor
