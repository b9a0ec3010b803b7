#pragma once

#include <memory>

#include "ui/Overlay.h"

class Rig;

// The level progress bar: at the start of the second and later levels of a
// level set it slides down from the top of the screen; while it slides in its
// marker walks from the previous level's stop to the current level's, where
// it rests until the bar leaves again. It
// shows one stop per map of the set. The diamond variant shows when the
// level set has been completed before.
// States: 0 showing, 7 leaving, -2 finished.
class ProgressBar : public Overlay {
public:
    static constexpr Int SHOWING = 0;
    static constexpr Int LEAVING = 7;
    // The update after which the bar slides in (a seventh of the way a
    // step), and the one at which the marker starts its walk (0.6 s): the
    // walk ends as the bar comes to rest, so a resting bar never shows the
    // previous level's stop as the player's place.
    static constexpr Int SLIDE_IN_AT = 60;
    static constexpr Int WALK_AT = 50;

    explicit ProgressBar(Int level);
    ~ProgressBar() override;

    std::shared_ptr<Rig> rig;
    // Vertical offset; the skeleton stands at (960, y + 180).
    Float y = -300;
    Float vy = 0;
    // The current level within the set (the field the game calls "int").
    Int int_ = 0;
    // Updates in the current state.
    Int timer = 0;

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;

private:
    // Plays (or queues) the animation when the skeleton has it; a level
    // beyond the art is traced and skipped.
    void play(const std::string& name, bool queue);
    // Shows the stops of a set of `count` maps.
    void showStops(Int count);
};
