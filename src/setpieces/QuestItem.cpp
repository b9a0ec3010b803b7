#include "setpieces/QuestItem.h"

#include <cmath>

#include "app/Game.h"
#include "quests/QuestComplete.h"
#include "world/Sprites.h"
#include "world/Utils.h"

QuestItem::QuestItem(const std::string& imageName) {
    fileName = imageName;
    width = 50;
    height = 160;
    state = Sprites::STATE_ON;
    alignment = 48;
    rotation = 0.0001;
    layer = 5;
}

void QuestItem::start() {
    starting();
    GameObject::start();
    bob = Utils::randomFloat(0, 5);
    timer = HOLD_TIME;
    if (!wanted()) {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        return;
    }
    // 80 px up, and the second base start lifts it one more pixel.
    y -= 80;
    GameObject::start();
    bob = Utils::randomFloat(0, 5);
    changeState(Sprites::STATE_IDLE);
    shown();
}

void QuestItem::floating() { rotation = std::cos(bob) * Utils::DEGREES_15; }

void QuestItem::held() { rotation += (0.001 - rotation) / 5; }

bool QuestItem::countCollect(Int& collect, Int& current, Int& target) {
    if (current >= target) return false;
    current += 1;
    if (current != target) {
        // "2/5" drops in for a while, wherever the item was found; the last
        // one is told by the quest's own ending.
        Game::showQuestCount();
        return false;
    }
    collect = 2;
    return true;
}

void QuestItem::showBanner() { Game::questComplete = std::make_shared<QuestComplete>(); }
