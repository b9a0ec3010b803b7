#pragma once

#include "platform/Numbers.h"

// A screen. Exactly one is current (Main::app); the frame driver updates and
// draws it, the input hub hands it every key event first, and the screen
// transition replaces it. A plain App is the blank screen shown between the
// end of the first pre-rendering and the title screen.
class App {
public:
    virtual ~App() = default;

    // Once, right after the screen has become current.
    virtual void start() {}
    // Once per frame each, from the frame driver (update is skipped while a
    // transition closes in).
    virtual void update() {}
    // Once, when the transition replaces the screen.
    virtual void clear() {}
    virtual void draw() {}
    // From the input hub, between frames: each control whose bound key went down.
    virtual void controlDown(Int /*control*/) {}
    // From the input hub, between frames; true when the screen consumed the key.
    virtual bool keyDown(Int /*keyCode*/) { return false; }
    // The hot keys common to every screen (they act on release).
    virtual bool keyUp(Int keyCode);
};
