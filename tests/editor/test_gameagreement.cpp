// The editor and the game agree on the theme file, key by key through its one key table: a
// theme the editor writes loads in the game's own LoadTheme with the values the editor showed
// (the blank-padded and capitalised keys included, and the colours and sounds, which the game
// keeps in another order), and a theme whose archive has moved loads the same pictures in both.

#include "common/colortext.h"
#include "common/themefile/themefile.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editor/model/themecontrols.h"
#include "editor/model/themeloader.h"
#include "editor/model/themewriter.h"
#include "editortesting.h"
#include "render/themeloader.h"
#include "render/themepaths.h"
#include "render/themewindow.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/zipbuilder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

using namespace kalvon;
using namespace kalvon::editor;
using namespace kalvon::editor::testing;
using kalvon::testing::readFile;
using kalvon::testing::ScratchFolder;
using kalvon::testing::ScriptedDialogs;
using kalvon::testing::ZipBuilder;
using themefile::KeyInfo;

namespace {

class IgnoredThemeWindow final : public ThemeWindow {
public:
    void setAnimationBoxEnabled(AnimationBox, bool) override { }
    void showLoadingFile(const std::filesystem::path&) override { }
};

class GameAgreementTest : public ::testing::Test {
protected:
    GameAgreementTest() { StartEditor(state); }

    // Saves the editor's theme and loads it with the game's loader.
    void saveAndLoadInGame()
    {
        file = (themesFolder / "agreement.kvx").string();
        ASSERT_TRUE(WriteThemeFile(state, file, dialogs));
        ThemeLoading loading{ themes, dialogs, window, { temp.path(), themesFolder.path() } };
        ASSERT_EQ(
            LoadTheme(loading, file, themes.CurrentTheme, themes.ThemeSounds, ""), ThemeLoadResult::Loaded);
    }

    // The editor's value of a key as text: a box's text, a check box's number.
    std::string shown(ThemeKey key) const
    {
        if (const std::optional<CheckBox> box = checkBoxOf(key))
            return std::to_string(state.value(*box));
        return heldBytes(state, textBoxOf(key).value());
    }

    // What the game keeps for a key, as text; nothing for a key it keeps nowhere.
    std::optional<std::string> kept(ThemeKey key) const
    {
        if (const auto slot = soundSlot(key))
            return themes.ThemeSounds[size_t(*slot)];
        if (key == ThemeKey::Midi)
            return themes.ThemeMusic;
        const auto field = recordField(key);
        if (!field)
            return std::nullopt;
        return std::visit(
            [&](auto place) -> std::string {
                const auto& value = place.in(std::as_const(themes.CurrentTheme));
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Bytes>)
                    return value;
                else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::filesystem::path>)
                    return value.native();
                else
                    return std::to_string(int(value));
            },
            *field);
    }

    // Every key of the written file that the editor shows holds the editor's value in the game,
    // file names joined to the theme folder where the game joins them. The keys compared.
    std::set<ThemeKey> expectGameHoldsTheEditorsValues()
    {
        const themefile::ThemeFile written = themefile::ThemeFile::load(file);
        const Bytes folder
            = written.text(ThemeKey::ResourceFile) ? themes.CurrentTheme.themefolder.native() : Bytes();
        std::set<ThemeKey> compared;
        for (const KeyInfo& info : themefile::allKeys()) {
            // The type and the archive are no values of a control the game copies.
            if (info.key == ThemeKey::ThemeType || info.key == ThemeKey::ResourceFile
                || (!textBoxOf(info.key) && !checkBoxOf(info.key)) || !written.text(info.key))
                continue;
            if (const auto index = colorIndex(info.key)) {
                const std::string box = shown(info.key);
                EXPECT_EQ(themes.ThemeColors[*index], ParseColor(box.empty() ? "255,255,255" : box))
                    << info.name;
            } else if (info.key == ThemeKey::Midi) {
                // The music is resolved where it is read: below the theme folder, else the program's.
                const Bytes base = folder.empty() ? namePrefix(themesFolder.path()).native() : folder;
                EXPECT_EQ(kept(info.key), base + shown(info.key)) << info.name;
            } else {
                const Bytes joined = joinedToThemeFolder(info.key) ? folder : Bytes();
                EXPECT_EQ(kept(info.key), joined + shown(info.key)) << info.name;
            }
            compared.insert(info.key);
        }
        return compared;
    }

    ScratchFolder themesFolder;
    ScratchFolder temp;
    ScriptedDialogs dialogs;
    IgnoredThemeWindow window;
    Themes themes;
    EditorState state;
    std::string file;
};

} // namespace

TEST_F(GameAgreementTest, TypeOneThemeWithEveryPart)
{
    fillAllPartsTheme(state);
    fill(state,
        { { CheckBox::IBGAni, 1 }, { TextBox::IBGRoot, "ibg" }, { TextBox::IBGExt, "bmp" },
            { TextBox::IBGNum, "2" }, { TextBox::IBGStart, "1" }, { TextBox::IBGStill, "2" },
            { CheckBox::IBGReverse, 1 }, { TextBox::IBGDelay, "50" } });
    for (int i = 0; i < kColorCount; ++i)
        state.setText(wordBox(kColorBoxes[i]), std::to_string(i) + "," + std::to_string(2 * i) + ",9");
    saveAndLoadInGame();

    const ThemeRecord& t = themes.CurrentTheme;
    EXPECT_EQ(t.themetype, state.listIndex(ComboBox::Type));
    EXPECT_EQ(t.resourcefile, themesFolder.path().native() + "/neon.zip");
    EXPECT_TRUE(t.explodetransparency) << "the blank-padded flag";
    EXPECT_EQ(t.bombfilename.native(), "bomb") << "the capitalised key";

    // Every key a type-1 theme has, the ones a control shows, went from the editor to the game.
    const std::set<ThemeKey> compared = expectGameHoldsTheEditorsValues();
    for (const KeyInfo& info : themefile::allKeys()) {
        const bool typeZeroOnly = info.key == ThemeKey::SkinFile || info.parent == ThemeKey::SkinFile;
        const bool compare
            = !typeZeroOnly && info.key != ThemeKey::ThemeType && info.key != ThemeKey::ResourceFile;
        EXPECT_EQ(compared.count(info.key), compare ? 1u : 0u) << info.name;
    }
}

TEST_F(GameAgreementTest, TypeZeroThemeWithItsSkin)
{
    fillSkinTheme(state);
    saveAndLoadInGame();

    // Without a resource archive, names are used as written.
    EXPECT_EQ(themes.CurrentTheme.themetype, 0);
    const std::set<ThemeKey> compared = expectGameHoldsTheEditorsValues();
    for (ThemeKey key :
        { ThemeKey::SkinFile, ThemeKey::SkinTransparency, ThemeKey::IfaceMain, ThemeKey::IfaceMenu,
            ThemeKey::IfaceMenuTransparent, ThemeKey::Midi, ThemeKey::Rotate, ThemeKey::HolyShield })
        EXPECT_EQ(compared.count(key), 1u) << themefile::keyInfo(key).name;
}

TEST_F(GameAgreementTest, AMovedOrWindowsArchivePathFindsTheArchiveBesideTheThemeInBoth)
{
    // The archive now lies beside the theme file; the file still names where it once was.
    const ScratchFolder gone;
    ZipBuilder(themesFolder / "neon.zip")
        .file("bg1.bmp", "background")
        .file("blk1.bmp", "blocks")
        .file("sw1.jpg", "special window")
        .file("next1.bmp", "next block")
        .file("boom1.png", "explosion")
        .file("bomb1.bmp", "bomb")
        .file("door1.bmp", "door")
        .close();
    const struct {
        const char* what;
        std::filesystem::path resourcefile;
    } cases[] = {
        { "beside the theme", "neon.zip" },
        { "a moved absolute path", (gone.path() / "neon.zip").string() },
        { "a drive-letter path", "C:\\Themes\\Neon\\neon.zip" },
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(temp.path());
        fillAllPartsTheme(state);
        state.setFileName(TextBox::Resource, c.resourcefile);
        saveAndLoadInGame();
        EditorState editor;
        StartEditor(editor);
        ASSERT_TRUE(LoadThemeFile(editor, file, dialogs, temp.path())) << c.what;
        EXPECT_EQ(dialogs.messages(), std::vector<Bytes>{}) << c.what;

        const ThemeRecord& t = themes.CurrentTheme;
        const Bytes& resourceDir = editor.files().ResourceDir.native();
        const Bytes& folder = t.themefolder.native();
        const std::vector<std::pair<Bytes, Bytes>> pictures = {
            { folder + t.background.filename.native() + "1." + t.background.extension.native(),
                resourceDir + editor.fileName(TextBox::BStart).native() },
            { folder + t.blocks.filename.native() + "1." + t.blocks.extension.native(),
                resourceDir + editor.fileName(TextBox::BlkStart).native() },
            { folder + t.specialWindow.filename.native() + "1." + t.specialWindow.extension.native(),
                resourceDir + editor.fileName(TextBox::SWImage).native() },
            { folder + t.nextBlocks.filename.native() + "1." + t.nextBlocks.extension.native(),
                resourceDir + editor.fileName(TextBox::NextImage).native() },
            { folder + t.explodefilename.native() + "1." + t.explodefileextension.native(),
                resourceDir + editor.fileName(TextBox::ExplosionImage).native() },
            { folder + t.bombfilename.native() + "1." + t.bombfileextension.native(),
                resourceDir + editor.fileName(TextBox::BombImage).native() },
            { t.door1.native(), resourceDir + editor.fileName(kMiscImageBoxes[0]).native() },
        };
        for (const auto& [game, editorPicture] : pictures) {
            const std::string bytes = readFile(std::string(game));
            EXPECT_FALSE(bytes.empty()) << c.what << ": " << game;
            EXPECT_EQ(readFile(std::string(editorPicture)), bytes) << c.what << ": " << editorPicture;
        }
        dialogs.calls.clear();
    }
}
