// The messages between the programs and their audio program, as either end reads a stream of
// them cut into arrivals of any size: every message read is in range, encodes to exactly the
// frame it came from (the decoding is strict, so a frame has one reading), and the stream breaks
// for good at the first frame that cannot be read, whatever follows.
//
// The input: its first byte chooses the direction (even: to the audio program, odd: from it);
// then arrivals, each a length byte and up to that many bytes of the stream.

#include "audio/wire/audiomessages.h"
#include "common/music/soundlibrary.h"
#include "harness/fuzzcheck.h"
#include "harness/fuzzinput.h"

#include <cstdint>

using namespace kalvon;
using namespace kalvon::audiowire;

namespace {

template <typename Message> void readStream(fuzz::FuzzInput& input)
{
    FrameReader<Message> reader;
    Bytes fed;
    size_t taken = 0; // the bytes of the frames read so far
    while (!input.empty()) {
        const BytesView arrival = input.piece();
        fed += arrival;
        reader.feed(arrival);
        while (std::optional<Message> message = reader.next()) {
            std::visit([](const auto& m) { FUZZ_CHECK(m.valid()); }, *message);
            const Bytes frame = encode(*message);
            FUZZ_CHECK_MSG(BytesView(fed).substr(taken, frame.size()) == frame, fuzz::printable(frame));
            taken += frame.size();
        }
        // Until it breaks, every byte fed is in a frame read or waits for the rest of its frame.
        FUZZ_CHECK(reader.broken() || reader.pending() == fed.size() - taken);
    }
    if (reader.broken()) {
        reader.feed(encode(Message{}));
        FUZZ_CHECK(!reader.next());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzInput input(data, size);
    if (input.byte() % 2 == 0)
        readStream<ToAudio>(input);
    else
        readStream<FromAudio>(input);
    return 0;
}
