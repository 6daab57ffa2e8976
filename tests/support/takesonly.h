#pragma once
// Whether a call compiles with an argument of a type, for the static_asserts that show an
// interface refuses what it must not take: `Call` is a generic lambda whose return type is the
// call's, so that a call that does not compile makes it not invocable.
//
//     constexpr auto loadMusic = [](auto& m, auto&& f) -> decltype(m.LoadMusic(FWD(f))) { };
//     static_assert(!Takes<MusicModule, decltype(loadMusic), Bytes>);

#include <concepts>

namespace kalvon::testing {

template <typename Object, typename Call, typename Argument>
concept Takes = std::invocable<Call, Object&, Argument>;

} // namespace kalvon::testing
