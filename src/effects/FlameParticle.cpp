/*
 * Moves a flame and steps its flip-book until it is cleared. The constructor turns a throw angle
 * into a velocity, and update adds a pull that grows each time. The image run is measured in init,
 * after the base init, and draw uses it to skip frames outside the run.
 */
#include "effects/FlameParticle.h"

#include <cmath>
#include <memory>

#include "effects/FlipBook.h"
#include "graphics/Tilesheets.h"
#include "platform/Random.h"
#include "world/Sprites.h"
#include "world/Utils.h"

FlameParticle::FlameParticle(bool spawnOthersArg, Float angleArg, const std::string& image, Int totalFramesArg) {
    layer = 5;
    fileName = image;
    alignment = 48;
    spawnOthers = spawnOthersArg;
    angle = angleArg;
    rotation = angle + Utils::DEGREES_90;
    frame = -2;
    speed = Random::next() * 4 + 3;
    totalFrames = totalFramesArg;
    grav = 0;
    if (angle != -1) {
        vx = std::cos(angle) * speed;
        // Always upward, three times as fast as across.
        vy = -std::abs(std::sin(angle) * speed * 3);
    }
}

void FlameParticle::init() {
    GameObject::init();
    runLength = Tilesheets::game ? FlipBook::runLength(*Tilesheets::game, fileName, image) : 0;
}

void FlameParticle::update() {
    animTick += 1;
    if (animTick % 2 == 0 && spawnOthers) {
        // Angle -1 and spawnOthers false: a trail flame stays where it is left and drops none of
        // its own.
        Sprites::add(std::make_shared<FlameParticle>(false, -1, fileName, totalFrames), true, false, x, y, z);
    }
    x += vx;
    // With vy at -15 the sixteenth update's step is 0, and later ones go down.
    y += vy + grav;
    if (angle != -1) grav += 1;
    const Int before = frame;
    frame += 1;
    if (before >= totalFrames) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
}

void FlameParticle::draw(Float r, Float g, Float b) {
    if (!FlipBook::inRun(frame, runLength)) return;
    GameObject::draw(r, g, b);
}
