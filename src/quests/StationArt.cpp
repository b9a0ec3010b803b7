/*
 * Loads a station's skeleton and turns a failure into a trace and a null result, so callers test
 * the pointer instead of catching exceptions.
 */
#include "quests/StationArt.h"

#include <exception>

#include "platform/Trace.h"
#include "skeletal/runtime/Rig.h"
#include "world/GameObject.h"

std::shared_ptr<Rig> StationArt::load(GameObject& owner, const std::string& station, const std::string& name,
                                      const std::string& animation, bool box) {
    // Copied before the Rig is built, since building it can change the owner's frame size.
    const Int keptWidth = owner.frameWidth, keptHeight = owner.frameHeight;
    std::shared_ptr<Rig> rig;
    try {
        rig = std::make_shared<Rig>(name, owner.shared_from_this(), 1.0, animation);
    } catch (const std::exception& e) {
        TRACE(station + ": skeleton \"" + name + "\" cannot be loaded (" + e.what() + "); the station stands inert");
    }
    if (box) {
        owner.frameWidth = keptWidth;
        owner.frameHeight = keptHeight;
    }
    return rig;
}
