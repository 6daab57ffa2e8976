#pragma once
// Who may control a game: start it, and pause and resume it. The built-in server obeys these
// and no one else, and the window offers the start and pause buttons to these alone, so a
// button never sends what the server ignores: the program that hosts the server (its own
// commands, whichever seat its client has), the player in playing spot 1, and an administrator
// of an outside server (which obeys its administrators; the built-in server has none).

#include "engine/indices.h"

namespace kalvon {

inline bool mayControlGame(Spot spot, bool hosting, bool administrator)
{
    return hosting || administrator || spot == Spot{ 1 };
}

} // namespace kalvon
