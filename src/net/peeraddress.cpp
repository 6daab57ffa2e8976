/*
 * Produces the text an address is shown as, turning an IPv4-mapped IPv6 address back into dotted
 * IPv4.
 */
#include "net/peeraddress.h"

namespace kalvon {

Bytes dottedAddress(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    const QString text = isV4 ? QHostAddress(v4).toString() : address.toString();
    return text.toLatin1().toStdString();
}

} // namespace kalvon
