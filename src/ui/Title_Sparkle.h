#pragma once

#include <memory>
#include <vector>

#include "platform/Numbers.h"

// A sparkle drifting up over the title screen: it grows in, shows for 30
// updates, then fades and asks to be removed (state -2). The title screen
// adds, updates, draws and removes them.
class Title_Sparkle {
public:
    static std::vector<std::shared_ptr<Title_Sparkle>> title_sparkles;
    // Makes a sparkle and appends it to title_sparkles.
    static void add();

    Title_Sparkle();
    virtual ~Title_Sparkle() = default;

    Int image = 0;
    Float x = 0, y = 0, scale = 0.01, scaleSpeed = 0, alpha = 0, rotation = 0.001;
    Int timer = 0;
    Int state = 0;

    virtual void update();
    // Into the overlay pack.
    virtual void draw();
};
