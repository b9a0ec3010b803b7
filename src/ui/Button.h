#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/Numbers.h"

// One entry of the layered menu: an image of the menu pack, a line of text
// in the menu font, or both, anchored at a stage position by an alignment
// code, with a callback run on selection, an optional entrance effect after
// an optional delay and an optional repeat while the mouse is held on it.
// Made only through Menu::addButton; updated and drawn by Menu::update and
// Menu::draw once per frame.
class Button {
public:
    // The values handed to the callback, of whatever types its caller stored.
    using Params = std::vector<std::any>;
    using Callback = std::function<void(const Params&)>;

    // Entrance effect codes (see update).
    static constexpr Int EFFECT_NONE = -1;

    Button(Int image, Callback callback, Params params, Int x, Int y, Int alignment, std::string string = "",
           Int effect = EFFECT_NONE, Int effectDelay = 0, std::string label = "", bool continuous = false,
           bool backButton = false, Float alpha = 1, Float scale = 1);
    virtual ~Button() = default;

    // Index in Menu::tileSheet, -1 for none.
    Int image = -1;
    // Position in Menu::buttons.
    Int index = 0;
    Callback callback;
    Params params;
    Int x = 0;
    Int y = 0;
    // The hit box, fixed at construction: the image's size, or for a text
    // button the text's width by half the font's line height.
    Int width = 0;
    Int height = 0;
    std::string label;
    Int alignment = 9;
    // 0 on the top layer, negative on covered layers.
    Int layer = 0;
    Float lum = 0;
    bool continuous = false;
    bool backButton = false;
    Int effect = EFFECT_NONE;
    Int effectDelay = 0;
    Int effectTimer = 60;
    bool visible = true;
    Float friction = 0.7;
    Float spring = 0.3;
    Float vx = 0;
    Float vy = 0;
    Float scaleX = 1;
    Float scaleY = 1;
    Float ox = 0;
    Float oy = 0;
    Float shake = 0;
    Float rotation = 0;
    Float alpha = 1;
    std::string string;

    // Whether the button can be hovered, clicked and reached by the cursor.
    virtual bool hasCallback() const { return static_cast<bool>(callback); }
    // Runs the callback with the params; with `sound` plays the select sound.
    virtual void select(bool sound);
    // Once per frame from Menu::update, on every layer: the entrance effect
    // and the held-mouse repeat.
    virtual void update();
    // Once per frame from Menu::draw: the image, then the text over it; only
    // on the top layer.
    virtual void draw(Int index);

protected:
    // Sets up the entrance effect: its timer and starting scale, offset or
    // alpha.
    void setupEffect(Int effect, Int effectDelay);
    // One frame of the entrance effect: the delay, then one step.
    void updateEffect();

private:
    void stepEffect();
    void springStep();
};
