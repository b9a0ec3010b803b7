/*
 * Draws a texture as one quad through the first four points, in world coordinates moved by the
 * camera. The point objects are shared with the caller, so moving one there also moves the drawn
 * corner.
 */
#include "effects/SimpleDrawTriangle.h"

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "world/Map.h"

SimpleDrawTriangle::SimpleDrawTriangle(Int width, Int height, const std::string& texturePath, Int layer) {
    tex = Assets::getBitmap(texturePath);
    for (Int i = 0; i < width * height; ++i) points.push_back(std::make_shared<FloatPoint>());
    this->layer = layer;
    alwaysOnScreen = true;
}

void SimpleDrawTriangle::updatePositions(const std::vector<std::shared_ptr<FloatPoint>>& newPoints) {
    // The list grows but never shrinks; points beyond a shorter new list stay.
    if (points.size() < newPoints.size()) points.resize(newPoints.size());
    for (std::size_t i = 0; i < newPoints.size(); ++i) points[i] = newPoints[i];
}

void SimpleDrawTriangle::draw(Float, Float, Float) {
    if (!visible || !Main::CANVAS || points.size() < 4) return;
    // Tiles already queued are drawn first, so the quad lands on top of them.
    if (Tilesheets::game && !Tilesheets::game->tileData.empty()) Tilesheets::game->drawTileData();
    std::vector<float> verts;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& p = points[i];
        verts.push_back(static_cast<float>((p ? p->x : 0) - Map::cameraLeft));
        verts.push_back(static_cast<float>((p ? p->y : 0) - Map::cameraTop));
    }
    // Points run top left, top right, bottom left, bottom right; the triangles share edge 1-2.
    Main::CANVAS->graphics.drawTriangles(tex, verts, {0, 1, 2, 1, 2, 3}, {0, 0, 1, 0, 0, 1, 1, 1});
}
