#include <cmath>

#include "WorldScenario.h"
#include "WorldTestSupport.h"
#include "world/Explosion.h"

namespace {

class WorldScenarioTest : public WorldTest {};

// A few hundred frames of a full table, with blasts that kill, evict and
// spill particles: the table and its lists stay consistent throughout.
TEST_F(WorldScenarioTest, FullTableRunsForHundredsOfFrames) {
    auto scenarioPack = WorldScenario::build();
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 30 == 0) {
            auto blast = std::make_shared<Explosion>(3, 240, 40, frame % 60 == 0);
            Sprites::add(blast, true, true, 1000.0 + frame * 50, 3800, 0);
        }
        Sprites::update();
        WorldScenario::drawPass(*scenarioPack);
    }

    int walkers = 0;
    for (Int i = 0; i < Sprites::MAX_SPRITES; ++i) {
        const auto& o = Sprites::sprite[static_cast<std::size_t>(i)];
        if (!o) continue;  // a finished particle frees its slot
        EXPECT_EQ(o->index, i);
        ASSERT_TRUE(std::isfinite(o->x) && std::isfinite(o->y)) << "slot " << i;
        if (auto w = std::dynamic_pointer_cast<WorldScenario::Walker>(o)) {
            ++walkers;
            // Nobody stands inside the floor or a platform.
            Int row = Map::yToRow(w->y - 1);
            EXPECT_FALSE(Map::solid(Map::xToColumn(w->x), row)) << "walker at " << w->x << "," << w->y;
        }
    }
    EXPECT_GT(walkers, 2000);
    for (const auto& listed : Sprites::spriteCanBeHit) {
        ASSERT_TRUE(listed);
        EXPECT_EQ(Sprites::sprite[static_cast<std::size_t>(listed->index)], listed);
    }
    EXPECT_GT(Game::gameKills, 0);
}

}  // namespace
