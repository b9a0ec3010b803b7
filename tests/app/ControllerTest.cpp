/*
 * Checks how pads coming and going change the controller slots in Controls, and how pad events
 * reach the fields of a Controller. Events enter through padAdded, padRemoved, padButton and
 * padAxis with an instance id, which the hub matches to the pad in a slot. A Player and a
 * MapPlayer both hold the controller of slot 0, so the cases can see that a swap in the slot
 * reaches them too. The hub's state is static and must be cleared before init.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Controller.h"
#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/GamePad.h"
#include "platform/Trace.h"
#include "player/Player.h"
#include "worldmap/MapPlayer.h"

namespace {

// Pads arrive as the platform delivers them: by instance id, through the hub.
class PadTest : public ::testing::Test {
protected:
    // The player and the walker take their controller after init, when slot 0 has been filled. The
    // empty trace sink swallows messages during the case.
    void SetUp() override {
        Trace::setSink([](const std::string&) {});
        Controls::NUM_CONTROLLERS = 0;
        Controls::pads.clear();
        Controls::init();
        player1 = std::make_shared<Player>();
        player1->controller = Controls::controllers[0];
        Player::players = {player1};
        walker = std::make_shared<MapPlayer>();
        walker->controller = Controls::controllers[0];
        MapPlayer::mapplayers = {walker};
    }
    // The player lists and pads are static, so anything left in them would still be there for the
    // next case.
    void TearDown() override {
        Player::players.clear();
        MapPlayer::mapplayers.clear();
        Controls::pads.clear();
        Controls::NUM_CONTROLLERS = 0;
        Trace::setSink(nullptr);
    }
    std::shared_ptr<Player> player1;
    std::shared_ptr<MapPlayer> walker;
};

TEST_F(PadTest, TheFirstPadTakesSlotZeroFromTheKeyboardAndItsPlayer) {
    Controls::padAdded(7);
    auto pad = Controls::controllers[0];
    EXPECT_NE(pad, Controls::keyboard1);
    EXPECT_EQ(pad->id, 7);
    EXPECT_EQ(player1->controller, pad);
    EXPECT_EQ(walker->controller, pad);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 1);

    // Slot 0 already has a pad, so the second one goes to slot 1 and no player changes controller.
    Controls::padAdded(9);
    EXPECT_EQ(Controls::controllers[1]->id, 9);
    EXPECT_EQ(player1->controller, pad) << "a player with a pad keeps it";
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 2);
}

TEST_F(PadTest, ButtonsAndAxesMapOntoTheControllerFields) {
    Controls::padAdded(3);
    auto c = Controls::controllers[0];
    struct Case {
        Int button;
        // A pointer to member, so one loop can test every button against its own field.
        bool Controller::*field;
    } cases[] = {
        {GamePad::A, &Controller::A_DOWN},
        {GamePad::B, &Controller::A_RIGHT},
        {GamePad::X, &Controller::A_LEFT},
        {GamePad::Y, &Controller::A_UP},
        {GamePad::START, &Controller::START},
        {GamePad::GUIDE, &Controller::GUIDE},
        {GamePad::LEFT_SHOULDER, &Controller::LEFT_SHOULDER},
        {GamePad::RIGHT_SHOULDER, &Controller::RIGHT_SHOULDER},
        {GamePad::DPAD_UP, &Controller::D_UP},
        {GamePad::DPAD_DOWN, &Controller::D_DOWN},
        {GamePad::DPAD_LEFT, &Controller::D_LEFT},
        {GamePad::DPAD_RIGHT, &Controller::D_RIGHT},
    };
    for (const auto& k : cases) {
        Controls::padButton(3, k.button, true);
        EXPECT_TRUE((*c).*k.field) << k.button;
        // Letting go again proves the release and leaves every field false, which the check after
        // the unmapped buttons relies on.
        Controls::padButton(3, k.button, false);
        EXPECT_FALSE((*c).*k.field) << k.button;
    }
    Controls::padButton(3, GamePad::START, true);
    EXPECT_FALSE(c->MENU);
    Controls::padButton(3, GamePad::START, false);

    // Unmapped buttons change nothing.
    for (Int button : {GamePad::BACK, GamePad::LEFT_STICK, GamePad::RIGHT_STICK, 15, -1}) {
        Controls::padButton(3, button, true);
    }
    for (const auto& k : cases) EXPECT_FALSE((*c).*k.field);

    Controls::padAxis(3, GamePad::LEFT_X, 0.05);
    Controls::padAxis(3, GamePad::LEFT_Y, -1);
    Controls::padAxis(3, GamePad::RIGHT_X, 0.5);
    Controls::padAxis(3, GamePad::RIGHT_Y, -0.25);
    Controls::padAxis(3, GamePad::TRIGGER_LEFT, 0.75);
    Controls::padAxis(3, GamePad::TRIGGER_RIGHT, 1);
    // Sent last and with a value no other axis carries, so if axis 6 were written to any of the
    // fields, the checks below would fail.
    Controls::padAxis(3, 6, 0.9);
    EXPECT_DOUBLE_EQ(c->LEFT_ANALOG.x, 0.05) << "no dead zone";
    EXPECT_DOUBLE_EQ(c->LEFT_ANALOG.y, -1);
    EXPECT_DOUBLE_EQ(c->RIGHT_ANALOG.x, 0.5);
    EXPECT_DOUBLE_EQ(c->RIGHT_ANALOG.y, -0.25);
    EXPECT_DOUBLE_EQ(c->LEFT_TRIGGER, 0.75);
    EXPECT_DOUBLE_EQ(c->RIGHT_TRIGGER, 1);

    // Events of another pad id do not reach this controller.
    Controls::padButton(4, GamePad::A, true);
    EXPECT_FALSE(c->A_DOWN);
}

TEST_F(PadTest, ADisconnectSwapsInAnInertPlaceholderAndAReconnectTakesTheSlot) {
    Controls::padAdded(3);
    Controls::padAdded(5);
    auto pad = Controls::controllers[0];
    // Leaves a button and an axis active, so the checks after the removal show that the old pad's
    // input is cleared and not merely that it was never set.
    Controls::padButton(3, GamePad::A, true);
    Controls::padAxis(3, GamePad::LEFT_X, 1);

    Controls::padRemoved(3);
    auto placeholder = Controls::controllers[0];
    EXPECT_NE(placeholder, pad);
    EXPECT_NE(placeholder, Controls::keyboard1);
    // The placeholder has the keyboard's type but is a separate object from keyboard1, and its id
    // of -1 belongs to no attached pad.
    EXPECT_NE(std::dynamic_pointer_cast<Controller_Keyboard>(placeholder), nullptr);
    EXPECT_EQ(placeholder->id, -1);
    EXPECT_EQ(player1->controller, placeholder);
    EXPECT_EQ(walker->controller, placeholder);
    EXPECT_EQ(pad->id, -1);
    EXPECT_FALSE(pad->A_DOWN);
    EXPECT_DOUBLE_EQ(pad->LEFT_ANALOG.x, 0);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 1);
    EXPECT_EQ(Controls::controllers[1]->id, 5) << "the other pad keeps its slot";

    // The placeholder hears neither the keys nor the old pad.
    Controller_Keyboard::a_down = 'X';
    // The binding is static and shared by all keyboard controllers, so the placeholder would react
    // to X if the hub passed keys on to it.
    Controls::keyDown('X');
    Controls::padButton(3, GamePad::A, true);
    EXPECT_FALSE(placeholder->A_DOWN);
    Controls::keyUp('X');

    // The new pad has a different id, yet it fills the freed slot 0 and not the next one up, and
    // the player is moved from the placeholder to it.
    Controls::padAdded(8);
    EXPECT_EQ(Controls::controllers[0]->id, 8);
    EXPECT_EQ(player1->controller, Controls::controllers[0]);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 2);
}

TEST_F(PadTest, AFifthPadIsNeitherAttachedNorCounted) {
    for (Int id = 0; id < 4; ++id) Controls::padAdded(id);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 4);
    // A copy of the slots taken while full; comparing against it later shows that no controller
    // was replaced.
    auto slots = Controls::controllers;
    Controls::padAdded(4);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 4);
    EXPECT_EQ(Controls::controllers, slots);
    Controls::padButton(4, GamePad::A, true);
    for (const auto& c : Controls::controllers) EXPECT_FALSE(c->A_DOWN);
    // Pad 4 never got a slot, so its removal must not lower the count.
    Controls::padRemoved(4);
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 4);
    EXPECT_EQ(Controls::controllers, slots);

    // A removed pad's id is forgotten; a second removal changes nothing.
    Controls::padRemoved(2);
    Controls::padRemoved(2);
    // Four pads less one is 3; counting the repeated removal as well would give 2.
    EXPECT_EQ(Controls::NUM_CONTROLLERS, 3);
}

}  // namespace
