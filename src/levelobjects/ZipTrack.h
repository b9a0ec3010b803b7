#pragma once

#include <memory>

#include "world/GameObject.h"

// The handle that runs along a zip line (stand-in: it only remembers its
// rider).
class ZipTrack : public GameObject {
public:
    // A new rider, or none.
    void giveTarget(const std::shared_ptr<GameObject>& rider) { target = rider; }
};
