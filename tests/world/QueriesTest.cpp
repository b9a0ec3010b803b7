/*
 * Checks the world's spatial queries: target search, box, point and rectangle collision, line of
 * sight, force and angle helpers, and the per-team scan lists. Each test starts from a seeker of
 * team 3 at (500, 400), places more objects around it and changes their fields between queries to
 * see which one is found. The objects share one hittable list, so the order in which a test adds
 * them decides ties. Later expectations in a test build on the changes made before them, so
 * statements can't be reordered freely.
 */
#include <cmath>

#include "WorldTestSupport.h"

namespace {

class QueriesTest : public WorldTest {
protected:
    std::shared_ptr<GameObject> seeker;
    // The base set-up has to run before the seeker is added. The seeker is then the first listed
    // object, so it is part of each list the tests count or compare.
    void SetUp() override {
        WorldTest::SetUp();
        seeker = addTarget(500, 400, 3);
    }
};

// The enemy is exactly 500 pixels away: a range of 500 leaves it out, and 500.01 takes it in.
TEST_F(QueriesTest, TargetMustBeStrictlyWithinRange) {
    auto enemy = addTarget(1000, 400);
    EXPECT_EQ(Sprites::getTarget(seeker.get(), 500), Sprites::nullSprite);
    EXPECT_EQ(Sprites::getTarget(seeker.get(), 500.01), enemy);
}

// Distances are 200, 200 and 120. Each step disqualifies the current winner in a different way
// (not hittable, about to be cleared, own team), so the answer moves down to the next candidate;
// the tie at 200 goes to the one added first.
TEST_F(QueriesTest, TargetPrefersTheNearestThenTheFirstListed) {
    auto first = addTarget(700, 400);
    auto second = addTarget(300, 400);
    auto nearer = addTarget(620, 400);
    EXPECT_EQ(Sprites::getTarget(seeker.get()), nearer);
    nearer->canBeHit = false;
    EXPECT_EQ(Sprites::getTarget(seeker.get()), first);
    first->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    EXPECT_EQ(Sprites::getTarget(seeker.get()), second);
    second->team = 3;  // same team as the seeker
    EXPECT_EQ(Sprites::getTarget(seeker.get()), Sprites::nullSprite);
}

// With both boxes 50 wide and high, an offset of 50 makes the edges touch, which is no collision,
// while 49.9 overlaps. On z the limit is 30, in both directions. An object never collides with
// itself or with null.
TEST_F(QueriesTest, BoxesCollideOnlyWhenTheyOverlapOnAllThreeAxes) {
    GameObject a, b;
    a.width = b.width = 50;
    a.height = b.height = 50;
    struct Case {
        Float dx, dy, dz;
        bool colliding;
    } cases[] = {
        {50, 0, 0, false},  {49.9, 0, 0, true}, {0, 50, 0, false}, {0, 49.9, 0, true},
        {0, 0, 30, false},  {0, 0, 29, true},   {0, 0, -30, false}, {-49.9, 0, 0, true},
    };
    for (const auto& c : cases) {
        b.x = c.dx;
        b.y = c.dy;
        b.z = c.dz;
        EXPECT_EQ(Sprites::areColliding(&a, &b), c.colliding) << c.dx << "," << c.dy << "," << c.dz;
    }
    EXPECT_FALSE(Sprites::areColliding(&a, &a));
    EXPECT_FALSE(Sprites::areColliding(&a, nullptr));
}

TEST_F(QueriesTest, VelocityExtendsTheBoxes) {
    GameObject a, b;
    a.width = b.width = 50;
    a.height = b.height = 50;
    b.x = 55;  // edges 5 pixels apart
    a.vx = 10;
    EXPECT_FALSE(Sprites::areColliding(&a, &b));
    // The third argument counts velocity in: a's speed of 10 bridges the gap of 5. The
    // two-argument calls below ignore a.vx, which stays at 10.
    EXPECT_TRUE(Sprites::areColliding(&a, &b, true));
    // Centred alignment puts y and z in the middle of the box and span.
    GameObject c;
    c.width = 50;
    c.height = 50;
    c.alignment = 48;
    c.y = -50;
    EXPECT_TRUE(Sprites::areColliding(&a, &c));
    // Centred at -75 with height 50, c spans -100..-50 and just touches the top of a at -50; at y
    // -50 it spanned -75..-25 and overlapped.
    c.y = -75;
    EXPECT_FALSE(Sprites::areColliding(&a, &c));
    c.y = -50;
    c.z = -45;
    EXPECT_FALSE(Sprites::areColliding(&a, &c));
}

TEST_F(QueriesTest, CollideWithEnemySkipsDeadAndOptionalObjects) {
    auto dead = addTarget(510, 400);
    dead->hp = 0;
    EXPECT_EQ(Sprites::collideWithEnemy(seeker.get()), Sprites::nullSprite);
    auto optional = addTarget(520, 400);
    optional->canBeHit = false;
    optional->includeInCollissionOptional = true;
    EXPECT_EQ(Sprites::collideWithEnemy(seeker.get()), Sprites::nullSprite);
    // The third argument admits objects flagged includeInCollissionOptional although they can't be
    // hit. The dead object is listed earlier and is still passed over.
    EXPECT_EQ(Sprites::collideWithEnemy(seeker.get(), false, true), optional);
    auto live = addTarget(490, 400);
    EXPECT_EQ(Sprites::collideWithEnemy(seeker.get()), live);
}

TEST_F(QueriesTest, PointQueryFindsListedObjectsWhetherHittableOrNot) {
    auto target = addTarget(800, 400);
    target->canBeHit = false;
    EXPECT_EQ(Sprites::pointCollideWithSprite(800, 390, 3), target);
    // The last argument is the asking team, whose own objects are left out. The same point
    // therefore finds the target for team 3 and nothing for the target's own team.
    EXPECT_EQ(Sprites::pointCollideWithSprite(800, 390, Sprites::TEAM_ENEMIES), Sprites::nullSprite);
    EXPECT_EQ(Sprites::pointCollideWithSprite(900, 390, 3), Sprites::nullSprite);
    target->hp = 0;
    EXPECT_EQ(Sprites::pointCollideWithSprite(800, 390, 3), Sprites::nullSprite);
}

TEST_F(QueriesTest, RectangleQueries) {
    // Seeker box: x 480..520, y 360..400.
    EXPECT_TRUE(Sprites::collidingWithRect(seeker.get(), 510, 390, 20, 20, 9));
    // With 9, x is the left edge: 520..540 just touches the seeker's edge at 520. With 48, x is
    // the centre, so 525 below covers 515..535 and overlaps.
    EXPECT_FALSE(Sprites::collidingWithRect(seeker.get(), 520, 390, 20, 20, 9));
    EXPECT_TRUE(Sprites::collidingWithRect(seeker.get(), 525, 380, 20, 20, 48));
    EXPECT_TRUE(Sprites::rectCollidingWithCanBeHitSprites(515, 395, 10, 10, 9));
    EXPECT_FALSE(Sprites::rectCollidingWithCanBeHitSprites(600, 395, 10, 10, 9));
}

// The seeker and the other team 3 object are left out, and the rest come back in list order.
TEST_F(QueriesTest, EnemiesAreTheListedObjectsOfOtherTeams) {
    auto a = addTarget(100, 100);
    addTarget(200, 100, 3);
    auto b = addTarget(300, 100, Sprites::TEAM_KILL_ALL);
    EXPECT_EQ(Sprites::getEnemies(seeker.get()), (std::vector<Sprites::Ptr>{a, b}));
}

TEST_F(QueriesTest, CanSeePlayerTestsPointsAlongTheLine) {
    auto watcher = addTarget(790, 420);
    EXPECT_FALSE(Sprites::canSeePlayer(watcher.get(), 0, 400, 800, 400));  // no player yet
    auto player = std::make_shared<GameObject>();
    player->width = 40;
    Sprites::player = player;
    // 40 points, the last at x 780: within 20 of the object at 790.
    EXPECT_TRUE(Sprites::canSeePlayer(watcher.get(), 0, 400, 800, 400));
    watcher->x = 801;  // 21 from the last point tested
    EXPECT_FALSE(Sprites::canSeePlayer(watcher.get(), 0, 400, 800, 400));
    watcher->x = 400;
    // The watcher now stands on the line, but the line is 800 long and the limit is 700. The next
    // call has a line of no length, which gives false even with the watcher there.
    EXPECT_FALSE(Sprites::canSeePlayer(watcher.get(), 0, 400, 800, 400, 700));
    EXPECT_FALSE(Sprites::canSeePlayer(watcher.get(), 400, 400, 400, 400));
}

TEST_F(QueriesTest, ForcesAndAngles) {
    // A force of 10 with zeros around it pushes towards negative x. vy is compared with a
    // tolerance because trigonometry can leave a tiny remainder.
    Sprites::applyForce(seeker.get(), 0, 10, 0);
    EXPECT_DOUBLE_EQ(seeker->vx, -10);
    EXPECT_NEAR(seeker->vy, 0, 1e-12);
    Sprites::applyForce(nullptr, 0, 10, 0);
    auto other = addTarget(500, 300);
    // The differences are first minus second: y 400 - 300 = 100 and x 500 - 500 = 0, a quarter
    // turn.
    EXPECT_DOUBLE_EQ(Sprites::angleBetween(seeker.get(), other.get()), std::atan2(100.0, 0.0));
    EXPECT_EQ(Sprites::getRandomFrame(), 0);
}

// The scans keep, from one query to the next, where the objects of other
// teams sit in the hittable list. Whatever changed between two queries (a
// team, an object joining or leaving the list, a new level) the next one
// sees the list as it is.
TEST_F(QueriesTest, ScansSeeTheTeamsAndTheListAsTheyAreNow) {
    using List = std::vector<Sprites::Ptr>;
    auto ally = addTarget(510, 400, 3);
    auto enemy = addTarget(490, 400);
    // Collects what the scan visits. Returning false from the visitor lets the scan go on to the
    // next object; the predicate checks the team as it is at that moment.
    auto touched = [this] {
        List seen;
        Sprites::forEachHittableOfOtherTeams(
            seeker->team, [this](const Sprites::Ptr& o) { return o && o->team != seeker->team; },
            [&seen](const Sprites::Ptr& o) {
                seen.push_back(o);
                return false;
            });
        return seen;
    };
    // Runs three different scans over the same state, so a stale list in one of them shows up
    // under the step's name.
    auto expect = [&](const Sprites::Ptr& first, const List& all, const char* step) {
        EXPECT_EQ(Sprites::collideWithEnemy(seeker.get()), first) << step;
        EXPECT_EQ(Sprites::getTarget(seeker.get()), first) << step;
        EXPECT_EQ(touched(), all) << step;
    };
    expect(enemy, {enemy}, "start");
    ally->team = Sprites::TEAM_ENEMIES;
    expect(ally, {ally, enemy}, "an ally turned");
    enemy->team = 3;
    expect(ally, {ally}, "an enemy turned");
    Sprites::clear(ally->index);
    expect(Sprites::nullSprite, {}, "the last of another team left");
    // The ally has already left the list, so giving it another team must not bring it back into
    // the next scan.
    ally->team = 5;  // out of the list
    auto newcomer = addTarget(505, 400);
    expect(newcomer, {newcomer}, "a newcomer joined");
    // The list starts empty again, yet the seeker can still ask because the fixture holds it.
    Sprites::start();
    auto next = addTarget(500, 400, Sprites::TEAM_ENEMIES);
    expect(next, {next}, "a new level");
}

// The positions a query gives for one team stay as they were while other
// teams are asked about, however many: they change only with the list.
TEST_F(QueriesTest, ATeamsScanListOutlivesQueriesForOtherTeams) {
    for (Int team = 4; team < 40; ++team) addTarget(100, 100, team);
    // Kept as a reference on purpose, with a copy beside it: the queries below must neither move
    // nor rewrite this list. There are 37 objects, the seeker and one for each of teams 4 to 39,
    // so leaving out one team gives 36.
    const std::vector<std::uint32_t>& forSeeker = Sprites::hittableNotOfTeam(seeker->team);
    const std::vector<std::uint32_t> expected = forSeeker;
    ASSERT_EQ(expected.size(), 36u);
    for (Int team = 4; team < 40; ++team) EXPECT_EQ(Sprites::hittableNotOfTeam(team).size(), 36u) << team;
    EXPECT_EQ(forSeeker, expected);
}

}  // namespace
