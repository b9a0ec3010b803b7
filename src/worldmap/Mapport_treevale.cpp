/*
 * Gates these harbours on a quest value, read at each call.
 */
#include "worldmap/Mapport_treevale.h"

#include "quests/Quests.h"

bool Mapport_treevale::opens() const { return Quests::get("QUEST_ARENAS") > 0; }
