// The quest scenes that stand in top-down towns play there as they do in the
// side-view levels: the players reach what they must touch, the actors walk
// on the town's ground and the talks begin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Controller.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/Main.h"
#include "enemies/PathNode.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "player/Player.h"
#include "quests/Conversation.h"
#include "quests/Quests.h"
#include "setpieces/Animationcat.h"
#include "setpieces/Quest_escort_crab.h"
#include "setpieces/Questladypancake.h"
#include "setpieces/Quests_shell.h"
#include "world/ShippedLevels.h"
#include "world/Sprites.h"
#include "world/TownEntrance.h"

namespace {

class ScenesInTownsTest : public ::testing::Test {
protected:
    std::shared_ptr<Game> game;

    void SetUp() override {
        ASSERT_TRUE(Assets::init());
        Random::seed(9);
        Main::PARENT = std::make_shared<DisplayObject>();
        Main::CANVAS = std::make_shared<DisplayObject>();
        Main::HUD_CANVAS = std::make_shared<DisplayObject>();
        Controls::NUM_CONTROLLERS = 0;
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
        Quests::resetQuests();
    }
    void TearDown() override {
        Game::clearAll();
        for (auto& c : Controls::controllers) c = std::make_shared<Controller>();
        Quests::resetQuests();
    }

    // The town at the quest values set, with its first player in and done
    // walking in.
    std::shared_ptr<Player> enter(Int place) {
        Quests::save();
        game = shipped::start(shipped::place(place), TownEntrance::left);
        shipped::frames(*game, 200);
        auto player = std::dynamic_pointer_cast<Player>(Sprites::player);
        EXPECT_TRUE(player);
        return player;
    }

    template <class T>
    static std::shared_ptr<T> first() {
        for (const auto& o : Sprites::sprite)
            if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
        return nullptr;
    }
};

// At the giant shellfish a player standing on the left shell picks it up with
// the activate key, holds it up and the talk of the right choice begins.
TEST_F(ScenesInTownsTest, AShellIsPickedUpFromTheTownsGroundAndItsTalkBegins) {
    Quests::QUEST_CRABLANTIS_SHELLS = 1;
    auto player = enter(915);
    ASSERT_TRUE(player);
    std::shared_ptr<Quests_shell> left;
    for (const auto& o : Sprites::sprite)
        if (auto shell = std::dynamic_pointer_cast<Quests_shell>(o); shell && (!left || shell->x < left->x))
            left = shell;
    ASSERT_TRUE(left);
    player->x = left->x;
    player->z = left->z + 1;
    shipped::frames(*game, 5);
    EXPECT_TRUE(left->showInstruction);
    Controls::controllers[0]->D_UP = true;
    shipped::frames(*game, 3);
    Controls::controllers[0]->D_UP = false;
    EXPECT_EQ(left->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(player->state, Sprites::STATE_ITEM_GET);
    shipped::frames(*game, 110);
    EXPECT_TRUE(Conversation::inConversation);
}

// In Ubertown a player who walks up to Lady Pancake brings the dinosaur king
// running from "dinospawn" over the town's ground, and her talk begins. The
// player walks there from the town's left edge: a player put down beside her
// would stand beyond the view, which pulls it back to the view's edge, out of
// her reach, and she saw it or not by whether she looked before or after the
// pull, that is by the order of the object table, which any object placed in
// the town shifts.
TEST_F(ScenesInTownsTest, LadyPancakesKingRunsInAndTheTalkBegins) {
    // As the old toast's plea leaves them: he no longer calls the players
    // over as they come in.
    Quests::QUEST_WASTELAND_PANCAKE = 1;
    Quests::QUEST_WASTELAND_OLD_TOAST = 1;
    auto player = enter(909);
    ASSERT_TRUE(player);
    auto lady = first<Questladypancake>();
    auto king = Animationcat::getByName("kingdino");
    ASSERT_TRUE(lady && king);
    const Float kingStart = king->x;
    auto walk = [&](bool Controller::*key, auto done) {
        Controls::controllers[0].get()->*key = true;
        for (int i = 0; i < 900 && !done(); ++i) shipped::frames(*game, 1);
        Controls::controllers[0].get()->*key = false;
    };
    // Right along the town's ground until she sees the player, then up
    // toward her until her talk reaches it.
    walk(&Controller::D_RIGHT, [&] { return lady->state == Sprites::STATE_ON; });
    EXPECT_EQ(lady->state, Sprites::STATE_ON);
    EXPECT_LT(std::abs(player->x - lady->x), Questladypancake::START_RANGE);
    walk(&Controller::D_UP, [&] { return Conversation::inConversation; });
    EXPECT_TRUE(Conversation::inConversation);
    EXPECT_LT(king->x, kingStart) << "running toward \"dinogoto\"";
    EXPECT_EQ(king->y, 0) << "on the town's ground";
}

// In the crab city the savings crab swims its route east and stops at the
// wall-jump node until a player comes near.
TEST_F(ScenesInTownsTest, TheSavingsCrabSwimsItsRouteAndWaitsForThePlayers) {
    Quests::QUEST_CRABLANTIS_ESCORT = 1;
    auto player = enter(913);
    ASSERT_TRUE(player);
    auto crab = first<Quest_escort_crab>();
    auto wait = PathNode::getNodeByName("2");
    ASSERT_TRUE(crab && wait);
    // The players stand at the west edge while the crab swims: it waits.
    shipped::frames(*game, 150);
    EXPECT_EQ(crab->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(crab->movePosition, 3);
    EXPECT_NEAR(crab->x, wait->x, 40);
    player->x = wait->x;
    shipped::frames(*game, 30);
    EXPECT_EQ(crab->state, Sprites::STATE_IDLE) << "on its way again";
    EXPECT_GT(crab->x, wait->x);
}

}  // namespace
