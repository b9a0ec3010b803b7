/*
 * Shows one decoration image with its own turn and flip. The constructor rolls random values but
 * stores them only as property text; `start` reads them back, so a property replaced in between
 * wins over the roll.
 */
#include "effects/TileDecoration.h"

#include <cstdio>
#include <string>

#include "effects/PropertyText.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/Flags.h"
#include "world/Map.h"
#include "world/Sprites.h"
#include "world/Utils.h"

namespace {
constexpr Int IMAGES = 22;
}  // namespace

TileDecoration::TileDecoration() {
    type = Sprites::TILE_DECORATION;
    layer = 10;
    alignment = 3;
    // Drawn in this order: rotation, image number, flip.
    Float turn = Utils::randomFloat(-Utils::DEGREES_15, Utils::DEGREES_15);
    // A turn of exactly zero is replaced, so the stored rotation is never 0; `start` uses the same
    // 0.001 when the property is absent.
    if (turn == 0) turn = 0.001;
    char text[32];
    // Seventeen significant digits let a double survive the trip through text unchanged.
    std::snprintf(text, sizeof text, "%.17g", turn);
    const Int number = Utils::randomInt(IMAGES);
    const bool flipped = Random::next() >= 0.5;
    auto& p = *properties;
    p["Rotation"] = text;
    p["Image Number"] = std::to_string(number);
    p["Flip[b]"] = flipped ? "true" : "false";
}

void TileDecoration::start() {
    GameObject::start();
    const auto& p = *properties;
    auto number = p.find("Image Number");
    const std::string name = "scenery_" + (number != p.end() ? number->second : std::string());
    const auto& pack = Tilesheets::endoflevel;
    image = pack ? pack->getIndex(name) : -1;
    // An unknown number or an absent pack leaves `image` negative, which makes `draw` return
    // early.
    if (image < 0) {
        TRACE("TileDecoration: no image " + name + "; nothing drawn");
        frameWidth = frameHeight = 0;
    } else {
        frameHeight = pack->getData(image, Flags::DATA_HEIGHT);
        frameWidth = pack->getData(image, Flags::DATA_WIDTH);
    }
    y -= 40;
    auto turn = p.find("Rotation");
    rotation = PropertyText::finiteFloat(turn != p.end() ? turn->second : std::string(), 0.001,
                                         "TileDecoration: Rotation");
    if (auto flip = p.find("Flip[b]"); flip != p.end() && flip->second == "true") facing = -1;
}

void TileDecoration::draw(Float, Float, Float) {
    if (!visible || image < 0 || !Tilesheets::endoflevel) return;
    // The horizontal offset is multiplied by `facing`, so it is mirrored together with a flipped
    // image.
    Tilesheets::endoflevel->draw(image + frame, facing * ho + x - Map::cameraLeft, y - Map::cameraTop + vo + z,
                                 alignment, facing <= 0, alpha, rotation, xScale, yScale, red, green, blue);
}
