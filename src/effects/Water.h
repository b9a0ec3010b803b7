#pragma once

#include <memory>
#include <vector>

#include "effects/WaterSpring.h"
#include "world/GameObject.h"

class Bitmap;

// The surface of one stretch of open water in a side-view level. At start it
// measures the stretch along the surface row (up to 26 cells each way, never
// past the grid's edges), marks that row with tile 103, and lays a spring
// every 20 pixels; every frame the springs run and spread their heights;
// objects entering, leaving or skimming the surface `Splash` it; it draws as
// one textured strip whose top edge follows the springs. Every live water is
// in `waters`, which the object update and the level's drawing use.
class Water : public GameObject {
public:
    // Tile written into the surface row while the water lives.
    static constexpr Int TILE_SURFACE = 103;
    static constexpr Int MAX_REACH = 26;

    Water();

    // Cells the surface reaches left of the placed cell (0 or negative) and
    // right of it (0 or positive).
    Int left = 0;
    Int right = 0;
    std::vector<WaterSpring> springs;
    std::vector<Float> lDeltas;
    std::vector<Float> rDeltas;
    std::shared_ptr<Bitmap> tex;
    // Built once at start; only `verts` is rebuilt per draw.
    std::vector<int> indices;
    std::vector<float> uvt;
    std::vector<float> verts;
    Float Spread = 0.025;

    // The live waters in the order they started; emptied with the level.
    static std::vector<std::shared_ptr<Water>> waters;

    // The spring under an object from the offset water.x - floor(water.width
    // / 2) - object.x: floor(offset / -20), at least 1.
    static Int getSpring(Float offset);

    void start() override;
    void update() override;
    void clear() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // Pushes one spring down by `speed` (negative lifts it) and, with
    // particles, throws ten drops; an index past the end takes the last
    // spring, a negative one does nothing.
    virtual void Splash(Int index, bool particles = true, Float speed = 0);
};
