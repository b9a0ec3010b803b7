/*
 * Draws a giraffe's neck and head attached to a host player, the neck being a textured strip over
 * a row of springs. start() builds the springs and the fixed mesh data, update() anchors the row
 * at the host's bag and lets neighbouring springs act on each other, and draw() turns their
 * positions into vertices. hide() and resetPositions() set target lengths, which update() eases
 * toward. The host is held weakly, so code that uses it has to cope with its absence.
 */
#include "player/Giraffe.h"

#include <cmath>

#include "app/Main.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "skeletal/runtime/Rig.h"
#include "world/Map.h"

Giraffe::Giraffe(const std::shared_ptr<Player>& host, Int w, Int h) : w(w), h(h), host(host) {
    fileName = "RedParticle";
    layer = Player::LAYER;
    // The lengths are taken while the scale is still 0, so all start at 0.
    scale = 0;
    setDist();
    neckHeight = targetNeckHeight = scale * 60;
    scale = Map::inTown != 0 ? 1.4 : 1.0;
}

void Giraffe::start() {
    GameObject::start();
    IMAGE_HEAD = Tilesheets::game ? Tilesheets::game->getIndex("giraffeHead") : -1;
    tex = Assets::getBitmap("art/textures/giraffeNeck.png");
    for (Int i = 0; i < w; ++i) {
        springs.emplace_back(x + 20 * i, y, 0);
        lDeltas.push_back(0);
        lDeltasX.push_back(0);
        rDeltas.push_back(0);
        rDeltasX.push_back(0);
    }
    for (Int k = 0; k + 1 < static_cast<Int>(springs.size()); ++k) {
        const int b = 4 * k;
        // Corners b to b + 3 are top-left, top-right, bottom-left and bottom-right, the order in
        // which draw() writes them; the two triangles share the edge from b + 1 to b + 2.
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 1, b + 2, b + 3});
    }
    for (Int row = 0; row < h; ++row) {
        // With w = 5 and h = 1 this gives four quads, u moving in steps of 0.25 and v from 0 to 1.
        // A w of 1 skips the loop, so w - 1 is never a zero divisor.
        for (Int col = 0; col + 1 < w; ++col) {
            const float u0 = static_cast<float>(col) / static_cast<float>(w - 1);
            const float u1 = static_cast<float>(col + 1) / static_cast<float>(w - 1);
            const float v0 = static_cast<float>(row) / static_cast<float>(h);
            const float v1 = static_cast<float>(row + 1) / static_cast<float>(h);
            uvt.insert(uvt.end(), {u0, v0, u1, v0, u0, v1, u1, v1});
        }
    }
    width = 160;
    height = 80;
}

// The spacing between neighbouring springs: scale 1 and w = 8 give 10 pixels.
void Giraffe::setDist() { targetDist = scale * 80 / w; }

// Sets the targets alone; update() then shrinks the neck gradually and clears visible once dist is
// below 30 / w.
void Giraffe::hide() {
    targetDist = 0;
    targetNeckHeight = 0;
}

void Giraffe::resetPositions() {
    setDist();
    neckHeight = 0;
    targetNeckHeight = scale * 60;
    auto player = host.lock();
    for (auto& spring : springs) {
        spring.x = player ? player->x : x;
        spring.y = yHeight;
    }
}

void Giraffe::die() { state = -2; }

// Gives the anchor in screen coordinates, to which update() adds the camera offset again. bx and
// by are filled even when the result is false.
bool Giraffe::bagPosition(Float& bx, Float& by) {
    auto player = host.lock();
    std::optional<FloatPoint> bag;
    if (player && player->rig) bag = player->rig->getBonePosition("bag");
    if (bag) {
        bx = bag->x;
        by = bag->y;
        return true;
    }
    // Without a bag bone the neck leaves from the middle of the body.
    if (!bagTraced_) {
        TRACE("Giraffe: the host skeleton has no bone \"bag\"; the neck anchors at the body's middle");
        bagTraced_ = true;
    }
    if (player) {
        bx = player->x - Map::cameraLeft;
        by = player->y - player->height / 2.0 - Map::cameraTop;
    } else {
        bx = x - Map::cameraLeft;
        by = y - Map::cameraTop;
    }
    return false;
}

void Giraffe::update() {
    auto player = host.lock();
    // Each update closes a tenth of the remaining gap: from 0 toward 60, neckHeight goes to 6,
    // then to 11.4.
    neckHeight += (targetNeckHeight - neckHeight) / 10;
    dist += (targetDist - dist) / 10;
    if (targetDist == 0 && dist < 30.0 / w) visible = false;
    if (!player) return;

    Float bagX = 0, bagY = 0;
    bagPosition(bagX, bagY);
    const std::string current = player->rig ? player->rig->currentAnimation() : "";
    if (current == "jump" || current == "fall") {
        yHeight = player->y - 30 + (Map::inTown == 1 ? player->z - 31 : 0);
    } else {
        yHeight = bagY + Map::cameraTop;
    }

    // With the player at x 300, facing 1 and dist 10, spring 3 is given x 270.
    for (std::size_t i = 0; i < springs.size(); ++i)
        springs[i].updatePosition(yHeight, player->x - player->facing * static_cast<Float>(i) * dist);

    const std::size_t n = springs.size();
    // Deltas are taken while positions stay put and are applied in the second loop, so the order
    // of the springs does not skew a pass.
    for (int pass = 0; pass < 8; ++pass) {
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) {
                lDeltas[j] = Spread * (springs[j].y - springs[j - 1].y);
                springs[j - 1].ySpeed -= lDeltas[j];
                lDeltasX[j] = xSpread * (springs[j].x - springs[j - 1].x);
                springs[j - 1].xSpeed -= lDeltasX[j];
            }
            if (j + 1 < n) {
                rDeltas[j] = Spread * (springs[j].y - springs[j + 1].y);
                springs[j + 1].ySpeed -= rDeltas[j];
                rDeltasX[j] = xSpread * (springs[j].x - springs[j + 1].x);
                springs[j + 1].xSpeed -= rDeltasX[j];
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (k > 0) {
                springs[k - 1].y += lDeltas[k];
                springs[k - 1].x += lDeltasX[k];
            }
            if (k + 1 < n) {
                springs[k + 1].y += rDeltas[k];
                springs[k + 1].x += rDeltasX[k];
            }
        }
    }

    x = player->x;
    y = player->y - std::floor(player->height / 2.0);
    z = player->z - 1;
    // Pinned after the passes, which can shift the first spring off the bag through its neighbour.
    if (!springs.empty()) {
        springs[0].x = bagX + Map::cameraLeft;
        springs[0].y = yHeight;
    }
}

void Giraffe::clear() {
    GameObject::clear();
    tex = nullptr;
}

void Giraffe::draw(Float, Float, Float) {
    // Fewer than two springs make no segment, and springs[n - 2] below would be out of range.
    if (!visible || springs.size() < 2) return;
    if (Tilesheets::game && !Tilesheets::game->tileData.empty()) Tilesheets::game->drawTileData();
    if (Main::CANVAS) {
        verts.clear();
        for (std::size_t i = 0; i + 1 < springs.size(); ++i) {
            const auto& a = springs[i];
            const auto& b = springs[i + 1];
            const Float l = Map::cameraLeft, t = Map::cameraTop;
            verts.insert(verts.end(), {static_cast<float>(a.x - l), static_cast<float>(a.y - neckHeight - t),
                                       static_cast<float>(b.x - l), static_cast<float>(b.y - neckHeight - t),
                                       static_cast<float>(a.x - l), static_cast<float>(a.y - t),
                                       static_cast<float>(b.x - l), static_cast<float>(b.y - t)});
        }
        Main::CANVAS->graphics.drawTriangles(tex, verts, indices, uvt, true);
    }
    const std::size_t n = springs.size();
    auto player = host.lock();
    if (Tilesheets::game) {
        // Last springs at x 230 and 220 put the head at 240: the last one mirrored across its
        // neighbour.
        Tilesheets::game->draw(IMAGE_HEAD, 2 * springs[n - 2].x - springs[n - 1].x - Map::cameraLeft,
                               springs[n - 1].y - neckHeight - Map::cameraTop, 48, player && player->facing == 1, alpha,
                               0.01, scale, scale, red, green, blue);
    }
}
