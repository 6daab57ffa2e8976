// The memory the audio program takes for the largest music of each format it plays: each file,
// made here, is loaded and played through the audio program's music path by the probe child
// program (tests/support/audioprobe, SDL's silent driver), which reports its peak resident size
// (VmHWM) and peak address space (VmPeak) before it ends. Files of the largest size read (256
// MiB; 4 MiB for MIDI, the most a MOD module can hold), and for modules also the one of 256 MiB
// that asks its reader for nearly all a module may (modulefootprint.h). Counters: the file's
// size, the peaks and whether it played, in MiB. The address-space bound of the audio program
// (kMaxAudioAddressSpaceBytes) is set from the largest of these, as the README says.

#include "common/music/audiofile.h"
#include "support/modulefiles.h"
#include "support/musicfiles.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace kalvon;
using namespace kalvon::testing;
namespace fs = std::filesystem;

namespace {

constexpr size_t kLargest = kMaxMusicBytes;

fs::path scratch()
{
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("kalvon-bench-music-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// `header` followed by a square wave up to `size` bytes.
std::string withData(std::string header, size_t size)
{
    modulefiles::appendData(header, size - header.size());
    return header;
}

std::string largestWave()
{
    std::string file = withData(waveFile({}, 44100, 2), kLargest);
    modulefiles::putLittleEndian(file, 4, uint32_t(file.size() - 8), 4);
    modulefiles::putLittleEndian(file, 40, uint32_t(file.size() - 44), 4);
    return file;
}

std::string largestAiff()
{
    std::string file = withData(aiffFile({}), kLargest & ~size_t(1));
    const auto bigEndianAt = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + size_t(i)] = char((value >> (8 * (3 - i))) & 0xFF);
    };
    bigEndianAt(4, uint32_t(file.size() - 8));
    bigEndianAt(22, uint32_t((file.size() - 54) / 2)); // mono 16-bit frames
    bigEndianAt(42, uint32_t(file.size() - 46));
    return file;
}

// FLAC frames of one constant mono subframe each, numbered in FLAC's UTF-8-like coding.
std::string largestFlac()
{
    std::string file = flacFile(0);
    uint32_t number = 0;
    for (; file.size() + 32 < kLargest; ++number) {
        std::string frame = musicfiles::bytes({ 0xFF, 0xF8, 0xC9, 0x08 });
        if (number < 0x80) {
            frame += char(number);
        } else {
            int extra = number < 0x800 ? 1 : number < 0x10000 ? 2 : number < 0x200000 ? 3 : 4;
            frame += char(((0xFF00 >> (extra + 1)) & 0xFF) | (number >> (6 * extra)));
            for (int i = extra - 1; i >= 0; --i)
                frame += char(0x80 | ((number >> (6 * i)) & 0x3F));
        }
        frame += char(musicfiles::crc(frame, 8, 0x07));
        frame += musicfiles::bytes({ 0x00, 0x00, 0x00 });
        musicfiles::bigEndian(frame, musicfiles::crc(frame, 16, 0x8005), 2);
        file += frame;
    }
    // The stream info's count of samples: every frame's 4096.
    const uint64_t packed = (uint64_t(44100) << 44) | (uint64_t(15) << 36) | uint64_t(number) * 4096;
    for (int i = 0; i < 8; ++i)
        file[18 + size_t(i)] = char((packed >> (8 * (7 - i))) & 0xFF);
    return file;
}

// Ogg pages of `packets` each, after the header pages, up to the largest size.
std::string oggOfPages(std::string headers, uint32_t firstSequence, const std::vector<std::string>& packets,
    uint64_t samplesPerPage, int finalFlags = 4)
{
    std::string file = std::move(headers);
    uint64_t granule = 0;
    for (uint32_t sequence = firstSequence; file.size() + 2 * 1024 * 1024 < kLargest; ++sequence) {
        granule += samplesPerPage;
        const bool last = file.size() + 4 * 1024 * 1024 >= kLargest;
        file += musicfiles::oggPage(packets, granule, sequence, last ? finalFlags : 0);
        if (last)
            break;
    }
    return file;
}

std::string largestOpus()
{
    const std::string small = opusFile(1);
    const size_t audio = small.rfind("OggS");
    return oggOfPages(small.substr(0, audio), 2,
        std::vector<std::string>(255, musicfiles::bytes({ 0xF8, 0xFF, 0xFE })), 255 * 960);
}

// The tests' Vorbis tone, its audio pages again and again, renumbered.
std::string largestVorbis()
{
    std::ifstream in(fs::path(KALVON_FIXTURES_DIR) / "music" / "tone.ogg", std::ios::binary);
    const std::string tone((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Page {
        size_t at;
        size_t size;
        uint64_t granule;
    };
    std::vector<Page> pages;
    for (size_t at = 0; at + 27 <= tone.size() && tone.compare(at, 4, "OggS") == 0;) {
        size_t size = 27 + uint8_t(tone[at + 26]);
        for (size_t i = 0; i < uint8_t(tone[at + 26]); ++i)
            size += uint8_t(tone[at + 27 + i]);
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i)
            granule = (granule << 8) | uint8_t(tone[at + 6 + size_t(i)]);
        pages.push_back({ at, size, granule });
        at += size;
    }
    size_t firstAudio = 0;
    while (firstAudio < pages.size() && pages[firstAudio].granule == 0)
        ++firstAudio;
    std::string file = tone.substr(0, pages[firstAudio].at);
    const uint64_t length = pages.back().granule;
    uint32_t sequence = uint32_t(firstAudio);
    for (uint64_t round = 0; file.size() + 2 * tone.size() < kLargest; ++round) {
        const bool lastRound = file.size() + 3 * tone.size() >= kLargest;
        for (size_t i = firstAudio; i < pages.size(); ++i) {
            std::string page = tone.substr(pages[i].at, pages[i].size);
            const uint64_t granule = pages[i].granule + round * length;
            page[5] = char(uint8_t(page[5]) & ~4);
            if (lastRound && i + 1 == pages.size())
                page[5] = char(uint8_t(page[5]) | 4);
            for (int b = 0; b < 8; ++b)
                page[6 + size_t(b)] = char((granule >> (8 * b)) & 0xFF);
            modulefiles::putLittleEndian(page, 18, sequence++, 4);
            modulefiles::putLittleEndian(page, 22, 0, 4);
            modulefiles::putLittleEndian(page, 22, musicfiles::crc(page, 32, 0x04C11DB7), 4);
            file += page;
        }
        if (lastRound)
            break;
    }
    return file;
}

// Samples stored once up to the largest size: 17 of 15.79 million 8-bit frames.
ModuleShape largestStoredOnce()
{
    return samplesStoredOnce(17, 15790000);
}

struct Music {
    const char* name; // the file's name; its extension chooses the reader
    std::function<std::string()> make;
};

const Music kMusic[] = {
    { "wave.wav", largestWave },
    { "aiff.aiff", largestAiff },
    { "mp3.mp3", [] { return mp3File(int((kLargest - 10) / 417)); } },
    { "flac.flac", largestFlac },
    { "vorbis.ogg", largestVorbis },
    { "opus.opus", largestOpus },
    { "midi.mid", [] { return longMidiSong(4 * 1024 * 1024 - 32); } },
    { "mod.mod", [] { return modModule(withPatterns(samplesStoredOnce(31, 0x1FFFE), 128, 64, 32)); } },
    { "module.it", [] { return itModule(largestStoredOnce()); } },
    { "module.s3m", [] { return s3mModule(largestStoredOnce()); } },
    { "module.xm",
        [] {
            ModuleShape shape = largestStoredOnce();
            shape.samplesPerInstrument = 4;
            return xmModule(shape);
        } },
    // 17 samples stored once and 16 more headers naming the first: just under the bound.
    { "nearbound.it",
        [] {
            ModuleShape shape = largestStoredOnce();
            for (int i = 0; i < 16; ++i)
                shape.samples.push_back(shape.samples.front());
            return itModule(shape);
        } },
};

// The probe's output for `file`.
std::string probe(const fs::path& file)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const std::string beep = (scratch() / "beep.wav").string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::close(pipe[0]);
        ::close(pipe[1]);
        ::execl(KALVON_AUDIO_PROBE, KALVON_AUDIO_PROBE, "music", file.c_str(), beep.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipe[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return output;
}

void BM_LargestMusic(benchmark::State& state, const Music& music)
{
    const fs::path file = scratch() / music.name;
    size_t size = 0;
    {
        const std::string bytes = music.make();
        size = bytes.size();
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string output;
    for (auto _ : state)
        output = probe(file);
    uint64_t residentKib = 0;
    uint64_t addressSpaceKib = 0;
    if (const size_t at = output.find("memory: "); at != std::string::npos)
        std::istringstream(output.substr(at + 8)) >> residentKib >> addressSpaceKib;
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["file_mib"] = double(size) / kMiB;
    state.counters["peak_resident_mib"] = double(residentKib) / 1024;
    state.counters["peak_address_space_mib"] = double(addressSpaceKib) / 1024;
    state.counters["played"] = output.find("music playing\n") != std::string::npos ? 1 : 0;
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::ofstream(scratch() / "beep.wav", std::ios::binary) << waveFile(squareWave(4410, 100, 8000));
    for (const Music& music : kMusic) {
        benchmark::RegisterBenchmark(("BM_LargestMusic/" + std::string(music.name)).c_str(),
            [&music](benchmark::State& state) { BM_LargestMusic(state, music); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(scratch(), ignored);
    return 0;
}
