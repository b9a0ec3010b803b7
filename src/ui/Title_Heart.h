#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

// A heart rising and swaying over the title screen: it grows in with a
// spring, shows for 120 updates, then fades and asks to be removed (state
// -2). The title screen adds, updates, draws and removes them.
class Title_Heart {
public:
    static std::vector<std::shared_ptr<Title_Heart>> title_hearts;
    // Makes a heart and appends it to title_hearts.
    static void add();

    Title_Heart();
    virtual ~Title_Heart() = default;

    Int image = 0;
    Float x = 0, y = 0, vx = 0, vy = 0;
    Float scale = 0.01, scaleSpeed = 0, alpha = 0, rotation = 0, rotationBounce = 0;
    Int timer = 0;
    Int state = 0;

    virtual void update();
    // Into the overlay pack.
    virtual void draw();
};
