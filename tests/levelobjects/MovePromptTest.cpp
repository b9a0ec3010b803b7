/*
 * Checks the lesson object that shows a key over a player's head at the moment a certain move is
 * possible. Its name gives the move and the size of its zone; update then compares each player's
 * place and state with them, and promptOver tells which prompt, if any, that player has. The tests
 * therefore set up name, player and state first, call update, and only then look. Making the move
 * once marks the lesson learnt and ends it for good, whereas a conversation only hides the prompt
 * for a while.
 */
#include <gtest/gtest.h>

#include "effects/ControlInstruction.h"
#include "levelobjects/MovePrompt.h"
#include "levelobjects/TraversalTestSupport.h"
#include "quests/Conversation.h"
#include "world/GenericGameObject.h"

namespace {

// The words are the move, the half width and the height. Case does not matter, and a number that
// is missing, unreadable or out of range leaves its default: "Vine 4" sets only the half width,
// while "glide 999 0" changes neither.
TEST(MovePromptNameTest, TheNameGivesTheMoveAndTheZone) {
    struct Case {
        const char* name;
        MovePrompt::Move move;
        Int halfWidth, height;
    };
    using M = MovePrompt::Move;
    const Int W = MovePrompt::DEFAULT_HALF_WIDTH, H = MovePrompt::DEFAULT_HEIGHT;
    const Case cases[] = {
        {"glide", M::Glide, W, H},
        {"walljump 3 12", M::WallJump, 3, 12},
        {"Vine 4", M::Vine, 4, H},
        {"ZIPLINE", M::ZipLine, W, H},
        {"grapple -2 x", M::Grapple, W, H},
        {"glide 999 0", M::Glide, W, H},
        {"fly", M::None, W, H},
        {"", M::None, W, H},
    };
    for (const auto& c : cases) {
        // A new lesson for each name, so the defaults expected for a rejected number are not left
        // over from an earlier case.
        MovePrompt lesson;
        lesson.readName(c.name);
        EXPECT_EQ(lesson.move, c.move) << c.name;
        EXPECT_EQ(lesson.halfWidth, c.halfWidth) << c.name;
        EXPECT_EQ(lesson.zoneHeight, c.height) << c.name;
    }
}

// The lesson stands in column 10 on the floor of row 9; its zone reaches six
// tiles either side and eight up by default.
class MovePromptTest : public TraversalTest {
protected:
    // The name is set only after placing, so it takes effect in a later update; look at the move
    // or its prompt only after one.
    std::shared_ptr<MovePrompt> lesson(const std::string& name) {
        auto o = place<MovePrompt>(10);
        o->name = name;
        return o;
    }
    // At y 400 the player is about four rows over the floor, inside the default zone's eight;
    // grounded must be cleared too, or they would count as standing.
    static std::shared_ptr<Player> inAir(Float x, Int state = Sprites::STATE_JUMPING) {
        auto p = addPlayer(x, 400);
        p->grounded = 0;
        p->state = state;
        return p;
    }
    // The flag is static and outlives the fixture, so a talk left on by one test would hide the
    // prompts of the next.
    void TearDown() override {
        Conversation::inConversation = false;
        TraversalTest::TearDown();
    }
};

TEST_F(MovePromptTest, EachMoveShowsItsPromptOnlyInItsSituation) {
    struct Case {
        const char* what;
        const char* lesson;
        Int state;
        bool standing;
        Float x;
        bool shown;
        bool hold;
    };
    const Float here = 10 * 80 + 40;
    // The zone's edge counts as inside: six tiles to the left still shows the vine's prompt, seven
    // to the right no longer shows the glide's. Of these moves only the glide asks for the key to
    // be held.
    const Case cases[] = {
        {"glide: in the air", "glide", Sprites::STATE_JUMPING, false, here, true, true},
        {"glide: on the ground", "glide", Sprites::STATE_IDLE, true, here, false, false},
        {"glide: already gliding", "glide", Sprites::STATE_GIRAFFECOPTER, false, here, false, false},
        {"glide: in the air out of the zone", "glide", Sprites::STATE_JUMPING, false, here + 7 * 80, false, false},
        {"wall jump: sliding", "walljump", Sprites::STATE_WALL_SLIDE, false, here, true, false},
        {"wall jump: falling", "walljump", Sprites::STATE_JUMPING, false, here, false, false},
        {"vine: standing near it", "vine", Sprites::STATE_IDLE, true, here - 6 * 80, true, false},
        {"vine: hanging on it", "vine", Sprites::STATE_VINE, false, here, true, false},
        {"vine: in the air", "vine", Sprites::STATE_JUMPING, false, here, false, false},
        {"zip line: standing near it", "zipline", Sprites::STATE_IDLE, true, here, true, false},
        {"grapple: standing near it", "grapple", Sprites::STATE_IDLE, true, here, true, false},
        {"grapple: in the air", "grapple", Sprites::STATE_JUMPING, false, here, false, false},
        {"an unknown move", "fly", Sprites::STATE_IDLE, true, here, false, false},
    };
    for (const auto& c : cases) {
        auto o = lesson(c.lesson);
        auto p = c.standing ? addPlayer(c.x) : inAir(c.x, c.state);
        p->state = c.state;
        o->update();
        auto prompt = o->promptOver(*p);
        EXPECT_EQ(prompt != nullptr, c.shown) << c.what;
        if (prompt) {
            EXPECT_EQ(prompt->action, "A_DOWN") << c.what;
            EXPECT_EQ(prompt->showHold, c.hold) << c.what;
            EXPECT_DOUBLE_EQ(prompt->x, p->x) << c.what;
            // y grows downwards, so a smaller value than the top of the head means above it.
            EXPECT_LT(prompt->y, p->y - p->height) << c.what << ": over the head";
        }
        // Lesson and player are both removed, as the next case puts its own lesson in the same
        // column.
        Sprites::clear(o->index);
        Sprites::clear(p->index);
        Sprites::update();
    }
}

// On the line the prompt depends on what lies below: the same player at the same spot loses it
// once row 9 is emptied.
TEST_F(MovePromptTest, AZipLinesLetGoShowsOnlyOverAFloor) {
    auto o = lesson("zipline");
    auto p = inAir(10 * 80 + 40, Sprites::STATE_ZIP_LINE);
    p->y = 9 * 80 - 3 * 80;  // three rows over the floor
    o->update();
    EXPECT_TRUE(o->promptOver(*p));
    for (Int c = 0; c < 30; ++c) setTile(c, 9, 0);  // the floor gone: a pit
    o->update();
    EXPECT_FALSE(o->promptOver(*p));
}

// The prompt is taken away in two ways here: by a talk, after which it comes back, and by the move
// itself, after which it does not.
TEST_F(MovePromptTest, TheMoveMadeOnceEndsTheLessonAndATalkHidesIt) {
    auto o = lesson("walljump");
    auto p = inAir(10 * 80 + 40, Sprites::STATE_WALL_SLIDE);
    o->update();
    auto prompt = o->promptOver(*p);
    ASSERT_TRUE(prompt);

    Conversation::inConversation = true;
    o->update();
    EXPECT_FALSE(o->promptOver(*p)) << "no prompt during a talk";
    EXPECT_EQ(prompt->state, Sprites::STATE_OFF);
    Conversation::inConversation = false;
    o->update();
    ASSERT_TRUE(o->promptOver(*p)) << "back after it";

    // A jump off the wall is the move: the prompt goes and never returns.
    p->state = Sprites::STATE_WALL_JUMP;
    o->update();
    EXPECT_TRUE(o->learnt);
    EXPECT_FALSE(o->promptOver(*p));
    p->state = Sprites::STATE_WALL_SLIDE;
    // The slide is the state that brought the prompt up before, so only the learnt mark can be
    // keeping it away now.
    o->update();
    EXPECT_FALSE(o->promptOver(*p));
}

// Goes through the map's own placing instead of the helper: the cell holds the generic object's
// code, and the properties stored under the same cell supply the class name and the lesson's
// words.
TEST_F(MovePromptTest, ALevelPlacesItByClassNameWithTheMoveAsItsName) {
    Map::updateCell(Map::getCell(10, 8), 1, Sprites::GENERIC_GAME_OBJECT);
    Map::spriteProperties[Map::getCell(10, 8)] =
        std::make_shared<Map::Properties>(Map::Properties{{"Game Object", "movePrompt"}, {"Name", "walljump 2 10"}});
    Map::placeSprites();
    std::shared_ptr<MovePrompt> o;
    // placeSprites returns nothing to hold on to, so the lesson is picked out of the sprite table
    // by its type.
    for (const auto& placed : Sprites::sprite) {
        if (auto lesson = std::dynamic_pointer_cast<MovePrompt>(placed)) o = lesson;
    }
    ASSERT_TRUE(o);
    auto p = inAir(o->x, Sprites::STATE_WALL_SLIDE);
    // Nine rows up is beyond the default height of eight but within the 10 given in the name, so
    // the prompt shows only if the name's numbers were read.
    p->y = o->y - 9 * 80;  // high in a tall shaft
    o->update();
    EXPECT_EQ(o->move, MovePrompt::Move::WallJump);
    EXPECT_EQ(o->zoneHeight, 10);
    EXPECT_TRUE(o->promptOver(*p));
    // Its own image is never drawn.
    o->draw();
}

}  // namespace
