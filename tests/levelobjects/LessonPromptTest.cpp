#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/ControlInstruction.h"
#include "enemies/Enemy.h"
#include "levelobjects/LessonPrompt.h"
#include "levelobjects/TraversalTestSupport.h"

namespace {

class LessonPromptTest : public TraversalTest {
protected:
    // A lesson as a level places it: its words handed over as its name after
    // the placing start.
    static std::shared_ptr<LessonPrompt> lesson(Int column, const std::string& words, Int row = 8) {
        auto prompt = place<LessonPrompt>(column, row);
        prompt->name = words;
        return prompt;
    }
    // A swordsman standing in the column, not started (his skeleton is not
    // needed: the lesson reads only where he is and what he does).
    static std::shared_ptr<Enemy> foe(Int column) {
        auto enemy = std::make_shared<Enemy>();
        Sprites::add(enemy, true, false, column * 80.0 + 40, 719, 0);
        enemy->state = Sprites::STATE_CHASING;
        return enemy;
    }
    // The live prompts in the table.
    static std::vector<std::shared_ptr<ControlInstruction>> prompts() {
        std::vector<std::shared_ptr<ControlInstruction>> found;
        for (const auto& o : Sprites::sprite)
            if (auto p = std::dynamic_pointer_cast<ControlInstruction>(o);
                p && p->state != Sprites::STATE_ABOUT_TO_BE_CLEARED && p->state != Sprites::STATE_OFF)
                found.push_back(p);
        return found;
    }
};

TEST_F(LessonPromptTest, TheNameReadsAsTheActionItsHoldItsReachAndTheWindUpsAction) {
    const struct {
        const char* words;
        const char* action;
        const char* windup;
        bool hold;
        Int reach;
        bool traced;
    } cases[] = {
        {"A_LEFT", "A_LEFT", "arrows", false, LessonPrompt::REACH, false},
        {"A_DOWN hold reach 2", "A_DOWN", "arrows", true, 2, false},
        {"activate reach 0", "", "arrows", false, 0, false},
        {"A_LEFT reach 7 windup LEFT_SHOULDER", "A_LEFT", "LEFT_SHOULDER", false, 7, false},
        {"", "A_DOWN", "arrows", false, LessonPrompt::REACH, false},
        {"A_UP reach many", "A_UP", "arrows", false, LessonPrompt::REACH, true},
        {"A_UP reach 99", "A_UP", "arrows", false, LessonPrompt::REACH, true},
        {"A_UP reach -3", "A_UP", "arrows", false, LessonPrompt::REACH, true},
        {"A_UP reach", "A_UP", "arrows", false, LessonPrompt::REACH, true},
        {"A_UP quickly", "A_UP", "arrows", false, LessonPrompt::REACH, true},
    };
    for (const auto& c : cases) {
        traces.clear();
        const auto lesson = LessonPrompt::readLesson(c.words);
        EXPECT_EQ(lesson.action, c.action) << c.words;
        EXPECT_EQ(lesson.windup, c.windup) << c.words;
        EXPECT_EQ(lesson.hold, c.hold) << c.words;
        EXPECT_EQ(lesson.reach, c.reach) << c.words;
        EXPECT_EQ(!traces.empty(), c.traced) << c.words;
    }
}

// The words after "say" (up to "windupsay") are the key's caption, those
// after "windupsay" the wind-up's: they come last, so a word of theirs that
// is also an option word is only a word.
TEST_F(LessonPromptTest, TheWordsAfterSayAreTheCaptionsOfTheKeyAndOfTheWindUp) {
    const struct {
        const char* words;
        const char* action;
        bool hold;
        Int reach;
        const char* say;
        const char* windupSay;
    } cases[] = {
        {"A_LEFT reach 3 say strike again and again", "A_LEFT", false, 3, "strike again and again", ""},
        {"A_LEFT reach 7 windup A_LEFT say hit him first windupsay hit now to stop his blow", "A_LEFT", false, 7,
         "hit him first", "hit now to stop his blow"},
        {"A_DOWN say hold jump to glide", "A_DOWN", false, LessonPrompt::REACH, "hold jump to glide", ""},
        {"A_UP say reach 2 windup A_LEFT", "A_UP", false, LessonPrompt::REACH, "reach 2 windup A_LEFT", ""},
        {"A_DOWN hold say    jump   again  ", "A_DOWN", true, LessonPrompt::REACH, "jump again", ""},
        {"A_LEFT windupsay back off", "A_LEFT", false, LessonPrompt::REACH, "", "back off"},
        {"A_LEFT say", "A_LEFT", false, LessonPrompt::REACH, "", ""},
        {"say strike", "A_DOWN", false, LessonPrompt::REACH, "strike", ""},
    };
    for (const auto& c : cases) {
        traces.clear();
        const auto lesson = LessonPrompt::readLesson(c.words);
        EXPECT_EQ(lesson.action, c.action) << c.words;
        EXPECT_EQ(lesson.hold, c.hold) << c.words;
        EXPECT_EQ(lesson.reach, c.reach) << c.words;
        EXPECT_EQ(lesson.say, c.say) << c.words;
        EXPECT_EQ(lesson.windupSay, c.windupSay) << c.words;
        EXPECT_TRUE(traces.empty()) << c.words;
    }
}

// The words show with their key and go with it: over the cell while a
// player is near, over a linked foe the wind-up's words while he winds up.
TEST_F(LessonPromptTest, TheWordsShowWithTheirKeyAndGoWithIt) {
    auto alone = lesson(10, "A_LEFT reach 2 say strike again and again");
    auto player = addPlayer(5 * 80.0 + 40);
    alone->update();
    EXPECT_EQ(alone->caption(), "");
    EXPECT_FALSE(alone->visible);
    player->x = 9 * 80.0 + 40;
    alone->update();
    EXPECT_EQ(alone->caption(), "strike again and again");
    EXPECT_TRUE(alone->visible) << "it draws its words";
    player->x = 5 * 80.0 + 40;
    alone->update();
    EXPECT_EQ(alone->caption(), "");
    EXPECT_FALSE(alone->visible);

    auto fight = lesson(2, "A_LEFT reach 5 windup A_LEFT say hit him first windupsay hit now");
    auto swordsman = foe(20);
    fight->linkages = {swordsman};
    player->x = 17 * 80.0 + 40;
    fight->update();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(fight->caption(), "hit him first");
    const auto before = prompts()[0];
    swordsman->state = Sprites::STATE_ANTICIPATION;
    fight->update();
    ASSERT_EQ(prompts().size(), 1u) << "the same key, new words: the key pops in again";
    EXPECT_NE(prompts()[0], before);
    EXPECT_EQ(prompts()[0]->action, "A_LEFT");
    EXPECT_EQ(fight->caption(), "hit now");
    swordsman->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    fight->update();
    EXPECT_EQ(fight->caption(), "");
    EXPECT_FALSE(fight->visible);
}

// A lesson that shows the dodge's key in a wind-up without words of its own
// leaves the key saying "dodge"; words of its own take the key's place, so
// one plate shows, not two.
TEST_F(LessonPromptTest, TheDodgeKeysWordsGiveWayToTheLessonsOwn) {
    const struct {
        const char* words;
        const char* keySays;
        const char* lessonSays;
    } cases[] = {
        {"A_LEFT reach 5 windup LEFT_SHOULDER", "dodge", ""},
        {"A_LEFT reach 5 windup LEFT_SHOULDER windupsay roll away from his blow", "", "roll away from his blow"},
    };
    for (const auto& c : cases) {
        Sprites::clearAll();
        Sprites::start();
        auto fight = lesson(2, c.words);
        auto swordsman = foe(20);
        fight->linkages = {swordsman};
        addPlayer(17 * 80.0 + 40);
        swordsman->state = Sprites::STATE_ANTICIPATION;
        fight->update();
        ASSERT_EQ(prompts().size(), 1u) << c.words;
        EXPECT_EQ(prompts()[0]->action, "LEFT_SHOULDER") << c.words;
        EXPECT_EQ(prompts()[0]->caption, c.keySays) << c.words;
        EXPECT_EQ(fight->caption(), c.lessonSays) << c.words;
    }
}

// The plate of words stays whole on the screen wherever its key stands,
// also with the world layer zoomed in about the stage's middle (a boss
// fight's camera), where a plate kept inside the unzoomed stage still ran
// off the screen's edge. A plate that fits where it is does not move.
TEST_F(LessonPromptTest, TheWordsPlateStaysOnTheScreenNearAnEdgeAndUnderAZoom) {
    const Float extent = 1920, centre = 960, margin = ControlInstruction::CAPTION_MARGIN;
    const struct {
        Float at, size, zoom;
        bool moves;
    } cases[] = {
        {960, 400, 1, false},    {1800, 400, 1, true},   {100, 400, 1, true},
        {1700, 1000, 1.2, true}, {250, 1000, 1.2, true}, {1300, 400, 1.2, false},
        {1900, 400, 0.8, false}, {1990, 400, 0.8, true}, {1400, 1800, 1.0, true},
        {500, 2000, 1, true},
    };
    for (const auto& c : cases) {
        const Float got = ControlInstruction::keptOnScreen(c.at, c.size, centre, extent, c.zoom);
        const Float onScreen = centre + (got - centre) * c.zoom, half = c.size * c.zoom / 2;
        SCOPED_TRACE(testing::Message() << "at " << c.at << " size " << c.size << " zoom " << c.zoom);
        if (2 * (half + margin) >= extent) {
            EXPECT_DOUBLE_EQ(got, centre) << "too wide: in the middle";
            continue;
        }
        EXPECT_GE(onScreen - half, margin - 1e-9);
        EXPECT_LE(onScreen + half, extent - margin + 1e-9);
        if (c.moves) EXPECT_NE(got, c.at);
        else EXPECT_DOUBLE_EQ(got, c.at);
    }
}

// "none" shows the words with no key under them; the words still come and
// go with the key's place.
TEST_F(LessonPromptTest, NoneShowsTheWordsWithoutAKey) {
    auto words = lesson(10, "none reach 2 say wait for it");
    auto player = addPlayer(9 * 80.0 + 40);
    words->update();
    EXPECT_EQ(words->caption(), "wait for it");
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_FALSE(prompts()[0]->visible) << "no key drawn";
    player->x = 2 * 80.0 + 40;
    words->update();
    EXPECT_EQ(words->caption(), "");
}

// Alone, the prompt shows over its own cell while a player stands within
// its reach, and pops out when the player walks off; it comes again on the
// way back.
TEST_F(LessonPromptTest, APlacedLessonShowsItsKeyWhileAPlayerIsNearAndGoesWhenTheyLeave) {
    auto prompt = lesson(10, "A_DOWN reach 2");
    auto player = addPlayer(5 * 80.0 + 40);
    prompt->update();
    EXPECT_TRUE(prompts().empty()) << "five columns away";

    player->x = 8 * 80.0 + 40;
    prompt->update();
    auto shown = prompts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->action, "A_DOWN");
    EXPECT_EQ(shown[0]->x, prompt->x);
    EXPECT_EQ(shown[0]->y, prompt->y - LessonPrompt::ABOVE_CELL);

    player->y -= (LessonPrompt::RISE + 1) * 80.0;  // far above, on a ledge
    prompt->update();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(shown[0]->state, Sprites::STATE_OFF);

    player->y += (LessonPrompt::RISE + 1) * 80.0;
    prompt->update();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0], shown[0]) << "a new prompt pops in";
}

// Linked to a swordsman, the lesson rides over him: the sword key while he
// comes in, the wind-up's key while he winds up, nothing while the player is
// out of reach, and nothing more once he has fallen.
TEST_F(LessonPromptTest, ALessonLinkedToAFoeTeachesHisRhythmUntilHeFalls) {
    auto prompt = lesson(2, "A_LEFT reach 5 windup LEFT_SHOULDER");
    auto swordsman = foe(20);
    prompt->linkages = {swordsman};
    auto player = addPlayer(10 * 80.0 + 40);
    prompt->update();
    EXPECT_TRUE(prompts().empty()) << "ten columns from him";

    player->x = 16 * 80.0 + 40;
    prompt->update();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0]->action, "A_LEFT");
    EXPECT_EQ(prompts()[0]->x, swordsman->x);
    EXPECT_EQ(prompts()[0]->y, swordsman->y - swordsman->height - LessonPrompt::ABOVE_FOE);

    swordsman->x -= 80;  // he comes in: the prompt follows
    prompt->update();
    EXPECT_EQ(prompts()[0]->x, swordsman->x);

    swordsman->state = Sprites::STATE_ANTICIPATION;
    prompt->update();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0]->action, "LEFT_SHOULDER");
    for (const auto& o : Sprites::sprite) {
        auto key = std::dynamic_pointer_cast<ControlInstruction>(o);
        if (key && key->action == "A_LEFT") {
            EXPECT_FALSE(key->visible) << "the sword's key is not drawn over the dodge's";
        }
    }

    swordsman->state = Sprites::STATE_COMBAT_MODE;
    prompt->update();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0]->action, "A_LEFT");

    swordsman->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    prompt->update();
    EXPECT_TRUE(prompts().empty());
    for (int frame = 0; frame < 10; ++frame) prompt->update();
    EXPECT_TRUE(prompts().empty()) << "the lesson is over";
}

// A move lesson reads its moment and its rows above; a bad move or count is
// traced.
TEST_F(LessonPromptTest, AMoveLessonReadsTheMoveItWaitsForAndItsRise) {
    using Move = LessonPrompt::Move;
    const struct {
        const char* words;
        Move move;
        Int rise;
        bool traced;
    } cases[] = {
        {"A_DOWN hold when glide reach 7 rise 6", Move::GLIDE, 6, false},
        {"A_DOWN when walljump rise 12", Move::WALL_JUMP, 12, false},
        {"A_DOWN when vine", Move::VINE, LessonPrompt::RISE, false},
        {"A_DOWN when zipline", Move::ZIP_LINE, LessonPrompt::RISE, false},
        {"A_DOWN when grapple", Move::GRAPPLE, LessonPrompt::RISE, false},
        {"A_RIGHT when eaten reach 14", Move::EATEN, LessonPrompt::RISE, false},
        {"A_DOWN when fly", Move::NONE, LessonPrompt::RISE, true},
        {"A_DOWN rise 41", Move::NONE, LessonPrompt::RISE, true},
    };
    for (const auto& c : cases) {
        traces.clear();
        const auto lesson = LessonPrompt::readLesson(c.words);
        EXPECT_EQ(lesson.move, c.move) << c.words;
        EXPECT_EQ(lesson.rise, c.rise) << c.words;
        EXPECT_EQ(!traces.empty(), c.traced) << c.words;
    }
}

// A move lesson shows only in the move's moment, over the head of a player
// near its cell (column 10, the floor of row 9).
TEST_F(LessonPromptTest, AMoveLessonShowsOverThePlayerOnlyInTheMovesMoment) {
    const Float here = 10 * 80.0 + 40;
    const struct {
        const char* what;
        const char* words;
        Int state;
        bool standing;
        Float x;
        bool shown;
    } cases[] = {
        {"glide: in the air", "A_DOWN hold when glide reach 6", Sprites::STATE_JUMPING, false, here, true},
        {"glide: on the ground", "A_DOWN hold when glide reach 6", Sprites::STATE_IDLE, true, here, false},
        {"glide: gliding already", "A_DOWN hold when glide reach 6", Sprites::STATE_GIRAFFECOPTER, false, here,
         false},
        {"glide: out of reach", "A_DOWN hold when glide reach 6", Sprites::STATE_JUMPING, false, here + 7 * 80.0,
         false},
        {"wall jump: sliding", "A_DOWN when walljump", Sprites::STATE_WALL_SLIDE, false, here, true},
        {"wall jump: falling", "A_DOWN when walljump", Sprites::STATE_JUMPING, false, here, false},
        {"vine: standing near", "A_DOWN when vine reach 6", Sprites::STATE_IDLE, true, here - 6 * 80.0, true},
        {"vine: hanging on it", "A_DOWN when vine", Sprites::STATE_VINE, false, here, true},
        {"vine: in the air", "A_DOWN when vine", Sprites::STATE_JUMPING, false, here, false},
        {"zip line: standing", "A_DOWN when zipline", Sprites::STATE_IDLE, true, here, true},
        {"grapple: in the air", "A_DOWN when grapple", Sprites::STATE_JUMPING, false, here, false},
        {"eaten: in the mouth", "A_DOWN when eaten", Sprites::STATE_EATEN, false, here, true},
        {"eaten: being pulled in", "A_DOWN when eaten", Sprites::STATE_EATEN_ANTICIPATION, false, here, false},
    };
    for (const auto& c : cases) {
        auto prompt = lesson(10, c.words);
        auto player = addPlayer(c.x, c.standing ? 719 : 400);
        player->state = c.state;
        if (!c.standing) player->grounded = 0;
        // Swallowed, as the creature leaves a player: out of reach of blows.
        if (c.state == Sprites::STATE_EATEN || c.state == Sprites::STATE_EATEN_ANTICIPATION) player->canBeHit = false;
        prompt->update();
        const auto shown = prompts();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown) {
            EXPECT_EQ(shown[0]->action, "A_DOWN") << c.what;
            EXPECT_EQ(shown[0]->x, player->x) << c.what;
            EXPECT_LT(shown[0]->y, player->y - player->height) << c.what << ": over the head";
        }
        for (const auto& p : prompts()) Sprites::clear(p->index);
        Sprites::clear(prompt->index);
        Sprites::clear(player->index);
        Sprites::update();
    }
}

// Riding a zip line, the let-go shows only over a floor a drop lands on.
TEST_F(LessonPromptTest, AZipLinesLetGoShowsOverAFloorNeverOverAPit) {
    auto prompt = lesson(10, "A_DOWN when zipline");
    auto player = addPlayer(10 * 80.0 + 40, 9 * 80.0 - 3 * 80.0);
    player->state = Sprites::STATE_ZIP_LINE;
    prompt->update();
    EXPECT_EQ(prompts().size(), 1u) << "three rows over the floor";
    for (Int c = 0; c < 30; ++c) setTile(c, 9, 0);
    prompt->update();
    EXPECT_TRUE(prompts().empty()) << "over a pit";
}

// The move made once ends the lesson: a jump off the wall, and the prompt
// never comes back.
TEST_F(LessonPromptTest, AMoveLessonEndsOnceTheMoveIsMade) {
    auto prompt = lesson(10, "A_DOWN when walljump rise 10");
    auto player = addPlayer(10 * 80.0 + 40, 719 - 9 * 80.0);
    player->state = Sprites::STATE_WALL_SLIDE;
    prompt->update();
    ASSERT_EQ(prompts().size(), 1u) << "high in the shaft, within its rise";
    player->state = Sprites::STATE_WALL_JUMP;
    prompt->update();
    EXPECT_TRUE(prompts().empty());
    player->state = Sprites::STATE_WALL_SLIDE;
    for (int frame = 0; frame < 10; ++frame) prompt->update();
    EXPECT_TRUE(prompts().empty()) << "the lesson is over";
}

// Out of a hungry creature's mouth once, the escape's lesson is over: a
// second swallow shows nothing.
TEST_F(LessonPromptTest, TheEscapesLessonEndsOnceThePlayerIsOut) {
    auto prompt = lesson(10, "A_RIGHT when eaten");
    auto player = addPlayer(10 * 80.0 + 40, 640);
    player->canBeHit = false;
    player->state = Sprites::STATE_EATEN;
    prompt->update();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0]->action, "A_RIGHT");
    player->state = Sprites::STATE_JUMPING;
    player->canBeHit = true;
    prompt->update();
    EXPECT_TRUE(prompts().empty()) << "out";
    player->canBeHit = false;
    player->state = Sprites::STATE_EATEN;
    for (int frame = 0; frame < 10; ++frame) prompt->update();
    EXPECT_TRUE(prompts().empty()) << "the lesson is over";
}

}  // namespace
