/*
 * Unpacks a theme's resource archive into the temporary folder and lists the .kvx files the theme
 * page offers. Stored names are resolved against the program folder through themeFilePath before
 * the file system is touched, while listed entries keep their stored folder prefix. A directory
 * error ends a listing early, and an exception during unpacking becomes one error dialog.
 */
#include "render/themeresources.h"

#include "common/archive/unziparchive.h"
#include "common/paths.h"
#include "common/themefile/resourcepath.h"
#include "common/themefile/thememessages.h"
#include "render/themepaths.h"

#include <exception>

namespace kalvon {

void UnpackThemeResources(
    const std::filesystem::path& archive, BytesView subfolder, const ThemeFolders& folders, Dialogs& dialogs)
{
    try {
        // The error_code overload keeps a failed folder creation from throwing.
        std::error_code ignored;
        std::filesystem::create_directories(folders.tempDir, ignored);
        // The sub-folder is the program's own ASCII name ("preview\\").
        const std::filesystem::path target = folders.tempDir / paths::toSlashes(subfolder);
        std::filesystem::create_directories(target, ignored);
        UnzipArchive(themeFilePath(archive, folders.programDir), target, dialogs);
    } catch (const std::exception&) {
        themefile::showThemeError(dialogs, themefile::resourceFileFailedMessage(archive));
    }
}

std::vector<std::filesystem::path> ListThemeFiles(
    const std::filesystem::path& folder, const std::filesystem::path& baseDir)
{
    std::vector<std::filesystem::path> themes;
    const std::filesystem::path directory = themeFilePath(folder, baseDir);
    std::error_code error;
    // A read error stops the listing and keeps the names found so far instead of throwing.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(typeError))
            continue;
        const std::filesystem::path name = it->path().filename();
        const BytesView text = name.native();
        // The size check rejects a bare ".kvx"; "A.KVX" passes.
        if (text.size() > 4 && equalsNoCase(text.substr(text.size() - 4), ".kvx"))
            themes.push_back(themefile::joinedName(folder, name));
    }
    return themes;
}

std::vector<std::filesystem::path> themePageFiles(const std::filesystem::path& programDir)
{
    // Data themes come first and user themes follow, so two files of the same name both stay in
    // the list.
    std::vector<std::filesystem::path> themes = ListThemeFiles(namePrefix(programDir / "data"), programDir);
    if (const std::optional<std::filesystem::path> own = paths::userThemesDir(programDir)) {
        const std::vector<std::filesystem::path> users = ListThemeFiles(namePrefix(*own), programDir);
        themes.insert(themes.end(), users.begin(), users.end());
    }
    return themes;
}

} // namespace kalvon
