// Every message to the server built as the client builds it: texts from any typed bytes
// through the wire texts' factories, numbers in the ranges the client sends, room options
// through the room-creation panel's rules. A factory keeps every byte but the ones its kind may
// not hold (CR and LF; TAB too for a Field) in order. Each message encodes to a line that holds
// no LF and no CR but the ones its layout puts there (the hello's separator, a team or
// password sent as none), so it reaches the server as that one line, and the line decodes back
// to the message.
//
// The input is a program: each message takes its texts (length-prefixed pieces) and numbers
// from the front, in the order of the message list.

#include "harness/fuzzcheck.h"
#include "harness/fuzzinput.h"
#include "net/gamesettings.h"
#include "net/wire/linesplitter.h"
#include "net/wire/toserver.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

using namespace kalvon;
using namespace kalvon::wire;
using namespace kalvon::wire::toServer;

namespace {

// What a Text and a Field may not hold, stated here apart from the factories.
constexpr BytesView kNotInText = "\r\n";
constexpr BytesView kNotInField = "\r\n\t";

// The typed bytes without those in `removed`, the others in their order.
Bytes without(BytesView typed, BytesView removed)
{
    Bytes kept;
    for (char c : typed) {
        if (removed.find(c) == BytesView::npos)
            kept += c;
    }
    return kept;
}

// A message to the server built from the input.
class Builder {
public:
    explicit Builder(fuzz::FuzzInput& input)
        : m_in(input)
    {
    }

    Text text()
    {
        const BytesView typed = m_in.piece();
        const Text text = Text::clean(typed);
        FUZZ_CHECK_MSG(text.bytes() == without(typed, kNotInText), fuzz::printable(typed));
        return text;
    }
    Field field()
    {
        const BytesView typed = m_in.piece();
        const Field field = Field::clean(typed);
        FUZZ_CHECK_MSG(field.bytes() == without(typed, kNotInField), fuzz::printable(typed));
        return field;
    }
    // A team or password as the client sends it: none when nothing is left of the typed text.
    FieldOrNone fieldOrNone()
    {
        const BytesView typed = m_in.piece();
        const FieldOrNone field = FieldOrNone::cleanOrNone(typed);
        const Bytes kept = without(typed, kNotInField);
        FUZZ_CHECK_MSG(field.isNone() == kept.empty(), fuzz::printable(typed));
        FUZZ_CHECK_MSG(field.bytes() == (kept.empty() ? Bytes(kNoTeam) : kept), fuzz::printable(typed));
        return field;
    }

    template <class M> M build()
    {
        if constexpr (std::is_same_v<M, Hello>) {
            Hello hello{ fieldOrNone(), text() };
            if (m_in.flag())
                hello.version = text();
            return hello;
        } else if constexpr (std::is_same_v<M, SetTeam>) {
            return { fieldOrNone() };
        } else if constexpr (std::is_same_v<M,
                                 Chat> || std::is_same_v<M, Action> || std::is_same_v<M, TeamChat>) {
            return { text() };
        } else if constexpr (std::is_same_v<M, Private>) {
            Field addressee = field();
            return { std::move(addressee), text() };
        } else if constexpr (
            std::is_same_v<M,
                BanRequest> || std::is_same_v<M, KickRequest> || std::is_same_v<M, AdminLogin> || std::is_same_v<M, RemoveBan>) {
            return { text() };
        } else if constexpr (std::is_same_v<M, MovePlayer>) {
            const int slot = m_in.between(0, kPlayingSlots);
            return { Spot{ slot }, text() };
        } else if constexpr (std::is_same_v<M, JoinRoom>) {
            Field room = field();
            return { std::move(room), fieldOrNone() };
        } else if constexpr (std::is_same_v<M, CreateRoom>) {
            Field room = field();
            FieldOrNone password = fieldOrNone();
            return { std::move(room), std::move(password), roomOptions() };
        } else if constexpr (std::is_same_v<M, FieldUpdate>) {
            FieldUpdate update;
            for (size_t i = m_in.pick(8); i > 0; --i) {
                const int x = m_in.between(0, kFieldColumns - 1);
                const int y = m_in.between(0, kFieldRows - 1);
                const int colour = m_in.between(-1, 21);
                update.changes.push_back({ x, y, colour < 0 ? kEmptyCell : colour });
            }
            return update;
        } else if constexpr (std::is_same_v<M, Special>) {
            const auto special = static_cast<SpecialType>(m_in.pick(kSpecialTypes));
            return { special, PlayerIndex{ m_in.between(1, 105) } };
        } else if constexpr (std::is_same_v<M, LinesToAll>) {
            return { m_in.between(1, 4) };
        } else if constexpr (std::is_same_v<M, CommonLevel>) {
            return { m_in.between(0, 105) };
        } else if constexpr (std::is_same_v<M, TakeSpot>) {
            return { Spot{ m_in.between(0, kPlayingSlots) } };
        } else if constexpr (std::is_same_v<M, CallKickVote>) {
            return { PlayerIndex{ m_in.between(1, 105) } };
        } else if constexpr (std::is_same_v<M, CallRuleVote>) {
            const int rule = m_in.between(0, kGameSettingCount - 1);
            return { rule, m_in.between(0, 105) };
        } else if constexpr (std::is_same_v<M, RequestField>) {
            const int player = m_in.between(0, 105);
            return { player == 0 ? kNoPlayer : PlayerIndex{ player } };
        } else {
            return M{};
        }
    }

private:
    // The room-creation panel's options after a few changes the panel takes or refuses.
    RoomOptions roomOptions()
    {
        RoomCreateOptions options;
        options.ResetRoomOptions();
        for (size_t i = m_in.pick(4); i > 0; --i) {
            const int entry = m_in.between(0, kGameSettingCount - 1);
            options.change(entry, m_in.piece());
        }
        return options.values;
    }

    fuzz::FuzzInput& m_in;
};

// The CRs a message's layout puts in its line.
int layoutCrs(const Message& message)
{
    return std::visit(
        [](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Hello>)
                return 1 + (m.team.isNone() ? 1 : 0);
            else if constexpr (std::is_same_v<M, SetTeam>)
                return m.team.isNone() ? 1 : 0;
            else if constexpr (std::is_same_v<M, JoinRoom> || std::is_same_v<M, CreateRoom>)
                return m.password.isNone() ? 1 : 0;
            else
                return 0;
        },
        message);
}

void checkSent(const Message& message)
{
    const Bytes line = encode(message);
    const auto crs = std::count(line.begin(), line.end(), '\r');
    FUZZ_CHECK_MSG(line.find('\n') == Bytes::npos && crs == layoutCrs(message), fuzz::printable(line));
    LineSplitter splitter;
    FUZZ_CHECK_MSG(splitter.feed(framed(line)) == std::vector<Bytes>{ line }, fuzz::printable(line));
    FUZZ_CHECK_MSG(splitter.pendingSize() == 0, fuzz::printable(line));
    FUZZ_CHECK_MSG(decode(line) == message, "decoded otherwise: " + fuzz::printable(line));
}

template <std::size_t... I> void buildEach(Builder& builder, std::index_sequence<I...>)
{
    (checkSent(builder.build<std::variant_alternative_t<I, Message>>()), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzInput input(data, size);
    Builder builder(input);
    buildEach(builder, std::make_index_sequence<std::variant_size_v<Message>>());
    return 0;
}
