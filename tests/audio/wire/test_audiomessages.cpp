// Every message between the programs and their audio program: encoded to its exact frame and
// decoded back, the frames each decoder refuses (a length, a flag, a value out of range, bytes
// left over), and a stream read in pieces of any size, which breaks for good at a frame that
// cannot be read.

#include "audio/wire/audiomessages.h"
#include "common/music/soundlibrary.h"
#include "support/musicfiles.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::audiowire;
using kalvon::testing::musicfiles::bytes;

namespace {

// A frame: the body's length, little-endian, then the body.
Bytes frame(const Bytes& body)
{
    // The length takes four bytes, lowest first: a body of 9 bytes gets 9, 0, 0, 0 before it, and
    // one of 0x4001 bytes gets 0x01, 0x40, 0, 0.
    const size_t n = body.size();
    return bytes({ int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF), int(n >> 24) }) + body;
}

// One message and its expected body: encode is checked against the body with its length in front,
// and the decoders against the bare body, since they take a frame without its length.
template <typename Message> struct Golden {
    const char* what;
    Message message;
    Bytes body; // the frame without its length
};

// Requests have upper-case codes. Numbers follow as four bytes, lowest first: 44100 is 0xAC44, so
// 0x44, 0xAC, 0, 0. Loops of -1 become FF FF FF FF, and handle 258 (0x0102) becomes 2, 1, 0, 0. A
// text is its four-byte length, then its bytes. A flag is one byte.
const Golden<ToAudio> kToAudio[] = {
    { "open the device", OpenDevice{ 44100, 8 }, "O" + bytes({ 0x44, 0xAC, 0, 0, 8, 0, 0, 0 }) },
    { "load a music", LoadMusic{ 7, "/m/a.ogg" }, "L" + bytes({ 7, 0, 0, 0, 8, 0, 0, 0 }) + "/m/a.ogg" },
    { "play for ever", PlayMusic{ 7, -1 }, "P" + bytes({ 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF }) },
    { "play once", PlayMusic{ 258, 1 }, "P" + bytes({ 2, 1, 0, 0, 1, 0, 0, 0 }) },
    { "pause", PauseMusic{ 7, true }, "Z" + bytes({ 7, 0, 0, 0, 1 }) },
    { "resume", PauseMusic{ 7, false }, "Z" + bytes({ 7, 0, 0, 0, 0 }) },
    { "stop", StopMusic{ 7 }, "S" + bytes({ 7, 0, 0, 0 }) },
    { "free", FreeMusic{ 7 }, "F" + bytes({ 7, 0, 0, 0 }) },
    { "an effect", PlayEffect{ 0x01020304, "b.wav" }, "E" + bytes({ 4, 3, 2, 1, 5, 0, 0, 0 }) + "b.wav" },
    { "forget the effects", ForgetEffects{}, "C" },
    { "ping", Ping{ 0xFFFFFFFF }, "H" + bytes({ 0xFF, 0xFF, 0xFF, 0xFF }) },
    { "quit", Quit{}, "Q" },
};

// Replies have lower-case codes. The 1500 milliseconds of FellBehind are 0x05DC, so 0xDC, 5, 0, 0.
// EffectMixed's time takes eight bytes, lowest first: 0x0000000100000002 gives 2, 0, 0, 0, 1, 0,
// 0, 0. An empty reason is a zero length with no bytes after it.
const Golden<FromAudio> kFromAudio[] = {
    { "hello", Hello{ 0x01020304 }, "k" + bytes({ 4, 3, 2, 1 }) },
    { "the device opened", DeviceReady{}, "r" },
    { "the device failed", DeviceFailed{ "no dsp" }, "x" + bytes({ 6, 0, 0, 0 }) + "no dsp" },
    { "the device failed without a reason", DeviceFailed{ "" }, "x" + bytes({ 0, 0, 0, 0 }) },
    { "the first block mixed", FirstBlockMixed{}, "w" },
    { "a music checked", MusicChecked{ 7 }, "c" + bytes({ 7, 0, 0, 0 }) },
    { "a music loaded", MusicLoaded{ 7 }, "l" + bytes({ 7, 0, 0, 0 }) },
    { "a music failed", MusicFailed{ 7, 10 }, "f" + bytes({ 7, 0, 0, 0, 10, 0, 0, 0 }) },
    { "a music ended", MusicEnded{ 7 }, "e" + bytes({ 7, 0, 0, 0 }) },
    { "a music mixed", MusicMixed{ 7 }, "a" + bytes({ 7, 0, 0, 0 }) },
    { "a music fell behind", FellBehind{ 7, 1500 }, "b" + bytes({ 7, 0, 0, 0, 0xDC, 5, 0, 0 }) },
    { "an effect mixed", EffectMixed{ 3, 0x0000000100000002 },
        "m" + bytes({ 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0 }) },
    { "pong", Pong{ 9 }, "h" + bytes({ 9, 0, 0, 0 }) },
};

} // namespace

TEST(AudioMessages, EachMessageHasItsFrameBothWays)
{
    for (const auto& g : kToAudio) {
        SCOPED_TRACE(g.what);
        // encode writes the whole frame, length included, while decodeToAudio is given only the
        // body.
        EXPECT_EQ(encode(g.message), frame(g.body));
        EXPECT_EQ(decodeToAudio(g.body), g.message);
        // The request and reply codes do not overlap, so each body is refused by the other
        // direction's decoder.
        EXPECT_EQ(decodeFromAudio(g.body), std::nullopt) << "a request is no reply";
    }
    for (const auto& g : kFromAudio) {
        SCOPED_TRACE(g.what);
        EXPECT_EQ(encode(g.message), frame(g.body));
        EXPECT_EQ(decodeFromAudio(g.body), g.message);
        EXPECT_EQ(decodeToAudio(g.body), std::nullopt) << "a reply is no request";
    }
}

// A request other than LoadMusic encodes the same through either variant; LoadMusic cannot be
// sent as a plain request, only with its file.
static_assert(!std::is_constructible_v<Request, LoadMusic>);
// Request can hold PlayMusic but not LoadMusic, while ToAudio can hold LoadMusic. The next
// assertion adds that Request has exactly one alternative fewer than ToAudio.
static_assert(std::is_constructible_v<Request, PlayMusic> && std::is_constructible_v<ToAudio, LoadMusic>);
static_assert(std::variant_size_v<Request> + 1 == std::variant_size_v<ToAudio>);

TEST(AudioMessages, ARequestEncodesAsTheSameMessage)
{
    for (const auto& g : kToAudio) {
        SCOPED_TRACE(g.what);
        std::visit(
            [&g](const auto& m) {
                // Checked at compile time, so the golden LoadMusic is skipped instead of failing
                // to build. Every other request must give the same frame as its ToAudio golden.
                if constexpr (std::is_constructible_v<Request, decltype(m)>) {
                    EXPECT_EQ(encode(Request(m)), frame(g.body));
                }
            },
            g.message);
    }
}

// The protocol number stands for these messages, their codes and their fields. A line is never
// changed: a change to any message adds a line with a new kProtocol, so that a program of
// another build is told apart by its hello.
TEST(AudioMessages, TheProtocolNumberStandsForTheMessages)
{
    const std::pair<uint32_t, std::string> kProtocols[] = {
        { 1, "O:ii L:it P:ii Z:ib S:i F:i E:ut C: H:u Q: | k:u r: x:t c:i l:i f:ii e:i b:ii m:uq h:u" },
        { 2,
            "O:ii L:it P:ii Z:ib S:i F:i E:ut C: H:u Q: | k:u r: x:t w: c:i l:i f:ii e:i a:i b:ii m:uq h:u" },
    };
    const auto current = std::find_if(std::begin(kProtocols), std::end(kProtocols),
        [](const auto& known) { return known.first == kProtocol; });
    // Raising kProtocol without adding its line here fails at this point, before the fingerprint
    // is compared.
    ASSERT_NE(current, std::end(kProtocols)) << "kProtocol " << kProtocol << " has no line here";
    EXPECT_EQ(fingerprint(), current->second) << "the messages changed: add a line with kProtocol raised";
    // No older line may equal the current one, so two protocol numbers never stand for the same
    // messages.
    for (const auto& earlier : kProtocols) {
        if (earlier.first != kProtocol) {
            EXPECT_NE(earlier.second, current->second) << "protocol " << earlier.first;
        }
    }
}

TEST(AudioMessages, FramesOutOfShapeOrRangeAreRefused)
{
    // Each bad body below changes one thing in an otherwise well-formed request, and handle 7 is
    // the valid part they share.
    const Bytes handle7 = bytes({ 7, 0, 0, 0 });
    // One byte over kMaxTextBytes. Its length of 0x1001 (4097) matches this only if the limit is
    // 4096.
    const Bytes longPath(kMaxTextBytes + 1, 'a');
    const struct {
        const char* what;
        Bytes body;
    } requests[] = {
        { "nothing", "" },
        { "an unknown code", "?" },
        { "a field cut short", "S" + bytes({ 7, 0, 0 }) },
        { "a byte left over", "S" + handle7 + "x" },
        { "handle 0", "S" + bytes({ 0, 0, 0, 0 }) },
        { "a negative handle", "S" + bytes({ 0xFF, 0xFF, 0xFF, 0xFF }) },
        { "a flag of 2", "Z" + handle7 + bytes({ 2 }) },
        { "no loops", "P" + handle7 + bytes({ 0, 0, 0, 0 }) },
        { "-2 loops", "P" + handle7 + bytes({ 0xFE, 0xFF, 0xFF, 0xFF }) },
        { "a rate of 7999 Hz", "O" + bytes({ 0x3F, 0x1F, 0, 0, 8, 0, 0, 0 }) },
        { "a rate of 192001 Hz", "O" + bytes({ 0x01, 0xEE, 0x02, 0, 8, 0, 0, 0 }) },
        { "no mixer channel", "O" + bytes({ 0x44, 0xAC, 0, 0, 0, 0, 0, 0 }) },
        { "65 mixer channels", "O" + bytes({ 0x44, 0xAC, 0, 0, 65, 0, 0, 0 }) },
        { "an empty path", "L" + handle7 + bytes({ 0, 0, 0, 0 }) },
        { "a path with a NUL", "L" + handle7 + bytes({ 3, 0, 0, 0, 'a', 0, 'b' }) },
        { "a path longer than the text limit", "L" + handle7 + bytes({ 1, 0x10, 0, 0 }) + longPath },
        { "a text longer than what follows", "E" + bytes({ 1, 0, 0, 0, 9, 0, 0, 0 }) + "b.wav" },
        { "a text length of 4 GiB", "E" + bytes({ 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF }) + "b.wav" },
    };
    // Each of these decodes to nothing at all, never to a partial message. The rates are 0x1F3F =
    // 7999 and 0x02EE01 = 192001, and the channel counts are 0 and 65, while 44100 Hz and 8
    // channels decode above.
    for (const auto& c : requests)
        EXPECT_EQ(decodeToAudio(c.body), std::nullopt) << c.what;

    const struct {
        const char* what;
        Bytes body;
    } replies[] = {
        { "no error", "f" + handle7 + bytes({ 0, 0, 0, 0 }) },
        { "an error of no text", "f" + handle7 + bytes({ 13, 0, 0, 0 }) },
        { "a negative error", "f" + handle7 + bytes({ 0xFB, 0xFF, 0xFF, 0xFF }) },
        { "a lag below nothing", "b" + handle7 + bytes({ 0xFF, 0xFF, 0xFF, 0xFF }) },
        { "a time before the clock", "m" + bytes({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80 }) },
        { "a pong cut short", "h" + bytes({ 1, 0 }) },
        { "a music mixed of handle 0", "a" + bytes({ 0, 0, 0, 0 }) },
    };
    // Error 0 and error 13 have no text, and a negative error, a negative lag, a time with its top
    // bit set, a short pong and handle 0 are all refused.
    for (const auto& c : replies)
        EXPECT_EQ(decodeFromAudio(c.body), std::nullopt) << c.what;
    // Every error the library tells travels.
    for (const SoundError error : { SoundError::Uninitialized, SoundError::InitFailed, SoundError::PlayFailed,
             SoundError::FileNotFound, SoundError::UnknownFormat, SoundError::LoadFailed,
             SoundError::OutOfMemory, SoundError::MediaPlayerCodec }) {
        // substr(4) drops the length so that the decoder sees the body. Each listed error survives
        // the round trip unchanged.
        const MusicFailed failed{ 7, int32_t(error) };
        EXPECT_EQ(decodeFromAudio(encode(failed).substr(4)), FromAudio(failed)) << int(error);
    }
}

TEST(AudioMessages, TextsLongerThanTheLimitAreCutWhenSent)
{
    const Bytes reason(kMaxTextBytes + 10, 'r');
    // encode cuts the reason to kMaxTextBytes, where it could have failed, and the decoder takes a
    // text of exactly that length.
    const std::optional<FromAudio> decoded = decodeFromAudio(encode(DeviceFailed{ reason }).substr(4));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::get<DeviceFailed>(*decoded).reason, reason.substr(0, kMaxTextBytes));
}

TEST(AudioMessages, AStreamIsReadInPiecesAndBreaksForGoodAtABadFrame)
{
    // Three frames of different lengths. The pieces of 1, 3 and 5 bytes cut through lengths, codes
    // and fields at different points.
    const Bytes stream = encode(Pong{ 1 }) + encode(MusicLoaded{ 2 }) + encode(EffectMixed{ 3, 4 });
    for (size_t piece : { size_t(1), size_t(3), size_t(5), stream.size() }) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        FrameReader<FromAudio> reader;
        std::vector<FromAudio> read;
        // substr clamps the last piece to the bytes that remain.
        for (size_t at = 0; at < stream.size(); at += piece) {
            reader.feed(BytesView(stream).substr(at, piece));
            // One feed may finish no frame or several, so next is drained after each feed.
            while (std::optional<FromAudio> reply = reader.next())
                read.push_back(*reply);
        }
        EXPECT_EQ(read, (std::vector<FromAudio>{ Pong{ 1 }, MusicLoaded{ 2 }, EffectMixed{ 3, 4 } }));
        // No bytes are left buffered once the three frames are read.
        EXPECT_EQ(reader.pending(), 0u);
        EXPECT_FALSE(reader.broken());
    }

    // Per these cases and the wait at the end, a length of 0x4000 (16384) is allowed and 0x4001
    // breaks the stream. A frame whose body fails to decode also breaks it, as does an empty
    // frame.
    const struct {
        const char* what;
        Bytes bad;
    } breaks[] = {
        { "a frame longer than the limit", bytes({ 0x01, 0x40, 0, 0 }) },
        { "a frame that does not decode", frame("h" + bytes({ 1, 0 })) },
        { "an empty frame", frame("") },
    };
    for (const auto& c : breaks) {
        SCOPED_TRACE(c.what);
        FrameReader<FromAudio> reader;
        // The good frame before the bad one is still given. Pong 2 after it is never read,
        // although its bytes are already fed.
        reader.feed(encode(Pong{ 1 }) + c.bad + encode(Pong{ 2 }));
        EXPECT_EQ(reader.next(), FromAudio(Pong{ 1 }));
        EXPECT_EQ(reader.next(), std::nullopt);
        EXPECT_TRUE(reader.broken());
        // Once broken, the reader stays broken: later bytes, even a valid frame, give nothing.
        reader.feed(encode(Pong{ 3 }));
        EXPECT_EQ(reader.next(), std::nullopt) << "nothing after a bad frame is read";
    }
    // A frame of the longest length is waited for, not refused.
    FrameReader<ToAudio> waiting;
    // The length 0x4000 is at the limit, and only one byte of the body has come. next waits for
    // the rest without breaking.
    waiting.feed(bytes({ 0x00, 0x40, 0, 0 }) + "L");
    EXPECT_EQ(waiting.next(), std::nullopt);
    EXPECT_FALSE(waiting.broken());
}
