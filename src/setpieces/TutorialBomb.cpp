/*
 * Moves a lit bomb that bounces at fixed speeds and goes off when its fuse ends or, late in the
 * fuse, when it touches an enemy. Each way ends in detonate, whose state change makes update stop
 * early.
 */
#include "setpieces/TutorialBomb.h"

#include "world/Explosion.h"
#include "world/Map.h"
#include "world/Sprites.h"

TutorialBomb::TutorialBomb(Int bombTeam, Float startVx, Float startVy)
    : LitBomb("bomb0001", bombTeam, startVx, startVy, FUSE) {}

void TutorialBomb::verticalCollision(Int) {
    if (inWater) {
        vy *= -0.5;
    } else {
        const Float sign = vy > 0 ? 1 : (vy < 0 ? -1 : 0);
        const bool lowCeiling = Map::solid(Map::xToColumn(x), Map::yToRow(y) - 1);
        // The rebound ignores the impact speed: falling at 7 gives -10, or -5 when the tile one
        // row up is solid.
        vy = sign * (lowCeiling ? -5 : -10);
    }
    rotation = 0.01;
    xScale = yScale = 1.2;
}

void TutorialBomb::update() {
    GameObject::update();
    scaleSpring();

    if (inWater) {
        drift();
    } else {
        // The fuse burns only out of water; a bomb in water drifts with its timer halted.
        if (timer-- <= 1) {
            detonate();
            return;
        }
        vy += weight;
    }
    if (timer <= ARMED_AT) {
        collideWithEnemy();
        if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    }
    Sprites::move(this, 1);
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;

    spin();
    fuseSpark();
}

void TutorialBomb::collideWithEnemy() {
    // The box is enlarged for this one test and must shrink back before the bomb moves.
    width = height = REACH;
    auto touched = Sprites::collideWithEnemy(this, true);
    width = height = SIZE;
    if (touched == Sprites::nullSprite || !touched) return;
    if (touched->state != Sprites::STATE_MOVING) touched->hit(0, Sprites::ATTACK_KNOCK_BACK, shared_from_this());
    detonate();
}

void TutorialBomb::detonate() {
    // A bomb already marked for removal adds no second explosion.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    Sprites::add(std::make_shared<Explosion>(team, 0, 0, false), true, true, x, y, z);
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
