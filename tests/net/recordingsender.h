#pragma once
// The session's sending role for a part of the client tested alone: the lines it sends, in
// order.

#include "net/clientsender.h"

#include <vector>

namespace kalvon::testing {

struct RecordingSender final : ClientSender {
    std::vector<Bytes> lines;
    void SendToServer(BytesView line) override { lines.emplace_back(line); }
};

} // namespace kalvon::testing
