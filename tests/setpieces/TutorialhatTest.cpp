#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/Anim.h"
#include "items/Bomb.h"
#include "platform/Assets.h"
#include "quests/NPCTalk.h"
#include "quests/Quests.h"
#include "setpieces/Tutorialcake.h"
#include "setpieces/Tutorialfather.h"
#include "setpieces/Tutorialhat.h"
#include "skeletal/runtime/Rig.h"
#include "world/ClassRegistry.h"
#include "world/WorldTestSupport.h"

namespace {

constexpr Float HAT_FLOOR_Y = 320;

class TutorialPropsTest : public WorldTest {
protected:
    // The base set-up runs first. A failed asset load is a fatal assertion here, so gtest skips
    // the test body.
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(Assets::init());
        Map::init(80, 10);
        for (Int c = 0; c < 80; ++c) setTile(c, 4, 1);
        Map::cameraLimitY = 100000;
        // The flag is static and the hat test sets it to 1; left that way, a later hat would count
        // as already found.
        Quests::QUEST_HAT = 0;
    }

    void TearDown() override {
        Sprites::player = nullptr;
        WorldTest::TearDown();
    }

    // The main player as the props see it: a body on the players' team.
    static std::shared_ptr<GameObject> addPlayer(Float x, Float y = HAT_FLOOR_Y) {
        auto p = addTarget(x, y, 3, 14, 30, 75);
        p->grounded = 1;
        Sprites::player = p;
        return p;
    }

    static int talks(const std::string& script) {
        int n = 0;
        for (const auto& o : Sprites::sprite) {
            auto talk = std::dynamic_pointer_cast<NPCTalk>(o);
            // The cast is null for sprites of other types, so the null check must come before
            // properties is read.
            if (talk && (*talk->properties)["Script"] == script) ++n;
        }
        return n;
    }
};

TEST_F(TutorialPropsTest, BothPropsAreMadeByClassName) {
    EXPECT_TRUE(std::dynamic_pointer_cast<Tutorialhat>(ClassRegistry::create(ClassRegistry::PACKAGE + "Tutorialhat")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Tutorialcake>(ClassRegistry::create(ClassRegistry::PACKAGE + "Tutorialcake")));
}

TEST_F(TutorialPropsTest, TheHatShowsOnItsTwentyFirstFrameIsTakenAfterTwentyMoreAndGoesOnThe105thHeld) {
    auto hat = std::make_shared<Tutorialhat>();
    Sprites::add(hat, true, true, 400, HAT_FLOOR_Y - 20, 0);
    for (int frame = 1; frame <= 20; ++frame) hat->update();
    EXPECT_FALSE(hat->visible);
    hat->update();
    EXPECT_TRUE(hat->visible);
    EXPECT_EQ(hat->state, Sprites::STATE_ACTIVE);

    // A knocked-back player passes through; the first 20 loose frames it
    // cannot be taken at all.
    auto player = addPlayer(hat->x, HAT_FLOOR_Y);
    for (int frame = 1; frame <= 20; ++frame) {
        // The player is put back on the hat before every update, so a missed pickup can't be
        // blamed on distance.
        player->x = hat->x;
        player->y = hat->y + 20;
        hat->update();
    }
    EXPECT_EQ(hat->state, Sprites::STATE_ACTIVE);
    player->state = Sprites::STATE_THROWN_BACK;
    player->x = hat->x;
    player->y = hat->y + 20;
    hat->update();
    EXPECT_EQ(hat->state, Sprites::STATE_ACTIVE);
    // Position is unchanged from the refused attempt; leaving the thrown-back state is what lets
    // the pickup through.
    player->state = Sprites::STATE_IDLE;
    player->x = hat->x;
    player->y = hat->y + 20;
    hat->update();
    ASSERT_EQ(hat->state, Sprites::STATE_ON);
    EXPECT_EQ(player->state, Sprites::STATE_GET_HAT);
    EXPECT_EQ(Game::sleep, 2);

    const Float heldX = hat->x;
    // 104 held updates leave the quest flag at 0; the 105th sets it, starts the talk and retires
    // the hat together.
    for (int frame = 1; frame <= 104; ++frame) {
        hat->update();
        if (frame <= 5) {
            EXPECT_EQ(hat->x, heldX);
        }
    }
    EXPECT_LT(hat->yScale, 1);  // shrunk in its last frames
    EXPECT_EQ(Quests::QUEST_HAT, 0);
    hat->update();
    EXPECT_EQ(hat->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(Quests::QUEST_HAT, 1);
    EXPECT_EQ(talks("treevale/hat"), 1);
}

TEST_F(TutorialPropsTest, AHatLaidOutAgainAfterItWasFoundIsGoneAndStartsNoTalk) {
    Quests::QUEST_HAT = 1;
    auto hat = std::make_shared<Tutorialhat>();
    Sprites::add(hat, true, true, 400, HAT_FLOOR_Y - 20, 0);
    auto player = addPlayer(hat->x, HAT_FLOOR_Y);
    // 200 frames run well past the 21 + 20 after which a fresh hat could be taken, with the player
    // touching it throughout.
    for (int frame = 1; frame <= 200; ++frame) {
        player->x = hat->x;
        player->y = hat->y + 20;
        hat->update();
        ASSERT_FALSE(hat->visible) << "frame " << frame;
    }
    EXPECT_EQ(hat->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_NE(player->state, Sprites::STATE_GET_HAT);
    EXPECT_EQ(talks("treevale/hat"), 0);
}

TEST_F(TutorialPropsTest, TheCakeOpensToTheFirstBombAfterStep17AndGivesTheGiraffe) {
    auto cake = std::make_shared<Tutorialcake>();
    Sprites::add(cake, true, true, 600, HAT_FLOOR_Y, 0);
    ASSERT_TRUE(cake->rig);
    EXPECT_EQ(Tutorialcake::getInstance(), cake);
    auto guide = std::make_shared<Tutorialfather>();
    Sprites::add(guide, true, true, 200, HAT_FLOOR_Y + 1, 0);
    auto first = std::make_shared<Bomb>(3, 0, 0);
    auto second = std::make_shared<Bomb>(3, 0, 0);
    Sprites::add(first, true, true, 600, HAT_FLOOR_Y - 40, 0);
    Sprites::add(second, true, true, 600, HAT_FLOOR_Y - 40, 0);

    // The guide is never updated here, so its step stays at whatever the test writes: 17 keeps the
    // cake shut, 18 opens it.
    guide->tutorialPosition = 17;
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_IDLE);
    EXPECT_EQ(first->state, Sprites::STATE_IDLE);

    guide->tutorialPosition = 18;
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(first->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // Both bombs lie on the same spot, yet one opening uses up just the one added first.
    EXPECT_NE(second->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);

    // Anticipation lasts 60 updates and ends on the 61st; the dazed state then lasts 100 and ends
    // on the 101st.
    for (int frame = 1; frame <= 60; ++frame) cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_ANTICIPATION);
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_DAZED);
    for (int frame = 1; frame <= 100; ++frame) cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_DAZED);
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_ACTIVE);

    // In the air the player does not get it; on the ground within 80 px it does.
    auto player = addPlayer(650);
    player->grounded = 0;
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_ACTIVE);
    player->grounded = 1;
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_ON);
    EXPECT_EQ(player->state, Sprites::STATE_GOT_GIRAFFE);
    // Despite its name, target_vx receives a position here: the cake's x.
    EXPECT_EQ(player->target_vx, cake->x);
    EXPECT_EQ(player->facing, 1);
    for (int frame = 1; frame <= 104; ++frame) cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_ON);
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_OFF);
}

TEST_F(TutorialPropsTest, ACakeWithoutAGuideKeepsItsWickBurning) {
    auto cake = std::make_shared<Tutorialcake>();
    Sprites::add(cake, true, true, 600, HAT_FLOOR_Y, 0);
    auto bomb = std::make_shared<Bomb>(3, 0, 0);
    Sprites::add(bomb, true, true, 600, HAT_FLOOR_Y - 40, 0);
    // Counted after cake and bomb are added, so the difference is only what the single update
    // spawns.
    const int before = countInTable<Anim>();
    cake->update();
    EXPECT_EQ(cake->state, Sprites::STATE_IDLE);
    EXPECT_EQ(countInTable<Anim>(), before + 1);
}

}  // namespace
