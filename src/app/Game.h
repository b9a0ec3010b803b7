#pragma once

#include "platform/Numbers.h"

// The level screen's state and global effects (stand-in: only the statics
// and operations that the pack registry and the world use; the level screen
// replaces it).
class Game {
public:
    static Int currentArea;
    // Hit-stop: assigning n freezes the next n - 1 level updates.
    static Int sleep;
    static Int gameKills;
    static Float screenShake;
    static Float screenShakeDecay;
    static Float shakeX;
    static Float shakeY;
    static Float screenFlashAlpha;
    static Int screenFlashHold;
    static Float screenFlashDecay;

    static void shakeScreen(Float amount, Float decay);
    static void flashScreen(Int hold, Float decay, Float alpha = 1.0);
};
