#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "editor/EditorTestSupport.h"
#include "graphics/BitmapFont.h"
#include "graphics/TexturePack.h"
#include "platform/DisplayObject.h"
#include "platform/Assets.h"
#include "platform/KeyCodes.h"
#include "ui/Title.h"

namespace {

// The editor's toolbar and palettes over the fixture's grid, the camera at
// the map's corner.
class EditorScreenTest : public EditorTest {
protected:
    Editor editor;

    void SetUp() override {
        EditorTest::SetUp();
        Editor::addButtons();
        Editor::addPalettes();
    }
    // One frame with the mouse at a stage position.
    void frame(Float x, Float y, bool down) {
        Controls::mouseX = x;
        Controls::mouseY = y;
        Controls::leftMouseDown = down;
        editor.update();
    }
    // One frame with the mouse over the centre of a cell.
    void frameAt(Int column, Int row, bool down) {
        frame(column * 80 + 40 - Map::cameraLeft, row * 80 + 40 - Map::cameraTop, down);
    }
    void click(Int column, Int row) {
        frameAt(column, row, true);
        frameAt(column, row, false);
    }
};

TEST_F(EditorScreenTest, ThePressTakesOneSnapshotAndTheKeysChooseTheTool) {
    Map::cameraTop = -240;  // row 0 lies under the toolbar otherwise
    frame(250, 240 + 330, false);
    // Tiles palette: entry 20 painted on every frame of the press.
    frame(250, 240 + 330, true);
    EXPECT_EQ(Editor::mouse_c, 3);
    EXPECT_EQ(Editor::mouse_r, 4);
    EXPECT_EQ(Editor::undoList.size(), 1u);
    EXPECT_NE(Map::getTile(value(3, 4)), 0);
    frame(330, 240 + 330, true);
    EXPECT_EQ(Editor::undoList.size(), 1u);
    EXPECT_NE(Map::getTile(value(4, 4)), 0);
    frame(330, 240 + 330, false);

    // Off the map the press still takes its snapshot and changes nothing;
    // within one cell left of the map it counts as column 0.
    const auto before = Map::map;
    frame(-100, 240 + 330, true);
    frame(-100, 240 + 330, false);
    EXPECT_EQ(Editor::undoList.size(), 2u);
    EXPECT_EQ(Map::map, before);
    frame(-40, 240 + 330, true);
    frame(-40, 240 + 330, false);
    EXPECT_EQ(Editor::mouse_c, 0);
    EXPECT_NE(Map::getTile(value(0, 4)), 0);

    // Alt erases, C picks up (and the release drops), linking beats both.
    Editor::paint(6, 2, 1, COIN);
    Editor::paint(8, 2, 1, COIN);
    editor.keyDown('C');
    frameAt(6, 2, true);
    EXPECT_EQ(Editor::copiedSprite, COIN);
    frameAt(7, 3, false);
    EXPECT_EQ(typeAt(7, 3), COIN);
    EXPECT_EQ(typeAt(6, 2), 0);
    editor.keyUp('C');

    editor.keyDown(KeyCodes::ALT);
    Editor::placeLink = true;
    Editor::cellToUpdate = cell(7, 3);
    click(8, 2);
    EXPECT_FALSE(Editor::placeLink);
    EXPECT_EQ(Map::spriteLinkages.at(cell(7, 3)), std::vector<Int>{cell(8, 2)});
    EXPECT_EQ(typeAt(8, 2), COIN) << "the link press erased nothing";
    click(8, 2);
    EXPECT_EQ(typeAt(8, 2), 0) << "Alt erases";
    editor.keyUp(KeyCodes::ALT);

    // An open dialog: no snapshot, no painting.
    const std::size_t snapshots = Editor::undoList.size();
    Menu::addLayer();
    frame(250, 240 + 570, true);
    frame(250, 240 + 570, false);
    EXPECT_EQ(Editor::undoList.size(), snapshots);
    EXPECT_EQ(value(3, 7), 0);
}

// Toolbar buttons that do different things never look alike: where two
// share an image, their captions differ.
TEST_F(EditorScreenTest, NoTwoToolbarButtonsLookAlike) {
    Editor::addButtons();
    ASSERT_EQ(Menu::buttons.size(), 21u);
    std::set<std::pair<Int, std::string>> looks;
    for (const auto& b : Menu::buttons)
        EXPECT_TRUE(looks.insert({b->image, b->string}).second)
            << "image " << b->image << " with caption '" << b->string << "' at " << b->x << ", " << b->y;
}

// Every toolbar button names what it does in a tooltip while the pointer is
// over it, each its own; over the map, or with a dialog open, none shows.
TEST_F(EditorScreenTest, ToolbarButtonsHaveTooltips) {
    Editor::addButtons();
    std::set<std::string> tips;
    for (const auto& b : Menu::buttons) {
        Controls::mouseX = b->x + b->width / 2;
        Controls::mouseY = b->y + b->height / 2;
        const std::string tip = Editor::hoveredToolTip();
        EXPECT_FALSE(tip.empty()) << "at " << b->x << ", " << b->y;
        EXPECT_TRUE(tips.insert(tip).second) << tip;
    }
    EXPECT_TRUE(tips.count("Undo"));
    EXPECT_TRUE(tips.count("Save the level"));

    Controls::mouseX = Controls::mouseY = 700;
    EXPECT_EQ(Editor::hoveredToolTip(), "");
    auto save = Menu::buttons[2];
    Controls::mouseX = save->x + 10;
    Controls::mouseY = save->y + 10;
    Menu::addLayer();
    EXPECT_EQ(Editor::hoveredToolTip(), "") << "the toolbar is covered";
    Menu::closeLayer();

    // Drawn on a band of its own beside the pointer.
    ASSERT_TRUE(Assets::init());
    Menu::normalFont = std::make_shared<BitmapFont>("conversationfont",
                                                    std::make_shared<TexturePack>(std::vector<std::string>{}));
    Main::HUD_CANVAS->graphics.clear();
    editor.draw();
    bool band = false;
    for (const auto& command : Main::HUD_CANVAS->graphics.commands())
        band = band || (!command.texture && command.vertices.size() == 4 && command.vertices[0].x >= save->x &&
                        command.vertices[0].y > save->y);
    EXPECT_TRUE(band);
    Menu::normalFont = nullptr;
}

TEST_F(EditorScreenTest, CameraStopsWith320PixelsOfMapLeft) {
    Controls::keys = Controls::DEFAULT_KEYS;
    Map::cameraLeft = 5000;
    Map::cameraTop = -5000;
    frame(0, 0, false);
    EXPECT_EQ(Map::cameraLeft, 20 * 80 - 320);
    EXPECT_EQ(Map::cameraTop, 320 - 1080);
    Map::cameraLeft = -5000;
    Map::cameraTop = 5000;
    frame(0, 0, false);
    EXPECT_EQ(Map::cameraLeft, 320 - 1920);
    EXPECT_EQ(Map::cameraTop, 10 * 80 - 320);
}

TEST_F(EditorScreenTest, SixteenStrokesSixteenUndos) {
    auto undoButton = Menu::getButton("undoBtn");
    ASSERT_TRUE(undoButton);
    EXPECT_EQ(undoButton->alpha, 0.5);
    Map::cameraTop = -240;
    for (Int stroke = 0; stroke < 16; ++stroke) {
        Editor::paint(stroke, 0, 1, COIN);
        click(stroke, 5);
    }
    EXPECT_EQ(undoButton->alpha, 1);
    EXPECT_EQ(Editor::undoList.size(), 15u);
    for (Int n = 1; n <= 15; ++n) {
        Editor::undo();
        const Int undone = 16 - n;
        EXPECT_EQ(value(undone, 5), 0) << n;
        EXPECT_EQ(typeAt(undone, 0), COIN) << "painted before its stroke";
        EXPECT_EQ(undoButton->alpha, n == 15 ? 0.5 : 1) << n;
    }
    EXPECT_NE(Map::getTile(value(0, 5)), 0) << "the first stroke's start is gone";
    const auto now = Map::map;
    Editor::undo();
    EXPECT_EQ(Map::map, now);

    // Snapshots are deep: a property edited after the press comes back.
    Editor::addUndo();
    (*Map::spriteProperties.at(cell(1, 0)))["visible[b]"] = "false";
    Map::spriteLinkages[cell(1, 0)] = {cell(2, 0)};
    Editor::undo();
    EXPECT_EQ(Map::spriteProperties.at(cell(1, 0))->at("visible[b]"), "true");
    EXPECT_EQ(Map::spriteLinkages.count(cell(1, 0)), 0u);
}

TEST_F(EditorScreenTest, KeysAndTheTestLevel) {
    struct Key {
        Int code;
        bool* flag;
    };
    for (Key key : {Key{KeyCodes::SHIFT, &Editor::holding_ctrl}, Key{KeyCodes::ALT, &Editor::holding_alt},
                    Key{'C', &Editor::holding_copy}, Key{'Z', &Editor::placeBackgroundTiles}}) {
        EXPECT_TRUE(editor.keyDown(key.code));
        EXPECT_TRUE(*key.flag);
        EXPECT_TRUE(editor.keyUp(key.code));
        EXPECT_FALSE(*key.flag);
    }
    EXPECT_TRUE(editor.keyDown('X'));
    EXPECT_FALSE(Editor::showPerspective);
    EXPECT_FALSE(editor.keyDown('Q'));

    // Esc while linking only ends the linking.
    Editor::placeLink = true;
    EXPECT_TRUE(editor.keyUp(KeyCodes::ESCAPE));
    EXPECT_FALSE(Editor::placeLink);
    EXPECT_FALSE(Transition::nextApp);

    // F7: the test level, with an empty history.
    ASSERT_TRUE(Assets::init());
    Map::place = 0;
    Editor::addUndo();
    EXPECT_TRUE(editor.keyUp(KeyCodes::F1 + 6));
    EXPECT_EQ(Editor::mapName, "testingmap");
    EXPECT_EQ(Map::columns, 30);
    EXPECT_TRUE(Editor::undoList.empty());
    ASSERT_TRUE(Map::backup);
    EXPECT_EQ(*Map::backup, Map::map);
}

// F5 on the title reaches the editor; its first entry opens the current
// level, a return from play keeps the map, and an entry after leaving starts
// from an empty 100 by 100 map.
// The templates come from probing every id: ids without a class have no
// template and are not reported as faults (a level holding one still is).
TEST_F(EditorScreenTest, TemplatesProbeEveryIdWithoutTracingTheUnusedOnes) {
    Editor::loadSprites();
    ASSERT_GT(Sprites::sprite.size(), 98u);
    EXPECT_TRUE(Sprites::sprite[1]);
    for (Int id : {0, 49, 86, 99}) EXPECT_FALSE(Sprites::sprite[static_cast<std::size_t>(id)]) << id;
    EXPECT_FALSE(traced("no object class for type"));
}

// Leaving the editor drops its templates from the first slots of the table:
// those slots are free again for the level that follows.
TEST_F(EditorScreenTest, DroppedTemplatesFreeTheirSlots) {
    Editor::loadSprites();
    while (Sprites::add(std::make_shared<GameObject>(), false)) {
    }
    editor.clear();
    for (Int slot = 0; slot <= Editor::LAST_TEMPLATE; ++slot) {
        auto object = std::make_shared<GameObject>();
        ASSERT_EQ(Sprites::add(object, false), object) << slot;
        EXPECT_EQ(object->index, slot);
    }
    EXPECT_EQ(Sprites::getEmptySlot(false), -1);
}

TEST_F(EditorScreenTest, EntriesPlayTestAndExit) {
    ASSERT_TRUE(Assets::init());
    Title title;
    EXPECT_TRUE(title.keyUp(KeyCodes::F5));
    ASSERT_TRUE(Transition::nextApp);
    auto screen = Transition::nextApp();
    ASSERT_TRUE(std::dynamic_pointer_cast<Editor>(screen));
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;

    Game::currentArea = 1;
    Game::currentLevelSet = 1;
    Game::currentLevel = 1;
    Map::place = 0;
    Main::app = screen;
    screen->start();
    EXPECT_TRUE(Game::inEditor);
    EXPECT_FALSE(Editor::firtTime);
    EXPECT_GT(Map::columns, 0);
    EXPECT_NE(Map::columns, 100) << "the first entry opens the current level";
    EXPECT_TRUE(Menu::getButton("undoBtn"));
    EXPECT_EQ(Editor::palette.size(), 3u);
    EXPECT_EQ(Controls::rightMouseUpListeners.size(), 1u);

    Editor::paint(2, 2, 1, COIN);
    const auto edited = Map::map;
    Editor::play();
    ASSERT_TRUE(Transition::nextApp);
    EXPECT_TRUE(std::dynamic_pointer_cast<Game>(Transition::nextApp()));
    EXPECT_EQ(*Map::backup, edited);
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;

    // Back from play: the same map, a new history, the listener once.
    auto back = std::make_shared<Editor>();
    Main::app = back;
    screen->clear();
    back->start();
    EXPECT_EQ(Map::map, edited);
    EXPECT_EQ(Controls::rightMouseUpListeners.size(), 1u);

    Editor::exit();
    EXPECT_FALSE(Game::inEditor);
    EXPECT_TRUE(Menu::allowCursorMovement);
    ASSERT_TRUE(Transition::nextApp);
    EXPECT_TRUE(std::dynamic_pointer_cast<Title>(Transition::nextApp()));
    Transition::dir = Transition::NONE;
    Transition::nextApp = nullptr;

    auto again = std::make_shared<Editor>();
    Main::app = again;
    again->start();
    EXPECT_EQ(Map::columns, 100);
    EXPECT_EQ(Map::rows, 100);
    for (Int v : Map::map) ASSERT_EQ(v, 0);
}

// Entered from a level, the editor opens that level under its own name: the
// save dialog offers it, not "untitled".
TEST_F(EditorScreenTest, TheFirstEntryTakesTheOpenedLevelsName) {
    ASSERT_TRUE(Assets::init());
    Game::currentLevel = 901;
    Map::place = 901;
    auto screen = std::make_shared<Editor>();
    Main::app = screen;
    screen->start();
    ASSERT_NE(Map::columns, 100) << "the first entry opens the current level";
    EXPECT_EQ(Editor::mapName, "Treevale");
    Editor::doSave();
    auto name = Menu::getButton("map name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->string, "Name: 'Treevale'");
}

}  // namespace
