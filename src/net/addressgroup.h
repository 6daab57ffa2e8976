#pragma once
// The group a peer's address counts in for the waiting room's limits: an IPv4 address on its
// own, an IPv6 address by its first 64 bits, since a single host or subscriber is given a
// whole /64 and can connect from any address in it. A text that is no address (a test's name
// for a host) is a group of its own.

#include "common/bytes.h"

#include <compare>
#include <utility>

namespace kalvon {

class AddressGroup {
public:
    // The group of no address.
    AddressGroup() = default;
    // The group of an address as the server shows it: dotted IPv4, or IPv6 text, with or
    // without a scope ("fe80::1%eth0"); an IPv4-mapped IPv6 address is its IPv4 address.
    static AddressGroup of(BytesView address);

    auto operator<=>(const AddressGroup&) const = default;

private:
    explicit AddressGroup(Bytes key)
        : m_key(std::move(key))
    {
    }

    // A kind byte, then the address bytes that count: short enough to need no allocation.
    Bytes m_key;
};

} // namespace kalvon
