// A line from a server, as the client decodes it: the decoders of both entry points agree,
// main indices and values are in range and bad elements were skipped, and the message encodes
// to a line that decodes to the same message (and encodes to the same line again).

#include "harness/fuzzcheck.h"
#include "harness/fuzzinput.h"
#include "net/wire/toclient.h"
#include "wirechecks.h"

#include <type_traits>

using namespace kalvon;
using namespace kalvon::wire::toClient;
using fuzz::checkInRange;

namespace {

// Fails, with the index in the message, for any player index below 1, so 0 and negative values are
// both caught.
void checkPlayer(PlayerIndex player)
{
    FUZZ_CHECK_MSG(player.value() >= 1, "player " + std::to_string(player.value()));
}

void checkRanges(const Message& message)
{
    // The generic lambda is instantiated once per alternative; each `if constexpr` branch compiles
    // only for the message types it names, and a type named in no branch passes unchecked.
    std::visit(
        [](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            // Messages whose main index is a player.
            if constexpr (requires { m.player; }
                && !std::is_same_v<M, Welcome> && !std::is_same_v<M, WelcomeRoom>)
                checkPlayer(m.player);
            if constexpr (std::is_same_v<M, Welcome> || std::is_same_v<M, WelcomeRoom>) {
                checkPlayer(m.player);
                // The first holder entry must always be the no-player value, whatever the other
                // entries hold.
                FUZZ_CHECK(m.holders[0] == kNoPlayer);
                // Every holder, the first included, is either the no-player value or a real index
                // of at least 1.
                for (const PlayerIndex holder : m.holders)
                    FUZZ_CHECK(holder == kNoPlayer || holder.value() >= 1);
            } else if constexpr (std::is_same_v<M, YourIndex>) {
                // Unlike checkPlayer, an own index of 0 is accepted here.
                FUZZ_CHECK(m.index.value() >= 0);
            } else if constexpr (std::is_same_v<M, SpotChanged>) {
                checkInRange(m.slot.value(), 0, kPlayingSlots);
            } else if constexpr (std::is_same_v<M, GameSettings>) {
                fuzz::checkHostRules(m.options);
            } else if constexpr (std::is_same_v<M, GameStarted>) {
                // The options are optional; a GameStarted without them passes this branch.
                if (m.options)
                    fuzz::checkHostRules(*m.options);
            } else if constexpr (std::is_same_v<M, FieldRelay>) {
                fuzz::checkChanges(m.changes);
            } else if constexpr (std::is_same_v<M, FullField> || std::is_same_v<M, SwapField>) {
                fuzz::checkField(m.field);
            } else if constexpr (std::is_same_v<M, LinesRelay>) {
                checkPlayer(m.sender);
                // The same range of 1 to 4 lines that the client's LinesToAll is built with.
                FUZZ_CHECK(m.lines >= 1 && m.lines <= 4);
            } else if constexpr (std::is_same_v<M, CommonLevel>) {
                checkInRange(m.level, kMinLevel, kMaxLevel);
            } else if constexpr (std::is_same_v<M, GameOver>) {
                // An empty winners list passes.
                for (const PlayerIndex winner : m.winners)
                    checkPlayer(winner);
            } else if constexpr (std::is_same_v<M, KickVoteStarted>) {
                checkPlayer(m.caller);
                checkPlayer(m.subject);
            } else if constexpr (
                std::is_same_v<M,
                    VoteTally> || std::is_same_v<M, VoteResult> || std::is_same_v<M, RuleVoteResult>) {
                // Only the sign of the counts is checked, not how they compare to each other.
                FUZZ_CHECK(m.yes >= 0 && m.no >= 0);
            } else if constexpr (std::is_same_v<M, RuleVoteStarted>) {
                checkPlayer(m.caller);
                FUZZ_CHECK(m.rule >= 0 && m.value >= 0);
            } else if constexpr (std::is_same_v<M, RoomList>) {
                FUZZ_CHECK(m.clients >= 0 && m.players >= 0);
                // A room name holding a TAB fails the check.
                FUZZ_CHECK(m.name.find('\t') == Bytes::npos);
            } else if constexpr (
                std::is_same_v<M,
                    PlayerJoined> || std::is_same_v<M, PlayerInfo> || std::is_same_v<M, PlayerEnteredRoom>) {
                FUZZ_CHECK(m.name.find('\t') == Bytes::npos);
            }
        },
        message);
}

} // namespace

// Adapts the client-side free functions to the static decode, decode and encode interface that
// checkLineThroughCodec calls, once for a whole line and once for a code with its payload.
struct Codec {
    static std::optional<Message> decode(BytesView line) { return wire::toClient::decode(line); }
    static std::optional<Message> decode(char code, BytesView payload)
    {
        return wire::toClient::decode(code, payload);
    }
    static Bytes encode(const Message& message) { return wire::toClient::encode(message); }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fuzz input is viewed as one line and passed to the harness, with checkRanges as the
    // check for the message it decodes to.
    fuzz::checkLineThroughCodec<Codec>(fuzz::asBytes(data, size), checkRanges);
    return 0;
}
