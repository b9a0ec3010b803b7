/*
 * Runs short-lived particles from the switches the constructor copies out of Params. Each update
 * springs the scale, moves the particle, steps the flip-book, fades, applies the water rules and
 * counts down endCount, in that order; a removal by the flip-book, fade or water steps returns
 * before the base update. Particles with weight fall through moveWeighted, and the two collision
 * handlers bounce, stop, burst or remove them. The flag `end` joins these parts: a weighted
 * particle does not fade until coming to rest or endCount sets it.
 */
#include "effects/Anim.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "effects/FlipBook.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
const std::string DRIP = "dropper_particle";
const std::string DROPLET = "dropper_particle_0008";
}  // namespace

Anim::Params Anim::star(Float rotation, Int layer, Float fade, Float weight, Float vx, Float vy) {
    return Params{.image = "explosionStar0001",
                  .fade = fade,
                  .rotation = rotation,
                  .layer = layer,
                  .weight = weight,
                  .vx = vx,
                  .vy = vy,
                  .alignment = 48,
                  .scaleIn = true,
                  .scale = 15};
}

void Anim::clankSparks(const GameObject& struck, Int count) {
    for (Int k = 0; k < count; ++k) {
        auto spark = std::make_shared<Anim>(Params{.image = "explosionStar0001",
                                                   .fade = 0.06,
                                                   .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                   .layer = struck.layer + 1,
                                                   .weight = 0.6,
                                                   .frames = 4,
                                                   .vx = Utils::randomFloat(-6, 6),
                                                   .vy = -4 - Utils::randomFloat(0, 6),
                                                   .alignment = 48,
                                                   .scaleIn = true,
                                                   .scale = 0.2,
                                                   .frameRate = 4,
                                                   .targetScale = 0.7});
        Sprites::add(spark, true, false, struck.x, struck.y, struck.z);
    }
}

Anim::Anim(const Params& p) {
    fileName = p.image;
    fade = p.fade;
    facing = p.facing;
    rotation = p.rotation;
    // The pack anchors a centred image by its centre point only when it is
    // rotated.
    if (p.rotation == 0 && p.alignment == 48) rotation = 0.01;
    alpha = p.alpha;
    layer = p.layer;
    weight = p.weight;
    // Holds the last frame index, and update removes the particle on reaching it: 4 images store
    // 3, so frames 0, 1 and 2 are shown. Both 0 and 1 image give a value below 1, which switches
    // the flip-book off.
    frames = p.frames - 1;
    vx = p.vx;
    vy = p.vy;
    if (p.alignment != -1) alignment = p.alignment;
    destroyOnImpact = p.destroyOnImpact;
    scaleIn = p.scaleIn;
    if (scaleIn) {
        xScale = p.scale;
        yScale = p.scale;
    }
    // A rate below 1 would never step the flip-book (and divides by zero).
    frameRate = std::max<Int>(1, p.frameRate);
    endCount = p.endCount;
    onlyInWater = p.onlyInWater;
    targetScale = p.targetScale;
    canSplash = p.canSplash;
    frame = 0;
    end = false;
}

void Anim::init() {
    GameObject::init();
    // The frame's size becomes the box that boxClearOfTiles tests.
    width = frameWidth;
    height = frameHeight;
    runLength = Tilesheets::game ? FlipBook::runLength(*Tilesheets::game, fileName, image) : 0;
}

// Tests the four corners only, with half sizes rounded down: a box 15 wide reaches 7 to either
// side of x.
bool Anim::boxClearOfTiles() const {
    const Float w = std::floor(width / 2.0);
    const Float h = std::floor(height / 2.0);
    const Float corners[4][2] = {{x - w, y - h}, {x + w, y - h}, {x - w, y + h}, {x + w, y + h}};
    for (const auto& corner : corners) {
        if (Map::solid(Map::xToColumn(corner[0]), Map::yToRow(corner[1]))) return false;
    }
    return true;
}

void Anim::moveWeighted() {
    vy += weight;
    // A particle born inside a wall flies freely until its box is clear; from the next update on
    // it moves with collision, and noCollide is not set again here.
    if (noCollide) {
        x += vx;
        y += vy;
        if (boxClearOfTiles()) noCollide = false;
    } else {
        Sprites::move(this);
    }
    rotation += vx / 25;
    if (rotation == 0) rotation = 0.01;
    // A drip bursts on the first enemy it meets.
    if (fileName.find(DRIP) != std::string::npos && fileName != DROPLET) {
        // DROPLET also contains the DRIP text, so it is excluded by name; otherwise the droplets
        // of a burst would themselves react to enemies.
        if (Sprites::collideWithEnemy(this, true, true) != Sprites::nullSprite) verticalCollision(1);
    }
}

void Anim::update() {
    if (scaleIn) {
        // A damped spring: a star starting at scale 15 with target 1 gets the speed (-14 * 0.2) *
        // 0.7 = -1.96 and shrinks to 13.04 on its first update.
        yScaleSpeed = ((targetScale - yScale) * spring + yScaleSpeed) * scaleFriction;
        yScale += yScaleSpeed;
        xScale = yScale;
    }

    if (weight > 0) {
        moveWeighted();
    } else {
        x += 0.6 * vx;
        y += 0.6 * vy;
    }

    if (frames >= 1) {
        animTick += 1;
        if (animTick % frameRate == 0) {
            animTick = 0;
            frame += 1;
        }
        if (frame >= frames) {
            remove();
            return;
        }
    }

    // Weightless particles fade from the start. Removal comes once alpha is no greater than one
    // fade step, so alpha 1 with fade 0.25 goes on the third update, at 0.25, and is not drawn at
    // zero or below.
    if (fade > 0 && (weight == 0 || end)) {
        alpha -= fade;
        if (alpha <= fade) {
            remove();
            return;
        }
    }

    const Int column = Map::xToColumn(x);
    const Int row = Map::yToRow(y);
    if (onlyInWater && !Map::waterTile(column, row)) {
        remove();
        return;
    }
    // Only a falling particle is removed by water, so one thrown upwards out of it survives its
    // rise.
    if (destroyOnImpact && vy > 0 && Map::waterTile(column, row)) {
        remove();
        return;
    }

    if (alignment == 48 && rotation == 0) rotation = 0.001;

    if (endCount > 0) {
        endCount -= 1;
        // The fade step has already run in this update, so fading begins on the next one: endCount
        // 3 sets `end` on the third update and alpha first drops on the fourth.
        if (endCount == 0) end = true;
    }

    GameObject::update();
}

void Anim::verticalCollision(Int /*direction*/) {
    if (destroyOnImpact) {
        remove();
        return;
    }
    if (weight <= 0) return;
    // Slow contact ends the bouncing and lets the fade begin. This test precedes the drip cases,
    // so a drip slower than 3 stops here instead of bursting.
    if (std::abs(vy) < 3) {
        vx = 0;
        vy = 0;
        end = true;
        return;
    }
    vy = -0.4 * vy;
    // Droplets must be caught before the DRIP test, which their name also matches; otherwise each
    // would burst into three more without end.
    if (fileName == DROPLET) {
        remove();
    } else if (fileName.find(DRIP) != std::string::npos) {
        remove();
        burstDrip();
    }
}

void Anim::burstDrip() {
    for (int i = 0; i < 3; ++i) {
        auto droplet = std::make_shared<Anim>(Params{.image = DROPLET,
                                                     .fade = 0.02,
                                                     .facing = 1,
                                                     .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                     .alpha = 1,
                                                     .layer = layer,
                                                     .weight = 0.8});
        // A droplet that could not be added is skipped. The others get a sideways speed of -4 to 4
        // and an upward speed of 5 to 14.
        if (!Sprites::add(droplet, true, false, x, y, z)) continue;
        const Int right = Utils::randomInt(5);
        const Int left = Utils::randomInt(5);
        droplet->vx = right - left;
        droplet->vy = -5 - Utils::randomInt(10);
    }
}

void Anim::horizontalCollision(Int /*direction*/, bool /*keepMoving*/) {
    if (destroyOnImpact) {
        remove();
        return;
    }
    if (weight > 0) vx = -0.6 * vx;
}

void Anim::draw(Float r, Float g, Float b) {
    // Creators may start a flip-book on any frame; one past its run is
    // another picture of the pack.
    if (frame != 0 && !FlipBook::inRun(frame, runLength)) return;
    GameObject::draw(r, g, b);
}
