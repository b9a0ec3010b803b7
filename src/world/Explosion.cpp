/*
 * Sets off a whole blast in start and then only waits for its own end. The damage is done by a
 * separate Impact, which carries this object's team, damage and size and calls back to kill for
 * its victims; the rest of start adds screen effects, sound and particles. The object must already
 * be owned by a shared_ptr and placed when start runs, because the callback holds a reference to
 * it and the effects are positioned around x, y and z.
 */
#include "world/Explosion.h"

#include "app/Audio.h"
#include "app/Game.h"
#include "app/Sounds.h"
#include "effects/Anim.h"
#include "effects/FlameParticle.h"
#include "effects/PopUpParticle.h"
#include "world/Impact.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
Float unit() { return Utils::randomFloat(0, 1); }

// randomInt(n) - randomInt(n), the first draw taken first: the two calls of
// one subtraction would be unsequenced.
Int drawDifference(Int n) {
    // For n = 10 the result lies between -9 and 9 and falls near 0 more often than at the ends.
    const Int first = Utils::randomInt(n);
    return first - Utils::randomInt(n);
}
}  // namespace

Explosion::Explosion(Int teamArg, Int sizeArg, Int damageArg, bool giveXPArg, bool checkForReflectExplosionArg)
    : size(sizeArg), giveXP(giveXPArg), checkForReflectExplosion(checkForReflectExplosionArg) {
    fileName = "normalExplosion0001";
    team = teamArg;
    alignment = 48;
    width = 30;
    height = 30;
    damage = damageArg;
    frame = 0;
    layer = 5;
}

void Explosion::init() { GameObject::init(); }

void Explosion::start() {
    GameObject::start();
    Game::sleep = 3;
    if (flashesScreen) {
        Game::flashScreen(0, 0.05, 0.5);
    } else {
        Sprites::add(std::make_shared<Anim>(Anim::Params{.image = "white_square",
                                                         .fade = 0.1,
                                                         .rotation = 0.01,
                                                         .alpha = 0.8,
                                                         .layer = layer,
                                                         .alignment = 48,
                                                         .scaleIn = true,
                                                         .scale = 70,
                                                         .targetScale = 40}),
                     true, false, x, y, z);
    }
    Game::shakeScreen(7, 0.1);

    // The callback below captures this pointer, so the explosion stays valid for as long as the
    // impact keeps the callback, even if the table has already dropped the explosion.
    auto self = std::static_pointer_cast<Explosion>(shared_from_this());
    auto impact = std::make_shared<Impact>(Impact::Params{
        .origin = self,
        .team = team,
        .power = damage,
        .attackType = Sprites::ATTACK_KNOCK_BACK,
        .width = size,
        .height = size,
        .facing = 1,
        .timer = 1,
        .killCallBack = [self](const std::shared_ptr<GameObject>& target) { self->kill(target); },
        .checkForReflectExplosion = checkForReflectExplosion});
    Sprites::add(impact, true, false, x, y + 120, z);

    Audio::playSound(Sounds::explosion);

    const Int hw = width / 2;
    const Int hh = height / 2;
    for (int i = 0; i < 10; ++i) {
        auto square = throwDebris("white_square", 0.01, y - hh, 10);
        // Sideways depth speed is given in towns only, where z is a direction of movement on the
        // ground.
        if (square && Map::inTown == 1) square->vz = drawDifference(10);
    }
    for (int i = 0; i < 5; ++i) {
        // The cast gives null for a null piece as well, so a full table just means fewer stars.
        if (auto star = std::dynamic_pointer_cast<Anim>(throwDebris("explosionStar0001", 0.02, y, 7))) {
            star->end = true;
            star->frame = Utils::randomInt(4);
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto sparkle = std::make_shared<PopUpParticle>(PopUpParticle::Params{.image = "ExplosionSparkle",
                                                                             .target = nullptr,
                                                                             .yDist = 0,
                                                                             .layer = layer - 1,
                                                                             .frames = 1,
                                                                             .scale = 3,
                                                                             .delay = i == 0 ? 0 : 3,
                                                                             .timer = 20});
        // The draws are named one by one because the order in which function arguments are
        // evaluated is not fixed. Subtracting two of them gives offsets within 120 of the centre,
        // denser towards the middle.
        Float r1 = unit(), r2 = unit(), r3 = unit(), r4 = unit();
        Sprites::add(sparkle, true, false, x + 120 * r1 - 120 * r2, y + 120 * r3 - 120 * r4, z);
    }
    for (int k = 0; k < 6; ++k) {
        Float r1 = unit(), r2 = unit();
        // Six flames start 60 degrees apart and each strays by less than 30 either way, so the
        // ring stays evenly covered: for k = 2 the angle lies between 90 and 150 degrees.
        Float angle = k * Utils::DEGREES_360 / 6 + Utils::DEGREES_30 * r1 - Utils::DEGREES_30 * r2;
        auto flame = std::make_shared<FlameParticle>(true, angle);
        Float r3 = unit(), r4 = unit(), r5 = unit(), r6 = unit();
        Sprites::add(flame, true, false, x + hw * r3 - hw * r4, y - hh + hh * r5 - hh * r6, z);
    }
}

// One piece of flying debris: a spinning particle placed at random within the
// blast's box, its top edge at `top`, thrown up by 6 plus up to `lift` - 1
// pixels per frame. Returns the piece as the table holds it (null when the
// table had no room).
std::shared_ptr<GameObject> Explosion::throwDebris(const char* image, Float fade, Float top, Int lift) {
    const Int hw = width / 2;
    const Int hh = height / 2;
    auto piece = std::make_shared<Anim>(Anim::Params{.image = image,
                                                     .fade = fade,
                                                     .facing = 1,
                                                     .rotation = Utils::randomFloat(0, Utils::DEGREES_360),
                                                     .alpha = 1,
                                                     .layer = layer - 1,
                                                     .weight = 0.5,
                                                     .frames = 0,
                                                     .alignment = 48,
                                                     .scaleIn = true,
                                                     .scale = 15});
    Float r1 = unit(), r2 = unit(), r3 = unit(), r4 = unit();
    Sprites::add(piece, true, false, x + hw * r1 - hw * r2, top + hh * r3 - hh * r4, z);
    // prevSprite must be read straight after the add, since the next add may rebind it.
    auto added = Sprites::prevSprite;
    if (added) {
        added->vx = drawDifference(10);
        // Negative vy is upwards: a lift of 10 gives speeds from -6 to -15, a lift of 7 from -6 to
        // -12.
        added->vy = -6 - Utils::randomInt(lift);
    }
    return added;
}

void Explosion::update() {
    // The test comes before the increment, so frame is 0 on the first update and 24 on the 25th,
    // which marks the object for clearing.
    if (frame >= 24) state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    frame += 1;
}

void Explosion::kill(const std::shared_ptr<GameObject>& target) {
    // The target spawns its own experience, so its numXP and the town rule in spawnXP still apply.
    if (giveXP && target) target->spawnXP();
}
