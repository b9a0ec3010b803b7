/*
 * Moves a skeleton-animated actor between two states: goToGameObject stores a target and enters
 * the moving state, update steers toward it, and arrival or a lost target returns the actor to
 * idle. start builds the skeleton and adds the actor to a shared list, which getByName searches
 * and clear prunes. That list owns its entries, so an actor stays alive at least until clear or
 * the registered reset drops it. Movement does not depend on the skeleton, since play returns
 * early without one.
 */
#include "setpieces/Animationcat.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/LevelStatics.h"
#include "world/Sprites.h"
#include "world/Utils.h"

std::vector<std::shared_ptr<Animationcat>> Animationcat::animationcats;

namespace {
const bool registeredAnimationcat = LevelStatics::add([] { Animationcat::animationcats.clear(); });
}  // namespace

Animationcat::Animationcat(std::string rigName, Float moveSpeed, std::string rigSkin, Float rigScale,
                           std::string runningAnimation, std::string walkingAnimation, Int facingDir)
    : rigName(std::move(rigName)),
      rigSkin(std::move(rigSkin)),
      rigScale(rigScale),
      runningAnimation(std::move(runningAnimation)),
      walkingAnimation(std::move(walkingAnimation)),
      moveSpeed(moveSpeed),
      facingDir(facingDir) {
    width = height = 80;
    weight = 0.5;
}

std::shared_ptr<Animationcat> Animationcat::getByName(const std::string& name) {
    for (const auto& actor : animationcats) {
        if (actor->name == name) return actor;
    }
    return nullptr;
}

void Animationcat::start() {
    GameObject::start();
    try {
        rig = std::make_shared<Rig>(rigName, shared_from_this(), rigScale, "animation");
        if (!rigSkin.empty()) rig->changeSkin(rigSkin);
    } catch (const std::exception& e) {
        // A broken skeleton leaves the actor invisible; the scene still runs.
        TRACE("Animationcat skeleton " + rigName + ": " + e.what());
        // The constructor may have succeeded and only changeSkin thrown, so a rig can exist here
        // and is released before the pointer is dropped.
        if (rig) rig->clear(true);
        rig = nullptr;
    }
    animationcats.push_back(std::static_pointer_cast<Animationcat>(shared_from_this()));
}

void Animationcat::goToGameObject(const std::shared_ptr<GameObject>& object) {
    if (!object) {
        TRACE("Animationcat.goToGameObject: no object to walk to; " + name + " stays");
        return;
    }
    changeState(STATE_MOVING);
    target = object;
}

void Animationcat::play(const std::string& animation) {
    if (!rig) return;
    try {
        rig->anim(animation, true);
    } catch (const std::exception& e) {
        TRACE("Animationcat " + rigName + ": " + e.what());
    }
}

void Animationcat::changeState(Int newState, bool option) {
    GameObject::changeState(newState, option);
    if (newState == STATE_IDLE) play("animation");
}

void Animationcat::update() {
    GameObject::update();
    if (state == STATE_MOVING) {
        if (!target) {
            changeState(STATE_IDLE);
            return;
        }
        const Int dir = x > target->x ? -1 : 1;
        facing = dir * facingDir;
        // facingDir cancels out of the speed: with facingDir -1, moveSpeed 0.6 and a target to the
        // right, facing is -1 and target_vx is -1 * -3 * 0.6 = 1.8.
        target_vx = facingDir * (facing * 3) * moveSpeed;
        vx = vx + (target_vx - vx) / 15 * friction;
        // Up to this speed the animation is left alone, so a slow start still shows the previous
        // one.
        if (std::abs(vx) > 0.5) {
            const Float d = Utils::distanceBetweenPoints(x, y, target->x, target->y);
            play(d > RUN_DISTANCE ? runningAnimation : walkingAnimation);
        }
        vy += weight;
        Sprites::move(this);
        if (Utils::distanceBetweenPoints(target->x, target->y, x, y) < ARRIVE_DISTANCE) changeState(STATE_IDLE);
    } else if (state == STATE_IDLE) {
        vx += (0 - vx) / 5;
        vy += weight;
        Sprites::move(this);
    }
}

void Animationcat::clear() {
    // Matched by object and not by name, because two actors may share a name. An actor that never
    // started is not in the list.
    auto it = std::find_if(animationcats.begin(), animationcats.end(),
                           [this](const std::shared_ptr<Animationcat>& actor) { return actor.get() == this; });
    if (it != animationcats.end()) animationcats.erase(it);
    GameObject::clear();
}
