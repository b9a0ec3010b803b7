/*
 * Gives the shared held pickup a swaying motion and adds to the diamond count when taken.
 */
#include "items/Diamond.h"

#include <cmath>

#include "quests/Quests.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Diamond::Diamond() {
    fileName = "diamond";
    width = 50;
    height = 160;
    state = Sprites::STATE_ON;
    layer = 5;
    alignment = 48;
    rotation = 0.0001;
}

void Diamond::start() {
    GameObject::start();
    bob = Utils::randomFloat(0, 5);
    timer = HOLD_TIME;
    y -= 80;
    changeState(Sprites::STATE_IDLE);
    xScale = yScale = 0.1;
}

// Set from bob rather than accumulated, so the sway stays within 15 degrees either way.
void Diamond::floating() { rotation = std::cos(bob) * Utils::DEGREES_15; }

void Diamond::taken() { Quests::DIAMONDS += 1; }

void Diamond::held() { rotation += (0.001 - rotation) / 5; }
