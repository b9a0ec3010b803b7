#pragma once

#include <memory>
#include <set>
#include <string>

#include "enemies/EnemyFixture.h"
#include "world/Map.h"
#include "world/Sprites.h"

// The enemy fixture's floor level with helpers for the ranged enemies and
// critters: objects placed as the level placer does, and counters of the
// objects a class has made.
class RangedFixture : public EnemyFixture {
protected:
    // Added at the bottom centre of the cell (column, row) with the cell's
    // flag, then started.
    template <class T, class... Args>
    static std::shared_ptr<T> place(Int column, Int row = FLOOR_ROW - 1, Int flag = 0, Args&&... args) {
        auto o = std::make_shared<T>(std::forward<Args>(args)...);
        Sprites::add(o, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        Map::updateCell(Map::getCell(column, row), 2, flag);
        o->start();
        return o;
    }

    // Objects of class T seen in the table so far, by identity.
    template <class T>
    struct Seen {
        std::set<const GameObject*> objects;
        int look() {
            for (const auto& o : all<T>()) objects.insert(o.get());
            return static_cast<int>(objects.size());
        }
    };
};
