/*
 * Tests the tree boss's fists, roots and treelings apart from the boss's own attacks, stepping
 * each part by hand through its states. A part is added to the sprite table, updated until its
 * state changes, and checked for the number of updates, its movement and the harm done on the way.
 * Fists and treelings also depend on shared values, namely the player list, the main player and
 * the two-player switch, which the targeting test changes between cases. Most loops carry an upper
 * limit, so a part that never changes state fails a check instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/Boss_treevale_fist.h"
#include "bosses/Boss_treevale_root.h"
#include "bosses/Boss_treevale_treeling.h"
#include "bosses/TreeBossFixture.h"
#include "world/Impact.h"

namespace {

class TreeBossPartsTest : public TreeBossFixture {
protected:
    void SetUp() override {
        TreeBossFixture::SetUp();
        // The third value is the one a part reports as its image, so the tests can tell the
        // picture shown by number: 11 is the falling fist, 12 the start of its burst, 30 a root
        // coming up and 31 a running one.
        pack->addImage("treeFistMarker", 10, 140, 24);
        pack->addImage("treeFist", 11, 120, 140);
        pack->addImage("treeFistExplode0001", 12, 72, 72);
        pack->addImage("treeJumpOut0001", 20, 80, 80);
        pack->addImage("treeRun0001", 21, 80, 80);
        pack->addImage("treeAtk0003", 22, 100, 80);
        pack->addImage("treeJumpOut0013", 23, 80, 80);
        pack->addImage("root_spawn0001", 30, 40, 120);
        pack->addImage("root_moving", 31, 40, 120);
    }

    static std::shared_ptr<Boss_treevale_fist> addFist(Float x) {
        auto fist = std::make_shared<Boss_treevale_fist>();
        Sprites::add(fist, true, true, x, FEET - 15, 0);
        return fist;
    }
    static std::shared_ptr<Boss_treevale_treeling> addTreeling(Float x, Float y = FEET) {
        auto treeling = std::make_shared<Boss_treevale_treeling>();
        Sprites::add(treeling, true, true, x, y, 0);
        return treeling;
    }
};

TEST_F(TreeBossPartsTest, AFistMarksFor181UpdatesThenFallsStrikingOnEveryFrameOfOverlapThenBursts) {
    auto player = addPlayer(1000);
    auto fist = addFist(600);
    const Float markerY = fist->y;
    EXPECT_EQ(fist->xScale, 0.1);
    int marking = 0;
    while (fist->state == Sprites::STATE_IDLE && marking < 400) {
        const Float before = fist->x;
        fist->update();
        ++marking;
        if (fist->state == Sprites::STATE_IDLE) {
            // Each step covers a thirtieth of the distance left, measured before the step: from
            // 600 towards 1000 the first is 400 / 30, about 13.3 pixels. After 180 such steps less
            // than one pixel remains, so the marker slows down as it closes in.
            EXPECT_NEAR(fist->x - before, (1000 - before) / 30, 1e-9);
        }
        EXPECT_EQ(fist->yScale, 1);
    }
    EXPECT_EQ(marking, 181);
    ASSERT_EQ(fist->state, Sprites::STATE_ON);
    EXPECT_EQ(fist->image, 11);
    // The fall starts 1000 pixels above the marker: from 704 the fist jumps to -296.
    EXPECT_EQ(fist->y, markerY - 1000);
    EXPECT_EQ(fist->alpha, 1);

    // Someone else stands under it now; every frame of overlap strikes.
    player->x = 100;
    auto victim = addTarget(fist->x, FEET, 3, 100, 80, 80);
    int strikes = 0;
    for (int i = 0; i < 100 && fist->state == Sprites::STATE_ON; ++i) {
        const Float hp = victim->hp;
        fist->update();
        // The update that lands the fist also leaves the falling state, so the speed of 30 is not
        // demanded of that one.
        EXPECT_EQ(fist->vy == 30 || fist->state == Sprites::STATE_OFF, true);
        if (victim->hp < hp) {
            EXPECT_EQ(hp - victim->hp, 1);
            ++strikes;
        }
    }
    EXPECT_GE(strikes, 2);
    // The victim began with 100, so this matches the strikes counted in the loop with the whole
    // loss.
    EXPECT_EQ(strikes, 100 - victim->hp);
    ASSERT_EQ(fist->state, Sprites::STATE_OFF);
    EXPECT_EQ(Game::screenShake, 15);

    int impact = 0;
    int burstAt = 0;
    while (fist->state == Sprites::STATE_OFF && impact < 200) {
        fist->update();
        ++impact;
        if (impact < 30) {
            EXPECT_LE(std::abs(fist->ho), 2);
        }
        // Zero stands for "not seen yet", so only the first update showing the burst picture is
        // kept.
        if (!burstAt && fist->image == 12) burstAt = impact;
    }
    EXPECT_EQ(burstAt, 30);
    EXPECT_EQ(impact, 63);  // 29 of squash, then twelve burst frames of three ticks
    EXPECT_EQ(fist->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

// Fists and treelings choose their player alike; with fewer players than the
// mode expects they take the one present, and with none they do nothing.
TEST_F(TreeBossPartsTest, FistsAndTreelingsTargetTheNearerPlayerOrTheOnePresent) {
    auto p1 = addPlayer(300);
    auto p2 = addPlayer(900);
    Sprites::player = p1;
    struct Case {
        bool twoPlayers;
        Float partX;
        int present;  // 0 none, 1 the first only, 2 both
        GameObject* expected;
    };
    // With players at 300 and 900 the midpoint is 600. A part at 800 is 500 from the first and 100
    // from the second, while one at 500 is 200 and 400 away. In the last case the mode is for one
    // player, so the main player is taken although the second is nearer.
    const Case cases[] = {
        {true, 800, 2, p2.get()},  {true, 600, 2, p2.get()},  // a tie goes to the second
        {true, 500, 2, p1.get()},  {true, 800, 1, p1.get()},  {true, 800, 0, nullptr},
        {false, 800, 2, p1.get()},
    };
    const auto both = Player::players;
    for (const auto& c : cases) {
        Game::TWO_PLAYERS = c.twoPlayers;
        // Only the list of players changes here; Sprites::player remains the first one. With the
        // list empty in two-player mode, the main player must therefore not be used as a fallback.
        Player::players = c.present == 2 ? both : c.present == 1 ? decltype(both){p1} : decltype(both){};
        auto fist = addFist(c.partX);
        auto treeling = addTreeling(c.partX);
        fist->update();
        treeling->update();
        EXPECT_EQ(fist->target.get(), c.expected) << c.partX << " " << c.present;
        EXPECT_EQ(treeling->target.get(), c.expected) << c.partX << " " << c.present;
        if (!c.expected) {
            EXPECT_EQ(fist->timer, 0);  // nothing happens without a target
            EXPECT_EQ(fist->x, c.partX);
        }
        fist->state = treeling->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    Player::players = both;
    // One player: taken once and kept.
    Game::TWO_PLAYERS = false;
    auto fist = addFist(800);
    fist->update();
    // The main player changes after the fist has chosen, which must not redirect it.
    Sprites::player = p2;
    fist->update();
    EXPECT_EQ(fist->target, p1);
}

TEST_F(TreeBossPartsTest, RootsGrowRunAtFiveAndSinkAtTheEndOfTheGroundOrAfterOneStrike) {
    // The fixture's floor runs through column 39, so the grid is made anew before laying a shorter
    // one. Columns 0 to 25 at 80 pixels each give the end at 2080.
    Map::init(40, 12);
    floor(FLOOR_ROW, 0, 25);  // the ground ends at x 2080
    auto root = std::make_shared<Boss_treevale_root>(1);
    Sprites::add(root, true, true, 1000, FEET + 1, 0);
    EXPECT_EQ(root->image, 30);
    int growing = 0;
    while (root->state == Sprites::STATE_ON && growing < 100) {
        root->update();
        ++growing;
    }
    EXPECT_EQ(growing, 30);
    EXPECT_EQ(root->image, 31);
    // The root already travels while it grows: 30 updates of 5 pixels take it from 1000 to 1150.
    EXPECT_EQ(root->x, 1150);
    Float last = root->x;
    while (root->state == Sprites::STATE_IDLE) {
        root->update();
        EXPECT_EQ(root->x - last, 5);  // never turns
        last = root->x;
    }
    EXPECT_EQ(root->state, Sprites::STATE_OFF);
    EXPECT_GE(root->x + root->width, 2080);
    // One step earlier the front edge was still short of the end, so the root sinks in the very
    // update that reaches it.
    EXPECT_LT(root->x + root->width - 5, 2080);
    EXPECT_EQ(root->frame, 14);
    int sinking = 0;
    while (root->state == Sprites::STATE_OFF && sinking < 100) {
        root->update();
        ++sinking;
    }
    EXPECT_EQ(root->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(root->x, last);

    auto victim = addTarget(1400, FEET, 3, 10, 40, 80);
    auto striker = std::make_shared<Boss_treevale_root>(1);
    Sprites::add(striker, true, true, 1000, FEET + 1, 0);
    for (int i = 0; i < 200 && striker->state != Sprites::STATE_OFF; ++i) striker->update();
    EXPECT_EQ(victim->hp, 9);
    EXPECT_EQ(victim->state, Sprites::STATE_THROWN_BACK);  // knocked back
    EXPECT_LT(striker->x, 1400);
    for (int i = 0; i < 20; ++i) striker->update();
    EXPECT_EQ(victim->hp, 9);  // once only
}

TEST_F(TreeBossPartsTest, TreelingsLaunchRandomlyTakeThreeBlowsAndSwipeOnlyOnFrameNine) {
    auto player = addPlayer(200);
    bool left = false, right = false;
    // The launch is random, so the ranges are checked on 30 treelings. If both sides are equally
    // likely, the chance of all going one way is about two in a billion.
    for (int i = 0; i < 30; ++i) {
        auto t = addTreeling(1600, 300);
        EXPECT_GE(t->vy, -20);
        EXPECT_LE(t->vy, -10);
        EXPECT_GE(std::abs(t->vx), 3);
        EXPECT_LE(std::abs(t->vx), 10);
        (t->vx < 0 ? left : right) = true;
        t->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    EXPECT_TRUE(left && right);

    // Three blows: two throw it away from the attacker, the third kills.
    auto t = addTreeling(1000);
    // Clearing the random launch leaves the blow as the only source of the speed read below.
    t->vx = t->vy = 0;
    auto attacker = addTarget(900, FEET, 3);
    const int squares = countImage("white_square");
    EXPECT_FALSE(t->hit(1, 0, attacker));
    EXPECT_EQ(t->state, Sprites::STATE_DAZED);
    EXPECT_EQ(t->vx, 15);
    int dazed = 0;
    while (t->state == Sprites::STATE_DAZED && dazed < 100) {
        t->update();
        ++dazed;
    }
    EXPECT_EQ(dazed, 31);
    attacker->x = 2000;
    EXPECT_FALSE(t->hit(1, 0, attacker));
    EXPECT_EQ(t->vx, -15);
    // No update runs between the second and third blows, so a treeling just thrown back can still
    // be struck.
    EXPECT_TRUE(t->hit(1, 0, attacker));
    EXPECT_EQ(t->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countImage("white_square"), squares);  // no base hit reaction

    // Touching its player on the ground it swipes; one hit box, on frame 9.
    auto swiper = addTreeling(220);
    swiper->vx = 0;
    for (int i = 0; i < 60 && swiper->state != Sprites::STATE_ATTACKING; ++i) swiper->update();
    ASSERT_EQ(swiper->state, Sprites::STATE_ATTACKING);
    int boxes = 0;
    for (int i = 0; i < 40 && swiper->state == Sprites::STATE_ATTACKING; ++i) {
        const int before = countInTable<Impact>();
        swiper->update();
        if (countInTable<Impact>() > before) {
            ++boxes;
            EXPECT_EQ(swiper->frame, 9);
            auto boxesNow = all<Impact>();
            // The hit box lies 40 pixels ahead on the side it faces: at x 220 with facing -1 that
            // is 180.
            EXPECT_EQ(boxesNow.back()->x, swiper->x + 40 * swiper->facing);
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(swiper->state, Sprites::STATE_MOVING);

    // The boss's fall (or its removal) kills every treeling on its next update.
    for (Int bossState : {Sprites::STATE_DEFEATED, Sprites::STATE_ABOUT_TO_BE_CLEARED}) {
        auto boss = addBoss(0);
        auto doomed = addTreeling(1200);
        // This update under a standing boss shows that the treeling lives on by itself, so its end
        // below comes from the boss's state. In the second round it also shows that the previous
        // boss, already marked for clearing, no longer counts.
        doomed->update();
        EXPECT_EQ(doomed->state, Sprites::STATE_MOVING);
        boss->state = bossState;
        doomed->update();
        EXPECT_EQ(doomed->state, Sprites::STATE_ABOUT_TO_BE_CLEARED) << bossState;
        boss->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    (void)player;
}

}  // namespace
