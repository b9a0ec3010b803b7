/*
 * Runs the rock as a state machine: idle it rides hidden on its owner, a throw sends it out, and
 * it then homes back until it touches the owner and is idle again. changeState sets up the speed
 * and timer of each phase; update moves the rock, leaves the trail and looks for enemies. The
 * outward flight alone goes through Sprites::move, whose collision callbacks can turn it round
 * early. Remote control flies a line worked out once at its start and ends in idle directly.
 */
#include "items/Rock.h"

#include <cmath>
#include <exception>

#include "effects/Anim.h"
#include "items/PlayerProfile.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "player/PlayerAnimations.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

Rock::Rock(const std::shared_ptr<Player>& player) : player(player) {
    fileName = "rock";
    layer = 5;
    width = height = 40;
    canBeHit = false;
    // Here player is the shared_ptr parameter, which hides the weak member of the same name.
    // Without a player the team is 3.
    team = player ? static_cast<Int>(player->team) : 3;
    alignment = 48;
    includeInCollissionOptional = true;
}

// Read afresh at each call, so a raised level counts from the next throw. A lost owner or profile
// counts as level 0.
Int Rock::level() const {
    auto owner = player.lock();
    return owner && owner->playerProfile ? owner->playerProfile->level_rock : 0;
}

void Rock::start() {
    GameObject::start();
    changeState(Sprites::STATE_IDLE);
    // changeState returns early if the rock is already idle, so it is hidden here as well.
    visible = false;
    // Needs a shared_ptr to the rock, which does not exist yet in the constructor. die takes the
    // entry out again.
    Map::cameraTargets.push_back(shared_from_this());
    // A rig that cannot be built is only traced: the rock still flies and strikes, and spin checks
    // for the missing rig.
    try {
        rig = std::make_shared<Rig>("rock", shared_from_this(), 1.0, "idle");
        // The attachment number is one above the level, so level 3 asks for number 4; level 0
        // keeps what the rig starts with.
        if (level() > 0) rig->setSlotAttachment("rockBodyUpgrade0002", PlayerAnimations::attachmentName("rockBodyUpgrade", level() + 1));
    } catch (const std::exception& e) {
        TRACE(std::string("Rock: ") + e.what());
    }
    vo = 20;
}

// Works only from idle and with a living owner; a throw during a flight is ignored.
void Rock::throwRock(Int u) {
    auto owner = player.lock();
    if (state != Sprites::STATE_IDLE || !owner) return;
    // Starts at double size; the spring at the top of update brings it back to 1.
    xScale = yScale = 2.0;
    x = owner->x;
    facing = owner->facing;
    upwards = u;
    Float startHeight = 0;
    if (u != 0) {
        dir = 1;
        vx = 0;
        // y grows downward, so an upward throw (u = 1) starts at -30 and a downward one at 30.
        // Both begin a full owner height above the owner's y, while a forward throw begins at half
        // of it.
        vy = -30.0 * u;
        startHeight = owner->height;
    } else {
        dir = 0;
        vx = 30.0 * facing;
        vy = 0;
        startHeight = std::floor(owner->height / 2.0);
    }
    y = owner->y - startHeight;
    z = owner->z + 1;
    changeState(Sprites::STATE_MOVING);
}

void Rock::changeState(Int s, bool option) {
    // Being dazed or thrown back cannot interrupt the rock. Asking for the current state is
    // ignored too, so a flight's timer and speed are not set up twice.
    if (s == Sprites::STATE_DAZED || s == Sprites::STATE_THROWN_BACK || s == state) return;
    // Nothing to fly at: the rock stays where it is.
    if (s == Sprites::STATE_REMOTE_CONTROL && (!target || target == Sprites::nullSprite)) return;
    // Reset at every accepted change, so that leaving remote control restores it.
    includeInCollissionOptional = true;
    switch (s) {
        case Sprites::STATE_IDLE:
            visible = false;
            vz = vy = vx = 0;
            break;
        case Sprites::STATE_RETURN:
            // The way home starts from rest, and update builds the speed up again.
            vx = vy = 0;
            break;
        case Sprites::STATE_MOVING:
            visible = true;
            // Two levels buy one more update of flight: levels 0 and 1 give 10, level 2 gives 11,
            // level 5 gives 12.
            timer = static_cast<Int>(std::floor(level() * 0.5)) + 10;
            break;
        case Sprites::STATE_REMOTE_CONTROL: {
            includeInCollissionOptional = false;
            const Float px = target->x;
            const Float py = target->y - std::floor(target->height / 2.0);
            const Float a = Utils::angleBetweenPoints(x, y, px, py);
            timer = 30;
            const Float distance = Utils::distanceBetweenPoints(x, y, px, py);
            // Speed is chosen to arrive in 30 updates, but is at least 15. A distance of 600 gives
            // speed 20 for 30 updates; 300 would give 10, so it becomes 15 for 20 updates.
            // Rounding down can stop it short by less than 15.
            Float speed = distance / 30;
            if (speed < 15) {
                timer = static_cast<Int>(std::floor(distance / 15));
                speed = 15;
            }
            // The angle points from the target back to the rock, hence the minus signs.
            vx = -std::cos(a) * speed;
            vy = -std::sin(a) * speed;
            break;
        }
        default:
            break;
    }
    // The base call comes last, so the early returns above leave both the state and the flight
    // values untouched.
    GameObject::changeState(s, option);
}

// Leaves a still, half-transparent copy at the current place and angle. update calls it before
// moving, so the copy stays behind the rock.
void Rock::trail() {
    auto image = std::make_shared<Anim>(Anim::Params{.image = "rock",
                                                     .fade = 0.1,
                                                     .facing = facing,
                                                     .rotation = spinRotation,
                                                     .alpha = 0.5,
                                                     .layer = layer,
                                                     .weight = 0,
                                                     .frames = 0,
                                                     .vx = 0,
                                                     .vy = 0,
                                                     .alignment = 48});
    Sprites::add(image, true, false, x, y, z);
}

void Rock::spin() {
    // The turn grows with the speed and runs against the facing: facing 1 at vx 20 adds -0.6 an
    // update.
    spinRotation += -facing * (std::abs(vx) + std::abs(vy)) * 0.03;
    if (rig) rig->rotate("bone3", spinRotation);
}

void Rock::strikeTest() { attack(Sprites::collideWithEnemy(this, false, false)); }

void Rock::update() {
    // A damped spring toward 1: after a throw at scale 2 the first update gives speed -0.12 and
    // scale 1.88.
    yScaleSpeed = ((1 - yScale) * 0.3 + yScaleSpeed) * 0.4;
    yScale += yScaleSpeed;
    xScale = yScale;
    auto owner = player.lock();
    switch (state) {
        case Sprites::STATE_IDLE:
            if (owner) {
                x = owner->x;
                y = owner->y;
                z = owner->z;
            }
            break;
        case Sprites::STATE_MOVING: {
            // Closes a fifteenth of the gap to the cruising speed of 20 each update. An upward
            // throw goes from -30 to about -29.33.
            if (dir == 1) vy += (-20.0 * upwards - vy) / 15;
            if (dir == 0) vx += (20.0 * facing - vx) / 15;
            trail();
            // A tile met during the move already sends it back.
            Sprites::move(this);
            if (attackDelay <= 0) strikeTest();
            const Int before = timer--;
            // If a tile has already turned the rock round in this update, the same-state check in
            // changeState makes this do nothing.
            if (before <= 1) changeState(Sprites::STATE_RETURN);
            spin();
            break;
        }
        case Sprites::STATE_RETURN: {
            // Without an owner there is nowhere to return to, so the rock hangs where it is.
            if (!owner) break;
            const Float px = owner->x;
            const Float py = owner->y - std::floor(owner->height / 2.0);
            // From rest it takes ten steps of 1.5 to reach the full 15.
            if (x > px) target_vx = -maxSpeed;
            else if (px > x) target_vx = maxSpeed;
            if (y > py) target_vy = -maxSpeed;
            else if (py > y) target_vy = maxSpeed;
            // A step that would overshoot the target speed is taken back.
            if (target_vy > vy) vy += acceleration;
            // Not an else: it must see the speed the line above may just have raised. At 14 with a
            // target of 15, 15.5 falls back to 14.
            if (vy > target_vy) vy -= acceleration;
            if (target_vx > vx) vx += acceleration;
            if (vx > target_vx) vx -= acceleration;
            trail();
            // Added directly instead of through Sprites::move, so tiles do not stop the way home.
            x += vx;
            y += vy;
            if (attackDelay <= 0) strikeTest();
            // The state is checked again because the strike runs the enemy's and the owner's code,
            // which may have changed it.
            if (state == Sprites::STATE_RETURN && Sprites::areColliding(this, owner.get())) {
                auto flash = std::make_shared<Anim>(Anim::Params{.image = "coinGet0001",
                                                                 .fade = 0,
                                                                 .facing = 1,
                                                                 .rotation = 0,
                                                                 .alpha = 1,
                                                                 .layer = 5,
                                                                 .weight = 0,
                                                                 .frames = 7,
                                                                 .vx = 0,
                                                                 .vy = 0,
                                                                 .alignment = 48,
                                                                 .destroyOnImpact = false,
                                                                 .scaleIn = false,
                                                                 .frameRate = 2});
                Sprites::add(flash, true, false, x, y, z);
                changeState(Sprites::STATE_IDLE);
            }
            spin();
            break;
        }
        case Sprites::STATE_REMOTE_CONTROL: {
            trail();
            x += vx;
            y += vy;
            spin();
            // The old value is tested, so a timer of 30 gives 30 updates and a timer of 0 still
            // gives one. No strike is tried in this phase.
            const Int before = timer--;
            if (before <= 1) changeState(Sprites::STATE_IDLE);
            break;
        }
        default:
            break;
    }
    if (spinRotation == 0) spinRotation = 0.01;
    if (attackDelay > 0) --attackDelay;
    GameObject::update();
}

void Rock::attack(const std::shared_ptr<GameObject>& t) {
    if (!t || t == Sprites::nullSprite) return;
    auto owner = player.lock();
    // t is only a reference, so this copy keeps the target alive for kill or sleep even if hit
    // releases the last other owner.
    auto keep = t;
    const bool killed = t->hit(1.0, Sprites::ATTACK_NORMAL, shared_from_this());
    effects();
    if (owner) {
        if (killed) owner->kill(keep);
        else owner->sleep(keep);
    }
    // Set after any contact, whether or not the hit killed.
    attackDelay = 10;
}

// Scatters five stars up to half the rock's size from its position, that is 20 each way at 40 by
// 40, and throws them upward.
void Rock::effects() {
    const Int h = static_cast<Int>(std::floor(width / 2.0));
    const Int v = static_cast<Int>(std::floor(height / 2.0));
    for (int i = 0; i < 5; ++i) {
        auto star = std::make_shared<Anim>(Anim::Params{.image = "explosionStar0001",
                                                        .fade = 0.03,
                                                        .facing = 1,
                                                        .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                        .alpha = 1,
                                                        .layer = 5,
                                                        .weight = 0.5,
                                                        .frames = 0,
                                                        .vx = 0,
                                                        .vy = 0,
                                                        .alignment = 48,
                                                        .destroyOnImpact = false,
                                                        .scaleIn = true,
                                                        .scale = 5});
        const Float r1 = Utils::randomFloat(0, 1), r2 = Utils::randomFloat(0, 1);
        const Float r3 = Utils::randomFloat(0, 1), r4 = Utils::randomFloat(0, 1);
        // With a full table there is no new star to adjust.
        if (!Sprites::add(star, true, false, x + h * r1 - h * r2, y + v * r3 - v * r4, z)) continue;
        star->vx = Utils::randomInt(10) - Utils::randomInt(10);
        star->vy = -6 - Utils::randomInt(7);
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
}

void Rock::horizontalCollision(Int direction, bool keepMoving) {
    // The base reaction runs first; the change to returning then clears whatever speed it left.
    // Collisions in other states get the base reaction alone.
    GameObject::horizontalCollision(direction, keepMoving);
    if (state == Sprites::STATE_MOVING) {
        effects();
        changeState(Sprites::STATE_RETURN);
    }
}

void Rock::verticalCollision(Int direction) {
    GameObject::verticalCollision(direction);
    if (state == Sprites::STATE_MOVING) {
        effects();
        changeState(Sprites::STATE_RETURN);
    }
}

// Nothing can hurt the rock, and false tells the attacker that it was not killed.
bool Rock::hit(Float, Int, std::shared_ptr<GameObject>, Int) { return false; }

// Replaces the base die entirely: it undoes the camera entry from start and sets the state
// directly, past changeState.
void Rock::die() {
    Map::removeFromCameraTargets(this);
    state = -2;
}
