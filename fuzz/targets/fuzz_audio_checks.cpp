// The checks music and sound files get before the mixer sees them: any bytes are judged without
// a fault of their own, in time bounded by their size. A MIDI file that passes has a header the
// synthesiser's player reads (format 0 to 2, 1 to 127 tracks, ticks per quarter note) and a song
// of at least 0.1 s, and bytes after its tracks change nothing; a wave or AIFF file that
// passes names 1 to 8 channels at a rate in range, and its data lies inside it. Whatever the
// name, MIDI content goes to the MIDI reader only when it passes the MIDI check, the module
// reader gets nothing but the modules we play, and a reader is always chosen or the file refused.

#include "common/music/audiofile.h"
#include "common/music/midifile.h"
#include "common/music/wavefile.h"
#include "harness/fuzzcheck.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace kalvon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const MidiCheck midi = checkMidiFile(bytes);
    if (midi.fault == MidiFault::None) {
        const MidiSong& song = midi.song;
        FUZZ_CHECK(bytes.starts_with("MThd"));
        FUZZ_CHECK(song.format >= 0 && song.format <= 2);
        FUZZ_CHECK(song.tracks >= 1 && song.tracks <= kMaxMidiTracks);
        FUZZ_CHECK(song.division >= 1 && song.division <= 0x7FFF);
        FUZZ_CHECK(song.lengthTicks >= 1 && song.lengthTicks <= uint32_t(INT32_MAX));
        FUZZ_CHECK(song.lengthMicroseconds >= kMinMidiSongMicroseconds);
        if (size < kMaxMidiBytes)
            FUZZ_CHECK(checkMidiFile(std::string(bytes) + "\x90").fault == MidiFault::None);
    }
    const WaveCheck wave = checkWaveFile(bytes);
    if (wave.fault == WaveFault::None) {
        const WaveFormat& format = wave.format;
        FUZZ_CHECK(format.channels >= 1 && format.channels <= 8);
        FUZZ_CHECK(format.rate >= kMinWaveRate && format.rate <= kMaxWaveRate);
        FUZZ_CHECK(format.dataBytes <= size);
        const double seconds = longestWaveSeconds(format);
        FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0);
    }

    for (const MusicKind named :
        { MusicKind::Midi, MusicKind::Module, MusicKind::Ogg, MusicKind::Wave, MusicKind::ByContent }) {
        const std::variant<MusicFile, MusicFailure> checked = checkMusic(named, std::string(bytes));
        const MusicFile* file = std::get_if<MusicFile>(&checked);
        if (bytes.starts_with("MThd")) {
            FUZZ_CHECK((file != nullptr) == (midi.fault == MidiFault::None));
            FUZZ_CHECK(!file || (file->kind == MusicKind::Midi && file->bytes == bytes));
        }
        if (!file)
            continue;
        FUZZ_CHECK(file->kind != MusicKind::ByContent);
        if (file->kind == MusicKind::Midi)
            FUZZ_CHECK(checkMidiFile(file->bytes).fault == MidiFault::None);
        if (file->kind == MusicKind::Module)
            FUZZ_CHECK(isPlayedModule(bytes));
        if (file->kind == MusicKind::Wave && (bytes.starts_with("RIFF") || bytes.starts_with("FORM")))
            FUZZ_CHECK(wave.fault == WaveFault::None);
    }
    return 0;
}
