#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "bosses/Boss_treevale_fist.h"
#include "bosses/Boss_treevale_mum.h"
#include "bosses/Boss_treevale_root.h"
#include "bosses/Boss_treevale_treeling.h"
#include "bosses/TreeBossFixture.h"
#include "world/ClassRegistry.h"
#include "world/Entrance.h"
#include "world/LevelSource.h"
#include "world/Explosion.h"
#include "world/Impact.h"

namespace {

using TreeBossTest = TreeBossFixture;

TEST_F(TreeBossTest, SleepsInViewBehindARubyBoxUntilFiveRubiesThenWakesAfter120HiddenFrames) {
    // The level makes it by class name.
    EXPECT_TRUE(std::dynamic_pointer_cast<Boss_treevale>(
        ClassRegistry::create(ClassRegistry::PACKAGE + "Boss_treevale")));
    for (Int given : {0, 4, 5, 7}) {
        Sprites::clearAll();
        Sprites::start();
        auto boss = addBoss(given);
        EXPECT_EQ(Boss_treevale::getInstance(), boss);
        ASSERT_TRUE(boss->rig) << given;
        // Asleep it stands in view behind its box; woken, it hides until
        // its intro.
        EXPECT_EQ(boss->visible, given <= 4) << given;
        if (given <= 4) {
            auto box = RubyBox::getInstance();
            ASSERT_TRUE(box) << given;
            EXPECT_EQ(box->x, boss->x);
            EXPECT_FALSE(boss->activated);
            EXPECT_FALSE(boss->canBeHit);
            for (int i = 0; i < 200; ++i) boss->update();
            EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
            EXPECT_EQ(boss->timer, 0);
            Game::screenShake = 0;
            EXPECT_FALSE(boss->hit(1, 0, nullptr));
            EXPECT_EQ(Game::screenShake, 0);  // an asleep boss does not even notice
            continue;
        }
        EXPECT_FALSE(RubyBox::getInstance()) << given;
        EXPECT_TRUE(boss->activated);
        EXPECT_TRUE(boss->canBeHit);
        EXPECT_EQ(boss->width, 80);
        EXPECT_EQ(boss->height, 200);
        for (int i = 1; i <= 120; ++i) {
            boss->update();
            ASSERT_EQ(boss->state, Sprites::STATE_OFF) << i;
            ASSERT_FALSE(boss->visible);
        }
        boss->update();
        EXPECT_EQ(boss->state, Sprites::STATE_ON);
        EXPECT_EQ(Map::cameraTargets, std::vector<std::shared_ptr<GameObject>>{boss});
    }
    // Nothing of one level reaches into the next.
    addBoss(0);
    Sprites::clearAll();
    EXPECT_FALSE(Boss_treevale::getInstance());
    EXPECT_FALSE(RubyBox::getInstance());
}

TEST_F(TreeBossTest, TheIntroLasts461UpdatesThenTheBarAndTheFullCycleOf1248Frames) {
    auto player = addPlayer(BOSS_X - 300);
    auto boss = addBoss(5);
    boss->changeState(Sprites::STATE_ON);  // as the wake-up bomb does
    EXPECT_EQ(Game::gameCamScale, 1.2);
    EXPECT_EQ(Game::letterBoxTimer, 420);
    EXPECT_EQ(boss->rig->currentAnimation(), "intro");
    std::set<int> shaken;
    for (int i = 1; i <= 460; ++i) {
        Game::screenShake = 0;
        boss->update();
        if (Game::screenShake == 10) shaken.insert(i);
        if (i == 1) {
            EXPECT_TRUE(boss->visible);
        }
        if (i == 270) {
            EXPECT_EQ(Game::gameCamScale, 1.5);
            EXPECT_EQ(Game::gameCamYOffSet, -150);
        }
        if (i == 430) {
            EXPECT_EQ(Game::gameCamScale, -1);
        }
    }
    EXPECT_EQ(shaken.size(), 19u);
    EXPECT_EQ(*shaken.begin(), 331);
    EXPECT_EQ(*shaken.rbegin(), 349);
    EXPECT_FALSE(Game::bossHUD);
    EXPECT_EQ(boss->state, Sprites::STATE_ON);
    boss->update();
    ASSERT_TRUE(Game::bossHUD);
    EXPECT_EQ(Game::bossHUD->hp, 20);
    EXPECT_EQ(Game::bossHUD->totalHp, 20);
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
    EXPECT_TRUE(inCamera(player.get()));

    // One cycle: each state N + 1 updates, idle pauses of 61 between them.
    std::vector<std::pair<Int, int>> runs;
    for (int i = 0; i < 1248; ++i) {
        if (runs.empty() || runs.back().first != boss->state) runs.push_back({boss->state, 0});
        runs.back().second += 1;
        boss->update();
    }
    const std::vector<std::pair<Int, int>> expected = {
        {Sprites::STATE_IDLE, 61},       {Sprites::STATE_ATTACK_1, 110}, {Sprites::STATE_IDLE, 61},
        {Sprites::STATE_ATTACK_2, 174},  {Sprites::STATE_IDLE, 61},      {Sprites::STATE_ATTACK_3, 166},
        {Sprites::STATE_IDLE, 61},       {Sprites::STATE_VULNERABLE, 180}, {Sprites::STATE_VULNERABLE_RECOVERY, 40},
        {Sprites::STATE_IDLE, 61},       {Sprites::STATE_TAUNT, 80},     {Sprites::STATE_IDLE, 61},
        {Sprites::STATE_TAUNT_ANGRY, 132}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
    EXPECT_EQ(boss->position, 0);
    // The skeleton's events made the attacks: three fists, two or three root
    // pairs, seven or eight treelings (the last ones long after the attack).
    EXPECT_EQ(countInTable<Boss_treevale_fist>(), 3);
    const int roots = countInTable<Boss_treevale_root>();
    EXPECT_TRUE(roots == 4 || roots == 6) << roots;
    const int treelings = countInTable<Boss_treevale_treeling>();
    EXPECT_TRUE(treelings == 7 || treelings == 8) << treelings;
}

TEST_F(TreeBossTest, EventsStartRootPairsAndTreelingsSixtyFramesApart) {
    auto boss = addBoss(5);
    boss->spawnRoot();
    ASSERT_TRUE(boss->spawnRoots == 2 || boss->spawnRoots == 3);
    const int pairs = boss->spawnRoots;
    boss->update();  // the first pair on the next update
    auto roots = all<Boss_treevale_root>();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->facing, -1);
    EXPECT_EQ(roots[0]->x, boss->x + 40);
    EXPECT_EQ(roots[1]->facing, 1);
    EXPECT_EQ(roots[1]->x, boss->x - 40);
    for (int i = 0; i < 59; ++i) boss->update();
    EXPECT_EQ(countInTable<Boss_treevale_root>(), 2);
    boss->update();
    EXPECT_EQ(countInTable<Boss_treevale_root>(), 4);
    for (int i = 0; i < 200; ++i) boss->update();
    EXPECT_EQ(countInTable<Boss_treevale_root>(), 2 * pairs);

    boss->spawnEnemy();
    for (int i = 0; i < 59; ++i) boss->update();
    EXPECT_EQ(countInTable<Boss_treevale_treeling>(), 0);
    boss->update();
    auto treelings = all<Boss_treevale_treeling>();
    ASSERT_EQ(treelings.size(), 1u);
    EXPECT_EQ(treelings[0]->x, boss->x);
    // Launched from 160 to 559 above the foot (then raised 40 and 1 by start).
    EXPECT_LE(treelings[0]->y, boss->y - 160 - 40);
    EXPECT_GT(treelings[0]->y, boss->y - 560 - 41);
    // A second event replaces what was left rather than adding to it.
    boss->spawnEnemy();
    EXPECT_TRUE(boss->spawnEnemies == 7 || boss->spawnEnemies == 8);

    boss->spawnFist();
    auto fists = all<Boss_treevale_fist>();
    ASSERT_EQ(fists.size(), 1u);
    EXPECT_EQ(fists[0]->x, boss->x);
}

TEST_F(TreeBossTest, BlowsCostOnePointOnlyWhileVulnerableAndTheTwentiethDefeatsIt) {
    auto player = addPlayer(BOSS_X - 100);
    auto boss = addBoss(5);
    Game::bossHUD = std::make_shared<BossHUD>();
    Game::bossHUD->updateBar(20, 20);
    for (Int closed : {Sprites::STATE_IDLE, Sprites::STATE_ATTACK_1, Sprites::STATE_VULNERABLE_RECOVERY,
                       Sprites::STATE_TAUNT, Sprites::STATE_ON}) {
        boss->changeState(closed);
        Game::screenShake = 0;
        Game::bossHUD->shake = 0;
        EXPECT_FALSE(boss->hit(5, Sprites::ATTACK_KNOCK_BACK, player)) << closed;
        EXPECT_EQ(boss->hp, 20) << closed;
        EXPECT_EQ(Game::screenShake, 4);
        EXPECT_EQ(Game::bossHUD->shake, 15);
    }
    boss->changeState(Sprites::STATE_VULNERABLE);
    // A sword's hit box reaches it like any hittable object.
    auto sword = std::make_shared<Impact>(Impact::Params{
        .origin = player, .team = player->team, .power = 3, .width = 80, .height = 80, .timer = 1});
    Sprites::add(sword, true, false, boss->x, boss->y - 40, 0);
    sword->update();
    EXPECT_EQ(boss->hp, 19);
    for (int blow = 2; blow <= 19; ++blow) EXPECT_FALSE(boss->hit(7, 0, player)) << blow;
    EXPECT_EQ(boss->hp, 1);
    EXPECT_EQ(Game::bossHUD->hp, 1);
    EXPECT_EQ(boss->state, Sprites::STATE_VULNERABLE);
    EXPECT_TRUE(boss->hit(0.5, 0, player));
    EXPECT_EQ(boss->state, Sprites::STATE_DEFEATED);
    EXPECT_EQ(Game::bossHUD->hp, 0);
    EXPECT_EQ(Game::screenFlashAlpha, 0.7);
    EXPECT_EQ(boss->rig->currentAnimation(), "death");
}

// A player sees when the tree can be hurt: only its open pose shows the
// glowing heart (every other pose the dark knot) and only then do motes of
// light rise from it; a blow that takes a point bursts at the heart, one on
// the closed tree does not.
TEST_F(TreeBossTest, OnlyTheOpenTreeShowsItsGlowingHeartAndABlowThatCountsBurstsThere) {
    auto player = addPlayer(BOSS_X - 100);
    auto boss = addBoss(5);
    ASSERT_TRUE(boss->rig);
    auto count = [](const std::string& image) {
        Int n = 0;
        for (const auto& o : Sprites::sprite)
            if (o && o->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && o->fileName == image) ++n;
        return n;
    };
    auto heartShown = [&] { return boss->rig->getSlotAttachment("heart"); };
    for (Int state : {Sprites::STATE_IDLE, Sprites::STATE_ATTACK_1, Sprites::STATE_ATTACK_2, Sprites::STATE_ATTACK_3,
                      Sprites::STATE_TAUNT, Sprites::STATE_TAUNT_ANGRY}) {
        boss->changeState(state);
        for (int i = 0; i < 20; ++i) boss->update();
        EXPECT_EQ(heartShown(), "treeKnot") << state;
        EXPECT_EQ(count("BombSparkParticle"), 0) << state;
        EXPECT_FALSE(boss->hit(1, 0, player));
        EXPECT_EQ(count("hitSplash0001"), 0) << "a blow on the closed tree bursts like one that counts";
    }
    boss->changeState(Sprites::STATE_VULNERABLE);
    for (Int i = 0; i < Boss_treevale::VULNERABLE_FRAMES; ++i) boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_VULNERABLE);
    EXPECT_EQ(heartShown(), "treeHeart");
    // A mote every few frames, for as long as it lies open.
    EXPECT_GE(count("BombSparkParticle"), Boss_treevale::VULNERABLE_FRAMES / Boss_treevale::MOTE_GAP - 1);
    EXPECT_FALSE(boss->hit(1, 0, player));
    EXPECT_EQ(boss->hp, 19);
    EXPECT_EQ(count("hitSplash0001"), 1);
    // Closing up, the heart goes dark again by the next idle pose.
    boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_VULNERABLE_RECOVERY);
    for (Int i = 0; i <= Boss_treevale::RECOVERY_FRAMES; ++i) boss->update();
    EXPECT_EQ(boss->state, Sprites::STATE_IDLE);
    boss->update();
    EXPECT_EQ(heartShown(), "treeKnot");
}

// The death sequence, with the node "mrb1" in the level and without it (the
// cage then drops over the tree, and the lack is traced).
TEST_F(TreeBossTest, DeathBlastsHurtNobodyThenFrame270EndsTheBarAndDropsTheMum) {
    for (bool withNode : {true, false}) {
        Sprites::clearAll();
        Sprites::start();
        traces.clear();
        if (withNode) addNamedNode("mrb1", 2200, 300);
        auto player = addHurtablePlayer(BOSS_X - 60);
        player->invincible = 0;
        const Float health = player->hp;
        auto boss = addBoss(5);
        auto treeling = std::make_shared<Boss_treevale_treeling>();
        Sprites::add(treeling, true, true, BOSS_X + 300, FEET, 0);
        Game::bossHUD = std::make_shared<BossHUD>();
        boss->changeState(Sprites::STATE_DEFEATED);
        for (int i = 1; i <= 269; ++i) boss->update();
        EXPECT_EQ(countInTable<Explosion>(), 13);
        EXPECT_EQ(countInTable<Boss_treevale_mum>(), 0);
        EXPECT_FALSE(Game::bossHUD->close);
        boss->update();
        EXPECT_TRUE(Game::bossHUD->close);
        auto mums = all<Boss_treevale_mum>();
        ASSERT_EQ(mums.size(), 1u);
        EXPECT_EQ(mums[0]->x, withNode ? 2200 : Float{boss->x});
        EXPECT_EQ(mums[0]->y, 0);  // falls from the top of the level
        EXPECT_EQ(traced("\"mrb1\""), !withNode);
        for (int i = 0; i < 30; ++i) boss->update();
        EXPECT_EQ(countInTable<Boss_treevale_mum>(), 1);  // once only
        EXPECT_EQ(boss->state, Sprites::STATE_DEFEATED);

        frames(3);  // the blasts go off; the treeling sees its boss fallen
        EXPECT_EQ(player->hp, health);
        EXPECT_EQ(countInTable<Boss_treevale_treeling>(), 0);
    }
}

// The shipped place: the sleeping tree with its box, the players' entrance
// within 480 pixels of it, and every node its scenes walk to.
TEST_F(TreeBossTest, TheShippedPlacePutsTheTreeItsBoxTheEntranceAndTheSceneNodes) {
    const auto source =
        std::filesystem::path(LANTERN_TEST_DATA) / ".." / ".." / "assets" / "levels" / "Bosses" / "treevale.level";
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Sprites::clearAll();
    Sprites::start();
    std::string error;
    LevelSource::toLevelText(text.str(), error);
    ASSERT_EQ(error, "");
    Map::placeSprites();
    auto boss = Boss_treevale::getInstance();
    ASSERT_TRUE(boss);
    EXPECT_FALSE(boss->activated);
    auto box = RubyBox::getInstance();
    ASSERT_TRUE(box);
    auto entrance = Entrance::getInstance();
    ASSERT_TRUE(entrance);
    EXPECT_LT(std::abs(entrance->x - box->x), 480);
    for (const char* name : {"mrb1", "mrb2", "mrbspawn", "cat1", "cat2", "cat3", "cat1goto", "cat2goto", "cat3goto"})
        EXPECT_TRUE(PathNode::getNodeByName(name)) << name;
}

}  // namespace
