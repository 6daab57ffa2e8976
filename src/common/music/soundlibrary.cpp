/*
 * Turns library error codes into text, tells which codes SoundError names, and maps why the mixer
 * refused a music file to one of those codes.
 */
#include "common/music/soundlibrary.h"

#include <array>
#include <string_view>

namespace kalvon {

Bytes GetSoundErrorText(int32_t code)
{
    // The code is the index into this table; for example, 9 (FileNotFound) gives "File not found".
    // Codes with no SoundError name still have a text.
    static constexpr std::array<std::string_view, 19> kTexts{
        "No errors",
        "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
        "This command failed because FSOUND_Init was not called",
        "Error initializing output device.",
        "The output device is already in use and cannot be reused.",
        "Playing the sound failed.",
        "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
        "Error setting cooperative level for hardware.",
        "Error creating hardware sound buffer.",
        "File not found",
        "Unknown file format",
        "Error loading file",
        "Not enough memory ",
        "The version number of this file format is not supported",
        "An invalid parameter was passed to this function",
        "Tried to use an EAX command on a non EAX enabled channel or output.",
        "Failed to allocate a new channel",
        "Recording is not supported on this machine",
        "Required Mediaplayer codec is not installed",
    };
    // Negative codes, and codes of 19 or more, fall outside the table.
    if (code < 0 || code >= int32_t(kTexts.size()))
        return "Unknown error";
    return Bytes(kTexts[size_t(code)]);
}

bool isSoundError(int32_t code)
{
    // Only the named values count; for example, 1 has a text but gives false here.
    switch (SoundError(code)) {
    case SoundError::None:
    case SoundError::Uninitialized:
    case SoundError::InitFailed:
    case SoundError::PlayFailed:
    case SoundError::FileNotFound:
    case SoundError::UnknownFormat:
    case SoundError::LoadFailed:
    case SoundError::OutOfMemory:
    case SoundError::MediaPlayerCodec: return true;
    }
    return false;
}

SoundError soundErrorOf(MusicFailure failure, const std::filesystem::path& file)
{
    // The extension keeps its dot and is lowered, so "song.WMA" compares as ".wma".
    const Bytes extension = toLower(file.extension().string());
    if (failure == MusicFailure::Damaged && (extension == ".wma" || extension == ".asf"))
        return SoundError::MediaPlayerCodec;
    switch (failure) {
    case MusicFailure::Missing: return SoundError::FileNotFound;
    case MusicFailure::Unreadable: return SoundError::LoadFailed;
    case MusicFailure::TooLarge: return SoundError::OutOfMemory;
    case MusicFailure::Damaged: break;
    }
    // Damaged files other than WMA or ASF, and any value that no case names, are reported as an
    // unknown format.
    return SoundError::UnknownFormat;
}

} // namespace kalvon
