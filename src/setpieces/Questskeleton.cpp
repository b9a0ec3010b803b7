#include "setpieces/Questskeleton.h"

#include <cmath>

#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/OptionWheel.h"
#include "quests/Quests.h"
#include "setpieces/SetPieceSupport.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"

Questskeleton::Questskeleton() = default;

Int Questskeleton::barrierAt(Int step) {
    switch (step) {
        case 0:
        case 3: return 160;
        case 1:
        case 2: return 80;
        default: return 0;
    }
}

bool Questskeleton::talksOnPush(Int step) { return step == 0 || step == 1 || step == 3; }

void Questskeleton::start() {
    GameObject::start();
    SetPieceSupport::makeRig(*this, "skeleton", 1, "animation");
    if (rig) rig->mixAllAnimations(0.3);
    hasShadow = true;
}

void Questskeleton::clear() {
    talk = nullptr;
    GameObject::clear();
}

void Questskeleton::makeTalk() {
    const bool waiting = talk && !talk->spoken && talk->state != Sprites::STATE_ABOUT_TO_BE_CLEARED;
    if (waiting) return;
    talk = SetPieceSupport::talk("port/skeleton", x, y, z);
}

void Questskeleton::comeToHear(Player& player, Float line) {
    // His talk is heard along his own row of the street; a player pushed
    // back far above or below it is walked over to stand before him, as a
    // character's talk walks the players to its side, or he would bar the
    // way without a word.
    if (Map::inTown == 0 || std::abs(player.z - z) < EARSHOT_Z) return;
    if (player.state == Sprites::STATE_PLAYER_TOWN_WALK_TO || player.state == Sprites::STATE_IN_CONVERSATION) return;
    player.targetX = line;
    player.targetY = z + 10;
    player.changeState(Sprites::STATE_PLAYER_TOWN_WALK_TO);
}

void Questskeleton::wearSkin() {
    if (SetPieceSupport::current(*this) != "withskin") SetPieceSupport::play(*this, "withskin", true);
}

void Questskeleton::update() {
    if (state == Sprites::STATE_IDLE) {
        // He faces the one he bars the way to and answers: his art looks to
        // the right unmirrored.
        if (Sprites::player) facing = Sprites::player->x < x ? -1 : 1;
        const Int step = Quests::QUEST_PIRATE_SKELETON;
        if (const Int distance = barrierAt(step); distance > 0) {
            const Float line = x - distance;
            const auto players = Player::players;
            for (const auto& player : players) {
                if (player->x <= line) continue;
                player->x = line;
                if (!talksOnPush(step)) continue;
                makeTalk();
                comeToHear(*player, line);
            }
        } else if (step == 4) {
            if (!OptionWheel::inOptionWheel && !Conversation::inConversation) {
                makeTalk();
                wearSkin();
            }
        } else if (step >= 5) {
            wearSkin();
        }
    }
    GameObject::update();
}
