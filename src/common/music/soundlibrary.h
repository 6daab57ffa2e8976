#pragma once
// The sound library the music module plays through, in three roles: the library's state
// (SoundLibrary: started, the last failure) and its two kinds of music, streams (any audio file,
// played on a channel; StreamLibrary) and songs (tracker modules and MIDI; SongLibrary). Handles
// and channels are never 0; 0 means the call failed, and GetError then tells why with one of the
// codes below. The programs' library is HandleSoundLibrary (handlesoundlibrary.h), over the music
// handles of their audio program's client (platform/audioclient.h), which also tells music lost
// later (MusicListener); tests plug in a recording fake.

#include "common/bytes.h"
#include "common/music/audiofile.h"
#include "common/systempath.h"

#include <cstdint>
#include <filesystem>

namespace kalvon {

// The error codes the library reports (each has its text, GetSoundErrorText).
enum class SoundError : int32_t {
    None = 0,
    Uninitialized = 2,
    InitFailed = 3,
    PlayFailed = 5,
    FileNotFound = 9,
    UnknownFormat = 10,
    LoadFailed = 11,
    OutOfMemory = 12,
    MediaPlayerCodec = 18,
};

// The text of an error code; "Unknown error" for a code without one.
Bytes GetSoundErrorText(int32_t code);

// True for a code of SoundError.
bool isSoundError(int32_t code);

// Why a music file did not open, as the library tells it: a file of Windows Media audio (WMA,
// ASF), which no decoder of this system reads, by the missing codec; any other by the failure.
SoundError soundErrorOf(MusicFailure failure, const std::filesystem::path& file);

class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;

    // The library was started (its output device is open). While it is not, nothing loads.
    virtual bool Started() const = 0;
    // The code of the last failure.
    virtual int32_t GetError() const = 0;
};

class StreamLibrary {
public:
    virtual ~StreamLibrary() = default;

    // A file of this system, opened as it is named.
    virtual int32_t StreamOpen(const std::filesystem::path& file) = 0;
    template <HeldInBytes T> int32_t StreamOpen(T&&) = delete;
    // The channel the stream plays on, 0 when it did not start.
    virtual int32_t StreamPlay(int32_t stream) = 0;
    virtual void StreamStop(int32_t stream) = 0;
    virtual void StreamClose(int32_t stream) = 0;
    // True while the channel plays, paused or not.
    virtual bool IsPlaying(int32_t channel) = 0;
    virtual void SetPaused(int32_t channel, bool paused) = 0;
};

// What a library tells later of music it took: music whose load or play failed after the call
// that took it returned, or that the library could no longer play. The music module listens.
class MusicListener {
public:
    virtual ~MusicListener() = default;
    // The music of `handle` is gone; `error` says why, SoundError::None when there is nothing
    // to tell (the library itself stopped, which was told).
    virtual void musicLost(int32_t handle, SoundError error) = 0;
};

class SongLibrary {
public:
    virtual ~SongLibrary() = default;

    // A file of this system, loaded as it is named.
    virtual int32_t SongLoad(const std::filesystem::path& file) = 0;
    template <HeldInBytes T> int32_t SongLoad(T&&) = delete;
    // True when the song started; a song plays until it is stopped, looping by itself.
    virtual bool SongPlay(int32_t song) = 0;
    virtual void SongStop(int32_t song) = 0;
    virtual void SongSetPaused(int32_t song, bool paused) = 0;
    virtual void SongFree(int32_t song) = 0;
};

} // namespace kalvon
