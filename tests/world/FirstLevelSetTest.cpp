// Level set 1-1 as shipped, the first a new player meets after the tutorial:
// what the set is made of. Whether it can be played through by keys is the
// play-through case LevelSet11's to show.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Assets.h"
#include "world/Flags.h"
#include "world/Levels.h"
#include "world/ShippedLevels.h"

namespace {

// What the forest's first set may place: critters, the plain swordsman,
// coins, chests, levers, doors, pads, smashable blocks, the training dummy,
// the lessons' prompts, the way in and out, and scenery behind the road.
bool forestObject(const shipped::Placed& o) {
    static const std::set<Int> kinds = {Sprites::ENTRANCE,        Sprites::EXIT,          Sprites::RUBY_EXIT,
                                        Sprites::COIN,            Sprites::CHEST,         Sprites::DOOR,
                                        Sprites::SWITCH,          Sprites::SWITCH_SMASHABLE, Sprites::PRESSURE_PAD,
                                        Sprites::CRITTER_RABBIT,  Sprites::CRITTER_SQUIRREL, Sprites::CRITTER_DOVE,
                                        Sprites::CRITTER_BEE,     Sprites::ENEMY1};
    if (kinds.count(o.type)) return true;
    if (o.type == Sprites::GENERIC_GAME_OBJECT) return o.className() == "testDummy" || o.className() == "lessonPrompt";
    return o.type >= Sprites::SCENERY_0 && o.type <= Sprites::LAST_SCENERY;
}

// Three to five maps, each at least 100 columns wide (or 30 rows tall), each
// left by its flag but the last, which ends at the ruby; only the forest's
// own objects, and no scenery in front of the road (the old first map hid a
// pit behind foreground bushes); the plain swordsman only, met one at a time;
// and coins enough on the way for Treevale's cheapest good (30) with room to
// spare: at least 45, where the old set paid 24.
TEST(FirstLevelSetTest, FiveForestMapsEndingAtTheRubyWithACoinLineWorthFortyFive) {
    ASSERT_TRUE(Assets::init());
    Int maps = 0, coins = 0;
    for (Int n = 1; n <= Levels::NUM_LEVELS; ++n) {
        shipped::Level level;
        std::string reason;
        if (!shipped::read({1, 1, n}, level, &reason)) break;
        SCOPED_TRACE("map " + std::to_string(n));
        ++maps;
        EXPECT_EQ(level.inTown, 0);
        EXPECT_TRUE(level.columns >= 100 || Map::rows >= 30) << level.columns << " by " << Map::rows;
        Int exits = 0, rubies = 0, swordsmen = 0;
        for (const auto& o : level.objects) {
            EXPECT_TRUE(forestObject(o)) << "object type " << o.type << " " << o.className() << " in column "
                                         << o.column;
            if (o.type >= Sprites::SCENERY_0 && o.type <= Sprites::LAST_SCENERY) {
                EXPECT_NE(o.flag, Flags::LAYER_FIVE) << "scenery in front of the road in column " << o.column;
            }
            coins += o.type == Sprites::COIN;
            exits += o.type == Sprites::EXIT;
            rubies += o.type == Sprites::RUBY_EXIT;
            swordsmen += o.type == Sprites::ENEMY1;
        }
        EXPECT_LE(swordsmen, 3);
        if (n < Levels::NUM_LEVELS) {
            EXPECT_EQ(exits, 1);
            EXPECT_EQ(rubies, 0);
        } else {
            EXPECT_EQ(exits, 0);
            EXPECT_EQ(rubies, 1);
        }
    }
    EXPECT_GE(maps, 3);
    EXPECT_EQ(maps, Levels::NUM_LEVELS) << "the set's last map must be the ruby's";
    EXPECT_GE(coins, 45);
}

}  // namespace
