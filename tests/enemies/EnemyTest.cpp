/*
 * Puts enemies into small hand-built tile maps, steps them frame by frame and checks what they do:
 * the state they reach, whom they target, and the marks, prompts and impacts they leave. A test
 * places its sprites, sets a target, state or map, then steps either one enemy with its own update
 * or the whole world with Sprites::update. The places attacker_left and attacker_right on a
 * player, together with Map::cameraTargets, tie enemies to one another, so several tests fill them
 * by hand and check who holds them afterwards. The sprite list, the map, the conversation flag and
 * the screen shake are global, so tests that run a table of cases reset what they use before each
 * row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "EnemyFixture.h"
#include "effects/Anim.h"
#include "effects/ControlInstruction.h"
#include "enemies/Enemy_Crab_Big.h"
#include "enemies/Enemy_Deer_Big.h"
#include "enemies/Enemy_Dinosaur_Small.h"
#include "enemies/Enemy_Moon_Big.h"
#include "enemies/Enemy_Moon_Small.h"
#include "enemies/Enemy_Pirate_Big.h"
#include "enemies/Enemy_Pirate_Small.h"
#include "levelobjects/Door.h"
#include "world/LevelSource.h"
#include "world/Impact.h"

namespace {

using EnemyTest = EnemyFixture;

// Checks what adding an enemy makes of its properties and its cell flag, before a single frame
// runs.
TEST_F(EnemyTest, StartsFromItsPropertiesAndCellFlag) {
    struct Case {
        bool patrolling;
        std::string visible;
        Int flag;
        Int state, facing;
        bool shown;
    };
    // Flag 1 gives a facing of -1, while 0 and 2 both give 1. The visible text is read without
    // regard to case, as "TRUE" shows the enemy just like "true" does. Hidden rows also expect
    // canBeHit to be false.
    const Case cases[] = {
        {true, "true", 2, Sprites::STATE_PATROLLING, 1, true},
        {false, "TRUE", 1, Sprites::STATE_IDLE, -1, true},
        {false, "false", 0, Sprites::STATE_IDLE, 1, false},
        {false, "", 2, Sprites::STATE_IDLE, 1, false},
    };
    // The step is added before each use, so the four enemies stand at 600, 1000, 1400 and 1800,
    // clear of one another and of the bare one at 2200.
    Float x = 200;
    for (const auto& c : cases) {
        auto e = addEnemy(x += 400, FLOOR_ROW - 1, c.flag, c.patrolling, c.visible);
        EXPECT_EQ(e->state, c.state);
        EXPECT_EQ(e->facing, c.facing);
        EXPECT_EQ(e->visible, c.shown);
        EXPECT_EQ(e->canBeHit, c.shown);
        EXPECT_EQ(e->frameWidth, 240);
        EXPECT_EQ(e->frameHeight, 320);
        ASSERT_TRUE(e->rig);
        // Compares the first four letters only, so any skin whose name begins with "Deer" passes.
        EXPECT_EQ(e->rig->currentSkin().substr(0, 4), "Deer");
    }
    // A property map without the keys: idle and visible.
    auto bare = std::make_shared<Enemy>();
    // The map has to be emptied before the add, since the checks follow the add directly with no
    // frame in between.
    bare->properties->clear();
    Sprites::add(bare, true, true, 2200, 720, 0);
    EXPECT_EQ(bare->state, Sprites::STATE_IDLE);
    EXPECT_TRUE(bare->visible);
}

// A hidden enemy starts in the air, so an unchanged y after ten frames proves that it is not
// simulated at all, and a growing y after the trigger proves that it is.
TEST_F(EnemyTest, AHiddenEnemyWaitsForItsFirstTrigger) {
    auto e = addEnemy(400, 6, 2, true, "false");  // two rows above the floor
    const Float y = e->y;
    frames(10);
    EXPECT_EQ(e->y, y);  // does not even fall
    e->linkageTrigger(nullptr);
    EXPECT_TRUE(e->visible);
    EXPECT_TRUE(e->canBeHit);
    frames(10);
    EXPECT_GT(e->y, y);
    // A second trigger must leave it visible: the trigger reveals, it does not toggle.
    e->linkageTrigger(nullptr);
    EXPECT_TRUE(e->visible);
}

// Runs one update per row with the player at a chosen offset from an enemy at 440. Seeing the
// player must both start the chase and raise a single exclamation mark; not seeing it must do
// neither.
TEST_F(EnemyTest, SightingTest) {
    struct Case {
        const char* what;
        bool patrolling;
        Int flag;
        // dx is signed and measured from the enemy, positive to the right. Whether it means ahead
        // or behind depends on the flag: 300 is behind for flag 1, which faces left, and -300 is
        // ahead.
        Float dx, playerY;
        bool conversation, wall;
        bool notices;
    };
    // The two states see differently far: an idle enemy still notices at 495, a patrolling one at
    // 390 but no longer at 420.
    const Case cases[] = {
        {"idle, ahead within 500", false, 2, 495, FEET, false, false, true},
        {"idle, beyond the 500 of the candidates", false, 2, 510, FEET, false, false, false},
        {"idle, behind", false, 1, 300, FEET, false, false, false},
        {"facing left, player on the left", false, 1, -300, FEET, false, false, true},
        {"patrolling, at 390", true, 2, 390, FEET, false, false, true},
        {"patrolling, at 420", true, 2, 420, FEET, false, false, false},
        {"patrolling, 100 behind", true, 1, 100, FEET, false, false, false},
        {"on a ledge 160 higher", false, 2, 200, FEET - 160, false, false, false},
        {"in a conversation", false, 2, 200, FEET, true, false, false},
        {"behind a wall", false, 2, 300, FEET, false, true, false},
    };
    for (const auto& c : cases) {
        // The world is rebuilt for each row, otherwise an exclamation mark from the row before
        // would be counted again and its wall or ledge would still stand.
        Sprites::clearAll();
        Sprites::start();
        Map::init(30, 12);
        floor(FLOOR_ROW, 0, 29);
        // Gives the raised player something to stand on: row 7 has its top at 560, and columns 8
        // to 10 start at x 640, where the player of that row is placed.
        if (c.playerY < FEET) floor(7, 8, 10);
        // Column 7 covers x 560 to 639, between the enemy at 440 and the player at 740, from the
        // top of the map down to the floor.
        if (c.wall) column(7, 0, 8);
        Conversation::inConversation = c.conversation;
        auto e = addEnemy(440, FLOOR_ROW - 1, c.flag, c.patrolling);
        auto p = addPlayer(440 + c.dx, c.playerY);
        p->vy = 0;
        e->update();
        EXPECT_EQ(e->state == Sprites::STATE_CHASING, c.notices) << c.what;
        EXPECT_EQ(countImage("exclamation_mark"), c.notices ? 1 : 0) << c.what;
        // The test's candidate is kept even when the test fails.
        if (!c.notices && std::abs(c.dx) < 500 && !c.conversation) {
            // The row at 510 is left out because its player is too far to be a candidate, and the
            // conversation row is left out as well. The rows behind, out of range, on the ledge
            // and behind the wall all keep the player as target without chasing it.
            EXPECT_EQ(e->target, p) << c.what;
        }
    }
    // The flag is global and outlives this test, so it is put back whatever the last row left in
    // it.
    Conversation::inConversation = false;
}

// Follows one enemy through the whole loss of a target: chasing for 91 frames, lost for 121, then
// patrolling. Giving up also drops the target.
TEST_F(EnemyTest, ChasingOutOfSightGivesUpOnThe91stFrameAndPatrolsAgain) {
    // A tall wall between them; the player is too far for the enemy to reach
    // the wall before it gives up.
    column(20, 0, 8);
    auto e = addEnemy(200);
    auto p = addPlayer(1800);
    // The target is set before the state, so that the chase has one from its first moment. The
    // other tests keep the same order.
    e->newTarget(p);
    e->changeState(Sprites::STATE_CHASING);
    int chasing = 0;
    // The cap only keeps a broken enemy from looping for good. With the wall's face at 20 * 80 =
    // 1600 and the enemy at 200, it would need more than 15 pixels a frame to get there in 91
    // frames.
    while (e->state == Sprites::STATE_CHASING && chasing < 200) {
        Sprites::update();
        ++chasing;
    }
    EXPECT_EQ(chasing, 91);
    EXPECT_EQ(e->state, Sprites::STATE_LOST);
    EXPECT_EQ(e->target, nullptr);
    Sprites::update();
    EXPECT_EQ(countImage("question_mark"), 0);
    Sprites::update();
    EXPECT_EQ(countImage("question_mark"), 1);  // on its second frame
    // Starts at 2 because the two updates just above already belong to the lost state, so 121 is
    // the full count.
    int lost = 2;
    while (e->state == Sprites::STATE_LOST && lost < 300) {
        Sprites::update();
        ++lost;
    }
    EXPECT_EQ(lost, 121);
    EXPECT_EQ(e->state, Sprites::STATE_PATROLLING);
}

// The enemy faces away and could not see the player, so the notice here comes from the contact
// alone.
TEST_F(EnemyTest, APlayerRunningIntoAPatrollingEnemyIsPushedBackAndNoticed) {
    auto e = addEnemy(440, FLOOR_ROW - 1, 2, true);  // facing away from the player
    auto p = addPlayer(410);  // 10 px into the enemy's box
    e->target = p;  // left by an earlier sighting test
    p->vx = 6;
    e->update();
    // The player's speed of 6 towards the enemy is replaced by 4 away from it, and dontMoveCount
    // is set to 15.
    EXPECT_EQ(p->vx, -4);
    EXPECT_EQ(p->dontMoveCount, 15);
    EXPECT_EQ(e->state, Sprites::STATE_CHASING);
    EXPECT_EQ(countImage("exclamation_mark"), 1);
}

// Three enemies at 300, 400 and 500 pixels all come from the left and so compete for the same
// place on one player.
TEST_F(EnemyTest, OneFightsWhileTheOthersWait) {
    auto p = addPlayer(1600);
    std::vector<std::shared_ptr<Enemy>> enemies = {addEnemy(1300), addEnemy(1200), addEnemy(1100)};
    for (const auto& e : enemies) {
        e->newTarget(p);
        e->changeState(Sprites::STATE_CHASING);
    }
    // An enemy counts as holding a place when either side of the player points to it.
    auto holds = [&](const std::shared_ptr<Enemy>& e) { return p->attacker_left == e || p->attacker_right == e; };
    auto count = [&](Int state) {
        return std::count_if(enemies.begin(), enemies.end(), [&](const auto& e) { return e->state == state; });
    };
    bool arrived = false;
    for (int frame = 0; frame < 300; ++frame) {
        Sprites::update();
        const auto holders = std::count_if(enemies.begin(), enemies.end(), holds);
        // A player has one place on each side, so two holders are the most there can be on any
        // frame.
        ASSERT_LE(holders, 2);
        // Checked on every frame, not just at the end: an enemy is a camera target exactly while
        // it holds a place. Code that hands over a place has to change both together.
        for (const auto& e : enemies) EXPECT_EQ(inCamera(e.get()), holds(e)) << frame;
        // Catches the first frame on which none of them is chasing any more. The loop then runs
        // on, so the two rules above are also tested while the fighter moves about.
        if (!arrived && count(Sprites::STATE_CHASING) == 0) {
            // All three have come up from the left: one fights, two wait.
            arrived = true;
            EXPECT_EQ(holders, 1);
            EXPECT_EQ(count(Sprites::STATE_AWAIT_COMBAT), 2);
        }
    }
    ASSERT_TRUE(arrived);
    // A fighter may have moved round to the free side and let one more in;
    // the third still waits.
    int waiting = 0;
    for (const auto& e : enemies) {
        if (holds(e)) continue;
        EXPECT_EQ(e->state, Sprites::STATE_AWAIT_COMBAT);
        EXPECT_EQ(animationOf(*e), "animation-extra1");
        ++waiting;
    }
    // Three enemies less at most two places leaves at least one waiting.
    EXPECT_GE(waiting, 1);
}

// A place goes to the nearer enemy, and a tie leaves it where it is. The old holder is not changed
// by the one that takes over; it finds out in its own next update.
TEST_F(EnemyTest, ANearerWaitingEnemyDisplacesTheHolderUntold) {
    auto p = addPlayer(1600);
    auto holder = addEnemy(1400);
    auto waiting = addEnemy(1500);
    auto level = addEnemy(1400 - 0.0);  // as far as the holder
    for (const auto& e : {holder, waiting, level}) e->newTarget(p);
    // The state, the place and the camera target are written directly, which builds a finished
    // fight without any frames having run.
    holder->state = Sprites::STATE_COMBAT_MODE;
    p->attacker_left = holder;
    Map::cameraTargets.push_back(holder);

    level->changeState(Sprites::STATE_AWAIT_COMBAT);
    // Only this enemy is stepped, so the holder cannot react. Both are 200 pixels from the player,
    // and being equally near is not enough to take the place.
    level->update();
    EXPECT_EQ(p->attacker_left, holder);  // equal distance: the holder keeps it
    EXPECT_EQ(level->state, Sprites::STATE_AWAIT_COMBAT);

    waiting->changeState(Sprites::STATE_AWAIT_COMBAT);
    // At 100 pixels against the holder's 200 this one is nearer, so it takes the place, the fight
    // and the camera in one update.
    waiting->update();
    EXPECT_EQ(p->attacker_left, waiting);
    EXPECT_EQ(waiting->state, Sprites::STATE_COMBAT_MODE);
    EXPECT_TRUE(inCamera(waiting.get()));
    EXPECT_FALSE(inCamera(holder.get()));
    EXPECT_EQ(holder->state, Sprites::STATE_COMBAT_MODE);  // not told yet
    // Its state is still combat although its place is gone; on this update it sees that and goes
    // back to waiting.
    holder->update();
    EXPECT_EQ(holder->state, Sprites::STATE_AWAIT_COMBAT);
}

// Two players: an enemy holding the first one's left place turns to the
// second, who stands nearer; whichever step makes the change, the place on
// the first player is given up at once, and the camera lets the enemy go.
TEST_F(EnemyTest, TurningToANearerSecondPlayerFreesThePlaceOnTheFirst) {
    struct Case {
        const char* what;
        Int state;
    };
    const Case cases[] = {
        {"fighting", Sprites::STATE_COMBAT_MODE},
        {"chasing", Sprites::STATE_CHASING},
        {"patrolling (the sighting test)", Sprites::STATE_PATROLLING},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        Map::init(30, 12);
        // The camera list is emptied as well, so that each row starts with only its own enemy in
        // it.
        Map::cameraTargets.clear();
        floor(FLOOR_ROW, 0, 29);
        auto first = addPlayer(1600);
        auto second = addPlayer(1380);
        // At 1450 the enemy is 150 pixels from the first player and 70 from the second, so the
        // second is the nearer one in each row.
        auto e = addEnemy(1450);
        e->newTarget(first);
        first->attacker_left = e;
        Map::cameraTargets.push_back(e);
        // Assigned directly rather than through changeState, so that entering the state cannot
        // touch the place and the camera target just set up. The single update that follows has to
        // do all the releasing.
        e->state = c.state;
        e->update();
        EXPECT_EQ(e->target, second) << c.what;
        EXPECT_EQ(first->attacker_left, nullptr) << c.what;
        EXPECT_FALSE(inCamera(e.get())) << c.what;
    }
}

// An enemy cleared while it holds a place on a player it no longer targets
// frees that place, so the enemy waiting for it can fight.
TEST_F(EnemyTest, AClearedEnemyFreesAPlaceOnAnyPlayer) {
    auto first = addPlayer(1600);
    auto second = addPlayer(400);
    auto stale = addEnemy(1450);
    auto waiting = addEnemy(1300);
    // The enemy targets the second player but holds a place on the first. Freeing only the place
    // on its current target would leave the first player's left side blocked.
    stale->newTarget(second);
    first->attacker_left = stale;
    waiting->newTarget(first);
    waiting->changeState(Sprites::STATE_AWAIT_COMBAT);
    // The waiting enemy is 300 pixels away and the holder 150, so for now it cannot take over by
    // being nearer.
    waiting->update();
    EXPECT_EQ(waiting->state, Sprites::STATE_AWAIT_COMBAT) << "the nearer holder keeps the place";
    stale->die();
    // One frame of the whole world is enough for both steps: the dead enemy's place is freed and
    // the waiting one moves into it.
    Sprites::update();
    EXPECT_NE(first->attacker_left, stale);
    EXPECT_EQ(first->attacker_left, waiting);
    EXPECT_EQ(waiting->state, Sprites::STATE_COMBAT_MODE);
}

// A fighter whose target passes to its other side moves to that side's
// place when it is free, and keeps its own when it is taken.
TEST_F(EnemyTest, AFighterChangesSidesWhenTheOtherPlaceIsFree) {
    struct Case {
        const char* what;
        Float targetDx;  // where the target goes, from the enemy
        bool otherTaken;
    };
    const Case cases[] = {
        {"left place to right", -100, false},
        {"right place to left", 100, false},
        {"left place, the right one taken", -100, true},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        Map::cameraTargets.clear();
        auto p = addPlayer(1000);
        // Puts the enemy on the side whose place it holds: for a targetDx of -100 it stands at
        // 900, left of the player at 1000, and the player later jumps to 800, on its other side.
        auto e = addEnemy(1000 - 100 * (c.targetDx < 0 ? 1 : -1));  // first on the side it holds
        auto other = addEnemy(400);
        e->newTarget(p);
        // These are references to the player's own fields, so writing to them sets up the places
        // and reading them after the update shows the new holders.
        auto& held = c.targetDx < 0 ? p->attacker_left : p->attacker_right;
        auto& across = c.targetDx < 0 ? p->attacker_right : p->attacker_left;
        held = e;
        if (c.otherTaken) across = other;
        e->state = Sprites::STATE_COMBAT_MODE;
        p->x = e->x + c.targetDx;
        e->update();
        // The enemy turns to its target whether or not it could change places.
        EXPECT_EQ(e->facing, c.targetDx < 0 ? -1 : 1) << c.what;
        if (c.otherTaken) {
            EXPECT_EQ(held, e) << c.what;
            EXPECT_EQ(across, other) << c.what;
        } else {
            EXPECT_EQ(held, nullptr) << c.what;
            EXPECT_EQ(across, e) << c.what;
        }
    }
}

// Burning when its daze ends out of reach, an enemy panics: it lets go of
// its place, runs, and patrols again on the frame its fire is down to 1.
TEST_F(EnemyTest, ABurningEnemyPanicsUntilItsFireRunsOut) {
    // 600 pixels keep the player out of reach, since a daze that ends with the player close leads
    // to a counter-strike instead of panic.
    auto p = addPlayer(1600);
    auto e = addEnemy(1000);
    e->newTarget(p);
    p->attacker_left = e;
    Map::cameraTargets.push_back(e);
    e->onFire = 29;  // no fire damage falls due while it panics
    e->changeState(Sprites::STATE_DAZED);
    // Runs 19 updates; the 20th is made separately below, so that the exact frame of the change is
    // pinned down.
    for (int i = 1; i < 20; ++i) e->update();
    EXPECT_EQ(e->state, Sprites::STATE_DAZED);
    e->update();
    ASSERT_EQ(e->state, Sprites::STATE_PANIC) << "the 20th frame of the daze";
    EXPECT_EQ(animationOf(*e), "panic");
    EXPECT_EQ(p->attacker_left, nullptr);
    EXPECT_FALSE(inCamera(e.get()));
    int panicking = 0;
    Float fastest = 0;
    while (e->state == Sprites::STATE_PANIC && panicking < 100) {
        // The fire is read before the update, because that same update burns it down and may leave
        // the panic.
        const Int fire = e->onFire;
        e->update();
        ++panicking;
        fastest = std::max(fastest, std::abs(e->vx));
        if (e->state != Sprites::STATE_PANIC) {
            EXPECT_EQ(fire, 1) << "the fire was down to 1";
        }
    }
    EXPECT_EQ(e->state, Sprites::STATE_PATROLLING);
    // The fire loses one a frame: 29 less the 20 frames of daze leaves 9, so the ninth frame of
    // panic is the one that starts with 1.
    EXPECT_EQ(panicking, 9);
    EXPECT_GT(fastest, 3) << "it runs, faster than it chases";
}

// The question mark on the second frame of being lost: angry while the kept
// target is in plain view, plain when a wall hides it or there is none.
TEST_F(EnemyTest, ALostEnemyIsAngryOnlyWhileItSeesItsTarget) {
    struct Case {
        const char* what;
        bool target, wall;
        const char* image;
    };
    const Case cases[] = {
        {"in plain view", true, false, "question_mark_angry"},
        {"behind a wall", true, true, "question_mark"},
        {"no target", false, false, "question_mark"},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        Map::init(30, 12);
        floor(FLOOR_ROW, 0, 29);
        // Column 10 covers x 800 to 879 and so cuts the line between the enemy at 600 and the
        // player at 1000.
        if (c.wall) column(10, 0, 8);
        auto p = addPlayer(1000);
        auto e = addEnemy(600);
        if (c.target) {
            // The enemy stands to the left of the player but is given the right place, so the
            // release has to work on whichever side it holds and not just the side it stands on.
            e->newTarget(p);
            p->attacker_right = e;
        }
        e->changeState(Sprites::STATE_LOST);
        e->update();
        // No mark of either sort may show after the first update; it comes with the second.
        EXPECT_EQ(countImage("question_mark") + countImage("question_mark_angry"), 0) << c.what;
        e->update();
        EXPECT_EQ(countImage(c.image), 1) << c.what;
        // The sum makes sure that one mark appears in total, not the right one together with the
        // other.
        EXPECT_EQ(countImage("question_mark") + countImage("question_mark_angry"), 1) << c.what;
        EXPECT_EQ(p->attacker_right, nullptr) << c.what;
    }
}

// In an arena a lost enemy does not patrol: after its 121 frames it takes
// the nearest player within 500 (or the null sprite) and chases again.
TEST_F(EnemyTest, ALostEnemyInAnArenaChasesAgain) {
    // From the enemy at 600, a player at 900 is 300 away and gets picked, while one at 1400 is 800
    // away and is not, so the null sprite becomes the target.
    for (Float playerX : {900.0, 1400.0}) {
        Sprites::clearAll();
        Sprites::start();
        auto p = addPlayer(playerX);
        auto e = addEnemy(600);
        e->inArena = true;
        e->changeState(Sprites::STATE_LOST);
        // Makes 120 updates, one short of the full time, so the next one alone must bring the
        // change.
        for (int i = 1; i < 121; ++i) e->update();
        EXPECT_EQ(e->state, Sprites::STATE_LOST) << playerX;
        e->update();
        EXPECT_EQ(e->state, Sprites::STATE_CHASING) << playerX;
        EXPECT_EQ(e->target, playerX < 1100 ? p : Sprites::nullSprite) << playerX;
    }
}

// With a path finder, a chaser on the ground jumps as soon as it starts a
// frame within 80 pixels of a node higher than its feet: no wall needed.
TEST_F(EnemyTest, AChaserJumpsForAHigherPathNode) {
    floor(7, 12, 16);  // a floating platform, its top at 560; walked under
    auto low = addNode(9, 8);
    auto high = addNode(12, 6);
    linkBothWays(low, high);
    addFinder();
    auto p = addPlayer(15 * 80 + 40, 559);
    auto e = addEnemy(9 * 80 + 40);
    // The nodes and the finder get two frames to work out the paths before the chase begins.
    frames(2);
    // A path lists both its ends, so two neighbouring nodes give a size of 2.
    ASSERT_EQ(low->paths[high->name].size(), 2u);
    e->newTarget(p);
    e->changeState(Sprites::STATE_CHASING);
    bool jumped = false;
    for (int i = 0; i < 200 && !jumped; ++i) {
        // Position and ground contact are taken before the update, since the decision to jump
        // rests on where the frame starts. Reading them afterwards would compare against an enemy
        // that has already moved.
        const Float x = e->x;
        const bool grounded = Sprites::onGround(e.get());
        e->update();
        jumped = e->state == Sprites::STATE_JUMPING;
        if (jumped) {
            EXPECT_LT(std::abs(x - high->x), 80);
            EXPECT_TRUE(grounded);
            EXPECT_EQ(e->vy, -15) << "the frame ends with the jump";
            EXPECT_EQ(e->targetNode, high);
        } else {
            // The other half of the rule: a frame without a jump must have started too far away or
            // off the ground. Together the two branches prove that it jumps on the first frame it
            // can.
            EXPECT_TRUE(std::abs(x - high->x) >= 80 || !grounded) << i;
        }
    }
    ASSERT_TRUE(jumped);
    for (int i = 0; i < 120 && e->state == Sprites::STATE_JUMPING; ++i) e->update();
    // The platform's top is at 7 * 80 = 560, and a sprite standing on it has its feet one pixel
    // above.
    EXPECT_EQ(e->y, 559) << "on the platform";
}

// The wind-up, the strike and the prompt of each size of kind.
TEST_F(EnemyTest, WindUpStrikeAndPrompt) {
    struct Case {
        const char* kind;
        std::shared_ptr<Enemy> (*make)(Float);
        // Number of updates from the start of the wind-up to the strike, counting the one that
        // strikes.
        int windUp;
        Int attackType;
        Float power;
        Int range, height;
        bool prompt;
        Int side = 1;  // of the target: the strike lands on that side
    };
    // Turns a type into a maker for it. std::type_identity carries the type without building an
    // enemy, and the unary plus turns the lambda, which captures nothing, into the plain function
    // pointer that the table stores.
    auto make = [](auto tag) {
        using T = typename decltype(tag)::type;
        return +[](Float x) -> std::shared_ptr<Enemy> { return addEnemy<T>(x); };
    };
    const Case cases[] = {
        {"Enemy", make(std::type_identity<Enemy>{}), 31, Sprites::ATTACK_NORMAL, 3, 80, 75, false},
        {"Enemy_Moon_Small", make(std::type_identity<Enemy_Moon_Small>{}), 31, Sprites::ATTACK_NORMAL, 2, 80, 75,
         false},
        {"Enemy_Deer_Big", make(std::type_identity<Enemy_Deer_Big>{}), 61, Sprites::ATTACK_KNOCK_BACK, 5, 120, 100,
         true},
        {"Enemy_Pirate_Big", make(std::type_identity<Enemy_Pirate_Big>{}), 61, Sprites::ATTACK_KNOCK_BACK, 5, 120,
         100, true},
        {"Enemy, target on the left", make(std::type_identity<Enemy>{}), 31, Sprites::ATTACK_NORMAL, 3, 80, 75, false,
         -1},
        {"Enemy_Deer_Big, target on the left", make(std::type_identity<Enemy_Deer_Big>{}), 61,
         Sprites::ATTACK_KNOCK_BACK, 5, 120, 100, true, -1},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        // The shake is global, so a big kind's strike in one row would otherwise make the next row
        // look as if it shook the screen too.
        Game::screenShake = 0;
        auto p = addPlayer(900 + 100 * c.side);
        auto e = c.make(900);
        e->newTarget(p);
        // Turned away from the target on purpose, so the check below shows that starting the
        // wind-up turns it round.
        e->facing = -c.side;
        e->changeState(Sprites::STATE_ANTICIPATION);
        EXPECT_EQ(e->facing, c.side) << c.kind;  // turned to the target
        EXPECT_EQ(animationOf(*e), "anticipation") << c.kind;
        auto prompts = all<ControlInstruction>();
        ASSERT_EQ(prompts.size(), c.prompt ? 1u : 0u) << c.kind;
        if (c.prompt) {
            EXPECT_EQ(prompts[0]->fileName, ControlInstruction("LEFT_SHOULDER").fileName);  // the dodge prompt
            EXPECT_EQ(prompts[0]->caption, "dodge") << c.kind << ": the key says what it is for";
            // The prompt starts 120 above the enemy and has risen to 200 by the last frame of the
            // wind-up, as checked further down.
            EXPECT_EQ(prompts[0]->y, e->y - 120);
        }
        for (int i = 1; i < c.windUp; ++i) e->update();
        EXPECT_EQ(e->state, Sprites::STATE_ANTICIPATION) << c.kind;
        EXPECT_LT(e->yScale, 1) << c.kind;  // squashed
        if (c.prompt) {
            EXPECT_EQ(prompts[0]->y, e->y - 200);
        }
        e->update();
        EXPECT_EQ(e->state, Sprites::STATE_ATTACKING) << c.kind;
        auto impacts = all<Impact>();
        // The strike makes a single impact, and the small kinds' default light blow differs from
        // the big kinds' knock-back in type, reach and height.
        ASSERT_EQ(impacts.size(), 1u) << c.kind;
        EXPECT_EQ(impacts[0]->attackType, c.attackType) << c.kind;
        EXPECT_EQ(impacts[0]->power, c.power) << c.kind;
        EXPECT_EQ(impacts[0]->width, c.range) << c.kind;
        EXPECT_EQ(impacts[0]->height, c.height) << c.kind;
        EXPECT_EQ(impacts[0]->timer, 1) << c.kind;
        // The impact is placed half the reach out on the target's side: from 900, a range of 80
        // puts it at 940 on the right, and a range of 120 at 840 on the left.
        EXPECT_EQ(impacts[0]->x, e->x + c.range / 2 * c.side) << c.kind;
        EXPECT_EQ(impacts[0]->facing, c.side) << c.kind;
        EXPECT_EQ(Game::screenShake > 0, c.prompt) << c.kind;
        if (c.prompt) {
            // The strike switches the prompt off, so it shows no longer than the wind-up lasts.
            EXPECT_EQ(prompts[0]->state, Sprites::STATE_OFF) << c.kind;
        }
    }
}

// A big kind's knock-back blow is told before it lands: from the wind-up's
// first frame to its last, the floor the blow will cover is marked under the
// enemy, blinking faster over the second half; a person has the whole second
// of the wind-up to step off it. The strike ends the mark. A small kind's
// light blow is not marked.
TEST_F(EnemyTest, ABigKindsWindUpMarksTheFloorItsBlowWillCover) {
    constexpr Int SHADOW = 7;
    // Gives the shadow image a known index, so its draws can be told apart from the enemy's own in
    // the recorded list.
    pack->addImage("shadow", SHADOW, 80, 30);
    struct Case {
        const char* kind;
        std::shared_ptr<Enemy> (*make)(Float);
        Int side;
        bool marked;
        int windUp;
    };
    auto make = [](auto tag) {
        using T = typename decltype(tag)::type;
        return +[](Float x) -> std::shared_ptr<Enemy> { return addEnemy<T>(x); };
    };
    const Case cases[] = {
        {"Enemy_Moon_Big", make(std::type_identity<Enemy_Moon_Big>{}), 1, true, 61},
        {"Enemy_Moon_Big, target on the left", make(std::type_identity<Enemy_Moon_Big>{}), -1, true, 61},
        {"Enemy_Pirate_Big", make(std::type_identity<Enemy_Pirate_Big>{}), 1, true, 61},
        {"Enemy_Moon_Small", make(std::type_identity<Enemy_Moon_Small>{}), 1, false, 31},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        auto p = addPlayer(900 + 100 * c.side);
        auto e = c.make(900);
        e->newTarget(p);
        e->changeState(Sprites::STATE_ANTICIPATION);
        std::vector<Float> alphas;
        int markedFrames = 0;
        for (int frame = 0; frame < c.windUp; ++frame) {
            // Emptied before each draw, so the loop below sees this frame's draws alone.
            pack->draws.clear();
            e->draw();
            for (const auto& d : pack->draws) {
                if (d.index != SHADOW) continue;
                ++markedFrames;
                alphas.push_back(d.alpha);
                // Ahead of the enemy, as wide as the blow's reach, on the floor it stands on.
                EXPECT_DOUBLE_EQ(d.x, e->x + e->range / 2 * c.side - Map::cameraLeft) << c.kind;
                EXPECT_DOUBLE_EQ(d.y, e->y + e->z - Map::cameraTop) << c.kind;
                // The mark is the shadow image stretched: its scale times SHADOW_WIDTH must come
                // out as the reach of the blow.
                EXPECT_DOUBLE_EQ(d.scaleX * Enemy::SHADOW_WIDTH, e->range) << c.kind;
            }
            // Draws come before updates and the last update is skipped, so 61 draws go with 60
            // updates. The enemy is then still winding up, and the next update is the strike.
            if (frame + 1 < c.windUp) e->update();
        }
        EXPECT_EQ(e->state, Sprites::STATE_ANTICIPATION) << c.kind;
        EXPECT_EQ(markedFrames, c.marked ? c.windUp : 0) << c.kind << ": every frame of the wind-up";
        if (c.marked) {
            // It blinks, and twice as fast in the second half.
            auto changes = [&](std::size_t from, std::size_t to) {
                int n = 0;
                // Adds one whenever two neighbouring frames within the range differ in alpha, so
                // the result is the number of blinks on or off and does not depend on the alpha
                // values used.
                for (std::size_t i = from + 1; i < to; ++i) n += alphas[i] != alphas[i - 1];
                return n;
            };
            // With 61 frames the halves hold 30 and 31, nearly the same length, so a higher count
            // in the second means a faster blink and not merely more frames.
            const std::size_t half = alphas.size() / 2;
            EXPECT_GE(changes(0, half), 2) << c.kind;
            EXPECT_GT(changes(half, alphas.size()), changes(0, half)) << c.kind;
        }
        e->update();
        ASSERT_EQ(e->state, Sprites::STATE_ATTACKING) << c.kind;
        pack->draws.clear();
        e->draw();
        for (const auto& d : pack->draws) EXPECT_NE(d.index, SHADOW) << c.kind << ": the strike ends the mark";
    }
}

// A blow in a wind-up dazes a kind that breaks off its wind-up; a big kind
// that does not goes on with it, and the blow shows landing on its body in
// white stars; a knock-back throws it.
TEST_F(EnemyTest, HitsDuringTheWindUp) {
    struct Case {
        const char* kind;
        std::shared_ptr<Enemy> (*make)(Float);
        Int attackType;
        Int stateAfter;
        Float hpAfter;
        bool stars;
    };
    auto make = [](auto tag) {
        using T = typename decltype(tag)::type;
        return +[](Float x) -> std::shared_ptr<Enemy> { return addEnemy<T>(x); };
    };
    // Size does not decide the outcome: the big crab breaks off its wind-up like a small kind
    // does, while the big deer and the big moon go on. A knock-back gets through to the deer even
    // so.
    const Case cases[] = {
        {"small, normal hit", make(std::type_identity<Enemy>{}), Sprites::ATTACK_NORMAL, Sprites::STATE_DAZED, 8, false},
        {"big deer, normal hit", make(std::type_identity<Enemy_Deer_Big>{}), Sprites::ATTACK_NORMAL,
         Sprites::STATE_ANTICIPATION, 11, true},
        {"big moon, normal hit", make(std::type_identity<Enemy_Moon_Big>{}), Sprites::ATTACK_NORMAL,
         Sprites::STATE_ANTICIPATION, 11, true},
        {"big moon, up-thrust", make(std::type_identity<Enemy_Moon_Big>{}), Sprites::ATTACK_UP_THRUST,
         Sprites::STATE_ANTICIPATION, 11, true},
        {"big deer, knock-back", make(std::type_identity<Enemy_Deer_Big>{}), Sprites::ATTACK_KNOCK_BACK,
         Sprites::STATE_THROWN_BACK, 11, false},
        {"big crab, normal hit", make(std::type_identity<Enemy_Crab_Big>{}), Sprites::ATTACK_NORMAL,
         Sprites::STATE_DAZED, 11, false},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        auto p = addPlayer(1000);
        auto e = c.make(900);
        e->newTarget(p);
        e->changeState(Sprites::STATE_ANTICIPATION);
        e->hit(1, c.attackType, p);
        EXPECT_EQ(e->state, c.stateAfter) << c.kind;
        // The blow of 1 costs health in every row, from 9 to 8 or from 12 to 11, whether or not it
        // interrupts anything.
        EXPECT_EQ(e->hp, c.hpAfter) << c.kind;
        if (c.stateAfter == Sprites::STATE_DAZED) {
            // The crab's daze is set to 15, the others' to 20.
            EXPECT_EQ(e->timer, dynamic_cast<Enemy_Crab_Big*>(e.get()) ? 15 : 20) << c.kind;
            // A wind-up that is broken off must take its prompt with it, since the strike that
            // would end it never comes.
            for (const auto& prompt : all<ControlInstruction>()) EXPECT_EQ(prompt->state, Sprites::STATE_OFF);
        }
        int stars = 0;
        for (const auto& a : all<Anim>()) {
            // Other animations may be in the world too, so only the star images are counted.
            if (a->fileName != "explosionStar0001") continue;
            ++stars;
            EXPECT_GT(a->layer, e->layer) << c.kind << ": in front of the foe";
            EXPECT_LT(a->y, e->y) << c.kind << ": on its body, not at its feet";
        }
        EXPECT_EQ(stars > 0, c.stars) << c.kind;
    }
}

// The enemy faces left, away from a player 50 pixels to its right. The blow itself makes it notice
// the player, and the end of the daze turns into a wind-up towards it.
TEST_F(EnemyTest, ADazedEnemyCounterStrikesWhenThePlayerIsInReach) {
    auto p = addPlayer(1000);
    auto e = addEnemy(950, FLOOR_ROW - 1, 1, true);
    e->hit(1, Sprites::ATTACK_NORMAL, p);
    // Survived while patrolling: noticed the player and was dazed.
    EXPECT_EQ(countImage("exclamation_mark"), 1);
    EXPECT_EQ(e->target, p);
    EXPECT_EQ(e->state, Sprites::STATE_DAZED);
    // Cleared so that a hold left by the blow cannot play into the count of daze frames.
    e->dontMoveCount = 0;
    int dazed = 0;
    while (e->state == Sprites::STATE_DAZED && dazed < 50) {
        e->update();
        ++dazed;
    }
    EXPECT_EQ(dazed, 20);  // entered with 20; left when the value before was below 2
    EXPECT_EQ(e->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(e->facing, 1);
}

// No frame is run here, so the states come from the one hit alone and not from any enemy seeing
// the player.
TEST_F(EnemyTest, AlertsReachOnlyTheDirectlyLinkedIdleEnemies) {
    auto p = addPlayer(1000);
    auto a = addEnemy(800, FLOOR_ROW - 1, 1);
    auto b = addEnemy(400, FLOOR_ROW - 1, 1);
    auto c = addEnemy(300, FLOOR_ROW - 1, 1);
    auto busy = addEnemy(200, FLOOR_ROW - 1, 1);
    // Linked directly but no longer idle, so the alert must pass it by.
    busy->changeState(Sprites::STATE_PANIC);
    a->linkages = {b, busy};
    b->linkages = {c};
    a->hit(1, Sprites::ATTACK_NORMAL, p);
    EXPECT_EQ(b->state, Sprites::STATE_CHASING);
    EXPECT_EQ(b->target, p);
    EXPECT_EQ(c->state, Sprites::STATE_IDLE);  // one step deep only
    EXPECT_EQ(busy->state, Sprites::STATE_PANIC);
    // One mark for the enemy that was hit and one for the idle enemy it alerted; the busy one and
    // the one a link further on get none.
    EXPECT_EQ(countImage("exclamation_mark"), 2);
}

// Two lethal impacts land within the same frame, and everything that goes with dying must still
// happen once: the door's trigger, the particles and the release of the place.
TEST_F(EnemyTest, ADeathOpensTheLinkedDoorOnceEvenWhenTwoHitBoxesLand) {
    auto p = addPlayer(500);  // behind the enemy: a candidate it does not see
    auto door = std::make_shared<Door>();
    Sprites::add(door, true, true, 1400, 720, 0);
    ASSERT_EQ(door->state, Sprites::STATE_ON);
    auto e = addEnemy(900);
    e->linkages = {door};
    e->target = p;
    p->attacker_right = e;
    for (int i = 0; i < 2; ++i)
        Sprites::add(std::make_shared<Impact>(Impact::Params{
                         .origin = p, .team = p->team, .power = 100, .width = 200, .height = 200, .timer = 1}),
                     true, false, 900, 720, 0);
    Sprites::update();
    EXPECT_EQ(e->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);  // a second trigger would be closing it again
    EXPECT_EQ(p->attacker_right, nullptr);
    EXPECT_EQ(countImage("playerParticles0001"), 1);
    // An enemy that is about to be cleared refuses further hits.
    EXPECT_FALSE(e->hit(1, 0, p));
}

// Falling below the level must count as a death like any other, or a door linked to the enemy
// would stay shut.
TEST_F(EnemyTest, AnEnemyThatFallsOutOfTheLevelDiesAndOpensItsDoor) {
    auto door = std::make_shared<Door>();
    Sprites::add(door, true, true, 1400, 720, 0);
    auto e = addEnemy(900);
    e->linkages = {door};
    Map::cameraLimitY = 800;
    // Takes out one floor tile: column 11 covers x 880 to 959, and the enemy is moved to its
    // middle at 920 so that it drops through without catching an edge.
    setTile(11, FLOOR_ROW, 0);
    e->x = 920;
    for (int i = 0; i < 60 && e->state != Sprites::STATE_ABOUT_TO_BE_CLEARED; ++i) Sprites::update();
    EXPECT_EQ(e->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
}

// The reactions to walls and edges, by terrain, as first-match rows.
TEST_F(EnemyTest, WallsAndEdgesWhileChasingAndFighting) {
    enum Terrain { Flat, OneTileWall, TallWall, FloorThreeAhead, StepTwoAhead, Pit, FloorTwoBelow };
    struct Case {
        const char* what;
        Int state;
        Terrain terrain;
        // Passed on as the second argument of horizontalCollision: true when the contact is with
        // an edge, false when it is with a wall.
        bool gap;
        Float targetDx, targetDy;  // from the enemy
        // None of the arena rows ends in losing the target: where the same pit or wall would make
        // it give up elsewhere, the enemy fights on or jumps.
        bool inArena, inAir;
        Int expected;
        Int dir = 1;  // the side of the contact
    };
    constexpr Int CHASE = Sprites::STATE_CHASING, FIGHT = Sprites::STATE_COMBAT_MODE;
    constexpr Int JUMP = Sprites::STATE_JUMPING, LOSE = Sprites::STATE_LOST;
    // A rows chase, B rows fight. For a chaser at an edge with its target 160 lower, distance
    // decides: at 100 it goes on, at 200 it jumps, and at 300 it goes on if there is a floor below
    // but gives up over a pit.
    const Case cases[] = {
        {"A: one-tile wall", CHASE, OneTileWall, false, 400, 0, false, false, JUMP},
        {"A: tall wall", CHASE, TallWall, false, 400, 0, false, false, LOSE},
        {"A: wall, target lower", CHASE, TallWall, false, 400, 160, false, false, CHASE},
        {"A: gap, floor three ahead", CHASE, FloorThreeAhead, true, 400, 0, false, false, JUMP},
        {"A: gap, step two ahead", CHASE, StepTwoAhead, true, 400, 0, false, false, JUMP},
        {"A: pit, target across", CHASE, Pit, true, 400, 0, false, false, LOSE},
        {"A: pit, target behind", CHASE, Pit, true, -400, 0, false, false, CHASE},
        {"A: floor two below", CHASE, FloorTwoBelow, true, 400, 0, false, false, JUMP},
        {"A: lower, in the air", CHASE, Pit, true, 200, 160, false, true, CHASE},
        {"A: lower, at 100", CHASE, Pit, true, 100, 160, false, false, CHASE},
        {"A: lower, at 200", CHASE, Pit, true, 200, 160, false, false, JUMP},
        {"A: lower, at 300, pit", CHASE, Pit, true, 300, 160, false, false, LOSE},
        {"A: lower, at 300, a floor below", CHASE, FloorTwoBelow, true, 300, 160, false, false, CHASE},
        {"B: wall behind", FIGHT, OneTileWall, false, 100, 0, false, false, FIGHT, -1},
        {"B: one-tile wall", FIGHT, OneTileWall, false, 100, 0, false, false, JUMP},
        {"B: tall wall", FIGHT, TallWall, false, 100, 0, false, false, LOSE},
        {"B: tall wall in an arena", FIGHT, TallWall, false, 100, 0, true, false, FIGHT},
        {"B: gap, lower, at 100", FIGHT, Pit, true, 100, 160, false, false, FIGHT},
        {"B: gap, lower, at 300, pit", FIGHT, Pit, true, 300, 160, false, false, LOSE},
        {"B: gap, lower, at 300, in an arena", FIGHT, Pit, true, 300, 160, true, false, JUMP},
        {"B: gap, floor three ahead", FIGHT, FloorThreeAhead, true, 100, 0, false, false, JUMP},
        {"B: pit, target across", FIGHT, Pit, true, 100, 0, false, false, LOSE},
        {"B: pit in an arena", FIGHT, Pit, true, 100, 0, true, false, FIGHT},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        Map::init(30, 14);
        // The enemy stands in column 5, row 8, facing right.
        floor(FLOOR_ROW, 0, 5);
        // Each terrain begins at column 6, right in front of the enemy. Three ahead leaves columns
        // 6 and 7 open, while the step leaves only column 6 open and has a block standing on its
        // near edge.
        switch (c.terrain) {
            case Flat: floor(FLOOR_ROW, 6, 29); break;
            case OneTileWall: floor(FLOOR_ROW, 6, 29); setTile(6, 8, 1); break;
            case TallWall: floor(FLOOR_ROW, 6, 29); column(6, 6, 8); break;
            case FloorThreeAhead: floor(FLOOR_ROW, 8, 29); break;
            case StepTwoAhead: floor(FLOOR_ROW, 7, 29); setTile(7, 8, 1); break;
            case Pit: break;
            case FloorTwoBelow: floor(FLOOR_ROW + 2, 6, 29); break;
        }
        auto e = addEnemy(440);
        auto t = addTarget(440 + c.targetDx, FEET + c.targetDy, 3);
        // Lifted after it was added and with no frame run, so it is off the ground when the
        // contact is reported.
        if (c.inAir) e->y -= 200;
        e->inArena = c.inArena;
        e->target = t;
        e->state = c.state;
        // The contact is reported by hand and no update runs, so the resulting state is this one
        // reaction and nothing else.
        e->horizontalCollision(c.dir, c.gap);
        EXPECT_EQ(e->state, c.expected) << c.what;
        if (c.expected == JUMP) {
            EXPECT_EQ(e->vy, -15) << c.what;
        }
    }
}

// The floor is an island of six tiles with nothing on either side, so one missed turn would drop
// the enemy out of the map.
TEST_F(EnemyTest, PatrolsBetweenTheEdgesOfItsFloor) {
    Map::init(30, 12);
    floor(FLOOR_ROW, 3, 8);
    auto e = addEnemy(440, FLOOR_ROW - 1, 2, true);
    Float minX = e->x, maxX = e->x;
    bool turnedLeft = false;
    for (int i = 0; i < 600; ++i) {
        Sprites::update();
        minX = std::min<Float>(minX, e->x);
        maxX = std::max<Float>(maxX, e->x);
        // Remembered across frames, because the enemy may well face right again when the loop
        // ends.
        turnedLeft = turnedLeft || e->facing == -1;
    }
    EXPECT_TRUE(turnedLeft);
    EXPECT_EQ(e->state, Sprites::STATE_PATROLLING);
    // Columns 3 to 8 cover x 240 to 719, hence the bounds of 240 and 720.
    EXPECT_GE(minX, 3 * 80);
    EXPECT_LE(maxX, 9 * 80);
    EXPECT_LT(e->y, 720);  // never fell
}

// Both kinds drop from row 5, above the row they stand on, and have 60 frames to land. Only the
// big one may shake the screen.
TEST_F(EnemyTest, BigKindsShakeTheScreenWhenTheyLandInView) {
    for (bool big : {false, true}) {
        Sprites::clearAll();
        Sprites::start();
        Game::screenShake = 0;
        std::shared_ptr<Enemy> e = big ? std::shared_ptr<Enemy>(addEnemy<Enemy_Deer_Big>(440, 5))
                                       : std::shared_ptr<Enemy>(addEnemy<Enemy>(440, 5));
        for (int i = 0; i < 60; ++i) e->update();
        EXPECT_EQ(Game::screenShake > 0, big);
    }
}

TEST_F(EnemyTest, KindsTable) {
    struct Case {
        std::shared_ptr<Enemy> enemy;
        Int type, width, height;
        Float hp, damage, weight, moveSpeed;
        Int range;
        bool breakAnticipation, upThrust;
        std::string skin;
    };
    // The crab is a mix: it has the health and height of a big kind but the reach of 80 and the
    // breakable wind-up of a small one.
    const Case cases[] = {
        {std::make_shared<Enemy_Pirate_Small>(), 39, 50, 75, 9, 3, 0.5, 1.0, 80, true, true, ""},
        {std::make_shared<Enemy_Pirate_Big>(), 40, 70, 100, 12, 3, 1.0, 0.4, 120, false, false, "cat"},
        {std::make_shared<Enemy_Dinosaur_Small>(), 57, 50, 75, 9, 2, 0.5, 1.0, 80, true, true, "dino"},
        {std::make_shared<Enemy_Crab_Big>(), 78, 60, 100, 12, 5, 1.0, 0.5, 80, true, false, "crab"},
        {std::make_shared<Enemy_Deer_Big>(), 28, 70, 100, 12, 5, 1.0, 0.5, 120, false, false, "Deer"},
    };
    Float x = 200;
    for (const auto& c : cases) {
        auto& e = c.enemy;
        // The figures are read before the enemy is added, so they are what the constructor sets.
        // The rig is checked only after the add.
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, c.height);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->damage, c.damage);
        EXPECT_EQ(e->weight, c.weight);
        EXPECT_EQ(e->moveSpeed, c.moveSpeed);
        EXPECT_EQ(e->range, c.range);
        EXPECT_EQ(e->breakAnticipation, c.breakAnticipation);
        EXPECT_EQ(e->canBeUpThrusted, c.upThrust);
        Sprites::add(e, true, true, x += 300, 720, 0);
        ASSERT_TRUE(e->rig) << c.type;
        if (!c.skin.empty()) {
            EXPECT_EQ(e->rig->currentSkin().substr(0, c.skin.size()), c.skin) << c.type;
        }
    }
}

// The chaser has to walk the floor nodes, jump the two-tile step and end up on the ledge with its
// target, all by following the path.
TEST_F(EnemyTest, FollowsPathNodesUpALedge) {
    // A ledge two rows high from column 12 on; nodes on the floor and on it.
    floor(7, 12, 29);
    // Fills the row beneath the ledge's top, so that its face is solid down to the floor and
    // cannot be walked under.
    for (Int c = 12; c < 30; ++c) setTile(c, 8, 1);
    auto n0 = addNode(5, 8);
    auto n1 = addNode(10, 8);
    auto n2 = addNode(12, 6);
    auto n3 = addNode(16, 6);
    linkBothWays(n0, n1);
    linkBothWays(n1, n2);
    linkBothWays(n2, n3);
    addFinder();
    auto p = addPlayer(16 * 80 + 40, 559);
    auto e = addEnemy(3 * 80 + 40);
    frames(2);
    // From the first node to the last the path holds all four, both ends counted. If this failed,
    // the chase below would say nothing about following nodes.
    ASSERT_EQ(n0->paths[n3->name].size(), 4u);
    e->newTarget(p);
    e->changeState(Sprites::STATE_CHASING);
    bool jumped = false;
    for (int i = 0; i < 400; ++i) {
        Sprites::update();
        jumped = jumped || e->state == Sprites::STATE_JUMPING;
    }
    EXPECT_TRUE(jumped);
    // y grows downwards, so a value of at most 560 means up at the ledge's top, and x beyond 960
    // means past its edge.
    EXPECT_LE(e->y, 560);  // standing on the ledge
    EXPECT_GT(e->x, 12 * 80);
}

// Having a finder changes how walls are handled: the chaser leaves them to the nodes, and with
// none to follow a wall neither makes it jump nor give up.
TEST_F(EnemyTest, WithoutNodesAChaserUnderAFinderOnlyClosesIn) {
    addFinder();
    auto p = addPlayer(1000);
    auto e = addEnemy(800);
    frames(2);
    e->newTarget(p);
    e->changeState(Sprites::STATE_CHASING);
    e->horizontalCollision(1, false);  // no node: the wall does nothing
    EXPECT_EQ(e->state, Sprites::STATE_CHASING);
    e->update();
    EXPECT_EQ(e->targetNode, nullptr);
    EXPECT_EQ(e->state, Sprites::STATE_AWAIT_COMBAT);  // within 240 of the target
}

// The showcase's map 2 (a Demo level) as shipped: its path finder reads the shipped graph, and
// chasers coming from either side climb the floating platform by its nodes.
TEST_F(EnemyTest, InTheShippedLevelChasersClimbThePlatformByItsNodes) {
    const auto source = std::filesystem::path(LANTERN_TEST_DATA) / ".." / ".." / "assets" / "levels" / "Demo" /
                        "showcase_map2.level";
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Columns 29 and 19 lie on either side of the platform, where the player stands in column 26.
    for (Float fromX : {29 * 80.0 + 40, 19 * 80.0 + 40}) {
        Sprites::clearAll();
        Sprites::start();
        std::string error;
        LevelSource::toLevelText(text.str(), error);
        ASSERT_EQ(error, "");
        // Puts the lower limit far beneath the map, as an enemy that falls past it dies.
        Map::cameraLimitY = 100000;
        Map::placeSprites();
        auto finder = PathFinder::getInstance();
        ASSERT_TRUE(finder);
        EXPECT_FALSE(finder->_data.empty());  // the shipped graph
        ASSERT_EQ(PathNode::pathnodes.size(), 5u);
        // Taken as a copy, so the loop below does not depend on the list staying the same while
        // the nodes update.
        const auto nodes = PathNode::pathnodes;
        // Nodes first, then the finder, twice over. Only these are stepped, so nothing else the
        // level has placed moves before the chase starts.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& n : nodes) n->update();
            finder->update();
        }
        auto p = addPlayer(26 * 80 + 40, 879);  // on the platform
        auto e = addEnemy(fromX, 12);
        e->newTarget(p);
        e->changeState(Sprites::STATE_CHASING);
        bool jumped = false;
        // Stops as soon as the feet are above 880, the platform's top, or after 600 frames if it
        // never gets there.
        for (int i = 0; i < 600 && e->y > 880; ++i) {
            e->update();
            jumped = jumped || e->state == Sprites::STATE_JUMPING;
        }
        // Gives it time to land and settle, so the height below is that of an enemy standing there
        // and not one at the top of a jump that falls back.
        for (int i = 0; i < 60; ++i) e->update();
        EXPECT_TRUE(jumped) << fromX;
        EXPECT_LT(e->y, 880) << fromX;  // standing up on the platform
        EXPECT_NEAR(e->x, p->x, 240) << fromX;
    }
}

}  // namespace
