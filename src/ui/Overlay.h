#pragma once

#include "platform/Numbers.h"

// Something the level screen shows over the level and updates every frame
// (banners, panels, menus). The level screen owns each one through a static
// of Game, updates them in a fixed order, and drops one whose `state` has
// become -2 after calling its `clear`.
class Overlay {
public:
    static constexpr Int FINISHED = -2;

    virtual ~Overlay() = default;
    Int state = 0;
    virtual void update() {}
    virtual void draw(Float /*r*/ = 1, Float /*g*/ = 1, Float /*b*/ = 1) {}
    virtual void clear() {}
};
