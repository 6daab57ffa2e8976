/*
 * Runs one sound search: asks the source for a path and keeps it only when it names a regular
 * file. A failed check reports an error instead of throwing, is_regular_file gives false, and the
 * path is dropped.
 */
#include "platform/soundfinder.h"

#include <system_error>
#include <utility>

namespace kalvon {

FoundSound findSound(uint32_t serial, const FileSource& source)
{
    std::optional<std::filesystem::path> file = source.locate();
    std::error_code error;
    if (file && !std::filesystem::is_regular_file(*file, error))
        file.reset();
    return FoundSound{ serial, std::move(file) };
}

} // namespace kalvon
