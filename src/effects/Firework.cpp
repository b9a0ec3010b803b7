/*
 * Flies a rocket in a straight line and ends it with an explosion. The constructor fixes the
 * velocity and the starting size. Each update then moves it, springs its scale towards 1, drops a
 * spark and counts the flight, until the last one adds the explosion and marks the rocket for
 * clearing.
 */
#include "effects/Firework.h"

#include <cmath>
#include <memory>

#include "effects/Anim.h"
#include "world/Explosion.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
constexpr Int FLIGHT = 60;
constexpr Float SPEED = 10;
}  // namespace

Firework::Firework() {
    fileName = "firework";
    alignment = 48;
    layer = 5;
    // Between -120 and -30 degrees: upward, screen y pointing down.
    const Float a = Utils::randomFloat(-(Utils::DEGREES_135 - Utils::DEGREES_15), -Utils::DEGREES_30);
    vx = SPEED * std::cos(a);
    vy = SPEED * std::sin(a);
    rotation = a + Utils::DEGREES_90;
    xScale = yScale = 3;
}

void Firework::update() {
    GameObject::update();
    x += vx;
    y += vy;
    // Starting at scale 3 and at rest, the speed becomes ((1 - 3) * 0.1 + 0) * 0.8 = -0.16, so the
    // first update leaves 2.84.
    scaleSpeed = ((1 - xScale) * 0.1 + scaleSpeed) * 0.8;
    xScale = yScale = xScale + scaleSpeed;

    const Float sparkVx = Utils::randomFloat(-5, 5);
    const Float sparkVy = Utils::randomFloat(-5, 5);
    // The spark starts three steps back along the path, 30 pixels behind the rocket at speed 10.
    Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "BombSparkParticle",
                                                     .layer = 4,
                                                     .frames = 14,
                                                     .vx = sparkVx,
                                                     .vy = sparkVy,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 2}),
                 true, true, x - 3 * vx, y - 3 * vy, z);

    const Int before = timer;
    timer += 1;
    if (before >= FLIGHT) {
        // With no player in the level the explosion goes to the enemies' team.
        const Int team = Sprites::player ? static_cast<Int>(Sprites::player->team) : Sprites::TEAM_ENEMIES;
        Sprites::add(std::make_shared<Explosion>(team, 0, 0, false), true, true, x, y, z);
        state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}
