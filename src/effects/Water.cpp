#include "effects/Water.h"

#include <algorithm>
#include <cmath>

#include "world/LevelStatics.h"
#include "world/Sprites.h"

std::vector<std::shared_ptr<Water>> Water::waters;

namespace {
const bool registered = LevelStatics::add([] { Water::waters.clear(); });
}

Water::Water() { type = Sprites::WATER; }

Int Water::getSpring(Float dx) {
    Int spring = floorToInt(dx / -20);
    return spring <= 0 ? 1 : spring;
}

void Water::start() {
    GameObject::start();
    waters.push_back(std::static_pointer_cast<Water>(shared_from_this()));
}

void Water::clear() {
    auto it = std::find_if(waters.begin(), waters.end(), [this](const auto& w) { return w.get() == this; });
    if (it != waters.end()) waters.erase(it);
    GameObject::clear();
}

void Water::Splash(Int /*index*/, bool /*particles*/, Float /*force*/) {}
