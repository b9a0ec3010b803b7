// The forest's level sets as shipped against what the campaign counts on:
// the coins a player picks up in each set pay for what Treevale's shop is
// expected to sell by then, each set has three to five maps ending at its
// ruby, and each map is a real stretch of play (long, or tall for a climb).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "world/Map.h"
#include "world/ShippedLevels.h"
#include "world/Sprites.h"

namespace {

struct ForestSet {
    Int set;
    int coinsAtLeast;
};

TEST(ForestLevelSetsTest, EachShippedSetPaysItsCoinsAndEndsAtItsRubyOnMapsOfFullLength) {
    ASSERT_TRUE(Assets::init());
    const std::vector<ForestSet> sets = {{1, 40}, {2, 45}, {3, 50}, {4, 55}, {5, 60}};
    for (const auto& expected : sets) {
        SCOPED_TRACE("level set 1-" + std::to_string(expected.set));
        if (shipped::levelSetsToCome().count({1, expected.set})) continue;
        const auto maps = shipped::mapsOf(1, expected.set);
        ASSERT_GE(maps.size(), 3u);
        ASSERT_LE(maps.size(), 5u);
        int coins = 0;
        bool ruby = false;
        for (const auto& stop : maps) {
            shipped::Level level;
            std::string reason;
            ASSERT_TRUE(shipped::read(stop, level, &reason)) << reason;
            const Int rows = Map::rows;
            EXPECT_TRUE(level.columns >= 100 || rows >= 30)
                << stop.name() << " is " << level.columns << " by " << rows << " tiles";
            for (const auto& o : level.objects) {
                if (o.type == Sprites::COIN && o.property("visible[b]") != "false") ++coins;
                ruby = ruby || o.type == Sprites::RUBY_EXIT;
            }
        }
        EXPECT_TRUE(ruby) << "no ruby exit ends the set";
        EXPECT_GE(coins, expected.coinsAtLeast);
    }
}

}  // namespace
