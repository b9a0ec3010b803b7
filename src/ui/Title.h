#pragma once

#include "app/App.h"

// The title screen (stand-in: a banner of coloured panels with the game's
// name and a prompt in the menu fonts; Esc quits).
class Title : public App {
public:
    void start() override;
    void draw() override;
    bool keyUp(Int keyCode) override;

    // The end of the title's pre-rendering (or at once when none was needed).
    static void prerenderComplete();
};
