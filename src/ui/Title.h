#pragma once

#include "app/App.h"

// The title screen (stand-in: a banner of coloured panels with the game's
// name and a prompt in the menu fonts; Enter or a pad's START starts a new
// game, Esc quits).
class Title : public App {
public:
    void start() override;
    void update() override;
    void draw() override;
    bool keyUp(Int keyCode) override;

    // Starts a new game: the first level of area 1, level set 1.
    static void startGame();

    // The end of the title's pre-rendering (or at once when none was needed).
    static void prerenderComplete();
};
