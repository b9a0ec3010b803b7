// The level-up board as the shipped art draws it: the level-up pack built
// from the generated images.
#include <algorithm>

#include "../player/PlayerTestSupport.h"
#include "graphics/Tilesheets.h"
#include "items/LevelUp.h"
#include "platform/DisplayObject.h"

namespace {

class LevelUpBoardTest : public PlayerTest {
protected:
    std::shared_ptr<DisplayObject> savedHud;

    void SetUp() override {
        PlayerTest::SetUp();
        Tilesheets::createTileSheets({Tilesheets::LEVELUP}, nullptr, -1);
        while (Tilesheets::prerendering) Tilesheets::preRender();
        Tilesheets::releaseLoadingScreen();
        savedHud = Main::HUD_CANVAS;
        Main::HUD_CANVAS = std::make_shared<DisplayObject>();
        Game::paused = false;
    }
    void TearDown() override {
        if (Game::levelup) Game::levelup->clear();
        Game::levelup = nullptr;
        Tilesheets::levelup = nullptr;
        Game::paused = false;
        Main::HUD_CANVAS = savedHud;
        PlayerTest::TearDown();
    }
};

// Once the board has dropped in, bounced and settled, the board, its rows
// and the selection frame lie whole on the stage (its top was cut off).
TEST_F(LevelUpBoardTest, TheSettledBoardLiesWholeOnTheStage) {
    auto p = standing(400);
    auto board = std::make_shared<LevelUp>(p);
    for (int i = 0; i < LevelUp::INPUT_FRAME + 60; ++i) board->update();
    Controls::controllers[0]->D_DOWN = true;  // a row selected: its frame shows
    board->update();
    Controls::controllers[0]->D_DOWN = false;
    for (int i = 0; i < 30; ++i) board->update();
    Main::HUD_CANVAS->graphics.clear();
    board->draw();
    const auto& commands = Main::HUD_CANVAS->graphics.commands();
    ASSERT_FALSE(commands.empty());
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    int corners = 0;
    for (const auto& v : commands.front().vertices) {
        left = std::min(left, v.x), right = std::max(right, v.x), top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        ++corners;
    }
    EXPECT_GT(corners, 4 * 20);  // the board, the frame, three rows of icons and bars
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, Main::STAGE_WIDTH);
    EXPECT_LE(bottom, Main::STAGE_HEIGHT);
}

}  // namespace
