/*
 * Supplies the motion and looks that different kinds of lit bomb build on. The constructor and
 * start set up the body and its oversized scale; the engine's water and wall callbacks change
 * speed and facing. The scale spring, drift, spin and fuse spark are single-frame steps that a
 * derived bomb calls from its own update, and the fuse is only stored here, not counted down.
 */
#include "items/LitBomb.h"

#include <cmath>
#include <memory>

#include "effects/Anim.h"
#include "world/Sprites.h"
#include "world/Utils.h"

LitBomb::LitBomb(const std::string& image, Int bombTeam, Float startVx, Float startVy, Int fuse) {
    fileName = image;
    team = bombTeam;
    vx = startVx;
    vy = startVy;
    layer = 4;
    width = height = 40;
    canBeHit = false;
    alignment = 48;
    timer = fuse;
    // A bomb with no sideways speed faces -1.
    facing = vx > 0 ? 1 : -1;
    weight = 0.6;
    rotation = 0.01;
    hasShadow = true;
    canSplash = true;
}

void LitBomb::start() {
    GameObject::start();
    // Thrown three times too large; the scale spring brings it down.
    xScale = yScale = 3;
}

void LitBomb::enterWater() { vx *= 0.8; }

void LitBomb::horizontalCollision(Int, bool) {
    vx *= inWater ? -0.5 : -0.9;
    facing = -facing;
    xScale = yScale = 1.2;
}

void LitBomb::scaleSpring(Float target) {
    // Speed is damped after the pull is added, so the scale overshoots before settling. From 3
    // toward 1 it goes 2.4, 1.62, 0.97.
    xScaleSpeed = (xScaleSpeed + (target - xScale) * spring) * scaleFriction;
    xScale += xScaleSpeed;
    yScaleSpeed = (yScaleSpeed + (target - yScale) * spring) * scaleFriction;
    yScale += yScaleSpeed;
}

void LitBomb::drift() {
    // Each frame takes a 75th off both speeds, while the cosine pushes vy up and down; at 0.02 a
    // frame one full bob lasts about 314 frames.
    vx += -vx / 75;
    vy += -vy / 75 + 0.01 * std::cos(floating);
    floating += 0.02;
}

void LitBomb::spin() {
    // Both speeds count as magnitudes, so facing alone sets the direction and a wall bounce
    // reverses the spin. Speeds of 6 and -4 turn it 0.3 radians.
    rotation += facing * (std::abs(vx) + std::abs(vy)) * 0.03;
    if (rotation == 0) rotation = 0.01;
}

void LitBomb::fuseSpark() {
    // The fuse leaves the body 30 degrees back from the top, 30 pixels out.
    const Float a = rotation - Utils::DEGREES_30 * facing;
    const Float sparkVx = Utils::randomFloat(-5, 5);
    const Float sparkVy = Utils::randomFloat(-5, 5);
    auto spark = std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = layer + 1,
                                                     .weight = 0,
                                                     .frames = 14,
                                                     .vx = sparkVx,
                                                     .vy = sparkVy,
                                                     .alignment = 48,
                                                     .destroyOnImpact = false,
                                                     .scaleIn = true,
                                                     .scale = 2,
                                                     .frameRate = 1});
    // Multiplying by facing mirrors the tip. Unturned and at scale 1, it lies 26 pixels ahead and
    // 15 up for either facing.
    Sprites::add(spark, true, true, x + std::cos(a) * xScale * 30 * facing, y + std::sin(a) * yScale * 30 * facing, z);
}
