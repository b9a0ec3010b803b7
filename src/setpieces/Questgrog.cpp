/*
 * Keeps a quest prop in the level while its quest value is 1 and has it cleared otherwise. While
 * it is idle and visible, update() swings its width and height in opposite directions.
 */
#include "setpieces/Questgrog.h"

#include <cmath>

#include "quests/Quests.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::shared_ptr<Questgrog> Questgrog::_instance;

namespace {
const bool registeredQuestgrog = LevelStatics::add([] { Questgrog::_instance = nullptr; });
}  // namespace

Questgrog::Questgrog() {
    fileName = "bigPileofRum";
    width = 50;
    height = 160;
    state = Sprites::STATE_ON;
    alignment = 48;
    rotation = 0.0001;
    layer = 4;
}

void Questgrog::start() {
    GameObject::start();
    if (Quests::QUEST_PIRATE_LADY == 1) {
        GameObject::start();
        changeState(Sprites::STATE_IDLE);
    } else {
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    y -= 40;
    _instance = std::static_pointer_cast<Questgrog>(shared_from_this());
}

void Questgrog::update() {
    if (!visible || state != Sprites::STATE_IDLE) return;
    bob += 0.12;
    xScale = 1 + 0.08 * std::cos(bob);
    yScale = 1 - 0.15 * std::cos(bob);
    const Int h = frameHeight / 2;
    // Offsets the change in half height: with h = 80 and yScale at its lowest, 0.85, vo is 12.
    vo = h - yScale * h;
}
