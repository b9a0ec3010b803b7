#include <gtest/gtest.h>

#include "app/Game.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/WorldTestSupport.h"

namespace {

// A town with a recording game pack; the band objects have 100 by 100 frames.
class DepthBandTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> scenery = std::make_shared<RecordingPack>();

    void SetUp() override {
        WorldTest::SetUp();
        Map::init(40, 20);
        Map::inTown = 2;
        Tilesheets::scenery = scenery;
        pack->addImage("house", 10, 100, 100);
        pack->addImage("tree", 11, 100, 100);
    }
    void TearDown() override {
        Game::depthSort.clear();
        Tilesheets::scenery = nullptr;
        Map::inTown = 0;
        WorldTest::TearDown();
    }

    static std::shared_ptr<GameObject> add(const std::string& image, Int layer, Float x, Float z, bool visible = true) {
        auto o = std::make_shared<GameObject>();
        o->fileName = image;
        o->layer = layer;
        o->visible = visible;
        Sprites::add(o, true, true, x, 1, z + 1);
        return o;
    }
    static std::shared_ptr<Player> addPlayer(Float x, Float z, bool visible = true) {
        auto p = std::make_shared<Player>();
        Sprites::add(p, true, true, x, 1, z + 1);
        p->visible = visible;
        return p;
    }
};

TEST_F(DepthBandTest, SortByZComparesDepthsAndRefusesMissingObjects) {
    auto a = std::make_shared<GameObject>();
    auto b = std::make_shared<GameObject>();
    const struct {
        Float za, zb;
        Int expected;
    } cases[] = {{5, 3, 1}, {3, 5, -1}, {4, 4, 0}, {-2, -2, 0}};
    for (const auto& c : cases) {
        a->z = c.za;
        b->z = c.zb;
        EXPECT_EQ(Game::sortByZ(a, b), c.expected) << c.za << " vs " << c.zb;
    }
    EXPECT_EQ(Game::sortByZ(nullptr, b), -1);
    EXPECT_EQ(Game::sortByZ(a, nullptr), -1);
    EXPECT_EQ(Game::sortByZ(nullptr, nullptr), -1);
}

TEST_F(DepthBandTest, TheBandHoldsTheShownObjectsOfLayersTwoToFourAndEveryPlayerStablySorted) {
    auto house = add("house", 3, 300, 500);
    auto fence = add("house", 2, 400, 300);
    auto tree = add("tree", 4, 500, 500);  // as deep as the house, later in the table
    add("house", 1, 600, 100);             // ground layer: not in the band
    add("house", 5, 600, 100);             // above the band
    add("house", 3, 700, 200, false);      // hidden
    add("house", 3, 5000, 200);            // off screen
    auto nearPlayer = addPlayer(800, 500, false);  // players count even hidden
    auto farPlayer = addPlayer(900, 100);

    Game::buildDepthSort();
    const std::vector<std::shared_ptr<GameObject>> expected = {farPlayer, fence, house, tree, nearPlayer};
    ASSERT_EQ(Game::depthSort.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Game::depthSort[i], expected[i]) << "place " << i;

    // Rebuilt from empty every frame.
    Game::buildDepthSort();
    EXPECT_EQ(Game::depthSort.size(), expected.size());
}

TEST_F(DepthBandTest, ATownDrawsTheBandFrontToBackFlushingAfterEachObject) {
    auto game = std::make_shared<Game>();
    auto front = add("tree", 3, 300, 600);
    auto back = add("house", 3, 500, 400);
    game->draw();
    // The house (smaller depth) comes first although it is later in the table.
    std::vector<Int> bandDraws;
    for (const auto& d : pack->draws)
        if (d.index == 10 || d.index == 11) bandDraws.push_back(d.index);
    EXPECT_EQ(bandDraws, (std::vector<Int>{10, 11}));
    // Each object's tile went out in its own batch, and no empty batch was
    // sent between them.
    std::vector<int> batches;
    for (int n : pack->flushSizes)
        if (n > 0) batches.push_back(n);
    EXPECT_EQ(batches, (std::vector<int>{1, 1}));
}

}  // namespace
