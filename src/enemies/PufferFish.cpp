/*
 * Swims diagonally at 2 pixels a frame on each axis and switches between a small and a puffed
 * form. The collision callbacks flip `facing` and `yFacing`, which the next `update` turns into
 * speed; `changeState` swaps size, frame and timer. It calls `hitTouching` only while puffed.
 */
#include "enemies/PufferFish.h"

#include "enemies/CreatureRules.h"
#include "world/Map.h"
#include "world/Sprites.h"

PufferFish::PufferFish() {
    type = Sprites::PUFFER_FISH;
    fileName = "PufferFish0001";
    width = 50;
    height = 50;
    alignment = 48;
    rotation = 0.01;
    canBubble = true;
    damage = 6.0;
}

void PufferFish::start() {
    GameObject::start();
    // Uses the constructor's height of 50, so 25 pixels; entering idle below then sets the height
    // to 40.
    y -= height / 2;
    changeState(Sprites::STATE_IDLE);
}

void PufferFish::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_IDLE) {
        timer = 180;
        // The oversized scale makes a pop at each change, which the springs in `update` settle.
        xScale = yScale = 1.5;
        frame = 0;
        width = 50;
        height = 40;
    } else if (newState == Sprites::STATE_ATTACKING) {
        timer = 180;
        xScale = yScale = 1.5;
        frame = 2;
        width = 150;
        height = 150;
    }
}

// The four cells the puffed ball would fill; the upward probe is 75 to the
// right as well.
bool PufferFish::roomToPuff() const {
    auto free = [](Float px, Float py) { return !Map::solid(Map::xToColumn(px), Map::yToRow(py)); };
    // 75 is half the puffed size of 150.
    return free(x + 75, y) && free(x - 75, y) && free(x + 75, y - 75) && free(x, y + 75);
}

void PufferFish::update() {
    GameObject::update();
    // Swims at full speed: the half speed of bodies in water does not apply.
    inWater = false;
    CreatureRules::spring(xScale, xScaleSpeed, 0.3, 0.8);
    CreatureRules::spring(yScale, yScaleSpeed, 0.3, 0.8);
    vo = CreatureRules::plantedOffset(*this);

    if (state == Sprites::STATE_IDLE) {
        vx = 2 * facing;
        vy = 2 * yFacing;
        // Keeps the value before the drop so that both tests below see the same number. In the
        // last 30 frames the picture flips every five ticks as a warning. Without room to puff it
        // goes on swimming and flipping, and asks again each frame.
        const Int before = timer--;
        if (before <= 30) {
            ++animTick;
            if (animTick % 5 == 0) frame = frame == 0 ? 1 : 0;
        }
        if (before <= 1 && roomToPuff()) changeState(Sprites::STATE_ATTACKING);
    } else if (state == Sprites::STATE_ATTACKING) {
        vx = 2 * facing;
        vy = 2 * yFacing;
        if (timer-- <= 1) changeState(Sprites::STATE_IDLE);
        CreatureRules::hitTouching(
            *this, {.damage = 6, .attackType = Sprites::ATTACK_NORMAL, .anyTeam = true, .needShoved = true});
    }
    Sprites::move(this);
    // The surface acts as a ceiling: once the point 20 pixels above the centre is out of the
    // water, `yFacing` flips.
    if (!Map::waterTile(Map::xToColumn(x), Map::yToRow(y - 20))) verticalCollision(-1);
}

void PufferFish::horizontalCollision(Int direction, bool keepMoving) {
    facing = -facing;
    xScale = yScale = 1.1;
    GameObject::horizontalCollision(direction, keepMoving);
}

void PufferFish::verticalCollision(Int direction) {
    yFacing = -yFacing;
    xScale = yScale = 1.1;
    GameObject::verticalCollision(direction);
}
