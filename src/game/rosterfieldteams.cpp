/*
 * Builds the local field's team facts from whichever roster the internet link offers, the
 * connected client's or the offline one.
 */
#include "game/rosterfieldteams.h"

#include "game/internetparts.h"

namespace kalvon {

RosterFieldTeams::RosterFieldTeams(const InternetLink& internet)
    : m_internet(internet)
{
}

FieldTeamFacts RosterFieldTeams::teams() const
{
    const ClientRoster& roster = m_internet.parts().roster;
    FieldTeamFacts facts{ roster.Spectating(), roster.MyTeam(), std::nullopt };
    // Spot one's team is filled in only when that spot holds a player the roster knows; otherwise
    // it stays empty.
    if (const PlayerInfo* player = roster.player(roster.spotPlayer(Spot{ 1 })))
        facts.spotOneTeam = BytesView(player->Team);
    return facts;
}

} // namespace kalvon
