// A theme converted from a TNP theme by the game opens in the editor: its type, its skin (a
// picture of the converted size with the imported pixels), its music and sounds.

#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editor/model/themecontrols.h"
#include "editor/model/themeloader.h"
#include "platform/picturefile.h"
#include "render/themeimages.h"
#include "render/themepaths.h"
#include "render/themerecord.h"
#include "render/tnpfixture.h"
#include "render/tnpimport.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::testing::ScratchFolder;
using kalvon::testing::ScriptedDialogs;
using kalvon::testing::TnpTheme;

// The theme is converted by ImportTnpTheme from the fixture TNP file, then opened with
// LoadThemeFile, and every control the editor fills is checked against what the import left in
// themes and images.
TEST(TnpConversionTest, ConvertedThemeOpensInTheEditorWithItsSkinMusicAndSounds)
{
    ScratchFolder folder;
    TnpTheme().write(folder, "themes/cool.tnp");
    Themes themes;
    // These starting values are not zero; the checks below still expect Type at index 0 and each
    // sound box to hold whatever ThemeSounds holds after the import.
    themes.CurrentTheme.themetype = 1;
    themes.ThemeSounds[size_t(SoundSlot::Explode)] = "boom.wav";
    ThemeImages images;
    ScriptedDialogs dialogs;
    // One message is answered Yes, and two file dialogs are answered in the order listed: first
    // the skin picture's name, then the theme file's name.
    dialogs.messageAnswers = { MessageAnswer::Yes };
    const Bytes skinName = (folder / "cool.bmp").native();
    const Bytes themeName = (folder / "cool.kvx").native();
    dialogs.fileAnswers = { skinName, themeName };
    TnpImport import{ themes, images, dialogs, kalvon::testing::solidIcons(), folder.path(), {}, {}, {}, {} };
    // The assertion stops the test here, so the editor half never runs on a theme that was not
    // converted.
    ASSERT_EQ(ImportTnpTheme(import, (folder / "themes" / "cool.tnp").native()), TnpImportResult::Converted);

    EditorState state;
    StartEditor(state);
    // These dialogs are given no answers, so the empty call list below shows that loading asked
    // nothing.
    ScriptedDialogs editorDialogs;
    ScratchFolder temp;
    ASSERT_TRUE(LoadThemeFile(state, themeName, editorDialogs, temp.path()));
    EXPECT_TRUE(editorDialogs.calls.empty());

    EXPECT_EQ(state.listIndex(ComboBox::Type), 0);
    EXPECT_EQ(state.text(textBoxOf(ThemeKey::Name).value()), "Unknown");
    EXPECT_EQ(state.fileName(textBoxOf(ThemeKey::SkinFile).value()).native(), skinName);
    EXPECT_EQ(state.value(checkBoxOf(ThemeKey::SkinTransparency).value()), 0);
    EXPECT_EQ(state.value(includeBoxOf(ThemeGroup::Music)), 1);
    // The music box names the same file that the import stored in ThemeMusic.
    EXPECT_EQ(state.fileName(textBoxOf(ThemeKey::Midi).value()).native(), themes.ThemeMusic.native());
    EXPECT_EQ(state.value(includeBoxOf(ThemeGroup::Sounds)), 1);
    // Each editor key is paired with the import's slot for it: nine sounds in all.
    const struct {
        ThemeKey key;
        SoundSlot slot;
    } sounds[] = {
        { ThemeKey::StartGame, SoundSlot::StartGame },
        { ThemeKey::Rotate, SoundSlot::Rotate },
        { ThemeKey::Drop, SoundSlot::Drop },
        { ThemeKey::LineClear, SoundSlot::LineClear },
        { ThemeKey::Quad, SoundSlot::Quad },
        { ThemeKey::Explode, SoundSlot::Explode },
        { ThemeKey::Win, SoundSlot::Win },
        { ThemeKey::Lose, SoundSlot::Lose },
        { ThemeKey::Chat, SoundSlot::Chat },
    };
    // A failing sound prints its key's number.
    for (const auto& s : sounds)
        EXPECT_EQ(state.fileName(nameBox(textBoxOf(s.key).value())).native(),
            themes.ThemeSounds[size_t(s.slot)].native())
            << int(s.key);

    // The skin the editor names is the converted picture of the imported skin.
    const std::optional<Surface> skin = loadPictureFile(
        themeFilePath(state.fileName(textBoxOf(ThemeKey::SkinFile).value()).native(), folder.path()));
    // The picture must load before its size and pixels can be read.
    ASSERT_TRUE(skin);
    // The converted skin is 288 x 352 pixels.
    ASSERT_EQ(skin->width(), 288);
    ASSERT_EQ(skin->height(), 352);
    // Five sample points are compared with the imported skin held in images, among them both
    // corners (0,0) and (287,351) and the bottom row at x 191.
    for (const auto& [x, y] : { std::pair{ 0, 0 }, { 191, 351 }, { 200, 100 }, { 197, 181 }, { 287, 351 } })
        EXPECT_EQ(skin->pixel(x, y), images.skin->pixel(x, y)) << x << "," << y;
}
