/*
 * Shocks one object, then hands the shock on to the nearest other object as a new pulse. start()
 * places the pulse on its object, marks that object through electric and hits it; update() counts
 * to the jump, then grows and fades the pulse. jump() reads the same electric mark to leave out
 * recently shocked objects, and the pulse it adds repeats the cycle. childPulse keeps that next
 * pulse reachable so that draw() can stretch a beam to it.
 */
#include "player/ElectricPulse.h"

#include <cmath>

#include "effects/Anim.h"
#include "effects/PopUpParticle.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "items/PlayerProfile.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// A pulse jumps only to objects strictly closer than this.
constexpr Float REACH = 500;
// timer reaches this on the update that jumps; growth and fading begin one update later, since
// they test the count before its increment.
constexpr Int JUMP_UPDATE = 10;
}  // namespace

ElectricPulse::ElectricPulse(std::shared_ptr<GameObject> gameObject, Int team) : gameObject(std::move(gameObject)) {
    fileName = "ElectricPulse";
    alignment = 48;
    rotation = Utils::randomFloat(0.0001, Utils::DEGREES_360);
    alwaysOnScreen = true;
    layer = 5;
    this->team = team;
}

void ElectricPulse::start() {
    IMAGE_LINK = Tilesheets::game ? Tilesheets::game->getIndex("ElectricLink") : -1;
    GameObject::start();
    if (!gameObject) return;
    const Int w = gameObject->width;
    const Int h = gameObject->height;
    xOffset = Utils::randomFloat(std::floor(-w / 2.0), std::floor(w / 2.0));
    // yOffset is subtracted from y, so alignment 48 spreads pulses around the object's y, while
    // other alignments put them 40 to 80 pixels above it for a height of 80.
    yOffset = gameObject->alignment == 48 ? Utils::randomFloat(std::floor(-h / 2.0), std::floor(h / 2.0))
                                          : Utils::randomFloat(std::floor(h / 2.0), h);
    x = gameObject->x + xOffset;
    y = gameObject->y - yOffset;
    gameObject->electric = 20;
    // The local reference keeps the object alive through hit() even if gameObject is reset
    // meanwhile.
    auto target = gameObject;
    target->hit(PlayerProfile::BLACKSMITH_ELECTRIC_DAMAGE, Sprites::ATTACK_NO_REACTION, shared_from_this());

    for (int i = 0; i < 3; ++i) {
        const Float spin = Utils::randomFloat(0, Utils::DEGREES_360);
        auto star = std::make_shared<Anim>(Anim::star(spin, layer - 1, 0.02, 0.5));
        // The difference of two random halves scatters stars up to half the pulse's size either
        // way, most densely near its centre.
        const Float a = Utils::randomFloat(0, 1) * width / 2.0, b = Utils::randomFloat(0, 1) * width / 2.0;
        const Float c = Utils::randomFloat(0, 1) * height / 2.0, d = Utils::randomFloat(0, 1) * height / 2.0;
        if (!Sprites::add(star, true, false, x + a - b, y + c - d, z)) continue;
        star->vx = Utils::randomInt(10) - Utils::randomInt(10);
        star->vy = -6 - Utils::randomInt(2);
        star->end = true;
        star->frame = Utils::randomInt(4);
    }
    auto sparkle = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "ExplosionSparkle",
                                                                         .target = nullptr,
                                                                         .yDist = 0,
                                                                         .layer = layer - 1,
                                                                         .frames = 1,
                                                                         .scale = 3.0,
                                                                         .delay = 0,
                                                                         .timer = 20});
    Sprites::add(sparkle, true, false, x, y, z);
}

void ElectricPulse::update() {
    const Int before = timer++;
    if (before >= JUMP_UPDATE) {
        yScale += 0.1;
        xScale = yScale;
        alpha -= 0.05;
        if (alpha < 0.1) state = -2;
    }
    if (timer == JUMP_UPDATE) jump();
}

void ElectricPulse::jump() {
    target = Sprites::nullSprite;
    Float best = REACH;
    for (const auto& o : Sprites::spriteCanBeHit) {
        // An object that start() marked with 20 stays out until its electric has fallen below 0,
        // so a chain does not bounce straight back.
        if (!o || o == Sprites::nullSprite || o->electric >= 0 || !o->canBeHit || o->team == team || o->state == -2)
            continue;
        const Float d = Utils::distanceBetweenPoints(x, y, o->x, o->y);
        if (d < best) {
            best = d;
            target = o;
        }
    }
    if (!target || target == Sprites::nullSprite) return;
    auto child = std::make_shared<ElectricPulse>(target, team);
    if (Sprites::add(child, true, true, target->x, target->y, target->z)) childPulse = child;
}

void ElectricPulse::draw(Float r, Float g, Float b) {
    if (childPulse && Tilesheets::game) {
        Float d = Utils::angleBetweenPoints(childPulse->x, childPulse->y, x, y);
        if (d == 0) d = 0.001;
        const Float px = childPulse->x + 20 * std::cos(d + Utils::DEGREES_180);
        const Float py = childPulse->y + 20 * std::sin(d + Utils::DEGREES_180);
        const Float qx = x + 20 * std::cos(d);
        const Float qy = y + 20 * std::sin(d);
        // The image sits midway between the two shifted ends and is stretched by their distance
        // over 50: ends 200 pixels apart give a scale of 4.
        Tilesheets::game->draw(IMAGE_LINK, (px + qx) / 2 - Map::cameraLeft, (py + qy) / 2 - Map::cameraTop, 48, false,
                               alpha, d, Utils::distanceBetweenPoints(px, py, qx, qy) / 50, 1, red, green, blue);
    }
    GameObject::draw(r, g, b);
}

void ElectricPulse::clear() {
    // Each pulse holds the next one, so this also lets go of the rest of the chain.
    gameObject = nullptr;
    childPulse = nullptr;
    GameObject::clear();
}
