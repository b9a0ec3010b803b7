/*
 * Runs Impact::update() by hand and checks whom an impact strikes, in what order, and what it
 * leaves on each target. Tests put targets in the shared Sprites table, add an impact over or away
 * from them, and then read hp, state, poison and fire along with the callbacks gathered in one
 * Outcomes record. The scan follows slot order, so the order in which objects are added is part of
 * each setup. Outcomes pile up during a test, so loops over cases reset both the table and the
 * record.
 */
#include "WorldTestSupport.h"
#include "levelobjects/RemoteControl.h"
#include "world/Impact.h"

namespace {

// Records the outcome callbacks of an impact.
struct Outcomes {
    // A target that dies is listed in kills and not in hits. Both lists keep the order in which
    // the scan reached the targets.
    std::vector<std::shared_ptr<GameObject>> hits, kills;
    int misses = 0;
};

class ImpactTest : public WorldTest {
protected:
    Outcomes outcomes;
    // The attacker lent to the impacts. The fixture holds its own reference, so it can still be
    // inspected after an impact has dropped its origin.
    std::shared_ptr<GameObject> origin;

    void SetUp() override {
        WorldTest::SetUp();
        origin = std::make_shared<GameObject>();
        origin->team = 3;
    }

    // Takes params by value and overwrites the origin and all three callbacks, so a callback set
    // by the caller in params is lost. A test that needs its own hit callback assigns it to the
    // returned impact before update(). The impact joins the table here, so targets added earlier
    // and later sit on either side of it.
    std::shared_ptr<Impact> impact(Impact::Params params, Float x = 500, Float y = 420, bool important = true) {
        params.origin = origin;
        params.hitCallBack = [this](const std::shared_ptr<GameObject>& t) { outcomes.hits.push_back(t); };
        params.killCallBack = [this](const std::shared_ptr<GameObject>& t) { outcomes.kills.push_back(t); };
        params.missCallBack = [this] { ++outcomes.misses; };
        auto i = std::make_shared<Impact>(params);
        Sprites::add(i, important, false, x, y, 0);
        return i;
    }
};

// Power 2 takes hp from 10 to 8. The third target overlaps too, but shares team 3 and is passed
// over. One update is enough to finish an impact that was given no timer.
TEST_F(ImpactTest, ContinuousHitsEveryOverlappingObjectOnce) {
    auto a = addTarget(480, 400);
    auto b = addTarget(520, 400);
    auto friendly = addTarget(500, 400, 3);
    auto hit = impact({.team = 3, .power = 2, .width = 100, .height = 100});
    hit->update();
    EXPECT_EQ(outcomes.hits, (std::vector<std::shared_ptr<GameObject>>{a, b}));
    EXPECT_EQ(a->hp, 8);
    EXPECT_EQ(friendly->hp, 10);
    EXPECT_EQ(outcomes.misses, 0);
    EXPECT_EQ(hit->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
}

// The first target added stands to the right of the second, so the result shows that slot order
// decides, not position from left to right. With continuous off, the scan ends at the first hit.
TEST_F(ImpactTest, FirstOnlyHitsTheLowestSlot) {
    auto a = addTarget(520, 400);
    auto b = addTarget(480, 400);
    impact({.team = 3, .power = 2, .width = 100, .height = 100, .continuous = false})->update();
    EXPECT_EQ(outcomes.hits, (std::vector<std::shared_ptr<GameObject>>{a}));
    EXPECT_EQ(b->hp, 10);
}

TEST_F(ImpactTest, AnImpactMovedByAHitTestsTheLaterObjectsWhereItNowIs) {
    for (const auto& c : MOVED_BY_HIT_CASES) {
        SCOPED_TRACE(c.movedTo);
        // Without a fresh table the targets of the previous case would still be standing there to
        // be hit.
        Sprites::start();
        outcomes = {};
        auto first = addTarget(480, 400);
        auto second = addTarget(c.secondX, 400);
        auto hit = impact({.team = 3, .power = 2, .width = 100, .height = 100});
        // The callback is stored in the impact itself. Capturing the shared_ptr would make the
        // impact own itself and never be freed, so a raw pointer is used.
        Impact* moving = hit.get();
        hit->hitCallBack = [this, moving, &c](const std::shared_ptr<GameObject>& t) {
            outcomes.hits.push_back(t);
            moving->x = c.movedTo;
        };
        hit->update();
        EXPECT_EQ(outcomes.hits.front(), first);
        EXPECT_EQ(second->hp < 10, c.secondHit);
    }
}

// The scan reads each later slot as it reaches it: what the first hit does
// to the objects after it (or to their slots) decides whether they are hit.
TEST_F(ImpactTest, AHitThatChangesTheLaterSlotsIsSeenByTheRestOfTheScan) {
    enum class Change { None, LaterMadeUnhittable, LaterMadeHittable, LaterCleared, HittableAddedLater };
    struct Case {
        Change change;
        bool laterHit;
    } cases[] = {
        {Change::None, true},
        {Change::LaterMadeUnhittable, false},
        {Change::LaterMadeHittable, true},
        {Change::LaterCleared, false},
        {Change::HittableAddedLater, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        Sprites::start();
        outcomes = {};
        auto first = addTarget(480, 400);
        auto hit = impact({.team = 3, .power = 2, .width = 100, .height = 100});
        // In a later slot than the impact, over it.
        auto later = c.change == Change::HittableAddedLater ? nullptr : addTarget(520, 400);
        // Only LaterMadeHittable starts with the target closed to hits, so a second hit in that
        // case can come only from the change made during the scan.
        if (later) later->canBeHit = c.change != Change::LaterMadeHittable;
        hit->hitCallBack = [&](const std::shared_ptr<GameObject>& t) {
            outcomes.hits.push_back(t);
            // The change belongs to the first hit alone. Without this return, HittableAddedLater
            // would add yet another target when the added one is hit.
            if (t != first) return;
            switch (c.change) {
                case Change::LaterMadeUnhittable: later->canBeHit = false; break;
                case Change::LaterMadeHittable: later->canBeHit = true; break;
                // The local shared_ptr keeps the cleared object alive, so its hp can still be read
                // after the update.
                case Change::LaterCleared: Sprites::clear(later->index); break;
                case Change::HittableAddedLater: later = addTarget(520, 400); break;
                default: break;
            }
        };
        hit->update();
        // Stops the case before front() is called on an empty list, and before later is read while
        // still null: in HittableAddedLater only the callback sets it.
        ASSERT_FALSE(outcomes.hits.empty());
        EXPECT_EQ(outcomes.hits.front(), first);
        EXPECT_EQ(outcomes.hits.size(), c.laterHit ? 2u : 1u);
        EXPECT_EQ(later->hp < 10, c.laterHit);
    }
}

// The same target is struck once per update: three updates at power 1 take hp from 10 to 7, and
// the third uses up the timer. Misses are likewise counted per update, giving 3. A timer of -1
// does not count down, so that impact is still in state 0 after five updates.
TEST_F(ImpactTest, LongLivedImpactHitsAgainAndMissesEveryUpdate) {
    auto a = addTarget(500, 400);
    auto lasting = impact({.team = 3, .power = 1, .width = 100, .height = 100, .timer = 3});
    for (int i = 0; i < 3; ++i) lasting->update();
    EXPECT_EQ(a->hp, 7);
    EXPECT_EQ(lasting->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);

    auto missing = impact({.team = 3, .power = 1, .width = 10, .height = 10, .timer = 3}, 100, 100);
    for (int i = 0; i < 3; ++i) missing->update();
    EXPECT_EQ(outcomes.misses, 3);

    auto forever = impact({.team = 3, .power = 0, .width = 10, .height = 10, .timer = -1}, 100, 100);
    for (int i = 0; i < 5; ++i) forever->update();
    EXPECT_EQ(forever->state, 0);
    EXPECT_EQ(forever->timer, -1);
}

// Invincibility blocks damage and fire but not poison, and the hit callback still runs.
TEST_F(ImpactTest, InvincibleTargetCountsAsHitButTakesNoDamageOrFire) {
    auto a = addTarget(500, 400);
    a->invincible = 10;
    a->poison = 0;
    impact({.team = 3, .power = 5, .width = 100, .height = 100, .posionDamage = 120, .fireDamage = 60})->update();
    EXPECT_EQ(outcomes.hits.size(), 1u);
    EXPECT_EQ(a->hp, 10);
    EXPECT_EQ(a->poison, 120);
    EXPECT_EQ(a->onFire, 0);
}

// Power 1 leaves the target alive with hp 9, which is what lets the fire and the panic take hold.
TEST_F(ImpactTest, FireAndPanicForLivingTargets) {
    auto a = addTarget(500, 400);
    a->canPanic = true;
    a->poison = 99;
    impact({.team = 3, .power = 1, .width = 100, .height = 100, .fireDamage = 60})->update();
    EXPECT_EQ(a->onFire, 60);
    EXPECT_EQ(a->state, Sprites::STATE_PANIC);
    EXPECT_EQ(a->poison, 0);  // an impact without poison resets it
}

// Power 5 against hp 1 kills, so the kill callback replaces the hit callback. Poison is written
// even on a kill, while fire is left for survivors.
TEST_F(ImpactTest, KilledTargetGetsPoisonButNoFire) {
    auto a = addTarget(500, 400, Sprites::TEAM_ENEMIES, 1);
    impact({.team = 3, .power = 5, .width = 100, .height = 100, .posionDamage = 30, .fireDamage = 60})->update();
    EXPECT_EQ(outcomes.kills, (std::vector<std::shared_ptr<GameObject>>{a}));
    EXPECT_TRUE(outcomes.hits.empty());
    EXPECT_EQ(a->poison, 30);
    EXPECT_EQ(a->onFire, 0);
}

// Nothing runs between the two updates, so the second impact meets the target just as the first
// kill left it. The kill must not be reported again.
TEST_F(ImpactTest, TwoImpactsInOneFrameKillOnce) {
    auto a = addTarget(500, 400, Sprites::TEAM_ENEMIES, 1);
    impact({.team = 3, .power = 5, .width = 100, .height = 100})->update();
    impact({.team = 3, .power = 5, .width = 100, .height = 100})->update();
    EXPECT_EQ(outcomes.kills.size(), 1u);
}

// Only the impact's own team is spared: the enemy and the team 3 object both drop to 9, while the
// one on TEAM_KILL_ALL keeps 10.
TEST_F(ImpactTest, KillAllTeamHitsEveryOtherTeam) {
    auto enemy = addTarget(480, 400);
    auto player = addTarget(520, 400, 3);
    auto same = addTarget(500, 400, Sprites::TEAM_KILL_ALL);
    impact({.team = Sprites::TEAM_KILL_ALL, .power = 1, .width = 100, .height = 100})->update();
    EXPECT_EQ(enemy->hp, 9);
    EXPECT_EQ(player->hp, 9);
    EXPECT_EQ(same->hp, 10);
}

// A skipped reflector counts as nothing found, so the update reports a miss. The second impact
// does not ask for the check and takes hp to 9.
TEST_F(ImpactTest, ReflectingObjectsAreSkippedWhenAsked) {
    auto shield = addTarget(500, 400);
    shield->reflectBombs = true;
    impact({.team = 3, .power = 1, .width = 100, .height = 100, .checkForReflectExplosion = true})->update();
    EXPECT_EQ(shield->hp, 10);
    EXPECT_EQ(outcomes.misses, 1);
    impact({.team = 3, .power = 1, .width = 100, .height = 100})->update();
    EXPECT_EQ(shield->hp, 9);
}

// The remote shares the impact's team and is still dazed. Dazing is not a hit, so the same update
// also reports a miss.
TEST_F(ImpactTest, RemoteControlledObjectsAreDazedWhateverTheirTeam) {
    auto remote = std::make_shared<RemoteControl>();
    remote->team = 3;
    remote->width = 40;
    remote->height = 40;
    Sprites::add(remote, true, false, 500, 400, 0);
    RemoteControl::remotecontrols.push_back(remote);
    impact({.team = 3, .power = 1, .width = 100, .height = 100})->update();
    EXPECT_EQ(remote->state, Sprites::STATE_DAZED);
    EXPECT_EQ(outcomes.misses, 1);
}

// The table is full and the impact was added as not important: the first
// particle of the hit takes the impact's slot, and the impact's clear drops
// its origin while the hit still runs.
TEST_F(ImpactTest, AnImpactEvictedByItsOwnHitStillLendsItsAttacker) {
    origin->canBeHit = true;
    origin->x = 540;
    origin->y = 300;
    auto target = addTarget(500, 400);
    target->canBeUpThrusted = true;
    target->state = Sprites::STATE_THROWN_BACK;
    auto hit = impact({.team = 3, .power = 1, .attackType = Sprites::ATTACK_UP_THRUST, .width = 100, .height = 100},
                      500, 420, false);
    // Remembered before the update, because the impact is expected to lose this slot while it
    // runs.
    const Int slot = hit->index;
    EXPECT_FALSE(hit->important);
    while (Sprites::getEmptySlot(false) != -1) Sprites::add(std::make_shared<GameObject>());

    hit->update();
    EXPECT_NE(Sprites::sprite[static_cast<std::size_t>(slot)], hit);
    // The origin is gone from the impact, yet the attacker ends up jumping below, so update() has
    // to hold its own reference to it for the length of the hit.
    EXPECT_EQ(hit->origin, nullptr);
    EXPECT_EQ(target->hp, 9);
    // Slammed down from the air, and the attacker sent on with its jump.
    EXPECT_DOUBLE_EQ(target->vy, 12);
    EXPECT_EQ(origin->state, Sprites::STATE_JUMPING);
}

// Clears the impact that hit it from inside the callback.
TEST_F(ImpactTest, ACallbackMayClearTheImpact) {
    // Two targets, so the scan still has an object ahead of it when the first callback clears the
    // impact.
    addTarget(480, 400);
    addTarget(520, 400);
    // The index is known only after the impact is added, while the callback is copied into it
    // before that. The shared Int lets the number be filled in later, and it holds no reference
    // that would keep the impact alive.
    auto slot = std::make_shared<Int>(-1);
    Impact::Params params{.origin = origin, .team = 3, .power = 1, .width = 100, .height = 100};
    params.hitCallBack = [slot](const std::shared_ptr<GameObject>&) { Sprites::clear(*slot); };
    auto hit = std::make_shared<Impact>(params);
    Sprites::add(hit, true, false, 500, 420, 0);
    *slot = hit->index;
    std::weak_ptr<Impact> watch = hit;
    // Stands for a caller that holds the impact during its update. Once the callback has cleared
    // the slot this is the last owner, so releasing it must free the impact.
    auto running = hit;
    hit.reset();
    running->update();
    running.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
