#pragma once

#include <string>

#include "platform/Numbers.h"

// The combo counter of one player's HUD: a panel with the hit count and a bar
// that empties as the combo's time runs out. It slides in when a combo
// starts, pops and flashes on every hit, turns red when the player is hurt
// and flies out to the left when the combo ends. The owning HUD holds the
// combo rules and writes the fields; this object only animates and draws.
class HUDCombo {
public:
    HUDCombo();

    // Tile indices in the overlay pack.
    Int BG = -1;
    Int BAR = -1;
    Int BAR_BG = -1;
    Int BAR_END = -1;
    Int BAR_FLASH = -1;

    // 0 while a combo runs; any other value means flying out.
    Float targetX = 0;
    // Offset of the whole bar from the HUD.
    Float x = 0;
    Float y = 0;
    // The hit count shown.
    std::string string = "0";
    Float fontScale = 1;
    Float fontScaleSpeed = 1;
    // Remaining combo time / 120.
    Float barScale = 1;
    // Alpha of the white flash bar.
    Float flash = 1;
    // Horizontal speed while flying out.
    Float speed = 0;
    // Green and blue tint of everything drawn (red stays 1): low means red.
    Float color = 1;
    Float alpha = 0;

    // Queues the bar at the HUD's corner (hx, hy) into the overlay pack; the
    // count's text flushes the batch onto the HUD canvas.
    void draw(Float hx, Float hy);
    // One level step; timer is the HUD's comboCount (frames left, 0 to 120).
    void update(Int timer);
};
