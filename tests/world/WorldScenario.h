#pragma once

// A busy level shared by the world benchmark and the soak test: a 200 by 50
// grid with a floor, walls, solid platforms, rows of one-way ledges and a
// water pool, and a full object table of walkers that fall, walk, jump, turn
// at walls and ledges and swim.

#include <memory>

#include "effects/Water.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

namespace WorldScenario {

constexpr Int COLUMNS = 200;
constexpr Int ROWS = 50;
constexpr Int WATER = 90;

// A game pack with two images and the real draw list of TexturePack.
class Pack : public TexturePack {
public:
    Pack() {
        fileNames = {"shadow", "walker0001"};
        imageData = {0, 0, 30, 10, 1, 1, 1, 0, 0, 48, 64, 1, 1, 1};
        tileFlags = TILE_SCALE | TILE_ROTATION | TILE_RGB | TILE_ALPHA;
    }
};

class Walker : public GameObject {
public:
    explicit Walker(Int n) {
        fileName = "walker0001";
        width = 40;
        height = 60;
        weight = 0.6;
        hp = 30;
        canBeHit = true;
        canSplash = true;
        canBubble = n % 4 == 0;
        gap_check_vdir = n % 3 == 0 ? 1 : 0;
        important = n % 2 == 0;
        layer = 3 + n % 2;
        facing = n % 2 == 0 ? 1 : -1;
        vx = facing * (1 + n % 4);
        timer = n % 90;
    }

    void update() override {
        vy += weight;
        if (vy > 15) vy = 15;
        if (dontMoveCount <= 0 && Sprites::onGround(this) && --timer <= 0) {
            vy = -11;
            timer = 60 + index % 90;
        }
        Sprites::move(this);
        GameObject::update();
        if (y > Map::height + 400) {  // fell out of the level: back to the top
            y = 100;
            vy = 0;
        }
    }

    void horizontalCollision(Int direction, bool /*keepMoving*/) override {
        // Walls and ledges alike turn the walker round.
        facing = -direction;
        vx = facing * (1 + index % 4);
    }
};

inline void setTile(Int column, Int row, Int tile) { Map::updateCell(Map::getCell(column, row), 0, tile); }

inline void buildGrid() {
    Map::place = 1;
    Map::init(COLUMNS, ROWS);
    Map::inTown = 0;
    Map::TILE_WATER = WATER;
    for (Int c = 0; c < COLUMNS; ++c) setTile(c, ROWS - 1, 1);  // the floor
    for (Int r = 0; r < ROWS; ++r) {
        setTile(0, r, 1);
        setTile(COLUMNS - 1, r, 1);
    }
    for (Int c = 10; c < COLUMNS - 10; c += 20) {
        for (Int r = ROWS - 4; r < ROWS - 1; ++r) setTile(c, r, 1);  // low walls
    }
    for (Int c = 5; c + 10 < COLUMNS; c += 25) {
        for (Int k = 0; k < 10; ++k) {
            setTile(c + k, 40, 1);                // solid platforms
            setTile(c + k + 8, 34, Map::TILE_LEDGE);  // one-way ledges
            setTile(c + k, 26, Map::TILE_LEDGE);
            setTile(c + k + 4, 18, 1);
        }
    }
    for (Int c = 81; c < 119; ++c) {
        for (Int r = ROWS - 6; r < ROWS - 1; ++r) setTile(c, r, WATER);  // the pool
    }
}

// Builds the grid and fills the whole table; returns the game pack.
inline std::shared_ptr<Pack> build() {
    auto pack = std::make_shared<Pack>();
    Tilesheets::game = pack;
    buildGrid();
    Map::cameraLeft = 7000;
    Map::cameraTop = 2900;
    Sprites::start();
    auto surface = std::make_shared<Water>();
    surface->width = 38 * 80;
    surface->height = 80;
    Sprites::add(surface, true, true, 100 * 80, (ROWS - 5) * 80, 0);
    for (Int n = 1; n < Sprites::MAX_SPRITES; ++n) {
        Float x = 100 + (n * 37) % (COLUMNS * 80 - 200);
        Float y = 200 + (n * 53) % ((ROWS - 3) * 80);
        auto walker = std::make_shared<Walker>(n);
        Sprites::add(walker, walker->important, true, x, y, 0);
    }
    return pack;
}

// One frame of the level: the update pass, then the draw pass of every layer
// into the draw list, which is then dropped.
inline void drawPass(TexturePack& pack) {
    for (Int layer = 0; layer <= 6; ++layer) Sprites::draw(layer);
    pack.clearTileData();
}

}  // namespace WorldScenario
