/*
 * Encodes and decodes the audio messages generically: each message's fields() tuple is walked with
 * putField or takeField overloads chosen by field type, and the one-byte code picks the message
 * type among the variant's alternatives. A body must hold exactly the fields, and valid() must
 * accept them. FrameReader splits buffered stream bytes at each 4-byte length and stops for good
 * at a frame too long or one that does not decode.
 */
#include "audio/wire/audiomessages.h"

#include "common/bytereader.h"
#include "common/music/soundlibrary.h"

#include <type_traits>

namespace kalvon::audiowire {

namespace {

// The longest music is played a thousand times at most; -1 plays it for ever.
constexpr int32_t kMaxLoops = 1000;

bool isHandle(int32_t handle)
{
    // 0 and negatives are never handles; 0 stands for no music in SdlSoundLibrary.
    return handle > 0;
}

// A file's path: not empty, no NUL (the system would cut the name there), not too long.
bool isPath(BytesView file)
{
    return !file.empty() && file.size() <= kMaxTextBytes && file.find('\0') == BytesView::npos;
}

void put(Bytes& out, uint64_t value, int bytes)
{
    // Least significant byte first: put(out, 0x0102, 2) appends 0x02 then 0x01.
    for (int i = 0; i < bytes; ++i)
        out += byteChar(int((value >> (8 * i)) & 0xFF));
}

void putField(Bytes& out, int32_t value)
{
    // A signed value travels as its two's-complement bits: -1 becomes FF FF FF FF.
    put(out, uint32_t(value), 4);
}
void putField(Bytes& out, uint32_t value)
{
    put(out, value, 4);
}
void putField(Bytes& out, int64_t value)
{
    put(out, uint64_t(value), 8);
}
void putField(Bytes& out, bool value)
{
    out += value ? '\x01' : '\x00';
}
void putField(Bytes& out, const Bytes& text)
{
    // A longer text is cut, so the length written never exceeds kMaxTextBytes and the decoder on
    // the other side accepts it.
    const BytesView kept = BytesView(text).substr(0, kMaxTextBytes);
    put(out, kept.size(), 4);
    out += kept;
}

bool takeField(ByteReader& in, uint32_t& value)
{
    value = in.littleEndian(4);
    return in.ok();
}
bool takeField(ByteReader& in, int32_t& value)
{
    uint32_t raw = 0;
    const bool taken = takeField(in, raw);
    value = int32_t(raw);
    return taken;
}
bool takeField(ByteReader& in, int64_t& value)
{
    uint32_t low = 0;
    uint32_t high = 0;
    const bool taken = takeField(in, low) && takeField(in, high);
    value = int64_t(uint64_t(high) << 32 | low);
    return taken;
}
bool takeField(ByteReader& in, bool& value)
{
    const uint8_t read = in.byte();
    value = read == 1;
    // A byte other than 0 or 1 fails the frame rather than reading as true.
    return in.ok() && read <= 1;
}
bool takeField(ByteReader& in, Bytes& text)
{
    uint32_t length = 0;
    // A length over kMaxTextBytes fails before any bytes are taken.
    if (!takeField(in, length) || length > kMaxTextBytes)
        return false;
    text = Bytes(in.take(length));
    return in.ok();
}

template <typename Variant> Bytes encodeFrame(const Variant& message)
{
    Bytes body;
    std::visit(
        [&body](const auto& m) {
            // The code byte goes first, then each field in fields() order, which the comma fold
            // keeps.
            body += m.code;
            std::apply([&body](const auto&... field) { (putField(body, field), ...); }, m.fields());
        },
        message);
    Bytes frame;
    // The length counts the body only, not its own 4 bytes.
    put(frame, body.size(), 4);
    return frame + body;
}

// The message of type M in `in`, which must hold its fields and nothing more.
template <typename M> std::optional<M> decodeAs(ByteReader& in)
{
    M message;
    const bool read
        = std::apply([&in](auto&... field) { return (takeField(in, field) && ...); }, message.fields());
    // Bytes left after the last field fail the frame, as does a value out of range.
    if (!read || !in.atEnd() || !message.valid())
        return std::nullopt;
    return message;
}

template <typename Variant, size_t I = 0> std::optional<Variant> decodeByCode(char code, ByteReader& in)
{
    // Past the last alternative: no message has this code.
    if constexpr (I == std::variant_size_v<Variant>) {
        return std::nullopt;
    } else {
        using M = std::variant_alternative_t<I, Variant>;
        if (code != M::code)
            return decodeByCode<Variant, I + 1>(code, in);
        // Made in place: a variant built first and moved into the optional reads, to GCC 12 at
        // -O1 with the sanitizers, as a union that may be uninitialised (a false warning).
        if (std::optional<M> message = decodeAs<M>(in))
            return std::optional<Variant>(std::in_place, std::in_place_type<M>, std::move(*message));
        return std::nullopt;
    }
}

template <typename Variant> std::optional<Variant> decodeBody(BytesView body)
{
    ByteReader in(body);
    // When no code byte can be read, nothing decodes.
    const uint8_t code = in.byte();
    if (!in.ok())
        return std::nullopt;
    return decodeByCode<Variant>(char(code), in);
}

template <typename Message> std::optional<Message> decodeMessage(BytesView body)
{
    if constexpr (std::is_same_v<Message, ToAudio>)
        return decodeToAudio(body);
    else
        return decodeFromAudio(body);
}

} // namespace

bool OpenDevice::valid() const
{
    return frequency >= 8000 && frequency <= 192000 && mixerChannels >= 1 && mixerChannels <= 64;
}

bool LoadMusic::valid() const
{
    return isHandle(handle) && isPath(name);
}

bool PlayMusic::valid() const
{
    // 0, other negative counts and more than 1000 loops are refused.
    return isHandle(handle) && (loops == -1 || (loops >= 1 && loops <= kMaxLoops));
}

bool PauseMusic::valid() const
{
    return isHandle(handle);
}

bool StopMusic::valid() const
{
    return isHandle(handle);
}

bool FreeMusic::valid() const
{
    return isHandle(handle);
}

bool PlayEffect::valid() const
{
    return isPath(file);
}

bool MusicChecked::valid() const
{
    return isHandle(handle);
}

bool MusicLoaded::valid() const
{
    return isHandle(handle);
}

bool MusicFailed::valid() const
{
    // The error must be a known SoundError, and None is not a failure.
    return isHandle(handle) && isSoundError(error) && error != int32_t(SoundError::None);
}

bool MusicEnded::valid() const
{
    return isHandle(handle);
}

bool MusicMixed::valid() const
{
    return isHandle(handle);
}

bool FellBehind::valid() const
{
    return isHandle(handle) && milliseconds >= 0;
}

Bytes encode(const ToAudio& message)
{
    return encodeFrame(message);
}

Bytes encode(const Request& message)
{
    return encodeFrame(message);
}

Bytes encode(const FromAudio& message)
{
    return encodeFrame(message);
}

namespace {

char fieldLetter(const int32_t*)
{
    return 'i';
}
char fieldLetter(const uint32_t*)
{
    return 'u';
}
char fieldLetter(const int64_t*)
{
    return 'q';
}
char fieldLetter(const bool*)
{
    return 'b';
}
char fieldLetter(const Bytes*)
{
    return 't';
}

template <typename... Messages> std::string fingerprintOf(const std::variant<Messages...>*)
{
    std::string text;
    const auto add = [&text](const auto& message) {
        if (!text.empty())
            text += ' ';
        text += message.code;
        text += ':';
        // fieldLetter is overloaded on the field's pointer type, so each field adds one letter.
        std::apply([&text](const auto&... field) { ((text += fieldLetter(&field)), ...); }, message.fields());
    };
    (add(Messages{}), ...);
    return text;
}

} // namespace

std::string fingerprint()
{
    return fingerprintOf(static_cast<const ToAudio*>(nullptr)) + " | "
        + fingerprintOf(static_cast<const FromAudio*>(nullptr));
}

std::optional<ToAudio> decodeToAudio(BytesView body)
{
    return decodeBody<ToAudio>(body);
}

std::optional<FromAudio> decodeFromAudio(BytesView body)
{
    return decodeBody<FromAudio>(body);
}

template <typename Message> void FrameReader<Message>::feed(BytesView bytes)
{
    if (m_broken)
        return;
    // What was taken is dropped before the buffer grows, so it holds at most one frame and a piece.
    if (m_at > 0) {
        // Taken bytes are dropped only here, so next() just advances m_at.
        m_buffer.erase(0, m_at);
        m_at = 0;
    }
    m_buffer += bytes;
}

template <typename Message> std::optional<Message> FrameReader<Message>::next()
{
    if (m_broken)
        return std::nullopt;
    ByteReader in(BytesView(m_buffer).substr(m_at));
    // The length is peeked at without being taken; too few bytes for it means waiting for more.
    const uint32_t length = in.littleEndianAt(0, 4);
    if (!in.ok())
        return std::nullopt;
    // Checked before waiting for the body, so a huge claimed length breaks the stream at once
    // instead of being buffered.
    if (length > kMaxFrameBytes) {
        m_broken = true;
        return std::nullopt;
    }
    const std::string_view body = in.spanAt(4, length);
    // A partial body is not an error: nothing is returned and m_at stays put for the next feed.
    if (!in.ok())
        return std::nullopt;
    std::optional<Message> message = decodeMessage<Message>(body);
    if (!message) {
        m_broken = true;
        return std::nullopt;
    }
    // Only a decoded frame advances m_at, past its 4-byte length and body: a 9-byte body moves it
    // by 13.
    m_at += 4 + body.size();
    return message;
}

// Instantiated here for both directions, matching the extern declarations, since the members are
// defined only in this file.
template class FrameReader<ToAudio>;
template class FrameReader<FromAudio>;

} // namespace kalvon::audiowire
