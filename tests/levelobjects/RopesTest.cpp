#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "levelobjects/GrapplePoint.h"
#include "levelobjects/MovingPlatform.h"
#include "levelobjects/Trampoline.h"
#include "levelobjects/TraversalTestSupport.h"
#include "levelobjects/Vine.h"
#include "levelobjects/VineGrab.h"
#include "levelobjects/ZipLine.h"
#include "levelobjects/ZipTrack.h"
#include "world/Utils.h"

namespace {

class ZipLineTest : public TraversalTest {
protected:
    // The building end at column 2, the far end at column 10, both in row 3.
    void SetUp() override {
        TraversalTest::SetUp();
        near = place<ZipLine>(2, 3);
        far = place<ZipLine>(10, 3);
        near->linkages = {far};
    }
    std::shared_ptr<ZipLine> near, far;
};

TEST_F(ZipLineTest, WhoIsCaughtAndWhereTheyGo) {
    struct Case {
        const char* what;
        Float vy;
        Int state;
        bool onFloor;
        Int facing;
        bool caught;
    };
    const Case cases[] = {
        {"falling, facing the far end", 5, Sprites::STATE_JUMPING, false, 1, true},
        {"falling, facing the building end", 5, Sprites::STATE_JUMPING, false, -1, true},
        {"rising", -5, Sprites::STATE_JUMPING, false, 1, false},
        {"sideways only", 0, Sprites::STATE_JUMPING, false, 1, false},
        {"on the ground", 5, Sprites::STATE_IDLE, true, 1, false},
        {"thrown back", 5, Sprites::STATE_THROWN_BACK, false, 1, false},
        {"already riding", 5, Sprites::STATE_ZIP_LINE, false, 1, false},
    };
    near->update();  // builds the rope
    ASSERT_NE(near->track, nullptr);
    EXPECT_EQ(far->facing, -1);
    for (const auto& c : cases) {
        // The hands on the rope, 120 px above the feet.
        auto p = addPlayer(500, near->y + Player::zipDistance);
        if (c.onFloor) p->platform = far;
        p->vy = c.vy;
        p->state = c.state;
        p->facing = c.facing;
        near->update();
        EXPECT_EQ(p->state == Sprites::STATE_ZIP_LINE && c.state != Sprites::STATE_ZIP_LINE, c.caught) << c.what;
        if (c.caught) {
            EXPECT_EQ(p->zipTrack, near->track) << c.what;
            EXPECT_EQ(near->track->target, p) << c.what;
            EXPECT_EQ(near->track->lineTension, 50);
            EXPECT_EQ(p->target, c.facing == 1 ? std::shared_ptr<GameObject>(far) : near) << c.what;
            const Float aim = c.facing == 1 ? Utils::angleBetweenPoints(near->x, near->y, far->x, far->y)
                                            : Utils::angleBetweenPoints(far->x, far->y, near->x, near->y);
            EXPECT_DOUBLE_EQ(p->aim, aim) << c.what;
            near->track->giveTarget(nullptr);
            EXPECT_EQ(near->track->target, near->track->myTarget);
            EXPECT_EQ(near->track->lineTension, 0);
        }
        Sprites::clear(p->index);
    }
}

TEST_F(ZipLineTest, ProbesEveryTwentyPixelsStoppingAStepShort) {
    auto p = addPlayer(0, 0);
    struct Case {
        const char* what;
        Float x1, x2;
        Float handX, handDy;
        bool seen;
        Int checks;
    };
    const Case cases[] = {
        {"on the first probe", 100, 260, 100, 0, true, 8},
        {"14 px before it, 19 px down", 100, 260, 86, 19, true, 8},
        {"15 px before it", 100, 260, 85, 0, false, 8},
        {"20 px down", 100, 260, 100, 20, false, 8},
        {"near the last probe", 100, 260, 254, 0, true, 8},
        {"near the far end only", 100, 260, 256, 0, false, 8},
        {"coincident ends", 100, 100, 100, 0, false, 0},
    };
    for (const auto& c : cases) {
        p->x = c.handX;
        p->y = 300 + c.handDy + Player::zipDistance;
        EXPECT_EQ(near->canSeePlayer(p, -1, c.x1, 300, c.x2, 300), c.seen) << c.what;
        EXPECT_EQ(ZipLine::los_checks, c.checks) << c.what;
    }
    EXPECT_FALSE(near->canSeePlayer(p, 100, 100, 300, 260, 300)) << "beyond the distance limit";
}

TEST_F(ZipLineTest, OnlyAPulleyLinkBuildsARopeAndTheFarEndOnlyBobs) {
    auto other = place<ZipLine>(15, 3);
    other->linkages = {marker(0, 0)};
    const Float farY = far->y;
    far->update();
    other->update();
    near->update();
    EXPECT_EQ(other->track, nullptr);
    EXPECT_EQ(other->target, nullptr);
    EXPECT_EQ(far->track, nullptr);
    EXPECT_NE(far->y, farY) << "it bobs";
    EXPECT_EQ(countInTable<ZipTrack>(), 1);
    // The kink springs to the middle at rest and rides with a rider.
    auto& track = near->track;
    for (int i = 0; i < 200; ++i) track->update();
    EXPECT_NEAR(track->myTarget->x, (near->x + far->x) / 2, 1);
    auto rider = addPlayer(300, 100);
    track->giveTarget(rider);
    track->update();
    EXPECT_EQ(track->myTarget->x, 300);
    // The kink object is never in the table.
    for (const auto& o : Sprites::sprite) EXPECT_NE(o, track->myTarget);
}

class VineTest : public TraversalTest {
protected:
    // A vine hanging straight down from row 1 with its rope at rest length.
    void SetUp() override {
        TraversalTest::SetUp();
        vine = place<Vine>(5, 1);
        vine->bob = std::numbers::pi / 2;
        vine->swing = std::numbers::pi / 2;
        vine->swingSpeed = 0;
        vine->dist = Vine::REST_LENGTH;
    }
    std::shared_ptr<Vine> vine;
};

TEST_F(VineTest, CatchesAlongTheRopeAndThirtyPixelsBeyond) {
    struct Case {
        const char* what;
        Float top;  // the player's box top below the anchor
        bool caught;
    };
    const Case cases[] = {
        {"mid-rope", 100, true},
        {"just past the end", 260, true},
        {"beyond the reach", 276, false},
    };
    for (const auto& c : cases) {
        auto p = addPlayer(vine->x, vine->y + c.top + 75);
        p->state = Sprites::STATE_JUMPING;
        Game::sleep = 0;
        const int sparks = countInTable<Anim>();
        vine->dist = Vine::REST_LENGTH;
        vine->update();
        EXPECT_EQ(p->state == Sprites::STATE_VINE, c.caught) << c.what;
        if (c.caught) {
            EXPECT_EQ(p->vine, vine);
            EXPECT_EQ(Game::sleep, 1);
            EXPECT_NEAR(vine->dist, Utils::distanceBetweenPoints(vine->x, vine->y, p->x, p->y), 1e-9);
            EXPECT_EQ(countInTable<Anim>(), sparks) << "a catch ends the update: no sparks";
        } else {
            EXPECT_EQ(countInTable<Anim>(), sparks + 2);
        }
        Sprites::clear(p->index);
    }
}

TEST_F(VineTest, SkippedPlayersAndPointsTakenByOthers) {
    auto hanging = addPlayer(vine->x, vine->y + 200);
    hanging->state = Sprites::STATE_VINE;
    auto delayed = addPlayer(vine->x, vine->y + 200);
    delayed->vineDelay = 5;
    vine->update();
    EXPECT_EQ(delayed->state, Sprites::STATE_IDLE);

    // A hittable object ahead of the player in the list covers the upper part
    // of the player's box: the points there do not count, later ones do.
    Sprites::clear(delayed->index);
    auto shield = addTarget(vine->x, vine->y + 150, Sprites::TEAM_ENEMIES, 10, 40, 60);
    auto p = addPlayer(vine->x, vine->y + 220);
    vine->dist = Vine::REST_LENGTH;
    vine->update();
    EXPECT_EQ(p->state, Sprites::STATE_VINE) << "caught below the shield";
    // Covered along its whole overlap with the rope, it is not caught.
    p->state = Sprites::STATE_JUMPING;
    shield->height = 400;
    shield->y = vine->y + 400;
    vine->dist = Vine::REST_LENGTH;
    vine->update();
    EXPECT_EQ(p->state, Sprites::STATE_JUMPING);
    EXPECT_EQ(hanging->state, Sprites::STATE_VINE);
}

// Hanging from the rope, a press of jump lets go up and to the side of the
// arrow held; with no arrow, or both, the way the rope swings.
TEST_F(VineTest, LettingGoJumpsTheWayOfTheArrowElseOfTheSwing) {
    struct Case {
        const char* what;
        bool left, right;
        bool swingingLeft;
        Int way;
    };
    const Case cases[] = {
        {"no arrow, swinging left", false, false, true, -1},
        {"no arrow, swinging right", false, false, false, 1},
        {"left, swinging left", true, false, true, -1},
        {"left, swinging right", true, false, false, -1},
        {"right, swinging left", false, true, true, 1},
        {"right, swinging right", false, true, false, 1},
        {"both, swinging left", true, true, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = addPlayer(vine->x, vine->y + 250);
        p->state = Sprites::STATE_JUMPING;
        p->facing = -c.way;
        vine->dist = Vine::REST_LENGTH;
        vine->update();
        ASSERT_EQ(p->state, Sprites::STATE_VINE);
        vine->prevPosition.x = vine->target->x + (c.swingingLeft ? 1 : -1);
        p->controller->D_LEFT = c.left;
        p->controller->D_RIGHT = c.right;
        p->controller->A_DOWN = true;
        p->jumpReleased = true;
        const Float x = p->x;
        p->update();
        EXPECT_EQ(p->state, Sprites::STATE_WALL_JUMP);
        EXPECT_EQ(p->facing, c.way) << "turned the way it jumps";
        EXPECT_NEAR(p->vx, c.way * 20 / std::numbers::sqrt2, 1e-9);
        EXPECT_NEAR(p->vy, -20 / std::numbers::sqrt2, 1e-9);
        EXPECT_EQ(p->x, x) << "the jump moves the player from the next frame";
        EXPECT_EQ(vine->dist, 280) << "the rope springs out";
        Sprites::clear(p->index);
    }
}

// The rope just let go of catches the player again only after a landing, a
// hold on something else or a move clear of the rope's side; another vine
// catches at once (once the delay after any jump off a vine is out).
TEST_F(VineTest, TheRopeLetGoOfCatchesAgainOnlyOnceThePlayerIsClearOfIt) {
    auto other = place<Vine>(12, 1);
    other->bob = std::numbers::pi / 2;
    other->swing = std::numbers::pi / 2;
    other->swingSpeed = 0;
    struct Case {
        const char* what;
        Float dx, feet;  // where the player spends a frame: across from the anchor, and its feet
        Int state;
        bool caughtAgain;
    };
    const Case cases[] = {
        {"in the air over the anchor", 150, 100, Sprites::STATE_JUMPING, false},
        {"in the air, not yet clear", Vine::LET_GO_CLEAR - 10, 260, Sprites::STATE_JUMPING, false},
        {"in the air, clear to the side", Vine::LET_GO_CLEAR + 10, 260, Sprites::STATE_JUMPING, true},
        {"landed", 150, 719, Sprites::STATE_JUMPING, true},
        {"swinging from a grapple point", 150, 100, Sprites::STATE_SWING, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = addPlayer(vine->x, vine->y + 250);
        p->state = Sprites::STATE_JUMPING;
        vine->dist = Vine::REST_LENGTH;
        vine->update();
        ASSERT_EQ(p->state, Sprites::STATE_VINE);
        p->controller->A_DOWN = true;
        p->jumpReleased = true;
        p->update();
        ASSERT_EQ(p->state, Sprites::STATE_WALL_JUMP);
        p->controller->A_DOWN = false;

        // A frame spent somewhere: the end of it decides whether the rope is
        // left behind.
        p->x = vine->x + c.dx;
        p->y = p->prev_y = c.feet;
        p->vx = p->vy = 0;
        p->state = c.state;
        p->targetX = p->x;
        p->targetY = p->y - 200;
        p->update();

        // Back in the rope, the delay after the jump out.
        p->state = Sprites::STATE_JUMPING;
        p->vineDelay = 0;
        p->x = vine->x;
        p->y = vine->y + 250;
        vine->dist = Vine::REST_LENGTH;
        vine->update();
        EXPECT_EQ(p->state == Sprites::STATE_VINE, c.caughtAgain);

        // Never kept from another vine.
        p->state = Sprites::STATE_JUMPING;
        p->vine = vine;
        p->x = other->x;
        other->dist = Vine::REST_LENGTH;
        other->update();
        EXPECT_EQ(p->state, Sprites::STATE_VINE) << "caught by the other vine";
        EXPECT_EQ(p->vine, other);
        Sprites::clear(p->index);
    }
}

TEST_F(VineTest, TheHandleHangsAtTheRopesEnd) {
    auto handle = std::dynamic_pointer_cast<VineGrab>(vine->target);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->target, vine);
    vine->update();
    EXPECT_NEAR(handle->x, vine->x, 1e-9);
    EXPECT_NEAR(handle->y, vine->y + Vine::REST_LENGTH, 1e-9);
    // A new vine shoots its rope out from length 0, never faster than 15.
    auto fresh = place<Vine>(12, 1);
    fresh->update();
    EXPECT_NEAR(fresh->dist, 13.5, 1e-9);
}

TEST_F(TraversalTest, TrampolineFlagsAndBounce) {
    struct Case {
        Int flag;
        Float angle;
        Int power;
    };
    const Case cases[] = {
        {3, Utils::DEGREES_270, 23},
        {5, Utils::DEGREES_225, 30},
        {6, Utils::DEGREES_315, 30},
        {0, 0, 30},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        Map::updateCell(Map::getCell(5, 8), 2, 0);
        auto t = place<Trampoline>(5, 8, {}, c.flag);
        EXPECT_DOUBLE_EQ(t->angle, c.angle) << c.flag;
        EXPECT_EQ(t->power, c.power) << c.flag;
        EXPECT_EQ(t->rotation, c.angle) << c.flag;

        auto rising = addTarget(t->x, t->y + 20);
        rising->vy = -3;
        t->update();
        EXPECT_EQ(t->state, Sprites::STATE_IDLE) << "a rising body passes";
        rising->x = 2000;

        auto first = addTarget(t->x, t->y + 20);
        auto last = addTarget(t->x + 10, t->y + 20);
        first->vy = last->vy = 4;
        t->update();
        ASSERT_EQ(t->target, last) << "the last falling body in the list wins";
        EXPECT_EQ(t->state, Sprites::STATE_ANTICIPATION);
        const Float beforeX = last->x;
        t->update();
        EXPECT_EQ(t->state, Sprites::STATE_ANTICIPATION);
        const Float dipX = t->x - std::cos(c.angle) * (20 / 3.0);
        EXPECT_NEAR(last->x, beforeX + (dipX - beforeX) / 5, 1e-9) << "pulled a fifth of the way";
        last->vx = 99;
        t->update();
        EXPECT_EQ(t->state, Sprites::STATE_ACTIVE);
        EXPECT_NEAR(last->vx, std::cos(c.angle) * c.power, 1e-9) << "the launch replaces vx";
        EXPECT_NEAR(last->vy, std::sin(c.angle) * c.power, 1e-9);
        for (int i = 0; i < 4; ++i) t->update();
        EXPECT_EQ(t->state, Sprites::STATE_ACTIVE);
        t->update();
        EXPECT_EQ(t->state, Sprites::STATE_IDLE);
        EXPECT_EQ(t->target, nullptr);
    }
}

TEST_F(TraversalTest, GrapplePointPopsPromptsAndAppears) {
    auto g = place<GrapplePoint>(5, 5);
    ASSERT_EQ(GrapplePoint::grapplePoints.size(), 1u);
    g->update();
    EXPECT_EQ(g->controlinstruction, nullptr) << "no state written yet: nothing shown";
    g->state = Sprites::STATE_ON;
    g->update();
    EXPECT_EQ(g->frame, 1);
    EXPECT_EQ(g->xScale, 1.1);
    auto prompt = g->controlinstruction;
    ASSERT_NE(prompt, nullptr);
    g->update();
    EXPECT_LT(g->xScale, 1.1) << "no pop while the state stays";
    g->state = Sprites::STATE_OFF;
    g->update();
    EXPECT_EQ(g->frame, 0);
    EXPECT_EQ(g->xScale, 1.1);
    EXPECT_EQ(prompt->state, Sprites::STATE_OFF);
    // Marked again while its prompt shrinks away: the same prompt, no new one.
    g->state = Sprites::STATE_ON;
    g->update();
    EXPECT_EQ(g->controlinstruction, prompt);
    EXPECT_EQ(countInTable<ControlInstruction>(), 1);
    prompt->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    g->update();
    EXPECT_EQ(g->controlinstruction, nullptr);
    g->update();
    EXPECT_NE(g->controlinstruction, prompt);
    EXPECT_NE(g->controlinstruction, nullptr);

    // Chosen by a player on the ground, the key waits dim under words: the
    // grapple fires only in the air. Off the ground, it lights up.
    auto p = addPlayer(5 * 80);
    p->closestGrapple = g;
    p->grounded = p->extraAirTime;
    g->state = Sprites::STATE_ON;
    g->update();
    ASSERT_NE(g->controlinstruction, nullptr);
    EXPECT_TRUE(g->controlinstruction->waiting);
    EXPECT_EQ(g->controlinstruction->waitCaption, GrapplePoint::JUMP_FIRST);
    p->grounded = 0;
    g->update();
    EXPECT_FALSE(g->controlinstruction->waiting);
    p->closestGrapple = nullptr;

    // Placed hidden: no sparks, then a trigger grows it from 0.01.
    auto hidden = place<GrapplePoint>(10, 5, {{"Start Visible?[b]", "TRUE"}});
    EXPECT_FALSE(hidden->visible);
    hidden->state = Sprites::STATE_OFF;
    const int sparks = countInTable<Anim>();
    hidden->update();
    EXPECT_EQ(countInTable<Anim>(), sparks);
    hidden->linkageTrigger(nullptr);
    EXPECT_TRUE(hidden->visible);
    EXPECT_EQ(hidden->xScale, 0.01);
    hidden->linkageTrigger(nullptr);
    EXPECT_TRUE(hidden->visible);
    EXPECT_EQ(hidden->alpha, 1);
    Sprites::clear(hidden->index);
    EXPECT_EQ(GrapplePoint::grapplePoints.size(), 1u);
}

}  // namespace

namespace {

// With every slot taken, a pulley gets no rope and a vine no handle: they
// catch nobody and do not fail; a moving platform runs without its rail.
TEST_F(TraversalTest, AFullObjectTableLeavesRopesWithoutCatching) {
    auto near = place<ZipLine>(2, 3);
    auto far = place<ZipLine>(10, 3);
    near->linkages = {far};
    auto platform = place<MovingPlatform>(2, 8);
    platform->linkages = {marker(platform->x + 240, platform->y + 19)};
    auto p = addPlayer(500, near->y + Player::zipDistance);
    p->vy = 5;
    p->state = Sprites::STATE_JUMPING;
    while (Sprites::add(std::make_shared<GameObject>())) {
    }
    auto vine = std::make_shared<Vine>();
    vine->x = 500;
    vine->y = near->y + 150;
    vine->start();
    EXPECT_EQ(vine->target, nullptr);
    near->update();
    EXPECT_EQ(near->track, nullptr);
    EXPECT_EQ(near->target, far);
    for (int i = 0; i < 100; ++i) vine->update();
    EXPECT_EQ(p->state, Sprites::STATE_JUMPING);
    const Float startX = platform->x;
    platform->update();
    EXPECT_GT(platform->x, startX);
}

}  // namespace
