/*
 * Flies as an ordinary bomb until stick gives it a victim; from then on its own update follows
 * that victim and counts down the fuse.
 */
#include "items/StickyBomb.h"

#include "world/Sprites.h"

StickyBomb::StickyBomb(Int teamArg, Float vxArg, Float vyArg) : Bomb(teamArg, vxArg, vyArg) { fileName = "bomb0004"; }

void StickyBomb::collideWithEnemy() { stick(Sprites::collideWithEnemy(this, false, false)); }

void StickyBomb::stick(const std::shared_ptr<GameObject>& t) {
    if (!t || t == Sprites::nullSprite) return;
    if (t->canPanic) {
        t->facing = -t->facing;
        t->changeState(Sprites::STATE_PANIC);
    }
    xScale = yScale = 0.3;
    victim = t;
    // Measured after the turn above, or the bomb would jump to the other side. Ten to the right of
    // a victim now facing -1 is stored as -10.
    xOffset = t->facing * (x - t->x);
    yOffset = y - t->y;
}

void StickyBomb::update() {
    if (!victim) {
        Bomb::update();
        return;
    }
    scaleSpring(1.0);
    x = victim->x + victim->facing * xOffset;
    y = victim->y + yOffset;
    fuseSpark();
    // detonate does nothing the second time, so a victim cleared as the fuse
    // ends still gives one explosion.
    if (victim->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) detonate();
    const Int timerBefore = timer--;
    if (timerBefore <= 1) detonate();
}

void StickyBomb::clear() {
    victim = nullptr;
    Bomb::clear();
}
