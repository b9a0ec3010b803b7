/*
 * Plays a repeating end-of-level burst around the stage's centre. FireWork counts its delay down
 * through a wait and on below zero, where the negative values time the three rings while the
 * flash's frames run; then a new spot and wait are drawn and the cycle repeats. The rings append
 * sparks to the shared fireworkparticles list, and from there a spark moves on its own velocity,
 * independent of the flash that threw it.
 */
#include "effects/FireWorkBurst.h"

#include <cmath>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/LevelStatics.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<FireWorkParticle>> FireWorkParticle::fireworkparticles;

namespace {
const bool registeredFireWorkBurst = LevelStatics::add([] { FireWorkParticle::fireworkparticles.clear(); });

constexpr Int WAIT = 30;
constexpr Int LAST_FLASH_FRAME = 10;

// Spark i leaves at step * i + offset: the first ring's six go out at -90, -30, 30, 90, 150 and
// 210 degrees.
void throwRing(Float x, Float y, Int count, Int speed, Float step, Float offset) {
    for (Int i = 0; i < count; ++i) {
        FireWorkParticle::fireworkparticles.push_back(
            std::make_shared<FireWorkParticle>(speed, x, y, step * i + offset));
    }
}
}  // namespace

FireWork::FireWork() {
    if (Tilesheets::endoflevel) image = Tilesheets::endoflevel->getIndex("firework0001");
    randomPosition();
}

void FireWork::randomPosition() {
    delay = WAIT;
    frame = -1;
    rotation = Utils::randomFloat(0.01, Utils::DEGREES_360);
    x = Utils::randomFloat(300 - Main::STAGE_HCENTRE, Main::STAGE_HCENTRE - 300);
    y = Utils::randomFloat(100 - Main::STAGE_VCENTRE, Main::STAGE_VCENTRE - 100);
}

void FireWork::update() {
    const Int before = delay;
    delay -= 1;
    // From a delay of 30, thirty updates only wait; the next takes it from 0 to -1, throws the
    // first ring and sets frame to 0.
    if (before > 0) return;
    switch (delay) {
        case -1: throwRing(x, y, 6, 20, Utils::DEGREES_360 / 6, -Utils::DEGREES_90); break;
        case -5: throwRing(x, y, 4, 17, Utils::DEGREES_360 * 0.25, -Utils::DEGREES_45); break;
        case -10: throwRing(x, y, 6, 15, Utils::DEGREES_360 / 6, 0); break;
        default: break;
    }
    // The flash shows frames 0 to 11: frame 11 is reached at delay -12, and the update after that
    // moves the burst.
    if (frame > LAST_FLASH_FRAME) {
        randomPosition();
    } else {
        frame += 1;
    }
}

void FireWork::draw() {
    if (delay >= 0 || !Tilesheets::endoflevel || image < 0) return;
    Tilesheets::endoflevel->draw(image + frame, Main::STAGE_HCENTRE + x, Main::STAGE_VCENTRE + y, 48, false, 1,
                                 rotation);
}

FireWorkParticle::FireWorkParticle(Int speed, Float px, Float py, Float angle) {
    alpha = 1;
    scale = 0.1;
    if (Tilesheets::endoflevel) image = Tilesheets::endoflevel->getIndex("FireWorkParticle");
    x = px;
    y = py;
    // A ring is half as wide as it is tall.
    vx = std::cos(angle) * speed * 0.5;
    vy = std::sin(angle) * speed;
    rotation = angle == 0 ? 0.001 : angle;
}

void FireWorkParticle::update() {
    scale += (1 - scale) / 20;
    // Taken before gravity is added below, so the spark points along the velocity it had on entry.
    rotation = Utils::angleBetweenPoints(x, y, x + vx, y + vy);
    if (rotation == 0) rotation = 0.001;
    vy += 0.4;
    x += vx;
    y += vy;
}

void FireWorkParticle::draw() {
    if (!Tilesheets::endoflevel || image < 0) return;
    Tilesheets::endoflevel->draw(image, Main::STAGE_HCENTRE + x, Main::STAGE_VCENTRE + y, 48, false, alpha, rotation,
                                 scale, scale);
}
