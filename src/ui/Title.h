#pragma once

#include <memory>

#include "app/App.h"

class Rig;

// The title screen (stand-in: the five title skeletons animating on the
// world canvas, with a prompt in the menu font; Enter or a pad's START
// starts a new game, Esc quits).
class Title : public App {
public:
    // The five title skeletons, made when the content is built; rig_logo
    // also marks that they exist.
    std::shared_ptr<Rig> rig_logo;
    std::shared_ptr<Rig> rig_foreground;
    std::shared_ptr<Rig> rig_player;
    std::shared_ptr<Rig> rig_enemies;
    std::shared_ptr<Rig> rig_background;

    void start() override;
    void update() override;
    void clear() override;
    void draw() override;
    bool keyUp(Int keyCode) override;

    // Builds the content: options, camera and the five skeletons.
    void prerenderingCompleted();

    // Starts a new game: the first level of area 1, level set 1.
    static void startGame();

    // The end of the title's pre-rendering (or at once when none was needed).
    static void prerenderComplete();
};
