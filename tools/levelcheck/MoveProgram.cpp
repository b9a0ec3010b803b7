/*
 * Turns a move's few numbers into the keys of each frame. `next` advances the counters, so it is
 * called once per frame, before the player's update. A start phase on the ground, in water or on a
 * wall gives way to an air phase that lasts until `restart`.
 */
#include "levelcheck/MoveProgram.h"

#include "app/Controller.h"
#include "player/Player.h"
#include "world/Sprites.h"

// The grapple is no parameter here: grappleAfter stays -1 until the caller sets it.
MoveProgram MoveProgram::make(From from, Int dir, Int runUp, Steer early, Int steerAfter, Steer late, Int glideAfter) {
    MoveProgram p;
    p.from = from;
    p.dir = dir;
    p.runUp = runUp;
    p.early = early;
    p.steerAfter = steerAfter;
    p.late = late;
    p.glideAfter = glideAfter;
    return p;
}

// Writes the released keys too, so none stays down from the frame before.
void MoveProgram::Keys::pressOn(Controller& controller) const {
    controller.D_LEFT = left;
    controller.D_RIGHT = right;
    controller.D_UP = up;
    controller.D_DOWN = down;
    controller.A_DOWN = jump;
    controller.RIGHT_SHOULDER = activate;
}

// jumpPressedAt must go back to -1: with 12 left over, frame 0 in the air would see 0 - 12 <
// JUMP_HOLD and hold jump.
void MoveProgram::restart() {
    frame = 0;
    onGround = 0;
    inAir = 0;
    airborne = false;
    jumpPressedAt = -1;
}

bool MoveProgram::horizontal(Steer steer, Keys& keys) const {
    const Int way = steer == Steer::TOWARD ? dir : steer == Steer::AWAY ? -dir : 0;
    keys.right = way > 0;
    keys.left = way < 0;
    return way != 0;
}

MoveProgram::Keys MoveProgram::next(const Player& player) {
    Keys keys;
    const Int now = frame++;
    const bool swimming = player.state == Sprites::STATE_SWIMMING;
    const bool sliding = player.state == Sprites::STATE_WALL_SLIDE;

    switch (from) {
        case From::GROUND:
            // The first frame counts as standing whatever the ground probe says. Once set,
            // airborne stays set, so a landing does not start the run-up again.
            if (!airborne && now > 0 && !Sprites::onGround(&player)) airborne = true;
            break;
        case From::WATER:
            if (!airborne && now > 0 && !swimming) airborne = true;
            break;
        case From::WALL:
        case From::FLUNG:
        case From::TOASTER:
            airborne = true;
            break;
    }

    if (!airborne) {
        if (from == From::WATER) {
            // Up and out, along the move's way.
            keys.up = true;
            horizontal(Steer::TOWARD, keys);
            return keys;
        }
        // Standing: the run-up, then the jump.
        const bool jumps = runUp != WALK_OFF;
        if (!jumps || onGround < runUp) horizontal(Steer::TOWARD, keys);
        // With runUp 12, frames 0 to 11 run and frame 12 jumps. If the player is still on the
        // ground after that, no key is pressed.
        if (jumps && onGround == runUp) {
            keys.jump = true;
            jumpPressedAt = now;
            // The first frame of the jump keeps the run's arrow.
            if (runUp > 0) horizontal(Steer::TOWARD, keys);
        }
        ++onGround;
        return keys;
    }

    // inAir == 0 limits this to the starting wall; a slide after the first air frame gets the
    // steering keys. onGround counts slide frames here.
    if (from == From::WALL && sliding && inAir == 0) {
        // On the wall: the slide, then the wall jump or letting go.
        if (runUp == WALK_OFF) {
            horizontal(Steer::TOWARD, keys);
        } else if (runUp == HOLD_ON) {
            horizontal(Steer::AWAY, keys);
        } else if (onGround >= runUp) {
            // Jump stays down until the slide ends, and jumpPressedAt moves along, so JUMP_HOLD
            // counts from the last of these frames.
            keys.jump = true;
            jumpPressedAt = now;
        }
        ++onGround;
        return keys;
    }

    const Int air = inAir++;
    // With steerAfter 5 and grappleAfter 10, air frames 0 to 4 use early, 5 to 10 late, and flung
    // starts at 11, the frame after activate.
    horizontal(grappleAfter >= 0 && air > grappleAfter ? flung : air < steerAfter ? early : late, keys);
    if (jumpPressedAt >= 0 && now - jumpPressedAt < JUMP_HOLD) keys.jump = true;
    if (glideAfter >= 0 && air >= glideAfter) keys.jump = true;
    if (grappleAfter >= 0 && air == grappleAfter) keys.activate = true;
    return keys;
}

std::string MoveProgram::describe() const {
    auto way = [](Int d) { return std::string(d > 0 ? "right" : d < 0 ? "left" : "up"); };
    auto steer = [](Steer s) {
        return std::string(s == Steer::TOWARD ? "on" : s == Steer::NONE ? "no arrow" : "back");
    };
    std::string text;
    switch (from) {
        case From::GROUND:
            text = runUp == WALK_OFF ? "walk off " + way(dir)
                                     : (runUp > 0 ? "run " + std::to_string(runUp) + " frames and jump "
                                                  : "jump ") + way(dir);
            break;
        case From::WALL:
            text = runUp == WALK_OFF  ? "let go of the wall " + way(dir)
                   : runUp == HOLD_ON ? "hold on to the wall"
                                      : "wall jump " + way(dir) +
                                            (runUp > 1 ? " after sliding " + std::to_string(runUp) + " frames" : "");
            break;
        case From::WATER: text = "swim up and out " + way(dir); break;
        case From::FLUNG: text = "flung " + way(dir); break;
        case From::TOASTER: text = "thrown up by the toaster, " + way(dir); break;
    }
    // The early arrow is named only when it is played and differs from the late one.
    if (steerAfter > 0 && early != late) text += ", " + steer(early) + " for " + std::to_string(steerAfter) + " frames";
    text += ", " + steer(late);
    if (glideAfter >= 0) text += ", glide after " + std::to_string(glideAfter) + " frames";
    if (grappleAfter >= 0)
        text += ", grapple after " + std::to_string(grappleAfter) + " frames, then " + steer(flung);
    return text;
}
