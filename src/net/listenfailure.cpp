/*
 * Turns a failed listen into a reason a host can act on, and reads the kernel's first unprivileged
 * port so that reason can name it.
 */
#include "net/listenfailure.h"

#include "common/regularfile.h"

#include <charconv>
#include <string>

namespace kalvon {

namespace {

constexpr int kLinuxUnprivilegedPortStart = 1024;
constexpr const char* kUnprivilegedPortStartFile = "/proc/sys/net/ipv4/ip_unprivileged_port_start";

} // namespace

Bytes listenFailureReason(
    QAbstractSocket::SocketError error, int port, int unprivilegedPortStart, BytesView systemMessage)
{
    const std::string start = std::to_string(unprivilegedPortStart);
    // The rights message applies only below the threshold. For example, port 80 with a start of
    // 1024 names 1024, while a refused port 2000 falls through to the system's own text.
    if (error == QAbstractSocket::SocketAccessError && port < unprivilegedPortStart)
        return "Ports below " + start + " need administrator rights on this system; choose a port of " + start
            + " or more.";
    if (error == QAbstractSocket::AddressInUseError)
        return "Another program is using port " + std::to_string(port) + ".";
    return Bytes(systemMessage);
}

int unprivilegedPortStart()
{
    const std::optional<RegularFile> file = RegularFile::open(kUnprivilegedPortStartFile);
    const std::optional<std::string> text = file ? file->readAll(64) : std::nullopt;
    int start = 0;
    // A file that can't be opened or read, text that doesn't begin with digits, or a negative
    // value all fall back to 1024. Text after the digits, such as a newline, is ignored by
    // from_chars.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), start).ec != std::errc{}
        || start < 0)
        return kLinuxUnprivilegedPortStart;
    return start;
}

} // namespace kalvon
