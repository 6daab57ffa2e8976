#pragma once
// Finding a sound effect's file without waiting for it: finding a stored name
// (FileSource::locate) and checking that it names a regular file may wait on a file system for
// as long as it likes, so they are done away from the caller, and their result is told later
// (AudioClient::found). The audio program opens the file found by its path, as it does every
// effect's. BackgroundOpener does it on threads of its own; tests plug in a recording fake.

#include "common/filesource.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kalvon {

// What the search for the effect asked under `serial` found: a regular file, or nothing.
struct FoundSound {
    uint32_t serial = 0;
    std::optional<std::filesystem::path> file;
    bool operator==(const FoundSound&) const = default;
};

// The search, as the finder makes it away from the caller.
FoundSound findSound(uint32_t serial, const FileSource& source);

class SoundFinder {
public:
    virtual ~SoundFinder() = default;
    // Starts finding `source` for the effect of `serial`; its result is told later, never within
    // this call. False when it cannot be started now (too many searches are still under way).
    virtual bool find(uint32_t serial, const FileSource& source) = 0;
};

} // namespace kalvon
