#include "quests/NPCTalk.h"

#include "world/Sprites.h"

NPCTalk::NPCTalk() { type = Sprites::NPC_TALK; }
