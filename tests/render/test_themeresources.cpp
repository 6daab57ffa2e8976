/*
 * Checks how theme files are found and unpacked. ListThemeFiles picks the .kvx files out of one
 * folder. themePageFiles adds the user's own themes after the data folder's, but only for an
 * installed copy. UnpackThemeResources extracts an archive into a named subfolder of the temporary
 * folder without showing any dialog. Each test builds its files in a ScratchFolder, and where the
 * user's data folder matters it points XDG_DATA_HOME into that folder for the length of the test.
 */
#include "render/themepaths.h"
#include "render/themeresources.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/zipbuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kalvon {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::ScratchFolder;
using testing::ScriptedDialogs;
using testing::ZipBuilder;

TEST(ListThemeFilesTest, ListsOrdinaryKvxFilesOfAnyCaseAsFullPaths)
{
    ScratchFolder folder;
    // Of these names only a.kvx and b.KVX should be listed: a suffix after .kvx, a name that is
    // only the extension, and another extension are all left out, and so is the directory named
    // folder.kvx made next.
    for (const char* name : { "a.kvx", "b.KVX", "x.kvx.bak", ".kvx", "notes.txt" })
        folder.write(std::string("data/") + name, "[Theme Info]");
    fs::create_directories(folder / "data/folder.kvx");

    const Bytes data = namePrefix(folder / "data").native();
    std::vector<Bytes> listed = testing::nativeNames(ListThemeFiles(data, folder.path()));
    // Directory order is not fixed, so the list is sorted before it is compared.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<Bytes>{ data + "a.kvx", data + "b.KVX" }));
    // A folder that does not exist lists nothing rather than failing.
    EXPECT_TRUE(ListThemeFiles(data + "missing/", folder.path()).empty());
}

// The theme page lists the data folder's themes, then an installed copy's user's own: two themes
// of one name are two entries by their full paths. A copy with its own data/ lists only that,
// and listing makes no folder.
TEST(ThemePageFilesTest, ListsTheUsersThemesAfterTheInstalledOnesOnlyForAnInstalledCopy)
{
    ScratchFolder folder;
    ScopedEnv dataHome("XDG_DATA_HOME", (folder / "home-data").string());
    const Bytes own = namePrefix(folder / "home-data/kalvon/themes").native();
    const struct {
        const char* label;
        const char* programDir;
        bool usersThemes;
        bool listed;
    } cases[] = {
        { "unpacked", "unpacked", true, false },
        { "installed", "usr/share/games/kalvon", true, true },
        { "installed, no themes of the user's", "usr/share/games/kalvon", false, false },
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "home-data");
        folder.write(fs::path(c.programDir) / "data/default.kvx", "[Theme Info]");
        for (const char* name : { "default.kvx", "night.kvx" }) {
            if (c.usersThemes)
                folder.write(fs::path("home-data/kalvon/themes") / name, "[Theme Info]");
        }
        std::vector<Bytes> listed = testing::nativeNames(themePageFiles(folder / c.programDir));
        // The user's come after the installed ones, in the order their folder gives them.
        std::sort(listed.begin() + std::min<size_t>(listed.size(), 1), listed.end());
        std::vector<Bytes> expected{ namePrefix(folder / c.programDir / "data").native() + "default.kvx" };
        if (c.listed)
            expected.insert(expected.end(), { own + "default.kvx", own + "night.kvx" });
        EXPECT_EQ(listed, expected) << c.label;
        // home-data exists only where the case wrote the user's themes, so listing did not create
        // it.
        EXPECT_EQ(fs::exists(folder / "home-data"), c.usersThemes) << c.label;
    }
}

TEST(UnpackThemeResourcesTest, UnpacksIntoTheSubfolderOfTheTemporaryFolderSilently)
{
    ScratchFolder folder;
    // The archive is stored as Theme.ZIP with a backslash in its entry name, while the call below
    // asks for theme.zip.
    ZipBuilder(folder / "Theme.ZIP").file("gfx\\bg1.bmp", "frame").close();
    const ThemeFolders folders{ folder / "temp", folder.path() };
    ScriptedDialogs dialogs;

    UnpackThemeResources((folder / "theme.zip").native(), "preview\\", folders, dialogs);
    EXPECT_TRUE(fs::exists(folder / "temp/preview/gfx/bg1.bmp")) << "archive name found case-blind";
    // A missing archive still leaves the temporary folder in place and, like the first call, shows
    // no dialog.
    UnpackThemeResources("missing.zip", "", folders, dialogs);
    EXPECT_TRUE(fs::is_directory(folder / "temp"));
    EXPECT_TRUE(dialogs.calls.empty());
}

} // namespace
} // namespace kalvon
