#include "quests/Conversation.h"

#include "graphics/BitmapFont.h"
#include "world/GameObject.h"

std::shared_ptr<BitmapFont> Conversation::font;
bool Conversation::inConversation = false;
std::vector<std::shared_ptr<GameObject>> Conversation::whoSay;
Float Conversation::zoom = 1;
