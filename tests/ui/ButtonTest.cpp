/*
 * Checks the menu's buttons and text fields frame by frame against listed numbers. The widgets are
 * made through Menu and stepped with update() or draw(), one call standing for one frame, while
 * keys and clicks go in through Menu and Controls as they would in play. What comes out is read
 * from the widget's fields, from the callbacks, and from the draws and sound plays that pack and
 * selectSound count. Menu's state is shared, so a test that needs a second, separate menu calls
 * Menu::reset() first.
 */
#include "ui/Button.h"

#include <gtest/gtest.h>

#include "ui/InputTextButton.h"
#include "ui/MenuTestSupport.h"

namespace {

using ButtonTest = MenuTest;

// Each effect from 0 to 13 is made with a delay of 3 and looked at three times: when new, when the
// delay has run out, and when its own timer has.
TEST_F(ButtonTest, EachEffectStartsFromItsOwnPlace) {
    struct Case {
        Int effect;
        Float scaleX, scaleY, ox, oy, alpha, shake;
        Int timer;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, 1, 0, 60},     {1, 0, 1, 0, 0, 1, 0, 60},        {2, 1, 0, 0, 0, 1, 0, 60},
        {3, 1, 1, 0, -1080, 1, 0, 180}, {4, 1, 1, 0, 1080, 1, 0, 60},    {5, 1, 1, 0, -1080, 1, 0, 180},
        {6, 1, 1, 1920, 0, 1, 0, 60},  {7, 1, 1, -1920, 0, 1, 0, 60},    {8, 1, 1, 0, 0, 1, 8, 60},
        {9, 1, 4, 0, 0, 1, 0, 60},     {10, 1, 4, 0, 0, 0, 0, 60},       {11, 1, 1, 0, 0, 1, 0, 60},
        {12, 1, 1, 0, 0, 0, 0, 60},    {13, 1, 1, 0, 0, 1, 0, 60},
    };
    for (const auto& c : cases) {
        auto b = Menu::addButton(0, note("x"), {}, 100, 100, 48, "", c.effect, 3);
        EXPECT_EQ(b->scaleX, c.scaleX) << c.effect;
        EXPECT_EQ(b->scaleY, c.scaleY) << c.effect;
        EXPECT_EQ(b->ox, c.ox) << c.effect;
        EXPECT_EQ(b->oy, c.oy) << c.effect;
        EXPECT_EQ(b->alpha, c.alpha) << c.effect;
        EXPECT_EQ(b->shake, c.shake) << c.effect;
        EXPECT_EQ(b->effectTimer, c.timer) << c.effect;
        EXPECT_FALSE(b->visible) << c.effect;
        // The delay frames change nothing else.
        for (int i = 0; i < 3; ++i) b->update();
        // The delay only ends the hiding. Scale, offset and timer still have their starting
        // values, so the effect gets its full length afterwards: effect 3 takes 3 + 180 updates in
        // all.
        EXPECT_TRUE(b->visible) << c.effect;
        EXPECT_EQ(b->scaleY, c.scaleY) << c.effect;
        EXPECT_EQ(b->oy, c.oy) << c.effect;
        EXPECT_EQ(b->effectTimer, c.timer) << c.effect;
        for (int i = 0; i < c.timer; ++i) b->update();
        EXPECT_EQ(b->effect, -1) << c.effect;
    }
    // The scale spring aims at 1 whatever scale the button was made with.
    auto grown = Menu::addButton(0, note("x"), {}, 100, 100, 48, "", 9, 0, "", false, false, 1, 2);
    for (int i = 0; i < 60; ++i) grown->update();
    EXPECT_NEAR(grown->scaleX, 1, 0.01);
}

TEST_F(ButtonTest, TheGrowEffectOvershootsAndSettlesWhileTheDropEffectsComeDown) {
    // The title's start button: invisible for 10 frames, then the spring.
    auto start = Menu::addButton(0, nullptr, {}, 960, 1005, 48, "", 0, 10, "start");
    for (int i = 0; i < 10; ++i) {
        start->update();
        EXPECT_EQ(start->scaleX, 0);
    }
    // The values follow a damped spring: each step is 0.7 of the step before plus 0.21 of the
    // distance left to 1. From 0 the first step is 0.21; the second is 0.147 + 0.1659 = 0.3129,
    // which gives 0.5229. Past 1 the distance turns negative and pulls the scale back, from 1.3147
    // to 1.2886.
    const std::vector<Float> first = {0.21, 0.5229, 0.8421, 1.0987, 1.2576, 1.3147, 1.2886};
    for (Float expected : first) {
        start->update();
        EXPECT_NEAR(start->scaleX, expected, 1e-4);
        EXPECT_EQ(start->scaleY, start->scaleX);
    }
    // Seven updates of the effect are done, so counting from 7 brings it to the 60 of its timer.
    for (int i = 7; i < 60; ++i) start->update();
    EXPECT_EQ(start->effect, -1);
    EXPECT_NEAR(start->scaleX, 0.9998, 5e-4);

    // The pause menu's entries drop in one after the other and settle.
    std::vector<std::shared_ptr<Button>> rows;
    for (Int delay : {10, 5, 0}) rows.push_back(Menu::addButton(-1, note("r"), {}, 960, 350, 48, "Row", 5, delay));
    // Effect 5 runs for 180 updates, so the row with the delay of 10 is the last to finish, at
    // frame 190.
    for (int frame = 1; frame <= 190; ++frame) {
        for (const auto& row : rows) row->update();
        // At frame 8 the first row is still waiting out its delay, the second has moved for 3
        // updates and the third for 8, so the third is nearest to its place at 0.
        if (frame == 8) {
            EXPECT_EQ(rows[0]->oy, -1080);
            EXPECT_LT(rows[1]->oy, rows[2]->oy);
            EXPECT_LT(rows[2]->oy, 0);
        }
    }
    for (const auto& row : rows) {
        EXPECT_EQ(row->effect, -1);
        EXPECT_NEAR(row->oy, 0, 1e-9);
    }

    // Effect 10 fades in while its height shrinks; effect 8 shakes and stops.
    auto fade = Menu::addButton(0, note("f"), {}, 100, 100, 48, "", 10);
    fade->update();
    // One update takes the height from 4 to 3.2 and the alpha from 0 to 0.05; the 59 after it
    // complete the timer of 60.
    EXPECT_EQ(fade->scaleY, 4 * 0.8);
    EXPECT_NEAR(fade->alpha, 0.05, 1e-12);
    for (int i = 0; i < 59; ++i) fade->update();
    EXPECT_EQ(fade->scaleY, 1);
    EXPECT_GE(fade->alpha, 1 - 1e-9);
}

// The callback notes the frame it is called in, so the list shows both when the button repeats and
// how often within one frame.
TEST_F(ButtonTest, AHeldContinuousButtonRepeatsFasterTheLongerItIsHeld) {
    std::vector<Int> silentFrames;
    Int frame = 0;
    auto stepper = Menu::addButton(0, [&](const Button::Params&) { silentFrames.push_back(frame); }, {}, 200, 200,
                                   48, "", -1, 0, "", true);
    pointAt(200, 200);
    Controls::mouseDown();
    ASSERT_EQ(silentFrames.size(), 1u);  // the press itself, with sound
    EXPECT_EQ(selectSound->plays, 1);
    silentFrames.clear();
    for (frame = 1; frame <= 200; ++frame) {
        // Nothing else advances the timer here, so it rises by one with each frame.
        ++Controls::mouseDownTimer;  // the input update comes first
        Menu::update();
    }
    EXPECT_EQ(selectSound->plays, 1);
    std::vector<Int> expected;
    // Nothing repeats before frame 12. Then it is every second frame up to 120 (55 calls), every
    // frame up to 180 (60 calls), and five calls a frame up to 200 (100 calls).
    for (Int t = 12; t <= 120; t += 2) expected.push_back(t);
    for (Int t = 121; t <= 180; ++t) expected.push_back(t);
    for (Int t = 181; t <= 200; ++t) expected.insert(expected.end(), 5, t);
    EXPECT_EQ(silentFrames, expected);

    // Only while the cursor is on it.
    silentFrames.clear();
    // The button is still held and the timer still high, so only the cursor's leaving can stop the
    // repeats.
    Menu::cursorPos = -1;
    Menu::update();
    EXPECT_TRUE(silentFrames.empty());
    (void)stepper;
}

TEST_F(ButtonTest, TheButtonDrawsItsImageThenItsTextOnlyOnTheTopLayer) {
    auto both = Menu::addButton(1, note("b"), {}, 300, 400, 48, "", -1, 0, "", false, false, 0.5);
    both->ox = 10;
    both->rotation = 0.25;
    Menu::draw();
    ASSERT_EQ(pack->draws.size(), 1u);
    const auto& d = pack->draws[0];
    EXPECT_EQ(d.index, 1);
    // The drawn place is the button's x of 300 plus its offset ox of 10.
    EXPECT_EQ(d.x, 310);
    EXPECT_EQ(d.y, 400);
    EXPECT_EQ(d.alignment, 48);
    EXPECT_EQ(d.alpha, 0.5);
    EXPECT_EQ(d.rotation, 0.25);
    // The list of draws is not emptied in between, so a count that stays at 1 shows the covered
    // button drew nothing.
    Menu::addLayer();
    Menu::draw();
    EXPECT_EQ(pack->draws.size(), 1u);
}

// Keys typed into a text field, and the text it ends with.
struct Typing {
    const char* what;
    std::vector<Int> keys;  // negative: release of the key
    const char* start;
    const char* expected;
    // Digits are dropped until the text holds three characters: in the case below the 2 typed
    // after "ab" is lost, the 3 typed after "abc" stays. The full stop (190) is dropped as well.
    bool firstTwoNotNumbers = false;
    // The text stops at twelve characters; of the fifteen letters typed below, the last three are
    // lost.
    bool wordLimit = false;
    // The first key replaces the starting text, and later keys add to it: "initial" becomes "x",
    // then "xy".
    bool clearOnType = false;
};

TEST_F(ButtonTest, TheTextFieldTypesByItsOwnKeyMap) {
    // In the backspace case the third 8 meets an empty text and does nothing; 65 then adds "a", 46
    // removes it and 66 leaves "b". In the last case 112 and 1013 are not in the key map and add
    // nothing.
    const std::vector<Typing> cases = {
        {"shift makes no capitals", {16, 65, -16, 66, 49}, "", "ab1"},
        {"shift and 2 give the at sign", {16, 50, -16, 50}, "", "@2"},
        {"digits wait for three characters", {49, 65, 66, 50, 67, 51, 190}, "", "abc3", true},
        {"minus on empty text", {189}, "", "-"},
        {"minus after a digit", {189}, "12", "12-"},
        {"minus after letters", {189}, "map", "map_"},
        {"word limit", {65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}, "", "abcdefghijkl", false, true},
        {"clear on type", {88, 89}, "initial", "xy", false, false, true},
        {"backspace and delete", {8, 8, 8, 65, 46, 66}, "ab", "b"},
        {"the rest of the map", {32, 188, 190, 191, 222, 112, 13 + 1000}, "", " ,./'"},
    };
    for (const auto& c : cases) {
        Menu::reset();
        std::vector<std::string> results;
        auto field = Menu::addInputTextButton([&](const std::string& text) { results.push_back(text); }, 960, 540,
                                              48, c.start, nullptr, -1, 0, "", c.firstTwoNotNumbers, c.wordLimit,
                                              true, c.clearOnType);
        EXPECT_TRUE(Menu::inputText);
        for (Int key : c.keys) {
            if (key < 0) Menu::keyUp(-key);
            else Menu::keyDown(key);
        }
        EXPECT_EQ(field->string, c.expected) << c.what;
        // Typing alone never calls the callback.
        EXPECT_TRUE(results.empty()) << c.what;
    }
}

TEST_F(ButtonTest, EnterEscapeAndAClickHandBackTheTextAndOnlyAClickSounds) {
    std::vector<std::string> results;
    auto field = Menu::addInputTextButton([&](const std::string& text) { results.push_back(text); }, 960, 540, 48,
                                          "map", nullptr);
    EXPECT_EQ(Menu::cursorPos, 0);
    Menu::keyDown(65);
    Menu::keyDown(13);
    // Enter turns this flag off, but the field stays in the menu and still takes the keys that
    // follow.
    EXPECT_FALSE(Menu::inputText);
    Menu::keyDown(66);
    Menu::keyDown(27);
    field->height = 40;  // a font's line height
    pointAt(960, 540);
    Controls::mouseDown();
    // Enter hands back "mapa". Escape hands back the starting "map" but leaves the typed text in
    // the field, so the click after it gives "mapab".
    EXPECT_EQ(results, (std::vector<std::string>{"mapa", "map", "mapab"}));
    EXPECT_EQ(selectSound->plays, 1);

    // On a covered layer it takes no text and does not blink, but the first
    // key still clears a clear-on-type field.
    Menu::reset();
    auto covered = Menu::addInputTextButton([](const std::string&) {}, 960, 540, 48, "old", nullptr, -1, 0, "",
                                            false, false, true, true);
    Menu::addLayer();
    Menu::keyDown(65);
    // The key empties the field but is not itself typed, or the text would be "a".
    EXPECT_EQ(covered->string, "");
    Menu::draw();
    EXPECT_EQ(covered->timer, 0);
    Menu::closeLayer();

    // The caret turns every 46 frames, the first turn after 45.
    Menu::reset();
    auto blinking = Menu::addInputTextButton([](const std::string&) {}, 960, 540, 48, "", nullptr);
    std::vector<Int> turns;
    for (Int frame = 1; frame <= 140; ++frame) {
        const bool before = blinking->showCursor;
        // The caret is timed by draws: no update() is called in this loop.
        Menu::draw();
        if (blinking->showCursor != before) turns.push_back(frame);
    }
    EXPECT_EQ(turns, (std::vector<Int>{46, 92, 138}));
}

}  // namespace
