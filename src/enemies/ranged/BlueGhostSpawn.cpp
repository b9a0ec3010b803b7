/*
 * Runs the blob as a state machine: it brakes while idle, hovers over a target, hangs through a
 * wind-up, falls, and rests on the ground if it splashes. changeState sets what a state starts
 * with; update then advances it, moves the blob and animates it. The parts share three fields. The
 * timer serves flinch, wind-up and rest, frame 5 stops the wobble, and a rotation of exactly 180
 * degrees marks the blob as upside down, so a drop that ends in the air and the end of the rest
 * both reset frame and rotation.
 */
#include "enemies/ranged/BlueGhostSpawn.h"

#include <cmath>
#include <string>

#include "app/Game.h"
#include "effects/Anim.h"
#include "effects/FloorMark.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "enemies/ranged/RangedRules.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {

// The blob's own shadow on the floor under it.
constexpr Float SHADOW_ALPHA = 0.5;
constexpr Float SHADOW_SCALE = 0.6;

std::shared_ptr<Anim> turquoise(Int layer, Float vx, Float vy) {
    return std::make_shared<Anim>(Anim::Params{.image = "TorquoiseParticle",
                                               .fade = 0.01,
                                               .facing = 1,
                                               .rotation = 0,
                                               .alpha = 1,
                                               .layer = layer,
                                               .weight = 0,
                                               .frames = 0,
                                               .vx = vx,
                                               .vy = vy,
                                               .alignment = 48,
                                               .destroyOnImpact = false,
                                               .scaleIn = true,
                                               .scale = 4});
}

}  // namespace

// The given speed is a launch push: the idle state wears it down by 0.1 a frame, so 2 is gone
// after about 20 frames unless a target is found first.
BlueGhostSpawn::BlueGhostSpawn(Int teamArg, Float vxArg, Float vyArg) {
    fileName = "BlueSpawn0001";
    team = teamArg;
    width = 50;
    height = 50;
    hp = 3;
    canBeHit = true;
    vx = vxArg;
    vy = vyArg;
    alignment = 48;
    rotation = 0.01;
    vo = -20;
    layer = 5;
}

// Frame 4 is the flinch image, which animate holds until this timer runs out. The damage itself is
// left to the base class.
bool BlueGhostSpawn::hit(Float damageTaken, Int attackType, std::shared_ptr<GameObject> attacker, Int /*direction*/) {
    frame = 4;
    timer = 30;
    xScale = yScale = 1.1;
    return GameObject::hit(damageTaken, attackType, std::move(attacker));
}

// The usual offset and layer are set first, so a state that needs others overrides them below and
// leaving that state restores them.
void BlueGhostSpawn::changeState(Int newState, bool option) {
    vo = -20;
    layer = 5;
    GameObject::changeState(newState, option);
    switch (newState) {
        case Sprites::STATE_INACTIVE:
            frame = 5;
            timer = 60;
            xScale = yScale = 0.8;
            vo = 20;
            layer = 4;
            break;
        case Sprites::STATE_DOWNWARD_STRIKE:
            vy = 15;
            vo = 20;
            layer = 4;
            break;
        case Sprites::STATE_ANTICIPATION:
            frame = 5;
            timer = WIND_UP_FRAMES;
            xScale = yScale = 1.3;
            vx = vy = 0;
            showParticle = 30;
            // The fall limit is fixed from where the target is now and doesn't follow it: with the
            // target at y 500 the blob hovers near 300 and may fall to about 700. Without a target
            // its own height is used.
            targetY = (target ? target->y : y) + HOVER;
            rotation = Utils::DEGREES_180;
            vo = 20;
            break;
        case Sprites::STATE_THROWN_BACK: changeState(Sprites::STATE_COMBAT_MODE); break;
        default: break;
    }
}

// Probes a single point straight below the centre, so ground to either side of it doesn't count.
bool BlueGhostSpawn::groundBelow() const { return Map::solid(Map::xToColumn(x), Map::yToRow(y + height / 2)); }

void BlueGhostSpawn::updateIdle() {
    target = Sprites::getTarget(this);
    if (vx > 0) vx -= acceleration;
    if (vx < 0) vx += acceleration;
    if (vy > 0) vy -= acceleration;
    if (vy < 0) vy += acceleration;
    if (target && target != Sprites::nullSprite) {
        xScale = 1.1;
        yScale = 0.8;
        RangedRules::exclaim(*this, -30 - height);
        changeState(Sprites::STATE_COMBAT_MODE);
    }
}

bool BlueGhostSpawn::updateCombat() {
    if (!target || target->state == Sprites::STATE_ABOUT_TO_BE_CLEARED) {
        target = Sprites::nullSprite;
        changeState(Sprites::STATE_IDLE);
        return true;
    }
    const bool left = target->x < x;
    const bool right = target->x > x;
    if ((left && facing == 1) || (right && facing == -1)) {
        facing = left ? -1 : 1;
        xScale = 1.1;
        yScale = 0.8;
    }
    // The limit is tested before the step, so the speed can end slightly past 2: -1.95 becomes
    // -2.05. With equal x there is no sideways steering.
    if (left && vx > -speed) vx -= acceleration;
    if (right && vx < speed) vx += acceleration;
    const Float hoverY = target->y - HOVER;
    if (y > hoverY && vy > -speed) vy -= acceleration;
    if (y < hoverY && vy < speed) vy += acceleration;
    // The wind-up needs the target less than 40 pixels to the side and more than 175 below, open
    // air under the blob, and a lucky random draw. The 25 pixels of slack let it start before the
    // full 200 are reached.
    if (std::abs(x - target->x) < 40 && y - target->y < -(HOVER - 25) && !groundBelow() &&
        Utils::randomInt(90) == 0) {
        changeState(Sprites::STATE_ANTICIPATION);
    }
    return false;
}

// Turns the fall into a rise at 0.4 of its speed, so 20 becomes -8. That is beyond the hover
// limit, so updateCombat leaves it unbraked until the blob is above hover height. Frame 0 frees
// the wobble from the frozen frame 5.
void BlueGhostSpawn::bounce() {
    frame = 0;
    animDir = 1;
    xScale = yScale = 0.8;
    vy *= -0.4;
}

void BlueGhostSpawn::splash() {
    vy *= -0.4;
    RangedRules::breakIntoBlockDebris(*this, true);
    Game::shakeScreen(6, 0.1);
    changeState(Sprites::STATE_INACTIVE);
}

bool BlueGhostSpawn::updateDrop() {
    vx = 0;
    // Closes a fifth of the gap to 20 per frame: from 15 to 16, 16.8, 17.44 and so on, without
    // passing 20.
    vy += (20 - vy) / 5;
    const auto struck = Sprites::collideWithEnemy(this, true, true);
    if (struck && struck != Sprites::nullSprite) {
        rotation = 0.01;
        struck->hit(1, Sprites::ATTACK_NORMAL, shared_from_this());
        bounce();
        changeState(Sprites::STATE_COMBAT_MODE);
        return true;
    }
    if (groundBelow()) splash();
    if (y > targetY) {
        // Fell past the target without landing: back to hovering.
        bounce();
        rotation = 0.01;
        changeState(Sprites::STATE_COMBAT_MODE);
        return true;
    }
    return false;
}

void BlueGhostSpawn::update() {
    RangedRules::spring(xScale, xScaleSpeed, scaleFriction, spring);
    RangedRules::spring(yScale, yScaleSpeed, scaleFriction, spring);
    if (showParticle > 0) {
        --showParticle;
        const Float svx = Utils::randomFloat(-3, 3);
        const Float svy = Utils::randomFloat(-3, 3);
        const Float px = x + Utils::randomFloat(-width / 2, width / 2);
        const Float py = y + Utils::randomFloat(-0.4 * height, 0.4 * height);
        Sprites::add(turquoise(layer, svx, svy), true, true, px, py, z);
    }
    switch (state) {
        case Sprites::STATE_IDLE: updateIdle(); break;
        case Sprites::STATE_COMBAT_MODE:
            if (updateCombat()) return;
            break;
        case Sprites::STATE_ANTICIPATION:
            if (RangedRules::countDown(timer)) changeState(Sprites::STATE_DOWNWARD_STRIKE);
            break;
        case Sprites::STATE_DOWNWARD_STRIKE:
            if (updateDrop()) return;
            break;
        case Sprites::STATE_INACTIVE:
            if (RangedRules::countDown(timer)) {
                rotation = 0.01;
                frame = 0;
                animDir = 1;
                xScale = yScale = 0.8;
                changeState(Sprites::STATE_COMBAT_MODE);
            }
            break;
        default: break;
    }
    // vy still holds a value from the drop while the blob lies there, so it must not be added to
    // the position.
    if (state != Sprites::STATE_INACTIVE) {
        x += vx;
        y += vy;
    }
    animate();
    // Leans with the sideways flight, by 0.2 at a speed of 2. The upside-down angle is left alone,
    // or the blob would right itself during the wind-up.
    if (rotation != Utils::DEGREES_180) {
        rotation = vx * 0.1;
        if (rotation == 0) rotation = 0.01;
    }
    GameObject::update();
}

// Steps the frame on one call in three, back and forth through 0, 1, 2, 3, 2, 1, 0, and releases a
// rising particle with each step.
void BlueGhostSpawn::animate() {
    if (frame == 5) return;
    if (frame == 4) {
        if (!RangedRules::countDown(timer)) return;
        frame = 0;
        animDir = 1;
    }
    if (++animTick % 3 != 0) return;
    const Float svy = -1 - Utils::randomFloat(0, 1);
    const Float px = x + Utils::randomFloat(-width / 2, width / 2);
    const Float py = y + Utils::randomFloat(-0.4 * height, 0.4 * height) + 20;
    Sprites::add(turquoise(layer - 1, 0, svy), true, true, px, py, z);
    frame += animDir;
    if (frame >= 3) animDir = -1;
    else if (frame <= 0) animDir = 1;
}

// The floor marks are drawn before the blob, and are left out when floorBelow gives NaN.
void BlueGhostSpawn::draw(Float r, Float g, Float b) {
    const auto& pack = Tilesheets::game;
    const Float floorY = FloorMark::floorBelow(x, y, FLOOR_SEARCH_ROWS);
    if (visible && pack && IMAGE_SHADOW >= 0 && !std::isnan(floorY) && state != Sprites::STATE_INACTIVE) {
        const Float sx = x - Map::cameraLeft;
        const Float sy = floorY - Map::cameraTop + z;
        // Through the wind-up the mark blinks faster as the drop nears; the
        // drop itself is the wind-up's last frame.
        if (state == Sprites::STATE_ANTICIPATION)
            FloorMark::drawWarning(*this, sx, sy, markWidth(), timer, WIND_UP_FRAMES);
        else if (state == Sprites::STATE_DOWNWARD_STRIKE)
            FloorMark::drawWarning(*this, sx, sy, markWidth(), 0, WIND_UP_FRAMES);
        // Its shadow: something hangs up there, off the top of the screen
        // as often as not.
        pack->draw(IMAGE_SHADOW, sx, sy, 48, false, SHADOW_ALPHA, 0.01, SHADOW_SCALE, SHADOW_SCALE);
    }
    GameObject::draw(r, g, b);
}
