#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "world/GameObject.h"

class Bitmap;

// A textured mesh over a grid of points (stand-in: a two-by-two grid, one
// quad, drawn with its texture through the given points).
class SimpleDrawTriangle : public GameObject {
public:
    SimpleDrawTriangle(Int width, Int height, const std::string& texturePath, Int layer);

    std::shared_ptr<Bitmap> tex;
    std::vector<std::shared_ptr<FloatPoint>> points;

    // Keeps the caller's point objects.
    void updatePositions(const std::vector<std::shared_ptr<FloatPoint>>& newPoints);
    void die() override { state = -2; }
    void draw(Float r = 1, Float g = 1, Float b = 1) override;
};
