#include "setpieces/Questskeleton.h"

#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/NPCTalk.h"
#include "quests/OptionWheel.h"
#include "quests/Quests.h"
#include "setpieces/SetPieceSupport.h"
#include "skeletal/runtime/Rig.h"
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

void Questskeleton::wearSkin() {
    if (SetPieceSupport::current(*this) != "withskin") SetPieceSupport::play(*this, "withskin", true);
}

void Questskeleton::update() {
    if (state == Sprites::STATE_IDLE) {
        const Int step = Quests::QUEST_PIRATE_SKELETON;
        if (const Int distance = barrierAt(step); distance > 0) {
            const Float line = x - distance;
            const auto players = Player::players;
            for (const auto& player : players) {
                if (player->x <= line) continue;
                player->x = line;
                if (talksOnPush(step)) makeTalk();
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
