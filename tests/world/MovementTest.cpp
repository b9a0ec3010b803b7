#include "WorldTestSupport.h"

namespace {

// Records the collision calls the movement step makes.
class Walker : public GameObject {
public:
    std::vector<std::pair<char, Int>> collisions;  // axis ('h', 'v', 'z') and direction
    std::vector<bool> keepMoving;

    void horizontalCollision(Int direction, bool keep) override {
        collisions.push_back({'h', direction});
        keepMoving.push_back(keep);
        GameObject::horizontalCollision(direction, keep);
    }
    void verticalCollision(Int direction) override {
        collisions.push_back({'v', direction});
        GameObject::verticalCollision(direction);
    }
    void zCollision(Int direction) override {
        collisions.push_back({'z', direction});
        GameObject::zCollision(direction);
    }
};

class MovementTest : public WorldTest {
protected:
    std::shared_ptr<Walker> walker(Float x, Float y, Int width = 50, Int height = 75) {
        auto w = std::make_shared<Walker>();
        w->width = width;
        w->height = height;
        Sprites::add(w, true, false, x, y, 0);
        return w;
    }
    static void fillRow(Int row, Int tile, Int from = 0, Int to = 19) {
        for (Int c = from; c <= to; ++c) setTile(c, row, tile);
    }
};

TEST_F(MovementTest, FallingObjectLandsOnARow) {
    fillRow(4, 1);
    auto w = walker(200, 310);
    w->vy = 10;
    Sprites::move(w.get());
    EXPECT_DOUBLE_EQ(w->y, 319);
    EXPECT_DOUBLE_EQ(w->vy, 0);
    ASSERT_EQ(w->collisions.size(), 1u);
    EXPECT_EQ(w->collisions[0], std::make_pair('v', 1));
    EXPECT_TRUE(Sprites::onGround(w.get()));
    EXPECT_EQ(w->r, 3);
}

TEST_F(MovementTest, CeilingStopsARisingObject) {
    fillRow(1, 1);
    auto w = walker(200, 245);  // box top at 170
    w->vy = -20;
    Sprites::move(w.get());
    EXPECT_DOUBLE_EQ(w->y, 160 + 75);  // box top on the cell's bottom edge
    EXPECT_EQ(w->collisions.at(0), std::make_pair('v', -1));
}

TEST_F(MovementTest, WallsStopSidewaysMotion) {
    struct Case {
        Float x, vx, expectedX;
        Int direction;
    } cases[] = {
        {330, 5, 320 - 25 - 1, 1},   // right edge one pixel left of column 4
        {170, -5, 160 + 25, -1},     // left edge on the right edge of column 1
    };
    for (const auto& c : cases) {
        Map::init(20, 10);
        for (Int r = 0; r < 10; ++r) {
            setTile(4, r, 1);
            setTile(1, r, 1);
        }
        auto w = walker(c.x, 300);
        w->vx = c.vx;
        Sprites::move(w.get());
        EXPECT_DOUBLE_EQ(w->x, c.expectedX) << "vx " << c.vx;
        EXPECT_DOUBLE_EQ(w->vx, 0);
        ASSERT_FALSE(w->collisions.empty());
        EXPECT_EQ(w->collisions[0], std::make_pair('h', c.direction));
        EXPECT_FALSE(w->keepMoving[0]);
    }
}

TEST_F(MovementTest, OneWayLedgeHoldsFromAboveAndPassesFromBelow) {
    fillRow(4, Map::TILE_LEDGE);
    auto above = walker(200, 315);
    above->vy = 10;
    Sprites::move(above.get());
    EXPECT_DOUBLE_EQ(above->y, 319);
    EXPECT_DOUBLE_EQ(above->vy, 0);

    // Jumping up through it from below.
    auto below = walker(600, 420);
    below->vy = -30;
    Sprites::move(below.get());
    EXPECT_DOUBLE_EQ(below->y, 390);
    EXPECT_TRUE(below->collisions.empty());

    // Falling while the previous step was already below its top edge.
    auto inside = walker(1000, 330);
    inside->vy = 10;
    Sprites::move(inside.get());
    EXPECT_DOUBLE_EQ(inside->y, 340);
    EXPECT_TRUE(inside->collisions.empty());
}

TEST_F(MovementTest, ConveyorActsForOneStep) {
    auto w = walker(400, 300);
    w->conveyorX = 3;
    Sprites::move(w.get());
    EXPECT_DOUBLE_EQ(w->x, 402.8);
    EXPECT_DOUBLE_EQ(w->vx, 0);
    EXPECT_DOUBLE_EQ(w->conveyorX, 2.8);
}

TEST_F(MovementTest, WaterHalvesTheStep) {
    auto w = walker(400, 300);
    w->inWater = true;
    w->vx = 4;
    w->vy = 2;
    Sprites::move(w.get());
    EXPECT_DOUBLE_EQ(w->x, 402);
    EXPECT_DOUBLE_EQ(w->y, 301);
    EXPECT_DOUBLE_EQ(w->vx, 4);
}

TEST_F(MovementTest, TownObjectsLandOnTheGroundPlane) {
    Map::inTown = 1;
    auto w = walker(400, -3);
    w->z = 500;
    w->vy = 5;
    Sprites::move(w.get());
    EXPECT_DOUBLE_EQ(w->y, 2);
    EXPECT_TRUE(w->collisions.empty());
    Sprites::move(w.get());
    EXPECT_DOUBLE_EQ(w->y, 0);
    EXPECT_EQ(w->collisions.at(0), std::make_pair('v', 1));
    EXPECT_TRUE(Sprites::onGround(w.get()));
    EXPECT_EQ(w->r, 6);  // row of y + z

    // Depth runs into a solid cell along z.
    setTile(5, 8, 1);
    w->vz = 150;
    Sprites::move(w.get());
    EXPECT_DOUBLE_EQ(w->z, 639);
    EXPECT_EQ(w->collisions.back(), std::make_pair('z', 1));
    Map::inTown = 0;
}

TEST_F(MovementTest, RidersFollowSolidObjects) {
    struct Case {
        Float platformVy, expectedY;
    } cases[] = {
        {2, 400 - 20 + 8},       // moving down: s.y - s.height/2 + 8
        {-3, 400 - 20 + 5 - 3},  // moving up: s.y - s.height/2 + 5 + s.vy
    };
    for (const auto& c : cases) {
        Sprites::start();
        auto platform = std::make_shared<GameObject>();
        platform->width = 160;
        platform->height = 40;
        platform->vx = 4;
        platform->vy = c.platformVy;
        platform->solid = true;
        Sprites::add(platform, true, false, 500, 400, 0);
        Sprites::solidSprites = {platform};
        Sprites::numSolidSprites = 1;

        auto rider = walker(510, 385);
        Sprites::move(rider.get(), 1);
        EXPECT_EQ(rider->platform, platform);
        EXPECT_DOUBLE_EQ(rider->y, c.expectedY) << "platform vy " << c.platformVy;
        EXPECT_DOUBLE_EQ(rider->x, 514);  // carried by the platform's vx
        EXPECT_TRUE(Sprites::onGround(rider.get()));

        // Far beside the platform nothing is ridden.
        auto other = walker(900, 385);
        Sprites::move(other.get(), 1);
        EXPECT_EQ(other->platform, nullptr);
    }
    Sprites::solidSprites.clear();
    Sprites::numSolidSprites = 0;
}

TEST_F(MovementTest, RidingIsSuspendedAfterThePlatformEntersACeiling) {
    auto platform = std::make_shared<GameObject>();
    platform->width = 160;
    platform->height = 40;
    Sprites::add(platform, true, false, 500, 400, 0);
    Sprites::solidSprites = {platform};
    Sprites::numSolidSprites = 1;
    auto rider = walker(510, 385);
    rider->platform = platform;
    setTile(6, 3, 1);  // the cell just above the rider's feet row
    Sprites::move(rider.get(), 1);
    EXPECT_EQ(rider->platform, nullptr);
    EXPECT_EQ(rider->platformTimer, 29);
    Sprites::solidSprites.clear();
    Sprites::numSolidSprites = 0;
}

TEST_F(MovementTest, WalkersTurnAtLedges) {
    // Floor under columns 0 to 5 only.
    fillRow(5, 1, 0, 5);
    auto w = walker(400, 399);
    w->gap_check_vdir = 1;
    w->vx = 3;
    Sprites::move(w.get());
    EXPECT_TRUE(w->collisions.empty());  // leading edge 428 still over the floor

    w->x = 455;
    Sprites::move(w.get());  // leading edge 483 over column 6: empty
    ASSERT_EQ(w->collisions.size(), 1u);
    EXPECT_EQ(w->collisions[0], std::make_pair('h', 1));
    EXPECT_TRUE(w->keepMoving[0]);
    EXPECT_DOUBLE_EQ(w->vx, 3);  // the base operation keeps the velocity

    // A solid object bridging the gap counts as ground.
    auto bridge = std::make_shared<GameObject>();
    bridge->width = 160;
    bridge->height = 40;
    Sprites::add(bridge, true, false, 560, 430, 0);
    Sprites::solidSprites = {bridge};
    Sprites::numSolidSprites = 1;
    w->collisions.clear();
    w->x = 455;
    Sprites::move(w.get());
    EXPECT_TRUE(w->collisions.empty());
    Sprites::solidSprites.clear();
    Sprites::numSolidSprites = 0;
}

TEST_F(MovementTest, ClimbersStopAtTheTopOfAWall) {
    // A wall in column 6 from row 3 down; the climber hugs its left side.
    for (Int r = 3; r < 10; ++r) setTile(6, r, 1);
    auto w = walker(454, 400);
    w->gap_check_hdir = 1;
    w->vy = -4;
    Sprites::move(w.get());
    EXPECT_TRUE(w->collisions.empty());
    w->y = 314;  // the box top will pass above row 3
    Sprites::move(w.get());
    ASSERT_EQ(w->collisions.size(), 1u);
    EXPECT_EQ(w->collisions[0], std::make_pair('v', -1));
}

TEST_F(MovementTest, ObjectsWithoutWidthOrAboutToBeClearedDoNotCollide) {
    fillRow(4, 1);
    auto thin = walker(200, 310, 0, 75);
    thin->vy = 20;
    Sprites::move(thin.get());
    EXPECT_DOUBLE_EQ(thin->y, 330);

    auto gone = walker(400, 310);
    gone->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    gone->vy = 20;
    Sprites::move(gone.get());
    EXPECT_DOUBLE_EQ(gone->y, 310);
}

TEST_F(MovementTest, OnGroundLooksJustBelowTheBox) {
    fillRow(4, 1);
    auto w = walker(200, 317);
    EXPECT_FALSE(Sprites::onGround(w.get()));  // 317 + 2 = 319 is still row 3
    w->y = 318;
    EXPECT_TRUE(Sprites::onGround(w.get()));
    // Only one edge of the box over the floor is enough.
    Map::init(20, 10);
    setTile(3, 4, 1);
    w->x = 220;  // left edge 195 over column 2, right edge 245 over column 3
    EXPECT_TRUE(Sprites::onGround(w.get()));
    // A negative direction tests above the head.
    EXPECT_FALSE(Sprites::onGround(w.get(), -1));
    setTile(2, 3, 1);  // box top at 243: one pixel above it is still row 3
    EXPECT_TRUE(Sprites::onGround(w.get(), -1));
}


// Boxes larger than a cell are tested band by band: a wall or a floor cell
// that only a middle band reaches still stops them.
TEST_F(MovementTest, TallAndWideBoxesMeetCellsInTheirMiddleBands) {
    // 240 high with its bottom at 399: the bands reach rows 2, 3 and 4 below
    // the top row 1; the wall cell is in row 3 only.
    const struct {
        Float x, vx, expectedX;
        Int column, direction;
    } walls[] = {
        {330, 5, 320 - 25 - 1, 4, 1},
        {170, -5, 160 + 25, 1, -1},
    };
    for (const auto& c : walls) {
        Map::init(20, 10);
        setTile(c.column, 3, 1);
        auto tall = walker(c.x, 399, 50, 240);
        tall->vx = c.vx;
        Sprites::move(tall.get());
        EXPECT_DOUBLE_EQ(tall->x, c.expectedX) << "vx " << c.vx;
        ASSERT_EQ(tall->collisions.size(), 1u) << "vx " << c.vx;
        EXPECT_EQ(tall->collisions[0], std::make_pair('h', c.direction));
    }

    // 200 wide from x 190 to 390: columns 2 to 4, the middle one reached only
    // by the first band's right end. One floor cell under any of them holds it.
    for (Int column = 1; column <= 5; ++column) {
        Map::init(20, 10);
        setTile(column, 4, 1);
        auto wide = walker(290, 310, 200, 75);
        wide->vy = 10;
        Sprites::move(wide.get());
        const bool lands = column >= 2 && column <= 4;
        EXPECT_DOUBLE_EQ(wide->y, lands ? 319 : 320) << "floor in column " << column;
        EXPECT_EQ(wide->collisions.size(), lands ? 1u : 0u) << "floor in column " << column;
        EXPECT_EQ(Sprites::onGround(wide.get()), lands) << "floor in column " << column;
    }
}

// Alignment 48 puts y at the middle of the box: 60 high, it reaches 30 up
// and 30 down.
TEST_F(MovementTest, VerticallyCentredBoxesLandMeetCeilingsAndCheckGaps) {
    const Int centred = 48;
    fillRow(5, 1, 0, 5);  // a floor under columns 0 to 5 (y 400)
    fillRow(1, 1);        // a ceiling (its bottom edge at y 160)
    auto faller = walker(200, 360, 50, 60);
    faller->alignment = centred;
    faller->vy = 15;
    Sprites::move(faller.get());
    EXPECT_DOUBLE_EQ(faller->y, 400 - 30 - 1);
    EXPECT_EQ(faller->collisions.at(0), std::make_pair('v', 1));
    EXPECT_TRUE(Sprites::onGround(faller.get()));

    auto riser = walker(200, 200, 50, 60);
    riser->alignment = centred;
    riser->vy = -20;
    Sprites::move(riser.get());
    EXPECT_DOUBLE_EQ(riser->y, 160 + 30);
    EXPECT_EQ(riser->collisions.at(0), std::make_pair('v', -1));
    EXPECT_TRUE(Sprites::onGround(riser.get(), -1));

    // Walking along the floor: a gap is one pixel below the box bottom.
    auto walkerOnFloor = walker(440, 369, 50, 60);
    walkerOnFloor->alignment = centred;
    walkerOnFloor->gap_check_vdir = 1;
    walkerOnFloor->vx = 3;
    Sprites::move(walkerOnFloor.get());
    EXPECT_TRUE(walkerOnFloor->collisions.empty());  // probe at x 471, y 400: the floor of column 5
    walkerOnFloor->x = 455;
    Sprites::move(walkerOnFloor.get());  // probe at x 486: column 6 has no floor
    ASSERT_EQ(walkerOnFloor->collisions.size(), 1u);
    EXPECT_EQ(walkerOnFloor->collisions[0], std::make_pair('h', 1));

    // Climbing a wall in column 6 (rows 3 and down, top at y 240): the gap is
    // beside the box top after the move.
    Map::init(20, 10);
    for (Int r = 3; r < 10; ++r) setTile(6, r, 1);
    auto climber = walker(454, 290, 50, 60);
    climber->alignment = centred;
    climber->gap_check_hdir = 1;
    climber->vy = -4;
    Sprites::move(climber.get());
    EXPECT_TRUE(climber->collisions.empty());  // probe at y 252: beside the wall
    climber->y = 270;
    Sprites::move(climber.get());  // probe at y 232: above the wall
    ASSERT_EQ(climber->collisions.size(), 1u);
    EXPECT_EQ(climber->collisions[0], std::make_pair('v', -1));
}

}  // namespace
