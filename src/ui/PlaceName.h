#pragma once

#include <memory>
#include <string>

#include "ui/Overlay.h"

class GameObject;
class Rig;

// The place-name banner at the start of the first level of a level set: a
// banner comes in with the place's name in capitals, stays and goes. States:
// 30 waiting, 6 coming in, 0 showing, 7 going, -2 finished.
class PlaceName : public Overlay {
public:
    static constexpr Int WAITING = 30;
    static constexpr Int COMING_IN = 6;
    static constexpr Int SHOWING = 0;
    static constexpr Int GOING = 7;

    explicit PlaceName(const std::string& name);
    ~PlaceName() override;

    std::shared_ptr<Rig> rig;
    // What the skeleton follows; its visible flag also switches the drawing.
    std::shared_ptr<GameObject> go;
    std::string string;
    // Updates in the current state.
    Int timer = 0;
    Float textAlpha = 0;

    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    void clear() override;

private:
    // Counts the update; true once `frames` updates have passed in the state
    // (the timer then starts again for the next state).
    bool after(Int frames);
};
