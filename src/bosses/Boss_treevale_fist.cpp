/*
 * Runs one attack in three states: a marker that trails the target, a fist falling at constant
 * speed, and an impact that ends in clearing the object. update picks the handler by state, and
 * changeState resets the shared frame and timer and prepares the picture, height and scale for the
 * next phase. The same object is reused throughout, so the spot where the marker ends is where the
 * fist comes down.
 */
#include "bosses/Boss_treevale_fist.h"

#include <cmath>

#include "app/Game.h"
#include "bosses/BossRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Boss_treevale_fist::Boss_treevale_fist() {
    fileName = "treeFistMarker";
    layer = 5;
    width = 160;
    height = 80;
    alignment = 48;
    rotation = 0.001;
}

void Boss_treevale_fist::start() {
    GameObject::start();
    if (Tilesheets::game) {
        IMAGE_FIST = Tilesheets::game->getIndex("treeFist");
        IMAGE_IMPACT = Tilesheets::game->getIndex("treeFistExplode0001");
    }
    changeState(Sprites::STATE_IDLE);
    xScale = yScale = 0.1;
    y -= 40;
}

void Boss_treevale_fist::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    frame = 0;
    timer = 0;
    if (newState == Sprites::STATE_ON) {
        // The marker has faded out by now, so the fist needs its opacity back.
        alpha = 1;
        y -= DROP_HEIGHT;
        image = IMAGE_FIST;
        xScale = yScale = 1;
        vo = 0;
    } else if (newState == Sprites::STATE_OFF) {
        xScale = 0.9;
        yScale = 1.1;
        vo = 0;
        Game::shakeScreen(15, 0.1);
        Game::flashScreen(1, 0.1, 0.8);
    }
}

void Boss_treevale_fist::update() {
    // Without a player or a target the attack freezes in whichever state it is in, even in
    // mid-fall, and resumes later.
    if (!Sprites::player) return;
    target = BossRules::chooseTarget(*this);
    if (!target) return;
    const Int h = frameHeight / 2;
    switch (state) {
        case Sprites::STATE_IDLE: updateMarker(h); break;
        case Sprites::STATE_ON: updateFalling(); break;
        case Sprites::STATE_OFF: updateImpact(h); break;
        default: break;
    }
}

void Boss_treevale_fist::updateMarker(Int h) {
    // This also runs during the fade, so the spot is not fixed until the drop itself.
    x += (target->x - x) / 30;
    _xScale = 1 + 0.2 * std::cos(cos);
    _yScale = 1 - 0.2 * std::cos(cos);
    cos += 0.2;
    // A damped spring: on the first frame the aim is 1.2 and xScale 0.1, so the speed becomes 1.1
    // * 0.2 * 0.8 = 0.176.
    scaleSpeed = ((_xScale - xScale) * 0.2 + scaleSpeed) * 0.8;
    xScale += scaleSpeed;
    vo = h - yScale * h - 40;
    yScale = 1;
    if (timer <= FOLLOW_FRAMES) {
        timer += 1;
        return;
    }
    // The fade covers timer values 171 to 180, ten frames in which alpha loses 1 in total and the
    // marker widens.
    alpha -= 0.1;
    xScale = 2 - alpha;
    const Int before = timer;
    timer += 1;
    if (before >= DROP_FRAME) changeState(Sprites::STATE_ON);
}

void Boss_treevale_fist::updateFalling() {
    vy = FALL_SPEED;
    Sprites::move(this, 1);
    // Whoever is under the fist is struck on every frame of overlap.
    auto victim = Sprites::collideWithEnemy(this);
    if (victim && victim != Sprites::nullSprite && victim->canBeHit) {
        victim->hit(1, Sprites::ATTACK_KNOCK_BACK, shared_from_this());
    }
    // Landing counts only if the move or the blow has not already changed the state.
    if (state == Sprites::STATE_ON && Sprites::onGround(this, 1)) changeState(Sprites::STATE_OFF);
}

void Boss_treevale_fist::updateImpact(Int h) {
    const Int before = timer;
    timer += 1;
    if (before < SQUASH_FRAMES) {
        scaleSpeed = ((1 - xScale) * 0.1 + scaleSpeed) * 0.5;
        xScale = yScale = xScale + scaleSpeed;
        vo = h - xScale * h - 40;
        animTick += 1;
        if (animTick % 2 == 0) ho = Utils::randomFloat(-2, 2);
        return;
    }
    // True on one frame, the first after the 29 squash frames.
    if (timer == SQUASH_FRAMES + 1) image = IMAGE_IMPACT;
    xScale += (1 - xScale) / 5;
    yScale += (1 - yScale) / 5;
    ho -= ho / 7;
    vo = h - yScale * h - 40;
    animTick += 1;
    if (animTick % 3 == 0) {
        const Int shown = frame;
        frame += 1;
        // Frames 0 to 11 advance every third tick, so the burst lasts about 36 updates.
        if (shown >= LAST_BURST_FRAME) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}
