#pragma once
// The teams over the local field, read from the client's roster through the game core's link to
// internet play: the roster of the connected client, or the empty one while offline.

#include "render/internetview.h"

namespace kalvon {

class InternetLink;

class RosterFieldTeams final : public FieldTeams {
public:
    explicit RosterFieldTeams(const InternetLink& internet);

    FieldTeamFacts teams() const override;

private:
    const InternetLink& m_internet;
};

} // namespace kalvon
