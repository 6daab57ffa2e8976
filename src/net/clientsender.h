#pragma once
// The internet client's one way to the server, which the session gives its parts: a line sent
// over the connection. InternetClient implements it; tests record the lines.

#include "common/bytes.h"

namespace kalvon {

class ClientSender {
public:
    virtual ~ClientSender() = default;
    // One line to the server; CR LF is appended, nothing is sent without a connection.
    virtual void SendToServer(BytesView line) = 0;
};

// Encodes a message to the server (wire/toserver.h) and sends it.
template <class Message> void send(ClientSender& sender, const Message& message)
{
    sender.SendToServer(encode(message));
}

} // namespace kalvon
