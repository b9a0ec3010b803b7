/*
 * Wraps an owner's skeleton so that world-map code can use it without checks: loading and
 * attaching turn a thrown std::exception into a trace, and playing or queueing does nothing
 * without a rig or without that animation. load only returns the rig; the other helpers read
 * owner.rig, so the caller has to store it there.
 */
#include "worldmap/MapRig.h"

#include <exception>

#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"
#include "world/Utils.h"

namespace MapRig {

std::shared_ptr<Rig> load(GameObject& owner, const std::string& name, Float scale, const std::string& animation,
                          const std::string& skin) {
    try {
        // shared_from_this needs an owner already held by a shared_ptr, so load cannot serve an
        // object's constructor.
        auto rig = std::make_shared<Rig>(name, owner.shared_from_this(), scale, animation);
        // Inside the same try, so a skin that throws costs the whole rig.
        if (!skin.empty()) rig->changeSkin(skin);
        return rig;
    } catch (const std::exception& e) {
        TRACE("world map: skeleton \"" + name + "\" not loaded: " + e.what());
        return nullptr;
    }
}

std::string current(const GameObject& owner) { return owner.rig ? owner.rig->currentAnimation() : ""; }

void play(GameObject& owner, const std::string& animation, bool loop, bool restart) {
    if (owner.rig && owner.rig->hasAnimation(animation)) owner.rig->anim(animation, loop, restart);
}

void queue(GameObject& owner, const std::string& animation, bool loop) {
    if (owner.rig && owner.rig->hasAnimation(animation)) owner.rig->addAnim(animation, loop);
}

void attach(GameObject& owner, const std::string& slot, const std::string& attachment) {
    if (!owner.rig) return;
    try {
        owner.rig->setSlotAttachment(slot, attachment);
    } catch (const std::exception& e) {
        TRACE("world map: attachment \"" + attachment + "\" not shown: " + e.what());
    }
}

// 7 gives "07" and 12 gives "12"; 100 keeps its three digits.
std::string twoDigits(Int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

Float distance(const GameObject& a, const GameObject& b) { return Utils::distanceBetweenPoints(a.x, a.z, b.x, b.z); }

}  // namespace MapRig
