/*
 * Checks how linked level objects set each other off: levers, pressure pads and smashable switches
 * trigger whatever is in their linkages, and doors open or close in answer. The tests place
 * objects by column, join them through linkages and step them by calling update by hand, so a
 * count of calls is a count of frames. Doors serve as the probes: STATE_ON is shut with a blocking
 * cell in the map, STATE_OFF is open, STATE_ANTICIPATION is waiting to shut. As a trigger toggles
 * a door, one found open also shows that its source fired an odd number of times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/ranged/Critter_Dove.h"
#include "levelobjects/Door.h"
#include "levelobjects/PressurePad.h"
#include "levelobjects/Switch.h"
#include "levelobjects/SwitchSmashable.h"
#include "levelobjects/TraversalTestSupport.h"

namespace {

// The traversal objects' floor, placing and player.
class LinkedObjectsTest : public TraversalTest {};

// The count starts after the frame that takes the pull: the loop makes 72 updates with the door
// still shut, and the 73rd flips the lever and opens it.
TEST_F(LinkedObjectsTest, APulledLeverFlipsIn73UpdatesAndOpensItsDoor) {
    auto lever = place<Switch>(5);
    auto door = place<Door>(10);
    lever->linkages = {door};
    auto p = addPlayer(430);
    ASSERT_EQ(tile(10, 8), Map::TILE_INVISIBLE);

    // This first update comes before the button is pressed, so the player is only offered the
    // prompt, which is then the newest sprite.
    lever->update();
    ASSERT_EQ(Sprites::prevSprite->state, Sprites::STATE_ON);  // the prompt
    p->activating = true;
    lever->update();
    EXPECT_EQ(p->state, Sprites::STATE_ACTIVATE_SWITCH);
    EXPECT_EQ(p->targetX, lever->x - 90);  // it stands on the left
    EXPECT_EQ(p->facing, 1);
    // The button is let go after one frame: the flip must run to its end without being held.
    p->activating = false;
    for (int i = 1; i < 73; ++i) lever->update();
    EXPECT_EQ(door->state, Sprites::STATE_ON);
    EXPECT_FALSE(lever->activating);
    lever->update();
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    EXPECT_EQ(tile(10, 8), 0);
    EXPECT_TRUE(lever->activating);
    EXPECT_EQ(lever->image, lever->IMAGE_ON);
    EXPECT_EQ(lever->state, Sprites::STATE_IDLE);
    EXPECT_DOUBLE_EQ(lever->rotationSpeed, 0.98);  // set to 1, less this frame's 0.02
}

// A side is refused when its neighbouring cell holds a wall or has no floor; with both sides free,
// the player's own side wins.
TEST_F(LinkedObjectsTest, TheLeverChoosesThePlayersSide) {
    struct Case {
        const char* what;
        bool wallLeft, wallRight, floorLeft, floorRight;
        Float playerDx;
        Float targetDx;
    };
    // The lever is in column 5, so columns 4 and 6 are its sides, with walls in row 8 and floor in
    // row 9. A player at -20 goes to -90 on open floor but to +90 when the left is walled, and
    // still to +90 when both sides are.
    const Case cases[] = {
        {"open floor, player on the left", false, false, true, true, -20, -90},
        {"open floor, player on the right", false, false, true, true, 20, 90},
        {"wall on the left", true, false, true, true, -20, 90},
        {"walls on both sides", true, true, true, true, -20, 90},
        {"wall on the right", false, true, true, true, 20, -90},
        {"floor on the right only", false, false, false, true, -20, 90},
        {"floor on the left only", false, false, true, false, 20, -90},
    };
    for (const auto& c : cases) {
        // The sprites start afresh and all four side cells are rewritten, so no case inherits a
        // wall or a gap from the one before.
        Sprites::clearAll();
        Sprites::start();
        setTile(4, 8, c.wallLeft ? 1 : 0);
        setTile(6, 8, c.wallRight ? 1 : 0);
        setTile(4, 9, c.floorLeft ? 1 : 0);
        setTile(6, 9, c.floorRight ? 1 : 0);
        auto lever = place<Switch>(5);
        auto p = addPlayer(lever->x + c.playerDx);
        p->activating = true;
        lever->update();
        EXPECT_EQ(p->targetX - lever->x, c.targetDx) << c.what;
        EXPECT_EQ(lever->dir, c.targetDx > 0 ? 1 : -1) << c.what;
    }
}

// A player in the air is ignored even with the button down, while two on the ground may pull in
// the same frame.
TEST_F(LinkedObjectsTest, WhoCanPullTheLever) {
    auto lever = place<Switch>(5);
    auto door = place<Door>(10);
    lever->linkages = {door};
    auto one = addPlayer(430);
    auto two = addPlayer(460);
    auto airborne = addPlayer(450);
    airborne->grounded = 0;
    airborne->activating = true;
    lever->update();
    EXPECT_EQ(airborne->state, Sprites::STATE_IDLE);
    EXPECT_EQ(lever->state, Sprites::STATE_IDLE);
    // Two players in one frame both pull; the lever flips once.
    one->activating = two->activating = true;
    lever->update();
    EXPECT_EQ(one->state, Sprites::STATE_ACTIVATE_SWITCH);
    EXPECT_EQ(two->state, Sprites::STATE_ACTIVATE_SWITCH);
    // 200 updates run well past the 73 a flip takes, so a second flip queued by the other player
    // would show up as a door shut again.
    for (int i = 0; i < 200; ++i) lever->update();
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    EXPECT_TRUE(lever->activating);
}

// A switch passes a trigger on inside the same call, so first, second and door all react at once;
// a door holds its own relay back for five updates.
TEST_F(LinkedObjectsTest, RelaysRunDepthFirstOrAfterFiveFrames) {
    auto first = place<Switch>(2);
    auto second = place<Switch>(3);
    auto door = place<Door>(10);
    auto next = place<Door>(12);
    first->linkages = {second};
    second->linkages = {door};
    door->linkages = {next};
    first->linkageTrigger(nullptr);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);  // in the same call
    EXPECT_EQ(next->state, Sprites::STATE_ON);
    for (int i = 0; i < 4; ++i) door->update();
    EXPECT_EQ(next->state, Sprites::STATE_ON);
    door->update();
    EXPECT_EQ(next->state, Sprites::STATE_OFF);  // 5 updates later

    // A cycle of switches is cut with a trace.
    second->linkages = {door, first};
    // Emptied so that the count covers this one trigger: it goes from first to second and back to
    // first, where the chain is cut with a single trace.
    traces.clear();
    first->linkageTrigger(nullptr);
    EXPECT_EQ(traces.size(), 1u);
}

// A door told to shut waits while somebody stands in its doorway, and its relay waits with it: the
// five frames are counted from the actual closing, not from the trigger.
TEST_F(LinkedObjectsTest, ADoorClosesOnlyWhenItsDoorwayIsClear) {
    auto door = place<Door>(10);
    auto next = place<Door>(12);
    door->linkages = {next};
    door->linkageTrigger(nullptr);
    for (int i = 0; i < 5; ++i) door->update();
    ASSERT_EQ(next->state, Sprites::STATE_OFF);

    auto p = addPlayer(door->x);  // standing in the doorway
    door->linkageTrigger(nullptr);
    EXPECT_EQ(door->state, Sprites::STATE_ANTICIPATION);
    // Thirty updates are far more than the relay's five, so it is the player who holds the door,
    // not a timer.
    for (int i = 0; i < 30; ++i) door->update();
    EXPECT_EQ(door->state, Sprites::STATE_ANTICIPATION);
    EXPECT_EQ(next->state, Sprites::STATE_OFF);  // the relay waits
    door->linkageTrigger(nullptr);                // a second trigger keeps it waiting
    EXPECT_EQ(door->state, Sprites::STATE_ANTICIPATION);
    p->x = 100;
    door->update();
    EXPECT_EQ(door->state, Sprites::STATE_ON);
    EXPECT_EQ(tile(10, 8), Map::TILE_INVISIBLE);
    for (int i = 0; i < 4; ++i) door->update();
    EXPECT_EQ(next->state, Sprites::STATE_OFF);
    door->update();
    EXPECT_EQ(next->state, Sprites::STATE_ANTICIPATION);  // passed on 5 frames after closing
}

// Opening gives back water only where the door stood in water; any other tile under it is lost and
// the cell ends up empty, as the 7 in column 12 shows.
TEST_F(LinkedObjectsTest, DoorStartAndWaterCells) {
    Map::TILE_WATER = 90;
    setTile(10, 8, 90);
    auto wet = place<Door>(10);
    EXPECT_EQ(tile(10, 8), Map::TILE_INVISIBLE_IN_WATER);
    wet->linkageTrigger(nullptr);
    EXPECT_EQ(tile(10, 8), 90);

    setTile(12, 8, 7);
    auto dry = place<Door>(12);
    EXPECT_EQ(tile(12, 8), Map::TILE_INVISIBLE);
    dry->linkageTrigger(nullptr);
    EXPECT_EQ(tile(12, 8), 0);

    // Built by hand because the properties must be emptied before Sprites::add starts the door,
    // which reads them to choose between shut and open.
    auto open = std::make_shared<Door>();
    open->properties->clear();  // no "startClosed[b]": open and hidden
    Sprites::add(open, true, true, 14 * 80 + 40, 720, 0);
    EXPECT_FALSE(open->visible);
    EXPECT_EQ(open->state, Sprites::STATE_OFF);

    auto closed = place<Door>(16);
    // The local pointer still keeps the door alive here, so the cell is restored by the clearing
    // itself and not by the object's destruction.
    Sprites::clearAll();  // leaving the level restores the cell
    EXPECT_EQ(tile(16, 8), 0);
    (void)closed;
}

// Both edges fire: stepping on opens the door, and coming up triggers it again, which sets it
// waiting to shut.
TEST_F(LinkedObjectsTest, APressurePadFiresDownAndUp) {
    struct Case {
        const char* hold;
        int framesUp;  // frames without the holder before it comes up
    };
    for (const Case& c : {Case{"0", 1}, Case{"90", 90}}) {
        Sprites::clearAll();
        Sprites::start();
        auto pad = place<PressurePad>(5, 8, {{"hold timer", c.hold}});
        auto door = place<Door>(10);
        pad->linkages = {door};
        auto p = addPlayer(pad->x);
        pad->update();
        EXPECT_EQ(door->state, Sprites::STATE_OFF) << c.hold;
        EXPECT_TRUE(pad->activating);
        EXPECT_EQ(pad->frame, 1);
        p->x = 1000;
        // With a hold of 90 this runs 89 updates with the pad still down and the next one lifts
        // it; with 0 the loop is skipped and the first update without a holder lifts it.
        for (int i = 1; i < c.framesUp; ++i) pad->update();
        EXPECT_TRUE(pad->activating) << c.hold;
        pad->update();
        EXPECT_FALSE(pad->activating) << c.hold;
        EXPECT_EQ(door->state, Sprites::STATE_ANTICIPATION) << c.hold;
        // Back on at once: the 20-frame pause runs first.
        p->x = pad->x;
        int pause = 0;
        // The count includes the update that presses the pad, so 20 means the 20th update does it.
        // The limit of 100 keeps a pad that stays up from hanging the test.
        while (!pad->activating && pause < 100) {
            pad->update();
            ++pause;
        }
        EXPECT_EQ(pause, 20) << c.hold;
    }
}

// The two pads are linked to each other, so without the latch a press could flip them back and
// forth within one frame.
TEST_F(LinkedObjectsTest, EveryHolderLandingTogetherFiresThePad) {
    auto pad = place<PressurePad>(5);
    auto other = place<PressurePad>(7);
    pad->linkages = {other};
    other->linkages = {pad};
    auto a = addPlayer(pad->x - 10);
    auto b = addPlayer(pad->x + 10);
    // Added after b and right on the pad, so it would be the last one found, and thus the target,
    // if invisible players counted.
    auto hidden = addPlayer(pad->x);
    hidden->visible = false;
    auto c = addPlayer(other->x);
    pad->update();
    EXPECT_EQ(pad->target, b);   // the last found holds it
    EXPECT_EQ(other->frame, 1);  // flipped once: the latch holds within the frame
    // Pressed in the same frame, the other pad's fire does not flip this one.
    other->update();
    EXPECT_EQ(other->target, c);
    EXPECT_EQ(pad->frame, 1);
    (void)a;
}

// The player stands on the pad throughout: hidden, it ignores them; once triggered, it fires in
// its very next update, while still growing from 0.1 to 0.4 of its width.
TEST_F(LinkedObjectsTest, AHiddenPadWaitsForItsTrigger) {
    auto pad = place<PressurePad>(5, 8, {{"visible[b]", "False"}});
    auto door = place<Door>(10);
    pad->linkages = {door};
    addPlayer(pad->x);
    pad->update();
    EXPECT_EQ(door->state, Sprites::STATE_ON);
    pad->linkageTrigger(nullptr);
    EXPECT_TRUE(pad->visible);
    EXPECT_NEAR(pad->xScale, 0.1, 1e-9);
    pad->update();
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    EXPECT_NEAR(pad->xScale, 0.4, 1e-9);
}

// The map cell and canBeHit follow visibility: a hidden switch neither blocks nor takes hits until
// a trigger reveals it.
TEST_F(LinkedObjectsTest, ASmashableSwitchBlocksWhileVisibleAndFiresOnceWhenSmashed) {
    auto hidden = place<SwitchSmashable>(5, 8, {{"visible[b]", "false"}});
    EXPECT_EQ(tile(5, 8), 0);
    EXPECT_FALSE(hidden->canBeHit);
    EXPECT_EQ(hidden->y, 719 - 40);
    hidden->linkageTrigger(nullptr);
    EXPECT_EQ(tile(5, 8), Map::TILE_INVISIBLE);
    EXPECT_TRUE(hidden->canBeHit);

    auto block = place<SwitchSmashable>(8);
    EXPECT_EQ(tile(8, 8), Map::TILE_INVISIBLE);
    auto door = place<Door>(10);
    block->linkages = {door};
    // The first hit smashes the block and is accepted; the second is refused, so the door is not
    // toggled again.
    EXPECT_TRUE(block->hit(1, 0, nullptr));
    EXPECT_FALSE(block->hit(1, 0, nullptr));
    EXPECT_EQ(tile(8, 8), 0);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);  // fired once: a second would close it
    EXPECT_TRUE(block->activating);
    EXPECT_EQ(Game::sleep, 2);
    std::shared_ptr<Critter_Dove> dove;
    // hit does not hand back the dove it releases, so the sprite table is searched for it.
    for (const auto& o : Sprites::sprite)
        if (auto d = std::dynamic_pointer_cast<Critter_Dove>(o)) dove = d;
    ASSERT_TRUE(dove);
    EXPECT_EQ(dove->state, Sprites::STATE_PANIC);
    EXPECT_EQ(dove->layer, 5);
    EXPECT_EQ(dove->invincible, 30);
}

// A plain GameObject has no reaction of its own, so a trigger shows as half transparency and the
// next one undoes it.
TEST_F(LinkedObjectsTest, ObjectsWithoutAReactionToggleTheirAlpha) {
    GameObject plain;
    plain.linkageTrigger(nullptr);
    EXPECT_EQ(plain.alpha, 0.5);
    plain.linkageTrigger(nullptr);
    EXPECT_EQ(plain.alpha, 1);
}

}  // namespace
