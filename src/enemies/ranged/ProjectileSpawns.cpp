/*
 * Drives a ball from hiding, through circling its owner and a wind-up, to a straight dash.
 * update() first checks that the owner is still there, then runs the step of the current state,
 * while changeState() sets what that state needs. Hiding and wind-up end by the timer, but
 * circling lasts until a caller sets STATE_ANTICIPATION, and enemyTarget has to be set before the
 * dash begins. Contact with a wall or a struck object ends the ball; hit() redirects it.
 */
#include "enemies/ranged/ProjectileSpawns.h"

#include <cmath>

#include "app/Game.h"
#include "effects/Anim.h"
#include "enemies/ranged/FlyingProjectileEnemy.h"
#include "enemies/ranged/RangedRules.h"
#include "world/Sprites.h"
#include "world/Utils.h"

ProjectileSpawns::ProjectileSpawns(std::shared_ptr<GameObject> owner, Int delayFrames) {
    fileName = "threeBallMinion";
    width = 50;
    height = 50;
    target = std::move(owner);
    alignment = 48;
    rotation = 0.001;
    layer = 5;
    delay = delayFrames;
    timer = delayFrames;
    state = Sprites::STATE_INACTIVE;
    // The spring in update() rests while the ball is inactive, so it keeps this tiny size and
    // swells toward 1 only once it shows.
    xScale = yScale = 0.01;
    visible = false;
    damage = 5;
    canBeHit = true;
}

void ProjectileSpawns::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_IDLE:
            visible = true;
            canBeHit = false;
            break;
        case Sprites::STATE_ANTICIPATION:
            xScale = yScale = 1.2;
            timer = delay;
            break;
        case Sprites::STATE_ATTACKING: {
            Game::shakeScreen(4, 0.1);
            canBeHit = true;
            // Aimed once, at launch: the dash does not follow a target that moves away. The ball's
            // own point is passed first, so the minus signs turn the speed toward the target;
            // hit() passes the points the other way round and needs none. Without an enemyTarget,
            // vx and vy stay as they were.
            if (enemyTarget) {
                const FloatPoint aim = RangedRules::aimPoint(*enemyTarget);
                const Float a = Utils::angleBetweenPoints(x, y, aim.x, aim.y);
                vx = -DASH_SPEED * std::cos(a);
                vy = -DASH_SPEED * std::sin(a);
            }
            facing = vx < 0 ? 1 : -1;
            break;
        }
        default: break;
    }
}

// Closes a fifteenth of the gap to 70 per frame, so the ball spirals outward: distance goes 0,
// 4.67, 9.02 and so on. It reads target unchecked, which is why update() must test the owner
// first.
void ProjectileSpawns::orbit() {
    distance += (70 - distance) / 15;
    x = target->x + std::cos(angle) * distance;
    y = target->y + std::sin(angle) * distance;
}

bool ProjectileSpawns::strike() {
    auto self = shared_from_this();
    bool struck = false;
    const Sprites::Box box(*this, false);
    Sprites::forEachHittableTouching(
        box,
        [this, &box](const std::shared_ptr<GameObject>& o) {
            // Teams are compared at the moment of contact, so once hit() has moved the ball to
            // another side, its former allies, the owner included, can be struck.
            if (!box.touches(o.get()) || o->team == team || !o->canBeHit) return false;
            if (o->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
            // A minion passes over another minion.
            return !dynamic_cast<ProjectileSpawns*>(o.get());
        },
        [this, &self, &struck](const std::shared_ptr<GameObject>& o) {
            if (dynamic_cast<FlyingProjectileEnemy*>(o.get())) o->hit(-1, Sprites::ATTACK_NORMAL, self);
            else o->hit(damage, Sprites::ATTACK_NORMAL, self);
            die();
            return struck = true;
        });
    return struck;
}

void ProjectileSpawns::update() {
    if (state != Sprites::STATE_INACTIVE) {
        scaleSpeed = ((1 - xScale) * 0.1 + scaleSpeed) * 0.8;
        xScale = yScale = xScale + scaleSpeed;
        if (++animTick % 15 == 0) {
            auto trail = std::make_shared<Anim>(Anim::Params{.image = "JellyBombParticle",
                                                             .fade = 0.1,
                                                             .facing = 1,
                                                             .rotation = 0,
                                                             .alpha = 1,
                                                             .layer = layer - 1,
                                                             .weight = 0.2,
                                                             .frames = 0,
                                                             .vx = 0,
                                                             .vy = 0,
                                                             .alignment = 48,
                                                             .destroyOnImpact = false,
                                                             .scaleIn = true,
                                                             .scale = 2,
                                                             .frameRate = 1,
                                                             .endCount = 30});
            const Float px = x + Utils::randomFloat(-width / 3.0, width / 3.0);
            Sprites::add(trail, true, true, px, y + height / 3.0, z);
        }
    }
    if (!target || target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        die();
        return;
    }
    switch (state) {
        case Sprites::STATE_INACTIVE:
            if (RangedRules::countDown(timer)) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_IDLE:
            orbit();
            angle += 0.07;
            facing = target->facing;
            break;
        case Sprites::STATE_ANTICIPATION:
            // The angle is left alone during the wind-up, so the ball stops circling but still
            // keeps its place beside a moving owner.
            orbit();
            // This branch skips countDown(), so it takes its frame off by hand and the wind-up
            // keeps its length: with a delay of 30 the ball swells on the 21st frame and launches
            // on the 30th.
            if (timer == 10) {
                xScale = yScale = 1.3;
                timer = 9;
            } else if (RangedRules::countDown(timer)) {
                changeState(Sprites::STATE_ATTACKING);
            }
            break;
        case Sprites::STATE_ATTACKING: {
            auto ghost = std::make_shared<Anim>(Anim::Params{.image = "threeBallMinion",
                                                             .fade = 0.1,
                                                             .facing = facing,
                                                             .rotation = rotation,
                                                             .alpha = 0.5,
                                                             .layer = layer - 1,
                                                             .weight = 0,
                                                             .frames = 0,
                                                             .vx = 0,
                                                             .vy = 0,
                                                             .alignment = 48});
            Sprites::add(ghost, true, false, x, y, z);
            // Contact is tested before moving. When strike() returns true it has already called
            // die(), so nothing more may run on the ball this frame.
            if (strike()) return;
            Sprites::move(this);
            break;
        }
        default: break;
    }
    // A collision during the move calls die(), and a dead ball must skip the base update.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    GameObject::update();
}

bool ProjectileSpawns::hit(Float /*damage*/, Int /*attackType*/, std::shared_ptr<GameObject> attacker,
                           Int /*direction*/) {
    const Int side = attacker ? attacker->team : team;
    team = side;
    vx = -vx;
    vy = -vy;
    // Takes the first object of another side within 500 pixels in list order, not the nearest. The
    // team was set above, so the ball passes over itself. With nothing in range it flies back the
    // way it came at its old speed instead of 20.
    for (const auto& o : Sprites::spriteCanBeHit) {
        if (!o || o == Sprites::nullSprite || o->team == side) continue;
        const FloatPoint c = RangedRules::centre(*o);
        if (Utils::distanceBetweenPoints(x, y, c.x, c.y) >= BATTED_RANGE) continue;
        const Float a = Utils::angleBetweenPoints(c.x, c.y, x, y);
        vx = std::cos(a) * BATTED_SPEED;
        vy = std::sin(a) * BATTED_SPEED;
        break;
    }
    return true;
}

void ProjectileSpawns::horizontalCollision(Int /*direction*/, bool /*keepMoving*/) { die(); }

void ProjectileSpawns::verticalCollision(Int /*direction*/) { die(); }

void ProjectileSpawns::die() {
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return;
    Game::shakeScreen(5, 0.1);
    GameObject::die();
}

void ProjectileSpawns::clear() {
    // Drops the shared pointer, so a cleared ball does not keep its target alive.
    enemyTarget = nullptr;
    GameObject::clear();
}
