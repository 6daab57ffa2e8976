// Crafted tracker modules through the audio program's real music path (the probe child program,
// given the address space the audio program allows itself and one more GiB, so that a module
// let through by mistake shows as a peak past the bound rather than as a machine out of memory):
// sample headers that share one block or state lengths the file does not hold, compressed
// samples, a position that wraps to read one instrument again, huge pattern counts, each asking
// for more than a module may or just under it, and legal large modules. Each is refused with
// the box's too-large reason or plays; the child's peak resident size is recorded, and its
// address space stays within the bound the README gives.

#include "common/music/audiofile.h"
#include "common/music/modulefootprint.h"
#include "support/audioprobes.h"
#include "support/modulefiles.h"
#include "support/musicfiles.h"
#include "support/scratchfolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

constexpr uint32_t kMaxFrames = 16000000; // the module reader's longest sample

struct Crafted {
    std::string name; // its extension chooses the reader
    std::string bytes;
    bool refused = false;
};

// As many 16-million-frame headers naming one block as fit in the bound, or one more.
int fitting()
{
    return int((kMaxModuleFootprintBytes - 2 * 1024 * 1024) / kMaxFrames);
}

std::vector<Crafted> itModules()
{
    return {
        // The file of the report: 239 headers, one block of 32 MB.
        { "shared239.it", itModule(samplesSharingOneBlock(239, 32000000, 32000000)), true },
        { "sharedunder.it", itModule(samplesSharingOneBlock(fitting(), kMaxFrames, kMaxFrames)), false },
        { "sharedover.it", itModule(samplesSharingOneBlock(fitting() + 1, kMaxFrames, kMaxFrames)), true },
        { "nodata.it", itModule(samplesSharingOneBlock(239, kMaxFrames, 1000, k16BitStereo)), true },
        { "compressed.it", itModule(samplesSharingOneBlock(239, kMaxFrames, 40000000, k16BitCompressed)),
            true },
        { "patterns.it", itModule(withPatterns(samplesStoredOnce(1, 1000), 240, 256, 64)), false },
        { "large.it", itModule(samplesStoredOnce(8, 8000000)), false },
    };
}

std::vector<Crafted> otherModules()
{
    ModuleShape instruments = samplesStoredOnce(64, 256 * 1024, k16BitStereo);
    instruments.samplesPerInstrument = 16;
    for (ModuleSample& sample : instruments.samples)
        sample.length *= 4; // XM states bytes
    return {
        { "shared239.s3m", s3mModule(samplesSharingOneBlock(239, kMaxFrames, kMaxFrames + 239 * 16, {}, 16)),
            true },
        { "patterns.s3m", s3mModule(withPatterns(samplesStoredOnce(1, 1000), 240, 64, 32)), false },
        { "reread239.xm", xmRereadingModule(239), true },
        { "rereadunder.xm", xmRereadingModule(fitting()), false },
        { "instruments.xm", xmModule(instruments), false },
        { "patterns.xm", xmModule(withPatterns(samplesStoredOnce(1, 1000), 256, 256, 64)), false },
        { "large.mod", modModule(withPatterns(samplesStoredOnce(31, 0x1FFFE), 128, 64, 32)), false },
    };
}

struct Table {
    const char* name;
    std::vector<Crafted> (*modules)();
};

void PrintTo(const Table& table, std::ostream* out)
{
    *out << table.name;
}

class ModuleMemory : public ::testing::TestWithParam<Table> { };

bool has(const std::string& output, const std::string& text)
{
    return output.find(text) != std::string::npos;
}

} // namespace

TEST_P(ModuleMemory, CraftedModulesAreRefusedOrPlayWithinTheAddressSpaceBound)
{
    ScratchFolder folder;
    const std::vector<Crafted> modules = GetParam().modules();
    ProbeOptions options;
    options.atOnce = 3; // modules of up to 0.6 GB each
    options.boundMs = 300000;
    options.addressSpace = kMaxAudioAddressSpaceBytes + (uint64_t(1) << 30);
    const std::vector<ProbeRun> runs = runProbes(
        "music", modules, folder, folder.write("beep.wav", waveFile(squareWave(4410, 100, 8000))), options);
    for (size_t i = 0; i < modules.size(); ++i) {
        const Crafted& module = modules[i];
        const std::string& output = runs[i].output;
        SCOPED_TRACE(module.name + " (" + std::to_string(module.bytes.size()) + " bytes):\n" + output);
        ASSERT_TRUE(runs[i].ended) << "the program hung or crashed";
        uint64_t residentKib = 0;
        uint64_t addressSpaceKib = 0;
        std::istringstream(output.substr(output.find("memory: ") + 8)) >> residentKib >> addressSpaceKib;
        ASSERT_NE(addressSpaceKib, 0u) << "no memory line";
        RecordProperty(module.name + "_peak_resident_mib", std::to_string(residentKib / 1024));
        std::printf("%-18s %-8s peak resident %5llu MiB, address space %5llu MiB\n", module.name.c_str(),
            module.refused ? "refused" : "plays", static_cast<unsigned long long>(residentKib / 1024),
            static_cast<unsigned long long>(addressSpaceKib / 1024));
        EXPECT_LE(addressSpaceKib * 1024, kMaxAudioAddressSpaceBytes);
        EXPECT_TRUE(has(output, "beep playing\n")) << "the next effect sounds";
        if (module.refused) {
            // The reason the game's box gives ("Error while opening music file! ... Error: ").
            EXPECT_TRUE(has(output, "refused: Not enough memory \n"));
            EXPECT_TRUE(has(output, "no music\n"));
        } else {
            EXPECT_TRUE(has(output, "music playing\n"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ModuleMemory,
    ::testing::Values(Table{ "It", itModules }, Table{ "S3mXmMod", otherModules }),
    [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });
