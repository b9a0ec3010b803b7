#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "graphics/Tilesheets.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "app/Main.h"
#include "ui/InputTextButton.h"
#include "ui/MenuTestSupport.h"

namespace {

TEST(MenuFonts, InitCreatesTheThreeFontsIntoTheMenuPackAndReloadsOnRequest) {
    Assets::init();
    Menu::normalFont = Menu::placenameFont = Menu::controlFont = nullptr;
    Tilesheets::createTileSheet(Tilesheets::MENU, -1);
    Menu::init();
    ASSERT_TRUE(Menu::normalFont && Menu::placenameFont && Menu::controlFont);
    EXPECT_EQ(Menu::normalFont->tilesheet, Tilesheets::menu);
    EXPECT_EQ(Menu::tileSheet, Tilesheets::menu);
    EXPECT_GE(Tilesheets::menu->getIndex("NormalText0"), 0);
    EXPECT_GE(Tilesheets::menu->getIndex("placeName0"), 0);
    EXPECT_GE(Tilesheets::menu->getIndex("control0"), 0);
    EXPECT_EQ(Menu::IMAGE_START, Tilesheets::menu->getIndex("btn_play"));
    EXPECT_GE(Menu::IMAGE_START, 0);

    auto normal = Menu::normalFont;
    Menu::init();
    EXPECT_EQ(Menu::normalFont, normal);
    Menu::init(true);
    EXPECT_NE(Menu::normalFont, normal);

    // A text button's box is its text's width by half the line height,
    // centred on its anchor, and stays when the text changes.
    Menu::reset();
    auto resume = Menu::addButton(-1, [](const Button::Params&) {}, {}, 960, 350, 48, "Resume");
    EXPECT_EQ(resume->width, Menu::normalFont->getWidth("Resume"));
    EXPECT_EQ(resume->height, Menu::normalFont->height >> 1);
    EXPECT_GT(resume->width, 0);
    resume->string = "A much longer text";
    Controls::mouseX = 960 + (resume->width >> 1) - 1;
    Controls::mouseY = 350;
    EXPECT_EQ(Menu::mouseOverButton(), resume);
    Controls::mouseX = 960 + resume->width;
    EXPECT_EQ(Menu::mouseOverButton(), nullptr);

    // A text field's caret sits half the text's width right of a left-aligned
    // anchor: it is placed as for a centred text whatever the alignment.
    Menu::reset();
    auto field = Menu::addInputTextButton([](const std::string&) {}, 100, 300, 9, "abcdef", Menu::normalFont);
    EXPECT_EQ(field->width, 100);
    EXPECT_EQ(field->height, Menu::normalFont->height);
    Main::HUD_CANVAS->graphics.clear();
    Menu::draw();
    const auto& commands = Main::HUD_CANVAS->graphics.commands();
    ASSERT_EQ(commands.size(), 3u);  // text, caret, hint
    float caretLeft = 1e9f;
    for (const auto& v : commands[1].vertices) caretLeft = std::min(caretLeft, v.x);
    const Int w = Menu::normalFont->getWidth("abcdef");
    EXPECT_NEAR(caretLeft, 100 + w / 2, 6);
    Main::HUD_CANVAS->graphics.clear();

    Menu::reset();
    Menu::inputText = false;
    Menu::normalFont = Menu::placenameFont = Menu::controlFont = nullptr;
    Menu::tileSheet = Tilesheets::menu = nullptr;
}

TEST_F(MenuTest, LayersHideTheButtonsBeneathAndClosingRestoresTheCursor) {
    box(100, 100, note("a"));
    box(300, 100, note("b"));
    box(500, 100, note("c"));
    EXPECT_EQ(Menu::cursorPos, 0);
    Menu::cursorPos = 2;

    Menu::addLayer();
    EXPECT_EQ(Menu::cursorPos, -1);
    auto yes = box(900, 500, note("yes"));
    box(1100, 500, note("no"));
    EXPECT_EQ(Menu::cursorPos, 3);
    EXPECT_EQ(Menu::buttons[0]->layer, -1);
    EXPECT_EQ(yes->layer, 0);

    // Beneath a layer: not hovered, not drawn, but its effect still runs.
    pointAt(100, 100);
    EXPECT_EQ(Menu::mouseOver, nullptr);
    Menu::draw();
    ASSERT_EQ(pack->draws.size(), 2u);
    EXPECT_EQ(pack->draws[0].x, 900);

    // A nested layer closes in reverse order.
    Menu::addLayer();
    box(900, 900, note("deep"));
    Menu::closeLayer();
    EXPECT_EQ(Menu::cursorPos, 3);
    EXPECT_EQ(Menu::numButtons, 5);
    Menu::closeLayer();
    EXPECT_EQ(Menu::cursorPos, 2);
    EXPECT_EQ(Menu::numButtons, 3);
    EXPECT_EQ(Menu::numLayers, 0);
    for (const auto& button : Menu::buttons) EXPECT_EQ(button->layer, 0);

    // A close with no open layer only releases the mouse.
    Controls::leftMouseDown = true;
    Menu::closeLayer();
    EXPECT_FALSE(Controls::leftMouseDown);
    EXPECT_EQ(Menu::numButtons, 3);

    // Closing a layer over an empty base empties the menu.
    Menu::reset();
    Menu::addLayer();
    box(100, 100, note("only"));
    Menu::closeLayer();
    EXPECT_EQ(Menu::numButtons, 0);
    EXPECT_EQ(Menu::numLayers, 0);
    EXPECT_EQ(Menu::cursorPos, -1);
    EXPECT_TRUE(Menu::buttons.empty());
}

TEST_F(MenuTest, TheCursorSkipsButtonsWithoutCallbackAndWrapsOncePerCall) {
    box(100, 100, note("a"));
    box(300, 100, nullptr);
    box(500, 100, note("c"));
    EXPECT_EQ(Menu::cursorPos, 0);

    Menu::moveCursor(1);
    EXPECT_EQ(Menu::cursorPos, 2);
    EXPECT_EQ(moveSound->plays, 1);
    Menu::moveCursor(1);
    EXPECT_EQ(Menu::cursorPos, 0);
    EXPECT_EQ(moveSound->plays, 2);
    Menu::moveCursor(-1);
    EXPECT_EQ(Menu::cursorPos, 2);
    EXPECT_EQ(moveSound->plays, 3);

    // Mouse mode: the cursor keys do nothing and the pointer moves the cursor.
    Menu::allowCursorMovement = false;
    Menu::moveCursor(1);
    EXPECT_EQ(Menu::cursorPos, 2);
    pointAt(100, 100);
    EXPECT_EQ(Menu::cursorPos, 0);
    EXPECT_EQ(moveSound->plays, 4);
    pointAt(110, 105);  // within the same button
    pointAt(300, 100);  // the button without callback
    pointAt(1500, 900);  // empty space
    EXPECT_EQ(Menu::cursorPos, 0);
    EXPECT_EQ(moveSound->plays, 4);

    // A button added without callback does not take the cursor of a new menu.
    Menu::allowCursorMovement = true;
    Menu::reset();
    box(100, 100, nullptr);
    EXPECT_EQ(Menu::cursorPos, -1);
    box(300, 100, note("b"));
    EXPECT_EQ(Menu::cursorPos, 1);
}

TEST_F(MenuTest, DuringATransitionButtonsAreDrawnButDoNotAnimate) {
    auto growing = Menu::addButton(0, note("g"), {}, 100, 100, 48, "", 0);
    Transition::dir = Transition::IN;
    Menu::update();
    EXPECT_EQ(growing->scaleX, 0);
    Menu::draw();
    EXPECT_EQ(pack->draws.size(), 1u);
    Transition::dir = Transition::NONE;
    Menu::update();
    EXPECT_GT(growing->scaleX, 0);
}

TEST_F(MenuTest, HitBoxesAreStrictAndTheEarlierButtonWins) {
    auto first = box(200, 200, note("first"));  // x 150..250, y 180..220
    auto second = box(240, 200, note("second"));
    first->scaleX = first->scaleY = 3;  // scale, rotation and offsets do not count
    first->rotation = 1;
    first->ox = 500;
    struct Point {
        Float x, y;
        std::shared_ptr<Button> expected;
    };
    const std::vector<Point> points = {
        {151, 181, first},   {249, 219, first},     {245, 200, first},  {150, 200, nullptr},
        {200, 180, nullptr}, {200, 220, nullptr},   {260, 200, second}, {289, 219, second},
        {290, 200, nullptr}, {700, 200, nullptr},
    };
    for (const auto& p : points) {
        Controls::mouseX = p.x;
        Controls::mouseY = p.y;
        EXPECT_EQ(Menu::mouseOverButton(), p.expected) << p.x << "," << p.y;
    }
    // The press selects the button under the pointer once, with sound.
    pointAt(200, 200);
    Controls::mouseDown();
    Controls::mouseDown();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(selectSound->plays, 1);
}

// Events of one frame come before the frame's update: a press that follows a
// move within the frame is taken where the pointer went, by both buttons.
TEST_F(MenuTest, APressIsTakenWhereThePointerMovedWithinTheFrame) {
    box(200, 200, note("left"));
    box(600, 200, note("right"));
    pointAt(200, 200);
    Controls::pointerX = 600;
    Controls::mouseDown();
    EXPECT_EQ(calls, std::vector<std::string>{"right"});
    EXPECT_EQ(Menu::mouseOver, Menu::buttons[1]);

    static Float releasedAt = 0;
    Controls::addRightMouseUpListener([] { releasedAt = Controls::mouseX; });
    Controls::pointerX = 900;
    Controls::rightMouseUp();
    EXPECT_EQ(releasedAt, 900);
}

TEST_F(MenuTest, CallbacksMayResetTheMenuOrCloseTheirLayerWhileItLoops) {
    box(100, 100, note("base"));
    Menu::addLayer();
    // A held button whose callback closes its own layer.
    auto closer = Menu::addButton(0, [this](const Button::Params&) {
        calls.push_back("close");
        Menu::closeLayer();
    }, {}, 500, 500, 48, "", -1, 0, "", true);
    auto last = box(700, 700, note("after"));
    Menu::cursorPos = closer->index;
    Controls::leftMouseDown = true;
    Controls::mouseDownTimer = 200;  // five selections per frame
    Menu::update();
    EXPECT_EQ(Menu::numButtons, 1);
    EXPECT_EQ(Menu::numLayers, 0);
    // The five repeats of the frame all ran on the held button, which has
    // left the menu; the loop stopped at the shortened list.
    EXPECT_EQ(calls, std::vector<std::string>(5, "close"));
    EXPECT_EQ(last.use_count(), 1);

    // A button whose callback resets the menu while the mouse selects it.
    calls.clear();
    Menu::reset();
    auto resetter = box(100, 100, [this](const Button::Params&) {
        calls.push_back("reset");
        Menu::reset();
        box(900, 900, note("new"));
    });
    pointAt(100, 100);
    Controls::leftMouseDown = false;
    Controls::mouseDown();
    EXPECT_EQ(calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(Menu::numButtons, 1);
    Menu::update();
    Menu::draw();

    // removeButton takes the button out and renumbers the rest.
    Menu::reset();
    box(100, 100, note("a"), "a");
    box(300, 100, note("b"), "b");
    box(500, 100, note("c"), "c");
    Menu::cursorPos = 2;
    Menu::removeButton("b");
    EXPECT_EQ(Menu::numButtons, 2);
    EXPECT_EQ(Menu::getButton("c")->index, 1);
    EXPECT_EQ(Menu::cursorPos, 1);
    EXPECT_EQ(Menu::getButton("b"), nullptr);
}

}  // namespace
