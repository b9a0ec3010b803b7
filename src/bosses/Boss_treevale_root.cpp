/*
 * Moves a ground attack through growing, running and sinking, with the picture strip as the clock
 * for the first and last. It travels in its facing direction while growing as well as while
 * running. strike ends the attack from either of these states, so one root deals one blow at most,
 * and sinking no longer looks for victims.
 */
#include "bosses/Boss_treevale_root.h"

#include <cmath>

#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Boss_treevale_root::Boss_treevale_root(Int direction) {
    fileName = "root_spawn0001";
    layer = 3;
    width = 40;
    height = 120;
    facing = direction;
    vo = 20;
}

void Boss_treevale_root::start() {
    GameObject::start();
    if (Tilesheets::game) {
        IMAGE_SPAWN = Tilesheets::game->getIndex("root_spawn0001");
        IMAGE_MOVE = Tilesheets::game->getIndex("root_moving");
    }
    // Must follow the index lookup, since changeState copies IMAGE_SPAWN into the picture.
    changeState(Sprites::STATE_ON);
    cos = Utils::randomFloat(0, 5);
}

void Boss_treevale_root::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    frame = 0;
    timer = 0;
    if (newState == Sprites::STATE_ON) {
        image = IMAGE_SPAWN;
    } else if (newState == Sprites::STATE_IDLE) {
        image = IMAGE_MOVE;
    } else if (newState == Sprites::STATE_OFF) {
        image = IMAGE_SPAWN;
        // Sinking plays the growing strip backwards, always from its last frame, even when the
        // root was stopped half grown.
        frame = LAST_SPAWN_FRAME;
    }
}

void Boss_treevale_root::strike(const std::shared_ptr<GameObject>& victim) {
    if (!victim || victim == Sprites::nullSprite) return;
    victim->hit(1, Sprites::ATTACK_KNOCK_BACK, shared_from_this());
    changeState(Sprites::STATE_OFF);
}

void Boss_treevale_root::update() {
    switch (state) {
        case Sprites::STATE_ON: {  // growing
            x += SPEED * facing;
            animTick += 1;
            if (animTick % 2 == 0) {
                const Int shown = frame;
                frame += 1;
                // Frames 0 to 14 at two updates each take about 30 updates, some 150 pixels of
                // travel.
                if (shown >= LAST_SPAWN_FRAME) changeState(Sprites::STATE_IDLE);
            }
            strike(Sprites::collideWithEnemy(this));
            break;
        }
        case Sprites::STATE_IDLE: {  // running
            x += SPEED * facing;
            auto victim = Sprites::collideWithEnemy(this);
            // Looks one width, 40 pixels, ahead in the row below. The victim was looked up before
            // this, so someone at the edge is still struck.
            if (!Map::solid(Map::xToColumn(x + facing * width), Map::yToRow(y) + 1)) changeState(Sprites::STATE_OFF);
            strike(victim);
            break;
        }
        case Sprites::STATE_OFF: {  // sinking
            animTick += 1;
            if (animTick % 2 == 0) {
                const Int shown = frame;
                frame -= 1;
                if (shown <= 0) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
            }
            break;
        }
        default: break;
    }
    // Width and height swing in opposition: at phase 0 they are 1.2 and 0.8.
    xScale = 1 + 0.2 * std::cos(cos);
    yScale = 1 - 0.2 * std::cos(cos);
    cos += 0.2;
}
