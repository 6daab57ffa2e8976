#pragma once
// The bounds of time a test sets on a whole program (its answers, its end) are several times the
// goals that bench/ measures, so that a machine busy with other work passes and only a program
// that hangs fails. A build with the address sanitizer runs the programs several times slower
// still (its checks, and its search for leaks when a program ends), and stretches them again.

namespace kalvon::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kBuildSlowdown = 5;
#else
inline constexpr int kBuildSlowdown = 1;
#endif

} // namespace kalvon::testing
