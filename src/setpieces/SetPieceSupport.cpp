/*
 * Wraps the talk, linkage and skeleton calls that set pieces make, so that missing art is traced
 * and not fatal. makeRig leaves the owner without a rig on failure, and play, queue and current
 * all accept such an owner.
 */
#include "setpieces/SetPieceSupport.h"

#include <exception>

#include "platform/Trace.h"
#include "quests/NPCTalk.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/Sprites.h"

std::shared_ptr<NPCTalk> SetPieceSupport::talk(const std::string& script, Float x, Float y, Float z) {
    auto talker = std::make_shared<NPCTalk>();
    // Callers get null when the talker cannot be added, so the result needs a check before use.
    if (!Sprites::add(talker, true, false, x, y, z)) return nullptr;
    (*talker->properties)["Script"] = script;
    talker->start();
    return talker;
}

void SetPieceSupport::fireLinkages(GameObject& owner, const std::shared_ptr<GameObject>& caller) {
    // A linked object may change the owner's list while it runs.
    const auto linked = owner.linkages;
    for (const auto& object : linked) {
        if (object) object->linkageTrigger(caller);
    }
}

void SetPieceSupport::makeRig(GameObject& owner, const std::string& name, Float scale, const std::string& animation) {
    try {
        // The owner must already be held by a shared_ptr, which rules out calling this from its
        // constructor.
        owner.rig = std::make_shared<Rig>(name, owner.shared_from_this(), scale, animation);
    } catch (const std::exception& e) {
        TRACE("skeleton " + name + ": " + e.what());
        // When the constructor throws, the assignment does not happen; a rig still set here is
        // cleared and dropped so that no stale skeleton remains.
        if (owner.rig) owner.rig->clear(true);
        owner.rig = nullptr;
    }
}

void SetPieceSupport::play(GameObject& owner, const std::string& animation, bool loop, bool restart) {
    if (!owner.rig) return;
    try {
        owner.rig->anim(animation, loop, restart);
    } catch (const std::exception& e) {
        TRACE(e.what());
    }
}

void SetPieceSupport::queue(GameObject& owner, const std::string& animation, bool loop) {
    if (!owner.rig) return;
    if (!owner.rig->hasAnimation(animation)) {
        TRACE("Animation not found: " + animation);
        return;
    }
    owner.rig->addAnim(animation, loop);
}

std::string SetPieceSupport::current(const GameObject& owner) {
    return owner.rig ? owner.rig->currentAnimation() : std::string();
}
