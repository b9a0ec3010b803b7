#pragma once

#include <memory>
#include <vector>

#include "world/GameObject.h"

// A grapple point (stand-in: joins the level's list of grapple points when
// it starts, 40 pixels above its cell's floor; its state shows or hides the
// prompt, which it does not draw yet).
class GrapplePoint : public GameObject {
public:
    // The grapple points of the level, in the order they started.
    static std::vector<std::shared_ptr<GrapplePoint>> grapplePoints;

    GrapplePoint();

    void start() override;
    void clear() override;
};
