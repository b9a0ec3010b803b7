#pragma once

#include "ui/Overlay.h"

// The boss health bar at the bottom centre of the screen: a back plate, a fill
// that eases toward the health it was last told, and a frame over both. It
// slides up into view when made, shakes when the boss is struck, pops when a
// blow hurts it, and slides
// back down when told to end; the level screen then drops it.
class BossHUD : public Overlay {
public:
    BossHUD();

    Int IMAGE_BG = -1;
    Int IMAGE_BAR = -1;
    Int IMAGE_FRONT = -1;
    Float x = 0;
    Float shakeX = 0;
    Float y = 0;
    Float shakeY = 0;
    // Slide offset below the resting place, in pixels.
    Float vy = 200;
    Float hp = 1;
    Float totalHp = 1;
    Float currentHp = 0;
    Float shake = 0;
    // Frames left of the pop a blow that hurt gives the bar: it swells by
    // POP and eases back, so a blow that counted reads apart from the shake
    // every blow gives.
    Int pop = 0;
    static constexpr Int POP_FRAMES = 24;
    static constexpr Float POP = 0.25;
    bool close = false;

    // Rest 60 px above the stage's bottom edge; the fill's left end lies this
    // far left of the centre.
    static constexpr Float REST_ABOVE_BOTTOM = 60;
    static constexpr Float FILL_LEFT = 228;

    void end();
    void clear() override {}
    void doShake();
    void doPop();
    // The bar's scale now: 1 at rest, larger while it pops.
    Float scale() const;
    void updateBar(Float health, Float fullHealth);
    void update() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
