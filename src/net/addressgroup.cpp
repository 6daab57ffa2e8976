/*
 * Reduces a peer's address text to a key that compares by group. The scope is cut off, and the
 * rest is parsed first as IPv4, then as IPv6. The key is a kind byte followed by the address bytes
 * that count.
 */
#include "net/addressgroup.h"

#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <netinet/in.h>

namespace kalvon {

namespace {

constexpr char kIPv4 = '4';
constexpr char kIPv6 = '6';
constexpr char kOther = '?';
constexpr std::size_t kIPv6GroupBytes = 8; // a /64

Bytes keyOf(char kind, const unsigned char* bytes, std::size_t count)
{
    Bytes key(1, kind);
    key.append(reinterpret_cast<const char*>(bytes), count);
    return key;
}

} // namespace

AddressGroup AddressGroup::of(BytesView address)
{
    // inet_pton reads a terminated string without a scope; an address is short, so a longer
    // text is no address.
    std::array<char, INET6_ADDRSTRLEN> text{};
    // With no '%', find gives npos and substr keeps the whole text. The size test leaves the
    // zeroed array room for its terminating zero.
    const BytesView bare = address.substr(0, address.find('%'));
    if (bare.size() < text.size()) {
        std::memcpy(text.data(), bare.data(), bare.size());
        in_addr v4{};
        if (::inet_pton(AF_INET, text.data(), &v4) == 1)
            return AddressGroup(keyOf(kIPv4, reinterpret_cast<const unsigned char*>(&v4), sizeof v4));
        in6_addr v6{};
        if (::inet_pton(AF_INET6, text.data(), &v6) == 1) {
            if (IN6_IS_ADDR_V4MAPPED(&v6))
                return AddressGroup(keyOf(kIPv4, v6.s6_addr + 12, 4));
            return AddressGroup(keyOf(kIPv6, v6.s6_addr, kIPv6GroupBytes));
        }
    }
    // Keyed on the whole text, scope included, so only identical texts share such a group.
    return AddressGroup(Bytes(1, kOther) + Bytes(address));
}

} // namespace kalvon
