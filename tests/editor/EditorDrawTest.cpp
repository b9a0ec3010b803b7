/*
 * Draws one editor frame into packs that record instead of rendering, then checks the order in
 * which the packs are flushed and where link lines, screen lock lines and the placement preview
 * land. The fixture puts a named recording pack in each tilesheet slot it uses, so a draw leaves
 * its name in one shared log and its details in that pack's own list. Both pile up from frame to
 * frame, so a test clears the one it reads before drawing again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/EditorTestSupport.h"
#include "world/Utils.h"

namespace {

// Shared by all the packs, since a list inside each pack could not show how flushes of different
// packs interleave.
std::vector<std::string> flushLog;

// A recording pack that logs its flushes under its name.
class NamedPack : public RecordingPack {
public:
    explicit NamedPack(std::string name) : name(std::move(name)) {}
    std::string name;
    void drawTileData(const std::shared_ptr<DisplayObject>& target = nullptr, Int flags = 0) override {
        // Logged before the base class runs, which still does its own recording, so one frame can
        // be checked for both order and content.
        flushLog.push_back(name);
        RecordingPack::drawTileData(target, flags);
    }
};

class EditorDrawTest : public EditorTest {
protected:
    std::shared_ptr<NamedPack> game = std::make_shared<NamedPack>("game");
    std::shared_ptr<NamedPack> sceneryPack = std::make_shared<NamedPack>("scenery");
    std::shared_ptr<NamedPack> menuPack = std::make_shared<NamedPack>("menu");
    std::shared_ptr<NamedPack> worldmap = std::make_shared<NamedPack>("worldmap");
    std::shared_ptr<NamedPack> endPack = std::make_shared<NamedPack>("endoflevel");
    Editor editor;

    void SetUp() override {
        EditorTest::SetUp();
        // The width of 100 is what the link line's scale is measured against: a 400 pixel link
        // needs a scale of 4.
        menuPack->addImage("line", LINE, 100, 6);
        Tilesheets::game = game;
        Tilesheets::scenery = sceneryPack;
        Tilesheets::menu = menuPack;
        Menu::tileSheet = menuPack;
        Tilesheets::worldmap = worldmap;
        Tilesheets::endoflevel = endPack;
        flushLog.clear();
    }
    void TearDown() override {
        Tilesheets::worldmap = nullptr;
        EditorTest::TearDown();
    }
};

TEST_F(EditorDrawTest, FlushOrderPerKindOfPlace) {
    Editor::palette = {std::make_shared<Palette>(0, 0, 0, std::vector<Int>{1}, 0, 0, 9, 1, 1)};
    struct Case {
        Int place;
        std::vector<std::string> order;
    };
    // The first menu flush divides the frame: the map layers come before it, the palette and
    // toolbar part after it. Place 900 adds a worldmap flush at the head of the map layers and
    // another right after that menu flush.
    const Case cases[] = {
        {0, {"scenery", "game", "scenery", "endoflevel", "menu", "scenery", "game", "menu"}},
        {900,
         {"worldmap", "scenery", "game", "scenery", "endoflevel", "menu", "worldmap", "scenery", "game", "menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Map::place = c.place;
        flushLog.clear();
        editor.draw();
        EXPECT_EQ(flushLog, c.order);
    }
    // Without a grid no map layer is drawn.
    Map::place = 0;
    // Emptying the cells leaves just the last four flushes of the place 0 case.
    Map::map.clear();
    flushLog.clear();
    editor.draw();
    EXPECT_EQ(flushLog, (std::vector<std::string>{"menu", "scenery", "game", "menu"}));
}

TEST_F(EditorDrawTest, LinkAndLockLines) {
    Map::init(20, 10);
    Map::cameraLeft = 10;
    Map::cameraTop = 20;
    Map::spriteLinkages[Map::getCell(1, 1)] = {Map::getCell(4, 5)};
    Map::screenLockedTop = 100;
    Map::screenLockedBottom = Map::screenLockedLeft = -1;
    Map::screenLockedRight = 300;
    editor.draw();
    std::vector<RecordingPack::Draw> lines;
    for (const auto& d : menuPack->draws)
        if (d.index == LINE) lines.push_back(d);
    // One link and two locks; the locks at -1 are off and draw nothing.
    ASSERT_EQ(lines.size(), 3u);
    // From cell (1, 1) to (4, 5): corners 400 pixels apart, centre to centre.
    const Float angle = std::atan2(4.0, 3.0);
    // The line is placed by its middle: cell corner 80, less camera 10, plus half of the 240 pixel
    // span, plus half a tile, gives 230. Likewise y is 80 - 20 + 160 + 40 = 260.
    EXPECT_DOUBLE_EQ(lines[0].x, 80 - 10 + 120 + 40);
    EXPECT_DOUBLE_EQ(lines[0].y, 80 - 20 + 160 + 40);
    EXPECT_DOUBLE_EQ(lines[0].rotation, angle);
    EXPECT_DOUBLE_EQ(lines[0].scaleX, 4);
    EXPECT_EQ(lines[0].alignment, 20);
    EXPECT_EQ(lines[1].x, 960);
    EXPECT_EQ(lines[1].y, 100 + 10 - 20);
    EXPECT_DOUBLE_EQ(lines[1].scaleX, 1900.0 / 98);
    // The right lock limits the camera's left edge, so its line stands a stage width further on,
    // 10 pixels inside: 300 + 1920 - 10, less camera 10, is 2200.
    EXPECT_EQ(lines[2].x, 300 + 1920 - 10 - 10);
    EXPECT_DOUBLE_EQ(lines[2].rotation, Utils::DEGREES_90);

    // While linking only the pending line shows, toward the mouse cell.
    Editor::placeLink = true;
    Editor::cellToUpdate = Map::getCell(1, 1);
    Editor::mouse_c = 4;
    Editor::mouse_r = 5;
    Map::screenLockedTop = Map::screenLockedRight = -1;
    menuPack->draws.clear();
    editor.draw();
    // The stored link is still in the map, so a count of one proves it is hidden meanwhile.
    ASSERT_EQ(menuPack->draws.size(), 1u);
    EXPECT_EQ(menuPack->draws[0].alignment, 48);
    EXPECT_DOUBLE_EQ(menuPack->draws[0].alpha, 0.6);
    EXPECT_DOUBLE_EQ(menuPack->draws[0].rotation, angle + Utils::DEGREES_180);
}

TEST_F(EditorDrawTest, PlacementPreview) {
    Map::init(20, 10);
    Editor::mouse_c = 3;
    Editor::mouse_r = 2;
    Editor::active_palette = std::make_shared<Palette>(0, 0, 0, std::vector<Int>{20}, 0, 0, 9, 1, 1);
    editor.draw();
    ASSERT_FALSE(sceneryPack->draws.empty());
    const auto& preview = sceneryPack->draws.back();
    EXPECT_EQ(preview.index, 20);
    // Column 3 and row 2 times the 80 pixel tile.
    EXPECT_EQ(preview.x, 240);
    EXPECT_EQ(preview.y, 160);
    EXPECT_EQ(preview.alpha, 0.5);

    // Each flag is set alone and reset afterwards, so each must suppress the preview by itself.
    for (bool* flag : {&Editor::holding_alt, &Editor::holding_ctrl, &Editor::placeLink}) {
        *flag = true;
        sceneryPack->draws.clear();
        editor.draw();
        EXPECT_TRUE(sceneryPack->draws.empty());
        *flag = false;
    }
    // Under a dialog a click places nothing: no preview says it would.
    Menu::addLayer();
    sceneryPack->draws.clear();
    editor.draw();
    EXPECT_TRUE(sceneryPack->draws.empty());
    Menu::closeLayer();
}

}  // namespace
