#pragma once

#include <memory>
#include <string>

class GameObject;
class Rig;

// The skeletons of the serving stations of the towns and arenas (the shop
// counter, the blacksmith, the diamond seller). A station whose art cannot be
// loaded stands inert: the place still loads and the trace names what is
// missing.
class StationArt {
public:
    // The skeleton `name` for the owner, starting `animation`; none, with a
    // trace naming the station, the skeleton and the reason, when it cannot
    // be loaded. A box (a pop-up over the keeper) leaves the owner's frame
    // size as it was: the keeper's, which the on-screen test reads.
    static std::shared_ptr<Rig> load(GameObject& owner, const std::string& station, const std::string& name,
                                     const std::string& animation, bool box);
};
