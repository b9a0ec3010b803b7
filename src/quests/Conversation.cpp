#include "quests/Conversation.h"

#include "graphics/BitmapFont.h"

std::shared_ptr<BitmapFont> Conversation::font;
bool Conversation::inConversation = false;
Float Conversation::zoom = 1;
