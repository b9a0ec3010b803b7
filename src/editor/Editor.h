#pragma once

#include "app/App.h"

// The level editor screen (stand-in: a screen that shows its name and goes
// back to the title on Esc, and the two view switches that the grid's editor
// drawing reads; the editor replaces it).
class Editor : public App {
public:
    // Terrain is being painted behind the tiles: the terrain shows faintly.
    static bool placeBackgroundTiles;
    // Depth-layer objects are drawn with their perspective shift and tint.
    static bool showPerspective;

    void draw() override;
    // Esc leaves for the title screen.
    bool keyUp(Int keyCode) override;
};
