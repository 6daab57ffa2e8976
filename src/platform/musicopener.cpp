/*
 * Locates the stored file, then opens and checks it; when nothing is located, the result is
 * Missing with an empty path.
 */
#include "platform/musicopener.h"

namespace kalvon {

OpenedMusic openMusic(int32_t handle, const FileSource& source)
{
    std::optional<std::filesystem::path> file = source.locate();
    if (!file)
        return OpenedMusic{ handle, {}, MusicFailure::Missing };
    return OpenedMusic{ handle, *file, openMusicFile(*file) };
}

} // namespace kalvon
