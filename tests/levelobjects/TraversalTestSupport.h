#pragma once

#include <map>
#include <memory>
#include <string>

#include "items/Rock.h"
#include "player/Player.h"
#include "world/WorldTestSupport.h"

// A floor in row 9 of a 30 by 12 grid; objects are placed as the level
// placer does, at the bottom centre of their cell, and started.
class TraversalTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Map::init(30, 12);
        for (Int c = 0; c < 30; ++c) setTile(c, 9, 1);
    }

    template <class T>
    static std::shared_ptr<T> place(Int column, Int row = 8, std::map<std::string, std::string> properties = {},
                                    Int flag = 0) {
        if (flag != 0) Map::updateCell(Map::getCell(column, row), 2, flag);
        auto o = std::make_shared<T>();
        Sprites::add(o, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        for (const auto& [k, v] : properties) (*o->properties)[k] = v;
        o->start();
        return o;
    }
    // A player with its feet at (x, y); standing on the floor by default.
    static std::shared_ptr<Player> addPlayer(Float x, Float y = 719) {
        auto p = std::make_shared<Player>("player", nullptr);
        Sprites::add(p, true, true, x, y + 1, 0);
        p->grounded = 1;
        // The pet rock waits out of the way: only the player's own box is probed.
        if (p->rock) p->rock->x = -10000;
        return p;
    }
    // A plain marker object at (x, y).
    static std::shared_ptr<GameObject> marker(Float x, Float y) {
        auto m = std::make_shared<GameObject>();
        Sprites::add(m, true, false, x, y, 0);
        return m;
    }
    static Int tile(Int column, Int row) { return Map::getTile(Map::cellAt(column, row)); }
};
