/*
 * Frame-by-frame checks of the dangerous things in a level: saws, spikes, axes, lasers, and blocks
 * that break, fall or explode. A test puts an object into the map with place, drives it through
 * update, hit or linkageTrigger, and then reads its fields, the tile in its cell and the objects
 * it spawned. The sprite list, map cells, camera and screen shake are shared global state, so a
 * test that runs several cases empties the list with clearAll and start between them, and resets
 * tiles or flags where one case could leak into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "effects/Anim.h"
#include "enemies/ranged/Critter_Dove.h"
#include "levelobjects/BreakBlock.h"
#include "levelobjects/DeathBlock.h"
#include "levelobjects/ExplosiveBlock.h"
#include "levelobjects/FlyingSwingingAxe.h"
#include "levelobjects/LaserBlock.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/Saw.h"
#include "levelobjects/Spike.h"
#include "levelobjects/SwingingAxe.h"
#include "levelobjects/TraversalTestSupport.h"
#include "world/Explosion.h"
#include "world/Impact.h"
#include "world/Utils.h"

namespace {

class HazardsTest : public TraversalTest {
protected:
    // Solid walls around the room of columns c1..c2 and rows r1..r2.
    static void room(Int c1, Int r1, Int c2, Int r2) {
        // Both loops run one cell past the range at each end, so the corners are closed too. For
        // columns 10 to 14 the side walls stand in columns 9 and 15.
        for (Int c = c1 - 1; c <= c2 + 1; ++c) {
            setTile(c, r1 - 1, 1);
            setTile(c, r2 + 1, 1);
        }
        for (Int r = r1 - 1; r <= r2 + 1; ++r) {
            setTile(c1 - 1, r, 1);
            setTile(c2 + 1, r, 1);
        }
    }
    // Counts the animations in the sprite list that show this image. State -2 marks an object that
    // is done but may still sit in the list, so it is left out.
    static int anims(const std::string& image) {
        int n = 0;
        for (const auto& o : Sprites::sprite)
            if (std::dynamic_pointer_cast<Anim>(o) && o->fileName == image && o->state != -2) ++n;
        return n;
    }
    // Finds the first live impact whose origin is this very object, compared by address. It
    // returns null when there is none, so callers assert the result before they read it. The tests
    // reach an axe's blade and a laser's beam this way.
    static std::shared_ptr<Impact> impactOf(const GameObject* origin) {
        for (const auto& o : Sprites::sprite)
            if (auto i = std::dynamic_pointer_cast<Impact>(o); i && i->origin.get() == origin && i->state != -2)
                return i;
        return nullptr;
    }
};

TEST_F(HazardsTest, ASawCirclesAClosedRoomAlongItsWalls) {
    room(10, 5, 14, 8);
    auto saw = place<Saw>(10, 8, {{"Speed", "5"}}, 2);
    // Every cell entered is collected, because the saw's final position alone could not show that
    // it had been through all four corners.
    std::set<std::pair<Int, Int>> cells;
    for (int i = 0; i < 1500; ++i) {
        saw->update();
        cells.insert({Map::xToColumn(saw->x), Map::yToRow(saw->y)});
        ASSERT_FALSE(Map::solid(Map::xToColumn(saw->x), Map::yToRow(saw->y))) << "frame " << i;
    }
    for (auto corner : {std::pair<Int, Int>{10, 5}, {14, 5}, {10, 8}, {14, 8}})
        EXPECT_TRUE(cells.count(corner)) << corner.first << "," << corner.second;
    // Quarter turns only ever add up.
    EXPECT_GT(saw->angle, Utils::DEGREES_360);
    EXPECT_EQ(saw->state, 0);
}

TEST_F(HazardsTest, ABoxedInSawStopsOnlyUntilItsAngleHasPassed270) {
    // A one-tile shaft: column 5, rows 3 to 8.
    for (Int r = 2; r <= 9; ++r) {
        setTile(4, r, 1);
        setTile(6, r, 1);
    }
    setTile(5, 2, 1);
    // Flag 2: both side cells solid, it only spins, and a trigger cannot shrink it.
    auto stuck = place<Saw>(5, 5, {}, 2);
    // The trigger comes before the snapshot below, so the 100 updates would show a shrinking that
    // it had set off.
    stuck->linkageTrigger(nullptr);
    const Float x0 = stuck->x, y0 = stuck->y, r0 = stuck->rotation;
    for (int i = 0; i < 100; ++i) stuck->update();
    EXPECT_EQ(stuck->x, x0);
    EXPECT_EQ(stuck->y, y0);
    EXPECT_NE(stuck->rotation, r0);
    EXPECT_EQ(stuck->xScale, 1);
    Sprites::clearAll();
    Sprites::start();

    // Down the shaft: at the bottom it turns left (180 degrees) and stays.
    auto down = place<Saw>(5, 4, {}, 4);
    // 300 updates are more than the four rows down need, so the checks below also show that the
    // saw stays at the bottom.
    for (int i = 0; i < 300; ++i) down->update();
    EXPECT_EQ(down->angle, Utils::DEGREES_180);
    EXPECT_EQ(Map::yToRow(down->y), 8);
    Sprites::clearAll();
    Sprites::start();

    // Up the shaft: past 270 degrees the stop no longer holds; it goes
    // round at the top and the bottom and climbs again.
    auto up = place<Saw>(5, 7, {}, 3);
    // Reaching both row 3 and row 8 shows a full trip; a saw that stopped at the top would never
    // add row 8.
    std::set<Int> rows;
    for (int i = 0; i < 600; ++i) {
        up->update();
        rows.insert(Map::yToRow(up->y));
    }
    EXPECT_GT(up->angle, Utils::DEGREES_360);
    EXPECT_TRUE(rows.count(3) && rows.count(8));
}

TEST_F(HazardsTest, ASawCutsThroughBlocksAndDovesButShattersOnOthers) {
    struct Case {
        const char* what;
        // The victim is built by a function, not stored in the table, because the loop empties the
        // sprite list first and would sweep away anything made earlier.
        std::function<std::shared_ptr<GameObject>()> make;
        bool sawGoesOn;
    };
    const Case cases[] = {
        {"breakable block", [] { return std::static_pointer_cast<GameObject>(place<BreakBlock>(8)); }, true},
        {"dove",
         [] {
             auto dove = std::make_shared<Critter_Dove>();
             Sprites::add(dove, true, true, 680, 700, 0);
             return std::static_pointer_cast<GameObject>(dove);
         },
         true},
        {"enemy", [] { return addTarget(680, 719, Sprites::TEAM_ENEMIES, 50); }, false},
        {"player's team", [] { return addTarget(680, 719, 3, 50); }, false},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        // Tiles outlive the sprites, and a breakable block writes one into its cell, so the saw's
        // row is emptied before each case.
        for (Int col = 0; col < 30; ++col) setTile(col, 8, 0);
        auto saw = place<Saw>(3, 8, {}, 2);
        auto victim = c.make();
        const Float hp = victim->hp;
        int frames = 0;
        // The loop ends on the first change of hp, so the check below sees exactly one hit. The
        // bound of 200 frames keeps a saw that never arrives from hanging the test.
        while (victim->hp == hp && frames < 200) {
            saw->update();
            ++frames;
        }
        ASSERT_LT(frames, 200) << c.what;
        // One contact costs 10 hp and stops at 0: a target with 50 is left with 40, and one with
        // fewer than 10 ends at 0, not below.
        EXPECT_EQ(victim->hp, std::max(0.0, hp - 10)) << c.what;
        EXPECT_EQ(saw->state == 0, c.sawGoesOn) << c.what;
        EXPECT_EQ(anims("sawBrokenParticles0001"), c.sawGoesOn ? 0 : 1) << c.what;
        if (c.sawGoesOn) {
            // The saw must end up beyond the victim, which tells cutting through apart from merely
            // surviving the contact.
            for (int i = 0; i < 60; ++i) saw->update();
            EXPECT_GT(saw->x, victim->x) << c.what << ": it carries on";
        }
    }
}

TEST_F(HazardsTest, ABreakBlockBreaksOnceAndLeavesAnEmptyCellEvenInWater) {
    // The water has to be there before the block is placed. Once broken, the block leaves tile 0
    // and does not bring the water back, unlike the swinging axe, which restores it.
    setTile(7, 8, Map::TILE_WATER);
    auto block = place<BreakBlock>(7);
    EXPECT_EQ(tile(7, 8), Map::TILE_INVISIBLE);
    // Row 8 ends at 9 * 80 = 720; one pixel up and half a tile more gives 679, the block's centre.
    EXPECT_EQ(block->y, 9 * 80.0 - 1 - 40);
    auto player = addTarget(0, 0, 3);
    EXPECT_TRUE(block->hit(1, 0, player));
    EXPECT_FALSE(block->hit(1, 0, player));  // the second hit of the same frame
    // The extra die() must add nothing: the single puff of smoke and the 12 pieces counted below
    // are those of one break.
    block->die();
    EXPECT_EQ(block->state, -2);
    EXPECT_TRUE(block->activating);
    EXPECT_EQ(tile(7, 8), 0);
    EXPECT_EQ(anims("BreakBlockSmoke0001"), 1);
    // Only the total is fixed, not how the pieces are shared out among the three images.
    int pieces = 0;
    for (const char* p : {"BreakBlockParticle0001", "BreakBlockParticle0002", "BreakBlockParticle0003"})
        pieces += anims(p);
    EXPECT_EQ(pieces, 12);
    EXPECT_EQ(block->numXP, 0);
}

// The column is stacked from top to bottom: crusher in row 4, breakable support in row 5, two
// targets in row 7 and the pad in row 8. Breaking the support must start the fall, and the crusher
// must then kill both teams on its way to the pad.
TEST_F(HazardsTest, ADeathBlockRestsUntilItsSupportBreaksThenKillsAllItMeetsAndHoldsAPad) {
    auto crusher = place<DeathBlock>(5, 4);
    auto support = place<BreakBlock>(5, 5);
    auto pad = place<PressurePad>(5, 8);
    auto enemy = addTarget(430, 600, Sprites::TEAM_ENEMIES, 100);
    auto friendly = addTarget(450, 600, 3, 100);
    const Float y0 = crusher->y;
    for (int i = 0; i < 30; ++i) crusher->update();
    EXPECT_EQ(crusher->y, y0);
    EXPECT_FALSE(crusher->dropped);

    auto bystander = addTarget(440, y0 + 10, Sprites::TEAM_ENEMIES, 100);  // touching, but it rests
    crusher->update();
    EXPECT_EQ(bystander->hp, 100);
    // Moved away before the fall, so that the block meets only the two targets placed below it.
    bystander->x = -500;

    support->hit(1, 0, friendly);
    // The pad is updated after the crusher in each frame, so it sees where the block is in that
    // same frame. 80 frames cover the fall and the landing.
    for (int i = 0; i < 80; ++i) {
        crusher->update();
        pad->update();
    }
    EXPECT_TRUE(crusher->dropped);
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(friendly->hp, 0);
    // The floor is at 9 * 80 = 720; 35 for half the block and one pixel of clearance give 684.
    EXPECT_EQ(crusher->y, 9 * 80.0 - 35 - 1);  // lying on the floor
    EXPECT_EQ(Game::screenShake, 5);
    EXPECT_TRUE(pad->activating);
    // The resting contact does not shake again.
    Game::screenShake = 0;
    for (int i = 0; i < 10; ++i) crusher->update();
    EXPECT_EQ(Game::screenShake, 0);
}

TEST_F(HazardsTest, SpikesMountOnTheSideTheirCellFlagNames) {
    struct Case {
        // dx and dy are offsets from the plain position in cell (5, 4), which is x = 5 * 80 + 40 =
        // 440 and y = 5 * 80 - 1 = 399. Flag 23, for example, lifts the spike by 50 to y = 349,
        // and flag 20 moves it 30 to the right, to x = 470.
        Int flag;
        Int width, height;
        Float dx, dy, ho, vo, rotation;
        Int yFacing;
    };
    const Case cases[] = {
        {22, 70, 10, 0, 0, 0, 5, 0, 1},
        {23, 80, 30, 0, -50, 0, -30, 0, -1},
        {20, 30, 70, 30, 0, -70, 0, -Utils::DEGREES_90, 1},
        {21, 30, 70, -20, 0, 60, -80, Utils::DEGREES_90, 1},
        {0, 80, 30, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        auto spike = place<Spike>(5, 4, {}, c.flag);
        EXPECT_EQ(spike->width, c.width) << c.flag;
        EXPECT_EQ(spike->height, c.height) << c.flag;
        EXPECT_EQ(spike->x, 440 + c.dx) << c.flag;
        EXPECT_EQ(spike->y, 399 + c.dy) << c.flag;
        EXPECT_EQ(spike->ho, c.ho) << c.flag;
        EXPECT_EQ(spike->vo, c.vo) << c.flag;
        EXPECT_EQ(spike->rotation, c.rotation) << c.flag;
        EXPECT_EQ(spike->yFacing, c.yFacing) << c.flag;
        EXPECT_EQ(spike->frameWidth, 80);
        Sprites::clearAll();
        Sprites::start();
        // Byte 2 of a cell holds its flag. It is zeroed so that the flag of one case cannot reach
        // the next, above all the last case, which expects the look without a flag.
        Map::updateCell(Map::getCell(5, 4), 2, 0);
    }
}

// Four targets differ in one respect each: one stands on the spikes, one beside them, one cannot
// be shoved and one belongs to the team that kills all. Only the first may die, so overlap alone
// is not enough.
TEST_F(HazardsTest, SpikesKillWhatTouchesThemWhileShownAndOnScreen) {
    auto spike = place<Spike>(5, 8, {}, 22);
    auto standing = addTarget(440, 719, Sprites::TEAM_ENEMIES, 50);
    auto above = addTarget(520, 700, 3, 50);  // beside the teeth, over the next cell
    auto sturdy = addTarget(440, 719, 3, 50);
    sturdy->canBeShoved = false;
    auto hazard = addTarget(440, 719, Sprites::TEAM_KILL_ALL, 50);
    spike->update();
    EXPECT_EQ(standing->hp, 0);
    EXPECT_EQ(above->hp, 50);
    EXPECT_EQ(sturdy->hp, 50);
    EXPECT_EQ(hazard->hp, 50);

    // Off screen it kills nothing.
    auto late = addTarget(440, 719, Sprites::TEAM_ENEMIES, 50);
    // The camera moves and the spike does not, so the fresh target still overlaps it and only the
    // view has changed.
    Map::cameraLeft = 5000;
    spike->update();
    EXPECT_EQ(late->hp, 50);
}

TEST_F(HazardsTest, AChainOfSpikesComesInOneRowEveryFiveFrames) {
    std::vector<std::shared_ptr<Spike>> rows;
    // The rows start hidden, so becoming visible marks the moment a trigger reaches them.
    for (Int c = 3; c < 6; ++c) rows.push_back(place<Spike>(c, 8, {{"visible[b]", "false"}}, 22));
    rows[0]->linkages = {rows[1]};
    rows[1]->linkages = {rows[2]};
    for (const auto& s : rows) EXPECT_FALSE(s->visible);
    rows[0]->linkageTrigger(nullptr);
    EXPECT_TRUE(rows[0]->visible);
    EXPECT_EQ(rows[0]->xScale, 0.1);
    // -1 means not shown yet; only the first frame in which a row is visible is stored. The first
    // row counts as frame 0, because it is triggered before the loop.
    std::vector<int> shownAt(3, -1);
    shownAt[0] = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        // Later rows first, so that a row is not updated in the frame it was
        // triggered and each hop shows its own five updates.
        for (auto s = rows.rbegin(); s != rows.rend(); ++s) (*s)->update();
        for (std::size_t i = 1; i < 3; ++i)
            if (shownAt[i] < 0 && rows[i]->visible) shownAt[i] = frame;
    }
    EXPECT_EQ(shownAt[1], 5);
    EXPECT_EQ(shownAt[2], 10);
    // A second trigger takes the first row away again: it shrinks and hides.
    rows[0]->linkageTrigger(nullptr);
    for (int i = 0; i < 4; ++i) rows[0]->update();
    EXPECT_FALSE(rows[0]->visible);
}

// The axe is the pivot, and the blade is a separate impact that names it as origin. Updating the
// axe moves the blade, while updating the blade deals the damage, so the test calls them
// separately.
TEST_F(HazardsTest, TheAxeBladeTurns80PixelsFromItsPivotAndATriggerReversesIt) {
    setTile(10, 4, Map::TILE_WATER);
    auto axe = place<SwingingAxe>(10, 4, {{"Rotation Speed", "0.1"}}, 3);
    EXPECT_EQ(tile(10, 4), Map::TILE_INVISIBLE_IN_WATER);
    // Row 4 starts at 320, so 360 is the middle of the cell: the pivot sits there and not at the
    // bottom edge.
    EXPECT_EQ(axe->y, 360);
    auto blade = impactOf(axe.get());
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->width, 60);
    EXPECT_EQ(blade->timer, -1);
    axe->update();
    EXPECT_NEAR(Utils::distanceBetweenPoints(blade->x, blade->y, axe->x, axe->y), 80, 1e-9);
    EXPECT_LT(blade->y, axe->y - 79);  // nearly straight up

    // Near the pivot but off the blade: unhurt. On the blade: hurt and knocked back.
    auto near = addTarget(axe->x, axe->y + 60, 3, 50, 30, 30);
    // y is a target's bottom edge, so with a height of 30 the 15 added here centres the box on the
    // blade.
    auto onBlade = addTarget(blade->x, blade->y + 15, Sprites::TEAM_ENEMIES, 50, 30, 30);
    blade->update();
    EXPECT_EQ(near->hp, 50);
    EXPECT_EQ(onBlade->hp, 40);

    const Float before = axe->rotation;
    axe->update();
    EXPECT_GT(axe->rotation, before);  // clockwise
    axe->linkageTrigger(nullptr);
    EXPECT_EQ(axe->targetSpeed, -0.1);
    // The trigger sets targetSpeed at once, but speed is given 40 updates to get there and is
    // compared with a tolerance of 0.001.
    for (int i = 0; i < 40; ++i) axe->update();
    EXPECT_NEAR(axe->speed, -0.1, 0.001);
    const Float later = axe->rotation;
    axe->update();
    EXPECT_LT(axe->rotation, later);

    // Removing the axe gives the cell its water back, so the tile it covered must be remembered
    // for as long as it exists.
    Sprites::clear(axe->index);
    EXPECT_EQ(tile(10, 4), Map::TILE_WATER);
}

TEST_F(HazardsTest, TheFlyingAxeChasesWhatItSeesAndGivesUpUnlessTriggered) {
    auto axe = place<FlyingSwingingAxe>(10, 5);
    auto far = addTarget(axe->x + 450, axe->y, 3, 50);
    axe->update();
    EXPECT_EQ(axe->state, Sprites::STATE_IDLE);
    // Together the distances bracket the rule: a target 450 px away is not noticed, one at 300 is,
    // and a chase already begun ends at 520. Each is measured from where the axe is now, since it
    // may have moved.
    far->x = axe->x + 300;
    axe->update();
    EXPECT_EQ(axe->state, Sprites::STATE_MOVING);
    far->x = axe->x + 520;
    axe->update();
    EXPECT_EQ(axe->state, Sprites::STATE_IDLE);

    // Triggered, it hunts the nearest player anywhere.
    auto p = addPlayer(axe->x + 1500);
    axe->target = nullptr;
    // The earlier target is sent far off, so that the player 1500 px away is the nearest one. That
    // is well beyond the 450 px at which the axe ignored a target, so the hunt can only come from
    // the trigger.
    far->x = -5000;
    axe->linkageTrigger(nullptr);
    EXPECT_TRUE(axe->nevergiveup);
    EXPECT_EQ(axe->target, p);
    for (int i = 0; i < 10; ++i) axe->update();
    EXPECT_EQ(axe->state, Sprites::STATE_MOVING);
    EXPECT_GT(axe->vx, 0);
    // A moment the player cannot be hit (a dodge) does not end that hunt; a
    // player gone does.
    p->canBeHit = false;
    for (int i = 0; i < 10; ++i) axe->update();
    EXPECT_EQ(axe->state, Sprites::STATE_MOVING);
    EXPECT_EQ(axe->target, p);
    p->canBeHit = true;
    p->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    axe->update();
    EXPECT_EQ(axe->state, Sprites::STATE_IDLE);
    auto blade = impactOf(axe.get());
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->team, Sprites::TEAM_ENEMIES);
    // The blade must go with its axe, or it would stay behind as a hazard without an owner.
    Sprites::clear(axe->index);
    EXPECT_EQ(blade->state, -2);
}

TEST_F(HazardsTest, TheLaserChargesFiresAndRestsInItsCycle) {
    auto laser = place<LaserBlock>(3, 5, {{"Interval", "120"}, {"Duration", "120"}}, 2);
    EXPECT_EQ(tile(3, 5), Map::TILE_INVISIBLE);
    EXPECT_EQ(laser->tileDist, 20);
    std::vector<int> shots;
    for (int frame = 1; frame <= 700; ++frame) {
        // A shot is counted on the change into the active state, so the frames in which the beam
        // stays on do not count again.
        const Int before = laser->state;
        laser->update();
        if (before != Sprites::STATE_ACTIVE && laser->state == Sprites::STATE_ACTIVE) shots.push_back(frame);
    }
    // The shots fall on frames 61, 361 and 661; a fourth would come at 961, past the 700 frames
    // run here. The cycle of 300 is the 120 and 120 set above plus 60 frames of charging.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0], 61);
    EXPECT_EQ(shots[1] - shots[0], 300);
    EXPECT_EQ(shots[2] - shots[1], 300);

    // A delay of N holds the block N - 1 frames; 0, 1 and any negative
    // delay (the smallest Int included) hold it for none.
    struct Delay {
        const char* text;
        int firstCharge;
    };
    for (const Delay& d : {Delay{"30", 30}, Delay{"1", 1}, Delay{"-5", 1}, Delay{"-2147483648", 1}}) {
        Sprites::clearAll();
        Sprites::start();
        auto delayed = place<LaserBlock>(3, 5, {{"Start Delay", d.text}}, 2);
        // The state is compared on every frame up to the expected one, so a charge that begins too
        // early fails as well as one that is late.
        for (int frame = 1; frame <= d.firstCharge; ++frame) {
            delayed->update();
            EXPECT_EQ(delayed->state == Sprites::STATE_ANTICIPATION, frame == d.firstCharge) << d.text << " " << frame;
        }
    }
}

TEST_F(HazardsTest, TheBeamIsALineFromTheBlockToTheFirstWall) {
    struct Case {
        const char* what;
        Int wallColumn;  // -1 for none
        Int tiles;
    };
    // The block is in column 3, and the reach counts the wall's own column: a wall in column 8
    // gives 8 - 3 = 5 tiles. Without a wall the reach ends at 20.
    const Case cases[] = {{"wall beside it", 4, 1}, {"wall five tiles off", 8, 5}, {"no wall", -1, 20}};
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        for (Int col = 4; col < 30; ++col) setTile(col, 5, col == c.wallColumn ? 1 : 0);
        auto laser = place<LaserBlock>(3, 5, {{"Duration", "-1"}}, 2);
        EXPECT_EQ(laser->tileDist, c.tiles) << c.what;
        // The first shot comes on the 61st update, so the beam exists just after this loop.
        for (int i = 0; i < 61; ++i) laser->update();
        auto beam = impactOf(laser.get());
        ASSERT_TRUE(beam) << c.what;
        EXPECT_EQ(beam->width, c.tiles * 80) << c.what;
        EXPECT_EQ(beam->height, 0) << c.what;
        // An impact's x is its middle, so the beam is shifted by half its length. Five tiles give
        // a width of 400 and a centre 200 px from the block, so the line starts at the block's x.
        EXPECT_EQ(beam->x, laser->x + c.tiles * 40) << c.what;
        // A negative duration counts as 0: a one-frame beam, not an endless one.
        beam->update();
        EXPECT_EQ(beam->state, -2) << c.what;
    }
}

// The beam has no height, so a box is hit only if the line runs through its inside; sharing an
// edge is not enough. The two boxes that reach below the line die whatever their team.
TEST_F(HazardsTest, OnlyABoxThatCrossesTheBeamIsKilled) {
    auto laser = place<LaserBlock>(3, 5, {}, 2);
    for (int i = 0; i < 61; ++i) laser->update();
    auto beam = impactOf(laser.get());
    ASSERT_TRUE(beam);
    // The beam started like any object: one pixel above the block's centre.
    EXPECT_EQ(beam->y, laser->y - 1);
    auto touching = addTarget(700, beam->y, 3, 100);  // bottom edge on the line
    auto crossing = addTarget(900, laser->y + 20, 3, 100);
    auto enemy = addTarget(1100, laser->y + 20, Sprites::TEAM_ENEMIES, 100);
    beam->update();
    EXPECT_EQ(touching->hp, 100);
    EXPECT_EQ(crossing->hp, 0);
    EXPECT_EQ(enemy->hp, 0);
}

TEST_F(HazardsTest, AnExplosiveBlockIsLitByTouchExplodesAndReformsOnceClear) {
    auto block = place<ExplosiveBlock>(6);
    auto neighbour = place<BreakBlock>(7);
    EXPECT_EQ(tile(6, 8), Map::TILE_INVISIBLE);
    for (int i = 0; i < 30; ++i) block->update();
    EXPECT_EQ(block->state, Sprites::STATE_IDLE);  // the breakable block does not light it
    EXPECT_NEAR(block->xScale, 1, 0.05);

    auto p = addTarget(block->x, block->y - 44, 3, 100, 30, 40);  // standing on it
    block->update();
    EXPECT_EQ(block->state, Sprites::STATE_ANTICIPATION);
    p->x = block->x;
    p->y = block->y + 40;  // now in its cell
    // The whole sprite list is updated from here on, not just the block, so that the explosion it
    // spawns can act on the target and the neighbour.
    for (int i = 0; i < 60; ++i) Sprites::update();
    EXPECT_EQ(block->state, Sprites::STATE_OFF);
    EXPECT_EQ(tile(6, 8), 0);
    EXPECT_FALSE(block->visible);
    EXPECT_LT(p->hp, 100);                  // the blast hurts every team
    EXPECT_EQ(neighbour->state, -2);        // and breaks the block beside it

    // The one update after the target leaves is enough to bring the block back, so the waiting
    // time is over by then and only the occupied cell still holds it off.
    for (int i = 0; i < 200; ++i) Sprites::update();
    EXPECT_EQ(block->state, Sprites::STATE_OFF);  // someone stands in the cell
    p->x = -1000;
    Sprites::update();
    EXPECT_EQ(block->state, Sprites::STATE_IDLE);
    EXPECT_EQ(tile(6, 8), Map::TILE_INVISIBLE);
    EXPECT_TRUE(block->visible);
}

// While hidden the block leaves its cell empty, and the trigger brings back both state and tile at
// once. The linked spike follows on the fifth update, the same delay as between rows of spikes.
TEST_F(HazardsTest, AHiddenExplosiveBlockComesInOnATriggerAndRelays) {
    auto block = place<ExplosiveBlock>(6, 8, {{"visible[b]", "false"}});
    auto next = place<Spike>(10, 8, {{"visible[b]", "false"}});
    block->linkages = {next};
    EXPECT_EQ(block->state, Sprites::STATE_INACTIVE);
    EXPECT_EQ(tile(6, 8), 0);
    block->linkageTrigger(nullptr);
    EXPECT_EQ(block->state, Sprites::STATE_IDLE);
    EXPECT_EQ(tile(6, 8), Map::TILE_INVISIBLE);
    for (int i = 0; i < 4; ++i) block->update();
    EXPECT_FALSE(next->visible);
    block->update();
    EXPECT_TRUE(next->visible);
}

}  // namespace
