#include "common/music/audiofile.h"

#include "common/bytes.h"
#include "common/music/midifile.h"
#include "common/music/wavefile.h"
#include "common/regularfile.h"

#include <array>
#include <system_error>

namespace kalvon {

namespace {

struct KindByExtension {
    std::string_view extension;
    MusicKind kind;
};

// Mix_LoadMUS's table of extensions.
constexpr std::array kExtensions{
    KindByExtension{ "wav", MusicKind::Wave },
    KindByExtension{ "mid", MusicKind::Midi },
    KindByExtension{ "midi", MusicKind::Midi },
    KindByExtension{ "kar", MusicKind::Midi },
    KindByExtension{ "ogg", MusicKind::Ogg },
    KindByExtension{ "opus", MusicKind::Opus },
    KindByExtension{ "flac", MusicKind::Flac },
    KindByExtension{ "mpg", MusicKind::Mp3 },
    KindByExtension{ "mpeg", MusicKind::Mp3 },
    KindByExtension{ "mp3", MusicKind::Mp3 },
    KindByExtension{ "mad", MusicKind::Mp3 },
    KindByExtension{ "669", MusicKind::Module },
    KindByExtension{ "amf", MusicKind::Module },
    KindByExtension{ "ams", MusicKind::Module },
    KindByExtension{ "dbm", MusicKind::Module },
    KindByExtension{ "dsm", MusicKind::Module },
    KindByExtension{ "far", MusicKind::Module },
    KindByExtension{ "gdm", MusicKind::Module },
    KindByExtension{ "it", MusicKind::Module },
    KindByExtension{ "med", MusicKind::Module },
    KindByExtension{ "mdl", MusicKind::Module },
    KindByExtension{ "mod", MusicKind::Module },
    KindByExtension{ "mol", MusicKind::Module },
    KindByExtension{ "mtm", MusicKind::Module },
    KindByExtension{ "nst", MusicKind::Module },
    KindByExtension{ "okt", MusicKind::Module },
    KindByExtension{ "ptm", MusicKind::Module },
    KindByExtension{ "s3m", MusicKind::Module },
    KindByExtension{ "stm", MusicKind::Module },
    KindByExtension{ "ult", MusicKind::Module },
    KindByExtension{ "umx", MusicKind::Module },
    KindByExtension{ "wow", MusicKind::Module },
    KindByExtension{ "xm", MusicKind::Module },
};

bool isWaveOrAiff(std::string_view bytes)
{
    return (bytes.starts_with("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WAVE")
        || bytes.starts_with("FORM");
}

} // namespace

MusicKind musicKindOf(const std::filesystem::path& name)
{
    // The text after the last "." of the whole name, as the mixer takes it.
    const std::string text = name.string();
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return MusicKind::ByContent;
    const Bytes extension = toLower(std::string_view(text).substr(dot + 1));
    for (const KindByExtension& known : kExtensions) {
        if (extension == known.extension)
            return known.kind;
    }
    return MusicKind::ByContent;
}

bool musicPassesChecks(MusicKind kind, std::string_view bytes)
{
    // By content the mixer takes "MThd" to its MIDI reader and a wave or AIFF header to its
    // wave reader; the same bytes under another format's name go to that format's reader.
    const bool midi = kind == MusicKind::Midi || (kind == MusicKind::ByContent && bytes.starts_with("MThd"));
    if (midi)
        return checkMidiFile(bytes).fault == MidiFault::None;
    const bool wave = (kind == MusicKind::Wave && (bytes.starts_with("RIFF") || bytes.starts_with("FORM")))
        || (kind == MusicKind::ByContent && isWaveOrAiff(bytes));
    if (wave)
        return checkWaveFile(bytes).fault == WaveFault::None;
    return true;
}

std::variant<MusicFile, MusicFailure> readMusicFile(const std::filesystem::path& file)
{
    const std::optional<RegularFile> opened = RegularFile::open(file);
    if (!opened) {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) ? MusicFailure::Unreadable
                                                             : MusicFailure::Missing;
    }
    std::optional<std::string> bytes = opened->readAll(kMaxMusicBytes);
    if (!bytes)
        return MusicFailure::Unreadable;
    const MusicKind kind = musicKindOf(file);
    if (!musicPassesChecks(kind, *bytes))
        return MusicFailure::Damaged;
    return MusicFile{ std::move(*bytes), kind };
}

std::optional<std::string> readSoundFile(const std::filesystem::path& file)
{
    std::optional<std::string> bytes = readRegularFile(file, kMaxSoundBytes);
    if (!bytes)
        return std::nullopt;
    const WaveCheck check = checkWaveFile(*bytes);
    if (check.fault != WaveFault::None || check.format.aiff
        || longestWaveSeconds(check.format) > kMaxSoundSeconds)
        return std::nullopt;
    return bytes;
}

} // namespace kalvon
