/*
 * Gives a fresh network namespace what routePrefixToLoopback promises, in three steps, each of
 * which ends the call on failure. It brings lo up with ioctl on a datagram socket. It then adds a
 * local route for the prefix with a netlink RTM_NEWROUTE request. Finally it writes 1 to
 * ip_nonlocal_bind. Failures come back as text, with strerror of the errno at the point of
 * failure.
 */
#include "ownnetwork.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kalvon::testing {

namespace {

// The errno default is read when the call is made. It must therefore be called before anything
// else can change errno.
std::string failure(const char* what, int error = errno)
{
    return std::string(what) + ": " + std::strerror(error);
}

std::string bringLoopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return failure("socket");
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    std::string error;
    // The flags are read first so that setting IFF_UP keeps the others. If the read fails, the
    // write is skipped, but the socket is still closed.
    if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0)
        error = failure("reading the loopback's flags");
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    if (error.empty() && ::ioctl(fd, SIOCSIFFLAGS, &request) != 0)
        error = failure("bringing the loopback up");
    ::close(fd);
    return error;
}

// `ip -6 route add local PREFIX/LENGTH dev lo`, through the kernel's routing socket.
std::string addLocalRoute(const in6_addr& prefix, int prefixLength)
{
    struct {
        nlmsghdr header;
        rtmsg route;
        char attributes[64];
    } request{};
    request.header.nlmsg_type = RTM_NEWROUTE;
    // NLM_F_ACK asks the kernel for an answer. NLM_F_EXCL makes the request fail if the route
    // already exists.
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | NLM_F_CREATE | NLM_F_EXCL;
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.route.rtm_family = AF_INET6;
    request.route.rtm_dst_len = static_cast<unsigned char>(prefixLength);
    request.route.rtm_table = RT_TABLE_LOCAL;
    request.route.rtm_protocol = RTPROT_BOOT;
    request.route.rtm_scope = RT_SCOPE_HOST;
    request.route.rtm_type = RTN_LOCAL;
    // Appends an attribute at the aligned end of the message and grows nlmsg_len to match. For
    // RTA_DST, 16 bytes take 20. For RTA_OIF, 4 bytes take 8. Together that is 28 bytes of the
    // 64-byte buffer.
    const auto addAttribute = [&request](unsigned short type, const void* data, std::size_t size) {
        auto* attribute = reinterpret_cast<rtattr*>(
            reinterpret_cast<char*>(&request) + NLMSG_ALIGN(request.header.nlmsg_len));
        attribute->rta_type = type;
        attribute->rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
        std::memcpy(RTA_DATA(attribute), data, size);
        request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + RTA_ALIGN(attribute->rta_len);
    };
    const int loopback = static_cast<int>(::if_nametoindex("lo"));
    addAttribute(RTA_DST, &prefix, sizeof prefix);
    addAttribute(RTA_OIF, &loopback, sizeof loopback);

    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return failure("routing socket");
    std::string error;
    if (::send(fd, &request, request.header.nlmsg_len, 0) < 0) {
        error = failure("sending the route");
    } else {
        char answer[512];
        const ssize_t length = ::recv(fd, answer, sizeof answer, 0);
        const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
        // A success is also an NLMSG_ERROR, one whose error is 0. A failure carries a negated
        // errno, which is negated back here for strerror.
        if (length < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(nlmsgerr)))
            || header->nlmsg_type != NLMSG_ERROR)
            error = "no answer to the route";
        else if (const int code = static_cast<const nlmsgerr*>(NLMSG_DATA(header))->error; code != 0)
            error = failure("adding the route", -code);
    }
    ::close(fd);
    return error;
}

} // namespace

std::string routePrefixToLoopback(const char* ipv6Prefix, int prefixLength)
{
    in6_addr prefix{};
    if (::inet_pton(AF_INET6, ipv6Prefix, &prefix) != 1)
        return std::string("not an IPv6 prefix: ") + ipv6Prefix;
    if (std::string error = bringLoopbackUp(); !error.empty())
        return error;
    if (std::string error = addLocalRoute(prefix, prefixLength); !error.empty())
        return error;
    // Closing before the check makes the stream state reflect a failure to open as well as a
    // failure to write.
    std::ofstream nonlocalBind("/proc/sys/net/ipv6/ip_nonlocal_bind");
    nonlocalBind << "1\n";
    nonlocalBind.close();
    if (!nonlocalBind)
        return "cannot allow binding to addresses the namespace does not have";
    return {};
}

} // namespace kalvon::testing
