#pragma once
// Where files are: the program folder, stored paths turned into paths of this system, the
// case-blind fallback for names inside themes, and the folder settings files are written to.

#include "common/bytes.h"

#include <filesystem>
#include <optional>

namespace kalvon::paths {

// The folder of the running program's executable (from /proc/self/exe).
std::filesystem::path executableDir();

// The program folder of an executable in `exeDir`: the folder that holds data/, which stored
// relative paths start from. A copy started from the build tree or an unpacked folder has data/
// beside its executable: `exeDir` itself. An installed copy has no data/ beside the executable
// but an installed data folder beside its folder: <prefix>/share/games/kalvon (Debian's place for
// a game's data, where the package puts it) or <prefix>/share/kalvon (where `cmake --install`
// puts it), looked for in that order.
std::filesystem::path programFolderFor(const std::filesystem::path& exeDir);

// The running program's program folder: programFolderFor(executableDir()).
std::filesystem::path programDir();

// The audio program (kalvon-audio) of a program whose executable is in `exeDir`: beside it (a
// build tree, an unpacked copy), else in <prefix>/libexec/kalvon, where an installed copy keeps
// its helper programs (the Debian package as any other install); the first of these that exists,
// or the one beside the executable when none does.
std::filesystem::path audioProgramFor(const std::filesystem::path& exeDir);

// True for an installed copy's program folder (one that ends in share/games/kalvon or
// share/kalvon, the folders programFolderFor looks for): it is shared by every user of the
// machine and the program never writes in it. This is the one test of "installed or not".
bool isInstalledProgramFolder(const std::filesystem::path& programFolder);

// A stored path as used: "\" becomes "/".
Bytes toSlashes(BytesView stored);

// True for a path that starts with a drive letter ("C:\..." or "C:/..."): it names no file here.
bool hasDriveLetter(BytesView stored);

// A file name read from a file (a theme, a TNP file, kalvon.ini) as the system's bytes, which is
// how the program holds names: each reader reads its names through this once. The program writes
// names in UTF-8, and a name in UTF-8 stands as it is; any other name was written on Windows and
// is read as Windows-1252, unless a file of that very name exists (a relative name below
// `baseDir`): a name of this system that is not UTF-8.
std::filesystem::path storedName(BytesView stored, const std::filesystem::path& baseDir = {});

// The file a path the program holds names (its text as stored, the system's bytes): absolute
// when it starts with "/", otherwise relative to `baseDir` (a path starting with "\" is relative
// too). Nothing for a drive-letter path, an empty one, or one holding a NUL byte (the system
// would cut the name there).
std::optional<std::filesystem::path> resolve(BytesView stored, const std::filesystem::path& baseDir);

// The file a stored name names on this system (a name read from a theme, a TNP file or a setting
// the design stores in Windows form), resolved once, where it is read. A name that names an
// existing file exactly as it stands is that file (a name this program wrote, such as a full path
// from a file dialog, in a folder whose name holds a "\"). Otherwise the design's rules: "\"
// separates folders, a name that does not start with "/" lies below `baseDir` (one that starts
// with "\" too), and the exact spelling is tried before a case-blind match of the part below
// `baseDir` (a folder of this system, taken as it is: never split at a "\" nor matched
// case-blind). When nothing matches, the name as written (below `baseDir`, its leading separators
// left out), which a box about the missing file names. Nothing for a drive-letter name, an empty
// one, or one holding a NUL byte.
std::optional<std::filesystem::path> findStored(BytesView stored, const std::filesystem::path& baseDir);

// The path itself when it exists; otherwise an existing path that matches it case-blind,
// component by component (ASCII and the other letters of Windows-1252, compared in UTF-8; exact
// spellings first, then the others in name order); otherwise the path unchanged. A name that
// is not UTF-8 matches only exactly.
std::filesystem::path findCaseInsensitive(const std::filesystem::path& path);

// The folder for the files that live beside the program (kalvon.ini, scores.ini, banlist.txt,
// kvm.ini): `programFolder` when a file can be created in it and it is not an installed copy's,
// else $XDG_CONFIG_HOME/kalvon (or ~/.config/kalvon), created when missing. An installed copy
// thus writes nothing under its prefix, even when run as root.
std::filesystem::path settingsDir(const std::filesystem::path& programFolder);

// The user's own themes of an installed copy: $XDG_DATA_HOME/kalvon/themes (or
// ~/.local/share/kalvon/themes). Nothing for a copy that keeps its themes in its own data/
// folder, or when no home is known. Not created here: see themeDialogDir.
std::optional<std::filesystem::path> userThemesDir(const std::filesystem::path& programFolder);

// Where the theme file dialogs of an installed copy start, opening and saving alike: the user's
// themes folder, created when missing. Nothing for a copy that keeps its themes in data/.
std::optional<std::filesystem::path> themeDialogDir(const std::filesystem::path& programFolder);

// The folder every theme file dialog of the programs starts in: the user's themes folder of an
// installed copy (themeDialogDir), else the copy's own data/, the folder the Theme page lists.
std::filesystem::path themeDialogStart(const std::filesystem::path& programFolder);

} // namespace kalvon::paths
