#pragma once

#include "ui/Overlay.h"

// The pause menu (stand-in: a dimmed stage with "Paused"; the pause key
// closes it).
class PauseMenu : public Overlay {
public:
    // Builds and shows the menu.
    void start() {}
    // Closes the menu; the level screen drops it on its next update.
    void close() { state = FINISHED; }
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
