/*
 * Keeps a name and, for a stored name, its folder; locate hands a stored name to
 * paths::findStored, gives nothing for an empty path and otherwise returns the path unchanged.
 */
#include "common/filesource.h"

#include "common/paths.h"

#include <utility>

namespace kalvon {

FileSource::FileSource(std::filesystem::path file)
    : m_name(std::move(file))
{
}

FileSource FileSource::stored(std::filesystem::path name, std::filesystem::path folder)
{
    FileSource source(std::move(name));
    source.m_folder = std::move(folder);
    return source;
}

std::optional<std::filesystem::path> FileSource::locate() const
{
    if (m_folder)
        return paths::findStored(m_name.native(), *m_folder);
    if (m_name.empty())
        return std::nullopt;
    return m_name;
}

} // namespace kalvon
