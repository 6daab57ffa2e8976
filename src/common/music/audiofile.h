#pragma once
// Music and sound-effect files as the mixer is given them: read once from a regular file (a
// FIFO, a device or a folder counts as missing, so reading never waits for ever), given to a
// reader chosen by their content where it says what they are, checked where the mixer's own
// readers hang or crash on a damaged file (MIDI, wave and AIFF: see midifile.h and wavefile.h),
// and handed over as the very bytes that were checked. MIDI content (a standard MIDI file, or
// one in a RIFF "RMID" wrapper) is checked and played as MIDI under any name. The tracker module
// reader also reads MIDI and a dozen other formats with readers of its own, so it is given only
// the modules this program plays, known by their signatures (MOD, XM, S3M, IT), and only when
// they ask it for no more memory than a module stores (modulefootprint.h). A name of no
// format the mixer knows is read by content the same way; anything else is refused. The other
// formats (OGG, Opus, FLAC, MP3) refuse a damaged file by themselves, and the audio program
// that runs them is a process apart.

#include "common/regularfile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kalvon {

// The reader a music file goes to: by the name's extension as Mix_LoadMUS chooses it, or, for a
// name of none it knows, by the first bytes of the file.
enum class MusicKind { Wave, Midi, Ogg, Opus, Flac, Mp3, Module, ByContent };

MusicKind musicKindOf(const std::filesystem::path& name);

// The largest music file read; its bytes stay in memory while it plays.
inline constexpr uintmax_t kMaxMusicBytes = uintmax_t(256) * 1024 * 1024;

// The address space the audio program may take: about twice the most that the largest music
// it plays was measured to take (1.0 GiB: a tracker module of 256 MiB that asks its reader for
// nearly all it may, held while the reader copies it; the figures of each format are in the
// README), so only a decoder gone wrong meets it, and it ends the audio program alone.
inline constexpr uint64_t kMaxAudioAddressSpaceBytes = uint64_t(2) << 30;

struct MusicFile {
    std::string bytes;
    MusicKind kind = MusicKind::Wave; // the reader chosen, never ByContent
};

enum class MusicFailure {
    Missing, // no such file, or not a regular file
    Unreadable, // a regular file that cannot be read
    Damaged, // refused by the checks, or of no format the mixer is given
    TooLarge, // larger than kMaxMusicBytes, a MIDI file larger than kMaxMidiBytes, or a module
              // that asks its reader for more than kMaxModuleFootprintBytes
};

// The music file opened, with no more checked than costs nothing: it opens, it is a regular file
// (so that reading it never waits), and its size is within kMaxMusicBytes. Not a byte is read:
// the game hands the file to its audio program, which reads it.
std::variant<RegularFile, MusicFailure> openMusicFile(const std::filesystem::path& file);

// A music file opened read whole from its start and checked (checkMusic); `name` is its name,
// whose extension chooses the reader (musicKindOf).
std::variant<MusicFile, MusicFailure> readMusicFile(
    const RegularFile& file, const std::filesystem::path& name);

// The bytes of a file of this name's kind as the mixer is given them (for a MIDI file in a RIFF
// wrapper, the standard MIDI file inside), with the reader they go to; or why not.
std::variant<MusicFile, MusicFailure> checkMusic(MusicKind named, std::string bytes);

// A tracker module of a format this program plays: MOD (its signature at 1080), XM, S3M or IT.
bool isPlayedModule(std::string_view bytes);

// Sound effects are wave files (RIFF WAVE), which the mixer decodes whole into memory; formats
// that decode to far more than their size (compressed streams, MIDI, tracker modules, which may
// play for ever) are not played as effects.
inline constexpr uintmax_t kMaxSoundBytes = uintmax_t(64) * 1024 * 1024;
inline constexpr double kMaxSoundSeconds = 300;

// The effect's bytes; nothing when the file is missing, not a regular file, unreadable, not a
// wave file that passes the checks, or longer than kMaxSoundSeconds.
std::optional<std::string> readSoundFile(const std::filesystem::path& file);

} // namespace kalvon
