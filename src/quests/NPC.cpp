#include "quests/NPC.h"

#include "world/Sprites.h"

NPC::NPC() { type = Sprites::TOWN_FOLK; }
