/*
 * Runs a thrown bomb from launch to blast, with its sparks, stars and flames. Each unfrozen update
 * springs the scale, tests for contact, burns the fuse or drifts in water, then moves; the
 * collision callbacks turn its velocity. Contact and a burnt-out fuse both end in detonate(),
 * which marks the state and adds a separate Explosion, while blastShow() gives the visuals alone.
 * A started bomb stays in the shared bombs list until clear() takes it out.
 */
#include "items/Bomb.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/FlameParticle.h"
#include "effects/PopUpParticle.h"
#include "world/Explosion.h"
#include "world/LevelStatics.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Bomb>> Bomb::bombs;

namespace {
Float unit() { return Utils::randomFloat(0, 1); }

// a * r - a * r with the two draws in order.
Float spread(Float a) {
    // C++ does not fix which operand of a minus is evaluated first, so the draws are separate
    // statements. The result clusters around 0 and stays within a: draws of 0.75 and 0.25 with a =
    // 20 give 10.
    const Float first = a * unit();
    return first - a * unit();
}

Int drawDifference(Int n) {
    const Int first = Utils::randomInt(n);
    return first - Utils::randomInt(n);
}

// The initialiser exists for its side effect: it registers a callback that empties the list, whose
// shared pointers would otherwise keep the bombs alive.
const bool registeredBomb = LevelStatics::add([] { Bomb::bombs.clear(); });
}  // namespace

Bomb::Bomb(Int teamArg, Float vxArg, Float vyArg) {
    fileName = "bomb0001";
    team = teamArg;
    vx = vxArg;
    vy = vyArg;
    layer = 4;
    width = height = 40;
    canBeHit = false;
    alignment = 48;
    timer = FUSE;
    facing = vx > 0 ? 1 : -1;
    weight = 0.6;
    rotation = 0.01;
    hasShadow = true;
    canSplash = true;
}

void Bomb::start() {
    GameObject::start();
    xScale = yScale = 3.0;
    bombs.push_back(std::static_pointer_cast<Bomb>(shared_from_this()));
}

void Bomb::scaleSpring(Float target) {
    xScaleSpeed = (xScaleSpeed + (target - xScale) * spring) * scaleFriction;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (target - yScale) * spring) * scaleFriction;
    yScale += yScaleSpeed;
}

void Bomb::update() {
    GameObject::update();
    scaleSpring(targetScale);

    // The counter falls on each update and may go below 0. With pause = 2, set by a reflection,
    // the next update returns here and the one after, reading 1, goes on: one frozen frame.
    const Int pauseBefore = pause--;
    if (pauseBefore > 1) return;
    // Counted before the contact test, so the initial 0 becomes -1 and a new bomb can be reflected
    // at first contact. After a reflection sets 15, the next 15 unfrozen updates test with 14 down
    // to 0, and a touch detonates.
    --reflectDelay;

    collideWithEnemy();

    if (inWater) {
        // Water replaces gravity and the fuse with drag and a gentle bob: each update takes 1/75
        // off the speed, and timer stands still.
        vx += -vx / 75;
        vy += 0.01 * std::cos(floating) - vy / 75;
        floating += 0.02;
    } else {
        const Int timerBefore = timer--;
        // Fires on the update that reads 1, the 120th dry one from a full fuse. If contact has
        // already detonated the bomb this frame, the second call returns at once.
        if (timerBefore <= 1) detonate();
        vy += weight;
    }

    Sprites::move(this, 1);

    rotation += facing * (std::abs(vx) + std::abs(vy)) * 0.03;
    if (rotation == 0) rotation = 0.01;

    if (!inWater) fuseSpark();
}

void Bomb::fuseSpark() {
    // The spark appears 30 pixels out, 30 degrees off the rotation. Unscaled at rotation 0, facing
    // 1 puts it at about (26, -15) and facing -1 at (-26, -15), its mirror image.
    const Float a = rotation - Utils::DEGREES_30 * facing;
    const Float sx = Utils::randomFloat(-5, 5);
    const Float sy = Utils::randomFloat(-5, 5);
    auto spark = std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = layer + 1,
                                                     .weight = 0,
                                                     .frames = 14,
                                                     .vx = sx,
                                                     .vy = sy,
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 1});
    Sprites::add(spark, true, true, x + std::cos(a) * xScale * 30 * facing, y + std::sin(a) * yScale * 30 * facing,
                 z);
}

void Bomb::collideWithEnemy() { touch(Sprites::collideWithEnemy(this, true, false)); }

void Bomb::touch(const std::shared_ptr<GameObject>& other) {
    if (!other || other == Sprites::nullSprite) return;
    if (!other->reflectBombs || reflectDelay >= 0) {
        detonate();
        return;
    }
    // Knocked away from the enemy, or to the right when both share the same x. The fuse becomes 60
    // whatever was left of it.
    vx = other->x > x ? -7 : 7;
    vy = -15;
    timer = 60;
    xScale = yScale = 1.2;
    pause = 2;
    reflectDelay = 15;
    impactBurst();
}

void Bomb::impactBurst() {
    const Int h = static_cast<Int>(std::floor(width / 2.0));
    const Int v = static_cast<Int>(std::floor(height / 2.0));
    for (Int i = 0; i < 5; ++i) {
        const Float spin = Utils::randomFloat(0, Utils::DEGREES_360);
        auto star = std::make_shared<Anim>(Anim::star(spin, layer - 1, 0.02, 0.5));
        const Float sx = x + spread(h);
        const Float sy = y + spread(v);
        // A full table of important objects adds nothing: nothing to adjust.
        if (!Sprites::add(star, true, false, sx, sy, z)) continue;
        star->vx = drawDifference(10);
        star->vy = -6 - Utils::randomInt(7);
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
    for (Int k = 0; k < 2; ++k) {
        auto sparkle = std::make_shared<PopUpParticle>(PopUpParticle::Params{
            .image = "ExplosionSparkle", .yDist = 0, .layer = layer - 1, .frames = 1, .scale = 3, .delay = k * 3,
            .timer = 20});
        const Float sx = x + spread(120);
        const Float sy = y + spread(120);
        Sprites::add(sparkle, true, false, sx, sy, z);
    }
}

void Bomb::blastShow(const std::string& flameImage, Int flameFrames) {
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    Game::sleep = 3;
    Game::flashScreen(0, 0.05, 0.5);
    Game::shakeScreen(7, 0.1);
    Audio::playSound(Sounds::explosion);
    const Int h = static_cast<Int>(std::floor(width / 2.0));
    const Int v = static_cast<Int>(std::floor(height / 2.0));
    for (Int i = 0; i < 10; ++i) {
        auto square = std::make_shared<Anim>(Anim::Params{.image = "white_square",
                                                          .fade = 0.01,
                                                          .facing = 1,
                                                          .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                          .alpha = 1,
                                                          .layer = layer - 1,
                                                          .weight = 0.5,
                                                          .frames = 0,
                                                          .vx = 0,
                                                          .vy = 0,
                                                          .alignment = 48,
                                                          .destroyOnImpact = false,
                                                          .scaleIn = true,
                                                          .scale = 15});
        const Float sx = x + spread(h);
        const Float sy = y - v + spread(v);
        if (!Sprites::add(square, true, false, sx, sy, z)) continue;
        square->vx = drawDifference(10);
        square->vy = -6 - Utils::randomInt(10);
    }
    impactBurst();
    for (Int i = 0; i < 6; ++i) {
        // Six directions 60 degrees apart, each shifted by up to 30 degrees either way: flame 1
        // leaves between 30 and 90 degrees.
        const Float angle = i * (Utils::DEGREES_360 / 6) + spread(Utils::DEGREES_30);
        auto flame = std::make_shared<FlameParticle>(true, angle, flameImage, flameFrames);
        const Float sx = x + spread(h);
        const Float sy = y - v + spread(v);
        Sprites::add(flame, true, false, sx, sy, z);
    }
}

std::vector<std::shared_ptr<GameObject>> Bomb::areaTargets(bool sunshine) const {
    std::vector<std::shared_ptr<GameObject>> found;
    const std::size_t count = Sprites::spriteCanBeHit.size();
    for (std::size_t i = 0; i < count && i < Sprites::spriteCanBeHit.size(); ++i) {
        auto o = Sprites::spriteCanBeHit[i];
        if (!o || !o->canBeHit || o->invincible > 0 || o->team == team || o->reflectBombs) continue;
        if (sunshine && !o->sunshineToRabbit) continue;
        if (!Sprites::collidingWithRect(o.get(), static_cast<Int>(std::floor(x)), static_cast<Int>(std::floor(y)), 240,
                                        240, 48))
            continue;
        found.push_back(o);
    }
    return found;
}

void Bomb::detonate() {
    if (spent()) return;
    // The bomb is not removed here, so the rest of the current update still runs on it.
    state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    Sprites::add(std::make_shared<Explosion>(team, 240, 24, true, true), true, true, x, y, z);
}

void Bomb::horizontalCollision(Int, bool) {
    // Keeps 90 percent of the speed in air and half in water: 7 becomes -6.3 or -3.5. facing turns
    // too, so the spin reverses with the flight.
    vx = inWater ? -0.5 * vx : -0.9 * vx;
    facing = -facing;
    xScale = yScale = 1.2;
    impactBurst();
}

void Bomb::verticalCollision(Int) {
    if (inWater) {
        vy = -0.5 * vy;
    } else {
        const Int column = Map::xToColumn(x);
        const Int row = Map::yToRow(y);
        // The hop does not depend on the impact speed. It is 10, or 5 when the cell above is
        // solid; the sign of vy sends a falling bomb up with -10 and a rising one down with 10.
        const Float bounce = Map::solid(column, row - 1) ? -5 : -10;
        // A contact without a direction counts as a landing.
        vy = (vy < 0 ? -1 : 1) * bounce;
    }
    rotation = 0.01;
    xScale = yScale = 1.2;
}

void Bomb::enterWater() { vx *= 0.8; }

void Bomb::clear() {
    // Matched by address; a bomb that is not in the list, such as one that never started, is
    // tolerated.
    auto it = std::find_if(bombs.begin(), bombs.end(), [this](const auto& b) { return b.get() == this; });
    if (it != bombs.end()) bombs.erase(it);
    GameObject::clear();
}
