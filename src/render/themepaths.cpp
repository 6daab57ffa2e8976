/*
 * Turns paths a theme stored into files of this system, and names such files back for display.
 * themeFileName relies on namePrefix so that a folder matches only at a name boundary, and it
 * checks the current theme before the preview theme.
 */
#include "render/themepaths.h"

#include "common/paths.h"
#include "render/themerecord.h"

namespace kalvon {

std::filesystem::path themeFilePath(const std::filesystem::path& stored, const std::filesystem::path& baseDir)
{
    return paths::findStored(stored.native(), baseDir).value_or(std::filesystem::path());
}

TextWithNames themeFileName(const Themes& themes, const std::filesystem::path& file)
{
    for (const ThemeRecord* theme : { &themes.CurrentTheme, &themes.PreviewTheme }) {
        // A theme without a resource archive or an unpacked folder has no files to name this way.
        if (theme->resourcefile.empty() || theme->themefolder.empty())
            continue;
        const std::filesystem::path prefix = namePrefix(theme->themefolder);
        const std::string& folder = prefix.native();
        const std::string& text = file.native();
        // Folder "/tmp/t" gives the prefix "/tmp/t/", so "/tmp/t/music.ogg" becomes "music.ogg in"
        // the archive, while "/tmp/tx/a" and the folder itself do not match.
        if (text.size() > folder.size() && text.starts_with(folder))
            return TextWithNames::name(std::filesystem::path(text.substr(folder.size()))) + " in "
                + TextWithNames::name(theme->resourcefile);
    }
    return TextWithNames::name(file);
}

std::filesystem::path namePrefix(const std::filesystem::path& folder)
{
    const std::string& text = folder.native();
    if (!text.empty() && (text.back() == '/' || text.back() == '\\'))
        return folder;
    return std::filesystem::path(text + '/');
}

} // namespace kalvon
