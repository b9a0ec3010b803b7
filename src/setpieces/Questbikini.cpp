/*
 * Drives the item by one quest value: wanted at 1, set to 2 on taking, before the banner.
 */
#include "setpieces/Questbikini.h"

#include "quests/Quests.h"

Questbikini::Questbikini() : QuestItem("whaleBikini") {}

bool Questbikini::wanted() const { return Quests::QUEST_PIRATE_WHALE == 1; }

void Questbikini::taken() { Quests::QUEST_PIRATE_WHALE = 2; }

void Questbikini::vanish() { showBanner(); }
