#include "effects/SimpleDrawTriangle.h"

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

SimpleDrawTriangle::SimpleDrawTriangle(Int width, Int height, const std::string& texturePath, Int layerArg) {
    tex = Assets::getBitmap(texturePath);
    _width = width;
    _height = height;
    const Int count = width > 0 && height > 0 ? width * height : 0;
    for (Int i = 0; i < count; ++i) points.push_back(std::make_shared<FloatPoint>(FloatPoint{0, 0}));
    layer = layerArg;
    alwaysOnScreen = true;
    initVerlet();
}

void SimpleDrawTriangle::initVerlet() {
    indices.clear();
    uvt.clear();
    if (_width < 2 || _height < 2) return;
    const float across = static_cast<float>(_width - 1);
    const float down = static_cast<float>(_height - 1);
    int q = 0;
    for (Int i = 0; i + 1 < _height; ++i) {
        for (Int j = 0; j + 1 < _width; ++j, ++q) {
            indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 1, 4 * q + 2, 4 * q + 3});
            const float u0 = static_cast<float>(j) / across;
            const float u1 = static_cast<float>(j + 1) / across;
            const float v0 = static_cast<float>(i) / down;
            const float v1 = static_cast<float>(i + 1) / down;
            uvt.insert(uvt.end(), {u0, v0, u1, v0, u0, v1, u1, v1});
        }
    }
}

void SimpleDrawTriangle::updatePositions(const std::vector<Point>& newPoints) {
    if (newPoints.size() > points.size()) points.resize(newPoints.size());
    for (std::size_t i = 0; i < newPoints.size(); ++i) points[i] = newPoints[i];
}

void SimpleDrawTriangle::die() { state = Sprites::STATE_ABOUT_TO_BE_CLEARED; }

void SimpleDrawTriangle::draw(Float, Float, Float) {
    if (!visible) return;
    if (const auto& game = Tilesheets::game; game && !game->tileData.empty()) game->drawTileData();
    verts.clear();
    auto screen = [this](std::size_t k) {
        const Point& p = k < points.size() ? points[k] : nullptr;
        const FloatPoint at = p ? *p : FloatPoint{0, 0};
        verts.push_back(static_cast<float>(at.x - Map::cameraLeft));
        verts.push_back(static_cast<float>(at.y - Map::cameraTop));
    };
    for (Int i = 0; i + 1 < _height; ++i) {
        for (Int j = 0; j + 1 < _width; ++j) {
            const auto k = static_cast<std::size_t>(i * _width + j);
            const auto w = static_cast<std::size_t>(_width);
            screen(k);
            screen(k + 1);
            screen(k + w);
            screen(k + w + 1);
        }
    }
    if (Main::CANVAS) Main::CANVAS->graphics.drawTriangles(tex, verts, indices, uvt, true);
}
