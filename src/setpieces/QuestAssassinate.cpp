#include "setpieces/QuestAssassinate.h"

#include "world/Sprites.h"

QuestAssassinate::QuestAssassinate() { type = Sprites::QUEST_ASSASSINATE; }
