/*
 * Ties the pick-up of a QuestItem to QUEST_TREEVALE_OLDMAN, moving it from 2 to 3.
 */
#include "setpieces/Queststamp.h"

#include "quests/Quests.h"

Queststamp::Queststamp() : QuestItem("stamp") {}

bool Queststamp::wanted() const { return Quests::QUEST_TREEVALE_OLDMAN == 2; }

void Queststamp::taken() { Quests::QUEST_TREEVALE_OLDMAN = 3; }

void Queststamp::vanish() {}
