// What a module asks the mixer's module reader to allocate, against the reader's own
// arithmetic: each sample at the length its header states, wherever its data is and however
// many headers name it, patterns at their rows, and the module refused past the bound; a
// module another of the mixer's readers would take, or one packed, is not one we play.

#include "common/music/audiofile.h"
#include "common/music/modulefootprint.h"
#include "support/modulefiles.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint32_t kMaxFrames = 16000000; // the reader's longest sample

} // namespace

TEST(ModuleFootprint, CountsWhatEachHeaderAsksTheReaderFor)
{
    // `allocated` is what the reader allocates (each sample's frames times its bytes a frame,
    // each pattern's rows times its channels times six), as measured through the audio
    // program; the estimate may add no more than the reader's bookkeeping.
    const struct {
        const char* what;
        std::string module;
        ModuleReader reader;
        uint64_t allocated;
    } cases[] = {
        { "IT: 20 headers naming one block of 16 MB",
            itModule(samplesSharingOneBlock(20, kMaxFrames, kMaxFrames)), ModuleReader::It,
            20 * uint64_t(kMaxFrames) },
        { "IT: 20 headers of 16 million 16-bit stereo frames, with no data",
            itModule(samplesSharingOneBlock(20, kMaxFrames, 1000, k16BitStereo)), ModuleReader::It,
            20 * uint64_t(kMaxFrames) * 4 },
        { "IT: lengths past the reader's longest count as its longest",
            itModule(samplesSharingOneBlock(3, 0xFFFFFFFF, 1000)), ModuleReader::It,
            3 * uint64_t(kMaxFrames) },
        { "IT: 20 compressed 16-bit samples decoded from one block",
            itModule(samplesSharingOneBlock(20, kMaxFrames, 40000000, k16BitCompressed)), ModuleReader::It,
            20 * uint64_t(kMaxFrames) * 2 },
        { "IT: 240 patterns of 256 rows of 64 channels",
            itModule(withPatterns(samplesStoredOnce(1, 1000), 240, 256, 64)), ModuleReader::It,
            240 * 256 * 64 * 6 + 1000 },
        { "S3M: 20 headers 16 bytes apart in one block",
            s3mModule(samplesSharingOneBlock(20, kMaxFrames, kMaxFrames + 320, {}, 16)), ModuleReader::S3m,
            20 * uint64_t(kMaxFrames) },
        { "S3M: 16-bit lengths with no data",
            s3mModule(samplesSharingOneBlock(20, kMaxFrames, 16000, { 0, true }, 16)), ModuleReader::S3m,
            20 * uint64_t(kMaxFrames) * 2 },
        { "S3M: 240 patterns of 32 channels",
            s3mModule(withPatterns(samplesStoredOnce(1, 1000), 240, 64, 32)), ModuleReader::S3m,
            240 * 64 * 32 * 6 + 1000 },
        { "XM: one instrument read again 20 times by a length that wraps the position", xmRereadingModule(20),
            ModuleReader::Xm, 20 * uint64_t(kMaxFrames) },
        { "XM: instruments of 16 samples, 16-bit stereo", xmModule([] {
             ModuleShape shape = samplesStoredOnce(20, 8000000, k16BitStereo);
             shape.samplesPerInstrument = 16;
             return shape;
         }()),
            ModuleReader::Xm, 20 * uint64_t(8000000) },
        { "XM: 256 patterns of 256 rows of 64 channels",
            xmModule(withPatterns(samplesStoredOnce(1, 1000), 256, 256, 64)), ModuleReader::Xm,
            240 * 256 * 64 * 6 + 1000 },
        { "MOD: 31 samples of 128 KiB, 128 patterns of 32 channels",
            modModule(withPatterns(samplesStoredOnce(31, 0x1FFFE), 128, 64, 32)), ModuleReader::Mod,
            31 * 0x1FFFE + 128 * 64 * 32 * 6 },
    };
    for (const auto& c : cases) {
        const ModuleFootprint footprint = moduleFootprint(c.module);
        EXPECT_EQ(footprint.reader, c.reader) << c.what;
        EXPECT_GE(footprint.bytes, c.allocated) << c.what;
        EXPECT_LE(footprint.bytes, c.allocated + 4 * kMiB) << c.what;
    }
}

TEST(ModuleFootprint, RefusesWhatAsksForMoreThanTheLargestModuleStores)
{
    // The module of 32 MB whose 239 sample headers name its one block made the audio program
    // hold 4 GB (each sample read at the reader's longest, 16 million frames); a block of that
    // length named by as many headers as fit in the bound plays.
    const uint32_t block = 32000000;
    const int fitting = int((kMaxModuleFootprintBytes - 2 * kMiB) / kMaxFrames);
    const struct {
        const char* what;
        std::string module;
        bool refused;
    } cases[] = {
        { "IT: 239 headers, one block of 32 MB", itModule(samplesSharingOneBlock(239, block, block)), true },
        { "IT: as many as fit", itModule(samplesSharingOneBlock(fitting, kMaxFrames, kMaxFrames)), false },
        { "IT: one header more", itModule(samplesSharingOneBlock(fitting + 1, kMaxFrames, kMaxFrames)),
            true },
        { "IT: 239 headers of 16-bit stereo with no data",
            itModule(samplesSharingOneBlock(239, kMaxFrames, 1000, k16BitStereo)), true },
        { "IT: 239 compressed samples",
            itModule(samplesSharingOneBlock(239, kMaxFrames, 40000000, k16BitCompressed)), true },
        { "S3M: 239 headers, one block",
            s3mModule(samplesSharingOneBlock(239, block, block + 239 * 16, {}, 16)), true },
        { "S3M: as many as fit",
            s3mModule(samplesSharingOneBlock(fitting, kMaxFrames, kMaxFrames + 239 * 16, {}, 16)), false },
        { "XM: one instrument read 239 times", xmRereadingModule(239), true },
        { "XM: read as many times as fit", xmRereadingModule(fitting), false },
    };
    for (const auto& c : cases) {
        const auto checked = checkMusic(MusicKind::Module, c.module);
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<MusicFailure>(checked)) << c.what;
            EXPECT_EQ(std::get<MusicFailure>(checked), MusicFailure::TooLarge) << c.what;
        } else {
            ASSERT_TRUE(std::holds_alternative<MusicFile>(checked)) << c.what;
            EXPECT_EQ(std::get<MusicFile>(checked).kind, MusicKind::Module) << c.what;
        }
    }
}

TEST(ModuleFootprint, TheLargestModulesOfEachFormatPlay)
{
    // Samples stored once up to the largest music file: the reader needs about the file's size.
    const uint32_t frames = uint32_t((kMaxMusicBytes - 64 * 1024) / 16 / 4);
    const ModuleShape shape = samplesStoredOnce(16, frames, k16BitStereo);
    ModuleShape xm = samplesStoredOnce(16, frames * 4, k16BitStereo);
    xm.samplesPerInstrument = 4;
    const std::function<std::string()> modules[]
        = { [&] { return itModule(shape); }, [&] { return s3mModule(shape); }, [&] { return xmModule(xm); } };
    for (const auto& make : modules) {
        const std::string module = make();
        ASSERT_LE(module.size(), kMaxMusicBytes);
        const ModuleFootprint footprint = moduleFootprint(module);
        EXPECT_NE(footprint.reader, ModuleReader::None) << module.substr(0, 17);
        EXPECT_GE(footprint.bytes, module.size() - 64 * 1024) << module.substr(0, 17);
        EXPECT_LE(footprint.bytes, kMaxModuleFootprintBytes) << module.substr(0, 17);
    }
}

TEST(ModuleFootprint, GoesToTheReaderTheMixerTriesFirst)
{
    const std::string mod = modFile();
    const auto startingWith = [](std::string module, std::string_view start, size_t at = 0) {
        return module.replace(at, start.size(), start);
    };
    // The XM header's name where the S3M reader reads its counts: none.
    std::string xmAndS3m = musicfiles::patched(startingWith(xmFile(), "SCRM", 44), 36, 0, 2);
    std::string brokenXmAndS3m = musicfiles::patched(xmAndS3m, 68, 0, 2); // no channels
    const struct {
        const char* what;
        std::string module;
        ModuleReader reader;
    } cases[] = {
        { "MOD", mod, ModuleReader::Mod },
        { "XM", xmFile(), ModuleReader::Xm },
        { "S3M", s3mFile(), ModuleReader::S3m },
        { "IT", itFile(), ModuleReader::It },
        { "XM before S3M", xmAndS3m, ModuleReader::Xm },
        { "S3M when the XM reader refuses it", brokenXmAndS3m, ModuleReader::S3m },
        // The MOD reader also reads old modules of 15 samples and no signature.
        { "IT of no samples", musicfiles::patched(itFile(), 36, 0, 2), ModuleReader::Mod },
        // Packed files are unpacked into something unchecked.
        { "PowerPacker", startingWith(mod, "PP20"), ModuleReader::None },
        { "MMCMP", startingWith(s3mFile(), "ziRCONia"), ModuleReader::None },
        // Readers tried before MOD.
        { "a wave file", startingWith(mod, "RIFF"), ModuleReader::None },
        { "MED", startingWith(mod, "MMD1"), ModuleReader::None },
        { "MTM", startingWith(mod, "MTM"), ModuleReader::None },
        { "669", startingWith(startingWith(mod, "if"), std::string("\x04\x02\x00", 3), 110),
            ModuleReader::None },
        { "a title that starts as 669's signature", startingWith(mod, "if only"), ModuleReader::Mod },
        { "Unreal package", startingWith(mod, "\xC1\x83\x2A\x9E"), ModuleReader::None },
        { "PTM", startingWith(mod, "PTMF", 44), ModuleReader::None },
        { "STM", startingWith(mod, std::string("!Scream!\x1A\x02", 10), 20), ModuleReader::None },
        { "ABC text", startingWith(mod, "X:1\nT:kalvon\nK:C\n"), ModuleReader::None },
        { "a text title with no key line", startingWith(mod, "kalvon theme\n% tune"), ModuleReader::Mod },
    };
    for (const auto& c : cases)
        EXPECT_EQ(moduleFootprint(c.module).reader, c.reader) << c.what;
    EXPECT_EQ(std::get<MusicFailure>(checkMusic(MusicKind::Module, startingWith(mod, "MTM"))),
        MusicFailure::Damaged);
}

TEST(ModuleFootprint, RefusesWhatItsReaderWouldReadPastTheEnd)
{
    // An S3M file whose offset table runs past its end, and an XM file whose sample's length
    // wraps the reader's position to just below 4 GiB, where the next instrument is read.
    std::string s3m = musicfiles::patched(s3mFile(), 34, 200, 2);
    std::string xm = xmRereadingModule(2);
    const uint32_t instrument = 60 + 276 + 9 + 64 * 4 + 2;
    const uint32_t data = instrument + 29 + 234 + 40;
    xm = musicfiles::patched(xm, instrument + 29 + 234, uint32_t(0) - 10 - data, 4);
    for (const std::string& module : { s3m, xm })
        EXPECT_EQ(moduleFootprint(module).reader, ModuleReader::None);
}
