// Stored paths turned into paths of this system, the case-blind fallback for names inside
// themes, and where the program folder, the settings files and the user's themes are.

#include "common/paths.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kalvon;
using kalvon::testing::ScopedEnv;
using kalvon::testing::ScratchFolder;

namespace {

struct ResolveCase {
    const char* label;
    Bytes stored;
    std::optional<fs::path> expected;
};

void PrintTo(const ResolveCase& c, std::ostream* out)
{
    *out << c.label;
}

class ResolveRule : public ::testing::TestWithParam<ResolveCase> { };

TEST_P(ResolveRule, NamesTheFileOfThisSystem)
{
    const ResolveCase& c = GetParam();
    EXPECT_EQ(paths::resolve(c.stored, "/opt/kalvon"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ResolveRule,
    ::testing::Values(
        ResolveCase{ "Relative", "data\\default.kvx", fs::path("/opt/kalvon/data/default.kvx") },
        ResolveCase{ "BackslashLeadingIsRelative", "\\data\\x.bmp", fs::path("/opt/kalvon/data/x.bmp") },
        ResolveCase{ "SlashLeadingIsAbsolute", "/usr/share/x.kvx", fs::path("/usr/share/x.kvx") },
        ResolveCase{
            "MixedSeparators", "themes/dark\\skin.bmp", fs::path("/opt/kalvon/themes/dark/skin.bmp") },
        ResolveCase{ "DigitColonIsNoDrive", "1:\\x", fs::path("/opt/kalvon/1:/x") },
        ResolveCase{ "DriveBackslash", "C:\\x", std::nullopt },
        ResolveCase{ "DriveSlashLowerCase", "c:/x", std::nullopt },
        ResolveCase{ "DriveRelative", "d:x.bmp", std::nullopt }, ResolveCase{ "Empty", "", std::nullopt },
        ResolveCase{ "EmbeddedNul", Bytes("ok.bmp\0../x", 11), std::nullopt },
        // The program holds names as the system's bytes (a stored name was read by storedName).
        ResolveCase{ "Utf8KeptAsItIs", "caf\xC3\xA9\\b.wav", fs::path("/opt/kalvon/caf\xC3\xA9/b.wav") },
        ResolveCase{ "NoUtf8KeptAsItIs", "x\xFF\xFE.bmp", fs::path("/opt/kalvon/x\xFF\xFE.bmp") }),
    [](const auto& info) { return std::string(info.param.label); });

// A name read from a file: UTF-8 as it is, Windows-1252 (a file made on Windows) turned into the
// system's UTF-8, and a name that is not UTF-8 kept when a file of exactly that name exists.
TEST(Paths, StoredNamesAreReadAsUtf8ElseAsWindows1252UnlessTheyNameAFile)
{
    ScratchFolder scratch;
    const std::string folder = scratch.path().string();
    scratch.write("x\xFF\xFE.bmp", "x");
    const struct {
        const char* label;
        Bytes stored;
        fs::path base;
        std::string expected;
    } cases[] = {
        { "ascii", "data\\default.kvx", {}, "data\\default.kvx" },
        { "utf-8", "Th\xC3\xA8me/\xD0\xA4.bmp", {}, "Th\xC3\xA8me/\xD0\xA4.bmp" },
        { "Windows-1252 e acute", "caf\xE9\\b.wav", {}, "caf\xC3\xA9\\b.wav" },
        { "Windows-1252 high control range", "x\x99.bmp", {}, "x\xE2\x84\xA2.bmp" },
        { "overlong form is no UTF-8", "\xC0\xAF", {}, "\xC3\x80\xC2\xAF" },
        { "surrogate is no UTF-8", "\xED\xA0\x80", {}, "\xC3\xAD\xC2\xA0\xE2\x82\xAC" },
        { "existing file, absolute", folder + "/x\xFF\xFE.bmp", {}, folder + "/x\xFF\xFE.bmp" },
        { "existing file, below the base", "x\xFF\xFE.bmp", scratch.path(), "x\xFF\xFE.bmp" },
        { "relative without a base", "x\xFF\xFE.bmp", {}, "x\xC3\xBF\xC3\xBE.bmp" },
        { "missing file", folder + "/y\xFF.bmp", {}, folder + "/y\xC3\xBF.bmp" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::storedName(c.stored, c.base), c.expected) << c.label;
}

TEST(Paths, DriveLetterNeedsALetterThenAColonFirst)
{
    const std::pair<const char*, bool> cases[] = {
        { "C:\\x", true },
        { "z:/x", true },
        { "C:", true },
        { "1:\\x", false },
        { "\\C:\\x", false },
        { "CC:\\x", false },
        { "C", false },
        { "", false },
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(paths::hasDriveLetter(stored), expected) << stored;
}

TEST(Paths, ProgramDirIsTheFolderOfTheRunningProgram)
{
    const fs::path dir = paths::executableDir();
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_TRUE(fs::is_directory(dir));
    // The test programs have no data/ near them: their program folder is their own.
    EXPECT_EQ(paths::programDir(), dir);
}

// A table of cases, each run in a scratch folder of its own.
template <class Case> class ScratchTable : public ::testing::TestWithParam<Case> {
protected:
    ScratchFolder scratch;
};

// Where the program folder is for a layout of files in a scratch folder, and whether that makes
// an installed copy: `exeDir` is below the scratch folder, `made` lists the folders that exist
// there.
struct ProgramFolderCase {
    const char* label;
    std::vector<const char*> made;
    const char* exeDir;
    const char* expected;
    bool installed;
};

void PrintTo(const ProgramFolderCase& c, std::ostream* out)
{
    *out << c.label;
}

using ProgramFolderRule = ScratchTable<ProgramFolderCase>;

TEST_P(ProgramFolderRule, FindsTheDataBesideTheProgramOrUnderItsInstallPrefix)
{
    const ProgramFolderCase& c = GetParam();
    ScopedEnv dataHome("XDG_DATA_HOME", (scratch / "xdgdata").string());
    for (const char* folder : c.made)
        fs::create_directories(scratch / folder);
    const fs::path found = paths::programFolderFor(scratch / c.exeDir);
    EXPECT_EQ(found.lexically_normal(), (scratch / c.expected).lexically_normal());

    // An installed copy keeps the user's themes in the user's data folder; any other keeps them
    // in its own data/. Asking makes no folder.
    EXPECT_EQ(paths::isInstalledProgramFolder(found), c.installed);
    EXPECT_EQ(paths::userThemesDir(found),
        c.installed ? std::optional(scratch / "xdgdata/kalvon/themes") : std::nullopt);
    EXPECT_FALSE(fs::exists(scratch / "xdgdata"));
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramFolderRule,
    ::testing::Values(ProgramFolderCase{ "BuildTree", { "build/bin/data" }, "build/bin", "build/bin", false },
        ProgramFolderCase{
            "Installed", { "usr/bin", "usr/share/kalvon/data" }, "usr/bin", "usr/share/kalvon", true },
        // Debian's layout for games: the programs in /usr/games, their data in /usr/share/games.
        ProgramFolderCase{ "InstalledAsADebianGame", { "usr/games", "usr/share/games/kalvon/data" },
            "usr/games", "usr/share/games/kalvon", true },
        ProgramFolderCase{ "InstalledUnderAnyFolderName", { "opt/k/games", "opt/k/share/kalvon/data" },
            "opt/k/games", "opt/k/share/kalvon", true },
        ProgramFolderCase{ "ExeDirWithTrailingSlash", { "usr/bin", "usr/share/kalvon/data" }, "usr/bin/",
            "usr/share/kalvon", true },
        ProgramFolderCase{ "TheGamesFolderComesFirst",
            { "usr/games", "usr/share/games/kalvon/data", "usr/share/kalvon/data" }, "usr/games",
            "usr/share/games/kalvon", true },
        // An unpacked copy beside an installed one keeps to its own data.
        ProgramFolderCase{ "DataBesideTheProgramWins", { "usr/bin/data", "usr/share/kalvon/data" }, "usr/bin",
            "usr/bin", false },
        ProgramFolderCase{ "DataBesideTheProgramWinsOverTheGamesFolder",
            { "usr/games/data", "usr/share/games/kalvon/data" }, "usr/games", "usr/games", false },
        ProgramFolderCase{
            "SharedFolderWithoutData", { "usr/bin", "usr/share/kalvon" }, "usr/bin", "usr/bin", false },
        ProgramFolderCase{ "GamesFolderWithoutData", { "usr/games", "usr/share/games/kalvon" }, "usr/games",
            "usr/games", false },
        ProgramFolderCase{ "NoDataAnywhere", { "usr/bin" }, "usr/bin", "usr/bin", false }),
    [](const auto& info) { return std::string(info.param.label); });

// The audio program lies beside the programs in a build or unpacked folder, and in the prefix's
// libexec/kalvon once installed, the Debian package's programs in games/ as any other's in bin/.
TEST(Paths, TheAudioProgramIsBesideTheProgramsOrInTheirPrefixsLibexec)
{
    const struct {
        const char* label;
        const char* exeDir;
        const char* audioProgram; // made, when not null
        const char* found;
    } cases[] = {
        { "a build folder", "build/bin", "build/bin/kalvon-audio", "build/bin/kalvon-audio" },
        { "the Debian package", "usr/games", "usr/libexec/kalvon/kalvon-audio",
            "usr/libexec/kalvon/kalvon-audio" },
        { "another install", "opt/k/bin", "opt/k/libexec/kalvon/kalvon-audio",
            "opt/k/libexec/kalvon/kalvon-audio" },
        { "the old place of the package", "usr/games", "usr/lib/games/kalvon/kalvon-audio",
            "usr/games/kalvon-audio" },
        { "none", "usr/bin", nullptr, "usr/bin/kalvon-audio" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch;
        fs::create_directories(scratch / c.exeDir);
        if (c.audioProgram)
            scratch.write(c.audioProgram, "");
        EXPECT_EQ(paths::audioProgramFor(scratch / c.exeDir), scratch / c.found);
    }
}

TEST(Paths, OnlyAnInstalledCopysSharedFolderCountsAsInstalled)
{
    const struct {
        const char* folder;
        bool installed;
    } cases[] = {
        { "/usr/share/kalvon", true },
        { "/usr/share/kalvon/", true },
        { "/opt/k/share/./kalvon", true },
        { "/usr/bin/../share/kalvon", true },
        { "/usr/share/games/kalvon", true },
        { "/usr/share/games/kalvon/", true },
        { "/usr/games/../share/games/kalvon", true },
        { "/usr/share/kalvon/data", false },
        { "/usr/share/games/kalvon/data", false },
        { "/usr/games/kalvon", false },
        { "/home/a/games/kalvon", false },
        { "/home/a/kalvon", false },
        { "/home/a/build/bin", false },
        { "kalvon", false },
        { "/", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::isInstalledProgramFolder(c.folder), c.installed) << c.folder;
}

class CaseInsensitive : public ::testing::Test {
protected:
    ScratchFolder root;
};

TEST_F(CaseInsensitive, FindsAnotherSpellingComponentByComponent)
{
    const fs::path file = root.write("Data/Default.KVX", "x");
    EXPECT_EQ(paths::findCaseInsensitive(root / "data/default.kvx"), file);
    EXPECT_EQ(paths::findCaseInsensitive(root / "DATA/DEFAULT.kvx"), file);
}

TEST_F(CaseInsensitive, PrefersTheExactSpelling)
{
    root.write("Data/Default.KVX", "other");
    const fs::path exact = root.write("data/default.kvx", "exact");
    EXPECT_EQ(paths::findCaseInsensitive(exact), exact);
    const fs::path upper = root / "Data/Default.KVX";
    EXPECT_EQ(paths::findCaseInsensitive(upper), upper);
}

TEST_F(CaseInsensitive, AnExactFolderWithoutTheFileDoesNotHideAnotherSpelling)
{
    fs::create_directories(root / "data");
    const fs::path file = root.write("DATA/Skin.bmp", "x");
    EXPECT_EQ(paths::findCaseInsensitive(root / "data/skin.bmp"), file);
}

TEST_F(CaseInsensitive, MatchesWindows1252LettersCaseBlind)
{
    // "Thème/É.bmp" on disk, asked for as "thÈme/é.bmp" (both spelled in UTF-8).
    const fs::path file = root.write("Th\xC3\xA8me/\xC3\x89.bmp", "x");
    EXPECT_EQ(paths::findCaseInsensitive(root / "th\xC3\x88me/\xC3\xA9.bmp"), file);
}

TEST_F(CaseInsensitive, LeavesThePathUnchangedWhenNothingMatches)
{
    root.write("Data/Default.KVX", "x");
    // Names outside the code page must not match as strings of "?": "ключ" is not "файл".
    root.write("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "x");
    for (const fs::path& wanted : { root / "data/missing.kvx", root / "nodata/default.kvx",
             root / "Data/Default.KVX/inner", root / "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB" })
        EXPECT_EQ(paths::findCaseInsensitive(wanted), wanted);
}

// A stored name is found by the design's rules below a folder of this system, which is taken as it
// is: the folder "Th\emes" (one name, with a backslash in it) beside "Th/emes" and "th\emes".
TEST_F(CaseInsensitive, StoredNamesAreFoundBelowAFolderTakenAsItIs)
{
    const fs::path base = root / "Th\\emes";
    const fs::path music = root.write("Th\\emes/Music/Song.OGG", "in the base");
    root.write("Th/emes/music/song.ogg", "a folder the base's backslash would name");
    root.write("th\\emes/music/song.ogg", "the base in another case");
    const fs::path typed = root.write("Th\\emes/a\\b.ogg", "named with a backslash, as it stands");
    const struct {
        const char* stored;
        std::optional<fs::path> found;
    } cases[] = {
        { "music\\song.ogg", music }, // "\" separates, any case below the base
        { "\\Music\\Song.OGG", music }, // a leading "\" is the base too
        { "Music/Song.OGG", music },
        { "a\\b.ogg", typed }, // a file of exactly that name is that file
        { "music\\none.ogg", base / "music\\none.ogg" }, // missing: as written, nothing else
        { "C:\\music\\song.ogg", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::findStored(c.stored, base), c.found) << c.stored;

    // A full path: as it stands when that file exists (a folder of this system with a "\"),
    // else by the design's rules.
    EXPECT_EQ(paths::findStored(music.native(), "/elsewhere"), music);
    EXPECT_EQ(paths::findStored((root / "th/emes/MUSIC/SONG.ogg").native(), "/elsewhere"),
        root / "Th/emes/music/song.ogg");
}

struct SettingsDirCase {
    const char* label;
    std::optional<std::string> xdgConfigHome; // below the scratch folder when relative to it
    bool xdgIsRelative;
    const char* expectedBelowScratch;
};

void PrintTo(const SettingsDirCase& c, std::ostream* out)
{
    *out << c.label;
}

using SettingsDirFallback = ScratchTable<SettingsDirCase>;

TEST_P(SettingsDirFallback, GoesToTheUsersConfigFolderWhenTheProgramFolderCannotBeWritten)
{
    const SettingsDirCase& c = GetParam();
    std::optional<std::string> xdg = c.xdgConfigHome;
    if (xdg && !c.xdgIsRelative && !xdg->empty())
        xdg = (scratch / *xdg).string();
    ScopedEnv xdgEnv("XDG_CONFIG_HOME", xdg);
    ScopedEnv homeEnv("HOME", (scratch / "home").string());
    // As root every permission bit is ignored: a "folder" that is a file, or lies below a file,
    // is what cannot be written to.
    const fs::path file = scratch.write("program", "not a folder");
    for (const fs::path& program : { file, file / "sub" }) {
        const fs::path dir = paths::settingsDir(program);
        EXPECT_EQ(dir, scratch / c.expectedBelowScratch) << program;
        EXPECT_TRUE(fs::is_directory(dir)) << program;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsDirFallback,
    ::testing::Values(SettingsDirCase{ "XdgConfigHome", "config", false, "config/kalvon" },
        SettingsDirCase{ "NoXdgConfigHome", std::nullopt, false, "home/.config/kalvon" },
        SettingsDirCase{ "EmptyXdgConfigHome", "", false, "home/.config/kalvon" },
        SettingsDirCase{ "RelativeXdgConfigHomeIsIgnored", "config", true, "home/.config/kalvon" }),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Paths, SettingsStayInAWritableProgramFolderWithoutATrace)
{
    ScratchFolder program;
    EXPECT_EQ(paths::settingsDir(program.path()), program.path());
    EXPECT_TRUE(fs::is_empty(program.path()));
}

TEST(Paths, AnInstalledCopyKeepsItsSettingsInTheUsersConfigFolderEvenWhenItsFolderIsWritable)
{
    // The scratch prefix is writable (and these tests run as root in CI): the rule alone decides.
    ScratchFolder scratch;
    ScopedEnv xdgEnv("XDG_CONFIG_HOME", (scratch / "config").string());
    const fs::path shared = scratch / "prefix/share/kalvon";
    fs::create_directories(shared / "data");
    fs::create_directories(scratch / "prefix/bin");
    ASSERT_EQ(paths::programFolderFor(scratch / "prefix/bin"), shared);

    EXPECT_EQ(paths::settingsDir(shared), scratch / "config/kalvon");
    EXPECT_TRUE(fs::is_directory(scratch / "config/kalvon"));
    // Nothing was tried or left in the prefix.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

TEST(Paths, TheUsersThemesFolderFollowsXdgDataHomeAndIsMadeForTheDialogsOnly)
{
    ScratchFolder scratch;
    ScopedEnv homeEnv("HOME", (scratch / "home").string());
    // A copy with its own data/ has no such folder and makes none.
    const ScratchFolder program;
    EXPECT_EQ(paths::themeDialogDir(program.path()), std::nullopt);
    EXPECT_FALSE(fs::exists(scratch / "home"));

    const fs::path installed = scratch / "prefix/share/games/kalvon";
    const struct {
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    } cases[] = {
        { (scratch / "data").string(), scratch / "data/kalvon/themes" },
        { std::nullopt, scratch / "home/.local/share/kalvon/themes" },
        { "", scratch / "home/.local/share/kalvon/themes" },
        // Relative values are ignored, as the XDG rules say.
        { "data", scratch / "home/.local/share/kalvon/themes" },
    };
    for (const auto& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(paths::userThemesDir(installed), c.expected);
        EXPECT_FALSE(fs::exists(c.expected));
        EXPECT_EQ(paths::themeDialogDir(installed), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        fs::remove_all(c.expected);
    }
}

} // namespace
