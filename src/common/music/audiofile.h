#pragma once
// Music and sound-effect files as the mixer is given them: read once from a regular file (a
// FIFO, a device or a folder counts as missing, so reading never waits for ever), checked
// where the mixer's own readers hang or crash on a damaged file (MIDI, wave and AIFF: see
// midifile.h and wavefile.h), and handed over as the very bytes that were checked. The other
// formats the mixer plays (OGG, Opus, FLAC, MP3 and the tracker modules) refuse a damaged file
// by themselves.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kalvon {

// The reader SDL2_mixer takes a music file to: by the name's extension as Mix_LoadMUS chooses
// it, or, for a name of none it knows, by the first bytes of the file.
enum class MusicKind { Wave, Midi, Ogg, Opus, Flac, Mp3, Module, ByContent };

MusicKind musicKindOf(const std::filesystem::path& name);

// The largest music file read; its bytes stay in memory while it plays.
inline constexpr uintmax_t kMaxMusicBytes = uintmax_t(256) * 1024 * 1024;

struct MusicFile {
    std::string bytes;
    MusicKind kind = MusicKind::ByContent;
};

enum class MusicFailure {
    Missing, // no such file, or not a regular file
    Unreadable, // a regular file that cannot be read, or larger than kMaxMusicBytes
    Damaged, // refused by the checks
};

std::variant<MusicFile, MusicFailure> readMusicFile(const std::filesystem::path& file);

// The check a music file of this kind gets; false when it is refused.
bool musicPassesChecks(MusicKind kind, std::string_view bytes);

// Sound effects are wave files (RIFF WAVE), which the mixer decodes whole into memory; formats
// that decode to far more than their size (compressed streams, MIDI, tracker modules, which may
// play for ever) are not played as effects.
inline constexpr uintmax_t kMaxSoundBytes = uintmax_t(64) * 1024 * 1024;
inline constexpr double kMaxSoundSeconds = 300;

// The effect's bytes; nothing when the file is missing, not a regular file, unreadable, not a
// wave file that passes the checks, or longer than kMaxSoundSeconds.
std::optional<std::string> readSoundFile(const std::filesystem::path& file);

} // namespace kalvon
