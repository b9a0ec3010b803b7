/*
 * Drives the item by one quest value: wanted at 1, set to 2 on taking, before the banner.
 */
#include "setpieces/Questoozecap.h"

#include "quests/Quests.h"

Questoozecap::Questoozecap() : QuestItem("capacitor") {}

bool Questoozecap::wanted() const { return Quests::QUEST_WASTELAND_MRB == 1; }

void Questoozecap::taken() { Quests::QUEST_WASTELAND_MRB = 2; }

void Questoozecap::vanish() { showBanner(); }
