#pragma once

// The level editor screen (stand-in: the two view switches that the grid's
// editor drawing reads; the editor replaces it).
class Editor {
public:
    // Terrain is being painted behind the tiles: the terrain shows faintly.
    static bool placeBackgroundTiles;
    // Depth-layer objects are drawn with their perspective shift and tint.
    static bool showPerspective;
};
