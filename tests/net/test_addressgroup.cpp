// The groups the waiting room counts addresses in: an IPv4 address on its own, an IPv6 address
// by its /64, an IPv4-mapped IPv6 address as its IPv4 address, and a text that is no address as
// a group of its own; and the bounded memory of groups whose connection ended without a hello.

#include "net/addressgroup.h"
#include "net/silentends.h"

#include <gtest/gtest.h>
#include <string>

using namespace kalvon;

TEST(AddressGroup, AddressesAreGroupedByTheirHostsShare)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        { "10.0.0.1", "10.0.0.1", true },
        { "10.0.0.1", "10.0.0.2", false },
        { "10.0.0.1", "::ffff:10.0.0.1", true },
        { "10.0.0.1", "::ffff:a00:1", true },
        { "2001:db8:1::1", "2001:db8:1::ffff:2", true },
        { "2001:db8:1::1", "2001:db8:1:0:ffff:ffff:ffff:ffff", true },
        { "2001:db8:1::1", "2001:DB8:1::1", true },
        { "2001:db8:1::1", "2001:db8:1:1::1", false },
        { "2001:db8:1::1", "2001:db8:2::1", false },
        { "fe80::1%eth0", "fe80::2", true },
        // The IPv4 address 10.11.12.13 and an IPv6 /64 that starts with the same bytes.
        { "10.11.12.13", "a0b:c0d::1", false },
        { "host-a", "host-a", true },
        { "host-a", "host-b", false },
        { "host-a", "10.0.0.1", false },
        { "", "0.0.0.0", false },
        { "2001:db8:1::1%2", "2001:db8:1::9", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(AddressGroup::of(c.a) == AddressGroup::of(c.b), c.same);
    }
    // A text far longer than any address is a group of its own, as it stands.
    const std::string longText(200, '1');
    EXPECT_EQ(AddressGroup::of(longText), AddressGroup::of(longText));
    EXPECT_NE(AddressGroup::of(longText), AddressGroup::of(longText + "1"));
}

TEST(SilentEnds, RememberEachGroupForTheMemoryAndAtMostKKept)
{
    constexpr int64_t kMemoryMs = 30000;
    SilentEnds ends(kMemoryMs);
    const AddressGroup a = AddressGroup::of("10.0.0.1");
    const AddressGroup b = AddressGroup::of("2001:db8:1::1");
    ends.note(a, 1000);
    EXPECT_TRUE(ends.endedLately(a, 1000 + kMemoryMs - 1));
    EXPECT_FALSE(ends.endedLately(a, 1000 + kMemoryMs));
    EXPECT_FALSE(ends.endedLately(b, 1000));
    // A later end of the same group counts from then.
    ends.note(a, 20000);
    EXPECT_TRUE(ends.endedLately(a, 20000 + kMemoryMs - 1));
    ends.note(b, 20000);
    EXPECT_TRUE(ends.endedLately(AddressGroup::of("2001:db8:1::ffff"), 20000));
    EXPECT_EQ(ends.size(), 2u);

    // A crowd of fresh groups, twice as many as are kept, within the memory: the memory keeps
    // the latest kKept of them, the oldest forgotten first.
    SilentEnds crowd(kMemoryMs);
    const auto group = [](std::size_t i) {
        return AddressGroup::of("10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "."
            + std::to_string(i % 256));
    };
    for (std::size_t i = 0; i < 2 * SilentEnds::kKept; ++i)
        crowd.note(group(i), static_cast<int64_t>(i));
    EXPECT_EQ(crowd.size(), SilentEnds::kKept);
    const auto now = static_cast<int64_t>(2 * SilentEnds::kKept);
    EXPECT_FALSE(crowd.endedLately(group(SilentEnds::kKept - 1), now));
    EXPECT_TRUE(crowd.endedLately(group(SilentEnds::kKept), now));
    EXPECT_TRUE(crowd.endedLately(group(2 * SilentEnds::kKept - 1), now));
    // Ends past the memory are forgotten as new ones come.
    crowd.note(group(0), now + kMemoryMs + 1);
    EXPECT_EQ(crowd.size(), 1u);
}
