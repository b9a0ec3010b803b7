// The player's movement: running, gravity and landing, wall slides and wall
// jumps, the giraffe copter, the grapple swing, zip lines, vines, swimming
// and the dodge, and the two tile-collision callbacks.
#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "effects/Anim.h"
#include "effects/SimpleDrawTriangle.h"
#include "enemies/Enemy.h"
#include "levelobjects/GrapplePoint.h"
#include "levelobjects/Vine.h"
#include "player/Giraffe.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
constexpr Float TERMINAL_FALL = 16;
// The grapple reaches points closer than this.
constexpr Float GRAPPLE_REACH = 450;

// An angle wrapped into 0..360 degrees.
Float wrapAngle(Float a) {
    a = std::fmod(a, Utils::DEGREES_360);
    if (a < 0) a += Utils::DEGREES_360;
    return a;
}

// How far under the top row of water a kept jump press still lifts the
// swimmer to the surface for the leap.
constexpr Float SURFACE_REACH = 40;

// The shortest signed turn from one angle to another.
Float turn(Float from, Float to) { return std::atan2(std::sin(to - from), std::cos(to - from)); }
}  // namespace

void Player::runningSmoke(Int smokeFacing, Int smokeLayer) {
    if (friction != 1 || runCount % 10 != 0 || grounded <= 0) return;
    auto smoke = std::make_shared<Anim>(Anim::Params{.image = "runningSmoke0001",
                                                     .facing = smokeFacing,
                                                     .alpha = 1,
                                                     .layer = smokeLayer,
                                                     .frames = 30,
                                                     .frameRate = 2});
    if (Sprites::add(smoke, true, false, x, y + 5, z)) smoke->xScale = smoke->yScale = 1.5;
}

void Player::moving(bool animate) {
    const Float k = state == Sprites::STATE_JUMPING ? 0.1 : 0.3;
    const bool onGround = Sprites::onGround(this);
    const bool left = leftHeld();
    const bool right = rightHeld();
    const bool vertical = upHeld() || downHeld();

    if (Map::inTown == 1) {
        const bool sideways = left || right;
        if (vertical && !sideways && onGround) {
            if (animIs("idle")) {
                play("idle2run", false);
                queue("run", true);
            } else if (!animIs("idle2run")) {
                play("run", true);
            }
        }
        if (!vertical) target_vz = 0;
        if (dontMoveCount <= 0) {
            if (upHeld()) {
                target_vz = -runSpeed;
                runningSmoke(facing);
            } else if (downHeld()) {
                target_vz = runSpeed;
                runningSmoke(facing);
            }
        }
        if (!sideways) ++runCount;
        vz += (target_vz - vz) * k;
    }

    if ((!left && !right) || (controller->D_LEFT && controller->D_RIGHT)) {
        target_vx = 0;
        vx += (0 - vx) * k * friction;
        static const char* const KEEP[] = {"rock", "bagopen", "bagclose", "stop", "onledge", "shuffle",
                                           "land", "ledgeLand", "idle", "normalRelaxed", "backpack_packaway"};
        if (animate && onGround && rig) {
            const std::string current = rig->currentAnimation();
            bool keep = false;
            for (const char* name : KEEP) keep = keep || current == name;
            if (!keep) {
                if (Map::inTown == 0) {
                    const char* rest = ceilingAbove() ? "crouch_idle" : "idle";
                    if (runCount >= 1 && runCount <= 6) queue(rest, true);
                    else play(rest, true);
                } else if (!vertical) {
                    play("idle", true);
                }
            }
            if (Map::inTown == 0 && animIs("idle")) {
                const Int ahead = Map::xToColumn(x + facing * width);
                const Int row = Map::yToRow(y);
                bool floorAhead = false;
                for (Int k2 = 1; k2 <= 5; ++k2) floorAhead = floorAhead || Map::solid(ahead, row + k2);
                if (!floorAhead && Map::solid(Map::xToColumn(x - facing * width), row + 1)) play("onledge", true);
            }
        }
        if (!(Map::inTown == 1 && vertical)) runCount = 0;
        return;
    }

    facing = right ? 1 : -1;
    target_vx = 0;
    if (dontMoveCount <= 0) {
        if (right && !controller->D_LEFT) {
            target_vx = runSpeed;
            runningSmoke(facing);
        } else if (left) {
            target_vx = -runSpeed;
            runningSmoke(facing);
        }
    }
    ++runCount;
    if (animate && onGround && rig) {
        const bool low = ceilingAbove();
        if (animIs("idle")) {
            if (low) {
                play("crouch_run", true);
            } else {
                play("idle2run", false);
                queue("run", true);
            }
        } else if (animIs("idle2run")) {
            if (low) play("crouch_run", true);
        } else {
            play(low ? "crouch_run" : "run", true);
        }
    }
    vx += (target_vx - vx) * k * friction;
}

void Player::updateAir() {
    if (grounded > 0) --grounded;
    if (vy < TERMINAL_FALL) vy += weight * 0.8;
    if (vy >= -4) {
        if (Map::waterTile(Map::xToColumn(x), Map::yToRow(y) + 4) && vy > 3) {
            play("underwater_bomb", false);
        } else if (!animIs("jump") && !animIs("fall") && !animIs("underwater_bomb")) {
            play("fall", true);
        }
    } else if (!animIs("jump")) {
        play("jump", false);
        queue("fall", true);
    }
}

void Player::updateGround() {
    wallSlide = false;
    grounded = extraAirTime;
    holdInAir = true;
    if (vy < TERMINAL_FALL) vy += weight;
}

void Player::verticalCollision(Int direction) {
    if (direction > 0) {
        grounded = extraAirTime;
        holdInAir = true;
    }
    if (vy > 2) {
        switch (state) {
            case Sprites::STATE_ATTACKING:
            case Sprites::STATE_THROWN_BACK:
            case Sprites::STATE_RECOVER:
            case Sprites::STATE_INVENTORY:
            case Sprites::STATE_LEVEL_COMPLETED:
            case Sprites::STATE_LEVEL_EXIT:
            case Sprites::STATE_SWIMMING:
            case Sprites::STATE_STAY_DOWN:
                break;
            default:
                play("idle", true);
        }
    }
    GameObject::verticalCollision(direction);
}

void Player::horizontalCollision(Int direction, bool keepMoving) {
    GameObject::horizontalCollision(direction, keepMoving);
    if (state == Sprites::STATE_ZIP_LINE) changeState(Sprites::STATE_IDLE);
}

// ------------------------------------------------------------ wall slide

bool Player::canWallSlide() {
    if (Map::inTown == 1) return false;
    const Int probe = Map::xToColumn(x + facing * (wallDistance + width * 0.5));
    bool wall = Map::solid(probe, Map::yToRow(y)) || Map::solid(probe, Map::yToRow(y - height)) ||
                Map::solid(probe, Map::yToRow(y - height / 2.0));
    // A step the corner help is about to set the body onto is no wall.
    if (wall && headingDirection() == facing && ledgeStepTop(facing, wallDistance) >= 0) wall = false;
    const Int column = Map::xToColumn(x);
    const Int row = Map::yToRow(y);
    // Two free tiles under the feet: short hops along a wall never slide.
    const bool free = !Map::solid(column, row) && !Map::solid(column, Map::yToRow(y - height / 2.0) - 1) &&
                      !Map::solid(column, Map::yToRow(y - height) - 1) && !Map::solid(column, row - 1) &&
                      !Map::solid(column, row + 1) && !Map::solid(column, row + 2);
    if (wall && !inWater && free) {
        wallSlide = true;
        if (state != Sprites::STATE_WALL_SLIDE) changeState(Sprites::STATE_WALL_SLIDE);
        return true;
    }
    wallSlide = false;
    return false;
}

// ------------------------------------------------------------ corner help

Int Player::headingDirection() const {
    if (vx > 0) return 1;
    if (vx < 0) return -1;
    const bool left = leftHeld(), right = rightHeld();
    if (left == right) return 0;
    return right ? 1 : -1;
}

Float Player::ledgeStepTop(Int direction, Float reach) const {
    if (!cornerHelp || direction == 0 || inWater || Map::inTown == 1) return -1;
    const Int half = width >> 1;
    const Int column = Map::xToColumn(x + direction * (half + reach));
    const Int row = Map::yToRow(y);
    const Float top = Map::rowToY(row);
    if (y - top > LEDGE_STEP_MARGIN) return -1;
    // A one-way ledge lets a body whose feet are under its top pass through:
    // it is never stepped onto from the side.
    if (!Map::solid(column, row) || Map::getTile(Map::cellAt(column, row)) == Map::TILE_LEDGE) return -1;
    // Room for the whole body standing on the top, from its back to the step.
    const Float lifted = top - 1;
    const Int first = std::min(Map::xToColumn(x - half), column);
    const Int last = std::max(Map::xToColumn(x + half), column);
    for (Int r = Map::yToRow(lifted - height); r < row; ++r) {
        for (Int c = first; c <= last; ++c) {
            if (Map::solid(c, r)) return -1;
        }
    }
    return top;
}

bool Player::stepOntoLedge() {
    const Int direction = headingDirection();
    // The side is met this frame: the front edge reaches it with the speed
    // toward it (a body stopped against it touches it).
    const Float top = ledgeStepTop(direction, std::max<Float>(direction * vx, 1));
    if (top < 0) return false;
    y = top - 1;
    // A fall ends on the top; a rise goes on over it.
    if (vy > 0) vy = 0;
    return true;
}

// ------------------------------------------------------------ wall slide

bool Player::canWallJump() {
    if (Map::inTown == 1 || inWater || disableJump || grounded > 0 || !(controller->A_DOWN && jumpReleased))
        return false;
    const Int column = Map::xToColumn(x);
    const Int row = Map::yToRow(y);
    if (Map::solid(column, row) || Map::solid(column, row + 1)) return false;
    // The wall beside the body's middle, ahead first, then behind (a player
    // may already steer away from it); a step at the feet is no wall.
    const Int middle = Map::yToRow(y - height / 2.0);
    for (const Int side : {facing, -facing}) {
        if (!Map::solid(Map::xToColumn(x + side * (wallDistance + width * 0.5)), middle)) continue;
        facing = -side;
        changeState(Sprites::STATE_WALL_JUMP);
        play("jump", false);
        return true;
    }
    return false;
}

bool Player::updateWallSlide() {
    // A press made in the air just before the wall was met (still held, kept
    // by the jump buffer, or a tap already let go, kept for the wall) kicks
    // off as soon as the player clings: a player pressing jump as it reaches
    // a wall leaps off it rather than sliding down under a glide it started
    // a moment too early.
    if ((controller->A_DOWN && jumpReleased) || jumpPress > 0 || wallPress > 0) {
        changeState(Sprites::STATE_WALL_JUMP);
        play("jump", false);
        return true;
    }
    if (timerEnds() && ((facing == -1 && leftHeld()) || (facing == 1 && rightHeld()))) {
        state = Sprites::STATE_JUMPING;
        play("jump", false);
        return true;
    }
    const Int behind = Map::xToColumn(x - facing * (wallDistance + width * 0.5));
    if ((!Map::solid(behind, Map::yToRow(y)) && !Map::solid(behind, Map::yToRow(y - height))) || inWater) {
        wallSlide = false;
        changeState(Sprites::STATE_IDLE);
        return true;
    }
    if (Sprites::onGround(this)) changeState(Sprites::STATE_IDLE);
    if (vy >= 0) {
        vy += weight * wallSlideFrictionDownwards * friction;
        if (vy > wallSlideMaxDownwardsSpeed) vy = wallSlideMaxDownwardsSpeed;
    } else {
        vy += weight * wallSlideFrictionUpwards * friction;
    }
    Sprites::move(this, RIDES_PLATFORMS);
    canAltAttack();
    return false;
}

bool Player::updateWallJump() {
    // After the 20-frame push the steering comes back and the push fades.
    if (timerEnds()) {
        if (leftHeld() || rightHeld()) state = Sprites::STATE_JUMPING;
        vx *= 0.9;
    }
    vy += weight;
    if (vy <= 0) {
        if (!animIs("jump")) {
            play("jump", false);
            queue("fall", true);
        }
    } else if (!animIs("jump")) {
        play("fall", true);
    }
    stepOntoLedge();
    Sprites::move(this, RIDES_PLATFORMS);
    if (Sprites::onGround(this)) changeState(Sprites::STATE_IDLE);
    if (Map::solid(Map::xToColumn(x + facing * (wallDistance + width * 0.5)), Map::yToRow(y - 80)))
        changeState(Sprites::STATE_WALL_SLIDE);
    canAttack();
    canAltAttack();
    if (canBomb()) return true;
    canGrapple();
    if (canWallSlide()) return true;
    canCopter();
    return false;
}

// ------------------------------------------------------------ copter

void Player::canCopter() {
    if (!disableCopter && controller->A_DOWN && jumpReleased && grounded < 1)
        changeState(Sprites::STATE_GIRAFFECOPTER);
}

bool Player::updateCopter() {
    vy += (3 - vy) / 10;
    if (++animTick % 2 == 0) {
        auto puff = std::make_shared<Anim>(Anim::Params{.image = "JellyBombParticle",
                                                        .fade = 0.1,
                                                        .facing = 1,
                                                        .alpha = 1,
                                                        .layer = 4,
                                                        .weight = 0.2,
                                                        .vx = Utils::randomFloat(-4, 4),
                                                        .vy = -1.5 - Utils::randomInt(2),
                                                        .alignment = 48,
                                                        .scaleIn = true,
                                                        .scale = 2,
                                                        .frameRate = 1,
                                                        .endCount = 30});
        Sprites::add(puff, true, false, x + Utils::randomFloat(-30, 30), y - 155, z);
    }
    moving(false);
    const bool over = timerEnds();
    if (Sprites::onGround(this) || (over && jumpReleased)) changeState(Sprites::STATE_IDLE);
    stepOntoLedge();
    Sprites::move(this, RIDES_PLATFORMS);
    if (canAttack()) {
        jumpReleased = true;
        holdInAir = true;
        return true;
    }
    canAltAttack();
    if (canWallSlide()) return true;
    canBomb();
    canGrapple();
    copterFrame = (copterFrame + 1) % 7;
    return false;
}

// ------------------------------------------------------------ grapple

void Player::canGrapple() {
    if (swingDelay >= 1) return;
    closestGrapple = nullptr;
    Float best = GRAPPLE_REACH;
    const Float cy = y - height / 2.0;
    for (const auto& g : GrapplePoint::grapplePoints) {
        if (!g) continue;
        bool chosen = false;
        for (const auto& p : players)
            if (p && p->closestGrapple == g) chosen = true;
        if (!chosen) g->state = Sprites::STATE_OFF;
        if (!g->visible) continue;
        const Float d = Utils::distanceBetweenPoints(x, cy, g->x, g->y);
        const bool ahead = (facing == -1 && g->x < x) || (facing == 1 && g->x > x);
        if (d < best && ahead && Map::canSeePoint(x, cy, g->x, g->y)) {
            closestGrapple = g;
            best = d;
        }
    }
    if (!closestGrapple) return;
    closestGrapple->state = Sprites::STATE_ON;
    if (state != Sprites::STATE_SWING && grounded < extraAirTime && activateDown()) {
        targetX = closestGrapple->x;
        targetY = closestGrapple->y;
        changeState(Sprites::STATE_SWING);
    }
}

void Player::updateSwing() {
    if (closestGrapple) {
        targetX = closestGrapple->x;
        targetY = closestGrapple->y;
    }
    const Float a = Utils::angleBetweenPoints(targetX, targetY, x, y - height / 2.0) + Utils::DEGREES_90;
    const Float c = std::cos(a), s = std::sin(a);
    if (stretchNeck) {
        stretchNeck->updatePositions({std::make_shared<FloatPoint>(FloatPoint{targetX - 15 * c, targetY - 15 * s}),
                                      std::make_shared<FloatPoint>(FloatPoint{targetX + 15 * c, targetY + 15 * s}),
                                      std::make_shared<FloatPoint>(FloatPoint{x - 10 * c, y - height / 2.0 - 15 * s}),
                                      std::make_shared<FloatPoint>(FloatPoint{x + 10 * c, y - height / 2.0 + 15 * s})});
        stretchNeck->visible = true;
    }
    if (timerEnds()) {
        x += (targetX - x) / 6;
        y += (targetY - y) / 6;
    }
    if (Utils::distanceBetweenPoints(x, y, targetX, targetY) < 30) {
        if (stretchNeck) stretchNeck->visible = false;
        changeState(Sprites::STATE_WALL_JUMP);
        vx = 15.0 * facing;
        vy = -17;
    }
}

// ------------------------------------------------------------ zip line, vine

void Player::updateZipLine() {
    if (!target) {
        changeState(Sprites::STATE_JUMPING);
        return;
    }
    aim = Utils::angleBetweenPoints(x, y - zipDistance, target->x, target->y);
    target_vx += (18 - target_vx) / 5;
    target_vy += (18 - target_vy) / 5;
    vx = -std::cos(aim) * target_vx;
    vy = -std::sin(aim) * target_vy;
    Sprites::move(this, RIDES_PLATFORMS);
    if (Utils::distanceBetweenPoints(x, y - zipDistance, target->x, target->y) < 40 ||
        (controller->A_DOWN && jumpReleased)) {
        changeState(Sprites::STATE_JUMPING);
    }
    if (state == Sprites::STATE_ZIP_LINE && Sprites::onGround(this)) changeState(Sprites::STATE_IDLE);
}

void Player::updateVine() {
    auto hold = std::dynamic_pointer_cast<Vine>(vine);
    if (!hold) {
        changeState(Sprites::STATE_JUMPING);
        return;
    }
    if (controller->A_DOWN && jumpReleased) {
        // The jump goes up and to the side of the arrow held; with no arrow
        // (or both) the way the rope swings.
        const bool left = leftHeld(), right = rightHeld();
        const bool swingingLeft = hold->target && hold->target->x <= hold->prevPosition.x;
        const Int way = left != right ? (right ? 1 : -1) : (swingingLeft ? -1 : 1);
        vineDelay = 30;
        hold->dist = 280;
        jumpReleased = false;
        facing = way;
        changeState(Sprites::STATE_WALL_JUMP);
        const Float direction = way < 0 ? Utils::DEGREES_225 : Utils::DEGREES_315;
        vx = std::cos(direction) * 20;
        vy = std::sin(direction) * 20;
        return;
    }
    x = hold->x + std::cos(hold->angle) * hold->dist;
    y = hold->y + std::sin(hold->angle) * hold->dist + height / 2.0;
}

void Player::forgetVineLetGo() {
    if (!vine || state == Sprites::STATE_VINE) return;
    // On the ground, holding on to something else, or far enough to the
    // side that the rope cannot reach: the vine may catch the player again.
    const bool holding = state == Sprites::STATE_SWING || state == Sprites::STATE_ZIP_LINE ||
                         state == Sprites::STATE_WALL_SLIDE || state == Sprites::STATE_SWIMMING;
    if (holding || Sprites::onGround(this) || std::abs(x - vine->x) > Vine::LET_GO_CLEAR) vine = nullptr;
}

// ------------------------------------------------------------ swimming

void Player::updateSwimming() {
    const bool left = leftHeld(), right = rightHeld(), up = upHeld(), down = downHeld();
    const bool direction = left || right || up || down;
    const bool entryOver = timerEnds();
    // A jump pressed in the water is kept a moment: pressed just under the
    // surface, or while rising to it, it leaps out once the swimmer is there.
    if (controller->A_DOWN && jumpReleased) {
        jumpReleased = false;
        leapPress = LEAP_PRESS_FRAMES;
    } else if (leapPress > 0) {
        --leapPress;
    }
    if (leaping && !atSurface()) leaping = false;
    if (leapPress > 0 && atSurface()) leaping = true;
    if (leaping) {
        // Straight up and out at the jump speed; leaving the water keeps it.
        leapPress = 0;
        // Turned up, still looking the way it looked (leaving the water
        // takes the facing from the rotation).
        aim = angle = Utils::DEGREES_270;
        rotation = yFacing == -1 ? Utils::DEGREES_270 - 0.01 : Utils::DEGREES_270;
        vy = std::min<Float>(vy, -jumpHeight);
        play("underwater_straight", true);
        ++animTick;
        if (animTick % 3 == 0) addBubble(3, x, y, true, 10);
        copterFrame = (copterFrame + 1) % 7;
        Sprites::move(this, RIDES_PLATFORMS);
        return;
    }
    if (entryOver && direction) {
        if (left) aim = up ? Utils::DEGREES_225 : (down ? Utils::DEGREES_135 : Utils::DEGREES_180);
        else if (right) aim = up ? Utils::DEGREES_315 : (down ? Utils::DEGREES_45 : 0);
        else aim = up ? Utils::DEGREES_270 : Utils::DEGREES_90;
    }
    if (entryOver) yFacing = rotation >= Utils::DEGREES_270 || rotation <= Utils::DEGREES_90 ? 1 : -1;
    if (entryOver && direction) {
        angle += turn(angle, aim) / 15;
        rotation = wrapAngle(angle);
        const bool straight = (rotation > Utils::DEGREES_225 && rotation < Utils::DEGREES_315) ||
                              (rotation > Utils::DEGREES_45 && rotation < Utils::DEGREES_135);
        play(straight ? "underwater_straight" : "underwater", true);
        facing = 1;
        if (swimSpeed < swimMoveSpeed) swimSpeed += 0.4;
        else if (swimSpeed > swimMoveSpeed) swimSpeed -= 0.1;
        vx = std::cos(angle) * swimSpeed;
        vy = std::sin(angle) * swimSpeed;
        giraffeHeadScale += (1 - giraffeHeadScale) / 5;
    } else {
        giraffeHeadScale += (0.001 - giraffeHeadScale) / 5;
        play("underwater_idle", true);
        aim = yFacing == -1 ? Utils::degreesToRadians(210) : Utils::degreesToRadians(330);
        angle += turn(angle, aim) / 100;
        rotation = wrapAngle(rotation + turn(rotation, angle) / 5);
        swimSpeed = std::max(0.0, swimSpeed - 0.4);
        auto slowDown = [](auto& v) {
            if (v > 0.5) v -= 0.5;
            else if (v < -0.5) v += 0.5;
            else v *= 0.9;
        };
        slowDown(vy);
        slowDown(vx);
        vy += std::cos(swimBob) * 0.2;
        swimBob += 0.02;
    }
    // A jump pressed a little under the top row (up to half a tile) rises to
    // it, whatever arrow is held, and leaps out there: a swimmer holding
    // toward a bank and pressing jump gets out without also holding up.
    if (leapPress > 0 && !atSurface() && atSurface(SURFACE_REACH))
        vy = std::min<Float>(vy, -swimMoveSpeed);
    ++animTick;
    if (std::abs(vx) > 3 || std::abs(vy) > 3) {
        if (animTick % 3 == 0) addBubble(3, x, y, true, 10);
    } else if (++bubbleTick % 60 == 0) {
        addBubble(4, x, y - (alignment == 48 ? height * 0.5 : height));
    }
    copterFrame = (copterFrame + 1) % 7;
    Sprites::move(this, RIDES_PLATFORMS);
}

// ------------------------------------------------------------ dodge

void Player::canDodge() {
    if (Map::inTown == 0 && dodgeReleased && dodgeDelay < 1 && grounded > 0 &&
        (controller->LEFT_SHOULDER || controller->LEFT_TRIGGER > 0.2)) {
        faceHeavyBlow();
        changeState(Sprites::STATE_DODGE);
    }
}

void Player::faceHeavyBlow() {
    // The dodge hops backward. Pressed while a big foe winds up its blow at
    // this player, it hops away from the blow whichever way the player was
    // turned: a person fleeing holds the arrow away from the foe, and the
    // hop would carry him into it.
    const Enemy* nearest = nullptr;
    for (const auto& object : Sprites::sprite) {
        const auto* foe = dynamic_cast<const Enemy*>(object.get());
        if (!foe || foe->target.get() != this || !foe->strikeMarked()) continue;
        if (!nearest || std::abs(foe->x - x) < std::abs(nearest->x - x)) nearest = foe;
    }
    if (nearest && nearest->x != x) facing = nearest->x < x ? -1 : 1;
}

void Player::updateDodge() {
    vy += weight;
    ++timer;
    if (timer <= 3) vx += ((-15.0 * facing) - vx) / 20 * friction;
    else vx *= 0.8 * friction;
    if (friction == 1 && timer <= 24) {
        ++runCount;
        runningSmoke(-facing);
    }
    Sprites::move(this, RIDES_PLATFORMS);
    if (timer == DODGE_FRAMES) {
        dodgeDelay = 5;
        changeState(Sprites::STATE_IDLE);
    }
}
