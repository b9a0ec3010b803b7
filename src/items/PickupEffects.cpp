/*
 * Builds the pickups' visual effects from Anim objects handed to Sprites, and offers three small
 * helpers for scale, visibility and wiring. Both effects are centred half the object's height
 * above its y, so y is taken as the bottom edge. Nothing is stored here: spring works on variables
 * the caller keeps between updates, and the other functions read only what they are given.
 */
#include "items/PickupEffects.h"

#include <memory>

#include "effects/Anim.h"
#include "world/GameObject.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
// The difference of two draws lies between -5 and 5 and favours values near 0: draws of 0.8 and
// 0.3 give 4 - 1.5 = 2.5. Separate statements fix which draw comes first, which a single
// subtraction would leave to the compiler.
Float fiveSpread() {
    const Float first = 5 * Utils::randomFloat(0, 1);
    return first - 5 * Utils::randomFloat(0, 1);
}
}  // namespace

void PickupEffects::collectParticles(const GameObject& o, const std::string& particleImage) {
    // An object at y 200 with height 40 bursts at 180.
    const Float py = o.y - o.height / 2.0;
    for (Int i = 0; i < 4; ++i) {
        const Float rotation = Utils::randomFloat(0.01, Utils::DEGREES_360);
        const Float vx = fiveSpread();
        const Float vy = fiveSpread();
        auto particle = std::make_shared<Anim>(Anim::Params{.image = particleImage,
                                                            .fade = 0.03,
                                                            .facing = 1,
                                                            .rotation = rotation,
                                                            .alpha = 1,
                                                            .layer = o.layer,
                                                            .weight = 0,
                                                            .frames = 0,
                                                            .vx = vx,
                                                            .vy = vy,
                                                            .alignment = 48,
                                                            .scaleIn = true,
                                                            .scale = 6});
        Sprites::add(particle, true, false, o.x, py, o.z);
    }
}

void PickupEffects::coinGetFlash(const GameObject& o) {
    auto flash = std::make_shared<Anim>(Anim::Params{.image = "coinGet0001",
                                                     .fade = 0,
                                                     .facing = 1,
                                                     .rotation = 0,
                                                     .alpha = 1,
                                                     .layer = 5,
                                                     .weight = 0,
                                                     .frames = 7,
                                                     .vx = 0,
                                                     .vy = 0,
                                                     .alignment = 48,
                                                     .scaleIn = false,
                                                     .scale = 3,
                                                     .frameRate = 2});
    Sprites::add(flash, true, false, o.x, o.y - o.height / 2.0, o.z);
}

void PickupEffects::collectBurst(const GameObject& o, const std::string& particleImage) {
    collectParticles(o, particleImage);
    coinGetFlash(o);
}

void PickupEffects::spring(Float& scale, Float& speed, Float stiffness, Float damping, Float rest) {
    speed = (speed + (rest - scale) * stiffness) * damping;
    scale += speed;
}

// Missing properties or a missing key mean visible. The comparison is exact, so even "True" or "1"
// hides the object.
bool PickupEffects::startsHidden(const GameObject& o) {
    if (!o.properties) return false;
    auto it = o.properties->find("visible[b]");
    return it != o.properties->end() && it->second != "true";
}

void PickupEffects::triggerLinkages(GameObject& o, const std::shared_ptr<GameObject>& source) {
    // Looping over a copy keeps the iteration valid if a trigger changes o.linkages; links added
    // meanwhile are not called.
    const auto linked = o.linkages;
    for (const auto& link : linked)
        if (link) link->linkageTrigger(source);
}
