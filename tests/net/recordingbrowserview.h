/*
 * Records each call of the server browser's view in public fields for tests to read. clearServers
 * counts the clear and empties the addresses and rows. selectFirstAddress only counts. views()
 * hands this object out as both view and caption, and collects the error texts.
 */
#pragma once
// A BrowserView that records what the server browser shows.

#include "net/serverbrowser.h"

#include <vector>

namespace kalvon::testing {

class RecordingBrowserView final : public BrowserView, public WindowCaption {
public:
    // The browser's views, all this one.
    BrowserViews views()
    {
        // Each error text is copied, so it outlives the view it came from.
        return { *this, *this, [this](BytesView text) { errors.emplace_back(text); } };
    }

    int clears = 0;
    Bytes caption = "Kalvon v1.91";
    bool refreshEnabled = true;
    std::vector<Bytes> addresses;
    int firstSelected = 0;
    std::vector<ServerRow> rows;
    std::vector<Bytes> errors;

    void clearServers() override
    {
        // The clear count persists after the lists are emptied, so a test can tell how many
        // refreshes started.
        ++clears;
        addresses.clear();
        rows.clear();
    }
    void setCaption(BytesView text) override { caption = Bytes(text); }
    void setRefreshEnabled(bool enabled) override { refreshEnabled = enabled; }
    void addAddress(BytesView address) override { addresses.emplace_back(address); }
    void selectFirstAddress() override { ++firstSelected; }
    void addServerRow(const ServerRow& row) override { rows.push_back(row); }
};

} // namespace kalvon::testing
