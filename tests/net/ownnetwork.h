#pragma once
// Inside a network namespace of a test's own: the loopback brought up, every address of an IPv6
// prefix made local to it, and binding to an address the machine does not have allowed, so a
// socket can connect to the loopback from any address of that prefix, as hosts of their own.

#include <string>

namespace kalvon::testing {

// Empty when done, else what failed and why.
std::string routePrefixToLoopback(const char* ipv6Prefix, int prefixLength);

} // namespace kalvon::testing
