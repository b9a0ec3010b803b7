#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class Bitmap;

// One texture stretched over a grid of points that its owner moves every
// frame (the giraffe's grappling neck, a cannon's beam). The mesh keeps the
// owner's point objects, so moving one moves the mesh at the next draw.
class SimpleDrawTriangle : public GameObject {
public:
    using Point = std::shared_ptr<FloatPoint>;

    SimpleDrawTriangle(Int width, Int height, const std::string& texturePath, Int layer);

    Int _height = 0;
    Int _width = 0;
    // Row by row: point (row i, column j) is entry i * _width + j.
    std::vector<Point> points;
    std::vector<int> indices;
    std::vector<float> uvt;
    std::shared_ptr<Bitmap> tex;
    // Screen positions, rebuilt on every draw.
    std::vector<float> verts;

    // Only asks to be cleared: a mesh has no death effects.
    void die() override;
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
    // Builds the index and texture-coordinate lists of the grid, once.
    virtual void initVerlet();
    // Takes the caller's point objects in grid order; the list grows when
    // the given one is longer.
    virtual void updatePositions(const std::vector<Point>& newPoints);
};
