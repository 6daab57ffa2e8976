#include "common/music/audiofile.h"

#include "common/bytereader.h"
#include "common/bytes.h"
#include "common/music/midifile.h"
#include "common/music/modulefootprint.h"
#include "common/music/wavefile.h"

#include <algorithm>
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

bool isWaveOrAiff(const ByteReader& file)
{
    return (file.hasAt(0, "RIFF") && file.hasAt(8, "WAVE")) || file.hasAt(0, "FORM");
}

// The standard MIDI file in MIDI content: the file itself, or the "data" chunk of a RIFF
// "RMID" file (empty when it has none); nothing for other content.
std::optional<std::string_view> midiContent(ByteReader file)
{
    if (file.hasAt(0, "MThd"))
        return file.bytes();
    if (!file.hasAt(0, "RIFF") || !file.hasAt(8, "RMID"))
        return std::nullopt;
    for (size_t at = 12; file.holds(at, 8);) {
        const uint32_t length = file.littleEndianAt(at + 4, 4);
        if (file.hasAt(at, "data"))
            return file.spanAt(at + 8, length);
        if (!file.holds(at + 8, length))
            break;
        at += 8 + size_t(length) + length % 2;
    }
    return std::string_view();
}

// The four bytes a ProTracker-style module has at 1080: "M.K." and its kin, or its channel
// count ("6CHN", "16CH").
bool isModSignature(std::string_view tag)
{
    static constexpr std::array<std::string_view, 9> kTags{ "M.K.", "M!K!", "M&K!", "N.T.", "FLT4", "FLT8",
        "CD81", "OKTA", "OCTA" };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return std::find(kTags.begin(), kTags.end(), tag) != kTags.end()
        || (digit(tag[0]) && tag[0] != '0' && tag.substr(1) == "CHN")
        || (digit(tag[0]) && digit(tag[1]) && tag[0] != '0' && tag.substr(2) == "CH");
}

// The reader of a file of no name the mixer knows, by the content's signature; nothing for
// content of no format this program plays.
std::optional<MusicKind> kindByContent(ByteReader file)
{
    if (isWaveOrAiff(file))
        return MusicKind::Wave;
    if (file.hasAt(0, "OggS"))
        return file.hasAt(28, "OpusHead") ? MusicKind::Opus : MusicKind::Ogg;
    if (file.hasAt(0, "fLaC"))
        return MusicKind::Flac;
    const uint8_t first = file.byteAt(0);
    const uint8_t second = file.byteAt(1);
    if (file.hasAt(0, "ID3") || (first == 0xFF && (second & 0xE0) == 0xE0))
        return MusicKind::Mp3;
    if (isPlayedModule(file.bytes()))
        return MusicKind::Module;
    return std::nullopt;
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

bool isPlayedModule(std::string_view bytes)
{
    ByteReader file(bytes);
    const std::string_view modTag = file.spanAt(1080, 4);
    return file.hasAt(0, "Extended Module: ") || file.hasAt(44, "SCRM") || file.hasAt(0, "IMPM")
        || (file.ok() && isModSignature(modTag));
}

std::variant<MusicFile, MusicFailure> checkMusic(MusicKind named, std::string bytes)
{
    const ByteReader file(bytes);
    if (const std::optional<std::string_view> midi = midiContent(file)) {
        const MidiFault fault = checkMidiFile(*midi).fault;
        if (fault == MidiFault::TooLarge)
            return MusicFailure::TooLarge;
        if (fault != MidiFault::None)
            return MusicFailure::Damaged;
        return MusicFile{ std::string(*midi), MusicKind::Midi };
    }
    std::optional<MusicKind> kind = named;
    if (named == MusicKind::ByContent)
        kind = kindByContent(file);
    else if (named == MusicKind::Midi || (named == MusicKind::Module && !isPlayedModule(bytes)))
        kind.reset();
    if (!kind)
        return MusicFailure::Damaged;
    // A wave or AIFF header goes through the wave checks; anything else by a wave name is refused
    // by the wave reader itself.
    if (*kind == MusicKind::Wave && (file.hasAt(0, "RIFF") || file.hasAt(0, "FORM"))
        && checkWaveFile(bytes).fault != WaveFault::None)
        return MusicFailure::Damaged;
    // A module is refused when its reader would take more memory than one stores, or when a
    // reader of the mixer's that is not followed here would take it.
    if (*kind == MusicKind::Module) {
        const ModuleFootprint footprint = moduleFootprint(bytes);
        if (footprint.reader == ModuleReader::None)
            return MusicFailure::Damaged;
        if (footprint.bytes > kMaxModuleFootprintBytes)
            return MusicFailure::TooLarge;
    }
    return MusicFile{ std::move(bytes), *kind };
}

std::variant<RegularFile, MusicFailure> openMusicFile(const std::filesystem::path& file)
{
    std::optional<RegularFile> opened = RegularFile::open(file);
    if (!opened) {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) ? MusicFailure::Unreadable
                                                             : MusicFailure::Missing;
    }
    if (opened->size().value_or(0) > kMaxMusicBytes)
        return MusicFailure::TooLarge;
    return std::move(*opened);
}

std::variant<MusicFile, MusicFailure> readMusicFile(
    const RegularFile& file, const std::filesystem::path& name)
{
    if (file.size().value_or(0) > kMaxMusicBytes)
        return MusicFailure::TooLarge;
    std::optional<std::string> bytes = file.readAll(kMaxMusicBytes);
    if (!bytes)
        return MusicFailure::Unreadable;
    return checkMusic(musicKindOf(name), std::move(*bytes));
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
