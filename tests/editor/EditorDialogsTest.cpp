#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "editor/EditorTestSupport.h"
#include "graphics/BitmapFont.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/KeyCodes.h"
#include "world/Levels.h"

namespace {

// Dialog rows of a known height: text buttons are half the font's height
// (30 pixels), flag icons 40 by 40.
class EditorDialogsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Assets::init());
        for (Int n = 0; n <= 24; ++n) menu->sizes[FLAGS + n] = {40, 40};
        // A real font on a pack of its own, with a row height of 60.
        font = std::make_shared<BitmapFont>("conversationfont",
                                            std::make_shared<TexturePack>(std::vector<std::string>{}));
        font->height = 60;
        Menu::normalFont = font;
        Map::init(30, 20);
        // A level an earlier test played may have left its screen locks.
        Map::screenLockedTop = Map::screenLockedBottom = Map::screenLockedLeft = Map::screenLockedRight = -1;
    }
    void TearDown() override {
        Menu::normalFont = nullptr;
        EditorTest::TearDown();
    }
    std::shared_ptr<BitmapFont> font;

    void openAt(Int column, Int row) {
        Editor::mouse_c = column;
        Editor::mouse_r = row;
        Editor::rightMouseUp();
    }

    // One editor frame with the left button as given at a stage position.
    void frame(Editor& editor, Float x, Float y, bool down) {
        Controls::mouseX = x;
        Controls::mouseY = y;
        Controls::leftMouseDown = down;
        editor.update();
    }
    // A key pressed and released.
    static void tap(Editor& editor, Int key) {
        editor.keyDown(key);
        editor.keyUp(key);
    }
};

// The untextured rectangles drawn on a canvas, as left, top, right, bottom
// and alpha.
struct Fill {
    Float left, top, right, bottom, alpha;
};
std::vector<Fill> fills(const DisplayObject& canvas) {
    std::vector<Fill> found;
    for (const auto& command : canvas.graphics.commands()) {
        if (command.texture || command.vertices.size() != 4) continue;
        const auto& v = command.vertices;
        found.push_back({v[0].x, v[0].y, v[2].x, v[2].y, v[0].a});
    }
    return found;
}

// A level read with objects that carry no properties: the dialog of one of
// them edits that cell's own copy of its type's defaults, and the level
// written afterwards holds the edit there and nothing for the other, which
// kept its defaults (a read gives them to it again).
TEST_F(EditorDialogsTest, EditsOfAReadLevelsDefaultsStayInTheirCell) {
    const std::string object = std::to_string(ENTRANCE << 8 | 26);
    std::string cells;
    for (Int c = 0; c < 30 * 20; ++c) cells += (c == cell(3, 3) || c == cell(5, 3) ? object : "26") + ",";
    ASSERT_TRUE(Levels::load(-1, "null/30/20/" + cells + "/0/" + std::to_string(Map::place) + "///1/-1/-1/-1/-1/",
                             [] {}));
    openAt(3, 3);
    ASSERT_TRUE(topButton("Y offset: 0"));
    press("Y offset: 0");
    type("120");
    press("OK");
    EXPECT_EQ(Map::spriteProperties.at(cell(3, 3))->at("Y offset"), "120");
    EXPECT_EQ(Map::spriteProperties.at(cell(5, 3))->at("Y offset"), "0");
    const std::string written = Levels::write();
    EXPECT_NE(written.find("/" + std::to_string(cell(3, 3)) + "|Start camera on me[b],false,Y offset,120,^/"),
              std::string::npos)
        << written.substr(written.size() - 150);
    ASSERT_TRUE(Levels::load(-1, written, [] {}));
    EXPECT_EQ(Map::spriteProperties.at(cell(3, 3))->at("Y offset"), "120");
    EXPECT_EQ(Map::spriteProperties.at(cell(5, 3))->at("Y offset"), "0");
}

TEST_F(EditorDialogsTest, PropertiesDialogLayoutAndEdits) {
    Editor::paint(3, 3, 1, ENTRANCE);
    openAt(0, 0);
    openAt(-1, 3);
    EXPECT_EQ(Menu::numLayers, 0) << "an empty cell or a cell off the map opens nothing";

    openAt(3, 3);
    ASSERT_EQ(Menu::numLayers, 1);
    EXPECT_TRUE(Editor::propertiesMenu);
    EXPECT_EQ(Editor::cellToUpdate, cell(3, 3));
    auto flag0 = Menu::getButton("flag 0");
    auto flag1 = Menu::getButton("flag 1");
    ASSERT_TRUE(flag0 && flag1);
    EXPECT_EQ(flag0->x, 960 - 44);
    EXPECT_EQ(flag1->x, 960);
    EXPECT_EQ(flag0->y, 400);
    EXPECT_EQ(flag0->alignment, 40);
    EXPECT_EQ(flag0->image, FLAGS + 2);
    EXPECT_EQ(flag0->scaleX, 1.2) << "the cell's flag";
    EXPECT_EQ(flag1->scaleX, 1.0);
    EXPECT_EQ(topTexts(), (std::vector<std::string>{"", "", "Start camera on me: false", "Y offset: 0",
                                                    "Create Linkage", "OK"}));
    EXPECT_EQ(topButton("Start camera on me: false")->y, 444 + 40);
    EXPECT_EQ(topButton("Y offset: 0")->y, 444 + 40 + 30);
    EXPECT_EQ(topButton("Create Linkage")->y, 444 + 40 + 60);
    EXPECT_EQ(topButton("OK")->y, 444 + 40 + 90);
    openAt(3, 3);
    EXPECT_EQ(Menu::numLayers, 1) << "a second menu cannot open";

    press("Start camera on me: false");
    EXPECT_EQ(Map::spriteProperties.at(cell(3, 3))->at("Start camera on me[b]"), "true");
    EXPECT_TRUE(topButton("Start camera on me: true"));
    press("Start camera on me: true");
    EXPECT_EQ(Map::spriteProperties.at(cell(3, 3))->at("Start camera on me[b]"), "false");

    press("Y offset: 0");
    EXPECT_EQ(Menu::numLayers, 2);
    type("120");
    EXPECT_EQ(Menu::numLayers, 1);
    EXPECT_EQ(Map::spriteProperties.at(cell(3, 3))->at("Y offset"), "120");
    ASSERT_TRUE(topButton("Y offset: 120"));
    for (const char* bad : {"a,b", "1/2", "x|y", "p^q"}) {
        press("Y offset: 120");
        type(bad);
        EXPECT_EQ(Map::spriteProperties.at(cell(3, 3))->at("Y offset"), "120") << bad;
    }

    flag1->select(false);
    EXPECT_EQ(flagAt(3, 3), 1);
    EXPECT_EQ(flag1->scaleX, 1.2);
    EXPECT_EQ(flag0->scaleX, 1.0);

    press("OK");
    EXPECT_EQ(Menu::numLayers, 0);
    EXPECT_FALSE(Editor::propertiesMenu);

    // No flags: an empty flag row, then the rows as after any other; the
    // first follows the height of the button added last before the menu. An
    // empty property map says so.
    Editor::paint(5, 5, 1, COIN);
    Map::spriteProperties[cell(5, 5)] = std::make_shared<Map::Properties>();
    Menu::addButton(-1, nullptr, {}, 0, 0, 9, "before");
    openAt(5, 5);
    EXPECT_EQ(topTexts(), (std::vector<std::string>{"No properties to edit", "Create Linkage", "OK"}));
    EXPECT_EQ(Menu::getButton("flag 0"), nullptr);
    EXPECT_EQ(topButton("No properties to edit")->y, 444 + 30);
    press("OK");
    // A type without a class has no flag row at all.
    constexpr Int UNUSED_TYPE = 49;
    Editor::paint(6, 6, 1, UNUSED_TYPE);
    Menu::addButton(-1, nullptr, {}, 0, 0, 9, "before");
    openAt(6, 6);
    EXPECT_EQ(topButton("No properties to edit")->y, 400 + 30);
    press("OK");
    openAt(5, 5);
    press("Create Linkage");
    EXPECT_TRUE(Editor::placeLink);
    EXPECT_FALSE(Editor::propertiesMenu);
    EXPECT_EQ(Menu::numLayers, 0);
}

// The properties dialog stands on a panel over the dimmed level. Esc, OK, or
// a press beside the panel closes it; a press that lands on the toolbar
// under the dialog then reaches the toolbar, so no click meant for it is lost.
TEST_F(EditorDialogsTest, ThePropertiesDialogStandsOnAPanelAndClosesOnEscOrAPressBesideIt) {
    Editor editor;
    Editor::addButtons();
    Editor::addPalettes();
    Editor::paint(3, 3, 1, ENTRANCE);
    openAt(3, 3);
    ASSERT_TRUE(Editor::propertiesMenu);
    Main::CANVAS->graphics.clear();
    editor.draw();
    const auto drawn = fills(*Main::CANVAS);
    bool dimmed = false, panelled = false;
    for (const Fill& f : drawn) {
        if (f.left <= 0 && f.top <= 0 && f.right >= 1920 && f.bottom >= 1080 && f.alpha < 1) dimmed = true;
        bool holdsRows = f.right - f.left < 1920;
        for (const auto& b : Menu::buttons) {
            if (b->layer != 0) continue;
            const Int left = b->x + Gfx::alignX(b->alignment, b->width);
            const Int top = b->y + Gfx::alignY(b->alignment, b->height);
            holdsRows = holdsRows && f.left <= left && f.top <= top && f.right >= left + b->width &&
                        f.bottom >= top + b->height;
        }
        panelled = panelled || holdsRows;
    }
    EXPECT_TRUE(dimmed) << "the level under the dialog is dimmed";
    EXPECT_TRUE(panelled) << "the dialog's rows stand on a panel";

    // Esc closes it as OK does; its release does nothing more.
    Editor::placeLink = true;
    tap(editor, KeyCodes::ESCAPE);
    EXPECT_EQ(Menu::numLayers, 0);
    EXPECT_FALSE(Editor::propertiesMenu);
    EXPECT_TRUE(Editor::placeLink) << "one Esc, one thing closed";
    tap(editor, KeyCodes::ESCAPE);
    EXPECT_FALSE(Editor::placeLink);

    // Esc in a value's field gives up the typing only; the next closes the
    // dialog.
    openAt(3, 3);
    press("Y offset: 0");
    ASSERT_TRUE(Menu::inputText);
    tap(editor, KeyCodes::ESCAPE);
    EXPECT_FALSE(Menu::inputText);
    EXPECT_EQ(Menu::numLayers, 1);
    EXPECT_TRUE(Editor::propertiesMenu);
    tap(editor, KeyCodes::ESCAPE);
    EXPECT_EQ(Menu::numLayers, 0);

    // A press beside the panel on the level closes it and paints nothing:
    // the press is used up.
    const auto cells = Map::map;
    openAt(3, 3);
    frame(editor, 300, 700, false);
    frame(editor, 300, 700, true);
    EXPECT_EQ(Menu::numLayers, 0);
    EXPECT_FALSE(Editor::propertiesMenu);
    EXPECT_FALSE(Controls::leftMouseDown);
    editor.update();
    EXPECT_EQ(Map::map, cells);
    EXPECT_TRUE(Editor::undoList.empty());

    // A press where the undo button lies closes the dialog and undoes.
    Editor::addUndo();
    Editor::paint(6, 6, 1, COIN);
    openAt(3, 3);
    frame(editor, 450, 30, false);
    frame(editor, 450, 30, true);
    EXPECT_EQ(Menu::numLayers, 0);
    EXPECT_EQ(typeAt(6, 6), 0) << "undone";
    frame(editor, 450, 30, false);

    // A press on one of its rows, held and dragged off the panel, keeps it.
    openAt(3, 3);
    frame(editor, 960, 300, false);
    Controls::mouseX = 960;
    Controls::mouseY = topButton("Start camera on me: false")->y;
    topButton("Start camera on me: false")->select(true);
    frame(editor, 960, Controls::mouseY, true);
    frame(editor, 200, 700, true);
    EXPECT_EQ(Menu::numLayers, 1);
    EXPECT_TRUE(topButton("Start camera on me: true"));
}

// Every dialog closes with Esc, one layer a press, as its Cancel or OK would;
// a right click over another dialog opens no properties over it.
TEST_F(EditorDialogsTest, EscClosesTheDialogOnTop) {
    ASSERT_TRUE(Assets::init());
    Editor editor;
    Editor::paint(3, 3, 1, ENTRANCE);
    Editor::mapName = "map1";  // a shipped level: the save asks before overwriting
    const auto saveDialog = [] {
        Editor::save();
        Editor::setSaveDirectory({std::string("1-1")});
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        Int layers;
    };
    const Case cases[] = {
        {"open list", [] { Editor::open(); }, 1},
        {"folder list", [] { Editor::open(), Editor::openDirectory({std::string("1-1")}); }, 1},
        {"save folders", [] { Editor::save(); }, 1},
        {"save dialog", saveDialog, 2},
        {"name field", [&] { saveDialog(), Editor::renameMap(); }, 3},
        {"overwrite question", [&] { saveDialog(), press("Save"); }, 3},
        {"settings", [] { Editor::editSettings(); }, 1},
        {"place list", [] { Editor::editSettings(), Editor::togglePlace(); }, 2},
        {"scenery list", [] { Editor::editSettings(), Editor::changeSceneryPalette(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor::addButtons();
        c.open();
        ASSERT_EQ(Menu::numLayers, c.layers);
        openAt(3, 3);
        EXPECT_FALSE(Editor::propertiesMenu);
        EXPECT_EQ(Menu::numLayers, c.layers);
        tap(editor, KeyCodes::ESCAPE);
        EXPECT_EQ(Menu::numLayers, c.layers - 1);
        EXPECT_FALSE(Menu::inputText);
        EXPECT_EQ(Editor::mapName, "map1");
    }
    for (int i = 0; i < 5 && Menu::numLayers > 0; ++i) tap(editor, KeyCodes::ESCAPE);
    ASSERT_EQ(Menu::numLayers, 0);
    ASSERT_TRUE(Menu::getButton("undoBtn"));
    tap(editor, KeyCodes::ESCAPE);
    EXPECT_TRUE(Menu::getButton("undoBtn")) << "Esc with no dialog leaves the toolbar";
}

TEST_F(EditorDialogsTest, Linkages) {
    Editor::cellToUpdate = 305;
    Editor::placeLink = true;
    Editor::createLinkage(305);
    EXPECT_TRUE(Editor::placeLink) << "a link to itself is ignored";
    EXPECT_EQ(Map::spriteLinkages.count(305), 0u);
    Editor::createLinkage(410);
    EXPECT_FALSE(Editor::placeLink);
    Editor::placeLink = true;
    Editor::createLinkage(410);
    EXPECT_FALSE(Editor::placeLink);
    EXPECT_EQ(Map::spriteLinkages.at(305), std::vector<Int>{410});
    Editor::placeLink = true;
    Editor::createLinkage(512);
    EXPECT_EQ(Map::spriteLinkages.at(305), (std::vector<Int>{410, 512}));
}

// Choosing a place builds the scenery for it at once; the place's other
// packs follow over the next frames, and then the templates are looked up
// again.
TEST_F(EditorDialogsTest, ChoosingAPlaceBuildsItsSceneryAtOnce) {
    const Int before = Map::place;
    const Int place = before == 2 ? 3 : 2;
    Editor::editSettings();
    press("AREA: " + Levels::placeToString(before));
    const auto oldScenery = Tilesheets::scenery;
    press(Levels::placeToString(place));
    EXPECT_EQ(Map::place, place);
    EXPECT_NE(Tilesheets::scenery, oldScenery) << "before the loading screen's first frame";
    EXPECT_TRUE(Tilesheets::prerendering);
    EXPECT_EQ(Menu::numLayers, 1) << "the list closes, the settings stay";
    EXPECT_TRUE(topButton("AREA: " + Levels::placeToString(place)));

    const auto coin = Sprites::sprite[COIN];
    auto packsReady = Tilesheets::prerenderCallBack;
    ASSERT_TRUE(packsReady);
    Tilesheets::prerendering = false;
    Tilesheets::prerenderCallBack = nullptr;
    Tilesheets::toPreRender.clear();
    Tilesheets::releaseLoadingScreen();
    packsReady();
    EXPECT_NE(Sprites::sprite[COIN], coin);
    EXPECT_TRUE(Sprites::sprite[COIN]);
    Map::place = before;
}

TEST_F(EditorDialogsTest, SettingsPlacesLocksAndNewMap) {
    Editor::editSettings();
    EXPECT_EQ(topTexts(), (std::vector<std::string>{"LEVEL SETTINGS", "IN TOWN: FALSE",
                                                    "AREA: " + Levels::placeToString(Map::place),
                                                    "Change Scenery Palette", "OK"}));
    EXPECT_EQ(topButton("LEVEL SETTINGS")->y, 400);
    EXPECT_EQ(topButton("OK")->y, 400 + 4 * 30);
    press("IN TOWN: FALSE");
    EXPECT_EQ(Map::inTown, 1);
    press("IN TOWN: TRUE");
    EXPECT_EQ(Map::inTown, 0);

    press("AREA: " + Levels::placeToString(Map::place));
    ASSERT_EQ(Menu::numLayers, 2);
    std::map<Int, int> columns;
    for (const auto& b : Menu::buttons)
        if (b->layer == 0) ++columns[b->x];
    EXPECT_EQ(columns, (std::map<Int, int>{{710, 12}, {1210, 12}, {1710, 11}}));
    EXPECT_EQ(topButton(Levels::placeToString(0))->x, 710);
    Menu::closeLayer(true);

    // The scenery list offers only the sets whose folder exists.
    press("Change Scenery Palette");
    const auto sets = Editor::scenerySets();
    ASSERT_GE(sets.size(), 2u);
    EXPECT_EQ(topTexts().size(), sets.size());
    EXPECT_EQ(topButton("Scenery 1")->y, 80);
    EXPECT_EQ(topButton("Scenery 2")->y, 110);
    press("Scenery 2");
    EXPECT_EQ(Map::sceneryPalette, 2);
    EXPECT_EQ(Menu::numLayers, 0) << "the list and the settings close";
    Editor::setSceneryPalette({Int{77}}, false);
    EXPECT_EQ(Map::sceneryPalette, 77);
    EXPECT_TRUE(traced("scenery77")) << "a missing set is traced and stays empty";

    Map::cameraTop = 1234.2;
    Map::cameraLeft = -50.5;
    Editor::lockScreen({Int{0}});
    Editor::lockScreen({Int{1}});
    Editor::lockScreen({Int{2}});
    Editor::lockScreen({Int{9}});
    EXPECT_EQ(Map::screenLockedTop, 1235);
    EXPECT_EQ(Map::screenLockedBottom, 1235);
    EXPECT_EQ(Map::screenLockedLeft, -50);
    Editor::lockScreen({Int{0}});
    EXPECT_EQ(Map::screenLockedTop, -1);

    Editor::paint(2, 2, 1, COIN);
    Editor::addUndo();
    Map::inTown = 1;
    Editor::setupMap();
    EXPECT_EQ(Map::columns, 100);
    EXPECT_EQ(Map::rows, 100);
    EXPECT_EQ(Map::inTown, 0);
    EXPECT_EQ(Map::sceneryPalette, 1);
    EXPECT_TRUE(Map::spriteProperties.empty());
    EXPECT_TRUE(Editor::undoList.empty());
}

}  // namespace
