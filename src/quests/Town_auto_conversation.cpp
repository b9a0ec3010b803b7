#include "quests/Town_auto_conversation.h"

#include <cmath>

#include "player/Player.h"
#include "quests/NPC.h"
#include "quests/Quests.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace {

struct Row {
    const char* character;
    Float x;
    Float z;
};

// The row of the current town while its condition holds.
const Row* currentRow() {
    static const Row TREEVALE{"old_man", -200, 0};
    static const Row UBERTOWN{"old_toast", -200, 0};
    static const Row LIGHTHOUSE{"friendly_fox", -160, 80};
    switch (Map::place) {
        case 901:
            if (Quests::QUEST_FIRSTENTRANCE_TREEVALE == 0 && Quests::QUEST_TREEVALE_OLDMAN == 0 &&
                Quests::QUEST_TREEVALE_FARMER == 0 && Quests::QUEST_TREEVALE >= 2) {
                return &TREEVALE;
            }
            return nullptr;
        case 909:
            if (Quests::QUEST_WASTELAND_OLD_TOAST == 0 && Quests::QUEST_WASTELAND_COLLECT == 0) return &UBERTOWN;
            return nullptr;
        case 903:
            if (Quests::QUEST_TREEVALE == 3 && Quests::LEVEL_101 >= 1 && Quests::LEVEL_102 >= 1 &&
                Quests::LEVEL_103 >= 1) {
                return &LIGHTHOUSE;
            }
            return nullptr;
        default: return nullptr;
    }
}

}  // namespace

Town_auto_conversation::Town_auto_conversation() { visible = false; }

std::string Town_auto_conversation::dueCharacter() {
    const Row* row = currentRow();
    return row ? row->character : "";
}

void Town_auto_conversation::update() {
    GameObject::update();
    if (spoken || !Sprites::player) return;
    const Row* row = currentRow();
    if (!row) return;
    _x = row->x;
    _z = row->z;
    npc = NPC::getNPCByName(row->character);
    checkAndSpeak();
}

void Town_auto_conversation::checkAndSpeak() {
    // Without its character the trigger stays armed.
    if (!npc) return;
    auto character = npc;
    for (const auto& player : std::vector<std::shared_ptr<Player>>(Player::players)) {
        if (std::abs(player->x - x) >= TRIGGER_X) continue;
        // The character chose what to say when the town was built or when a
        // player last stood near it; the values that arm the trigger may
        // have changed since, so it chooses again and says what it has to
        // say now.
        character->parseAndSpeak();
        player->y = 0;
        player->vy = 0;
        player->targetX = character->x + _x;
        player->targetY = character->z + _z;
        player->changeState(Sprites::STATE_PLAYER_TOWN_WALK_TO);
        spoken = true;
    }
}

void Town_auto_conversation::clear() {
    npc = nullptr;
    GameObject::clear();
}
