/*
 * Checks the puzzle objects that collect signals and pass them on: a block opened by four lights,
 * a colour sequence board with its pads, and a hoop to swim through. Each test links objects
 * together, steps update() by hand and then reads states, frames and map tiles. A Door serves as
 * the receiver in most of them, going from STATE_ON to STATE_OFF when it is triggered. Links hold
 * both triggers and receivers in one list, and the objects tell them apart themselves. Where one
 * object reads another in the same frame, the order of the update calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "items/Chest.h"
#include "levelobjects/ColourLink.h"
#include "levelobjects/ColourLink_Blue.h"
#include "levelobjects/ColourLink_Green.h"
#include "levelobjects/Door.h"
#include "levelobjects/FourDoor.h"
#include "levelobjects/SimonSays.h"
#include "levelobjects/Switch.h"
#include "levelobjects/TraversalTestSupport.h"
#include "levelobjects/UnderwaterHoop.h"
#include "levelobjects/UnderwaterHoopBack.h"

namespace {

class PuzzlesTest : public TraversalTest {};

TEST_F(PuzzlesTest, TheFourLightBlockOpensOnlyWhenExactlyFourTriggersAreOn) {
    std::vector<std::shared_ptr<Switch>> levers;
    for (Int c = 1; c <= 5; ++c) levers.push_back(place<Switch>(c));
    auto block = place<FourDoor>(10);
    auto door = place<Door>(12);
    for (const auto& l : levers) block->linkages.push_back(l);
    // The door sits in the same list as the levers, but it is a receiver and must not count as a
    // light.
    block->linkages.push_back(door);
    EXPECT_EQ(tile(10, 8), Map::TILE_INVISIBLE);

    const auto turnOn = [&](int count) {
        // The flags are set directly, without triggering the levers, so the block can learn of the
        // change only by looking at its links in its own update.
        for (int i = 0; i < 5; ++i) levers[static_cast<std::size_t>(i)]->activating = i < count;
        block->update();
    };
    struct Step {
        int on;
        Int frame;
        bool open;
    };
    // Counting is of triggers on at the same moment; 3 to 5 jumps over 4.
    const Step steps[] = {{2, 2, false}, {3, 3, false}, {5, 5, false}, {3, 3, false}, {2, 2, false}};
    for (const auto& s : steps) {
        turnOn(s.on);
        EXPECT_EQ(block->frame, s.frame) << s.on;
        EXPECT_EQ(tile(10, 8) == 0, s.open) << s.on;
        EXPECT_EQ(block->shake > 0, true);
    }
    block->linkageTrigger(nullptr);  // no reaction, not even the alpha toggle
    EXPECT_EQ(block->alpha, 1);

    turnOn(4);
    EXPECT_TRUE(block->completed);
    EXPECT_EQ(tile(10, 8), 0);
    // The opening update was the first, so these eight lead to the ninth, one short of the moment
    // the receivers are triggered.
    for (int i = 0; i < 8; ++i) block->update();
    EXPECT_EQ(door->state, Sprites::STATE_ON);
    EXPECT_FALSE(block->activating);
    block->update();  // in the tenth update from the opening one, the receivers only
    EXPECT_EQ(door->state, Sprites::STATE_OFF);
    EXPECT_TRUE(block->activating);
    // The levers are in the list too, but the block must not trigger them back.
    EXPECT_FALSE(levers[0]->relaying);
    int frames = 10;
    // State -2 marks an object that is finished. Ten updates have run already, hence the start
    // value, and the limit of 200 ends the loop if that state never comes.
    while (block->state != -2 && frames < 200) {
        block->update();
        ++frames;
    }
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 90);
}

// A chest among the four lights: three levers on, the block opens once a
// player standing at the chest opens it, and stays open as the chest,
// opened for good, keeps its light on.
TEST_F(PuzzlesTest, AnOpenedChestIsOneOfTheFourLightsOfTheBlock) {
    std::vector<std::shared_ptr<GameObject>> lights;
    for (Int c = 1; c <= 3; ++c) {
        auto lever = place<Switch>(c);
        lever->activating = true;
        lights.push_back(lever);
    }
    auto chest = place<Chest>(6);
    lights.push_back(chest);
    auto block = place<FourDoor>(10);
    auto door = place<Door>(12);
    block->linkages = lights;
    block->linkages.push_back(door);
    // The link runs both ways: the block reads the chest as a light, and the chest triggers the
    // block when it opens. The block ignores triggers, so the opening counts once.
    chest->linkages.push_back(block);
    const auto frame = [&] {
        // The chest goes first, so that a chest opened in this frame is counted by the block in
        // the same frame.
        chest->update();
        block->update();
    };
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(chest->state, Sprites::STATE_IDLE) << "no player yet";
    EXPECT_EQ(block->frame, 3);
    EXPECT_EQ(tile(10, 8), Map::TILE_INVISIBLE);

    auto player = addPlayer(chest->x);
    player->activating = true;
    frame();
    ASSERT_EQ(chest->state, Sprites::STATE_OFF) << "opened by the player";
    EXPECT_EQ(block->frame, 4) << "the opened chest lights the fourth light";
    EXPECT_TRUE(block->completed);
    EXPECT_EQ(tile(10, 8), 0);
    player->activating = false;
    // Twenty frames are well past the tenth, in which the block triggers its receivers, and the
    // player has let go by then.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(block->frame, 4) << "on for good, its own trigger of the block ignored";
    EXPECT_EQ(door->state, Sprites::STATE_OFF) << "the block's receivers triggered";
}

class ColourPuzzleTest : public PuzzlesTest {
protected:
    std::shared_ptr<SimonSays> board;
    std::shared_ptr<ColourLink> red;
    std::shared_ptr<ColourLink> green;
    std::shared_ptr<ColourLink> blue;
    std::shared_ptr<Door> door;
    std::shared_ptr<GameObject> foot;

    void build(std::map<std::string, std::string> properties) {
        // The images get different ids so that a colour being shown can be seen as a change of the
        // board's image.
        pack->addImage("SimonSays0001", 10, 80, 80);
        pack->addImage("SimonSaysRed", 13, 80, 80);
        pack->addImage("SimonSaysGreen", 14, 80, 80);
        pack->addImage("SimonSaysBlue", 15, 80, 80);
        board = place<SimonSays>(10, 5, std::move(properties));
        red = place<ColourLink>(8);
        green = place<ColourLink_Green>(10);
        blue = place<ColourLink_Blue>(12);
        door = place<Door>(20);
        // The door stands between the pads on purpose: the board has to pick out its pads by kind,
        // not by their place in the list.
        board->linkages = {red, green, door, blue};
        // The body that presses pads. It starts far outside the map so that no pad is pressed
        // until stepOn() moves it.
        foot = addTarget(-1000, 0, 3);
    }
    void step() {
        board->update();
        // The board is updated before its pads, so a press found by a pad reaches the board in the
        // next step at the earliest.
        for (const auto& pad : {red, green, blue}) pad->update();
    }
    void stepOn(const std::shared_ptr<ColourLink>& pad) {
        // A null pad moves the body away, which releases whatever it stood on. The 25 steps leave
        // time for the press or release to be noticed and judged.
        foot->x = pad ? Float{pad->x} : -1000;
        foot->y = 719;
        for (int i = 0; i < 25; ++i) step();
    }
};

TEST_F(ColourPuzzleTest, TheBoardWakesShowsThePatternAndGivesThePlayerTheirTurn) {
    build({{"Pattern", "rgb"}});
    EXPECT_EQ(tile(10, 5), Map::TILE_INVISIBLE);
    step();
    // The property is given in lower case and stored in capitals, one entry per colour.
    EXPECT_EQ(board->pattern, (std::vector<std::string>{"R", "G", "B"}));
    EXPECT_EQ(board->colourLinks.size(), 3u);
    auto p = addPlayer(board->x + 300, 500);
    step();  // wakes
    EXPECT_EQ(board->state, Sprites::STATE_ACTIVE);
    EXPECT_TRUE(Map::cameraTargetsContains(board.get()));
    std::vector<int> shown;
    for (int frame = 1; frame <= 250; ++frame) {
        const Int before = board->image;
        step();
        // Only changes to a colour are noted; going back to the board's plain image is not. Each
        // colour takes 61 frames, so three appear at 61, 122 and 183, and the player's turn comes
        // one interval later, at 244.
        if (board->image != before && board->image != board->IMAGE) shown.push_back(frame);
        if (board->state == Sprites::STATE_ON) {
            EXPECT_EQ(frame, 61 * 4);
            break;
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{61, 122, 183}));
    EXPECT_EQ(red->state, Sprites::STATE_ACTIVE);

    // Going beyond 600 puts it back to sleep.
    p->x = board->x + 700;
    step();
    EXPECT_EQ(board->state, Sprites::STATE_IDLE);
    EXPECT_FALSE(Map::cameraTargetsContains(board.get()));
    EXPECT_EQ(red->state, Sprites::STATE_IDLE);
}

TEST_F(ColourPuzzleTest, PadsAreJudgedInOrderAndTheRightSequenceOpensTheWay) {
    // A stored map without "Pattern" gives the default pattern, not an
    // empty one that could never be solved.
    auto bare = std::make_shared<SimonSays>();
    Sprites::add(bare, true, false, 200, 240, 0);
    // Replacing the whole map removes the defaults a new board carries, so start() finds no
    // "Pattern" at all.
    bare->properties = std::make_shared<GameObject::Properties>();
    bare->start();
    EXPECT_EQ(bare->pattern, (std::vector<std::string>{"R", "G", "B", "R", "G", "B"}));
    // Without this the extra board would stay among the sprites during the rest of the test.
    Sprites::clear(bare->index);

    build({});
    auto p = addPlayer(board->x + 200, 500);  // near, but on no pad
    step();
    // Setting the state directly skips the showing of the pattern, which for six colours would
    // take 61 * 7 = 427 frames.
    board->changeState(Sprites::STATE_ON);

    // A wrong pad: failure at once, the pattern again 121 frames later.
    stepOn(green);
    EXPECT_EQ(board->state, Sprites::STATE_OFF);
    EXPECT_EQ(board->frame, 2);
    stepOn(nullptr);
    // The 25 steps off the pad and these 100 make at least 125 since the failure, enough for the
    // pause of 121 but far too few for the whole pattern, so the board is still showing it.
    for (int i = 0; i < 100; ++i) step();
    EXPECT_EQ(board->state, Sprites::STATE_ACTIVE);

    board->changeState(Sprites::STATE_ON);
    Int expected = 0;
    for (const auto& pad : {red, green, blue, red, green}) {
        stepOn(pad);
        EXPECT_EQ(board->state, Sprites::STATE_ON);
        EXPECT_EQ(board->patternPosition, ++expected);
        // The pad has to be released before the next one, since a pad that stays pressed holds
        // back the judging of others.
        stepOn(nullptr);
    }
    EXPECT_EQ(board->patternPosition, 5);
    stepOn(blue);
    EXPECT_EQ(board->state, Sprites::STATE_LEVEL_COMPLETED);
    EXPECT_TRUE(board->completed);
    EXPECT_EQ(door->state, Sprites::STATE_ON);
    // Completion and the door's trigger are apart in time: the door is still shut at the last pad
    // and opens by the time the board reaches -2.
    for (int i = 0; i < 80 && board->state != -2; ++i) step();
    EXPECT_EQ(board->state, -2);
    EXPECT_EQ(door->state, Sprites::STATE_OFF);  // the receivers, not the pads
    // Removing the board must also undo what it placed outside itself, its blocking tile and its
    // entry among the camera targets.
    Sprites::clear(board->index);
    EXPECT_EQ(tile(10, 5), 0);
    EXPECT_FALSE(Map::cameraTargetsContains(board.get()));
}

TEST_F(ColourPuzzleTest, AHeldPadIsJudgedOnceAndOnlyTheFirstPressedPadCounts) {
    build({{"Pattern", "RG"}});
    auto p = addPlayer(board->x + 200, 500);  // near, but on no pad
    step();
    board->changeState(Sprites::STATE_ON);
    stepOn(red);  // held: judged once
    EXPECT_EQ(board->patternPosition, 1);
    EXPECT_EQ(board->target, red);
    // A second body on the green pad is not judged while red is held.
    auto other = addTarget(green->x, 719, 3);
    for (int i = 0; i < 25; ++i) step();
    EXPECT_EQ(board->patternPosition, 1);
    stepOn(nullptr);  // red released: green, still pressed, is judged next
    // Green needs no fresh press: being down when red is released is enough, and it completes the
    // pattern R, G.
    EXPECT_EQ(board->state, Sprites::STATE_LEVEL_COMPLETED);
    EXPECT_EQ(other->hp, 10);
}

TEST_F(PuzzlesTest, TheHoopIsPassedOnceAndItsBackFollowsIt) {
    setTile(5, 5, Map::TILE_WATER);
    auto hoop = place<UnderwaterHoop>(5, 5, {{"visible[b]", "false"}});
    auto door = place<Door>(12);
    hoop->linkages = {door};
    // The first update creates the back half as a sprite of its own, so it can be looked up only
    // after this call.
    hoop->update();
    std::shared_ptr<UnderwaterHoopBack> back;
    for (const auto& o : Sprites::sprite)
        if (auto b = std::dynamic_pointer_cast<UnderwaterHoopBack>(o)) back = b;
    ASSERT_TRUE(back);
    back->update();
    EXPECT_FALSE(back->visible);
    EXPECT_EQ(back->ho, -20);
    EXPECT_EQ(hoop->ho, 15);

    hoop->linkageTrigger(nullptr);
    hoop->update();
    // The back copies the hoop's visibility, scale and position, so it is updated after the hoop
    // to match it within the same frame.
    back->update();
    EXPECT_TRUE(back->visible);
    EXPECT_EQ(back->xScale, hoop->xScale);
    EXPECT_EQ(back->y, hoop->y);

    // Two players through it in one frame: both fire, the second flips the
    // light back, and it is passed once.
    auto one = addPlayer(hoop->x, hoop->y + 20);
    auto two = addPlayer(hoop->x, hoop->y + 20);
    hoop->update();
    EXPECT_EQ(door->state, Sprites::STATE_ANTICIPATION);  // opened, then asked to close
    // The two passes take the frame from 0 to 1 and back to 0, while activating stays set and
    // target keeps the later player.
    EXPECT_EQ(hoop->frame, 0);
    EXPECT_TRUE(hoop->activating);
    EXPECT_EQ(hoop->target, two);
    one->x = two->x = -1000;
    // One update with nobody inside shows that leaving the hoop does not make it ready to fire
    // again.
    hoop->update();
    one->x = hoop->x;
    hoop->update();
    EXPECT_EQ(door->state, Sprites::STATE_ANTICIPATION);  // not fired again
    hoop->linkageTrigger(nullptr);  // a visible hoop ignores triggers
    EXPECT_TRUE(hoop->visible);
    EXPECT_EQ(hoop->alpha, 1);
}

TEST_F(PuzzlesTest, AHiddenPlayerDoesNotPassTheHoopAndAnUprightHoopOffsetsItsHalvesInY) {
    // Flag 4 turns the hoop upright, which moves the offset of 15 from ho to vo.
    auto hoop = place<UnderwaterHoop>(5, 5, {}, 4);
    EXPECT_EQ(hoop->vo, 15);
    EXPECT_EQ(hoop->ho, 0);
    auto ghost = addPlayer(hoop->x, hoop->y + 20);
    ghost->visible = false;
    hoop->update();
    EXPECT_EQ(hoop->frame, 0);
    EXPECT_FALSE(hoop->target);
}

}  // namespace
