// What a module asks the module reader to allocate: any bytes are judged without a fault of
// their own, in time bounded by their size. A module given a reader bears that reader's
// signature and is not packed; its estimate is at least the reader's own bookkeeping and at
// most what the reader can allocate at all (7,648 samples of its longest, 256 patterns of 256
// rows of 64 channels, 239 instruments, plug-in data and its bookkeeping within 32 times the
// file). The checks give the module reader nothing that has no estimate or whose estimate
// passes the bound.

#include "common/music/audiofile.h"
#include "common/music/modulefootprint.h"
#include "harness/fuzzcheck.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace kalvon;

namespace {

constexpr uint64_t kLongestSampleBytes = (16000000 + 6) * 4 + 39 + 4096;
constexpr uint64_t kMostAReaderAllocates
    = 239 * 32 * kLongestSampleBytes + 256 * (256 * 64 * 6 + 4096) + 239 * (632 + 4096) + 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ModuleFootprint footprint = moduleFootprint(bytes);
    FUZZ_CHECK(!bytes.starts_with("PP20") || footprint.reader == ModuleReader::None);
    FUZZ_CHECK(!bytes.starts_with("ziRCONia") || footprint.reader == ModuleReader::None);
    switch (footprint.reader) {
    case ModuleReader::None: FUZZ_CHECK(footprint.bytes == 0); break;
    case ModuleReader::Xm: FUZZ_CHECK(bytes.starts_with("Extended Module:")); break;
    case ModuleReader::S3m: FUZZ_CHECK(bytes.substr(44, 4) == "SCRM"); break;
    case ModuleReader::It: FUZZ_CHECK(bytes.starts_with("IMPM")); break;
    case ModuleReader::Mod: break;
    }
    if (footprint.reader != ModuleReader::None) {
        FUZZ_CHECK(footprint.bytes >= 1024 * 1024);
        FUZZ_CHECK(footprint.bytes <= kMostAReaderAllocates + 32 * size);
    }
    FUZZ_CHECK(moduleFootprint(bytes).bytes == footprint.bytes);

    const std::variant<MusicFile, MusicFailure> checked = checkMusic(MusicKind::Module, std::string(bytes));
    if (const MusicFile* file = std::get_if<MusicFile>(&checked); file && file->kind == MusicKind::Module) {
        FUZZ_CHECK(footprint.reader != ModuleReader::None);
        FUZZ_CHECK(footprint.bytes <= kMaxModuleFootprintBytes);
    }
    return 0;
}
