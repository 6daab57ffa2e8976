#include "game/rosterfieldteams.h"

#include "game/internetparts.h"

namespace kalvon {

RosterFieldTeams::RosterFieldTeams(const InternetLink& internet)
    : m_internet(internet)
{
}

bool RosterFieldTeams::spectating() const
{
    return m_internet.parts().roster.Spectating();
}

BytesView RosterFieldTeams::myTeam() const
{
    return m_internet.parts().roster.MyTeam();
}

std::optional<BytesView> RosterFieldTeams::spotOneTeam() const
{
    const ClientRoster& roster = m_internet.parts().roster;
    const PlayerInfo* player = roster.player(roster.spotPlayer(Spot{ 1 }));
    if (!player)
        return std::nullopt;
    return BytesView(player->Team);
}

} // namespace kalvon
