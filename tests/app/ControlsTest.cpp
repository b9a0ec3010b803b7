/*
 * Checks the path from raw keys and mouse input to the game's controls. A key press goes to the
 * current screen first; if the screen does not consume it and no transition runs, Controls marks
 * the bound controls as held and calls controlDown for each newly pressed one. The keyboard
 * controller gets keys on a path of its own, tested through keyboard1 and on separate objects at
 * the end. Held flags, bindings, the current screen and the transition direction are static, so
 * the fixture resets them around each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/App.h"
#include "app/Controller.h"
#include "app/Controller_Keyboard.h"
#include "app/Controls.h"
#include "app/Main.h"
#include "platform/DisplayObject.h"
#include "platform/KeyCodes.h"
#include "platform/Trace.h"
#include "ui/Transition.h"
#include "world/Utils.h"

namespace {

// A screen that records what the hub hands it and consumes the keys it is
// told to.
class HubRecordingScreen : public App {
public:
    // Filled in the order of the calls, so comparing the whole list checks both which controls
    // were pressed and in what order.
    std::vector<Int> controls;
    std::vector<Int> keyDowns;
    // No key sent in these cases has the code -1, so by default the screen consumes nothing.
    Int consumeDown = -1;
    Int consumeUp = -1;
    void controlDown(Int control) override { controls.push_back(control); }
    bool keyDown(Int keyCode) override {
        keyDowns.push_back(keyCode);
        return keyCode == consumeDown;
    }
    bool keyUp(Int keyCode) override { return keyCode == consumeUp; }
};

class ControlsTest : public ::testing::Test {
protected:
    // The old flags and bindings are cleared before init, which then binds the default keys. The
    // screen is installed last, as the hub passes presses to Main::app.
    void SetUp() override {
        Trace::setSink([](const std::string&) {});
        Controls::NUM_CONTROLLERS = 0;
        Controls::down.clear();
        Controls::keys.clear();
        Controls::leftMouseDown = false;
        Controls::init();
        screen = std::make_shared<HubRecordingScreen>();
        Main::app = screen;
        Transition::dir = 0;
    }
    // The pointer case changes the stage and its scale, so these are put back as well.
    void TearDown() override {
        Main::app.reset();
        Main::stageRef.reset();
        Main::appScale = 1;
        Transition::dir = 0;
        Trace::setSink(nullptr);
    }
    std::shared_ptr<HubRecordingScreen> screen;
};

TEST_F(ControlsTest, InitBindsTheDefaultKeysWithNothingHeld) {
    EXPECT_EQ(Controls::keys, Controls::DEFAULT_KEYS);
    EXPECT_EQ(Controls::NUM_CONTROLS, 15);
    for (Int i = 0; i < Controls::NUM_CONTROLS; ++i) EXPECT_FALSE(Controls::isDown(i));
    EXPECT_FALSE(Controls::isDown(99)) << "past the end reads false";
    EXPECT_EQ(Controls::controllers[0], Controls::keyboard1);
    // Slots without a device still hold a controller, marked by id -1, so they can be read without
    // a null check.
    for (Int i = 1; i < Controls::NUM_SLOTS; ++i) EXPECT_EQ(Controls::controllers[i]->id, -1);
}

TEST_F(ControlsTest, AKeyBoundTwiceCallsControlDownForEachIdInOrderOncePerPress) {
    Controls::keyDown('Z');
    // Z is bound to two controls, so one press makes two calls, in the order USE, THROW.
    EXPECT_EQ(screen->controls, (std::vector<Int>{Controls::USE, Controls::THROW}));
    EXPECT_TRUE(Controls::isDown(Controls::USE));
    EXPECT_TRUE(Controls::isDown(Controls::THROW));

    // Key repeat while held: the screen sees the key, no control is pressed.
    Controls::keyDown('Z');
    Controls::keyDown('Z');
    EXPECT_EQ(screen->keyDowns.size(), 3u);
    EXPECT_EQ(screen->controls.size(), 2u);

    Controls::keyUp('Z');
    EXPECT_FALSE(Controls::isDown(Controls::USE));
    EXPECT_FALSE(Controls::isDown(Controls::THROW));
    Controls::keyDown('S');
    // The list still holds the two entries from Z; S adds two more, again one for each control
    // bound to it.
    EXPECT_EQ(screen->controls, (std::vector<Int>{Controls::USE, Controls::THROW, Controls::BOMB, Controls::S}));
}

TEST_F(ControlsTest, AKeyTheScreenConsumesIsNotTranslated) {
    screen->consumeDown = 'P';
    Controls::keyDown('P');
    EXPECT_TRUE(screen->controls.empty());
    EXPECT_FALSE(Controls::isDown(Controls::PAUSE));

    // A consumed release leaves the flag held, and later presses then make
    // no call until an unconsumed release arrives.
    screen->consumeDown = -1;
    screen->consumeUp = 'P';
    Controls::keyDown('P');
    Controls::keyUp('P');
    EXPECT_TRUE(Controls::isDown(Controls::PAUSE));
    Controls::keyDown('P');
    // Still one entry after two presses: the flag was held when the second came, so it was treated
    // as a repeat.
    EXPECT_EQ(screen->controls, (std::vector<Int>{Controls::PAUSE}));
    screen->consumeUp = -1;
    Controls::keyUp('P');
    EXPECT_FALSE(Controls::isDown(Controls::PAUSE));
}

TEST_F(ControlsTest, DuringATransitionPressesReachOnlyTheScreenButReleasesCount) {
    Controls::keyDown(KeyCodes::LEFT);
    Transition::dir = 1;
    Controls::keyDown(KeyCodes::SPACE);
    EXPECT_EQ(screen->keyDowns.back(), KeyCodes::SPACE);
    EXPECT_FALSE(Controls::isDown(Controls::DODGE));
    // If releases were blocked too, a key let go during a transition would still count as held
    // afterwards.
    Controls::keyUp(KeyCodes::LEFT);
    EXPECT_FALSE(Controls::isDown(Controls::LEFT));
    EXPECT_EQ(screen->controls, (std::vector<Int>{Controls::LEFT}));
}

TEST_F(ControlsTest, KeysBeforeTheFirstScreenAreIgnoredByTheHubButDriveTheKeyboard) {
    Main::app.reset();
    // The keyboard controller has its own bindings, separate from Controls::keys, so the case sets
    // the one it needs.
    Controller_Keyboard::d_left = KeyCodes::LEFT;
    Controls::keyDown(KeyCodes::LEFT);
    EXPECT_FALSE(Controls::isDown(Controls::LEFT));
    EXPECT_TRUE(Controls::keyboard1->D_LEFT);
    Controls::keyUp(KeyCodes::LEFT);
    EXPECT_FALSE(Controls::keyboard1->D_LEFT);
}

TEST_F(ControlsTest, MoveAngleByHeldDirections) {
    // Angles run up 90, right 180, down 270, left 360, so left differs from the 0 of no key at
    // all. Diagonals lie between their neighbours, with up and left at 45. Of two opposite keys up
    // beats down and right beats left: all four held count as up and right, 135.
    struct Case {
        bool up, down, left, right;
        Float angle;
    } cases[] = {
        {false, false, false, false, 0},
        {true, false, false, false, Utils::DEGREES_90},
        {false, false, false, true, Utils::DEGREES_180},
        {false, true, false, false, Utils::DEGREES_270},
        {false, false, true, false, Utils::DEGREES_360},
        {true, false, false, true, Utils::DEGREES_135},
        {false, true, false, true, Utils::DEGREES_225},
        {false, true, true, false, Utils::DEGREES_315},
        {true, false, true, false, Utils::DEGREES_45},
        {true, true, true, true, Utils::DEGREES_135},
        {true, true, false, false, Utils::DEGREES_90},
        {false, false, true, true, Utils::DEGREES_180},
    };
    for (const auto& c : cases) {
        Controls::release();
        if (c.up) Controls::keyDown(KeyCodes::UP);
        if (c.down) Controls::keyDown(KeyCodes::DOWN);
        if (c.left) Controls::keyDown(KeyCodes::LEFT);
        if (c.right) Controls::keyDown(KeyCodes::RIGHT);
        EXPECT_DOUBLE_EQ(Controls::getMoveAngle(), c.angle) << c.up << c.down << c.left << c.right;
        // The count takes in opposite keys as well, so all four held give 4 although the angle
        // uses two of them.
        EXPECT_EQ(Controls::numDirectionsBeingHeld(), c.up + c.down + c.left + c.right);
        // A press counts only while its control is not held, so the keys are let go before the
        // next row presses them again.
        for (Int key : {KeyCodes::UP, KeyCodes::DOWN, KeyCodes::LEFT, KeyCodes::RIGHT}) Controls::keyUp(key);
    }
    // The angles are in radians, whatever the degrees in their names.
    EXPECT_DOUBLE_EQ(Utils::DEGREES_360, 2 * M_PI);
}

TEST_F(ControlsTest, ThePointerIsConvertedToStageCoordinatesThroughTheLetterbox) {
    Main::stageRef = std::make_shared<DisplayObject>();
    Main::stageRef->x = 0;
    Main::stageRef->y = 218.75;
    Main::appScale = 1000.0 / 1920.0;
    Controls::pointerX = 500;
    Controls::pointerY = 218.75 + 281.25;
    // The stage offset is taken off first, then the scale is divided out: 500 / (1000/1920) = 960
    // across, and (500 - 218.75) * 1.92 = 540 down.
    Controls::update();
    EXPECT_DOUBLE_EQ(Controls::mouseX, 960);
    EXPECT_DOUBLE_EQ(Controls::mouseY, 540);
    EXPECT_DOUBLE_EQ(Controls::prevMouseX, 960);
    EXPECT_DOUBLE_EQ(Controls::prevMouseY, 540);

    // Minimised: the stage is fitted at scale 0 and the pointer keeps its place.
    Main::appScale = 0;
    Controls::pointerX = 10;
    // Dividing by a scale of 0 would give no usable position, so the last one is kept although
    // pointerX has moved.
    Controls::update();
    EXPECT_DOUBLE_EQ(Controls::mouseX, 960);
    EXPECT_DOUBLE_EQ(Controls::mouseY, 540);
}

TEST_F(ControlsTest, MousePressesDuringATransitionOrWhileHeldAreIgnored) {
    // The other transition case uses direction 1; with -1 here, both directions are seen to block
    // input.
    Transition::dir = -1;
    Controls::mouseDown();
    EXPECT_FALSE(Controls::leftMouseDown);
    Transition::dir = 0;
    Controls::mouseDown();
    Controls::update();
    Controls::update();
    // The timer counts the updates since the press. It stays at 2 after the second press, so a
    // held button is not started afresh, and the release sets it back to 0.
    EXPECT_EQ(Controls::mouseDownTimer, 2);
    Controls::mouseDown();
    EXPECT_EQ(Controls::mouseDownTimer, 2) << "a second press without a release is ignored";
    Controls::mouseUp();
    EXPECT_FALSE(Controls::leftMouseDown);
    EXPECT_EQ(Controls::mouseDownTimer, 0);
}

TEST(ControllerKeyboard, TheFirstMatchingBindingWinsAndNothingIsConsumed) {
    auto k = std::make_shared<Controller_Keyboard>();
    // The bindings are static, so they apply to every keyboard controller, including the one
    // already made above. Code 87 is given to both d_up and a_up to show that the first match,
    // D_UP, takes the key alone.
    Controller_Keyboard::d_left = 37;
    Controller_Keyboard::a_down = 88;
    Controller_Keyboard::d_up = 87;
    Controller_Keyboard::a_up = 87;
    k->keyDown(37);
    k->keyDown(88);
    k->keyDown(87);
    EXPECT_TRUE(k->D_LEFT);
    EXPECT_TRUE(k->A_DOWN);
    EXPECT_TRUE(k->D_UP);
    EXPECT_FALSE(k->A_UP);
    k->keyUp(37);
    EXPECT_FALSE(k->D_LEFT);
    EXPECT_EQ(k->id, -1);

    // Before the options file is read every code is 0, and code 0 drives D_LEFT.
    Int* all[] = {&Controller_Keyboard::d_left,  &Controller_Keyboard::d_right,       &Controller_Keyboard::d_up,
                  &Controller_Keyboard::d_down,  &Controller_Keyboard::a_down,        &Controller_Keyboard::a_right,
                  &Controller_Keyboard::a_left,  &Controller_Keyboard::a_up,          &Controller_Keyboard::left_shoulder,
                  &Controller_Keyboard::right_shoulder, &Controller_Keyboard::start};
    // With every code equal, the order of the comparisons decides which field is set. The zeros
    // stay behind in the static bindings, so a later case has to set the ones it uses.
    for (Int* code : all) *code = 0;
    auto fresh = std::make_shared<Controller_Keyboard>();
    fresh->keyDown(0);
    EXPECT_TRUE(fresh->D_LEFT);
    EXPECT_FALSE(fresh->START);
}

// A field the game cleared to keep a press for itself (a menu's confirm)
// stays clear while the key is held, though the key repeats; letting go and
// pressing again sets it.
TEST(ControllerKeyboard, TheRepeatsOfAHeldKeyDoNotSetAClearedFieldAgain) {
    auto k = std::make_shared<Controller_Keyboard>();
    Controller_Keyboard::a_down = 88;
    k->keyDown(88);
    ASSERT_TRUE(k->A_DOWN);
    // The field is now false although the key is still down. The field alone therefore cannot tell
    // a repeat from a new press; the controller has to remember the held key separately.
    k->A_DOWN = false;
    for (int repeat = 0; repeat < 3; ++repeat) k->keyDown(88);
    EXPECT_FALSE(k->A_DOWN);
    // The release ends the hold even though the field was already clear, and that lets the next
    // press set it again.
    k->keyUp(88);
    EXPECT_FALSE(k->A_DOWN);
    k->keyDown(88);
    EXPECT_TRUE(k->A_DOWN);
}

}  // namespace
