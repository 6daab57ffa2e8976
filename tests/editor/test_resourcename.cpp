// The resource name Save As stores: a relative name that found its archive beside the theme's
// previous file and finds none beside the new one becomes the archive's full path; every other
// name stays as it is. On real folders, as the game and the editor look the archive up.

#include "common/bytes.h"
#include "editor/model/resourcename.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::testing::ScratchFolder;

TEST(ResourceNameForSaveAs, OnlyAnArchiveLeftBehindIsNamedByItsFullPath)
{
    const ScratchFolder root;
    root.write("old/neon.zip", "archive");
    root.write("old/sub/dark.zip", "archive");
    root.write("old/notes.zip/readme.txt", "a folder, not an archive");
    root.write("twin/neon.zip", "another archive of the same name");
    root.write("shared/all.zip", "an archive beside the previous file's folder");
    root.write("new/.keep", "");
    // A theme folder reached through a symbolic link: its ".." is the real folder's parent.
    root.write("real/place/.keep", "");
    root.write("real/shared/all.zip", "the archive seen from the linked folder");
    std::filesystem::create_directory_symlink(root / "real/place", root / "link");
    const Bytes at = root.path().string();
    const Bytes previous = at + "/old/theme.kvx";
    const Bytes newFile = at + "/new/theme.kvx";

    const struct Case {
        const char* what;
        Bytes previousFile;
        Bytes newFile;
        Bytes name;
        Bytes stored;
    } cases[] = {
        { "left behind", previous, newFile, "neon.zip", at + "/old/neon.zip" },
        { "in a subfolder, written with backslashes", previous, newFile, "sub\\dark.zip",
            at + "/old/sub/dark.zip" },
        { "leading backslash, relative too", previous, newFile, "\\neon.zip", at + "/old/neon.zip" },
        { "up a folder", previous, at + "/new/deeper/theme.kvx", "../shared/all.zip",
            at + "/shared/all.zip" },
        { "up a folder after a symbolic link: no tidier name for it", at + "/link/theme.kvx",
            at + "/new/deeper/theme.kvx", "../shared/all.zip", at + "/link/../shared/all.zip" },
        { "another letter case: the file as it is on disk", previous, newFile, "NEON.ZIP",
            at + "/old/neon.zip" },
        { "saved into a folder that does not exist yet", previous, at + "/none/theme.kvx", "neon.zip",
            at + "/old/neon.zip" },
        { "an archive of that name beside the new file", previous, at + "/twin/copy.kvx", "neon.zip",
            "neon.zip" },
        { "saved into the same folder", previous, at + "/old/copy.kvx", "neon.zip", "neon.zip" },
        { "saved onto the same file", previous, previous, "neon.zip", "neon.zip" },
        { "found nothing before", previous, newFile, "KalvonTheme.zip", "KalvonTheme.zip" },
        { "names a folder, no archive", previous, newFile, "notes.zip", "notes.zip" },
        { "no previous file", "", newFile, "neon.zip", "neon.zip" },
        { "empty", previous, newFile, "", "" },
        { "absolute, existing", previous, newFile, at + "/twin/neon.zip", at + "/twin/neon.zip" },
        { "absolute, missing but its last part beside the previous file", previous, newFile,
            at + "/gone/neon.zip", at + "/gone/neon.zip" },
        { "drive letter", previous, newFile, "C:\\Themes\\neon.zip", "C:\\Themes\\neon.zip" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(resourceNameForSaveAs(c.previousFile, c.newFile, c.name).native(), c.stored) << c.what;
}
