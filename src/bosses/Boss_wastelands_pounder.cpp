/*
 * Steps one attack through marker, falling fist and landed fist, with an update method for each;
 * changeState resets the timer and swaps the picture between them. Each update first goes through
 * chooseTarget, so nothing moves or counts while there is no main player. The spring speed in
 * scaleSpeed is carried over from the marker to the landed fist.
 */
#include "bosses/Boss_wastelands_pounder.h"

#include <cmath>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "player/Player.h"
#include "world/Explosion.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Boss_wastelands_pounder::Boss_wastelands_pounder() {
    fileName = "treeFistMarker";
    layer = 5;
    width = 160;
    height = 80;
    alignment = 48;
    rotation = 0.001;
    damage = 3;
}

void Boss_wastelands_pounder::start() {
    GameObject::start();
    IMAGE_FIST = Tilesheets::game ? Tilesheets::game->getIndex("treeFist") : -1;
    changeState(Sprites::STATE_IDLE);
    xScale = yScale = 0.1;
    y = GROUND;
}

void Boss_wastelands_pounder::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    frame = 0;
    timer = 0;
    if (newState == Sprites::STATE_ON) {
        // The marker has faded out, so alpha has to come back before the fist can be seen; x stays
        // where the marker stopped following.
        alpha = 1;
        y -= 1000;
        image = IMAGE_FIST;
        xScale = yScale = 1;
        vo = 0;
    } else if (newState == Sprites::STATE_OFF) {
        Game::shakeScreen(15, 0.1);
        Game::flashScreen(1, 0.1, 0.8);
    }
}

bool Boss_wastelands_pounder::chooseTarget() {
    if (!Sprites::player) return false;
    if (Game::TWO_PLAYERS) {
        // The horizontally nearer player; the second on a tie.
        std::shared_ptr<Player> nearest;
        for (const auto& player : Player::players) {
            if (player && (!nearest || std::abs(player->x - x) <= std::abs(nearest->x - x))) nearest = player;
        }
        if (nearest) target = nearest;
    } else if (!target || target == Sprites::nullSprite) {
        target = Sprites::player;
    }
    return target && target != Sprites::nullSprite;
}

void Boss_wastelands_pounder::update() {
    if (!chooseTarget()) return;
    switch (state) {
        case Sprites::STATE_IDLE: updateMarker(); break;
        case Sprites::STATE_ON: updateFalling(); break;
        case Sprites::STATE_OFF: updateLanded(); break;
        default: break;
    }
}

void Boss_wastelands_pounder::updateMarker() {
    x += (target->x - x) / 30;
    _xScale = 1 + 0.2 * std::cos(cos);
    cos += 0.2;
    // A damped spring pulls the width toward _xScale, which swings between 0.8 and 1.2. From 0.1
    // with a goal of 1.2 the first step is (0 + 1.1 * 0.2) * 0.8 = 0.176, giving 0.276.
    scaleSpeed = (scaleSpeed + (_xScale - xScale) * 0.2) * 0.8;
    xScale += scaleSpeed;
    const Float h = std::floor(frameHeight / 2.0);
    vo = h - yScale * h - 40;
    yScale = 1;
    if (timer <= FADE_FROM) {
        timer += 1;
        return;
    }
    // Timer values 171 to 180 run this fade: ten steps of 0.1 take alpha from 1 to 0 while the
    // width, no longer left to the spring, grows from 1.1 to 2.
    alpha -= 0.1;
    xScale = 2 - alpha;
    if (timer++ >= MARKER_FRAMES) changeState(Sprites::STATE_ON);
}

void Boss_wastelands_pounder::updateFalling() {
    vy = 30;
    Sprites::move(this);
    auto struck = Sprites::collideWithEnemy(this);
    target = struck;
    if (struck && struck != Sprites::nullSprite && struck->canBeHit) struck->hit(1, 2, shared_from_this());
    if (state == Sprites::STATE_ON && Sprites::onGround(this)) changeState(Sprites::STATE_OFF);
}

void Boss_wastelands_pounder::updateLanded() {
    const Int t = timer++;
    const Float h = std::floor(frameHeight / 2.0);
    if (t < SHUDDER_FRAMES) {
        // The size is 1 on landing, so the spring has no pull of its own yet; the speed left over
        // from the marker is what starts the shudder.
        scaleSpeed = (scaleSpeed + (1 - xScale) * 0.1) * 0.5;
        xScale = yScale = xScale + scaleSpeed;
        vo = h - xScale * h - 40;
        animTick += 1;
        if (animTick % 2 == 0) ho = Utils::randomFloat(-2, 2);
        return;
    }
    if (t != SHUDDER_FRAMES) return;
    Sprites::add(std::make_shared<Explosion>(Sprites::TEAM_KILL_ALL, 240, toInt(std::ceil(damage))), true, true, x,
                 y, z);
    vo = 10;
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}
