/*
 * Runs an enemy that walks, rolls as a ball and spins down, one state per frame. `walk` starts the
 * roll on sight of a player, a wall hit during the roll starts the spin-down, and `spinDown`
 * chooses between rolling again and walking. `changeState` sets the timer, hop and scale for each
 * phase, and the timer counts up while rolling but down while spinning down.
 */
#include "enemies/Armadillo.h"

#include <cmath>

#include "effects/PopUpParticle.h"
#include "enemies/CreatureRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "levelobjects/Traversal.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Sprites.h"

Armadillo::Armadillo(Int /*variant*/) {
    type = Sprites::ARMADILLO;
    fileName = "ArmadilloEnemy0001";
    layer = 3;
    width = 80;
    height = 80;
    canBeHit = true;
    alignment = 48;
    rotation = 0.001;
    hp = 9;
    weight = 0.7;
    gap_check_vdir = 1;
    flags = {2, 1};
    damage = 2;
    reflectBombs = true;
}

void Armadillo::start() {
    GameObject::start();
    changeState(Sprites::STATE_PATROLLING);
    const Int flag = Traversal::cellFlag(*this);
    if (flag == 2)
        facing = 1;
    else if (flag == 1)
        facing = -1;
    y -= height / 2;
    if (Tilesheets::game) {
        IMAGE_BOTTOM = Tilesheets::game->getIndex("ArmadilloEnemyBottom");
        bottomFrameHeight = Tilesheets::game->getData(IMAGE_BOTTOM, 3) - 2;
    }
}

void Armadillo::changeState(Int newState, bool option) {
    // It has no behaviour for a throw: it would hang in the air.
    if (newState == Sprites::STATE_THROWN_BACK) return;
    GameObject::changeState(newState, option);
    if (newState == Sprites::STATE_PATROLLING) {
        ho = 20;
        vo = -30;
        rotation = 0.001;
        gap_check_vdir = 1;
        frame = 0;
        xScale = 0.8;
        yScale = 1.3;
        weight = 0.5;
    } else if (newState == Sprites::STATE_ACTIVE) {
        vo = 0;
        timer = 0;
        vx = 0;
        vy = -12;
        frame = 1;
        gap_check_vdir = 0;
        xScale = yScale = 1.2;
        weight = 0.7;
    } else if (newState == Sprites::STATE_ANTICIPATION) {
        vo = 0;
        // Counted down by `spinDown`, which therefore lasts at least 45 frames.
        timer = CURLED;
        vy = -12;
        // Turns the ball away from the wall it has just hit.
        facing = -facing;
        xScale = yScale = 1.2;
        weight = 0.7;
    }
}

bool Armadillo::inSight(const GameObject& p) const {
    return std::abs(p.y - y) < 80 && std::abs(p.x - x) < 480 && Map::canSeePoint(x, y + height / 2, p.x, p.y);
}

void Armadillo::update() {
    CreatureRules::spring(xScale, xScaleSpeed, 0.1, 0.8);
    CreatureRules::spring(yScale, yScaleSpeed, 0.1, 0.8);
    if (frame == 0) {
        // Worked out afresh each frame before `walk` adds its bob; without this the bob would pile
        // up in `vo`.
        vo = CreatureRules::plantedOffset(*this);
        const Int hb = bottomFrameHeight / 2;
        // Moves the legs down by what half their height loses: with `hb` 10 and scale 0.7 that is
        // 3 pixels.
        bottomVO = hb - bottomScaleY * hb;
    }
    // The branches are exclusive, so a state changed inside one of them gets its own movement only
    // from the next frame.
    if (state == Sprites::STATE_PATROLLING) {
        walk();
    } else if (state == Sprites::STATE_ACTIVE) {
        roll();
    } else if (state == Sprites::STATE_ANTICIPATION) {
        if (spinDown()) return;
    }
    GameObject::update();
}

void Armadillo::walk() {
    vx = 2 * facing;
    vy += weight;
    Sprites::move(this, 1);
    // At cosine 1 the body sits 5 pixels lower and the legs are 0.7 high and 1.2 wide; at -1 it is
    // 5 higher and they are 1.3 and 0.8. A step of 0.2 makes a full cycle about 31 frames long.
    const Float c = std::cos(bob);
    vo += 5 * c;
    bottomScaleY = 1 - 0.3 * c;
    bottomScaleX = 1 + 0.2 * c;
    bob += 0.2;
    // The loop does not stop at the first match: each visible player adds a mark, and the last one
    // in the list sets the direction.
    for (const auto& p : Player::players) {
        if (!p || !p->canBeHit || p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || !inSight(*p)) continue;
        auto mark = std::make_shared<PopUpParticle>(PopUpParticle::Params{
            .image = "exclamation_mark", .target = shared_from_this(), .yDist = -30 - height / 2});
        Sprites::add(mark, true, false, x, y - height - 30, z);
        facing = x > p->x ? -1 : 1;
        changeState(Sprites::STATE_ACTIVE);
    }
}

void Armadillo::roll() {
    vy += weight;
    // The old timer value is compared, so the first 45 frames add no speed. From frame 46 on, `vx`
    // changes by 1 per frame and reaches 15 on frame 60.
    if (timer++ >= CURLED) {
        if (std::abs(vx) < TOP_SPEED) vx += facing;
    }
    // The spin follows the speed: 15 pixels a frame turn the ball by 0.5.
    rotationSpeed = vx / 30;
    rotation += rotationSpeed;
    if (rotation == 0) rotation = 0.001;
    Sprites::move(this, 1);
    // Bowls over everything hittable, whatever the team.
    if (timer >= BOWLING)
        CreatureRules::hitTouching(*this, {.damage = damage,
                                          .attackType = Sprites::ATTACK_KNOCK_BACK,
                                          .anyTeam = true,
                                          .spareThrownBack = true});
}

bool Armadillo::spinDown() {
    // Each frame takes a twelfth off the spin, so 0.5 falls to about 0.458.
    rotationSpeed += (0 - rotationSpeed) / 12;
    rotation += rotationSpeed;
    if (rotation == 0) rotation = 0.001;
    vy += weight;
    Sprites::move(this);
    // The countdown stands first so that it also runs in the air; from 45, the 45th call is the
    // first to pass, and the ball must then be on the ground.
    if (timer-- <= 1 && Sprites::onGround(this)) {
        for (const auto& p : Player::players) {
            if (!p || !inSight(*p)) continue;
            facing = x > p->x ? -1 : 1;
            changeState(Sprites::STATE_ACTIVE);
            // It accelerates at once and bowls from 6 frames on, without a hop.
            timer = CURLED;
            vy = 0;
            return true;
        }
        changeState(Sprites::STATE_PATROLLING);
    }
    return false;
}

void Armadillo::horizontalCollision(Int direction, bool keepMoving) {
    GameObject::horizontalCollision(direction, keepMoving);
    if (state == Sprites::STATE_ACTIVE) {
        changeState(Sprites::STATE_ANTICIPATION);
    } else if (state == Sprites::STATE_PATROLLING && Sprites::onGround(this)) {
        // Turning needs ground underfoot, so a wall met in the air while walking does not reverse
        // it.
        xScale = yScale = 1.2;
        facing = -facing;
    }
}

void Armadillo::verticalCollision(Int direction) {
    // The ball bounces.
    if (std::abs(vy) > 2 && state != Sprites::STATE_PATROLLING) {
        // An impact at 12 rebounds at 6, and each later one at half its speed; at 2 or less the
        // base handling takes over and the bouncing ends.
        vy = -0.5 * vy;
        return;
    }
    GameObject::verticalCollision(direction);
}

void Armadillo::die() {
    // Keeps a repeated call from firing the linkages and the burst again.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::die();
    CreatureRules::fireLinkages(*this, shared_from_this());
    CreatureRules::burst(*this, {.prefix = "playerParticles000", .count = 8});
}

void Armadillo::draw(Float r, Float g, Float b) {
    if (visible && state == Sprites::STATE_PATROLLING && Tilesheets::game && IMAGE_BOTTOM >= 0) {
        // Drawn before the body, so the body covers the top of the legs.
        Tilesheets::game->draw(IMAGE_BOTTOM, x - Map::cameraLeft, y + bottomVO + 22 - Map::cameraTop + z,
                               alignment, facing <= 0, alpha, rotation, bottomScaleX, bottomScaleY, red,
                               green, blue);
    }
    GameObject::draw(r, g, b);
}
