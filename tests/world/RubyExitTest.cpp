/*
 * Checks the level exit that hands out a ruby or a diamond: which gem it shows, who may take it,
 * when the reward is counted, and how it moves, sparks and is revealed. The tests place an exit at
 * (400, 600), add players and step update() by hand, so many expectations depend on exact update
 * counts. Reward state lives in named quests and in static Game and Map fields, which the fixture
 * and the tests set before an exit is placed.
 */
#include <cmath>

#include "LevelEdgeTestSupport.h"
#include "effects/Anim.h"
#include "platform/Random.h"
#include "world/RubyExit.h"

namespace {

constexpr Int RUBY = 50;
constexpr Int DIAMOND = 51;

// Puts the game in area 2, level set 3, for which the exit keeps its progress in "LEVEL_203". The
// previous area and set are saved first and put back before the base tears down.
class RubyExitTest : public LevelEdgeTest {
protected:
    Int area = 0, levelSet = 0;

    void SetUp() override {
        LevelEdgeTest::SetUp();
        area = Game::currentArea;
        levelSet = Game::currentLevelSet;
        Game::currentArea = 2;
        Game::currentLevelSet = 3;
        pack->addImage("ruby", RUBY, 40, 60);
        pack->addImage("diamond", DIAMOND, 44, 50);
        pack->addImage("exit", 52, 120, 80);
        // Zero in "LEVEL_203" means the set was not finished before, so exits start out with the
        // ruby unless a test changes it.
        touchedQuests = {"LEVEL_203", "QUEST_RUBIES", "CURRENT_RUBIES", "DIAMONDS"};
        for (const auto& name : touchedQuests) Quests::setByName(name, 0);
    }
    void TearDown() override {
        Game::currentArea = area;
        Game::currentLevelSet = levelSet;
        LevelEdgeTest::TearDown();
    }

    // The properties go in before place(), because a hidden exit is already invisible when this
    // returns. Properties set afterwards would come too late for that.
    std::shared_ptr<RubyExit> rubyExit(Map::Properties properties = {}) {
        auto exit = std::make_shared<RubyExit>();
        for (const auto& [key, value] : properties) (*exit->properties)[key] = value;
        return place(exit, 400, 600, 2);
    }
};

// A set value of 0 or below gives the ruby, and 1 or above the diamond. Whatever the value was, it
// is 1 once the reward is counted, so 4 also ends as 1.
TEST_F(RubyExitTest, ARubyTheFirstTimeADiamondEveryLaterTime) {
    const struct {
        Int setDone;  // "LEVEL_203" before
        bool ruby;
        Int image;
        Int rubies, diamonds;
    } cases[] = {{0, true, RUBY, 1, 0}, {1, false, DIAMOND, 0, 1}, {4, false, DIAMOND, 0, 1}, {-1, true, RUBY, 1, 0}};
    for (const auto& c : cases) {
        Game::clearAll();
        Sprites::start();
        // The previous case left this true, which would let the reward be counted before the check
        // that it waits for completion.
        Game::completed = false;
        for (const auto& name : touchedQuests) Quests::setByName(name, 0);
        Quests::setByName("LEVEL_203", c.setDone);

        auto exit = rubyExit();
        EXPECT_EQ(exit->ruby, c.ruby) << "set value " << c.setDone;
        EXPECT_EQ(exit->IMAGE_OBJECT, c.image);
        EXPECT_EQ(exit->OBJECT_HEIGHT, c.ruby ? 60 : 50);
        EXPECT_EQ(exit->vo, -96);

        auto player = addPlayer(400, 600);
        exit->update();
        ASSERT_EQ(exit->state, Sprites::STATE_ACTIVE);
        EXPECT_EQ(player->state, Sprites::STATE_LEVEL_EXIT);
        exit->update();  // taken, but the level is not completed yet
        EXPECT_EQ(Quests::get("QUEST_RUBIES") + Quests::get("DIAMONDS"), 0);
        EXPECT_FALSE(Game::endoflevel);

        Game::completed = true;
        // The first of these updates counts the reward; the other two show that further updates
        // add nothing.
        for (int i = 0; i < 3; ++i) exit->update();  // counted once
        EXPECT_EQ(Quests::get("QUEST_RUBIES"), c.rubies) << "set value " << c.setDone;
        EXPECT_EQ(Quests::get("CURRENT_RUBIES"), c.rubies);
        EXPECT_EQ(Quests::get("DIAMONDS"), c.diamonds);
        EXPECT_EQ(Quests::get("LEVEL_203"), 1);
        EXPECT_TRUE(Game::endoflevel);
    }
}

// Flag 2 faces right and widens the right camera limit by 240, flag 1 mirrors that on the left,
// and flag 3 faces right with the limits untouched. Being in a town makes no difference.
TEST_F(RubyExitTest, FacingAndCameraFromTheCellFlagInEveryPlace) {
    const struct {
        Int inTown;
        Int flag;
        Int facing;
        Float limitLeft, limitRight;
    } cases[] = {{0, 2, 1, 0, 240}, {0, 1, -1, -240, 0}, {1, 2, 1, 0, 240}, {1, 1, -1, -240, 0}, {0, 3, 1, 0, 0}};
    for (const auto& c : cases) {
        Map::inTown = c.inTown;
        // Resets the limits, so that the shift made by the previous exit doesn't add to this one.
        // The checks compare against the values read just after.
        Map::cameraStart();
        const Float left = Map::cameraLimitLeft, right = Map::cameraLimitRight;
        auto exit = place(std::make_shared<RubyExit>(), 400, 600, c.flag);
        EXPECT_EQ(exit->facing, c.facing) << c.inTown << "/" << c.flag;
        EXPECT_EQ(Map::cameraLimitLeft - left, c.limitLeft) << c.inTown << "/" << c.flag;
        EXPECT_EQ(Map::cameraLimitRight - right, c.limitRight) << c.inTown << "/" << c.flag;
    }
}

TEST_F(RubyExitTest, EveryTenthUpdateThreeSparksDrawTheirSpeedThenTheirPlace) {
    auto exit = rubyExit();
    // Draws the seven numbers in advance, then seeds again so that the exit receives the same
    // ones. A draw added, dropped or reordered in update() before the last spark is placed breaks
    // the expected values.
    Random::seed(5);
    Float draws[7];
    for (Float& d : draws) d = Random::next();
    Random::seed(5);
    std::vector<std::shared_ptr<Anim>> sparks;
    for (Int k = 0; k < 10; ++k) exit->update();
    for (const auto& object : Sprites::sprite)
        if (auto spark = std::dynamic_pointer_cast<Anim>(object)) sparks.push_back(spark);
    ASSERT_EQ(sparks.size(), 3u);
    // For a frame 120 wide, a is -60 and b is 60: the first spark lands at x 345..375 and the
    // second at 395..435. The third falls anywhere within the gem's own box, which takes two
    // draws.
    const Float a = -std::ceil(exit->frameWidth / 2.0), b = std::floor(exit->frameWidth / 2.0);
    const Float w = exit->OBJECT_WIDTH, h = exit->OBJECT_HEIGHT;
    const struct {
        Float vy, x, y;
    } expected[] = {
        {-0.5 - draws[0], 400 + a + 5 + 30 * draws[1], exit->y},
        {-0.5 - draws[2], 400 + b - 65 + 40 * draws[3], exit->y},
        {-0.5 - draws[4], exit->_x - std::ceil(w / 2) + (std::floor(w / 2) + std::ceil(w / 2)) * draws[5],
         exit->_y - std::ceil(h / 2) + (std::floor(h / 2) + std::ceil(h / 2)) * draws[6]},
    };
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(sparks[k]->vy, expected[k].vy) << k;
        EXPECT_DOUBLE_EQ(sparks[k]->x, expected[k].x) << k;
        EXPECT_NEAR(sparks[k]->y, expected[k].y, 1.0) << k;  // start settles y by a pixel
        EXPECT_EQ(sparks[k]->fileName, "RedParticle");
    }
}

// The jumping player and the one already leaving come earlier in the list but don't qualify, so
// the player at 405 takes the gem. The second stays idle, as a gem has one taker.
TEST_F(RubyExitTest, OnlyAGroundedPlayerTakesTheGemTheFirstInListOrder) {
    auto exit = rubyExit();
    auto jumping = addPlayer(390, 600);
    jumping->grounded = 0;
    auto leaving = addPlayer(400, 600);
    leaving->state = Sprites::STATE_LEVEL_EXIT;
    auto first = addPlayer(405, 600);
    auto second = addPlayer(410, 600);
    exit->update();
    EXPECT_EQ(exit->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(exit->player, first);
    EXPECT_EQ(jumping->state, Sprites::STATE_IDLE);
    EXPECT_EQ(second->state, Sprites::STATE_IDLE);
}

TEST_F(RubyExitTest, TheGemStaysPutWithoutAnItemBoneAndGoesAt130) {
    auto exit = rubyExit();
    auto player = addPlayer(400, 600);
    player->rig = nullptr;  // a player without a skeleton
    exit->update();
    ASSERT_EQ(exit->state, Sprites::STATE_ACTIVE);
    const Float gemX = exit->_x, gemY = exit->_y;

    // The taking player plays no "pickup": the gem stays where it was.
    for (int i = 0; i < 129; ++i) exit->update();
    EXPECT_EQ(exit->_x, gemX);
    EXPECT_EQ(exit->_y, gemY);
    EXPECT_TRUE(exit->showRuby);
    exit->update();
    EXPECT_FALSE(exit->showRuby);

    // In the pickup animation: a skeleton without the bone "item" leaves the
    // gem in place while it shrinks; with the bone the gem follows it.
    exit->timer = 95;
    exit->followItem(std::nullopt);
    EXPECT_EQ(exit->_x, gemX);
    EXPECT_EQ(exit->_y, gemY);
    EXPECT_EQ(exit->itemScale, 1);
    exit->timer = 96;
    exit->followItem(std::nullopt);
    EXPECT_EQ(exit->_x, gemX);
    EXPECT_DOUBLE_EQ(exit->itemScale, 0.95);
    // 30 is half the ruby's height of 60, so at scale 0.95 the offset is 1.5.
    EXPECT_DOUBLE_EQ(exit->itemvo, 30 - 0.95 * 30);
    Map::cameraLeft = 50;
    Map::cameraTop = 20;
    // The bone's position is relative to the camera: x becomes 50 + 100 = 150, and y becomes 20 +
    // 200, less half the gem's height, = 190.
    exit->followItem(FloatPoint{100, 200});
    EXPECT_EQ(exit->_x, 150);
    EXPECT_EQ(exit->_y, 220 - 30);
}

// The level-skip key has the main player take the gem wherever it stands,
// shown or still hidden; a gem already carried is not taken again.
TEST_F(RubyExitTest, TakingTheGemFromAfarShowsItAndHappensOnce) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        Sprites::start();
        auto exit = hidden ? rubyExit({{"Start visible[b]", "no"}}) : rubyExit();
        // 2000 pixels from the exit, so touching can't be the reason the gem is taken.
        auto far = addPlayer(2400, 600);
        ASSERT_TRUE(exit->takeBy(far));
        EXPECT_TRUE(exit->visible);
        EXPECT_EQ(exit->state, Sprites::STATE_ACTIVE);
        EXPECT_EQ(exit->player, far);
        EXPECT_EQ(far->state, Sprites::STATE_LEVEL_EXIT);
        EXPECT_FALSE(exit->takeBy(addPlayer(400, 600)));
        EXPECT_EQ(exit->player, far);
        EXPECT_FALSE(exit->takeBy(nullptr));
    }
}

TEST_F(RubyExitTest, AHiddenExitIsRevealedByALinkedObject) {
    auto exit = rubyExit({{"Start visible[b]", "no"}});
    ASSERT_FALSE(exit->visible);
    auto player = addPlayer(400, 600);
    const std::size_t anims = countInTable<Anim>();
    // Twenty updates would bring sparks twice from a visible exit, and the grounded player
    // standing on it would take the gem.
    for (int i = 0; i < 20; ++i) exit->update();
    EXPECT_EQ(exit->state, Sprites::STATE_IDLE);  // no touch, no particles
    EXPECT_EQ(countInTable<Anim>(), anims);

    // Starts the reveal. The first update after it makes the exit the sole camera target and sets
    // the letterbox for 120 updates.
    exit->linkageTrigger(nullptr);
    EXPECT_EQ(exit->xScale, 0.1);
    exit->update();
    ASSERT_EQ(Map::cameraTargets.size(), 1u);
    EXPECT_EQ(Map::cameraTargets[0], exit);
    EXPECT_EQ(Game::letterBoxTimer, 120);
    // Together with the update above these make 44, the last one at which the exit is hidden; the
    // 45th shows it.
    for (int i = 1; i < 44; ++i) exit->update();
    EXPECT_FALSE(exit->visible);
    exit->update();
    EXPECT_TRUE(exit->visible);
    // Now shown, it ignores triggers; the players rejoin the camera at 120.
    exit->linkageTrigger(nullptr);
    EXPECT_EQ(exit->revealTimer, 45);
    player->grounded = 0;  // keep the gem in place meanwhile
    // Updates 46 to 119, with the camera still on the exit alone. The 120th adds the player behind
    // it in the target list.
    for (int i = 45; i < 119; ++i) exit->update();
    EXPECT_EQ(Map::cameraTargets.size(), 1u);
    exit->update();
    EXPECT_EQ(Map::cameraTargets.size(), 2u);
    EXPECT_EQ(Map::cameraTargets[1], player);
}

}  // namespace
