#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// The line at the foot of the screen that tells the player when the game
// could not do something with their files: a place that cannot be read,
// progress or options that cannot be saved, key settings that were unusable.
// It stays over whatever screen is current (the title, a level, the editor),
// also across a screen change, for a few seconds of that screen and then
// fades: its time runs only while a screen is shown, not while a transition
// or a loading screen covers it. It is drawn near the foot of the stage, and
// higher or lower where a menu entry would lie under it. Statics only:
// Main::enterFrame updates it every frame and draws it on the HUD canvas
// after the screen and the transition strip.
class Notice {
public:
    // Frames a line stays, the last FADE_FRAMES of them fading out.
    static constexpr Int SHOW_FRAMES = 300;
    static constexpr Int FADE_FRAMES = 30;
    // Lines shown at once; a further line pushes out the oldest.
    static constexpr std::size_t MAX_LINES = 3;

    struct Line {
        std::string text;
        // Frames left.
        Int timer = 0;
    };
    // The lines shown, oldest first.
    static std::vector<Line> lines;

    // Shows a line; the caller traces the details. A line already shown
    // starts its time again instead of showing twice.
    static void show(const std::string& text);
    // Counts the lines' time down, once the font is there to show them and
    // while no transition or pre-rendering hides the screen.
    static void update();
    // Queues each line on a dark band, centred across the stage, in as many
    // rows as it takes to fit the stage's width (broken between words, and
    // inside a word only when a word alone is wider): the newest lowest,
    // near the foot of the stage, moved up (or else down) as far as it takes
    // for no band to cover an entry of the menu's top layer.
    static void draw();
    // Drops every line (tests).
    static void clear();
};
