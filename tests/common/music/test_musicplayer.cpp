// The music module over a recording sound library: the library calls of loading, playing,
// pausing, resuming, looping and stopping streams and songs, and the box a failing file shows.
// The music calls take files of this system: handing them bytes does not compile.

#include "common/music/handlesoundlibrary.h"
#include "common/music/musichandles.h"
#include "common/music/musicplayer.h"
#include "common/music/soundlibrary.h"
#include "support/scripteddialogs.h"
#include "support/takesonly.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kalvon;
using kalvon::testing::ScriptedDialogs;

namespace {

// A stored name held in bytes has not been resolved (the theme's "Music\Song.OGG"), and bytes
// that were a path once have lost what they were: neither is a music file.
using kalvon::testing::Takes;
using Path = std::filesystem::path;
// Detection helper that is never called. The trailing decltype makes the lambda uninvocable
// whenever m.LoadMusic(f) would not compile, which lets Takes ask whether a type accepts an
// argument of a given type.
constexpr auto loadMusic
    = [](auto& m, auto&& f) -> decltype(void(m.LoadMusic(std::forward<decltype(f)>(f)))) {};
constexpr auto streamOpen
    = [](auto& m, auto&& f) -> decltype(void(m.StreamOpen(std::forward<decltype(f)>(f)))) {};
constexpr auto songLoad
    = [](auto& m, auto&& f) -> decltype(void(m.SongLoad(std::forward<decltype(f)>(f)))) {};
constexpr auto handleLoad
    = [](auto& m, auto&& f) -> decltype(void(m.loadMusic(std::forward<decltype(f)>(f)))) {};
using LoadMusic = decltype(loadMusic);

static_assert(Takes<MusicModule, LoadMusic, Path> && Takes<MusicPlayer, LoadMusic, const Path&>);
// Bytes is refused both by value and by const reference, so no implicit conversion from bytes to a
// path exists for LoadMusic.
static_assert(!Takes<MusicModule, LoadMusic, Bytes> && !Takes<MusicModule, LoadMusic, const Bytes&>);
static_assert(!Takes<MusicModule, LoadMusic, BytesView> && !Takes<MusicPlayer, LoadMusic, Bytes>);
// The stream, song and handle loaders refuse raw bytes too, so bytes cannot reach the library
// through any of these paths.
static_assert(
    Takes<StreamLibrary, decltype(streamOpen), Path> && !Takes<StreamLibrary, decltype(streamOpen), Bytes>);
static_assert(
    Takes<SongLibrary, decltype(songLoad), Path> && !Takes<SongLibrary, decltype(songLoad), BytesView>);
static_assert(
    Takes<MusicHandles, decltype(handleLoad), Path> && !Takes<MusicHandles, decltype(handleLoad), Bytes>);

// All three roles of the library in one, so that the calls of streams and songs are recorded in
// one order as text; opens hand out handle 7 (or 0 with `error`), streams play on channels 3, 4,
// ...; IsPlaying answers from `playing`.
class RecordingLibrary final : public SoundLibrary, public StreamLibrary, public SongLibrary {
public:
    // Stream and song calls go into this one vector, so the tests can check their order across
    // both roles.
    std::vector<std::string> calls;
    // When false, the player loads nothing and shows no box, as the loading test expects.
    bool started = true;
    int32_t error = 0; // when set, opening fails with it
    // Queue of answers for IsPlaying. Each call takes one answer, and an empty queue means the
    // channel is still playing.
    std::deque<bool> playing;
    // Each StreamPlay hands out this value and then increments it. The first play gets channel 3,
    // and a replay after the stream ends gets 4.
    int32_t nextChannel = 3;

    bool Started() const override { return started; }
    int32_t GetError() const override { return error; }
    int32_t StreamOpen(const std::filesystem::path& file) override
    {
        return opened("StreamOpen " + file.native());
    }
    int32_t StreamPlay(int32_t stream) override
    {
        calls.push_back("StreamPlay " + std::to_string(stream));
        return nextChannel++;
    }
    void StreamStop(int32_t stream) override { calls.push_back("StreamStop " + std::to_string(stream)); }
    void StreamClose(int32_t stream) override { calls.push_back("StreamClose " + std::to_string(stream)); }
    bool IsPlaying(int32_t channel) override
    {
        calls.push_back("IsPlaying " + std::to_string(channel));
        // An empty queue answers true, so CheckMusicLoop restarts nothing unless a test has queued
        // a false.
        const bool answer = playing.empty() || playing.front();
        if (!playing.empty())
            playing.pop_front();
        return answer;
    }
    void SetPaused(int32_t channel, bool paused) override
    {
        calls.push_back("SetPaused " + std::to_string(channel) + (paused ? " on" : " off"));
    }
    int32_t SongLoad(const std::filesystem::path& file) override
    {
        return opened("SongLoad " + file.native());
    }
    bool SongPlay(int32_t song) override
    {
        calls.push_back("SongPlay " + std::to_string(song));
        return true;
    }
    void SongStop(int32_t song) override { calls.push_back("SongStop " + std::to_string(song)); }
    void SongSetPaused(int32_t song, bool paused) override
    {
        calls.push_back("SongSetPaused " + std::to_string(song) + (paused ? " on" : " off"));
    }
    void SongFree(int32_t song) override { calls.push_back("SongFree " + std::to_string(song)); }

private:
    // Records the open, then returns handle 7 on success or 0 when `error` is set. The failure
    // test expects no further library calls after a 0.
    int32_t opened(std::string call)
    {
        calls.push_back(std::move(call));
        return error == 0 ? 7 : 0;
    }
};

struct Rig {
    RecordingLibrary library;
    ScriptedDialogs dialogs;
    // The library fills the sound, stream and song roles at once. It and the dialogs are declared
    // first so they exist before `music` takes them.
    MusicPlayer music{ library, library, library, dialogs };

    // The calls since the last look.
    std::vector<std::string> calls()
    {
        // The move leaves `library.calls` valid but unspecified. clear() makes sure the next look
        // starts empty.
        std::vector<std::string> seen = std::move(library.calls);
        library.calls.clear();
        return seen;
    }
};

using Calls = std::vector<std::string>;

} // namespace

TEST(IsStreamFile, ModulesByExtensionEverythingElseStreams)
{
    // The extension after the last dot decides, ignoring case. A name that is only an extension,
    // an empty extension, or an unlisted one like "x" streams.
    const std::pair<const char*, bool> cases[] = {
        { "song.MOD", false },
        { "a.mid", false },
        { "x.it", false },
        { "tune.midi", false },
        { "dance.S3M", false },
        { "my.music\\song.xm", false }, // a "." in a folder name
        { "track.mp3", true },
        { "track.ogg", true },
        { "track", true },
        { "a.x", true }, // three characters
        { ".it", true },
        { "song.", true }, // empty extension
        { "my.mod\\track", true }, // the last "." decides
        { "theme.wma", true },
    };
    for (const auto& [name, stream] : cases)
        EXPECT_EQ(IsStreamFile(name), stream) << name;
}

TEST(GetSoundErrorText, KnownCodesAndTheRest)
{
    // Codes without a text of their own, including 19 and negatives, all give the same fallback
    // text.
    const std::pair<int32_t, const char*> cases[] = {
        { 0, "No errors" },
        { 1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first." },
        { 9, "File not found" },
        { 10, "Unknown file format" },
        { 12, "Not enough memory " },
        { 18, "Required Mediaplayer codec is not installed" },
        { 19, "Unknown error" },
        { -1, "Unknown error" },
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(GetSoundErrorText(code), text) << code;
}

TEST(MusicPlayer, StreamPlaysPausesResumesAndStops)
{
    Rig rig;
    rig.music.LoadMusic("\\music\\track.ogg");
    rig.music.PlayMusic();
    EXPECT_EQ(rig.calls(), (Calls{ "StreamOpen \\music\\track.ogg", "StreamPlay 7" }));
    // The channel is the one the first StreamPlay returned, not the stream handle 7.
    EXPECT_EQ(rig.music.MusicChannel(), 3);

    // Pause sets paused and resume clears it, however often they come.
    rig.music.ResumeMusic();
    rig.music.PauseMusic();
    rig.music.PauseMusic();
    rig.music.ResumeMusic();
    EXPECT_EQ(
        rig.calls(), (Calls{ "SetPaused 3 off", "SetPaused 3 on", "SetPaused 3 on", "SetPaused 3 off" }));

    rig.music.StopMusic();
    // Once stopped, a second stop, a pause and a loop check send nothing to the library.
    rig.music.StopMusic();
    rig.music.PauseMusic(); // nothing plays: nothing to pause
    rig.music.CheckMusicLoop();
    EXPECT_EQ(rig.calls(), (Calls{ "StreamStop 7" }));
    EXPECT_EQ(rig.music.MusicHandle(), 7) << "stopped music stays loaded";

    rig.music.PlayMusic();
    EXPECT_EQ(rig.calls(), (Calls{ "StreamPlay 7" })) << "and plays again";
    EXPECT_TRUE(rig.dialogs.calls.empty());
}

TEST(MusicPlayer, SongPlaysPausesResumesAndStops)
{
    Rig rig;
    rig.music.LoadMusic("song.MOD");
    rig.music.PlayMusic();
    rig.music.PauseMusic();
    rig.music.PauseMusic();
    rig.music.ResumeMusic();
    rig.music.ResumeMusic();
    // Songs loop inside the library, so the loop check makes no IsPlaying call for a song.
    rig.music.CheckMusicLoop(); // a song loops by itself: not even asked
    rig.music.StopMusic();
    rig.music.FreeMusic();
    EXPECT_EQ(rig.calls(),
        (Calls{ "SongLoad song.MOD", "SongPlay 7", "SongSetPaused 7 on", "SongSetPaused 7 on",
            "SongSetPaused 7 off", "SongSetPaused 7 off", "SongStop 7", "SongFree 7" }));
    // FreeMusic resets both the handle and the channel to 0.
    EXPECT_EQ(rig.music.MusicHandle(), 0);
    EXPECT_EQ(rig.music.MusicChannel(), 0);
}

TEST(MusicPlayer, StreamThatEndedStartsAgainOnItsNewChannel)
{
    Rig rig;
    rig.music.LoadMusic("loop.wav");
    rig.music.PlayMusic();
    rig.calls();
    // The first check sees the stream still playing. The second sees it ended and replays it,
    // getting channel 4. The third asks about channel 4.
    rig.library.playing = { true, false, true };
    rig.music.CheckMusicLoop();
    rig.music.CheckMusicLoop();
    rig.music.CheckMusicLoop();
    EXPECT_EQ(rig.calls(), (Calls{ "IsPlaying 3", "IsPlaying 3", "StreamPlay 7", "IsPlaying 4" }));
    rig.music.PauseMusic();
    // Pause goes to the new channel 4, not the one the stream started on.
    EXPECT_EQ(rig.calls(), (Calls{ "SetPaused 4 on" }));
}

TEST(MusicPlayer, LoadingStopsAndFreesWhatWasLoadedNoneLeavesItAlone)
{
    Rig rig;
    rig.music.LoadMusic("first.ogg");
    rig.music.PlayMusic();
    rig.calls();
    // "[None]" in any letter case loads nothing and leaves the playing stream untouched.
    for (const char* none : { "[None]", "[none]", "[NONE]" })
        rig.music.LoadMusic(none);
    EXPECT_TRUE(rig.calls().empty());

    rig.music.LoadMusic("second.xm");
    // The old stream is stopped and then closed before the new module loads. The ".xm" ending
    // makes the new file a song.
    EXPECT_EQ(rig.calls(), (Calls{ "StreamStop 7", "StreamClose 7", "SongLoad second.xm" }));
    EXPECT_FALSE(rig.music.MusicIsStream());

    rig.library.started = false; // a library that did not start loads nothing, silently
    rig.music.LoadMusic("third.ogg");
    // With the library not started, the previous song is still freed, but nothing is loaded and no
    // box is shown.
    EXPECT_EQ(rig.calls(), (Calls{ "SongFree 7" }));
    EXPECT_TRUE(rig.dialogs.calls.empty());
}

TEST(MusicPlayer, FileThatDoesNotOpenIsToldAndNothingPlays)
{
    struct Case {
        const char* name;
        SoundError error;
        const char* open;
        const char* reason;
    };
    const Case cases[] = {
        { "C:\\music\\gone.ogg", SoundError::FileNotFound, "StreamOpen C:\\music\\gone.ogg",
            "File not found" },
        { "notes.mid", SoundError::UnknownFormat, "SongLoad notes.mid", "Unknown file format" },
        { "theme.wma", SoundError::MediaPlayerCodec, "StreamOpen theme.wma",
            "Required Mediaplayer codec is not installed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.music.LoadMusic("old.ogg");
        rig.music.PlayMusic();
        rig.calls();
        // The library reports the failure as the integer value of the SoundError.
        rig.library.error = static_cast<int32_t>(c.error);
        rig.music.LoadMusic(c.name);
        // The old music is stopped and closed before the failed open is even tried.
        EXPECT_EQ(rig.calls(), (Calls{ "StreamStop 7", "StreamClose 7", c.open }));
        ASSERT_EQ(rig.dialogs.calls.size(), 1u);
        // The box joins the file name and the error text with CRLF line breaks.
        EXPECT_EQ(rig.dialogs.calls[0].text,
            Bytes("Error while opening music file! \r\nFilename: ") + c.name + "\r\nError: " + c.reason);
        EXPECT_EQ(rig.dialogs.calls[0].title, "Error");
        EXPECT_EQ(rig.dialogs.calls[0].icon, MessageIcon::Critical);

        // After a failed open, every music call is silent because no handle is loaded.
        rig.music.PlayMusic();
        rig.music.PauseMusic();
        rig.music.CheckMusicLoop();
        rig.music.StopMusic();
        EXPECT_TRUE(rig.calls().empty()) << "nothing is loaded";
    }
}
