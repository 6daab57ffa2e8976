#pragma once
// What the game (or the editor) and its audio program say to each other over their socket: one
// struct per message, each way, encoded and decoded here and nowhere else. A message travels as
// a frame: its length (4 bytes, little-endian), its code (1 byte) and its fields in order, each
// integer 4 or 8 bytes little-endian, a flag one byte of 0 or 1, a text its length (4 bytes)
// and its bytes. Decoding checks every length against what is left and every value against its
// range; a frame longer than kMaxFrameBytes, or one that does not decode, breaks the stream,
// since nothing after it can be trusted to start where a frame starts. The audio program's
// replies are as untrusted as any file: a crashed or hostile one must not harm the game.

#include "common/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace kalvon::audiowire {

// The number of the protocol below: raised with every change to a message, its code or its
// fields, so that a program of another build is known by its hello. The messages' fingerprint
// (fingerprint(), below) is pinned beside it in the tests, so a change without a new number fails.
inline constexpr uint32_t kProtocol = 2;

// The longest frame either side sends (a file name is at most 4 KiB).
inline constexpr size_t kMaxFrameBytes = 16384;
inline constexpr size_t kMaxTextBytes = 4096;

// --- to the audio program ---

// Opens the audio device at this rate with this many mixer channels.
struct OpenDevice {
    static constexpr char code = 'O';
    int32_t frequency = 44100;
    int32_t mixerChannels = 8;
    auto fields() { return std::tie(frequency, mixerChannels); }
    auto fields() const { return std::tie(frequency, mixerChannels); }
    bool valid() const;
    bool operator==(const OpenDevice&) const = default;
};

// Loads a music file under a handle the sender chose. The file travels open, with the frame's
// bytes (its descriptor, SCM_RIGHTS), and is read by the audio program alone; `name` is its
// path, whose extension chooses the reader. It is never sent without its file (Request, below).
struct LoadMusic {
    static constexpr char code = 'L';
    int32_t handle = 0;
    Bytes name;
    auto fields() { return std::tie(handle, name); }
    auto fields() const { return std::tie(handle, name); }
    bool valid() const;
    bool operator==(const LoadMusic&) const = default;
};

// Plays it `loops` times, -1 for ever; it ends the music playing.
struct PlayMusic {
    static constexpr char code = 'P';
    int32_t handle = 0;
    int32_t loops = -1;
    auto fields() { return std::tie(handle, loops); }
    auto fields() const { return std::tie(handle, loops); }
    bool valid() const;
    bool operator==(const PlayMusic&) const = default;
};

struct PauseMusic {
    static constexpr char code = 'Z';
    int32_t handle = 0;
    bool paused = true;
    auto fields() { return std::tie(handle, paused); }
    auto fields() const { return std::tie(handle, paused); }
    bool valid() const;
    bool operator==(const PauseMusic&) const = default;
};

struct StopMusic {
    static constexpr char code = 'S';
    int32_t handle = 0;
    auto fields() { return std::tie(handle); }
    auto fields() const { return std::tie(handle); }
    bool valid() const;
    bool operator==(const StopMusic&) const = default;
};

struct FreeMusic {
    static constexpr char code = 'F';
    int32_t handle = 0;
    auto fields() { return std::tie(handle); }
    auto fields() const { return std::tie(handle); }
    bool valid() const;
    bool operator==(const FreeMusic&) const = default;
};

// Plays a sound effect on the effects channel, cutting the one playing; `serial` comes back in
// EffectMixed.
struct PlayEffect {
    static constexpr char code = 'E';
    uint32_t serial = 0;
    Bytes file;
    auto fields() { return std::tie(serial, file); }
    auto fields() const { return std::tie(serial, file); }
    bool valid() const;
    bool operator==(const PlayEffect&) const = default;
};

// Forgets the effects read before (their files may have changed).
struct ForgetEffects {
    static constexpr char code = 'C';
    auto fields() { return std::tie(); }
    auto fields() const { return std::tie(); }
    bool valid() const { return true; }
    bool operator==(const ForgetEffects&) const = default;
};

// The heartbeat: answered with a Pong of the same serial.
struct Ping {
    static constexpr char code = 'H';
    uint32_t serial = 0;
    auto fields() { return std::tie(serial); }
    auto fields() const { return std::tie(serial); }
    bool valid() const { return true; }
    bool operator==(const Ping&) const = default;
};

// Closes the device and ends the audio program.
struct Quit {
    static constexpr char code = 'Q';
    auto fields() { return std::tie(); }
    auto fields() const { return std::tie(); }
    bool valid() const { return true; }
    bool operator==(const Quit&) const = default;
};

using ToAudio = std::variant<OpenDevice, LoadMusic, PlayMusic, PauseMusic, StopMusic, FreeMusic, PlayEffect,
    ForgetEffects, Ping, Quit>;

// The variant of every message of `Variant` but `Dropped`.
template <typename Variant, typename Dropped> struct VariantWithout;
template <typename... Messages, typename Dropped> struct VariantWithout<std::variant<Messages...>, Dropped> {
    template <typename... Kept> static std::variant<Kept...> of(std::tuple<Kept...>*);
    using Kept = decltype(std::tuple_cat(std::declval<
        std::conditional_t<std::is_same_v<Messages, Dropped>, std::tuple<>, std::tuple<Messages>>>()...));
    using type = decltype(of(static_cast<Kept*>(nullptr)));
};

// The requests that travel without a file: all but LoadMusic. The audio program pairs each
// LoadMusic with the next descriptor it received, so one sent without its file would give every
// later music the wrong file; only AudioHelper::sendMusic sends it, with its file.
using Request = VariantWithout<ToAudio, LoadMusic>::type;

// --- from the audio program ---

// The audio program's first reply, sent before it reads a request: the protocol it speaks.
struct Hello {
    static constexpr char code = 'k';
    uint32_t protocol = kProtocol;
    auto fields() { return std::tie(protocol); }
    auto fields() const { return std::tie(protocol); }
    bool valid() const { return true; }
    bool operator==(const Hello&) const = default;
};

struct DeviceReady {
    static constexpr char code = 'r';
    auto fields() { return std::tie(); }
    auto fields() const { return std::tie(); }
    bool valid() const { return true; }
    bool operator==(const DeviceReady&) const = default;
};

// The device did not open; the library's reason.
struct DeviceFailed {
    static constexpr char code = 'x';
    Bytes reason;
    auto fields() { return std::tie(reason); }
    auto fields() const { return std::tie(reason); }
    bool valid() const { return true; }
    bool operator==(const DeviceFailed&) const = default;
};

// The music's file was read and passed the checks; the mixer loads it next (MusicLoaded or
// MusicFailed follows).
struct MusicChecked {
    static constexpr char code = 'c';
    int32_t handle = 0;
    auto fields() { return std::tie(handle); }
    auto fields() const { return std::tie(handle); }
    bool valid() const;
    bool operator==(const MusicChecked&) const = default;
};

struct MusicLoaded {
    static constexpr char code = 'l';
    int32_t handle = 0;
    auto fields() { return std::tie(handle); }
    auto fields() const { return std::tie(handle); }
    bool valid() const;
    bool operator==(const MusicLoaded&) const = default;
};

// The music did not load or play; `error` is a SoundError other than None.
struct MusicFailed {
    static constexpr char code = 'f';
    int32_t handle = 0;
    int32_t error = 0;
    auto fields() { return std::tie(handle, error); }
    auto fields() const { return std::tie(handle, error); }
    bool valid() const;
    bool operator==(const MusicFailed&) const = default;
};

// The music played to its end.
struct MusicEnded {
    static constexpr char code = 'e';
    int32_t handle = 0;
    auto fields() { return std::tie(handle); }
    auto fields() const { return std::tie(handle); }
    bool valid() const;
    bool operator==(const MusicEnded&) const = default;
};

// Music is mixed too slowly once it falls this far behind real time.
inline constexpr int32_t kFallBehindMs = 1000;

// The music cannot be mixed in time: the mixing is this far behind real time (more than
// kFallBehindMs).
struct FellBehind {
    static constexpr char code = 'b';
    int32_t handle = 0;
    int32_t milliseconds = 0;
    auto fields() { return std::tie(handle, milliseconds); }
    auto fields() const { return std::tie(handle, milliseconds); }
    bool valid() const;
    bool operator==(const FellBehind&) const = default;
};

// The first block holding the effect was mixed, at this time of the monotonic clock.
struct EffectMixed {
    static constexpr char code = 'm';
    uint32_t serial = 0;
    int64_t mixedAtMicroseconds = 0;
    auto fields() { return std::tie(serial, mixedAtMicroseconds); }
    auto fields() const { return std::tie(serial, mixedAtMicroseconds); }
    bool valid() const { return mixedAtMicroseconds >= 0; }
    bool operator==(const EffectMixed&) const = default;
};

// The device mixed its first block: the program does its work (until then, an end is a program
// that cannot run).
struct FirstBlockMixed {
    static constexpr char code = 'w';
    auto fields() { return std::tie(); }
    auto fields() const { return std::tie(); }
    bool valid() const { return true; }
    bool operator==(const FirstBlockMixed&) const = default;
};

// The first block holding the music since it was played last was mixed: it is heard.
struct MusicMixed {
    static constexpr char code = 'a';
    int32_t handle = 0;
    auto fields() { return std::tie(handle); }
    auto fields() const { return std::tie(handle); }
    bool valid() const;
    bool operator==(const MusicMixed&) const = default;
};

struct Pong {
    static constexpr char code = 'h';
    uint32_t serial = 0;
    auto fields() { return std::tie(serial); }
    auto fields() const { return std::tie(serial); }
    bool valid() const { return true; }
    bool operator==(const Pong&) const = default;
};

using FromAudio = std::variant<Hello, DeviceReady, DeviceFailed, FirstBlockMixed, MusicChecked, MusicLoaded,
    MusicFailed, MusicEnded, MusicMixed, FellBehind, EffectMixed, Pong>;

// True when no two messages of the variant share a code: each direction is decoded by its codes.
template <typename... Messages> constexpr bool distinctCodes(const std::variant<Messages...>*)
{
    constexpr char codes[] = { Messages::code... };
    for (size_t i = 0; i < sizeof...(Messages); ++i) {
        for (size_t j = i + 1; j < sizeof...(Messages); ++j) {
            if (codes[i] == codes[j])
                return false;
        }
    }
    return true;
}
static_assert(distinctCodes(static_cast<const ToAudio*>(nullptr)), "two requests share a code");
static_assert(distinctCodes(static_cast<const FromAudio*>(nullptr)), "two replies share a code");

// Every message of both directions by its code and the types of its fields, in order
// ("O:ii L:it ... | k:u ..."; i int32, u uint32, q int64, b flag, t text): what the protocol
// number stands for.
std::string fingerprint();

// The whole frame of a message. A text longer than kMaxTextBytes is cut to it.
Bytes encode(const ToAudio& message);
Bytes encode(const Request& message);
Bytes encode(const FromAudio& message);

// A frame's body (its code and fields, without the length) as a message; nothing when it is
// not one.
std::optional<ToAudio> decodeToAudio(BytesView body);
std::optional<FromAudio> decodeFromAudio(BytesView body);

// The frames of a stream, fed as the bytes arrive in pieces of any size.
template <typename Message> class FrameReader {
public:
    void feed(BytesView bytes);
    // The next whole message; nothing while none is whole, and for good once the stream broke.
    std::optional<Message> next();
    bool broken() const { return m_broken; }
    // Bytes fed and not yet taken.
    size_t pending() const { return m_buffer.size() - m_at; }

private:
    Bytes m_buffer;
    size_t m_at = 0;
    bool m_broken = false;
};

extern template class FrameReader<ToAudio>;
extern template class FrameReader<FromAudio>;

} // namespace kalvon::audiowire
