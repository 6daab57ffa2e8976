// The audio program's music library on SDL2_mixer with SDL's silent driver, under the handles the
// game chose: our own OGG, WAV, MOD and MIDI files, read from the files handed over open and
// checked, load into the mixer and play, pause and resume by state; which music plays is the
// library's to know, by its handle; files that cannot be played are told with the library's
// reason; nothing loads or plays while the device is closed.

#include "audio/audiodevice.h"
#include "audio/sdlsoundlibrary.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

struct SdlRig {
    ScratchFolder folder;
    AudioDevice device;
    SdlSoundLibrary library{ device };

    SdlRig()
    {
        EXPECT_TRUE(device.open({})) << device.lastError();
        std::filesystem::copy_file(
            std::filesystem::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg", folder / "tone.ogg");
        folder.write("beep.wav", waveFile(squareWave(4410, 100, 8000)));
        folder.write("music/tune.mod", modFile());
        folder.write("music/tune.mid", midiFile());
    }

    // The file of the folder, read through its descriptor and checked, then handed to the mixer
    // under `handle`.
    bool load(int32_t handle, const std::string& name)
    {
        const std::filesystem::path file = folder / name;
        std::optional<RegularFile> opened = RegularFile::open(file);
        std::optional<MusicFile> read = opened ? library.read(*opened, file) : std::nullopt;
        return read && library.load(handle, std::move(*read), file);
    }
};

} // namespace

TEST(SdlSoundLibrary, OurStreamsModulesAndMidiPlayPauseAndResume)
{
    SdlRig rig;
    struct Case {
        const char* name;
        Mix_MusicType type;
    };
    int32_t handle = 0;
    for (const Case& c : { Case{ "tone.ogg", MUS_OGG }, Case{ "beep.wav", MUS_WAV },
             Case{ "music/tune.mod", MUS_MOD }, Case{ "music/tune.mid", MUS_MID } }) {
        SCOPED_TRACE(c.name);
        ++handle;
        ASSERT_TRUE(rig.load(handle, c.name)) << GetSoundErrorText(rig.library.GetError());
        EXPECT_TRUE(rig.library.holds(handle));
        ASSERT_TRUE(rig.library.play(handle, -1));
        EXPECT_EQ(rig.library.playing(), handle);
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_GetMusicType(nullptr), c.type);

        rig.library.pause(handle, false);
        EXPECT_FALSE(Mix_PausedMusic()) << "a resume without a pause leaves it playing";
        rig.library.pause(handle, true);
        rig.library.pause(handle, true);
        EXPECT_TRUE(Mix_PausedMusic());
        rig.library.pause(handle + 100, false);
        EXPECT_TRUE(Mix_PausedMusic()) << "another music's resume is nothing to it";
        rig.library.pause(handle, false);
        EXPECT_FALSE(Mix_PausedMusic());

        rig.library.stop(handle);
        EXPECT_FALSE(Mix_PlayingMusic());
        EXPECT_EQ(rig.library.playing(), 0);
    }
}

// The one music stream: a music played ends the one playing, and a stop or free of another
// leaves it playing. A handle is taken once.
TEST(SdlSoundLibrary, WhichMusicPlaysIsKeptByItsHandle)
{
    SdlRig rig;
    ASSERT_TRUE(rig.load(7, "tone.ogg"));
    ASSERT_TRUE(rig.load(9, "beep.wav"));
    EXPECT_FALSE(rig.load(7, "music/tune.mod")) << "its handle is taken";
    EXPECT_EQ(rig.library.GetError(), int32_t(SoundError::LoadFailed));
    ASSERT_TRUE(rig.library.play(7, -1));
    ASSERT_TRUE(rig.library.play(9, -1));
    EXPECT_EQ(rig.library.playing(), 9);
    rig.library.stop(7);
    rig.library.free(7);
    EXPECT_EQ(rig.library.playing(), 9);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(rig.library.play(7, -1));
    EXPECT_EQ(rig.library.GetError(), int32_t(SoundError::PlayFailed));
    rig.library.ended();
    EXPECT_EQ(rig.library.playing(), 0) << "its end was seen";
    ASSERT_TRUE(rig.library.play(9, 1));
    rig.library.free(9);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(rig.library.playing(), 0);
    EXPECT_TRUE(rig.load(7, "music/tune.mod")) << "a handle freed may be taken again";
}

TEST(SdlSoundLibrary, FilesThatCannotPlayAreToldWithTheirReason)
{
    SdlRig rig;
    rig.folder.write("notes.txt", "not music at all");
    rig.folder.write("noise.ogg", "not an ogg at all");
    rig.folder.write("song.wma", std::string(4096, '\x30'));
    struct Case {
        const char* file;
        const char* reason;
    };
    int32_t handle = 0;
    for (const Case& c :
        { Case{ "notes.txt", "Unknown file format" }, Case{ "noise.ogg", "Unknown file format" },
            Case{ "song.wma", "Required Mediaplayer codec is not installed" } }) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(rig.load(++handle, c.file));
        EXPECT_EQ(GetSoundErrorText(rig.library.GetError()), c.reason);
        EXPECT_FALSE(rig.library.holds(handle));
        EXPECT_FALSE(rig.library.play(handle, -1));
        EXPECT_FALSE(Mix_PlayingMusic());
    }
}

TEST(SdlSoundLibrary, NothingLoadsOrPlaysWhileTheDeviceIsClosed)
{
    SdlRig rig;
    const std::filesystem::path tone = rig.folder / "tone.ogg";
    std::optional<MusicFile> read = rig.library.read(*RegularFile::open(tone), tone);
    ASSERT_TRUE(read);
    ASSERT_TRUE(rig.library.load(1, *read, tone));
    rig.device.close();
    EXPECT_FALSE(rig.library.read(*RegularFile::open(tone), tone).has_value());
    EXPECT_EQ(rig.library.GetError(), int32_t(SoundError::Uninitialized));
    EXPECT_FALSE(rig.library.load(2, std::move(*read), tone));
    EXPECT_EQ(rig.library.GetError(), int32_t(SoundError::Uninitialized));
    EXPECT_FALSE(rig.library.play(1, -1));
    EXPECT_EQ(rig.library.GetError(), int32_t(SoundError::PlayFailed));
}
