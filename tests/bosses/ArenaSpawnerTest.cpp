/*
 * Checks how spawn points join a shared static list as they are added to the world, how a director
 * looks them up by id, and how a point prunes its linkages. The points come from one helper, and
 * the tests change the list only by adding and clearing points, then read it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bosses/Arena_Director.h"
#include "bosses/Arena_Spawner.h"
#include "world/WorldTestSupport.h"

namespace {

class ArenaSpawnerTest : public WorldTest {
protected:
    static std::shared_ptr<Arena_Spawner> spawnPoint(const std::string& id, Float x = 0) {
        auto point = std::make_shared<Arena_Spawner>();
        (*point->properties)["Id"] = id;
        // The Id has to be in the properties before this call: the point has already read it into
        // ID when add returns.
        Sprites::add(point, true, true, x, 0, 0);
        return point;
    }
};

TEST_F(ArenaSpawnerTest, StartedPointsAreListedInOrderAndLeaveTheListWhenCleared) {
    auto a = spawnPoint("a", 100);
    auto b = spawnPoint("b", 200);
    auto b2 = spawnPoint("b", 300);
    EXPECT_EQ(a->ID, "a");
    EXPECT_FALSE(a->visible);
    EXPECT_EQ(Arena_Spawner::arena_spawners, (std::vector<std::shared_ptr<Arena_Spawner>>{a, b, b2}));

    Arena_Director director;
    director.getSpawnPoints();
    EXPECT_EQ(director.getSpawnPoint("b"), b);  // the one that started first
    EXPECT_EQ(director.getSpawnPoint("c"), a);  // no match: the first of all

    Sprites::clear(b->index);
    EXPECT_EQ(Arena_Spawner::arena_spawners, (std::vector<std::shared_ptr<Arena_Spawner>>{a, b2}));
    // getSpawnPoints is not called again: the lookup has to follow the clearing by itself, and b2
    // is now the first match.
    EXPECT_EQ(director.getSpawnPoint("b"), b2);
    Sprites::clearAll();
    EXPECT_TRUE(Arena_Spawner::arena_spawners.empty());
    EXPECT_EQ(director.getSpawnPoint("b"), nullptr);
}

TEST_F(ArenaSpawnerTest, AtMostOneDeadLinkageIsDroppedPerFrame) {
    auto point = spawnPoint("a");
    std::vector<std::shared_ptr<GameObject>> objects;
    for (int i = 0; i < 4; ++i) objects.push_back(std::make_shared<GameObject>());
    point->linkages = {objects[0], objects[1], nullptr, objects[2], objects[3]};
    objects[1]->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    objects[3]->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    // The list after each frame.
    const std::vector<std::vector<std::shared_ptr<GameObject>>> after = {
        {objects[0], nullptr, objects[2], objects[3]},
        {objects[0], objects[2], objects[3]},
        {objects[0], objects[2]},
        {objects[0], objects[2]},
    };
    // Frame 1 drops objects[1], frame 2 the null, which counts as dead too, and frame 3
    // objects[3]; frame 4 finds nothing left to drop.
    for (std::size_t frame = 0; frame < after.size(); ++frame) {
        point->update();
        EXPECT_EQ(point->linkages, after[frame]) << "frame " << frame + 1;
    }
}

}  // namespace
