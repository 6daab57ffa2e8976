#pragma once
// Addresses as the ban list and the server page show them: dotted IPv4, with the IPv4-mapped
// IPv6 form a dual-stack listener reports ("::ffff:1.2.3.4") turned back into "1.2.3.4".

#include "common/bytes.h"

#include <QHostAddress>

namespace kalvon {

Bytes dottedAddress(const QHostAddress& address);

} // namespace kalvon
