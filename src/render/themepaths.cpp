#include "render/themepaths.h"

#include "common/paths.h"

namespace kalvon {

std::filesystem::path themeFilePath(const std::filesystem::path& stored, const std::filesystem::path& baseDir)
{
    const auto path = paths::resolve(stored.native(), baseDir);
    if (!path)
        return {};
    return paths::findCaseInsensitive(*path);
}

std::filesystem::path namePrefix(const std::filesystem::path& folder)
{
    const std::string& text = folder.native();
    if (!text.empty() && (text.back() == '/' || text.back() == '\\'))
        return folder;
    return std::filesystem::path(text + '/');
}

} // namespace kalvon
