#include <gtest/gtest.h>

#include "RangedFixture.h"
#include "enemies/ranged/Barrel.h"
#include "enemies/ranged/BarrelThrower.h"
#include "enemies/ranged/CutlessProjectile.h"
#include "enemies/ranged/PirateProjectile.h"

namespace {

using ThrowersTest = RangedFixture;

// A real throw at a player at each distance: the cutlass's first flight step
// carries it by the speed the distance gives, toward the player.
TEST_F(ThrowersTest, PirateThrowSpeedGoesByDistance) {
    struct Case {
        Float dx;  // from the pirate to the player
        Int speed;
    };
    const Case cases[] = {{0, 4},    {-79, 4},  {80, 2},  {-80, 2}, {159, 2},
                          {-160, 4}, {239, 4},  {240, 6}, {-319, 6}};
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        addPlayer(1000 + c.dx);
        auto pirate = place<PirateProjectile>(12, FLOOR_ROW - 1, 2);  // x 1000
        pirate->update();
        auto cutlasses = all<CutlessProjectile>();
        ASSERT_EQ(cutlasses.size(), 1u) << c.dx;
        const Int facing = c.dx > 0 ? 1 : -1;
        const Float x = cutlasses[0]->x;
        cutlasses[0]->update();
        EXPECT_DOUBLE_EQ(cutlasses[0]->x - x, c.speed * facing) << c.dx;
    }

    // The cutlass leaves 35 pixels ahead and 40 above, at the chosen speed.
    Sprites::clearAll();
    Sprites::start();
    auto player = addPlayer(1000 - 100);
    auto pirate = place<PirateProjectile>(12, FLOOR_ROW - 1, 2);  // x 1000
    pirate->update();
    auto cutlasses = all<CutlessProjectile>();
    ASSERT_EQ(cutlasses.size(), 1u);
    EXPECT_EQ(pirate->facing, -1);
    EXPECT_DOUBLE_EQ(cutlasses[0]->vx, -2);
    EXPECT_DOUBLE_EQ(cutlasses[0]->vy, -12);
    EXPECT_DOUBLE_EQ(cutlasses[0]->x, pirate->x - 35);
    EXPECT_EQ(cutlasses[0]->team, pirate->team);
    (void)player;
}

TEST_F(ThrowersTest, PirateThrowsOncePer60FramesAndNotWhileDazed) {
    auto first = addPlayer(800);
    auto second = addPlayer(1200);
    first->invincible = second->invincible = 1000000;
    auto pirate = place<PirateProjectile>(12, FLOOR_ROW - 1, 2);
    Seen<CutlessProjectile> thrown;
    for (int i = 0; i < 121; ++i) {
        pirate->update();
        thrown.look();
    }
    EXPECT_EQ(thrown.look(), 3);  // frames 1, 61 and 121
    EXPECT_EQ(pirate->facing, 1);  // the last player examined
    pirate->hit(1, Sprites::ATTACK_NORMAL, first);
    EXPECT_EQ(pirate->state, Sprites::STATE_DAZED);
    for (int i = 0; i < 29; ++i) pirate->update();
    EXPECT_EQ(thrown.look(), 3);
    pirate->update();  // the daze ends; the throw comes on the next frame
    EXPECT_EQ(pirate->state, Sprites::STATE_IDLE);
    pirate->update();
    EXPECT_EQ(thrown.look(), 4);
}

TEST_F(ThrowersTest, CutlassBreaksOnTheFloorWithoutTheCommonDeath) {
    auto cutlass = std::make_shared<CutlessProjectile>(1, Sprites::TEAM_ENEMIES, 2);
    Sprites::add(cutlass, true, true, 400, 600, 0);
    for (int i = 0; i < 120 && cutlass->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) cutlass->update();
    EXPECT_EQ(cutlass->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(countImage("BreakBlockSmoke0001"), 1);
    EXPECT_EQ(countImage("deathSmoke0001"), 0);
    EXPECT_EQ(countImage("BreakBlockParticle0002"), 5);

    // Started in a cell with a flag, it takes that facing but keeps its speed.
    Map::updateCell(Map::getCell(10, 5), 2, 1);
    auto flagged = std::make_shared<CutlessProjectile>(1, Sprites::TEAM_ENEMIES, 4);
    Sprites::add(flagged, true, true, 10 * 80.0 + 40, 5 * 80.0 + 40, 0);
    EXPECT_EQ(flagged->facing, -1);
    EXPECT_DOUBLE_EQ(flagged->vx, 4);
}

// The frames on which a thrower with the given "Interval" throws, within 320.
std::vector<int> throwFrames(const std::string& interval, Int column) {
    Sprites::clearAll();
    Sprites::start();
    auto thrower = std::make_shared<BarrelThrower>();
    if (!interval.empty()) (*thrower->properties)["Interval"] = interval;
    Sprites::add(thrower, true, false, column * 80.0 + 40, 720, 0);
    thrower->start();
    std::vector<int> at;
    std::set<const GameObject*> seen;
    for (int frame = 1; frame <= 320; ++frame) {
        thrower->update();
        for (const auto& o : Sprites::sprite) {
            if (dynamic_cast<Barrel*>(o.get()) && seen.insert(o.get()).second) at.push_back(frame);
        }
    }
    return at;
}

TEST_F(ThrowersTest, BarrelThrowerThrowsEvery152FramesOr62WithoutARest) {
    EXPECT_EQ(throwFrames("", 3), (std::vector<int>{152, 304}));
    EXPECT_EQ(throwFrames("0", 10), (std::vector<int>{62, 124, 186, 248, 310}));
    EXPECT_EQ(throwFrames("soon", 17), (std::vector<int>{62, 124, 186, 248, 310}));
    auto barrel = std::make_shared<Barrel>(-1);
    EXPECT_DOUBLE_EQ(barrel->vx, -6);
    EXPECT_DOUBLE_EQ(barrel->vy, -11);
    EXPECT_EQ(barrel->timer, 240);
}

TEST_F(ThrowersTest, BarrelBouncesAndSkipsItsTeamAndBodiesAlreadyThrown) {
    struct Bounce {
        Float vy;
        Int direction;
        Float after;
    };
    // Each barrel meets the floor (direction 1) or a ceiling (-1) in its own
    // movement step at the speed given, gravity included.
    const Bounce bounces[] = {{15, 1, -12}, {12, 1, -12}, {10, 1, -10}, {-13, -1, 12}, {-5, -1, 5}};
    setTile(20, 5, 1);  // the ceiling over column 20: its bottom at y 480
    for (const auto& b : bounces) {
        auto barrel = std::make_shared<Barrel>(1);
        barrel->vx = 0;
        const Float column = b.direction > 0 ? 16 : 20;
        const Float y = b.direction > 0 ? 720 - 40 - 5 : 480 + 40 + 3;  // 5 px above the floor, 3 below the ceiling
        Sprites::add(barrel, true, false, column * 80 + 40, y, 0);
        barrel->vy = b.vy - barrel->weight;
        barrel->update();
        EXPECT_DOUBLE_EQ(barrel->vy, b.after) << b.vy;
        barrel->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }

    struct Body {
        Int team, state;
        bool hit;
    };
    const Body bodies[] = {{3, Sprites::STATE_IDLE, true},
                           {Sprites::TEAM_ENEMIES, Sprites::STATE_IDLE, false},
                           {3, Sprites::STATE_THROWN_BACK, false},
                           {3, Sprites::STATE_RECOVER, false}};
    Float x = 300;
    for (const auto& b : bodies) {
        auto body = addTarget(x += 300, 300, b.team);
        body->state = b.state;
        auto barrel = std::make_shared<Barrel>(1);
        Sprites::add(barrel, true, false, body->x, 280, 0);
        barrel->update();
        EXPECT_EQ(body->hp < 10, b.hit) << b.team << " " << b.state;
        EXPECT_EQ(barrel->state == Sprites::STATE_ABOUT_TO_BE_CLEARED, b.hit) << b.team << " " << b.state;
    }
}

TEST_F(ThrowersTest, DebrisTheFullTableRefusesGetsNoVelocity) {
    auto barrel = std::make_shared<Barrel>(1);
    Sprites::add(barrel, true, false, 400, 300, 0);
    // Fill every free slot with important objects.
    std::vector<std::shared_ptr<GameObject>> fillers;
    while (true) {
        auto filler = std::make_shared<GameObject>();
        if (!Sprites::add(filler, true, false, 0, 0, 0)) break;
        fillers.push_back(filler);
    }
    barrel->die();
    EXPECT_EQ(barrel->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    for (const auto& f : fillers) {
        ASSERT_EQ(f->vx, 0);
        ASSERT_EQ(f->vy, 0);
    }
}

}  // namespace
