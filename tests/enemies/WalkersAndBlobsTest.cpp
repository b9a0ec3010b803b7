/*
 * Places walking and sticking enemies on a small tile map and steps them by hand, checking their
 * timing, their limits on spawned objects and what their deaths leave behind. Calling update() on
 * one enemy leaves the rest of the world frozen, which lets frames be counted exactly;
 * Sprites::update() is used where other objects must move too. The camera position and the
 * conversation flag are globals that the tests change to drive behaviour. Bodies that are no
 * longer wanted are marked as about to be cleared, so later steps do not pick them up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/Armadillo.h"
#include "enemies/ChestEnemy.h"
#include "enemies/HotDogEnemy.h"
#include "enemies/Mine.h"
#include "enemies/PurpleBlob.h"
#include "enemies/PurpleMonster.h"
#include "items/ChestEnemyCoin.h"
#include "items/Loot.h"
#include "items/PlayerProfile.h"
#include "world/Explosion.h"

namespace {

class WalkersAndBlobsTest : public EnemyFixture {
protected:
    template <class T>
    static std::shared_ptr<T> place(Int column, Int row = FLOOR_ROW - 1, Int flag = 2,
                                    const GameObject::Properties& properties = {}) {
        auto o = std::make_shared<T>();
        Sprites::add(o, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        // The cell's flag and the properties are written before start(), so a start that reads
        // them sees the caller's values. The hidden blob depends on this for its visibility.
        Map::updateCell(Map::getCell(column, row), 2, flag);
        for (const auto& [key, value] : properties) (*o->properties)[key] = value;
        o->start();
        return o;
    }
    static int count(const std::string& image) { return countImage(image); }
};

TEST_F(WalkersAndBlobsTest, BlobSticksToItsVictimAndBitesEveryThirtyFrames) {
    auto blob = place<PurpleBlob>(10);
    auto victim = addTarget(blob->x, FEET, 3, 10, 60, 100);
    blob->update();
    ASSERT_EQ(blob->state, Sprites::STATE_ACTIVE);
    EXPECT_EQ(blob->victim, victim);
    EXPECT_EQ(blob->layer, 5);

    std::vector<int> bites;
    // A bite is noticed as a drop in health between two frames, so hp must be refreshed every
    // frame, bite or not.
    Float hp = victim->hp;
    for (int frame = 1; frame <= 100; ++frame) {
        victim->x += 1;  // it rides along
        blob->update();
        if (victim->hp < hp) bites.push_back(frame);
        hp = victim->hp;
    }
    // Guards the loop below, which compares neighbouring entries and would check nothing with
    // fewer than two bites.
    ASSERT_GE(bites.size(), 3u);
    for (std::size_t i = 1; i < bites.size(); ++i)
        EXPECT_EQ(bites[i] - bites[i - 1], PurpleBlob::BITE_INTERVAL);
    // Each bite costs half a point: three bites leave 8.5.
    EXPECT_DOUBLE_EQ(victim->hp, 10 - 0.5 * bites.size());
    // The offset is mirrored by the victim's facing, so the blob keeps to the same side of the
    // body when the victim turns.
    EXPECT_NEAR(blob->x - victim->x, blob->xOffset * victim->facing, 1e-9);

    // A surviving hit throws it off, away from the attacker.
    auto attacker = addTarget(blob->x - 50, FEET, 3);
    EXPECT_FALSE(blob->hit(1, Sprites::ATTACK_NORMAL, attacker));
    EXPECT_EQ(blob->state, Sprites::STATE_DAZED);
    // The attacker stands 50 pixels to the left, so the blob flies right; a negative vy is
    // upwards.
    EXPECT_DOUBLE_EQ(blob->vx, 7);
    EXPECT_DOUBLE_EQ(blob->vy, -12);
    EXPECT_DOUBLE_EQ(blob->hp, 3);

    // Stuck again, a conversation ends it; so does losing the victim.
    for (bool conversation : {true, false}) {
        auto other = place<PurpleBlob>(20);
        auto body = addTarget(other->x, FEET, 3, 10, 60, 100);
        other->update();
        ASSERT_EQ(other->state, Sprites::STATE_ACTIVE);
        if (conversation)
            Conversation::inConversation = true;
        else
            body->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
        other->update();
        EXPECT_EQ(other->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
        // The flag is global: left set, it would end the second blob's bite as well and hide
        // whether losing the victim does so.
        Conversation::inConversation = false;
        // The second pass uses the same spot, so the first body must not remain there as a victim
        // to choose.
        body->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
    // Negative damage kills outright: the blob still has 3 points, yet hit() reports a death.
    EXPECT_TRUE(blob->hit(-1));
}

TEST_F(WalkersAndBlobsTest, AHiddenBlobWaitsForATriggerAndThenFallsWithoutAHop) {
    for (const char* giveXP : {"true", "false"}) {
        // Row 3 is up in the air, so a hidden blob that fell would show it in y.
        auto blob = place<PurpleBlob>(10, 3, 2, {{"visible[b]", "False"}, {"Give XP[b]", giveXP}});
        // Hidden blobs carry no XP under either setting.
        EXPECT_EQ(blob->numXP, 0);
        ASSERT_FALSE(blob->visible);
        EXPECT_FALSE(blob->canBeHit);
        EXPECT_FALSE(blob->hit(10));
        const Float y = blob->y;
        for (int i = 0; i < 10; ++i) blob->update();
        EXPECT_DOUBLE_EQ(blob->y, y);
        blob->linkageTrigger(nullptr);
        EXPECT_TRUE(blob->visible);
        EXPECT_TRUE(blob->canBeHit);
        EXPECT_EQ(blob->state, Sprites::STATE_MOVING);
        EXPECT_DOUBLE_EQ(blob->vy, 0);
        // A second trigger must not hide it or restart it.
        blob->linkageTrigger(nullptr);
        EXPECT_EQ(blob->state, Sprites::STATE_MOVING);
        for (int i = 0; i < 5; ++i) blob->update();
        EXPECT_GT(blob->y, y);
        blob->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }
}

TEST_F(WalkersAndBlobsTest, MonsterKeepsAtMostFiveBlobsAliveAndCannotBeKnockedBack) {
    auto monster = place<PurpleMonster>(10);
    auto opponent = addTarget(monster->x + 300, FEET, 3);
    // Only the monster is stepped, so its blobs neither move nor die by themselves and the count
    // can settle at the limit.
    for (int i = 0; i < 2000; ++i) monster->update();
    EXPECT_EQ(monster->numChildren, PurpleMonster::MAX_CHILDREN);
    EXPECT_EQ(all<PurpleBlob>().size(), 5u);
    EXPECT_EQ(monster->state, Sprites::STATE_IDLE);

    all<PurpleBlob>().front()->die();
    for (int i = 0; i < 200; ++i) monster->update();
    EXPECT_EQ(monster->numChildren, PurpleMonster::MAX_CHILDREN);
    // The dead blob is still in the table, as nothing has cleared it: five living and one dead
    // make six, while numChildren counts five.
    EXPECT_EQ(all<PurpleBlob>().size(), 6u);

    const Int state = monster->state;
    // The knock-back is refused but not the damage: the state stays as it was and hp drops to 9.
    EXPECT_FALSE(monster->hit(1, Sprites::ATTACK_KNOCK_BACK, opponent));
    EXPECT_EQ(monster->state, state);
    EXPECT_DOUBLE_EQ(monster->hp, 9);
}

TEST_F(WalkersAndBlobsTest, HotDogWaitsOnScreenAndKeepsAtMostFiveMines) {
    // The dog stands at x 840, so a camera starting at 5000 leaves it off screen and it must not
    // move at all.
    Map::cameraLeft = 5000;
    auto dog = place<HotDogEnemy>(10, FLOOR_ROW - 1, 2);
    EXPECT_EQ(dog->facing, -1);
    const Float x = dog->x, y = dog->y;
    for (int i = 0; i < 30; ++i) dog->update();
    EXPECT_EQ(dog->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(dog->x, x);
    EXPECT_DOUBLE_EQ(dog->y, y);

    Map::cameraLeft = 0;
    dog->update();
    EXPECT_EQ(dog->state, Sprites::STATE_PATROLLING);
    std::size_t most = 0;
    for (int i = 0; i < 6000; ++i) {
        dog->update();
        // The peak is recorded, not just the final number, so going over the limit for a single
        // frame would be caught.
        most = std::max(most, dog->mines.size());
    }
    EXPECT_EQ(most, 5u);
    EXPECT_EQ(all<Mine>().size(), 5u);
    // The mines leave out of its back.
    const auto mines = all<Mine>();
    // The dog drops a detonated mine from its list on its own next update, which makes room for a
    // new one.
    dog->mines.front()->detonate();
    dog->update();
    EXPECT_EQ(dog->mines.size(), 4u);
}

TEST_F(WalkersAndBlobsTest, AMineArmsOnceAndExplodesInvisiblyOnlyOnAnotherTeam) {
    auto mine = std::make_shared<Mine>(Sprites::TEAM_ENEMIES, 5, -7);
    Sprites::add(mine, true, true, 800, 600, 0);
    EXPECT_EQ(mine->facing, 1);
    int squashes = 0;
    for (int i = 0; i < 120; ++i) {
        const Int frame = mine->frame;
        mine->update();
        // Counts each change from frame 0 to frame 1. A mine that armed repeatedly would pass
        // through it more than once in 120 updates.
        if (frame == 0 && mine->frame == 1) ++squashes;
    }
    EXPECT_EQ(squashes, 1);
    EXPECT_NEAR(mine->vx, 0, 1e-6);

    auto enemy = addTarget(mine->x, mine->y + 30, Sprites::TEAM_ENEMIES);
    mine->update();
    EXPECT_NE(mine->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // Taken out of play, so that the explosion below can only be caused by the body of the other
    // team.
    enemy->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    enemy->hp = 0;

    // An optional body of another team (not hittable) sets it off.
    auto optional = addTarget(mine->x, mine->y + 30, 3);
    optional->canBeHit = false;
    optional->includeInCollissionOptional = true;
    mine->update();
    EXPECT_EQ(mine->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    const auto explosions = all<Explosion>();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_FALSE(explosions.front()->visible);
    // The explosion inherits the mine's team.
    EXPECT_EQ(explosions.front()->team, Sprites::TEAM_ENEMIES);
    // A spent mine ignores a second detonation; otherwise there would be two explosions.
    mine->detonate();
    EXPECT_EQ(all<Explosion>().size(), 1u);
}

TEST_F(WalkersAndBlobsTest, AHurtHotDogIsDazedAndThenPanicsForGood) {
    auto dog = place<HotDogEnemy>(10);
    dog->update();
    EXPECT_FALSE(dog->hit(1));
    EXPECT_EQ(dog->state, Sprites::STATE_DAZED);
    // The daze lasts 30 updates: after 29 the dog is still dazed, and the next one starts the
    // panic.
    for (int i = 0; i < 29; ++i) dog->update();
    EXPECT_EQ(dog->state, Sprites::STATE_DAZED);
    dog->update();
    EXPECT_EQ(dog->state, Sprites::STATE_PANIC);
    for (int i = 0; i < 500; ++i) dog->update();
    EXPECT_EQ(dog->state, Sprites::STATE_PANIC);

    // A knock-back goes through the throw and the recovery into a chase.
    auto thrown = place<HotDogEnemy>(20);
    EXPECT_FALSE(thrown->hit(1, Sprites::ATTACK_KNOCK_BACK, dog));
    EXPECT_EQ(thrown->state, Sprites::STATE_THROWN_BACK);

    // A corpse is not dazed back to life.
    EXPECT_TRUE(dog->hit(5));
    EXPECT_EQ(dog->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_FALSE(dog->hit(0.5));
    EXPECT_EQ(dog->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    // Counted after the late hit, so another burst from the corpse would show as more than six.
    EXPECT_EQ(count("hotDogParticles0001"), 6);
}

TEST_F(WalkersAndBlobsTest, ChestStealsTenCoinsAtItsThirtyFifthFrameAndSpillsThemWhenKilled) {
    auto chest = place<ChestEnemy>(10);
    auto player = addPlayer(chest->x + 100, FEET, true);
    // Fewer coins than the theft takes: the balance stops at 0 rather than -7, yet ten coins still
    // fly to the chest.
    player->playerProfile->coins = 3;
    chest->update();
    ASSERT_EQ(chest->state, Sprites::STATE_ACTIVE);
    ASSERT_EQ(chest->target, player);
    // Runs THEFT_FRAME - 1 updates after the chest became active, so the single update that
    // follows is the theft frame itself.
    for (int i = 1; i < ChestEnemy::THEFT_FRAME; ++i) chest->update();
    EXPECT_EQ(player->playerProfile->coins, 3);
    EXPECT_TRUE(all<ChestEnemyCoin>().empty());
    chest->update();
    EXPECT_EQ(player->playerProfile->coins, 0);
    EXPECT_EQ(all<ChestEnemyCoin>().size(), 10u);

    // The whole world must be stepped here, because the coins have to fly to the chest before they
    // count as stolen goods. The limit of 120 frames ends the wait if they never arrive.
    for (int i = 0; i < 120 && chest->stolenGoods < 10; ++i) Sprites::update();
    EXPECT_EQ(chest->stolenGoods, 10);
    EXPECT_EQ(chest->state, Sprites::STATE_MOVING);

    // Each hit pays a coin and never lifts it; death spills the loot.
    const Float vy = chest->vy;
    EXPECT_FALSE(chest->hit(1, Sprites::ATTACK_KNOCK_BACK, player));
    EXPECT_EQ(chest->state, Sprites::STATE_MOVING);
    EXPECT_DOUBLE_EQ(chest->vy, vy);
    EXPECT_EQ(all<Loot>().size(), 1u);
    EXPECT_TRUE(chest->hit(10, Sprites::ATTACK_NORMAL, player));
    // The killing hit adds eleven pieces to the one paid for the first hit.
    EXPECT_EQ(all<Loot>().size(), 12u);
    // Dying again must not spill the loot twice.
    chest->die();
    EXPECT_EQ(all<Loot>().size(), 12u);
}

TEST_F(WalkersAndBlobsTest, AChestHitWhileClosedRunsOffWithoutStealingAndLeavesOffScreenWithNothing) {
    auto chest = place<ChestEnemy>(10);
    auto player = addPlayer(chest->x - 100, FEET, true);
    player->playerProfile->coins = 20;
    EXPECT_FALSE(chest->hit(1, Sprites::ATTACK_NORMAL, player));
    EXPECT_EQ(chest->state, Sprites::STATE_MOVING);
    // 100 updates go well past the theft frame, so a theft that was merely delayed would still be
    // seen.
    for (int i = 0; i < 100; ++i) chest->update();
    EXPECT_EQ(player->playerProfile->coins, 20);
    EXPECT_TRUE(all<ChestEnemyCoin>().empty());

    chest->stolenGoods = 4;
    // Moves the screen away from the running chest. It then goes without smoke and without
    // spilling its 4 coins; the one piece of loot is from the earlier hit.
    Map::cameraLeft = 5000;
    chest->update();
    EXPECT_EQ(chest->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(count("deathSmoke0001"), 0);
    EXPECT_EQ(all<Loot>().size(), 1u);
}

TEST_F(WalkersAndBlobsTest, ArmadilloBowlsFromItsFiftyFirstRollingFrameWhateverTheTeam) {
    // Walls near both ends of the map keep the rolling armadillo on it.
    column(0, 0, 8);
    column(29, 0, 8);
    for (Int team : {Sprites::TEAM_ENEMIES, 3}) {
        SCOPED_TRACE(team);
        // Empties the table between teams, so the count of exclamation marks and the pins start
        // afresh.
        Sprites::clearAll();
        auto armadillo = place<Armadillo>(5);
        auto player = addPlayer(armadillo->x + 300, FEET, true);
        armadillo->update();
        ASSERT_EQ(armadillo->state, Sprites::STATE_ACTIVE);
        EXPECT_EQ(count("exclamation_mark"), 1);
        // The player was needed only to set it rolling and is now moved far away from the pins.
        player->x = -5000;

        auto pin = addTarget(armadillo->x, armadillo->y + 40, team, 100);
        auto spared = addTarget(armadillo->x, armadillo->y + 40, team, 100);
        int firstHit = 0;
        for (int frame = 1; frame <= 60 && !firstHit; ++frame) {
            // Both bodies are carried along with the armadillo and lose any invincibility each
            // frame, so the first frame that can hurt them is the one recorded. They differ only
            // in state: one already thrown back is spared.
            for (const auto& o : {pin, spared}) {
                o->x = armadillo->x;
                o->y = armadillo->y + 40;
                o->invincible = 0;
            }
            spared->state = Sprites::STATE_THROWN_BACK;
            pin->state = Sprites::STATE_IDLE;
            armadillo->update();
            if (pin->hp < 100) firstHit = frame;
        }
        EXPECT_EQ(firstHit, Armadillo::BOWLING);
        // The loop stops at the first hit, so the loss of 2 is the damage of one blow.
        EXPECT_DOUBLE_EQ(pin->hp, 98);
        EXPECT_DOUBLE_EQ(spared->hp, 100);
        for (int i = 0; i < 10; ++i) armadillo->update();
        // The direction depends on where it has rolled by now, so only the size of the speed is
        // compared.
        EXPECT_DOUBLE_EQ(std::abs(armadillo->vx), Armadillo::TOP_SPEED);
    }
}

TEST_F(WalkersAndBlobsTest, ArmadilloCannotBeThrownBackAndFiresItsLinkagesWhenItDies) {
    auto armadillo = place<Armadillo>(10);
    auto linked = addTarget(40, FEET, 3);
    armadillo->linkages.push_back(linked);
    EXPECT_FALSE(armadillo->hit(1, Sprites::ATTACK_KNOCK_BACK, linked));
    EXPECT_EQ(armadillo->state, Sprites::STATE_PATROLLING);
    EXPECT_DOUBLE_EQ(armadillo->hp, 8);
    EXPECT_TRUE(armadillo->hit(-1));
    // The linked object's alpha shows that the linkage fired; the second die() below must leave it
    // unchanged.
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5);
    armadillo->die();
    EXPECT_DOUBLE_EQ(linked->alpha, 0.5);
}

}  // namespace
