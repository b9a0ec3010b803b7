/*
 * Checks the springs that form a long neck behind the player: how it grows and hides, where it is
 * anchored and how one spring moves. A player state change starts the growth, and repeated
 * update() calls bring dist and neckHeight to their targets. Map::inTown, the camera offsets and
 * traces are shared state, so the tests set, add or clear them around the calls they check.
 */
#include "PlayerTestSupport.h"

namespace {

using GiraffeTest = PlayerTest;

TEST_F(GiraffeTest, ItStartsWithoutLengthAndHidesOnItsFirstUpdate) {
    auto p = standing(400);
    auto g = p->giraffe;
    EXPECT_EQ(g->dist, 0);
    EXPECT_EQ(g->targetDist, 0);
    EXPECT_EQ(g->neckHeight, 0);
    EXPECT_EQ(g->targetNeckHeight, 0);
    // Eight springs leave seven gaps: 7 x 6 = 42 indices and 7 x 8 = 56 texture values.
    EXPECT_EQ(g->springs.size(), 8u);
    EXPECT_EQ(g->indices.size(), 42u);
    EXPECT_EQ(g->uvt.size(), 56u);
    g->update();
    EXPECT_FALSE(g->visible);
    // The next state change of the player grows it out.
    p->changeState(Sprites::STATE_IDLE);
    EXPECT_TRUE(g->visible);
    for (int i = 0; i < 100; ++i) g->update();
    EXPECT_NEAR(g->dist, 10, 0.01);
    EXPECT_NEAR(g->neckHeight, 60, 0.01);
    // Hidden from full size it turns invisible on the tenth frame.
    g->hide();
    for (int i = 0; i < 9; ++i) g->update();
    EXPECT_TRUE(g->visible);
    g->update();
    EXPECT_FALSE(g->visible);
}

TEST_F(GiraffeTest, InATownItIsLarger) {
    // Set before the player and giraffe are built, since scale is already 1.4 after construction;
    // 60 x 1.4 = 84 and 10 x 1.4 = 14.
    Map::inTown = 1;
    auto p = std::make_shared<Player>("player", std::make_shared<Controller>(), 3, std::make_shared<PlayerProfile>());
    Giraffe g(p);
    EXPECT_DOUBLE_EQ(g.scale, 1.4);
    g.resetPositions();
    EXPECT_DOUBLE_EQ(g.targetNeckHeight, 84);
    EXPECT_DOUBLE_EQ(g.targetDist, 14);
    Map::inTown = 0;
}

TEST_F(GiraffeTest, TheNeckHangsFromTheBagOrAboveTheJump) {
    auto p = standing(400);
    auto g = p->giraffe;
    p->changeState(Sprites::STATE_IDLE);
    p->rig->anim("jump", false);
    g->update();
    EXPECT_DOUBLE_EQ(g->yHeight, p->y - 30);
    EXPECT_DOUBLE_EQ(g->springs[0].y, p->y - 30);
    p->rig->anim("idle", true);
    p->rig->update();
    g->update();
    auto bag = p->rig->getBonePosition("bag");
    ASSERT_TRUE(bag);
    EXPECT_DOUBLE_EQ(g->yHeight, bag->y + Map::cameraTop);
    EXPECT_DOUBLE_EQ(g->springs[0].x, bag->x + Map::cameraLeft);
    // The chain streams out behind the player: the far end lies behind.
    for (int i = 0; i < 100; ++i) g->update();
    EXPECT_LT(g->springs.back().x, p->x) << "facing right";

    // A skeleton without the bone anchors at the body's middle, traced once.
    p->rig = nullptr;
    traces.clear();
    g->update();
    g->update();
    EXPECT_DOUBLE_EQ(g->springs[0].x, p->x);
    EXPECT_DOUBLE_EQ(g->yHeight, p->y - p->height / 2.0);
    int n = 0;
    for (const auto& line : traces) n += line.find("bag") != std::string::npos ? 1 : 0;
    EXPECT_EQ(n, 1);
}

TEST(GiraffeSpringTest, SpeedsPointAgainstTheMotion) {
    GiraffeSpring s(100, 50);
    s.updatePosition(40, 90);
    // The y target comes first: 50 - 40 and 100 - 90 both leave a gap of 10. The speeds are
    // subtracted, so the spring moves towards its target, to y 49.6 and x 99.1.
    EXPECT_DOUBLE_EQ(s.ySpeed, 0.04 * 10);
    EXPECT_DOUBLE_EQ(s.xSpeed, 0.09 * 10);
    EXPECT_DOUBLE_EQ(s.y, 50 - 0.4);
    EXPECT_DOUBLE_EQ(s.x, 100 - 0.9);
}

}  // namespace
