#include "levelobjects/GrapplePoint.h"

#include <algorithm>

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<GrapplePoint>> GrapplePoint::grapplePoints;

namespace {
const bool registered = LevelStatics::add([] { GrapplePoint::grapplePoints.clear(); });
}  // namespace

GrapplePoint::GrapplePoint() {
    type = Sprites::GRAPPLE_POINT;
    fileName = "GrapplePoint0001";
    alignment = 48;
    width = 40;
    height = 40;
    layer = 3;
}

void GrapplePoint::start() {
    GameObject::start();
    y -= 40;
    grapplePoints.push_back(std::static_pointer_cast<GrapplePoint>(shared_from_this()));
}

void GrapplePoint::clear() {
    grapplePoints.erase(std::remove_if(grapplePoints.begin(), grapplePoints.end(),
                                       [this](const auto& g) { return g.get() == this; }),
                        grapplePoints.end());
    GameObject::clear();
}
