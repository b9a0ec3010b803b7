#include "enemies/ranged/Critter_Dove.h"

#include "world/Sprites.h"
#include "world/Utils.h"

Critter_Dove::Critter_Dove() {
    type = Sprites::CRITTER_DOVE;
    fileName = "critter_bird0001";
    width = 30;
    height = 26;
    layer = 3;
    alignment = 48;
    rotation = 0.01;
    hp = 1;
    canBeHit = true;
    canPanic = true;
}

void Critter_Dove::changeState(Int newState, bool extra) {
    GameObject::changeState(newState, extra);
    if (newState == Sprites::STATE_PANIC) {
        facing = Utils::heads() ? 1 : -1;
        vx = facing * 4;
        vy = -6;
    }
}

void Critter_Dove::update() {
    GameObject::update();
    if (state != Sprites::STATE_PANIC) return;
    vy += (-8 - vy) / 20;
    x += vx;
    y += vy;
    frame = (timer++ / 4) % 2;
    if (Sprites::onScreen(this) != Sprites::ON_SCREEN) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
