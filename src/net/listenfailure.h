#pragma once
// Why the built-in server could not open its listening socket, in words a host can act on: the
// line its error box adds under the server's own "Could Not Start Server!" message.

#include "common/bytes.h"

#include <QAbstractSocket>

namespace kalvon {

// The system's reason for a listen on `port` that failed with `error`: a port below
// `unprivilegedPortStart` refused for want of rights, or a port in use, told with what to do;
// any other failure as the system words it (`systemMessage`).
Bytes listenFailureReason(
    QAbstractSocket::SocketError error, int port, int unprivilegedPortStart, BytesView systemMessage);

// The first port a user without administrator rights may listen on here (the kernel's
// net.ipv4.ip_unprivileged_port_start, 1024 when it cannot be read).
int unprivilegedPortStart();

} // namespace kalvon
