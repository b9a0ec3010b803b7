#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Bitmap.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/GameObject.h"
#include "world/Map.h"
#include "world/Sprites.h"

// A texture pack that knows a few images by name and records the draws and
// flushes it is asked for.
class RecordingPack : public TexturePack {
public:
    struct Draw {
        Int index;
        Float x, y;
        Int alignment;
        bool flip;
        Float alpha, rotation, scaleX, scaleY, red, green, blue;
    };

    std::map<std::string, Int> indices;
    std::map<Int, std::pair<Int, Int>> sizes;  // frame width and height by index
    std::vector<Draw> draws;
    int flushes = 0;
    int tilesAtLastFlush = 0;
    std::vector<int> flushSizes;  // tiles sent by each flush, in order
    std::vector<const DisplayObject*> flushTargets;  // the target of each flush; null for the world canvas
    std::shared_ptr<Bitmap> frameBitmap;

    void addImage(const std::string& name, Int index, Int width, Int height) {
        indices[name] = index;
        sizes[index] = {width, height};
    }

    Int getIndex(const std::string& name) const override {
        auto it = indices.find(name);
        return it == indices.end() ? -1 : it->second;
    }
    Int getData(Int index, Int k) const override {
        auto it = sizes.find(index);
        if (it == sizes.end()) return 0;
        if (k == 2) return it->second.first;
        if (k == 3) return it->second.second;
        return 0;
    }
    void draw(Int index, Float x, Float y, Int alignment, bool flip, Float alpha, Float rotation, Float scaleX,
              Float scaleY, Float red, Float green, Float blue) override {
        draws.push_back({index, x, y, alignment, flip, alpha, rotation, scaleX, scaleY, red, green, blue});
        tileData.insert(tileData.end(), {x, y, static_cast<Float>(index)});
    }
    void drawTileData(const std::shared_ptr<DisplayObject>& target = nullptr, Int = 0) override {
        ++flushes;
        flushTargets.push_back(target.get());
        tilesAtLastFlush = static_cast<int>(tileData.size() / 3);
        flushSizes.push_back(tilesAtLastFlush);
        tileData.clear();
    }
    std::shared_ptr<Bitmap> grabFrame(const std::string& name, Int) override {
        return indices.count(name) ? frameBitmap : nullptr;
    }
};

// A fresh level: an empty side-view grid, a started object table, a
// recording game pack and a seeded random source. Traces are collected.
class WorldTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPack> pack;
    std::vector<std::string> traces;

    void SetUp() override {
        Trace::setSink([this](const std::string& line) { traces.push_back(line); });
        Random::seed(1234);
        pack = std::make_shared<RecordingPack>();
        Tilesheets::game = pack;
        Map::place = 1;
        Map::init(20, 10);
        Map::inTown = 0;
        Map::TILE_WATER = 90;
        Map::TILE_SLIME = 121;
        Map::cameraLeft = 0;
        Map::cameraTop = 0;
        Sprites::start();
        Game::sleep = 0;
        Game::gameKills = 0;
        Game::screenShake = 0;
        Game::screenShakeDecay = 0;
        Game::screenFlashAlpha = 0;
        Game::screenFlashHold = 0;
        Game::screenFlashDecay = 0;
    }

    void TearDown() override {
        Sprites::clearAll();
        Tilesheets::game = nullptr;
        Trace::setSink(nullptr);
    }

    // Reading a shipped level queues its texture packs for pre-rendering;
    // a test that only reads the grid drops them again.
    static void dropQueuedPacks() {
        Tilesheets::prerendering = false;
        Tilesheets::prerenderCallBack = nullptr;
        Tilesheets::toPreRender.clear();
        Tilesheets::releaseLoadingScreen();
    }

    static void setTile(Int column, Int row, Int tile) { Map::updateCell(Map::getCell(column, row), 0, tile); }

    // A hittable object of the given team, added and started.
    static std::shared_ptr<GameObject> addTarget(Float x, Float y, Int team = Sprites::TEAM_ENEMIES, Float hp = 10,
                                                 Int width = 40, Int height = 40) {
        auto o = std::make_shared<GameObject>();
        o->canBeHit = true;
        o->team = team;
        o->hp = hp;
        o->width = width;
        o->height = height;
        Sprites::add(o, true, true, x, y + 1, 0);  // start lowers y by 1
        o->z = 0;
        return o;
    }

    // Number of objects in the table of the given dynamic type.
    template <class T>
    static int countInTable() {
        int n = 0;
        for (const auto& o : Sprites::sprite) {
            if (std::dynamic_pointer_cast<T>(o)) ++n;
        }
        return n;
    }

    bool traced(const std::string& text) const {
        for (const auto& line : traces) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// For the scans that take their object's box once: two objects in slot
// order, the scanning object overlapping the first, whose hit moves the
// scanning object to x `movedTo`, off or onto the second.
struct MovedByHitCase {
    Float secondX;  // where the second object stands
    Float movedTo;  // where the first hit puts the scanning object
    bool secondHit;
};
inline const std::vector<MovedByHitCase> MOVED_BY_HIT_CASES = {
    {520, 5000, false},  // carried away from an object it overlapped
    {900, 900, true},    // carried onto an object it did not overlap
};
