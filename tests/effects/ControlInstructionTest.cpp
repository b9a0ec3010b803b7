#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "effects/ControlInstruction.h"
#include "graphics/Gfx.h"
#include "platform/Assets.h"
#include "player/Player.h"
#include "ui/Menu.h"
#include "world/WorldTestSupport.h"

namespace {

class ControlInstructionTest : public WorldTest {
protected:
    std::shared_ptr<RecordingPack> menu;

    void SetUp() override {
        WorldTest::SetUp();
        menu = std::make_shared<RecordingPack>();
        Tilesheets::menu = menu;
        Menu::controlFont = nullptr;
        Controls::NUM_CONTROLLERS = 0;
        Controller_Keyboard::a_down = 88;
        Controller_Keyboard::a_up = 83;
        Controller_Keyboard::left_shoulder = 32;
        Controller_Keyboard::right_shoulder = 16;
        pack->addImage("control0001", 50, 60, 60);
        pack->addImage("KEYBOARD_HOLD", 60, 40, 40);
        pack->addImage("A_DOWN", 70, 60, 60);
        pack->addImage("A_DOWN0001", 71, 60, 60);
    }
    void TearDown() override {
        Tilesheets::menu = nullptr;
        Controls::NUM_CONTROLLERS = 0;
        WorldTest::TearDown();
    }
};

TEST_F(ControlInstructionTest, ImageChoiceByActionAndInput) {
    struct Case {
        std::string action;
        bool animate;
        Int pads;
        std::string image;
        Int glyph;
        bool showHold, hold;
    };
    const Case cases[] = {
        {"", false, 1, "RIGHT_SHOULDER0001", -1, false, false},
        {"", false, 0, "UpArrow0001", -1, false, false},
        {"A_DOWN", true, 1, "A_DOWN0001", -1, false, false},
        {"A_DOWN", false, 1, "A_DOWN", -1, false, false},
        {"A_UP_HOLD", false, 1, "A_UP_HOLD", -1, false, true},
        {"A_UP_HOLD", false, 0, "control0001", 0, true, true},
        {"arrows", false, 0, "arrows", -1, false, false},
        {"A_DOWN", false, 0, "control0001", 0, false, false},
        {"LEFT_SHOULDER", false, 0, "space0001", -1, false, false},  // bound to 32
        {"RIGHT_SHOULDER", false, 0, "SHIFT0001", -1, false, false},  // bound to 16
        {"NO_SUCH", false, 0, "control0001", 0, false, false},
    };
    for (const auto& c : cases) {
        Controls::NUM_CONTROLLERS = c.pads;
        ControlInstruction prompt(c.action, c.animate);
        EXPECT_EQ(prompt.fileName, c.image) << c.action << " pads " << c.pads;
        EXPECT_EQ(prompt.IMAGE_CHARACTER, c.glyph) << c.action;
        EXPECT_EQ(prompt.showHold, c.showHold) << c.action;
        EXPECT_EQ(prompt.hold, c.hold) << c.action;
        EXPECT_EQ(prompt.state, Sprites::STATE_ON);
        EXPECT_EQ(prompt.xScale, 0.1);
        EXPECT_EQ(prompt.layer, 5);
        EXPECT_EQ(prompt.alignment, 48);
    }
    EXPECT_EQ(ControlInstruction::keyCodeOf("A_UP"), 83);
    EXPECT_EQ(ControlInstruction::keyCodeOf("a_down"), 88);
    EXPECT_EQ(ControlInstruction::keyCodeOf("arrows"), 0);
}

// A bare key cap says nothing of what it does: the dodge's key says
// "dodge" over itself, on the keyboard and on a pad, wherever it is shown;
// the other inputs mean different things in different places and say
// nothing unless their owner gives them words.
TEST_F(ControlInstructionTest, TheDodgeKeySaysDodgeAndTheOthersNothingOfTheirOwn) {
    for (Int pads : {0, 1}) {
        Controls::NUM_CONTROLLERS = pads;
        EXPECT_EQ(ControlInstruction("LEFT_SHOULDER", true).caption, "dodge") << "pads " << pads;
        for (const char* action : {"", "A_LEFT", "A_DOWN", "A_UP_HOLD", "RIGHT_SHOULDER", "arrows"})
            EXPECT_EQ(ControlInstruction(action).caption, "") << action << " pads " << pads;
    }
}

TEST_F(ControlInstructionTest, PopInSettlesThenPulsesAndAnimates) {
    Controls::NUM_CONTROLLERS = 1;
    auto prompt = std::make_shared<ControlInstruction>("A_DOWN");
    Sprites::add(prompt, true, false, 300, 300, 0);
    int idleAt = -1;
    for (int k = 1; k <= 300 && idleAt < 0; ++k) {
        prompt->update();
        if (prompt->state == Sprites::STATE_IDLE) idleAt = k;
    }
    ASSERT_GT(idleAt, 0);
    EXPECT_NEAR(prompt->xScale, 1, 0.01);
    while (prompt->animTick % 60 != 59) prompt->update();
    prompt->update();
    EXPECT_EQ(prompt->xScale, 1.5);  // the pulse
    EXPECT_EQ(prompt->state, Sprites::STATE_IDLE);

    auto flipping = std::make_shared<ControlInstruction>("A_DOWN", true);
    Sprites::add(flipping, true, false, 300, 300, 0);
    std::vector<Int> frames;
    for (int k = 1; k <= 90; ++k) {
        flipping->update();
        if (k % 30 == 0) frames.push_back(flipping->frame);
        EXPECT_NE(flipping->xScale, 1.5);
    }
    EXPECT_EQ(frames, (std::vector<Int>{1, 0, 1}));
}

TEST_F(ControlInstructionTest, PopOutSwellsThenShrinksAndIsNotRestarted) {
    auto prompt = std::make_shared<ControlInstruction>("A_DOWN");
    Sprites::add(prompt, true, false, 300, 300, 0);
    prompt->update();  // not settled yet
    prompt->changeState(Sprites::STATE_OFF);
    EXPECT_EQ(prompt->xScale, 1.0);
    std::vector<Float> scales;
    for (int k = 0; k < 4; ++k) {
        prompt->update();
        scales.push_back(prompt->yScale);
        prompt->changeState(Sprites::STATE_OFF);  // a second off changes nothing
    }
    // Then it shrinks ever faster and is removed on its 14th update, the
    // first below 0.2.
    for (int k = 4; k < 14; ++k) {
        EXPECT_EQ(prompt->state, Sprites::STATE_OFF) << "update " << k + 1;
        prompt->update();
        scales.push_back(prompt->yScale);
    }
    EXPECT_EQ(prompt->state, Sprites::STATE_ABOUT_TO_BE_CLEARED);
    const Float expected[] = {1.07, 1.12, 1.15, 1.16, 1.15, 1.12, 1.07, 1.0, 0.91, 0.8, 0.67, 0.52, 0.35, 0.16};
    ASSERT_EQ(scales.size(), std::size(expected));
    for (std::size_t k = 0; k < scales.size(); ++k) EXPECT_NEAR(scales[k], expected[k], 1e-9) << "update " << k + 1;
    EXPECT_EQ(prompt->xScale, prompt->yScale);
}

TEST_F(ControlInstructionTest, HoldPromptDrawsHoldImageKeyCapThenGlyphBetweenFlushes) {
    auto prompt = std::make_shared<ControlInstruction>("A_UP_HOLD");
    Sprites::add(prompt, true, false, 300, 300, 0);
    Map::cameraLeft = 100;
    prompt->draw();
    ASSERT_EQ(pack->draws.size(), 2u);
    EXPECT_EQ(pack->draws[0].index, 60);
    EXPECT_EQ(pack->draws[0].x, 185);
    EXPECT_EQ(pack->draws[1].index, 50);
    EXPECT_EQ(pack->draws[1].x, 235);
    EXPECT_EQ(pack->flushes, 1);  // the key cap is flushed before the glyph
    ASSERT_EQ(menu->draws.size(), 1u);
    EXPECT_EQ(menu->draws[0].x, 235);
    EXPECT_EQ(menu->draws[0].y, pack->draws[1].y + 2);
    EXPECT_EQ(menu->draws[0].scaleX, 0.1);
    EXPECT_EQ(menu->flushes, 1);

    Controls::NUM_CONTROLLERS = 1;
    auto padPrompt = std::make_shared<ControlInstruction>("A_DOWN");
    Sprites::add(padPrompt, true, false, 300, 300, 0);
    padPrompt->draw();
    EXPECT_EQ(pack->flushes, 1);  // no glyph, no flush
}

// A key is drawn clear of a player's figure: one placed over the body (a
// chest's key at the height of the player who opens it, a lesson's over its
// cell, a hold key drawn right of its point) goes up until its bottom is a
// gap above the head, and its words with it; one beside the figure, above it
// with room, or under its feet stays. Once the player has gone, the key
// settles back to its place.
TEST_F(ControlInstructionTest, AKeyIsDrawnClearOfAPlayersBody) {
    Assets::init();
    auto player = std::make_shared<Player>("player", nullptr);
    Sprites::add(player, true, true, 300, 500, 0);
    ASSERT_FALSE(Player::players.empty());
    const Float top = player->y + player->z + Gfx::alignY(player->alignment, player->height);
    const Float clearBottom = top - ControlInstruction::BODY_OVER_BOX - ControlInstruction::BODY_GAP;
    struct Case {
        const char* where;
        Float x, y;
        bool lifted;
        bool hold = false;  // the keyboard's hold tag, the key moved right of the point
    } cases[] = {
        {"over the chest", 300, 470, true},
        {"over the head", 300, 400, true},
        {"at a side of the figure", 335, 460, true},
        {"beside the figure", 380, 470, false},
        {"above the head with room", 300, clearBottom - 32, false},
        {"under the feet", 300, player->y + 31, false},
        {"a hold key whose point is left of the figure", 220, 470, true, true},
    };
    for (const auto& c : cases) {
        pack->draws.clear();
        auto key = std::make_shared<ControlInstruction>("A_DOWN");
        key->caption = "words";
        key->showHold = c.hold;
        Sprites::add(key, true, false, c.x, c.y, 0);
        key->update();
        key->draw();
        ASSERT_FALSE(pack->draws.empty()) << c.where;
        // Where the key is drawn, on the level's axes, and where it would be unlifted.
        const Float drawnY = pack->draws.back().y + Map::cameraTop;
        const Float placedY = c.y + key->vo + key->z;
        if (c.lifted) {
            EXPECT_DOUBLE_EQ(drawnY + 30, clearBottom) << c.where << ": the key's bottom a gap over the head";
        } else {
            EXPECT_DOUBLE_EQ(drawnY, placedY) << c.where;
        }
        EXPECT_DOUBLE_EQ(key->lift, placedY - drawnY) << c.where << ": the words go with the key";
        key->state = Sprites::STATE_ABOUT_TO_BE_CLEARED;
    }

    // The player walks off: the key comes down to its place, a little each frame.
    auto key = std::make_shared<ControlInstruction>("A_DOWN");
    Sprites::add(key, true, false, 300, 470, 0);
    key->update();
    const Float lifted = key->lift;
    ASSERT_GT(lifted, 0);
    player->x = 800;
    key->update();
    EXPECT_DOUBLE_EQ(key->lift, lifted - ControlInstruction::LIFT_SETTLE);
    for (int k = 0; k < 100; ++k) key->update();
    EXPECT_EQ(key->lift, 0);
}

// A key shown ahead of its moment waits dim, its frames still, with its
// waiting words; lit, it swells and shows its own words at full strength.
TEST_F(ControlInstructionTest, AWaitingKeyIsDimUntilItLightsUp) {
    Controls::NUM_CONTROLLERS = 1;
    auto key = std::make_shared<ControlInstruction>("A_DOWN", true);
    key->waiting = true;
    key->waitCaption = "wait";
    Sprites::add(key, true, false, 300, 300, 0);
    for (int k = 0; k < 70; ++k) key->update();
    EXPECT_EQ(key->frame, 0) << "no flashing while it waits";
    pack->draws.clear();
    key->draw();
    ASSERT_EQ(pack->draws.size(), 1u);
    EXPECT_DOUBLE_EQ(pack->draws[0].alpha, ControlInstruction::WAITING_ALPHA);
    key->lightUp();
    EXPECT_FALSE(key->waiting);
    EXPECT_EQ(key->xScale, 1.5) << "the pulse that says now";
    pack->draws.clear();
    key->draw();
    EXPECT_DOUBLE_EQ(pack->draws[0].alpha, 1);
    std::vector<Int> frames;
    for (int k = 1; k <= 60; ++k) {
        key->update();
        if (k % 30 == 0) frames.push_back(key->frame);
    }
    EXPECT_EQ(frames, (std::vector<Int>{1, 0})) << "lit, it flashes";
}

}  // namespace
