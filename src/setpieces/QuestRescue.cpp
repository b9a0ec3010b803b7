#include "setpieces/QuestRescue.h"

#include "world/Sprites.h"

QuestRescue::QuestRescue() { type = Sprites::QUEST_RESCUE; }
