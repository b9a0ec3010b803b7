/*
 * Drives a small ground enemy that leaps out, runs at its target, strikes on contact and is dazed
 * by blows it survives. update picks a target, runs the handler for the current state, then
 * settles the scale and hands over to the base class. changeState is the shared entry to a state:
 * it resets frame and timer and squashes the body. The enemy also watches the tree boss and dies
 * with it.
 */
#include "bosses/Boss_treevale_treeling.h"

#include "bosses/BossRules.h"
#include "bosses/Boss_treevale.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Impact.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Boss_treevale_treeling::Boss_treevale_treeling() {
    fileName = "treeJumpOut0001";
    rotation = 0.001;
    alignment = 48;
    layer = 4;
    width = 80;
    height = 80;
    weight = 0.5;
    canBeHit = true;
    numXP = 0;
    hp = 3;
}

void Boss_treevale_treeling::start() {
    GameObject::start();
    if (Tilesheets::game) {
        IMAGE_MOVE = Tilesheets::game->getIndex("treeRun0001");
        IMAGE_JUMP = Tilesheets::game->getIndex("treeJumpOut0001");
        IMAGE_ATTACK = Tilesheets::game->getIndex("treeAtk0003");
        IMAGE_HIT = Tilesheets::game->getIndex("treeJumpOut0013");
    }
    xScale = yScale = 0.001;  // grows in through the scale spring
    // Needs the indices looked up above, because it copies one of them into the picture.
    changeState(Sprites::STATE_MOVING);
    y -= 40;
    vy = -10 + Utils::randomInt(-10);
    Int direction = facing;
    // Half the time the leap goes against the facing. This speed matters in the air; on the ground
    // updateMoving replaces it.
    if (Utils::randomFloat(0, 1) >= 0.5) direction = -direction;
    vx = (3 + Utils::randomInt(8)) * direction;
}

void Boss_treevale_treeling::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    frame = 0;
    timer = 0;
    xScale = 0.7;
    yScale = 1.4;
    if (newState == Sprites::STATE_MOVING) image = IMAGE_MOVE;
    else if (newState == Sprites::STATE_ATTACKING) image = IMAGE_ATTACK;
    else if (newState == Sprites::STATE_DAZED) image = IMAGE_HIT;
}

void Boss_treevale_treeling::update() {
    // Without a player or target nothing below runs, not even the check on the boss.
    if (!Sprites::player) return;
    target = BossRules::chooseTarget(*this);
    if (!target) return;
    switch (state) {
        case Sprites::STATE_MOVING: updateMoving(); break;
        case Sprites::STATE_DAZED: updateDazed(); break;
        case Sprites::STATE_ATTACKING: updateAttacking(); break;
        default: break;
    }
    auto boss = Boss_treevale::getInstance();
    // The last condition keeps die from running on one that is already being cleared.
    if (boss && (boss->state == Sprites::STATE_DEFEATED || boss->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) &&
        state != Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        die();
    }
    // Only xScale feeds the spring, and yScale is then set equal to it. From 0.7 at rest the speed
    // becomes 0.3 * 0.2 * 0.8 = 0.048, giving 0.748 for both.
    scaleSpeed = ((1 - xScale) * 0.2 + scaleSpeed) * 0.8;
    xScale = yScale = xScale + scaleSpeed;
    const Int h = frameHeight / 2;
    vo = h - xScale * h;
    GameObject::update();
}

void Boss_treevale_treeling::updateMoving() {
    if (Sprites::onGround(this, 1)) {
        vx = RUN_SPEED * facing;  // the facing of the frame before: it turns a frame late
        facing = target->x > x ? 1 : -1;
        if (image == IMAGE_JUMP) {
            image = IMAGE_MOVE;
            frame = 0;
        }
        animTick += 1;
        if (animTick % 2 == 0) frame = frame >= LAST_RUN_FRAME ? 0 : frame + 1;
        // The move below still runs on this frame; after it the attack stands still, as
        // updateAttacking does not move the body.
        if (Sprites::areColliding(this, target.get())) changeState(Sprites::STATE_ATTACKING);
        Sprites::move(this, 1);
        return;
    }
    if (image == IMAGE_MOVE) {
        image = IMAGE_JUMP;
        frame = 0;
    }
    animTick += 1;
    // The jump strip stops on its last frame and holds it until landing, unlike the run strip,
    // which wraps.
    if (animTick % 3 == 0 && frame <= LAST_JUMP_FRAME - 1) frame += 1;
    vy += weight;
    Sprites::move(this, 1);
}

void Boss_treevale_treeling::updateDazed() {
    if (!Sprites::onGround(this, 1)) vy += weight;
    // Loses a fifteenth of the throw speed per frame, so the slide dies away gradually.
    vx -= vx / 15;
    Sprites::move(this, 1);
    animTick += 1;
    if (animTick % 2 == 0 && frame <= LAST_HIT_FRAME - 1) frame += 1;
    const Int before = timer;
    timer += 1;
    // A further blow goes through changeState, which resets the timer and starts the daze again.
    if (before >= DAZED_FRAMES) changeState(Sprites::STATE_MOVING);
}

void Boss_treevale_treeling::updateAttacking() {
    animTick += 1;
    // Leaving on odd ticks means each frame number is met once below; otherwise the strike could
    // be made twice in one swing.
    if (animTick % 2 != 0) return;
    const Int shown = frame;
    frame += 1;
    if (shown >= LAST_ATTACK_FRAME) changeState(Sprites::STATE_MOVING);
    // Contact is not tested again here: the blow lands 40 pixels ahead even if the target has
    // moved away.
    if (frame == STRIKE_FRAME) {
        Sprites::add(std::make_shared<Impact>(Impact::Params{.origin = shared_from_this(),
                                                             .team = team,
                                                             .power = 1,
                                                             .attackType = Sprites::ATTACK_NORMAL,
                                                             .width = 80,
                                                             .height = 80,
                                                             .facing = facing,
                                                             .timer = 1}),
                     true, false, x + 40 * facing, y, z);
    }
}

bool Boss_treevale_treeling::hit(Float damage, Int /*attackType*/, std::shared_ptr<GameObject> attacker,
                                 Int /*direction*/) {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    // With 3 points and blows of 1, the first two daze it and the third kills. The return value is
    // true only for the killing blow.
    hp -= damage;
    if (hp > 0) {
        changeState(Sprites::STATE_DAZED);
        const Float fromX = attacker ? attacker->x : x;
        // Thrown away from the attacker. With no attacker, or one at the same x, the comparison is
        // false and it goes left.
        vx = x > fromX ? THROW_SPEED : -THROW_SPEED;
        return false;
    }
    hp = 0;
    die();
    return true;
}

void Boss_treevale_treeling::verticalCollision(Int direction) {
    // Airborne frames add weight to vy before moving, so a speed of just one weight is a body
    // settling, not a fall. The test comes before the base handler, which could change vy.
    if (direction == 1 && vy > weight) {
        xScale = 0.3;  // landing squash
        yScale = 1.5;
    }
    GameObject::verticalCollision(direction);
}
