/*
 * Runs a flying healer as a state machine over `linkages`, the group it looks after. Idle turns to
 * moving when a member has lost health, then to active, where the healing is done on entry, and
 * back to idle; an empty group leads to off and `vanish`. `changeState` holds what happens on
 * entering a state, the update helpers what happens in each frame of it. The states share `timer`
 * and `target`. A helper that returns true ends the frame before the movement and the base update.
 */
#include "enemies/PirateMedic.h"

#include <algorithm>
#include <cmath>

#include "effects/PopUpParticle.h"
#include "enemies/CreatureRules.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

PirateMedic::PirateMedic() {
    type = Sprites::PIRATE_MEDIC;
    fileName = "PirateWitchDoctor0001";
    layer = 5;
    width = 70;
    height = 80;
    alignment = 48;
    canBeHit = true;
    rotation = 0.01;
    hp = 4;
}

void PirateMedic::start() {
    y -= height / 2;
    GameObject::start();
    target_vy = 0;
    // Linkages are wired after start: this finds no members and only idles.
    goToClosest();
    // Without a tilesheet the indices stay at -1, and `draw` skips the beams on the same test.
    if (Tilesheets::game) {
        IMAGE_LINK = Tilesheets::game->getIndex("ShieldLink");
        IMAGE_SHIELD = Tilesheets::game->getIndex("shield");
    }
}

void PirateMedic::goToClosest() {
    if (linkages.empty()) {
        changeState(Sprites::STATE_IDLE);
        return;
    }
    // The first member is the fallback, and the strict comparison below keeps the earlier of two
    // equally near ones.
    target = linkages.front();
    Float best = 999999;
    for (const auto& member : linkages) {
        if (!member) continue;
        const Float d = Utils::distanceBetweenPoints(x, y, member->x, member->y);
        if (d < best) {
            best = d;
            target = member;
        }
    }
    changeState(Sprites::STATE_RETURN);
}

void PirateMedic::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    auto kick = [this](Float s) { xScale = yScale = s; };
    switch (newState) {
        case Sprites::STATE_IDLE:
            target = nullptr;
            frame = 0;
            kick(1.2);
            break;
        case Sprites::STATE_ACTIVE:
            // Stays set after the healing until `update` has faded the beams out.
            alwaysOnScreen = true;
            fade = 0;
            kick(1.2);
            frame = 1;
            // The healing: every member at full health at once.
            for (const auto& member : linkages)
                if (CreatureRules::usable(member)) member->hp = member->totalHp;
            timer = HEALING;
            break;
        case Sprites::STATE_MOVING:
            timer = FLIGHT;
            kick(1.2);
            break;
        case Sprites::STATE_OFF:
            frame = 2;
            timer = 60;
            scaleSpeed = 0.07;
            kick(1.3);
            break;
        case Sprites::STATE_RETURN:
            kick(1.2);
            break;
        case Sprites::STATE_DAZED:
            frame = 2;
            timer = DAZE;
            kick(1.4);
            break;
        default:
            break;
    }
}

bool PirateMedic::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int) {
    // A corpse is not dazed back to life.
    if (state == Sprites::STATE_ABOUT_TO_BE_CLEARED) return false;
    // The daze replaces the current state, so a flight is abandoned, and a new hit during a daze
    // starts the 20 frames again.
    changeState(Sprites::STATE_DAZED);
    return GameObject::hit(damageTaken, attackType, std::move(attacker));
}

void PirateMedic::steerToward(const GameObject& goal) {
    // Aims for a spot 280 pixels above the goal and 160 to the side it is already on. With the
    // goal at (1000, 600) and the medic at x 1200, `facing` is 1 and the spot is (1160, 320).
    facing = x > goal.x ? 1 : -1;
    const Float gx = goal.x + facing * 160;
    const Float gy = goal.y - 280;
    // Speed changes by 0.1 a frame up to about 3 sideways and 2 vertically, so it drifts in and
    // swings past rather than stopping dead. The vertical part goes to `target_vy` because
    // `update` rebuilds `vy` from it.
    if (gx > x && vx < 3) vx += 0.1;
    if (x > gx && vx > -3) vx -= 0.1;
    if (gy > y && target_vy < 2) target_vy += 0.1;
    if (y > gy && target_vy > -2) target_vy -= 0.1;
}

std::shared_ptr<GameObject> PirateMedic::firstHurt() const {
    // Takes the first in group order, not the worst hurt. This only decides where it flies, as the
    // healing covers the whole group.
    for (const auto& member : linkages)
        if (member && member->totalHp > member->hp) return member;
    return nullptr;
}

void PirateMedic::update() {
    // In the last part of the off state `updateOff` sets the scale itself, so the springs must
    // keep out; `timer < 2` matches the frames in which it does.
    if (!(state == Sprites::STATE_OFF && timer < 2)) {
        CreatureRules::spring(xScale, xScaleSpeed, 0.1, 0.9);
        CreatureRules::spring(yScale, yScaleSpeed, 0.1, 0.9);
        vo = CreatureRules::plantedOffset(*this);
    }
    // The search in `start` found no members, so it is made once more on the first update.
    if (!goneToClosest) {
        goneToClosest = true;
        goToClosest();
        return;
    }
    switch (state) {
        case Sprites::STATE_IDLE:
            if (updateIdle()) return;
            break;
        case Sprites::STATE_MOVING:
            if (updateMoving()) return;
            break;
        case Sprites::STATE_ACTIVE:
            updateHealing();
            break;
        case Sprites::STATE_RETURN:
            if (updateReturn()) return;
            break;
        case Sprites::STATE_DAZED:
            // The test reads the timer before it drops: set to 20, it passes on the 20th update,
            // when the value is 1. The other countdowns here work the same way.
            if (timer-- <= 1) changeState(Sprites::STATE_IDLE);
            break;
        case Sprites::STATE_OFF:
            if (updateOff()) return;
            break;
        default:
            break;
    }
    // Members that died leave the group, one per frame.
    auto gone = std::find_if(linkages.begin(), linkages.end(), [](const std::shared_ptr<GameObject>& m) {
        return !m || m->state == Sprites::STATE_ABOUT_TO_BE_CLEARED;
    });
    // Frames that a helper ended early do not get here, so a dead member can stay listed a little
    // longer.
    if (gone != linkages.end()) linkages.erase(gone);
    if (state != Sprites::STATE_OFF) {
        // The bob adds up to 2 either way on top of the steering, over about 63 frames a cycle.
        // The tilt follows the sum, so it leans as it rises and sinks.
        vy = 2 * std::cos(bob) + target_vy;
        bob += 0.1;
        rotation = 0.05 * vy;
        if (rotation == 0) rotation = 0.01;
        // No tile collision: it flies through walls and floors.
        x += vx;
        y += vy;
    }
    if (state == Sprites::STATE_ACTIVE) {
        // Eases in by a twentieth of what is left, 0.05 and then 0.0975, but fades out in even
        // steps, within about ten frames from full.
        fade += (1 - fade) / 20;
    } else if (fade > 0) {
        fade -= 0.1;
        if (fade < 0) {
            fade = 0;
            alwaysOnScreen = false;
        }
    }
    GameObject::update();
}

bool PirateMedic::updateIdle() {
    // Returns false so that the rest of the frame still runs; the off state starts its countdown
    // on the next update.
    if (linkages.empty()) {
        changeState(Sprites::STATE_OFF);
        return false;
    }
    target = linkages.front();
    if (target) steerToward(*target);
    if (auto hurt = firstHurt()) {
        target = hurt;
        changeState(Sprites::STATE_MOVING);
        return true;
    }
    return false;
}

bool PirateMedic::updateMoving() {
    if (linkages.empty()) {
        changeState(Sprites::STATE_IDLE);
        return true;
    }
    if (!target) {
        changeState(Sprites::STATE_IDLE);
        return false;
    }
    steerToward(*target);
    // Healing never starts without a target.
    if (target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        // Back in idle it looks for another hurt member.
        changeState(Sprites::STATE_IDLE);
        return false;
    }
    if (timer-- <= 1) changeState(Sprites::STATE_ACTIVE);
    return false;
}

void PirateMedic::sparkOn(const GameObject& on, Int yDist, Int halfWidth, Float px, Float py) {
    // The address tells its own sparks from those on members. The cast is needed because `on` is
    // const while the particle takes a non-const target; `on` must be owned by a shared pointer.
    auto spark = std::make_shared<PopUpParticle>(PopUpParticle::Params{
        .image = &on == this ? "purpleblobSmoke" : "white_square",
        .target = std::const_pointer_cast<GameObject>(on.shared_from_this()),
        .yDist = yDist,
        .layer = layer,
        .frames = 1,
        .scale = 3,
        .delay = 10,
        .timer = 10,
        .frameRate = 2,
        .xDist = static_cast<Int>(std::ceil(Utils::randomFloat(-halfWidth, halfWidth)))});
    Sprites::add(spark, true, false, px, py, z);
}

void PirateMedic::updateHealing() {
    // Brakes by a fifth each frame, 3 to 2.4 to 1.92, so it hovers nearly in place while healing.
    vx += (0 - vx) / 5;
    target_vy += (0 - target_vy) / 5;
    if (target) facing = x > target->x ? 1 : -1;
    sparkOn(*this, height / 2 - Utils::randomInt(height), width / 2, x, y - height - 40);
    // Walks a copy, so a change to `linkages` during the loop cannot invalidate it.
    const auto members = linkages;
    for (const auto& m : members) {
        if (!m) continue;
        // With alignment 48 `y` is the middle of the body, so sparks spread above and below it;
        // otherwise `y` is the foot and they only go up.
        const Int yDist = m->alignment == 48 ? m->height / 2 - Utils::randomInt(m->height)
                                             : -Utils::randomInt(m->height + 40);
        sparkOn(*m, yDist, m->width / 2, m->x, m->y - m->height - 40);
    }
    if (timer-- <= 1) changeState(Sprites::STATE_IDLE);
}

bool PirateMedic::updateReturn() {
    if (target) {
        steerToward(*target);
        // Measures to the member's middle: one 80 high that stands on its `y` is aimed at 40
        // pixels higher.
        const Float j = target->alignment == 48 ? 0 : target->height / 2;
        if (Utils::distanceBetweenPoints(x, y, target->x, target->y - j) < 320) {
            changeState(Sprites::STATE_IDLE);
            return true;
        }
    }
    // A lost target starts a new search. If the group is empty, that search goes to idle, and idle
    // goes on to off.
    if (!CreatureRules::usable(target)) {
        goToClosest();
        return true;
    }
    if (linkages.empty()) {
        changeState(Sprites::STATE_OFF);
        return false;
    }
    if (auto hurt = firstHurt()) {
        target = hurt;
        changeState(Sprites::STATE_MOVING);
        return true;
    }
    return false;
}

bool PirateMedic::updateOff() {
    if (timer-- > 1) return false;
    // The growth starts at 0.07 and loses 0.01 a frame, so it swells before it shrinks. From a
    // scale of 1 it peaks at 1.28 after seven frames and falls below 0.1 on the 23rd.
    yScale += scaleSpeed;
    xScale = yScale;
    scaleSpeed -= 0.01;
    rotation += facing * 0.3;
    if (yScale <= 0.1) {
        vanish();
        return true;
    }
    return false;
}

void PirateMedic::vanish() {
    // Set directly, without the entry work of `changeState`. `updateOff` returns true right after,
    // so `update` stops there.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    Anim::Params smoke{.image = "BreakBlockSmoke0001", .fade = 0, .layer = layer - 1, .frames = 11};
    smoke.alignment = 48;
    smoke.scale = 1;
    smoke.frameRate = 2;
    CreatureRules::particle(smoke, x, y, z, true);
    auto puffs = [this](Int count, Float speed) {
        for (Int k = 0; k < count; ++k) {
            // Spreads the puffs evenly over a full circle: ten are 36 degrees apart, and the five
            // faster ones 72.
            const Float theta = k * Utils::DEGREES_360 / count;
            Anim::Params puff{.image = "purpleblobSmoke",
                              .fade = 0.04,
                              .rotation = 0.01,
                              .layer = layer,
                              .vx = speed * std::cos(theta),
                              .vy = speed * std::sin(theta),
                              .alignment = 48};
            CreatureRules::particle(puff, x, y, z, true);
        }
    };
    puffs(10, 5);
    puffs(5, 7);
}

void PirateMedic::draw(Float r, Float g, Float b) {
    if (fade > 0 && Tilesheets::game) {
        for (const auto& m : linkages) {
            if (!m) continue;
            const Float j = m->alignment == 48 ? 0 : m->height / 2;
            const Float tx = m->x + m->facing * m->ho;
            const Float ty = m->y - j + m->vo + m->z;
            Float a = Utils::angleBetweenPoints(tx, ty, x, y);
            if (a == 0) a = 0.001;
            // The beam stops 40 pixels short of the member's centre. For a member 340 pixels away
            // it spans 300, so it is drawn at the midpoint, 150 out, and stretched by 300 / 50 =
            // 6.
            const Float bx = tx - 40 * std::cos(a), by = ty - 40 * std::sin(a);
            Tilesheets::game->draw(IMAGE_LINK, (x + bx) / 2 - Map::cameraLeft, (y + by) / 2 - Map::cameraTop,
                                   48, false, fade, a, Utils::distanceBetweenPoints(x, y, bx, by) / 50, 1);
            // The shield shrinks from double size to normal as `fade` climbs from 0 to 1.
            Tilesheets::game->draw(IMAGE_SHIELD, tx - Map::cameraLeft, ty - Map::cameraTop + m->vo + m->z, 48,
                                   m->facing <= 0, fade, 0.001, 2 - fade, 2 - fade);
        }
    }
    // Drawn last, so the body lies over its own beams.
    GameObject::draw(r, g, b);
}
