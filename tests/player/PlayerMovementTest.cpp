#include "PlayerTestSupport.h"
#include <algorithm>
#include <cmath>

#include "levelobjects/MovingPlatform.h"
#include "levelobjects/Platform.h"
#include "world/Utils.h"
#include "worldmap/MapFollower.h"

namespace {

using PlayerMovementTest = PlayerTest;

TEST_F(PlayerMovementTest, ReleasingTheStickEasesByThirtyOrTenPercent) {
    const struct {
        Int state;
        Float friction;
        Float expected;
    } cases[] = {{Sprites::STATE_IDLE, 1, 7}, {Sprites::STATE_JUMPING, 1, 9}, {Sprites::STATE_IDLE, 0.5, 8.5}};
    for (const auto& c : cases) {
        auto p = standing(400);
        p->state = c.state;
        p->friction = c.friction;
        p->vx = 10;
        p->moving(false);
        EXPECT_DOUBLE_EQ(p->vx, c.expected) << c.state << " " << c.friction;
    }
}

TEST_F(PlayerMovementTest, AWallSlideNeedsTwoFreeTilesUnderTheFeet) {
    // A wall in column 12, the player falling beside it in column 11.
    for (Int r = 0; r < 10; ++r) setTile(12, r, 1);
    const struct {
        Int ledgeRow;  // a ledge under the player in its own column; 0: none
        bool slides;
    } cases[] = {{0, true}, {7, true}, {6, false}, {5, false}};
    for (const auto& c : cases) {
        for (Int r = 1; r < 10; ++r) setTile(11, r, 0);
        if (c.ledgeRow) setTile(11, c.ledgeRow, 1);
        auto p = standing(950);
        p->y = 390;  // feet in row 4
        p->vy = 4;
        p->facing = 1;
        p->state = Sprites::STATE_JUMPING;
        EXPECT_EQ(p->canWallSlide(), c.slides) << "ledge row " << c.ledgeRow;
        EXPECT_EQ(p->state == Sprites::STATE_WALL_SLIDE, c.slides);
        if (c.slides) {
            EXPECT_EQ(p->facing, -1) << "turned away from the wall";
            EXPECT_DOUBLE_EQ(p->vy, 2) << "a falling speed halved";
        }
        Sprites::clearAll();
        Sprites::start();
    }
}

// A block in column 12 with its top at y 560 (rows 7 to 9), the player in
// column 11 a few pixels from its side, coming at it in the air. The route
// search's body has the help turned off: the same arrival meets the side.
TEST_F(PlayerMovementTest, TheCornerHelpSetsFeetJustUnderALedgeOntoItsTop) {
    constexpr Float TOP = 560;
    const struct {
        const char* name;
        Int state;
        Float under;     // feet this far below the top
        Int direction;   // held, and the speed's sign
        bool ceiling;    // a tile over the block's top
        bool help;       // the body's corner help on
        bool ontoLedge;
    } cases[] = {
        {"10 px under", Sprites::STATE_JUMPING, 10, 1, false, true, true},
        {"20 px under, at the margin", Sprites::STATE_JUMPING, 20, 1, false, true, true},
        {"21 px under", Sprites::STATE_JUMPING, 21, 1, false, true, false},
        {"moving away", Sprites::STATE_JUMPING, 10, -1, false, true, false},
        {"no room over the top", Sprites::STATE_JUMPING, 10, 1, true, true, false},
        {"gliding 10 px under", Sprites::STATE_GIRAFFECOPTER, 10, 1, false, true, true},
        {"gliding 21 px under", Sprites::STATE_GIRAFFECOPTER, 21, 1, false, true, false},
        {"after a wall jump, 10 px under", Sprites::STATE_WALL_JUMP, 10, 1, false, true, true},
        {"help off, 10 px under", Sprites::STATE_JUMPING, 10, 1, false, false, false},
        {"help off, gliding 10 px under", Sprites::STATE_GIRAFFECOPTER, 10, 1, false, false, false},
        {"help off, after a wall jump", Sprites::STATE_WALL_JUMP, 10, 1, false, false, false},
    };
    static_assert(Player::LEDGE_STEP_MARGIN == 20, "the cases straddle the margin");
    for (const auto& c : cases) {
        for (Int r = 7; r < 10; ++r) setTile(12, r, 1);
        setTile(12, 6, c.ceiling ? 1 : 0);
        auto p = standing(960 - 15 - 3);
        p->cornerHelp = c.help;
        p->y = TOP + c.under;
        p->facing = c.direction;
        p->controller->D_RIGHT = c.direction > 0;
        p->controller->D_LEFT = c.direction < 0;
        if (c.state == Sprites::STATE_GIRAFFECOPTER) {
            p->grounded = 0;
            p->controller->A_DOWN = true;
            p->changeState(Sprites::STATE_GIRAFFECOPTER);
            p->vy = 3;
        } else if (c.state == Sprites::STATE_WALL_JUMP) {
            p->changeState(Sprites::STATE_WALL_JUMP);
            p->vy = 1;
        } else {
            p->state = c.state;
            p->grounded = 0;
            p->vy = 2;
        }
        p->vx = 4.0 * c.direction;
        run(p, 12);
        const bool onTop = p->y >= TOP - 1 && p->y < TOP && p->x > 960 && Sprites::onGround(p.get());
        EXPECT_EQ(onTop, c.ontoLedge) << c.name << ": at " << p->x << ", " << p->y;
        Sprites::clearAll();
        Sprites::start();
    }
}

// A one-way ledge is passed through from below: feet under its top are not
// set onto it from the side.
TEST_F(PlayerMovementTest, TheCornerHelpNeverLiftsOntoAOneWayLedge) {
    setTile(12, 7, Map::TILE_LEDGE);
    auto p = standing(960 - 15 - 3);
    p->y = 572;
    p->state = Sprites::STATE_JUMPING;
    p->grounded = 0;
    p->vy = 2;
    p->vx = 4;
    p->controller->D_RIGHT = true;
    EXPECT_FALSE(p->stepOntoLedge());
    EXPECT_EQ(p->y, 572);
}

TEST_F(PlayerMovementTest, TheCopterNeedsAFreshPressAfterTheGrace) {
    auto p = standing(400);
    p->state = Sprites::STATE_JUMPING;
    p->controller->A_DOWN = true;
    p->jumpReleased = true;
    p->grounded = 1;
    p->canCopter();
    EXPECT_EQ(p->state, Sprites::STATE_JUMPING) << "not during the jump grace";
    p->grounded = 0;
    p->jumpReleased = false;
    p->canCopter();
    EXPECT_EQ(p->state, Sprites::STATE_JUMPING) << "not on a held button";
    p->jumpReleased = true;
    p->canCopter();
    EXPECT_EQ(p->state, Sprites::STATE_GIRAFFECOPTER);
    EXPECT_FALSE(p->giraffe->visible);
    EXPECT_EQ(p->timer, 25);
    // Held, the glide goes on past its 24 frames; let go, it ends.
    p->y = 300;
    run(p, 30);
    EXPECT_EQ(p->state, Sprites::STATE_GIRAFFECOPTER);
    EXPECT_NEAR(p->vy, 3, 0.5) << "sinks at 3 pixels per frame";
    p->controller->A_DOWN = false;
    run(p, 2);
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
}

TEST_F(PlayerMovementTest, GrapplePointsAheadInSightAndReachAreChosen) {
    auto a = standing(400);
    auto b = standing(1200);
    auto point = [](Float px, Float py) {
        auto g = std::make_shared<GrapplePoint>();
        Sprites::add(g, true, true, px, py + 41, 0);
        return g;
    };
    auto behind = point(50, 600);
    auto far = point(900, 500);
    auto ahead = point(600, 600);
    a->facing = 1;
    a->grounded = 0;
    a->canGrapple();
    EXPECT_EQ(a->closestGrapple, ahead);
    EXPECT_EQ(ahead->state, Sprites::STATE_ON);
    EXPECT_EQ(behind->state, Sprites::STATE_OFF);
    EXPECT_EQ(far->state, Sprites::STATE_OFF);

    // The other player's pass keeps the prompt of a point the first has
    // chosen.
    b->facing = 1;
    b->canGrapple();
    EXPECT_EQ(b->closestGrapple, nullptr);
    EXPECT_EQ(ahead->state, Sprites::STATE_ON);

    // A wall between hides it; out of reach it is never chosen.
    setTile(6, 7, 1);
    a->canGrapple();
    EXPECT_EQ(a->closestGrapple, nullptr);
    setTile(6, 7, 0);
    a->x = 100;
    a->canGrapple();
    EXPECT_EQ(a->closestGrapple, nullptr) << "over 450 pixels";

    // Activating in the air swings to the point.
    a->x = 400;
    a->controller->RIGHT_SHOULDER = true;
    a->canGrapple();
    EXPECT_EQ(a->state, Sprites::STATE_SWING);
    EXPECT_EQ(a->targetX, 600);
    for (int i = 0; i < 60 && a->state == Sprites::STATE_SWING; ++i) a->update();
    EXPECT_EQ(a->state, Sprites::STATE_WALL_JUMP) << "flung past the point";
    EXPECT_FALSE(a->stretchNeck->visible);
}

TEST_F(PlayerMovementTest, SwimmingAnglesStayWithinAFullTurn) {
    auto p = standing(400);
    p->y = 300;
    p->vy = 15;
    p->enterWater();
    EXPECT_EQ(p->state, Sprites::STATE_SWIMMING);
    EXPECT_EQ(p->vy, 20) << "a fast dive";
    p->controller->D_UP = true;
    p->controller->D_RIGHT = true;
    for (int i = 0; i < 120; ++i) {
        p->update();
        EXPECT_GE(p->rotation, 0);
        EXPECT_LE(p->rotation, Utils::DEGREES_360);
    }
    EXPECT_NEAR(std::fmod(p->angle + 4 * Utils::DEGREES_360, Utils::DEGREES_360), Utils::DEGREES_315, 0.05);
    p->vy = -20;
    p->exitWater();
    EXPECT_EQ(p->vy, -20) << "a faster rise is kept";
    EXPECT_EQ(p->height, 75);
}

TEST_F(PlayerMovementTest, TheDodgeLasts35FramesAndWaitsFive) {
    auto p = standing(400);
    p->update();
    p->controller->LEFT_SHOULDER = true;
    p->update();
    ASSERT_EQ(p->state, Sprites::STATE_DODGE);
    EXPECT_LT(p->vx, 0) << "a hop backward";
    run(p, 34);
    EXPECT_EQ(p->state, Sprites::STATE_DODGE);
    p->update();
    EXPECT_EQ(p->state, Sprites::STATE_IDLE);
    p->controller->LEFT_SHOULDER = false;
    p->update();
    p->controller->LEFT_SHOULDER = true;
    run(p, 3);
    EXPECT_EQ(p->state, Sprites::STATE_IDLE) << "the delay";
    run(p, 2);
    EXPECT_EQ(p->state, Sprites::STATE_DODGE);
}

TEST_F(PlayerMovementTest, InATownThePlayerWalksInDepthAndCannotJump) {
    Map::inTown = 1;
    auto p = std::make_shared<Player>("player", std::make_shared<Controller>(), 3, std::make_shared<PlayerProfile>());
    Sprites::add(p, true, true, 400, 1, 600);
    ASSERT_TRUE(p->disableJump && p->disableRock);
    ASSERT_TRUE(p->townRock);
    EXPECT_EQ(p->townRock->x, 400 - 350) << "the rock follows 350 pixels behind";
    p->controller->D_DOWN = true;
    p->controller->A_DOWN = true;
    const Float z0 = p->z;
    run(p, 30);
    EXPECT_GT(p->z, z0 + 100);
    EXPECT_NEAR(p->y, 0, 1e-9) << "no jump in a town";
    EXPECT_NE(p->state, Sprites::STATE_JUMPING);
    Map::inTown = 0;
}

// The shape of the showcase's shaft: a hanging wall and a tall wall two tiles
// apart, climbed by pressing jump whenever the player clings to a wall.
TEST_F(PlayerMovementTest, WallJumpsClimbATwoTileShaft) {
    for (Int r = 1; r <= 7; ++r) setTile(13, r, 1);
    for (Int r = 0; r <= 9; ++r) setTile(16, r, 1);
    auto p = standing(1250);
    p->facing = 1;
    run(p, 2);
    Float highest = p->y;
    for (int frame = 0; frame < 600; ++frame) {
        const bool clinging = p->state == Sprites::STATE_WALL_SLIDE;
        // Up against the tall wall, then jump whenever clinging.
        p->controller->D_RIGHT = frame < 20;
        p->controller->A_DOWN = (frame >= 10 && frame < 20) || (clinging && p->jumpReleased);
        p->update();
        highest = std::min(highest, p->y);
    }
    EXPECT_LT(highest, 80) << "up to the top of the level";
}

// A player crossing a shaft in the air who presses jump a moment before it
// meets the far wall (the press starts a glide) kicks off that wall as it
// clings: a press still held, and a tap let go up to WALL_PRESS_FRAMES
// before the cling. A tap let go longer before, or a glide held on since
// long before, slides as before.
TEST_F(PlayerMovementTest, AJumpPressedJustBeforeMeetingAWallKicksOffIt) {
    const struct {
        const char* name;
        int pressBefore;   // frames before the cling of the first frame held
        int letGoBefore;   // frames before the cling of the last frame held; -1: held on
        int secondTap;     // frames before the cling of a second two-frame tap; 0: none
        bool kicks;
    } cases[] = {
        {"held on, pressed a few frames before", 7, -1, 0, true},
        {"a tap let go the frame before", 2, 1, 0, true},
        {"a tap let go 5 frames before", 6, 5, 0, true},
        {"a tap let go 10 frames before", 11, 10, 0, true},
        {"a tap let go 14 frames before", 15, 14, 0, false},
        {"a long press let go 10 frames before", 22, 10, 0, false},
        {"a glide held on from long before", 30, -1, 0, false},
        {"a second tap while gliding", 20, 18, 5, true},
    };
    // The far wall is column 12; the player runs through the air at full
    // speed toward it with Left held, so that a glide keeps the same pace
    // and meets the wall on the same frame.
    for (Int r = 0; r < 10; ++r) setTile(12, r, 1);
    auto launch = [this] {
        auto p = standing(1300);
        p->y = FLOOR - 600;
        p->grounded = 0;
        p->facing = -1;
        p->state = Sprites::STATE_JUMPING;
        p->vx = -p->runSpeed;
        p->controller->D_LEFT = true;
        return p;
    };
    // The frame a glide held from the start clings.
    int cling = -1;
    {
        auto p = launch();
        for (int frame = 0; frame < 120 && cling < 0; ++frame) {
            p->controller->A_DOWN = true;
            p->update();
            if (p->state == Sprites::STATE_WALL_SLIDE) cling = frame;
        }
        Sprites::clearAll();
        Sprites::start();
    }
    ASSERT_GT(cling, 30) << "the run meets the wall";
    for (const auto& c : cases) {
        auto p = launch();
        int clung = -1;
        bool kicked = false, glided = false;
        for (int frame = 0; frame < cling + 30 && !kicked; ++frame) {
            const int before = cling - frame;
            const bool first = before <= c.pressBefore && (c.letGoBefore < 0 || before >= c.letGoBefore);
            const bool second = c.secondTap > 0 && before <= c.secondTap && before > c.secondTap - 2;
            if (second) {
                EXPECT_EQ(p->state, Sprites::STATE_GIRAFFECOPTER) << c.name << ": the tap is made gliding";
            }
            p->controller->A_DOWN = first || second;
            p->update();
            glided = glided || p->state == Sprites::STATE_GIRAFFECOPTER;
            if (clung < 0 && p->state == Sprites::STATE_WALL_SLIDE) clung = frame;
            kicked = p->state == Sprites::STATE_WALL_JUMP && p->vx > 0;
        }
        EXPECT_TRUE(glided) << c.name << ": the press starts a glide";
        EXPECT_EQ(clung, cling) << c.name << ": the glide meets the wall on the same frame";
        EXPECT_EQ(kicked, c.kicks) << c.name << ": state " << p->state;
        Sprites::clearAll();
        Sprites::start();
    }
}

// One press gives one leap: in a chimney one tile wide, a tap let go just
// before the first wall leaps off it, and the other wall, met a few frames
// later, is clung to.
TEST_F(PlayerMovementTest, ATapLeapsOffOneWallOnly) {
    for (Int r = 0; r < 10; ++r) {
        setTile(12, r, 1);
        setTile(14, r, 1);
    }
    auto p = standing(1080);
    p->y = FLOOR - 600;
    p->grounded = 0;
    p->facing = -1;
    p->state = Sprites::STATE_JUMPING;
    p->controller->D_LEFT = true;
    int leaps = 0, clings = 0;
    Int last = p->state;
    for (int frame = 0; frame < 40; ++frame) {
        p->controller->A_DOWN = frame >= 1 && frame < 3;
        p->update();
        if (p->state != last && p->state == Sprites::STATE_WALL_JUMP) ++leaps;
        if (p->state != last && p->state == Sprites::STATE_WALL_SLIDE) ++clings;
        last = p->state;
    }
    EXPECT_EQ(clings, 2) << "both walls are met";
    EXPECT_EQ(leaps, 1) << "the second wall is clung to";
}

// A tap on the ground is the jump's: a player jumping off a ledge across a
// one-tile gap clings to the wall beyond, a few frames after letting go, and
// slides.
TEST_F(PlayerMovementTest, ATapThatJumpsFromTheGroundDoesNotLeapOffTheWallMetNext) {
    for (Int r = 0; r < 10; ++r) setTile(12, r, 1);
    for (Int c = 14; c < 20; ++c)
        for (Int r = 6; r < 10; ++r) setTile(c, r, 1);
    auto p = standing(1125);
    p->y = Map::rowToY(6) + 1;
    p->facing = -1;
    p->vx = -p->runSpeed;
    p->controller->D_LEFT = true;
    ASSERT_TRUE(Sprites::onGround(p.get())) << "running on the ledge";
    const int lastHeld = 1;
    int clung = -1;
    bool jumped = false, kicked = false;
    for (int frame = 0; frame < 60 && !kicked; ++frame) {
        p->controller->A_DOWN = frame <= lastHeld;
        p->update();
        jumped = jumped || p->state == Sprites::STATE_JUMPING;
        if (clung < 0 && p->state == Sprites::STATE_WALL_SLIDE) clung = frame;
        kicked = p->state == Sprites::STATE_WALL_JUMP;
    }
    EXPECT_TRUE(jumped);
    ASSERT_GE(clung, 0) << "the wall is met";
    EXPECT_LE(clung - lastHeld, Player::WALL_PRESS_FRAMES) << "within the time a tap in the air is kept";
    EXPECT_FALSE(kicked);
}

// A jump from the floor into a wall (column 14) rises less than two tiles: a
// second press beside it kicks off the wall once a tile is free under the
// feet; lower, or with no wall in reach, it glides.
TEST_F(PlayerMovementTest, ASecondPressBesideAWallKicksOffItOnceATileIsFreeUnderTheFeet) {
    const struct {
        const char* name;
        bool wall;
        int pressFrame;  // after the take-off
        bool steerAway;  // holding away from the wall at the press
        bool kicks;
    } cases[] = {
        {"a tile up", true, 12, false, true},
        {"near the top", true, 25, false, true},
        {"steering away", true, 12, true, true},
        {"under a tile up", true, 3, false, false},
        {"no wall", false, 12, false, false},
    };
    for (const auto& c : cases) {
        for (Int r = 0; r < 10; ++r) setTile(14, r, c.wall ? 1 : 0);
        auto p = standing(1080);
        run(p, 2);
        for (int frame = 0; frame <= c.pressFrame; ++frame) {
            const bool pressing = frame == c.pressFrame;
            p->controller->D_RIGHT = !(pressing && c.steerAway);
            p->controller->D_LEFT = pressing && c.steerAway;
            p->controller->A_DOWN = frame == 0 || pressing;
            p->update();
        }
        EXPECT_EQ(p->state == Sprites::STATE_WALL_JUMP, c.kicks) << c.name << ": state " << p->state;
        if (c.kicks) {
            EXPECT_LT(p->vx, 0) << c.name << ": pushed away from the wall";
            EXPECT_LT(p->vy, -10) << c.name;
            EXPECT_EQ(p->facing, -1) << c.name;
        } else {
            EXPECT_EQ(p->state, Sprites::STATE_GIRAFFECOPTER) << c.name;
        }
        Sprites::clearAll();
        Sprites::start();
    }
}

// A press of jump a few frames before landing (it starts a glide) jumps on
// landing though the button is still held; a press long before does not,
// nor one let go before the feet touch down.
TEST_F(PlayerMovementTest, AJumpPressedJustBeforeLandingJumpsOnLanding) {
    // Frames of a fall from 300 pixels up to the floor, nothing pressed.
    auto fall = [this] {
        auto p = standing(400);
        p->y = FLOOR - 300;
        p->state = Sprites::STATE_JUMPING;
        p->grounded = 0;
        return p;
    };
    int landing = 0;
    {
        auto p = fall();
        while (!Sprites::onGround(p.get()) && landing < 200) {
            p->update();
            ++landing;
        }
        Sprites::clearAll();
        Sprites::start();
    }
    const struct {
        int framesBefore;
        int letGoBefore;  // frames before landing the button is let go; 0: held on
        bool jumps;
    } cases[] = {{1, 0, true}, {4, 0, true}, {6, 0, true}, {20, 0, false}, {6, 2, false}, {4, 1, false}};
    for (const auto& c : cases) {
        auto p = fall();
        bool landed = false, jumped = false;
        for (int frame = 0; frame < landing + 40; ++frame) {
            p->controller->A_DOWN = frame >= landing - c.framesBefore &&
                                    (c.letGoBefore == 0 || frame < landing - c.letGoBefore);
            p->update();
            landed = landed || Sprites::onGround(p.get());
            jumped = jumped || (landed && p->vy < -10);
        }
        EXPECT_EQ(jumped, c.jumps) << c.framesBefore << " frames before landing, let go " << c.letGoBefore
                                   << " before";
        Sprites::clearAll();
        Sprites::start();
    }
}

// A player against a one-tile step (column 12, its top at y 720) who presses
// jump gets onto it: standing there, or pressing just before landing beside it.
TEST_F(PlayerMovementTest, AJumpPressedAgainstAStepClimbsIt) {
    for (Int c = 12; c < 40; ++c) setTile(c, 9, 1);
    for (int pressBefore : {0, 3}) {
        auto p = standing(960 - 16);
        if (pressBefore > 0) {
            p->y = FLOOR - 60;
            p->state = Sprites::STATE_JUMPING;
            p->grounded = 0;
        }
        run(p, 1);
        int frame = 0;
        // Falling: the press comes a few frames before the floor.
        while (pressBefore > 0 && p->y < FLOOR - 1 - 6 * pressBefore && frame++ < 60) p->update();
        for (frame = 0; frame < 90; ++frame) {
            p->controller->D_RIGHT = true;
            p->controller->A_DOWN = true;
            p->update();
        }
        EXPECT_NEAR(p->y, 719.5, 0.5) << "pressed " << pressBefore << " frames before landing";
        EXPECT_GT(p->x, 960);
        Sprites::clearAll();
        Sprites::start();
    }
}

// The shape of the showcase's copter gap: seven tiles without a floor, the far
// side one tile lower; too wide for a running jump, crossed by gliding.
TEST_F(PlayerMovementTest, TheCopterCrossesASevenTileGap) {
    for (Int c = 10; c < 40; ++c) setTile(c, 10, 0);
    for (Int c = 17; c < 40; ++c) setTile(c, 11, 1);
    for (bool glide : {false, true}) {
        auto p = standing(300);
        int takeOff = -1;
        for (int frame = 0; frame < 400; ++frame) {
            p->controller->D_RIGHT = true;
            if (takeOff < 0 && p->x > 780) takeOff = frame;
            const int since = takeOff < 0 ? -1 : frame - takeOff;
            p->controller->A_DOWN = (since >= 0 && since < 5) || (glide && since >= 15);
            p->update();
            if (p->state == Sprites::STATE_ABOUT_TO_BE_CLEARED || p->y > 1200) break;
        }
        if (glide) {
            EXPECT_GT(p->x, 1360) << "over the gap";
            EXPECT_NEAR(p->y, FLOOR + 80, 1);
        } else {
            EXPECT_GT(p->y, 1000) << "a jump alone falls in";
        }
        Sprites::clearAll();
        Sprites::start();
    }
}

// A player who is a camera target walks right against the frame's edge: it
// stops inside the part of the world the zoomed camera shows, not half a body
// beyond it (at zoom 1.1 the unzoomed bound left it 62 px past the edge).
TEST_F(PlayerMovementTest, AZoomedCameraKeepsTheWalkingPlayerInsideTheShownFrame) {
    for (Float zoom : {1.0, 1.1, 1.5}) {
        auto p = standing(1500);
        ASSERT_TRUE(Map::cameraTargetsContains(p.get()));
        Map::scale = FloatPoint{zoom, zoom};
        Map::constrainLeft = 0;
        p->controller->D_RIGHT = true;
        for (int frame = 0; frame < 200; ++frame) p->update();
        const Float shownRight = Main::STAGE_HCENTRE + Main::STAGE_HCENTRE / zoom;
        EXPECT_NEAR(p->x, shownRight - p->width / 2, 1) << zoom;
        Sprites::clearAll();
        Sprites::start();
        Map::cameraTargets.clear();
    }
    Map::scale = FloatPoint{1, 1};
}

// The shape of the showcase's chasm: fourteen tiles wide, taken from a ledge a
// tile lower on two grapple points.
TEST_F(PlayerMovementTest, TwoGrapplePointsCrossTheChasm) {
    Map::init(70, 20);
    for (Int c = 0; c < 70; ++c) setTile(c, 10, c >= 59 ? 1 : 0);
    for (Int c = 38; c <= 44; ++c) setTile(c, 11, 1);
    for (Int c : {48, 54}) {
        auto g = std::make_shared<GrapplePoint>();
        Sprites::add(g, true, true, c * 80.0 + 40, 400, 0);
    }
    auto p = standing(3100);
    p->y = FLOOR + 79;
    bool jumped = false;
    for (int frame = 0; frame < 400 && p->state != -2; ++frame) {
        Map::constrainLeft = p->x - 960;
        p->controller->D_RIGHT = p->x < 5000;
        const bool atEdge = p->x > 3560;
        p->controller->A_DOWN = atEdge && !jumped;
        p->controller->RIGHT_SHOULDER = atEdge;
        if (atEdge && p->state == Sprites::STATE_JUMPING) jumped = true;
        p->update();
    }
    EXPECT_GT(p->x, 59 * 80);
    EXPECT_NEAR(p->y, FLOOR, 1) << "on the far side";
}

// A pit with a platform over it, as a lever shows one: a player coming down
// onto a platform stands on it, and one standing on a moving platform is
// carried along; neither falls through.
TEST_F(PlayerMovementTest, PlatformsCarryThePlayer) {
    for (bool moving : {false, true}) {
        for (Int c = 8; c < 30; ++c) setTile(c, 10, 0);
        std::shared_ptr<GameObject> platform;
        if (moving) {
            platform = std::make_shared<MovingPlatform>();
        } else {
            platform = std::make_shared<Platform>();
            (*platform->properties)["Tiles wide"] = "3";
        }
        // Placed as the level placer does, on row 10 of column 14.
        Sprites::add(platform, true, false, 14 * 80 + 40, 11 * 80, 0);
        platform->start();
        Sprites::solidSprites.push_back(platform);
        Sprites::numSolidSprites = static_cast<Int>(Sprites::solidSprites.size());
        if (moving) {
            auto far = std::make_shared<GameObject>();
            Sprites::add(far, true, false, platform->x + 480, platform->y + 19, 0);
            platform->linkages = {far};
        }
        // Coming down from 60 px above, a little ahead of the platform's
        // centre (a moving one runs that way).
        auto p = standing(platform->x + 20);
        p->y = platform->y - platform->height / 2 - 60;
        p->grounded = 0;
        p->state = Sprites::STATE_JUMPING;
        for (int frame = 0; frame < 60; ++frame) {
            platform->update();
            p->update();
        }
        const Float startX = p->x, platformStartX = platform->x;
        for (int frame = 0; frame < 60; ++frame) {
            platform->update();
            p->update();
        }
        const Float top = platform->y - platform->height / 2;
        EXPECT_NEAR(p->y, top, 10) << (moving ? "moving" : "still") << ": stands on its top";
        EXPECT_TRUE(Sprites::onGround(p.get()));
        EXPECT_GT(p->grounded, 0);
        EXPECT_NEAR(p->x - startX, platform->x - platformStartX, 1) << (moving ? "carried along" : "stays put");
        if (moving) {
            EXPECT_GT(platform->x - platformStartX, 100);
        }
        Sprites::clearAll();
        Sprites::start();
    }
}

}  // namespace

// A pool with a block beside it whose top stands two tiles over the surface,
// as high as the leap out of water reaches: the swimmer, two rows under the
// surface, swims up beside the block (or along the surface toward it) with the
// arrow toward it held, and presses jump at some frame near the surface, held
// or tapped.
class SurfaceLeapTest : public PlayerMovementTest {
protected:
    static constexpr Float BLOCK_TOP = 640;  // top of row 8; the surface is the top of row 10

    void SetUp() override {
        PlayerMovementTest::SetUp();
        for (Int c = 4; c <= 14; ++c) {
            for (Int r = 10; r <= 15; ++r) setTile(c, r, Map::TILE_WATER);
            setTile(c, 16, 1);
        }
        for (Int r = 10; r <= 16; ++r) setTile(3, r, 1);
        for (Int c = 15; c < 40; ++c)
            for (Int r = 8; r <= 16; ++r) setTile(c, r, 1);
    }

    struct Outcome {
        int exitFrame = -1;    // the first frame out of the water
        Float apex = 1e9;      // the highest the feet came after it
        bool onBlock = false;  // standing on the block at the end
    };

    // Swims from (x, y), up and right (`up`) or right alone; the jump key is
    // down from frame `pressAt` for `holdFor` frames (pressAt < 0: never).
    // `touchedBed`: the swimmer last stood on ground (the pool's bed).
    Outcome leap(Float x, Float y, bool up, int pressAt, int holdFor, bool touchedBed = false) {
        auto p = standing(x);
        p->y = y;
        p->inWater = true;
        p->enterWater();
        p->timer = 0;
        p->angle = p->aim = p->rotation = up ? Utils::DEGREES_270 : 0;
        p->swimSpeed = p->swimMoveSpeed;
        p->grounded = touchedBed ? p->extraAirTime : 0;
        Outcome out;
        for (int frame = 0; frame < 150; ++frame) {
            p->controller->D_UP = up;
            p->controller->D_RIGHT = true;
            p->controller->A_DOWN = pressAt >= 0 && frame >= pressAt && frame < pressAt + holdFor;
            p->update();
            if (out.exitFrame < 0 && !p->inWater) out.exitFrame = frame;
            if (out.exitFrame >= 0) out.apex = std::min<Float>(out.apex, p->y);
        }
        out.onBlock = p->y > BLOCK_TOP - 2 && p->y <= BLOCK_TOP && p->x > 1200 && !p->inWater;
        Sprites::clearAll();
        Sprites::start();
        return out;
    }
};

// A jump pressed near the surface is the leap out: pressed while rising to it
// (kept until the swimmer is there), at the moment it breaks out, or in the
// frames after, held or tapped, whether or not the swimmer touched the pool's
// bed. It neither turns into a glide that stops the rise nor into a wall jump
// off the block's face, and the leap is as high whenever it came.
TEST_F(SurfaceLeapTest, AJumpPressedNearTheSurfaceLeapsOntoTheBlock) {
    const Outcome plain = leap(1150, 960, true, -1, 0);
    ASSERT_GT(plain.exitFrame, 20);
    ASSERT_TRUE(plain.onBlock) << "the leap alone reaches the block";
    for (bool bed : {false, true}) {
        for (int offset : {-12, -8, -4, -2, -1, 0, 1, 3, 5}) {
            for (int hold : {2, 60}) {
                const Outcome o = leap(1150, 960, true, plain.exitFrame + offset, hold, bed);
                const std::string what = "press at " + std::to_string(offset) + " held " + std::to_string(hold) +
                                         (bed ? " after the bed" : "");
                EXPECT_TRUE(o.onBlock) << what;
                EXPECT_NEAR(o.apex, plain.apex, 6) << what;
            }
        }
    }
}

// Swimming along just under the surface, the arrow toward the block alone: the
// swimmer stays in the water until jump is pressed, then leaps out onto it.
TEST_F(SurfaceLeapTest, AJumpUnderTheSurfaceLeapsOut) {
    EXPECT_EQ(leap(960, 830, false, -1, 0).exitFrame, -1) << "no press, no leap";
    for (int press : {5, 20, 40}) {
        const Outcome o = leap(960, 830, false, press, 10);
        EXPECT_GE(o.exitFrame, press) << press;
        EXPECT_LT(o.exitFrame, press + 12) << press;
        EXPECT_TRUE(o.onBlock) << press;
    }
}

// A swimmer rising at a slant from open water, up and right held, leaves the
// water wherever it breaks the surface and leaps on at once. A bank flush with
// the surface or one row over it is reached from any start in the pool, jump
// pressed or not. (At two rows over, the most a leap clears from beside the
// face, the same leap begun five tiles out and two rows down meets the face
// just under the top and falls back.)
TEST_F(SurfaceLeapTest, ASlantingLeapFromOpenWaterReachesABankAtMostOneRowOver) {
    for (Int rowsOver : {0, 1}) {
        for (Int c = 15; c < 40; ++c)
            for (Int r = 8; r <= 9; ++r) setTile(c, r, r >= 10 - rowsOver ? 1 : 0);
        const Float top = 800 - 80.0 * rowsOver;
        for (Float startX : {700.0, 850.0, 1100.0}) {
            for (Float startY : {1000.0, 1150.0}) {
                for (int press : {-1, 10, 20, 40}) {
                    auto p = standing(startX);
                    p->y = startY;
                    p->inWater = true;
                    p->enterWater();
                    p->timer = 0;
                    p->angle = p->aim = p->rotation = Utils::DEGREES_315;
                    p->swimSpeed = p->swimMoveSpeed;
                    for (int frame = 0; frame < 150; ++frame) {
                        p->controller->D_UP = p->controller->D_RIGHT = true;
                        p->controller->A_DOWN = press >= 0 && frame >= press && frame < press + 8;
                        p->update();
                    }
                    const bool onBank = p->y > top - 2 && p->y <= top && p->x > 1200 && !p->inWater;
                    EXPECT_TRUE(onBank)
                        << rowsOver << " rows over, from " << startX << "," << startY << " press " << press;
                    Sprites::clearAll();
                    Sprites::start();
                }
            }
        }
    }
}

// A swimmer floating still at the surface, or swimming along it toward the
// bank, climbs out the moment up and the arrow toward the bank are held: it
// breaks the surface within half a second and stands on the bank within a
// second and a half (the leap's arc), whether it floats beside the bank's face or a few tiles
// out. A bank flush with the surface or one row over it is reached from
// anywhere near it; two rows over, the most a leap clears, from beside the face.
TEST_F(SurfaceLeapTest, UpAndTowardTheBankClimbsOutAtOnce) {
    struct Case {
        Int rowsOver;
        Float startX;  // the bank's face is at x 1200
        bool swimmingAtIt;
    };
    const Case cases[] = {
        {0, 1170, false}, {0, 1000, false}, {0, 1170, true}, {0, 900, true},
        {1, 1170, false}, {1, 1000, false}, {1, 1170, true}, {1, 900, true},
        {2, 1170, false}, {2, 1170, true},
    };
    for (const Case& k : cases) {
        for (Int c = 15; c < 40; ++c)
            for (Int r = 8; r <= 9; ++r) setTile(c, r, r >= 10 - k.rowsOver ? 1 : 0);
        const Float top = 800 - 80.0 * k.rowsOver;
        const std::string what = std::to_string(k.rowsOver) + " rows over, from x " + std::to_string(k.startX) +
                                 (k.swimmingAtIt ? ", swimming at it" : ", still");
        auto p = standing(k.startX);
        p->y = 830;
        p->inWater = true;
        p->enterWater();
        p->timer = 0;
        p->angle = p->aim = p->rotation = 0;
        // Floating still just under the surface; or swimming along it toward
        // the bank for the last 40 frames (against the face, if it is near).
        for (int frame = 0; frame < 80; ++frame) {
            p->controller->D_RIGHT = k.swimmingAtIt && frame >= 40;
            if (!k.swimmingAtIt) p->vx = p->vy = p->swimSpeed = 0;
            p->y = 830;
            p->update();
        }
        ASSERT_TRUE(p->inWater) << what;
        int exitFrame = -1, landFrame = -1;
        for (int frame = 0; frame < 120 && landFrame < 0; ++frame) {
            p->controller->D_UP = p->controller->D_RIGHT = true;
            p->update();
            if (exitFrame < 0 && !p->inWater) exitFrame = frame;
            if (!p->inWater && p->x > 1200 && p->y > top - 2 && p->y <= top && Sprites::onGround(p.get()))
                landFrame = frame;
        }
        EXPECT_GE(exitFrame, 0) << what;
        EXPECT_LT(exitFrame, 30) << what;
        EXPECT_GE(landFrame, 0) << what << ": stands on the bank";
        EXPECT_LT(landFrame, 90) << what;
        Sprites::clearAll();
        Sprites::start();
    }
}

// A swimmer floating in the top row of a pool, or half a tile under it, beside
// a bank one row over the surface, holds the arrow toward the bank alone and
// presses jump as a person does (a short press): at once, or after holding the
// arrow a while (swimming up to the bank's face), from against the face, half a
// tile or a tile out, having last looked toward the bank or away from it. One
// press is enough: it stands on the bank.
TEST_F(SurfaceLeapTest, AJumpTowardABankOneRowOverLandsOnItAtTheFirstPress) {
    for (Int c = 15; c < 40; ++c) setTile(c, 8, 0);
    constexpr Float TOP = 720;  // the bank's top; its face is at x 1200
    for (Float depth : {810.0, 830.0, 870.0, 890.0, 915.0}) {  // the body's middle; the top row ends at y 880
        for (Float gap : {1.0, 40.0, 80.0}) {    // from the body's front to the face
            for (int pressAt : {0, 10, 30}) {    // frames the arrow is held before the press
                for (Int looked : {1, -1}) {
                    const std::string what = "middle at " + std::to_string(depth) + ", " + std::to_string(gap) +
                                             " px out, press at " + std::to_string(pressAt) +
                                             (looked > 0 ? ", looked toward it" : ", looked away");
                    auto p = standing(1200 - 15 - gap);
                    p->inWater = true;
                    p->enterWater();
                    p->timer = 0;
                    p->angle = p->aim = p->rotation = looked > 0 ? 0 : Utils::DEGREES_180;
                    p->yFacing = looked;
                    for (int frame = 0; frame < 80; ++frame) {
                        p->vx = p->vy = p->swimSpeed = 0;
                        p->y = depth;
                        p->update();
                    }
                    ASSERT_TRUE(p->inWater) << what;
                    int landFrame = -1;
                    for (int frame = 0; frame < 150 && landFrame < 0; ++frame) {
                        p->controller->D_RIGHT = true;
                        p->controller->A_DOWN = frame >= pressAt && frame < pressAt + 8;
                        p->update();
                        if (!p->inWater && p->x > 1200 && p->y > TOP - 2 && p->y <= TOP && Sprites::onGround(p.get()))
                            landFrame = frame;
                    }
                    EXPECT_GE(landFrame, 0) << what << ": stands on the bank";
                    EXPECT_LT(landFrame, pressAt + 70) << what;
                    Sprites::clearAll();
                    Sprites::start();
                }
            }
        }
    }
}
