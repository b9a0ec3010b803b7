/*
 * Builds the scenery of a place and draws it in separate passes. start() empties the shared layer
 * lists, fills them for Map::place and looks up the image indexes; update() moves the smoke; the
 * draw methods then place tiles from the camera's position, skipping an index of -1. Tilesheets
 * and Map::place must be ready before start(), because the draw methods look nothing up again.
 */
#include "graphics/Background.h"

#include <cmath>

#include "app/Game.h"
#include "app/Main.h"
#include "graphics/BackgroundLayer.h"
#include "graphics/ForegroundLayer.h"
#include "graphics/Gfx.h"
#include "graphics/GroundLayer.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Graphics.h"
#include "ui/Ink.h"
#include "world/Map.h"

Int Background::IMAGE_BG0 = -1;
Int Background::IMAGE_SMOKE = -1;
Int Background::IMAGE_OVERLAY = -1;
Int Background::IMAGE_INK = -1;
std::vector<BackgroundSmoke> Background::smokeArray;

namespace {

// Bottom-left corner at the given point.
constexpr Int BOTTOM_LEFT = Gfx::BOTTOM | Gfx::LEFT;
// Bottom centre at the given point.
constexpr Int BOTTOM_CENTRE = Gfx::BOTTOM | Gfx::HCENTRE;

// A null pack yields -1, the value the draw methods skip, so an absent sheet costs only its
// picture.
Int indexIn(const std::shared_ptr<TexturePack>& pack, const std::string& name) {
    return pack ? pack->getIndex(name) : -1;
}

// With yAnchor 0 and offsets from 0 to -2000, the five copies stand 500 pixels apart, going down
// from map height 0. The last argument adds cameraTop / 5 or cameraTop / 100, so the two sets
// scroll vertically at 1.2 and 1.01 times the camera.
void addStarLayers() {
    for (Int k = 0; k < 5; ++k) Background::add("stars_parralax", 25, 0, -500 * k, 0, 5);
    for (Int k = 0; k < 5; ++k) Background::add("stars", 12, 0, -500 * k, 0, 100);
}

}  // namespace

void Background::add(const std::string& imageName, Int parallax, Int xOffset, Int yOffset, Int yAnchor,
                     Int parallaxY) {
    BackgroundLayer::backgroundlayers.emplace_back(imageName, static_cast<Float>(parallax), xOffset, yOffset, yAnchor,
                                                   parallaxY);
}

void Background::addForegroundLayer(const std::string& imageName, Int xOffset, Int yOffset) {
    ForegroundLayer::foregroundlayers.emplace_back(imageName, xOffset, yOffset);
}

void Background::addGroundLayer(const std::string& imageName, Int xLoop, Int yLoop, Int xOffset, Int yOffset) {
    GroundLayer::groundlayers.emplace_back(imageName, xLoop, yLoop, xOffset, yOffset);
}

void Background::start() {
    IMAGE_BG0 = indexIn(Tilesheets::background, "bg0");
    // The add methods only append, so without this reset the layers of the previous place would
    // stay.
    BackgroundLayer::backgroundlayers = {};
    GroundLayer::groundlayers = {};
    ForegroundLayer::foregroundlayers = {};
    IMAGE_SMOKE = indexIn(Tilesheets::overlay, "SmokeCircle");
    addPlaceLayers(Map::place);
    IMAGE_OVERLAY = indexIn(Tilesheets::overlay, "overlay");
    IMAGE_INK = indexIn(Tilesheets::overlay, "ink");

    smokeArray = {};
    // Six puffs, one width apart, alternate between 100 and 300 pixels above the stage's bottom.
    for (Int k = 0; k < 6; ++k) {
        bool even = k % 2 == 0;
        smokeArray.emplace_back(BackgroundSmoke::WIDTH * k, Main::STAGE_HEIGHT - (even ? 100 : 300), even ? 0 : 1);
    }
}

// Appends in drawing order: where a place has several background layers, the one with the larger
// parallax, which moves less, comes first and so lies behind. A foreground strip's offset is the
// gap after it, so -100 makes the next strip overlap it by 100 pixels.
void Background::addPlaceLayers(Int place) {
    switch (place) {
        case 0:
        case 921:
            add("bg1", 8);
            add("bg2", 5);
            // Foreground strips are drawn once each, end to end, so the set of six is repeated to
            // cover a long stretch: 60 strips in all.
            for (Int round = 0; round < 10; ++round) {
                for (const char* name : {"fg1", "fg2", "fg3", "fg4", "fg5", "fg6"}) addForegroundLayer(name);
            }
            break;
        case 1:
            add("bg1", 25, 800, 300);
            add("bg2", 12, 1600, 50);
            add("bg3", 7, 50);
            break;
        case 2:
            add("bg1", 25, 800);
            add("bg2", 12, 1920);
            break;
        case 900: break;
        case 901:
            add("bg1", 25, 0, 0, 175);
            addGroundLayer("townGround", 7, 1);
            addForegroundLayer("fg7", -100);
            addForegroundLayer("fg8", -150);
            addForegroundLayer("fg0", 300);
            addForegroundLayer("fg1", 1000);
            addForegroundLayer("fg2", 0);
            addForegroundLayer("fg3", 0);
            break;
        case 902:
        case 904:
            add("bg1", 10, 0, 0, 175);
            addGroundLayer("townGround", 5, 1);
            addForegroundLayer("fg7", -100);
            addForegroundLayer("fg8", -150);
            break;
        case 903:
            add("bg1", 25, 0, 0, 130);
            add("bg2", 12, 8500, 0, 30);
            addGroundLayer("townGround", 5, 1);
            addForegroundLayer("fg7", -100);
            addForegroundLayer("fg8", 1200);
            addForegroundLayer("fg6", 0);
            break;
        case 905:
        case 906:
            add("bg1", 25, 1700, 0, 30);
            add("bg2", 12, 1150, 0, 210);
            if (place == 905) {
                addGroundLayer("townGround", 10, 1);
            } else {
                addGroundLayer("townGround", 4, 1);
                addGroundLayer("townGroundEnd", 1, 1);
            }
            break;
        case 907:
        case 918:
        case 919:
        case 920: addGroundLayer("townGround", 4, 1); break;
        case 908:
            addGroundLayer("townGround", 6, 1);
            addForegroundLayer("fg0", 1920);
            addForegroundLayer("fg0", -100);
            break;
        case 909:
        case 910:
        case 911:
        case 912:
            add("bg1", 25, 0, 0, 500);
            add("bg2", 12, 0, 0, 500);
            addGroundLayer("townGround", place == 909 ? 8 : place == 910 ? 1 : 6, 1);
            break;
        case 913: add("bg1", 25, 800); addGroundLayer("townGround", 10, 1); break;
        case 914: addGroundLayer("townGround", 1, 1); break;
        case 915: add("bg1", 25, 800); addGroundLayer("townGround", 1, 1); break;
        case 916: add("bg1", 25, 800); addGroundLayer("townGround", 5, 1); break;
        case 917:
            add("bg1", 25);
            add("bg2", 12, 800);
            break;
        case 934:
        case 935: addStarLayers(); break;
        default:
            add("bg1", 8);
            add("bg2", 5);
            break;
    }
}

void Background::update() {
    for (BackgroundSmoke& puff : smokeArray) {
        // At 0.02 radians a frame, the sway comes full circle in about 314 frames.
        puff.angle += 0.02;
        puff.x -= 1;
        // Wraps a puff whose middle is half a width past the left edge to half a width beyond the
        // right one. Adding to x, not setting it, keeps the overshoot and so the spacing: with
        // width 400, -201 becomes STAGE_WIDTH + 199.
        if (puff.x < -puff.width * 0.5) puff.x += Main::STAGE_WIDTH + puff.width;
    }
}

void Background::draw(Float red, Float green, Float blue) {
    const auto& pack = Tilesheets::background;
    if (!pack) return;
    if (IMAGE_BG0 != -1) pack->draw(IMAGE_BG0, 0, 0, 0, false, 1, 0, 1, 1, red, green, blue);
    for (const BackgroundLayer& layer : BackgroundLayer::backgroundlayers) {
        if (layer.image == -1) continue;
        // A yAnchor of -1 ties the layer to the stage's bottom; another value is a height in the
        // map that scrolls with the camera: 175 with cameraTop at 100 and no offset gives 75.
        Float y = layer.yAnchor == -1 ? Main::STAGE_HEIGHT - layer.yOffset
                                      : layer.yAnchor - Map::cameraTop - layer.yOffset;
        // A parallaxY of -1 turns this extra shift off; other values are divisors, so 0 must not
        // be used.
        if (layer.parallaxY != -1) y -= Map::cameraTop / layer.parallaxY;
        for (Int i = 0; i < 4; ++i) {
            // xOffset is a gap between the four copies: an image 1000 wide with a gap of 800
            // stands at 0, 1800, 3600 and 5400 before the camera's share is added.
            Float x = i * (layer.width + layer.xOffset) + Map::cameraLeft / layer.parallax;
            pack->draw(layer.image, x, y, BOTTOM_LEFT, false, 1, 0, 1, 1, red, green, blue);
        }
    }
    pack->drawTileData();
}

void Background::drawGround(Float red, Float green, Float blue) {
    const auto& pack = Tilesheets::background;
    if (!pack || Map::inTown != 1 || GroundLayer::groundlayers.empty()) return;
    for (const GroundLayer& strip : GroundLayer::groundlayers) {
        if (strip.image == -1) continue;
        for (Int column = 0; column < strip.xLoop; ++column) {
            for (Int row = 0; row < strip.yLoop; ++row) {
                // Columns step by one pixel less than the width, so neighbours overlap and show no
                // seam: tiles 500 wide stand at 0, 499 and 998.
                Float x = strip.xOffset + column * (strip.width - 1) - Map::cameraLeft;
                Float y = strip.yOffset + row * strip.height + 80 - Map::cameraTop;
                pack->draw(strip.image, x, y, Gfx::TOP_LEFT, false, 1, 0, 1, 1, red, green, blue);
            }
        }
    }
    pack->drawTileData();
}

void Background::drawSmoke(Float red, Float green, Float blue) {
    const auto& pack = Tilesheets::overlay;
    if (!pack || IMAGE_SMOKE == -1) return;
    for (const BackgroundSmoke& puff : smokeArray) {
        // The sway, a circle of radius 100, is added only for drawing; the stored x stays the
        // centre that update() moves and wraps.
        pack->draw(IMAGE_SMOKE, puff.x - 100 * std::cos(puff.angle), puff.y + 100 * std::sin(puff.angle),
                   BOTTOM_CENTRE, false, 1, 0, 1, 1, red, green, blue);
    }
    pack->drawTileData();
}

void Background::drawForeGround(Float red, Float green, Float blue) {
    const auto& pack = Tilesheets::overlay;
    if (!pack) return;
    // -2.0001, not -2: the strip runs a hair faster than twice the camera.
    ForegroundLayer::xPosition = (Map::cameraLeft - Map::screenLockedLeft) * -2.0001;
    // In Float: a lock read from a bad level file may be the largest Int.
    Float y0 = static_cast<Float>(Map::screenLockedBottom) + Main::STAGE_HEIGHT + 1 - Map::cameraTop - Game::shakeY;
    // xPosition is a running cursor shared by the strips. It moves on before the image test, so a
    // strip without an image still adds its width and offset to the place of the next one.
    for (ForegroundLayer& layer : ForegroundLayer::foregroundlayers) {
        layer.x = ForegroundLayer::xPosition;
        ForegroundLayer::xPosition += layer.width + layer.xOffset;
        if (layer.image == -1) continue;
        pack->draw(layer.image, layer.x, layer.yOffset + y0, BOTTOM_LEFT, false, 1, 0, Map::scale.x, Map::scale.y,
                   red, green, blue);
    }
    pack->drawTileData();
}

void Background::drawOverlay() {
    const auto& pack = Tilesheets::overlay;
    if (!pack) return;
    if (IMAGE_OVERLAY != -1) {
        pack->draw(IMAGE_OVERLAY, 0, 0, Gfx::TOP_LEFT, false, 1, 0, 4, 4);
        // The blend mode goes with the whole submission, so the overlay is sent off before any ink
        // tile is added.
        pack->drawTileData(nullptr, Graphics::TILE_BLEND_OVERLAY);
    }
    if (IMAGE_INK == -1) return;
    for (const auto& splat : Ink::inks) {
        // A splat stays hidden until its delay has run down to 0.
        if (!splat || splat->delay > 0) continue;
        pack->draw(IMAGE_INK, splat->x, splat->y, Gfx::CENTRED, false, splat->alpha, splat->rotation, splat->scale,
                   splat->scale);
    }
}
