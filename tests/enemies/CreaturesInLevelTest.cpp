// The showcase's map 3 (a Demo level) as shipped: every special enemy and support object is
// placed, wired to what the level links it to, and the level plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "enemies/Armadillo.h"
#include "enemies/ChestEnemy.h"
#include "enemies/FishTail.h"
#include "enemies/FishTailRed.h"
#include "enemies/FlyingJellyBomb.h"
#include "enemies/HotDogEnemy.h"
#include "enemies/HungryEnemy.h"
#include "enemies/PatrolFly.h"
#include "enemies/PatrollingFish.h"
#include "enemies/PatrollingFishRed.h"
#include "enemies/PirateMedic.h"
#include "enemies/Pouncer.h"
#include "enemies/PufferFish.h"
#include "enemies/PurpleBlob.h"
#include "enemies/PurpleMonster.h"
#include "enemies/ShieldGenerator.h"
#include "enemies/WallCrab.h"
#include "levelobjects/JellyBomb.h"
#include "levelobjects/Switch.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/ShippedLevelSupport.h"
#include "world/Sprites.h"

namespace {

// The dynamic cast also accepts derived classes, so the count for a base includes its variants.
// Empty slots drop out because casting null gives null.
template <class T>
std::vector<std::shared_ptr<T>> placed() {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& o : Sprites::sprite)
        if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
    return out;
}

TEST(CreaturesInLevelTest, MapThreeHoldsEveryKindWiredAndPlays) {
    // The empty sink swallows trace lines until the end of the test, so those from clearing the
    // level are dropped too.
    Trace::setSink([](const std::string&) {});
    ASSERT_TRUE(Assets::init());
    // A fixed seed makes the random choices, and with them the played part below, repeatable.
    Random::seed(3);
    Game::currentLevel = 3;
    auto game = ShippedLevel::start(ShippedLevel::read("levels/Demo/showcase_map3.map"));
    ASSERT_TRUE(game);

    EXPECT_FALSE(placed<PatrolFly>().empty());
    EXPECT_EQ(placed<WallCrab>().size(), 3u);
    EXPECT_EQ(placed<PufferFish>().size(), 1u);
    EXPECT_EQ(placed<Pouncer>().size(), 1u);
    EXPECT_EQ(placed<PatrollingFishRed>().size(), 1u);
    EXPECT_EQ(placed<PatrollingFish>().size(), 2u);  // the red one is a kind of it
    EXPECT_EQ(placed<FishTailRed>().size(), 6u);
    // Two fish with six segments each; the six red ones are counted here as well.
    EXPECT_EQ(placed<FishTail>().size(), 12u);
    EXPECT_EQ(placed<PurpleMonster>().size(), 1u);
    EXPECT_EQ(placed<HotDogEnemy>().size(), 1u);
    EXPECT_EQ(placed<HungryEnemy>().size(), 1u);
    EXPECT_EQ(placed<ChestEnemy>().size(), 1u);
    EXPECT_EQ(placed<Armadillo>().size(), 1u);
    EXPECT_EQ(placed<JellyBomb>().size(), 2u);

    const auto blobs = placed<PurpleBlob>();
    ASSERT_EQ(blobs.size(), 3u);
    for (const auto& blob : blobs) EXPECT_FALSE(blob->visible);
    const auto bombs = placed<FlyingJellyBomb>();
    ASSERT_EQ(bombs.size(), 2u);
    // Exactly one of the two bombs has a link. Adding the sizes makes the check hold whichever
    // bomb comes first in the table.
    EXPECT_EQ(bombs[0]->linkages.size() + bombs[1]->linkages.size(), 1u);
    const auto shields = placed<ShieldGenerator>();
    ASSERT_EQ(shields.size(), 1u);
    EXPECT_EQ(shields.front()->protectedObjects().size(), 2u);
    const auto medics = placed<PirateMedic>();
    ASSERT_EQ(medics.size(), 1u);
    EXPECT_EQ(medics.front()->linkages.size(), 2u);

    // The lever shows the blobs.
    bool leverFound = false;
    for (const auto& lever : placed<Switch>()) {
        // The lever for the blobs is told apart from other switches by its three links. The flag
        // leverFound separates a missing lever from one that failed to show them.
        if (lever->linkages.size() != 3) continue;
        leverFound = true;
        // The links are triggered directly with the lever as the source, so no player has to pull
        // it.
        for (const auto& link : lever->linkages) link->linkageTrigger(lever);
    }
    EXPECT_TRUE(leverFound);
    for (const auto& blob : blobs) EXPECT_TRUE(blob->visible);

    // Played only after the trigger, so the blobs take part in the run while visible.
    ShippedLevel::play(*game, 120);
    Game::clearAll();
    Trace::setSink(nullptr);
}

}  // namespace
