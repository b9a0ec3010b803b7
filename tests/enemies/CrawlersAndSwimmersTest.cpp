/*
 * Drives ground and water creatures update by update on a small grid and compares their positions,
 * speeds and states, and their victims' health, with worked-out numbers. A typical test carves
 * tiles, places a creature, adds a target or player and then updates the creature alone, so the
 * rest of the world stands still unless the test or a hit moves it. Tests that run several cases
 * empty the object table in between, because the counting helpers search that shared table and
 * leftover bodies could be touched. The last test calls the touch scan directly, without a
 * creature.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/CreatureRules.h"
#include "enemies/FishTail.h"
#include "enemies/FishTailRed.h"
#include "enemies/PatrolFly.h"
#include "enemies/PatrollingFish.h"
#include "enemies/PatrollingFishRed.h"
#include "enemies/Pouncer.h"
#include "enemies/PufferFish.h"
#include "enemies/WallCrab.h"
#include "world/Utils.h"

namespace {

class CrawlersAndSwimmersTest : public EnemyFixture {
protected:
    // An object placed as the level placer does, at the bottom centre of
    // cell (column, row), then started.
    template <class T>
    static std::shared_ptr<T> place(Int column, Int row, Int flag = 2) {
        // The order matters: position first, then the cell's flag, then start, so that start can
        // read both. Cell (5, 8) gives x 440 and y 720, the top edge of the floor row.
        auto o = std::make_shared<T>();
        Sprites::add(o, true, false, column * 80.0 + 40, (row + 1) * 80.0, 0);
        Map::updateCell(Map::getCell(column, row), 2, flag);
        o->start();
        return o;
    }
    static int countPrefix(const std::string& prefix) {
        int n = 0;
        for (const auto& o : Sprites::sprite)
            if (o && o->fileName.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

TEST_F(CrawlersAndSwimmersTest, PatrolFlyTurnsOnlyOnTheGroundAndBurstsIntoEightPieces) {
    // A platform from column 3 to 7 over a pit.
    floor(FLOOR_ROW, 0, 29, 0);
    // With the fixture's floor emptied first, solid ground runs only from x 240 to 640; the bounds
    // below are those edges.
    floor(FLOOR_ROW, 3, 7);
    auto fly = place<PatrolFly>(5, FLOOR_ROW - 1);
    Float lowest = fly->x, highest = fly->x;
    int turns = 0;
    Int lastFacing = fly->facing;
    for (int i = 0; i < 600; ++i) {
        fly->update();
        lowest = std::min<Float>(lowest, fly->x);
        highest = std::max<Float>(highest, fly->x);
        if (fly->facing != lastFacing) ++turns;
        lastFacing = fly->facing;
    }
    // Two turns rule out a fly that turns at one edge and then walks off the other.
    EXPECT_GE(turns, 2);
    EXPECT_GE(lowest, 3 * 80.0);
    EXPECT_LE(highest, 8 * 80.0);
    EXPECT_NEAR(fly->y, FEET + 1, 2);

    // Dropped from a height it falls without turning at a wall it meets.
    auto faller = place<PatrolFly>(20, 2);
    // Row 9 is empty under column 20, so the fly is still in the air beside this wall for all 20
    // updates.
    column(21, 0, 8);
    const Int facing = faller->facing;
    for (int i = 0; i < 20; ++i) faller->update();
    EXPECT_EQ(faller->facing, facing);

    // A hit returns true only when it kills: 1 hp less 0.5 survives, the next hit of 1 does not.
    EXPECT_FALSE(fly->hit(0.5));
    EXPECT_DOUBLE_EQ(fly->hp, 0.5);
    EXPECT_TRUE(fly->hit(1));
    EXPECT_EQ(countPrefix("deathFly_part"), 8);
    // Dying after the fatal hit must not burst again, so the count stays at 8 instead of 16.
    fly->die();
    EXPECT_EQ(countPrefix("deathFly_part"), 8);
}

TEST_F(CrawlersAndSwimmersTest, WallCrabClingsToTheFirstSolidFaceAndKnocksVictimsByIt) {
    struct Case {
        const char* name;
        bool above, below, left, right;
        const char* speed;
        Float rotation, vx, vy, dx, dy;
        Int direction;
        Float victimOffset;  // victim placed this far beside the crab
        Float victimVx;      // the knock-back it gets
    };
    // The crab is added at the bottom of cell (10, 5), at y 480. Less 1 and half a cell that is
    // 439, and dx and dy count from there: on a ceiling it ends at 439 - 20 = 419.
    const Float baseX = 10 * 80 + 40, baseY = 6 * 80 - 1 - 40;
    // The Speed property is halved: 3 becomes 1.5 and 4 becomes 2. In the corridor the ceiling
    // wins over the floor.
    const Case cases[] = {
        {"corridor", true, true, false, false, "3", Utils::DEGREES_180, 1.5, 0, 0, -20, 0, 10, 6},
        {"ceiling", true, false, false, false, "3", Utils::DEGREES_180, 1.5, 0, 0, -20, 0, -10, -6},
        {"floor", false, true, false, false, "4", WallCrab::FLOOR, 2, 0, 0, 25, 0, 10, 6},
        {"left wall", false, false, true, false, "3", Utils::DEGREES_90, 0, 1.5, -25, 0, 1, -10, 6},
        {"right wall", false, false, false, true, "3", Utils::DEGREES_270, 0, 1.5, 20, 0, -1, 10, -6},
        {"nothing", false, false, false, false, "3", WallCrab::FLOOR, 0, 0, 0, 0, 0, 10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::clearAll();
        Map::init(30, 12);
        setTile(10, 4, c.above ? 1 : 0);
        setTile(10, 6, c.below ? 1 : 0);
        setTile(9, 5, c.left ? 1 : 0);
        setTile(11, 5, c.right ? 1 : 0);
        auto crab = std::make_shared<WallCrab>();
        Sprites::add(crab, true, false, baseX, 6 * 80.0, 0);
        (*crab->properties)["Speed"] = c.speed;
        crab->start();
        EXPECT_EQ(crab->rotation, c.rotation);
        EXPECT_DOUBLE_EQ(crab->vx, c.vx);
        EXPECT_DOUBLE_EQ(crab->vy, c.vy);
        EXPECT_DOUBLE_EQ(crab->x, baseX + c.dx);
        EXPECT_DOUBLE_EQ(crab->y, baseY + c.dy);
        EXPECT_EQ(crab->direction, c.direction);

        // On a wall the push goes away from the wall, even for a victim on the wall's side: at the
        // left wall one standing 10 to the left still gets +6. In the other cases it goes to the
        // side the victim is on.
        auto victim = addTarget(crab->x + c.victimOffset, crab->y + 15, 3);
        crab->update();
        EXPECT_EQ(victim->state, Sprites::STATE_THROWN_BACK);
        EXPECT_DOUBLE_EQ(victim->vx, c.victimVx);
        EXPECT_DOUBLE_EQ(victim->hp, 9);
    }
}

TEST_F(CrawlersAndSwimmersTest, WallCrabTurnsAtTheEndOfItsFloorAndAtWallsKeepingItsSpeed) {
    floor(FLOOR_ROW, 0, 29, 0);
    floor(FLOOR_ROW, 3, 7);
    column(8, 0, 8);
    auto crab = place<WallCrab>(5, FLOOR_ROW - 1);
    ASSERT_EQ(crab->rotation, WallCrab::FLOOR);
    Float lowest = crab->x, highest = crab->x;
    // From x 440 the crab needs at most 200 + 400 = 600 pixels to reach both ends, and 800 updates
    // at 1.5 cover 1200.
    for (int i = 0; i < 800; ++i) {
        crab->update();
        lowest = std::min<Float>(lowest, crab->x);
        highest = std::max<Float>(highest, crab->x);
        ASSERT_DOUBLE_EQ(std::abs(crab->vx), 1.5);
    }
    // The left end of the floor is at 240; the wall at column 8 stops it at 640.
    EXPECT_GE(lowest, 240 - 1);
    // Below 280 and above 600 means that it got past the centre of the outermost cell on each side
    // before turning.
    EXPECT_LT(lowest, 280);
    EXPECT_LE(highest, 640);
    EXPECT_GT(highest, 600);
}

TEST_F(CrawlersAndSwimmersTest, PufferFishPuffsOnlyWithRoomAndOnlyThePuffedFishHurts) {
    // Open water, with a one-tile channel of rock above and below at column 20.
    for (Int c = 0; c < 30; ++c)
        for (Int r = 0; r < FLOOR_ROW; ++r) setTile(c, r, Map::TILE_WATER);
    auto open = place<PufferFish>(8, 5);
    setTile(20, 4, 1);
    setTile(20, 6, 1);
    auto narrow = place<PufferFish>(20, 5);
    // The open water to either side of the rock would give it room to puff up.
    narrow->facing = 0;  // it stays in its channel
    narrow->yFacing = 0;

    auto swimmer = addTarget(open->x, open->y + 20, 3, 100, 60, 60);
    // The swimmer is put back on the fish and made hurtable again after each update, so full
    // health at the end shows that an idle fish does no damage, not that it missed. Update 180
    // then changes the state.
    for (int i = 0; i < 179; ++i) {
        open->update();
        narrow->update();
        swimmer->x = open->x;
        swimmer->y = open->y + 20;
        swimmer->invincible = 0;
        ASSERT_EQ(open->state, Sprites::STATE_IDLE) << i;
    }
    EXPECT_DOUBLE_EQ(swimmer->hp, 100);
    open->update();
    EXPECT_EQ(open->state, Sprites::STATE_ATTACKING);
    EXPECT_EQ(open->width, 150);
    swimmer->invincible = 0;
    open->update();
    EXPECT_DOUBLE_EQ(swimmer->hp, 94);

    // With the 179 above this makes 579 updates, far past the 180 the open fish needed. The timer
    // runs on below zero while the fish waits for room.
    for (int i = 0; i < 400; ++i) narrow->update();
    EXPECT_EQ(narrow->state, Sprites::STATE_IDLE);
    EXPECT_LT(narrow->timer, 0);

    // Objects that cannot be shoved are never hurt.
    auto anchored = addTarget(open->x, open->y + 20, 3, 100, 60, 60);
    anchored->canBeShoved = false;
    swimmer->x = -1000;
    open->update();
    EXPECT_DOUBLE_EQ(anchored->hp, 100);
}

TEST_F(CrawlersAndSwimmersTest, PouncerSetsOffOnlyForAPlayerLinedUpOnOneAxis) {
    struct Case {
        const char* name;
        Float px, py;
        Float vx, vy;  // 0, 0: it stays put
    };
    const Float x0 = 10 * 80 + 40, y0 = 6 * 80 - 1 - 35;
    // A pounce needs the player near on one axis and far on the other: 60 across and 275 down
    // sends it down, 100 on both does nothing. Exactly 160 sideways is not enough either.
    const Case cases[] = {
        {"right, level", x0 + 400, y0 + 50, 10, 0},
        {"left, level", x0 - 400, y0 + 50, -10, 0},
        {"below", x0 + 60, FEET, 0, 10},
        {"above", x0 + 60, y0 - 200, 0, -10},
        {"diagonal", x0 + 400, FEET, 0, 0},
        {"close on both axes", x0 + 100, y0 + 100, 0, 0},
        {"exactly 160 sideways", x0 + 160, y0 + 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::clearAll();
        auto pouncer = place<Pouncer>(10, 5);
        ASSERT_DOUBLE_EQ(pouncer->y, y0);
        auto player = addPlayer(c.px, c.py, true);
        // The rest has to run out first: 119 updates must leave it idle, and the next five leave
        // room for the one in which it sets off.
        for (int i = 0; i < 119; ++i) pouncer->update();
        EXPECT_EQ(pouncer->state, Sprites::STATE_IDLE);
        for (int i = 0; i < 5; ++i) pouncer->update();
        const bool pounced = c.vx != 0 || c.vy != 0;
        EXPECT_EQ(pouncer->state, pounced ? Sprites::STATE_MOVING : Sprites::STATE_IDLE);
        if (pounced) {
            EXPECT_DOUBLE_EQ(pouncer->vx, c.vx);
            EXPECT_DOUBLE_EQ(pouncer->vy, c.vy);
        }
    }
}

TEST_F(CrawlersAndSwimmersTest, PouncerSlamSnapsToTheTileCentreAndOffScreenOnlyShakes) {
    for (bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen ? "on screen" : "off screen");
        Sprites::clearAll();
        // These globals outlive a case, so they are cleared before the next slam is measured.
        Game::sleep = 0;
        Game::screenShake = 0;
        Game::screenFlashAlpha = 0;
        Map::cameraLeft = onScreen ? 0 : 5000;
        column(15, 0, 8);
        auto pouncer = place<Pouncer>(10, 5);
        auto player = addPlayer(1120, pouncer->y + 50, true);
        // At 10 pixels an update the way from x 840 to 1160 takes about 32 updates, so the limits
        // only stop a pouncer that never arrives. One that never left would also be idle, but the
        // check on x would find it at 840.
        int frames = 0;
        while (pouncer->state == Sprites::STATE_IDLE && frames++ < 200) pouncer->update();
        while (pouncer->state == Sprites::STATE_MOVING && frames++ < 400) pouncer->update();
        ASSERT_EQ(pouncer->state, Sprites::STATE_IDLE);
        // The wall begins at 1200, so the last free cell is column 14 with its centre at 1160. The
        // height snaps too, from 444 to 440.
        EXPECT_DOUBLE_EQ(pouncer->x, 14 * 80 + 40);
        EXPECT_DOUBLE_EQ(pouncer->y, 5 * 80 + 40);
        EXPECT_EQ(pouncer->timer, Pouncer::REST);
        EXPECT_GT(Game::screenShake, 0);
        // The shake comes in both runs, while the pause of 3 and the 12 fragments need the slam to
        // be in view.
        EXPECT_EQ(Game::sleep, onScreen ? 3 : 0);
        EXPECT_EQ(countPrefix("BreakBlockParticle"), onScreen ? 12 : 0);
        Map::cameraLeft = 0;
    }
}

TEST_F(CrawlersAndSwimmersTest, PouncerHurtsEveryTeamAndKeepsItsEyesWithNothingToLookAt) {
    auto pouncer = place<Pouncer>(10, 5);
    pouncer->eyeRotation = 1.25;
    // With nothing to be hit there is no direction to look in, and the angle must keep its value
    // instead of falling back to a default.
    Sprites::spriteCanBeHit.clear();
    pouncer->update();
    EXPECT_DOUBLE_EQ(pouncer->eyeRotation, 1.25);

    auto enemy = addTarget(pouncer->x, pouncer->y + 20, Sprites::TEAM_ENEMIES);
    pouncer->update();
    EXPECT_DOUBLE_EQ(enemy->hp, 5);
    EXPECT_DOUBLE_EQ(enemy->vx, -6);  // resting (vx 0): knocked toward negative x
}

TEST_F(CrawlersAndSwimmersTest, JellyfishTrailSixSegmentsAndOnlyThePlainKindSparesUnshovableBodies) {
    struct Case {
        const char* name;
        bool red;
        bool shovable;
        Float hpAfter;
    };
    const Case cases[] = {
        {"plain, shovable", false, true, 95},
        {"plain, anchored", false, false, 100},
        {"red, shovable", true, true, 95},
        {"red, anchored", true, false, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprites::clearAll();
        std::shared_ptr<PatrollingFish> head =
            c.red ? std::static_pointer_cast<PatrollingFish>(place<PatrollingFishRed>(10, 5))
                  : place<PatrollingFish>(10, 5);
        const auto plain = all<FishTail>();
        const auto red = all<FishTailRed>();
        // The red segment class derives from the plain one, so the dynamic cast in all counts a
        // red chain's six in both lists.
        EXPECT_EQ(plain.size(), 6u);
        EXPECT_EQ(red.size(), c.red ? 6u : 0u);
        for (const auto& segment : plain) EXPECT_DOUBLE_EQ(segment->damage, 2);
        auto body = addTarget(head->x, head->y + 20, 3, 100);
        body->canBeShoved = c.shovable;
        // Only the head is updated, so the loss is its own 5 and not a segment's 2.
        head->update();
        EXPECT_DOUBLE_EQ(body->hp, c.hpAfter);
    }
}

TEST_F(CrawlersAndSwimmersTest, AFullObjectTableEndsATentacleChainEarly) {
    std::vector<std::shared_ptr<GameObject>> filler;
    // Fills the table until four slots are free. The head takes one, which leaves three for a
    // chain that otherwise has six.
    while (true) {
        Int free = 0;
        for (const auto& o : Sprites::sprite)
            if (!o) ++free;
        if (free <= 4) break;
        auto o = std::make_shared<GameObject>();
        Sprites::add(o, true, false, 0, 0, 0);
    }
    auto head = place<PatrollingFish>(10, 5);
    EXPECT_EQ(all<FishTail>().size(), 3u);
    for (int i = 0; i < 5; ++i) Sprites::update();
}

TEST_F(CrawlersAndSwimmersTest, RedJellyfishGivesUpLaterAfterALongPatrol) {
    for (int patrol : {0, 100}) {
        SCOPED_TRACE(patrol);
        Sprites::clearAll();
        setTile(25, 5, 1);
        auto fish = place<PatrollingFishRed>(10, 5);
        auto player = addPlayer(1400, 470, true);
        // Out of the water the player is ignored, which lets the patrol run its full length.
        // Nothing updates the player here, so the flag stays as set.
        player->inWater = false;
        for (int i = 0; i < patrol; ++i) fish->update();
        EXPECT_EQ(fish->state, Sprites::STATE_IDLE);
        player->inWater = true;
        fish->update();
        ASSERT_EQ(fish->state, Sprites::STATE_MOVING);
        EXPECT_EQ(fish->target, player);
        // The player hides inside the rock.
        player->x = 25 * 80 + 40;
        // Each update spent patrolling adds one to the chase: 47 without a patrol, 147 after 100.
        const int giveUp = patrol + 47;
        for (int i = 1; i < giveUp; ++i) {
            fish->update();
            ASSERT_EQ(fish->state, Sprites::STATE_MOVING) << i;
        }
        fish->update();
        EXPECT_EQ(fish->state, Sprites::STATE_IDLE);
        EXPECT_EQ(fish->timer, PatrollingFishRed::PAUSE);
        EXPECT_EQ(fish->target, nullptr);
    }
}

TEST_F(CrawlersAndSwimmersTest, RedJellyfishChasingIntoAWallStopsAndTurns) {
    column(13, 0, 8);
    auto fish = place<PatrollingFishRed>(12, 5);
    auto player = addPlayer(12 * 80 + 60, 300, true);
    player->inWater = true;
    fish->update();
    ASSERT_EQ(fish->state, Sprites::STATE_MOVING);
    const Int dir = fish->dir;
    player->x = 13 * 80 + 40;  // inside the wall: the fish swims into it
    player->y = 470;
    int frames = 0;
    while (fish->state == Sprites::STATE_MOVING && frames++ < 100) fish->update();
    EXPECT_EQ(fish->state, Sprites::STATE_IDLE);
    // Giving up without a patrol takes 47 updates, so fewer than 46 shows that the wall ended the
    // chase.
    EXPECT_LT(frames, 46);
    EXPECT_EQ(fish->dir, -dir);
    EXPECT_EQ(countImage("question_mark"), 1);
}

// The touch scan of the crawlers and swimmers: an object that moves whoever
// hits it to a given x, and records the hit.
class AttackerShover : public GameObject {
public:
    Float pushTo = 0;
    bool wasHit = false;
    bool hit(Float damage, Int attackType, std::shared_ptr<GameObject> attacker, Int direction) override {
        wasHit = true;
        // Moves the attacker in the middle of its own scan, before the base class deals with the
        // hit.
        if (attacker) attacker->x = pushTo;
        return GameObject::hit(damage, attackType, attacker, direction);
    }
};

TEST_F(CrawlersAndSwimmersTest, ATouchMovedByAHitTestsTheLaterObjectsWhereItNowIs) {
    for (const auto& c : MOVED_BY_HIT_CASES) {
        SCOPED_TRACE(c.movedTo);
        Sprites::start();
        auto toucher = std::make_shared<GameObject>();
        toucher->team = 3;
        toucher->width = toucher->height = 40;
        Sprites::add(toucher, true, false, 500, 400, 0);
        std::vector<std::shared_ptr<AttackerShover>> victims;
        // The first victim overlaps the toucher at 500 and is added first, so its hit moves the
        // toucher before the second is tested. A scan that kept using 500 would judge the second
        // by the wrong place.
        for (Float x : {Float(490), c.secondX}) {
            auto v = std::make_shared<AttackerShover>();
            v->canBeHit = true;
            v->hp = 10;
            v->width = v->height = 40;
            v->pushTo = c.movedTo;
            Sprites::add(v, true, true, x, 401, 0);  // start lowers y by 1
            victims.push_back(v);
        }
        CreatureRules::hitTouching(*toucher, {.damage = 1});
        EXPECT_TRUE(victims[0]->wasHit);
        EXPECT_EQ(victims[1]->wasHit, c.secondHit);
    }
}

}  // namespace
